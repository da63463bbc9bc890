// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/FolderChooserDialog.h"

#include "browse/ShellTreeView.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Joins a folder tree with OK and Cancel: the tree's changed signal decides anew whether OK is
// enabled, and choose() runs the dialog modally and reads the tree's path only after acceptance.
FolderChooserDialog::FolderChooserDialog(const QString &title, const LocalPath &preselected,
                                         QWidget *parent)
    : QDialog(parent), tree_(new ShellTreeView(ShellTreeView::DesktopRoot)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel))
{
    setWindowTitle(title);
    auto *heading = new QLabel;
    // Set before the text, so a title that holds markup shows as typed instead of being read as
    // rich text.
    heading->setTextFormat(Qt::PlainText);
    heading->setText(title);
    heading->setBuddy(tree_);
    const auto allowConfirm = [this] {
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(tree_->selectedFolderExists());
    };
    connect(tree_, &ShellTreeView::changed, this, allowConfirm);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!preselected.isEmpty())
        tree_->selectFolder(preselected);
    // The opening selection needs its own check, because with nothing preselected no change of the
    // tree may have reached the slot yet.
    allowConfirm();

    auto *column = new QVBoxLayout(this);
    column->addWidget(heading);
    column->addWidget(tree_, 1);
    column->addWidget(buttons_);
    resize(360, 420);
    tree_->setFocus();
}

LocalPath FolderChooserDialog::folder() const
{
    return tree_->path();
}

std::optional<QString> FolderChooserDialog::choose(QWidget *parent, const QString &title,
                                                   const QString &preselected)
{
    FolderChooserDialog dialog(title, LocalPath(preselected), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is taken while the dialog, and the tree it owns, still exist; both go on return.
    return dialog.folder().text();
}
