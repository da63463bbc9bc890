// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's bookmark menus: "Закладки" lists the bookmarks and moves the tree to
// one, "Управление" adds the tree's folder or opens the bookmarks window.
#include "app/explor1.h"

#include "app/PopupMenu.h"
#include "bookmarks/BookmarkSlots.h"
#include "bookmarks/ZakladkaForm.h"
#include "browse/ShellTreeView.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"
#include "ui/Dialogs.h"

#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

QPoint TForm1::PopupPointUnderLabel(const QWidget *label) const
{
    // Right under the label's bottom-left corner, wherever the panels and toolbars put it.
    return label->mapToGlobal(QPoint(0, label->height()));
}

void TForm1::LabelZakladkiClick(QObject *)
{
    PopupZakladki->popup(PopupPointUnderLabel(LabelZakladki));
}

void TForm1::LabelAddZakladkaClick(QObject *)
{
    PopupAddZakladka->popup(PopupPointUnderLabel(LabelAddZakladka));
}

// Item K shows slot K by its name; the separator paired with it (Nstr0 for the first item,
// the one right above it for the others) is shown only between two shown bookmarks.
void TForm1::PopupZakladkiPopup(QObject *)
{
    SettingsStore->openKey(RegistryKeys::BookmarksKey, true);
    if (!SettingsStore->valueExists(StoredValues::SeparatorsVisible))
        SettingsStore->writeBool(StoredValues::SeparatorsVisible, false);
    const bool separators = SettingsStore->readBool(StoredValues::SeparatorsVisible);

    const BookmarkSlots bookmarks(*SettingsStore);
    bool anyItemShown = false;
    for (int k = 1; k <= BookmarkSlots::SlotCount; ++k) {
        QAction *item = NmenuZakladka[k - 1];
        QAction *separator = Nstr[k - 1];
        if (!bookmarks.IsBookmarkSlotUsed(k)) {
            item->setVisible(false);
            separator->setVisible(false);
            continue;
        }
        item->setText(BookmarkSlots::shownText(bookmarks.ReadBookmarkName(k)));
        item->setVisible(true);
        separator->setVisible(separators && separator != Nstr[0] && anyItemShown);
        anyItemShown = true;
    }
}

void TForm1::NmenuZakladka15Click(QObject *Sender)
{
    const auto clicked = std::find(NmenuZakladka.begin(), NmenuZakladka.end(), Sender);
    if (clicked == NmenuZakladka.end())
        return;
    const int slot = int(clicked - NmenuZakladka.begin()) + 1;
    ShellTreeView1->setRoot(LocalPath(BookmarkSlots(*SettingsStore).ReadBookmarkPath(slot)));
}

void TForm1::NmenuAddZakladkaClick(QObject *)
{
    BookmarkSlots bookmarks(*SettingsStore);
    // Kept as the folder's exact bytes, so choosing the bookmark finds the folder again.
    const LocalPath folder = ShellTreeView1->path();
    const QString path = folder.text();
    // A free slot matches an empty path, so an empty path is never added while one is free.
    if (bookmarks.IsFolderBookmarked(path))
        return;
    const auto slot = bookmarks.FirstFreeBookmarkSlot();
    if (!slot)
        return;
    QString name = path;
    SettingsStore->openKey(RegistryKeys::BookmarksKey, true);
    if (SettingsStore->valueExists(StoredValues::AskNameOnAdd) &&
        SettingsStore->readBool(StoredValues::AskNameOnAdd)) {
        const auto answer = platform_.dialogs.inputQuery(
            QStringLiteral("Добавление закладки"), QStringLiteral("Имя закладки"), folder.shown());
        if (!answer)
            return;
        name = *answer;
    }
    bookmarks.WriteBookmark(*slot, path, name);
}

void TForm1::NmenuDelZakladkaClick(QObject *)
{
    TForm2 *form = CreateBookmarksWindow(this);
    form->exec();
    form->deleteLater();
}

TForm2 *TForm1::CreateBookmarksWindow(QWidget *parent)
{
    auto *window = new TForm2({*SettingsStore, platform_.dialogs, platform_.shell, errors_,
                               platform_.executablePath, pos()},
                              parent);
    connect(window, &TForm2::statusBarShownChanged, StatusBar1, &QWidget::setVisible);
    connect(window, &TForm2::rememberTabFoldersChanged, this,
            [this](bool remember) { State.RememberTabFolders = remember; });
    connect(window, &TForm2::uninstalled, this, &QWidget::close);
    return window;
}
