// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class FolderReadAhead;
struct ShellTreeNode;

// The folder tree's model: one top node, folders only (hidden ones and symlinks to folders
// included), each node's children read from disk when it is first expanded and sorted by
// the locale's collation of their shown names. Each folder keeps its path's exact bytes; a
// name that is not UTF-8 shows read as NameReading reads it, with its mark as tooltip. A folder
// that cannot be read has no children. Besides folders there are the desktop node, the home node,
// the virtual "Компьютер" node (no file-system location) and the fixed volumes under it.
class ShellTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit ShellTreeModel(QObject *parent = nullptr);
    ~ShellTreeModel() override;

    // Replaces the tree by the folder `path` (absolute, no trailing "/" except for "/"),
    // its children read (taken from `ahead` where it read that folder).
    void resetToFolder(const LocalPath &path, FolderReadAhead *ahead = nullptr);
    // Replaces the tree by the desktop node, its children read (as above).
    void resetToDesktop(FolderReadAhead *ahead = nullptr);

    QModelIndex topIndex() const;
    // The node's file-system path; for a node with no location, its display name.
    LocalPath path(const QModelIndex &index) const;
    // Whether the node has a location on disk.
    bool isFileSystemNode(const QModelIndex &index) const;
    // The node of `folder` (an absolute path), reading the folders on the way to it; where
    // the tree holds none, the deepest node above it. Of two ways to one folder (the home
    // node, and the volume it lies on) the first in the tree's order counts.
    QModelIndex indexToward(const LocalPath &folder);
    // Reads the children of `index` again when they have been read: nodes that are gone
    // are removed, new ones inserted in order, the rest kept with their own subtrees.
    void refresh(const QModelIndex &index);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    ShellTreeNode *nodeAt(const QModelIndex &index) const;
    void reset(std::unique_ptr<ShellTreeNode> top, FolderReadAhead *ahead);
    QIcon icon(const ShellTreeNode &node) const;

    std::unique_ptr<ShellTreeNode> top_;
    mutable std::array<std::optional<QIcon>, 5> kindIcons_;
};
