// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <QListView>
#include <functional>
#include <vector>

class FileListModel;

// ListView1: the file list. Rows are a file name and a picture index, kept sorted by
// caption (the name's shown text) with the locale's collation. Several rows can be
// selected; the item index is the first selected row.
class FileListView : public QListView
{
    Q_OBJECT

public:
    enum class ViewStyle
    {
        Report,
        SmallIcon,
        List
    };

    explicit FileListView(QWidget *parent = nullptr);
    ~FileListView() override;

    // Replaces every row at once by `names`, sorted; each row's picture is
    // `picture(caption)`, or -1 without a picture function.
    void setRows(std::vector<LocalPath> names,
                 const std::function<int(const QString &)> &picture = {});
    void clear();
    int count() const;
    // Whether `row` is one of the list's rows (an index kept from before a refill may not be).
    bool hasRow(int row) const;
    // The name as shown; its exact bytes are name()'s.
    QString caption(int row) const;
    LocalPath name(int row) const;
    // Names a row by `caption` in UTF-8; the list re-sorts, so the row may move.
    void setCaption(int row, const QString &caption);
    // The row of the file named `name` (its exact bytes), -1 when the list has none.
    int rowOf(const LocalPath &name) const;
    int imageIndex(int row) const;
    void setImageIndex(int row, int image);

    // The first selected row, -1 with none.
    int itemIndex() const;
    // Selects `row`; -1 deselects the first selected row only.
    // Selecting also makes the row current, without scrolling to it; a row past the end
    // changes nothing.
    void setItemIndex(int row);

    ViewStyle viewStyle() const;
    void setViewStyle(ViewStyle style);

signals:
    // A left click on the rows or on empty space, after the list updated its selection;
    // the release that ends a double click is not a click of its own.
    void clicked();
    void doubleClicked();
    // A key (a Qt::Key) went down, after the list's own handling of it (an arrow key has
    // already moved the selection); repeats while the key is held. The key goes on to the
    // rest of the window as the list left it.
    void keyDown(int key);
    // A key went up; not for the releases of auto-repeat.
    void keyUp(int key);

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    FileListModel *model_;
    ViewStyle style_ = ViewStyle::Report;
    // A left button went down on the viewport and no double click has taken it over.
    bool leftClickPending_ = false;
};
