// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/FileListView.h"

#include "browse/FileListModel.h"
#include "browse/PlainToolTipDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>

FileListView::FileListView(QWidget *parent) : QListView(parent), model_(new FileListModel(this))
{
    setModel(model_);
    setItemDelegate(new PlainToolTipDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setLayoutDirection(Qt::LeftToRight);
    viewport()->setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("имя"));
    setViewStyle(ViewStyle::Report);
}

FileListView::~FileListView() = default;

void FileListView::setRows(std::vector<LocalPath> names,
                           const std::function<int(const QString &)> &picture)
{
    model_->setNames(std::move(names), picture);
}

void FileListView::clear()
{
    model_->clear();
}

int FileListView::count() const
{
    return model_->count();
}

bool FileListView::hasRow(int row) const
{
    return row >= 0 && row < count();
}

QString FileListView::caption(int row) const
{
    return model_->caption(row);
}

LocalPath FileListView::name(int row) const
{
    return model_->name(row);
}

void FileListView::setCaption(int row, const QString &caption)
{
    model_->setCaption(row, caption);
}

int FileListView::rowOf(const LocalPath &name) const
{
    for (int row = 0; row < count(); ++row)
        if (model_->name(row) == name)
            return row;
    return -1;
}

int FileListView::imageIndex(int row) const
{
    return model_->imageIndex(row);
}

void FileListView::setImageIndex(int row, int image)
{
    model_->setImageIndex(row, image);
}

int FileListView::itemIndex() const
{
    int first = -1;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        if (range.isValid() && (first < 0 || range.top() < first))
            first = range.top();
    return first;
}

void FileListView::setItemIndex(int row)
{
    if (row >= count())
        return;
    if (row >= 0) {
        // Writing the item index selects and focuses the row where it is: the list does not
        // scroll to it (keyboard moves still do).
        const bool autoScrolls = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::Select);
        setAutoScroll(autoScrolls);
        return;
    }
    // Only the first selected row loses its selection; the current row (the keyboard
    // focus) stays where it is.
    const int first = itemIndex();
    if (first >= 0)
        selectionModel()->select(model_->index(first), QItemSelectionModel::Deselect);
}

FileListView::ViewStyle FileListView::viewStyle() const
{
    return style_;
}

void FileListView::setViewStyle(ViewStyle style)
{
    style_ = style;
    // Changing the view mode resets flow, wrapping and movement: set them afterwards.
    setViewMode(style == ViewStyle::SmallIcon ? QListView::IconMode : QListView::ListMode);
    setMovement(QListView::Static);
    setFlow(style == ViewStyle::SmallIcon ? QListView::LeftToRight : QListView::TopToBottom);
    setWrapping(style != ViewStyle::Report);
    setResizeMode(style == ViewStyle::Report ? QListView::Fixed : QListView::Adjust);
    setIconSize(QSize(16, 16));
}

void FileListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                               const QList<int> &roles)
{
    // Every row keeps room for one picture, so a new picture (and what a screen reader says
    // of it) never changes a row's size: repaint only. The list's own handling would lay out
    // every row again, which costs a click on a long list as much as a refill.
    if (roles == QList<int>{Qt::DecorationRole, Qt::AccessibleDescriptionRole}) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    QListView::dataChanged(topLeft, bottomRight, roles);
}

void FileListView::mousePressEvent(QMouseEvent *event)
{
    QListView::mousePressEvent(event);
    leftClickPending_ = event->button() == Qt::LeftButton;
}

void FileListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && leftClickPending_) {
        leftClickPending_ = false;
        emit clicked();
    }
}

void FileListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        leftClickPending_ = false;
        emit doubleClicked();
    }
}

void FileListView::keyPressEvent(QKeyEvent *event)
{
    QListView::keyPressEvent(event);
    emit keyDown(event->key());
}

void FileListView::keyReleaseEvent(QKeyEvent *event)
{
    QListView::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit keyUp(event->key());
}
