// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileactions/OpenWith.h"

#include "browse/BrowsePane.h"
#include "browse/PathText.h"
#include "fileactions/ProgramCaption.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "system/Shell.h"
#include "ui/Dialogs.h"
#include "ui/ErrorHandler.h"
#include "ui/PopupMenu.h"
#include "ui/WindowServices.h"

#include <QAction>

namespace {

// The slot values are written as "Npopup1".."Npopup3" and read as "NPopup1".."NPopup3";
// the store does not tell the two spellings apart.
QString slotValueWritten(int k)
{
    return QStringLiteral("Npopup%1").arg(k);
}

QString slotValueRead(int k)
{
    return QStringLiteral("NPopup%1").arg(k);
}

QString slotCaption(const ::SettingsStore &store, int k)
{
    return ProgramCaption(LocalPath(store.readString(slotValueRead(k))).fileName().shown());
}

// Captions the three items of slots 1 to 3, in order, with their programs' names; each
// slot's value is read from the key the store has open.
void showSlotCaptions(const ::SettingsStore &store, std::initializer_list<QAction *> items)
{
    int k = 1;
    for (QAction *item : items)
        item->setText(slotCaption(store, k++));
}

} // namespace

OpenWith::OpenWith(WindowServices &window, const BrowsePane &browse, QWidget *mainWindow)
    : window_(window), browse_(browse)
{
    auto *list = new PopupMenu(QStringLiteral("PopupMenu1"), mainWindow);
    PopupMenu1 = list;
    NPopup1 = list->addItem(QStringLiteral("NPopup1"), QStringLiteral("1"));
    NPopup2 = list->addItem(QStringLiteral("NPopup2"), QStringLiteral("2"));
    NPopup3 = list->addItem(QStringLiteral("NPopup3"), QStringLiteral("3"));
    list->addSeparatorItem(QStringLiteral("N2"));
    PopupMenu *choose = list->addSubMenu(QStringLiteral("N1"), QStringLiteral("Выбрать"));
    N1 = choose;
    NSet1 = choose->addItem(QStringLiteral("NSet1"), QStringLiteral("1"));
    NSet2 = choose->addItem(QStringLiteral("NSet2"), QStringLiteral("2"));
    NSet3 = choose->addItem(QStringLiteral("NSet3"), QStringLiteral("3"));
    choose->addSeparatorItem(QStringLiteral("N3"));
    Clear1 = choose->addItem(QStringLiteral("Clear1"), QStringLiteral("Очистить"));
    NHelp = choose->addItem(QStringLiteral("NHelp"), QStringLiteral("     ?"));
    list->addSeparatorItem(QStringLiteral("N6"));
    N5 = list->addItem(QStringLiteral("N5"), QStringLiteral("стиль"));

    const ErrorHandler &errors = window_.errors();
    errors.wire(PopupMenu1, &PopupMenu::aboutToShow, this, [this] { PopupMenu1Popup(PopupMenu1); });
    for (QAction *item : {NPopup1, NPopup2, NPopup3})
        errors.wire(item, &QAction::triggered, this, [this, item] { NPopup1Click(item); });
    for (QAction *item : {NSet1, NSet2, NSet3})
        errors.wire(item, &QAction::triggered, this, [this, item] { NSet1Click(item); });
    errors.wire(Clear1, &QAction::triggered, this, [this] { Clear1Click(Clear1); });
    errors.wire(NHelp, &QAction::triggered, this, [this] { NHelpClick(NHelp); });
}

int OpenWith::ProgramSlotOf(QObject *Sender) const
{
    const QAction *items[] = {NPopup1, NPopup2, NPopup3, NSet1, NSet2, NSet3};
    for (int i = 0; i < 6; ++i)
        if (Sender == items[i])
            return i % 3 + 1;
    return 0;
}

// Each opening of the list's menu shows the three slots' program names; an open item shows
// only for a slot whose program file exists.
void OpenWith::PopupMenu1Popup(QObject *)
{
    window_.store().openKey(RegistryKeys::ProgramsKey, true);
    showSlotCaptions(window_.store(), {NPopup1, NPopup2, NPopup3});
    showSlotCaptions(window_.store(), {NSet1, NSet2, NSet3});
    for (int k = 1; k <= 3; ++k)
        SetProgramItemVisible(
            k, namesExistingFile(LocalPath(window_.store().readString(slotValueRead(k)))));
}

void OpenWith::SetProgramItemVisible(int k, bool visible)
{
    QAction *openItems[] = {NPopup1, NPopup2, NPopup3};
    if (k >= 1 && k <= 3)
        openItems[k - 1]->setVisible(visible);
}

// Chooses the program of a slot; the open items' captions are read again even after a
// cancel, from the programs key the menu's opening left current.
void OpenWith::NSet1Click(QObject *Sender)
{
    const int k = ProgramSlotOf(Sender);
    const std::optional<QString> program = window_.dialogs().openFile(
        QStringLiteral("Выберите программу"),
        OpenDialog1LastFile.isEmpty() ? QStringLiteral("/usr/bin") : OpenDialog1LastFile);
    if (program) {
        OpenDialog1LastFile = *program;
        window_.store().openKey(RegistryKeys::ProgramsKey, true);
        window_.store().writeString(slotValueWritten(k), *program);
    }
    showSlotCaptions(window_.store(), {NPopup1, NPopup2, NPopup3});
}

// Opens the selected file with a slot's program, which gets the path as its one argument.
void OpenWith::NPopup1Click(QObject *Sender)
{
    window_.store().openKey(RegistryKeys::ProgramsKey, true);
    const LocalPath program(window_.store().readString(slotValueRead(ProgramSlotOf(Sender))));
    if (namesExistingFile(program))
        window_.shell().startProgram(program, browse_.SelectedFilePath());
}

// "Очистить" drops the whole programs key: the slots and the options kept beside them.
// What the running window shows stays until the next start.
void OpenWith::Clear1Click(QObject *)
{
    window_.store().openKey(RegistryKeys::ProgramsKey, true);
    window_.store().deleteKey(RegistryKeys::ProgramsKey);
}

void OpenWith::NHelpClick(QObject *)
{
    window_.dialogs().showMessage(QStringLiteral("Укажите программу в которой откроется файл."));
}

// A double click opens the file with the desktop's associated program.
void OpenWith::ListView1DblClick(QObject *)
{
    if (browse_.SelectedIndex >= 0)
        window_.shell().openWithAssociated(browse_.SelectedFilePath());
}
