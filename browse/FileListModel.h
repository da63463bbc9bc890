#pragma once

#include "browse/ImageListsmal.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QStringList>
#include <functional>
#include <vector>

// The rows of the file list: a caption and a picture index each, always sorted by caption
// with the collation of the locale. Captions are kept in one shared text buffer, so a row
// costs little more than its characters.
class FileListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FileListModel(QObject *parent = nullptr);

    // Replaces every row by `captions` in one model reset; each row's picture is
    // `picture(caption)`, or -1 without a picture function.
    void setCaptions(QStringList captions, const std::function<int(const QString &)> &picture = {});
    void clear();

    int count() const { return int(rows_.size()); }
    // Empty text for a row that does not exist.
    QString caption(int row) const;
    // Sets the caption and moves the row to its sorted place (a row move, so selections
    // follow it); returns that place, or -1 for a row that does not exist.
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
        quint32 offset; // of the caption in text_
        quint32 length; // in UTF-16 units
        qint32 image;
    };

    bool exists(int row) const { return row >= 0 && size_t(row) < rows_.size(); }
    QStringView captionView(int row) const;
    // The place `caption` takes among the rows other than `row`.
    int sortedPlace(int row, QStringView caption) const;
    // Drops the text of replaced captions once it outweighs the live text.
    void compactText();

    std::vector<Row> rows_;
    std::vector<char16_t> text_;
    size_t replacedText_ = 0; // units of text_ no row refers to any more
    QCollator collator_;
    // Shown for a row without a picture, so that every row is as large as one with a
    // picture and a change of picture never changes a row's size.
    QIcon noPicture_;
};
