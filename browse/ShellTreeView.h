// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <QTreeView>
#include <optional>

class FolderReadAhead;
class FolderWatcher;
class QTimer;
class ShellTreeModel;

// ShellTreeView1: the folder tree of the left pane. Folders only, hidden ones included,
// built lazily; one top node, the root, expanded one level and selected. The selected
// folder is watched: a burst of changes on disk is coalesced into one rebuild of that
// node, which reselects it and so raises changed().
class ShellTreeView : public QTreeView
{
    Q_OBJECT

public:
    // The root text naming the desktop: its node holds the home folder, "Компьютер" (the
    // fixed volumes) and the desktop folder's own subfolders.
    static const LocalPath DesktopRoot; // "rfDesktop"

    // Built at `root` when it names an existing folder, else at the desktop. The first
    // selection raises no changed(): nothing is connected yet.
    explicit ShellTreeView(const LocalPath &root = DesktopRoot, QWidget *parent = nullptr);
    // Built empty, to be rooted by start() once its first folder has been read ahead.
    struct Unrooted
    {
    };
    explicit ShellTreeView(Unrooted, QWidget *parent = nullptr);
    ~ShellTreeView() override;

    // The folder a tree rooted at `root` shows at its top node, the one start() takes from
    // its read-ahead: `root` as the tree would take it, or the desktop folder.
    static LocalPath topFolder(const LocalPath &root);
    // Roots an unrooted tree as the first constructor would, and raises changed(). What
    // `ahead` read of the top folder is taken in place of reading it again, and its watch
    // becomes the tree's.
    void start(const LocalPath &root, FolderReadAhead &ahead);

    // Roots the tree at `root`: DesktopRoot (in any case) or an existing folder's path.
    // Nothing happens when `root` equals the current root text exactly, or both name the
    // desktop. Otherwise the tree is rebuilt, its top node selected, and changed() is
    // emitted before this returns.
    // A text that names no folder rebuilds the previous root (raising changed()) and then
    // throws ListarError "Error setting path: "<root>"" (the root as shown).
    void setRoot(const LocalPath &root);
    LocalPath root() const;

    // The selected folder's path without a trailing "/" ("/" for the root folder); the
    // display name for a node with no file-system location; empty with no selection.
    LocalPath path() const;

    // Selects the node of `folder` (an absolute path) or, where the tree holds none, the
    // deepest node above it, with the nodes on the way expanded; raises changed().
    void selectFolder(const LocalPath &folder);
    // Whether the selected node is a folder on disk that is there: not a node without a
    // location (the computer), nor a folder gone since.
    bool selectedFolderExists() const;

    // When the selected folder is one on disk that is no longer there (deleted, or renamed
    // away), selects the nearest folder above it that is: its node, or where the tree holds
    // none, a tree rooted there. That raises changed(); the folder left is returned.
    // Otherwise nothing changes and nothing is returned.
    std::optional<LocalPath> leaveVanishedFolder();

signals:
    // After every change of the selection: by the user, by setRoot and by a refresh.
    void changed();

protected:
    // A right click selects the folder under the pointer, as a left click does.
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Builds the tree at root_ and selects its top node.
    void rebuild();
    // Points the watcher at the selected folder, away from any other.
    void watchSelectedFolder();
    void currentFolderChanged();
    void refreshSelectedFolder();

    LocalPath root_;
    // Only while start() builds the tree.
    FolderReadAhead *ahead_ = nullptr;
    ShellTreeModel *model_;
    FolderWatcher *watcher_;
    // Coalesces a burst of changes on disk into one refresh.
    QTimer *refreshTimer_;
};
