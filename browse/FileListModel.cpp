// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/FileListModel.h"

#include "folders/CollationOrder.h"

#include <QPixmap>
#include <algorithm>

FileListModel::FileListModel(QObject *parent) : QAbstractListModel(parent)
{
    // Given to rows that have no picture, so that their captions start at the same place as those
    // of rows that have one.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    noPicture_ = QIcon(blank);
    notUtf8Font_.setItalic(true);
}

// All rows share one text buffer. A row's caption starts at its offset; if the name is not UTF-8,
// one unit with the length of its own text follows, then that text. A caption of 5 units at offset
// 10 with an own text of 7 fills 10 to 14, has the length at 15 and the text at 16 to 22.
void FileListModel::setNames(std::vector<LocalPath> names,
                             const std::function<int(const QString &)> &picture)
{
    // Nearly every name is UTF-8 and is its own caption; only the others are read for
    // their captions and keep their own text beside them.
    QStringList captions;
    captions.reserve(qsizetype(names.size()));
    // Counts the units the loop below will append, so the buffer is allocated once.
    size_t units = 0;
    for (const LocalPath &name : names) {
        captions.append(name.shown());
        units += size_t(captions.back().size());
        if (!name.isUtf8())
            units += 1 + size_t(name.text().size());
    }
    // Holds indexes into `names` by row: a first element of 2 puts names[2] in row 0. setCaption
    // relies on this order, made with the same collator.
    const std::vector<quint32> order = collationOrder(captions, collator_);
    std::vector<char16_t> text;
    text.reserve(units);
    std::vector<Row> rows;
    rows.reserve(order.size());
    for (const quint32 i : order) {
        const QString &caption = captions.at(i);
        const bool ownText = !names[i].isUtf8();
        rows.push_back({quint32(text.size()), quint32(caption.size()), ownText,
                        picture ? picture(caption) : -1});
        text.insert(text.end(), caption.utf16(), caption.utf16() + caption.size());
        if (ownText) {
            const QString &own = names[i].text();
            // The length is kept in a single unit, so it can be at most 65535.
            text.push_back(char16_t(own.size()));
            text.insert(text.end(), own.utf16(), own.utf16() + own.size());
        }
    }
    names.clear();
    // Everything is built beforehand, so only the swaps happen while views are told the model is
    // resetting.
    beginResetModel();
    rows_.swap(rows);
    text_.swap(text);
    replacedText_ = 0;
    endResetModel();
}

void FileListModel::clear()
{
    setNames({});
}

// The row must exist. The view points into text_, so it is good only until the buffer grows, is
// compacted or is replaced.
QStringView FileListModel::captionView(int row) const
{
    const Row &r = rows_[size_t(row)];
    return QStringView(text_.data() + r.offset, qsizetype(r.length));
}

// For a caption of 5 units and an own text of 7 this is 5 + 1 + 7 = 13.
size_t FileListModel::unitsOf(const Row &row) const
{
    return row.length + (row.ownText ? 1 + text_[row.offset + row.length] : 0);
}

QString FileListModel::caption(int row) const
{
    return exists(row) ? captionView(row).toString() : QString();
}

// A row without its own text gets its name back from the caption alone, which is why setNames
// stores no second copy for it.
LocalPath FileListModel::name(int row) const
{
    if (!exists(row))
        return {};
    const Row &r = rows_[size_t(row)];
    if (!r.ownText)
        return LocalPath(captionView(row).toString());
    const char16_t *own = text_.data() + r.offset + r.length;
    return LocalPath(QStringView(own + 1, qsizetype(*own)).toString());
}

// Finds the place after all captions that compare less or equal, in numbering that skips `row`.
// With rows a, c, e, g and row 0 becoming "d", the search runs over c, e, g and returns 1, which
// is also the row's final index after the move.
int FileListModel::sortedPlace(int row, QStringView caption) const
{
    // The rows other than `row` are sorted: search them as if `row` were not there.
    const auto other = [&](int i) { return captionView(i < row ? i : i + 1); };
    int low = 0;
    int high = count() - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (collator_.compare(other(middle), caption) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Returns the row where the entry ends up, or -1 if `row` does not exist. The new text goes to the
// end of the buffer and the old stays behind as dead units until compactText drops it. The row's
// name becomes the caption; its picture is kept.
int FileListModel::setCaption(int row, const QString &caption)
{
    if (!exists(row))
        return -1;
    Row &r = rows_[size_t(row)];
    // Has to be counted before the row changes, as unitsOf reads the old offset, length and flag.
    replacedText_ += unitsOf(r);
    r.offset = quint32(text_.size());
    r.length = quint32(caption.size());
    r.ownText = false;
    text_.insert(text_.end(), caption.utf16(), caption.utf16() + caption.size());
    compactText();

    // An equal neighbour counts as in order. When this fails, sortedPlace cannot return `row`
    // itself, a move beginMoveRows would refuse.
    const bool inPlace =
        (row == 0 || collator_.compare(captionView(row - 1), caption) <= 0) &&
        (row == count() - 1 || collator_.compare(caption, captionView(row + 1)) <= 0);
    int place = row;
    if (!inPlace) {
        place = sortedPlace(row, caption);
        // Qt wants the row to insert before, counted with the moved row still in place: going down
        // from 0 to 1 is passed as 2, going up needs no change.
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), place > row ? place + 1 : place);
        // Only the Row records shift, the text stays put. After the rotation `r` refers to another
        // entry.
        const auto from = rows_.begin() + row;
        const auto to = rows_.begin() + place;
        if (place > row)
            std::rotate(from, from + 1, to + 1);
        else
            std::rotate(to, from, from + 1);
        endMoveRows();
    }
    const QModelIndex changed = index(place);
    emit dataChanged(changed, changed,
                     {Qt::DisplayRole, Qt::AccessibleTextRole, Qt::ToolTipRole,
                      Qt::AccessibleDescriptionRole, Qt::FontRole});
    return place;
}

// Rewrites the buffer once more than half of it is dead: with 100 units, 50 dead ones stay and 51
// are dropped. That keeps repeated renames from growing it without end, without copying it each
// time.
void FileListModel::compactText()
{
    if (replacedText_ * 2 <= text_.size())
        return;
    std::vector<char16_t> text;
    text.reserve(text_.size() - replacedText_);
    for (Row &r : rows_) {
        const quint32 offset = quint32(text.size());
        text.insert(text.end(), text_.begin() + r.offset,
                    text_.begin() + r.offset + qsizetype(unitsOf(r)));
        // Set only after the copy, which still needs the old offset.
        r.offset = offset;
    }
    text_.swap(text);
    replacedText_ = 0;
}

int FileListModel::imageIndex(int row) const
{
    return exists(row) ? rows_[size_t(row)].image : -1;
}

// An unchanged picture sends no signal, so views do not repaint for it.
void FileListModel::setImageIndex(int row, int image)
{
    if (!exists(row) || rows_[size_t(row)].image == image)
        return;
    rows_[size_t(row)].image = image;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DecorationRole, Qt::AccessibleDescriptionRole});
}

// A flat list: rows exist only under the invalid root index.
int FileListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !exists(index.row()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return caption(index.row());
    case Qt::ToolTipRole:
        return rows_[size_t(index.row())].ownText ? name(index.row()).mark() : QVariant();
    case Qt::FontRole:
        return rows_[size_t(index.row())].ownText ? QVariant(notUtf8Font_) : QVariant();
    case Qt::DecorationRole: {
        const QIcon icon = ImageListsmal::icon(imageIndex(index.row()));
        return icon.isNull() ? noPicture_ : icon;
    }
    case Qt::AccessibleDescriptionRole: {
        // What the mark picture says, then whether the name reads otherwise.
        QStringList said{ImageListsmal::description(imageIndex(index.row()))};
        if (rows_[size_t(index.row())].ownText)
            said << name(index.row()).mark();
        // Empty parts are removed so that the joined text has no stray separator.
        said.removeAll(QString());
        return said.join(QStringLiteral(". "));
    }
    default:
        return {};
    }
}

Qt::ItemFlags FileListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
