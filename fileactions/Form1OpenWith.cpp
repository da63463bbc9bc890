// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explor1.h"

#include "browse/PathText.h"
#include "fileactions/ProgramCaption.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "system/Shell.h"
#include "ui/Dialogs.h"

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

int TForm1::ProgramSlotOf(QObject *Sender) const
{
    const QAction *items[] = {NPopup1, NPopup2, NPopup3, NSet1, NSet2, NSet3};
    for (int i = 0; i < 6; ++i)
        if (Sender == items[i])
            return i % 3 + 1;
    return 0;
}

// Each opening of the list's menu shows the three slots' program names; an open item shows
// only for a slot whose program file exists.
void TForm1::PopupMenu1Popup(QObject *)
{
    SettingsStore->openKey(RegistryKeys::ProgramsKey, true);
    showSlotCaptions(*SettingsStore, {NPopup1, NPopup2, NPopup3});
    showSlotCaptions(*SettingsStore, {NSet1, NSet2, NSet3});
    for (int k = 1; k <= 3; ++k)
        SetProgramItemVisible(
            k, namesExistingFile(LocalPath(SettingsStore->readString(slotValueRead(k)))));
}

void TForm1::SetProgramItemVisible(int k, bool visible)
{
    QAction *openItems[] = {NPopup1, NPopup2, NPopup3};
    if (k >= 1 && k <= 3)
        openItems[k - 1]->setVisible(visible);
}

// Chooses the program of a slot; the open items' captions are read again even after a
// cancel, from the programs key the menu's opening left current.
void TForm1::NSet1Click(QObject *Sender)
{
    const int k = ProgramSlotOf(Sender);
    const std::optional<QString> program = platform_.dialogs.openFile(
        QStringLiteral("Выберите программу"),
        OpenDialog1LastFile.isEmpty() ? QStringLiteral("/usr/bin") : OpenDialog1LastFile);
    if (program) {
        OpenDialog1LastFile = *program;
        SettingsStore->openKey(RegistryKeys::ProgramsKey, true);
        SettingsStore->writeString(slotValueWritten(k), *program);
    }
    showSlotCaptions(*SettingsStore, {NPopup1, NPopup2, NPopup3});
}

// Opens the selected file with a slot's program, which gets the path as its one argument.
void TForm1::NPopup1Click(QObject *Sender)
{
    SettingsStore->openKey(RegistryKeys::ProgramsKey, true);
    const LocalPath program(SettingsStore->readString(slotValueRead(ProgramSlotOf(Sender))));
    if (namesExistingFile(program))
        platform_.shell.startProgram(program, SelectedFilePath());
}

// "Очистить" drops the whole programs key: the slots and the options kept beside them.
// What the running window shows stays until the next start.
void TForm1::Clear1Click(QObject *)
{
    SettingsStore->openKey(RegistryKeys::ProgramsKey, true);
    SettingsStore->deleteKey(RegistryKeys::ProgramsKey);
}

void TForm1::NHelpClick(QObject *)
{
    platform_.dialogs.showMessage(QStringLiteral("Укажите программу в которой откроется файл."));
}

// A double click opens the file with the desktop's associated program.
void TForm1::ListView1DblClick(QObject *)
{
    if (State.SelectedIndex >= 0)
        platform_.shell.openWithAssociated(SelectedFilePath());
}
