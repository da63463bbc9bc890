// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/BookmarkMenus.h"

#include "bookmarks/BookmarkSlots.h"
#include "bookmarks/ZakladkaForm.h"
#include "browse/BrowsePane.h"
#include "browse/ShellTreeView.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"
#include "ui/Dialogs.h"
#include "ui/ErrorHandler.h"
#include "ui/PopupMenu.h"
#include "ui/WindowServices.h"

#include <QAction>
#include <QToolButton>
#include <algorithm>

// Builds two labels with popup menus and turns clicks into work on the numbered bookmark slots of
// the settings store. The fifteen bookmark actions are created once, hidden and without text, and
// are filled from the store whenever the list menu is about to show, so a changed bookmark needs
// no message to the menu. A click finds its slot from the action's place in the array and moves
// the folder tree there. Adding takes the tree's folder into the first free slot, and the settings
// item opens a modal window whose signals are passed on by this object.
BookmarkMenus::BookmarkMenus(WindowServices &window, const BrowsePane &browse, QWidget *mainWindow,
                             QString executablePath)
    : window_(window), browse_(browse), mainWindow_(mainWindow),
      executablePath_(std::move(executablePath))
{
    // A plain (not auto-raised) button keeps its frame, so the label reads as a place to
    // click, as the design's bordered labels do.
    const auto menuLabel = [](const QString &name, const QString &caption, int width) {
        // The button has no parent here, so it belongs to nobody until the window places it in a
        // widget or layout.
        auto *label = new QToolButton;
        label->setObjectName(name);
        label->setText(caption);
        label->setToolButtonStyle(Qt::ToolButtonTextOnly);
        label->setMinimumSize(width, 16);
        return label;
    };
    LabelZakladki = menuLabel(QStringLiteral("LabelZakladki"), QStringLiteral("Закладки"), 58);
    LabelAddZakladka =
        menuLabel(QStringLiteral("LabelAddZakladka"), QStringLiteral("Управление"), 72);

    // The bookmark items keep the design's order: item 1, Nstr1, item 2, ..., item 15, Nstr0.
    auto *bookmarks = new PopupMenu(QStringLiteral("PopupZakladki"), mainWindow);
    PopupZakladki = bookmarks;
    for (int k = 1; k <= 15; ++k) {
        NmenuZakladka[k - 1] = bookmarks->addItem(QStringLiteral("NmenuZakladka%1").arg(k), {});
        NmenuZakladka[k - 1]->setVisible(false);
        // Separators 1 to 14 follow the item of the same number, and the one after item 15 gets
        // number 0. So for item k from 2 up, Nstr[k - 1] is the line directly above it, which
        // PopupZakladkiPopup relies on.
        const int separatorNumber = k < 15 ? k : 0;
        Nstr[separatorNumber] =
            bookmarks->addSeparatorItem(QStringLiteral("Nstr%1").arg(separatorNumber));
        Nstr[separatorNumber]->setVisible(false);
    }

    auto *manage = new PopupMenu(QStringLiteral("PopupAddZakladka"), mainWindow);
    PopupAddZakladka = manage;
    NmenuAddZakladka =
        manage->addItem(QStringLiteral("NmenuAddZakladka"), QStringLiteral("Добавить закладку"));
    C1 = manage->addItem(QStringLiteral("C1"), QStringLiteral("Сброс 2-7"));
    manage->addSeparatorItem(QStringLiteral("N4"));
    NmenuDelZakladka =
        manage->addItem(QStringLiteral("NmenuDelZakladka"), QStringLiteral("Настройки"));

    const ErrorHandler &errors = window_.errors();
    errors.wire(LabelZakladki, &QToolButton::clicked, this,
                [this] { LabelZakladkiClick(LabelZakladki); });
    errors.wire(LabelAddZakladka, &QToolButton::clicked, this,
                [this] { LabelAddZakladkaClick(LabelAddZakladka); });
    errors.wire(PopupZakladki, &PopupMenu::aboutToShow, this,
                [this] { PopupZakladkiPopup(PopupZakladki); });
    // All bookmark items share one handler, so each connection captures its own action and passes
    // it as the sender.
    for (QAction *item : NmenuZakladka)
        errors.wire(item, &QAction::triggered, this, [this, item] { NmenuZakladka15Click(item); });
    errors.wire(NmenuAddZakladka, &QAction::triggered, this,
                [this] { NmenuAddZakladkaClick(NmenuAddZakladka); });
    errors.wire(NmenuDelZakladka, &QAction::triggered, this,
                [this] { NmenuDelZakladkaClick(NmenuDelZakladka); });
}

// A label 16 pixels high covers rows 0 to 15, so the point at y = 16 is the first row below it and
// the menu hides none of the label.
QPoint BookmarkMenus::PopupPointUnderLabel(const QWidget *label) const
{
    // Right under the label's bottom-left corner, wherever the panels and toolbars put it.
    return label->mapToGlobal(QPoint(0, label->height()));
}

// Nothing is filled in here: showing the menu raises aboutToShow, which the constructor ties to
// PopupZakladkiPopup.
void BookmarkMenus::LabelZakladkiClick(QObject *)
{
    PopupZakladki->popup(PopupPointUnderLabel(LabelZakladki));
}

void BookmarkMenus::LabelAddZakladkaClick(QObject *)
{
    PopupAddZakladka->popup(PopupPointUnderLabel(LabelAddZakladka));
}

// Item K shows slot K by its name; the separator paired with it (Nstr0 for the first item,
// the one right above it for the others) is shown only between two shown bookmarks.
void BookmarkMenus::PopupZakladkiPopup(QObject *)
{
    // The value calls below act on whichever key the store has open, so the bookmarks key must be
    // opened first. A missing separator setting is written as false, so the read after it finds a
    // value.
    window_.store().openKey(RegistryKeys::BookmarksKey, true);
    if (!window_.store().valueExists(StoredValues::SeparatorsVisible))
        window_.store().writeBool(StoredValues::SeparatorsVisible, false);
    const bool separators = window_.store().readBool(StoredValues::SeparatorsVisible);

    const BookmarkSlots bookmarks(window_.store());
    bool anyItemShown = false;
    // The loop indexes the two 15-entry arrays by slot number, so SlotCount must not exceed 15.
    for (int k = 1; k <= BookmarkSlots::SlotCount; ++k) {
        QAction *item = NmenuZakladka[k - 1];
        QAction *separator = Nstr[k - 1];
        if (!bookmarks.IsBookmarkSlotUsed(k)) {
            item->setVisible(false);
            // The separator has to be hidden along with its item, because both may still be
            // visible from the last time the menu was shown.
            separator->setVisible(false);
            continue;
        }
        item->setText(BookmarkSlots::shownText(bookmarks.ReadBookmarkName(k)));
        item->setVisible(true);
        // With separators on and slots 2, 3 and 5 used, item 2 is the first one shown and gets no
        // line, while items 3 and 5 show Nstr2 and Nstr4 above them. Nstr4 stands after the hidden
        // item 4, so a gap in the slots still gives a single line.
        separator->setVisible(separators && separator != Nstr[0] && anyItemShown);
        anyItemShown = true;
    }
}

void BookmarkMenus::NmenuZakladka15Click(QObject *Sender)
{
    const auto clicked = std::find(NmenuZakladka.begin(), NmenuZakladka.end(), Sender);
    if (clicked == NmenuZakladka.end())
        return;
    // Array positions count from 0 and slots from 1, so the action at index 4 opens slot 5. This
    // holds only while the array keeps the order of the slots.
    const int slot = int(clicked - NmenuZakladka.begin()) + 1;
    browse_.ShellTreeView1->setRoot(
        LocalPath(BookmarkSlots(window_.store()).ReadBookmarkPath(slot)));
}

void BookmarkMenus::NmenuAddZakladkaClick(QObject *)
{
    BookmarkSlots bookmarks(window_.store());
    // Kept as the folder's exact bytes, so choosing the bookmark finds the folder again.
    const LocalPath folder = browse_.ShellTreeView1->path();
    const QString path = folder.text();
    // A free slot matches an empty path, so an empty path is never added while one is free.
    if (bookmarks.IsFolderBookmarked(path))
        return;
    const auto slot = bookmarks.FirstFreeBookmarkSlot();
    if (!slot)
        return;
    // The path serves as the name unless the setting exists and is true. The dialog is then
    // offered the folder's shown form, and cancelling it leaves the store without a new bookmark.
    QString name = path;
    window_.store().openKey(RegistryKeys::BookmarksKey, true);
    if (window_.store().valueExists(StoredValues::AskNameOnAdd) &&
        window_.store().readBool(StoredValues::AskNameOnAdd)) {
        const auto answer = window_.dialogs().inputQuery(
            QStringLiteral("Добавление закладки"), QStringLiteral("Имя закладки"), folder.shown());
        if (!answer)
            return;
        name = *answer;
    }
    // WriteBookmark opens the bookmarks key again itself, so it does not matter which key is open
    // once the dialog has closed.
    bookmarks.WriteBookmark(*slot, path, name);
}

void BookmarkMenus::NmenuDelZakladkaClick(QObject *)
{
    TForm2 *form = CreateBookmarksWindow(mainWindow_);
    // The call returns when the window is closed, and changes made in it reach the main window
    // through the signals while it is still open. Without the deleteLater after it, each opening
    // would leave one more hidden child on the main window.
    form->exec();
    form->deleteLater();
}

TForm2 *BookmarkMenus::CreateBookmarksWindow(QWidget *parent)
{
    // The main window's position is taken at this moment, so a window created earlier does not
    // learn of later moves.
    auto *window = new TForm2({window_.store(), window_.dialogs(), window_.shell(),
                               window_.errors(), executablePath_, mainWindow_->pos()},
                              parent);
    connect(window, &TForm2::statusBarShownChanged, this, &BookmarkMenus::statusBarShownChanged);
    connect(window, &TForm2::rememberTabFoldersChanged, this,
            &BookmarkMenus::rememberTabFoldersChanged);
    connect(window, &TForm2::uninstalled, this, &BookmarkMenus::uninstalled);
    return window;
}
