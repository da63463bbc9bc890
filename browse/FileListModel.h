// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ImageListsmal.h"
#include "names/LocalPath.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QFont>
#include <QIcon>
#include <functional>
#include <vector>

// The rows of the file list: a file name and a picture index each, always sorted by caption
// (the name's shown text) with the collation of the locale. Captions are kept in one shared
// text buffer, so a row costs little more than its characters; a name that is not UTF-8
// also keeps its own text there, and is marked in the list with a tooltip that says so.
class FileListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FileListModel(QObject *parent = nullptr);

    // Replaces every row by `names` in one model reset; each row's picture is
    // `picture(caption)`, or -1 without a picture function.
    void setNames(std::vector<LocalPath> names,
                  const std::function<int(const QString &)> &picture = {});
    void clear();

    int count() const { return int(rows_.size()); }
    // Empty text, and an empty name, for a row that does not exist.
    QString caption(int row) const;
    LocalPath name(int row) const;
    // Names the row by `caption` in UTF-8, and moves it to its sorted place (a row move, so
    // selections follow it); returns that place, or -1 for a row that does not exist.
    int setCaption(int row, const QString &caption);
    // -1 for a row that does not exist.
    int imageIndex(int row) const;
    // Nothing happens for a row that does not exist.
    void setImageIndex(int row, int image);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        quint32 offset;      // of the caption in text_
        quint32 length : 31; // of the caption, in UTF-16 units
        quint32 ownText : 1; // the name is not its caption in UTF-8: its text follows the
                             // caption in text_, one unit with its length, then its units
        qint32 image;
    };

    bool exists(int row) const { return row >= 0 && size_t(row) < rows_.size(); }
    QStringView captionView(int row) const;
    // The caption and, for a name that is not UTF-8, its own text: all the units of a row.
    size_t unitsOf(const Row &row) const;
    // The place `caption` takes among the rows other than `row`.
    int sortedPlace(int row, QStringView caption) const;
    // Drops the text of replaced captions once it outweighs the live text.
    void compactText();

    std::vector<Row> rows_;
    std::vector<char16_t> text_;
    size_t replacedText_ = 0; // units of text_ no row refers to any more
    QCollator collator_;
    // The font of a name that is not UTF-8, so the list shows which names read otherwise.
    QFont notUtf8Font_;
    // Shown for a row without a picture, so that every row is as large as one with a
    // picture and a change of picture never changes a row's size.
    QIcon noPicture_;
};
