// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "names/LocalPath.h"

#include <QDialog>
#include <optional>

class QDialogButtonBox;
class ShellTreeView;

// The folder chooser of copy and move: the program's own folder tree from the desktop down,
// so every folder is listed, and chosen, by its exact bytes, whatever its name. The title
// stands above the tree. Only a folder on disk can be confirmed, not the computer node.
class FolderChooserDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens with `preselected` (an absolute path) selected, or the desktop when it is empty.
    FolderChooserDialog(const QString &title, const LocalPath &preselected,
                        QWidget *parent = nullptr);

    // The folder selected.
    LocalPath folder() const;

    // The chooser as the real dialogs show it: modal over `parent`, opened on `preselected`
    // (a path as its text, LocalPath::text()). The confirmed folder as its text, or nullopt
    // on Cancel.
    static std::optional<QString> choose(QWidget *parent, const QString &title,
                                         const QString &preselected);

private:
    ShellTreeView *tree_;
    QDialogButtonBox *buttons_;
};
