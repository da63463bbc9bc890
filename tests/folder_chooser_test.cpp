// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileactions/FolderChooser.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The dialog opens on the old folder only if that exists and is a folder; otherwise the value is
// emptied first and stays empty after a cancel. A confirmed answer replaces it in each case.
TEST(FolderChooserTest, AppliesTheFourRulesOfTheChooser)
{
    TempDir dir;
    const QString existing = dir.createDir("old target");
    const QString chosen = dir.createDir("new target");
    const QString file = dir.createFile("a file");
    const QString missing = dir.filePath("gone");
    struct Case
    {
        const char *name;
        QString folder;
        // No value stands for a cancelled dialog.
        std::optional<QString> answer;
        QString preselected;
        bool confirmed;
        QString folderAfter;
    };
    const Case cases[] = {
        {"existing, confirmed", existing, chosen, existing, true, chosen},
        {"existing, cancelled", existing, std::nullopt, existing, false, existing},
        {"missing, confirmed", missing, chosen, QString(), true, chosen},
        {"missing, cancelled: stays emptied", missing, std::nullopt, QString(), false, QString()},
        {"a file, cancelled: emptied", file, std::nullopt, QString(), false, QString()},
        {"empty, confirmed", QString(), chosen, QString(), true, chosen},
        {"empty, cancelled", QString(), std::nullopt, QString(), false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        dialogs.folderAnswers.push_back(c.answer);
        LocalPath folder(c.folder);

        EXPECT_EQ(chooseCopyTarget(dialogs, "Копировать в папку", folder), c.confirmed);

        // The scripted dialogs note title and preselected folder joined by a bar; comparing the
        // whole list also proves that exactly one dialog was opened.
        EXPECT_EQ(dialogs.folderChoices, QStringList{"Копировать в папку|" + c.preselected});
        // The folder is passed by reference, so it is checked separately from the returned answer.
        EXPECT_EQ(folder.text(), c.folderAfter);
    }
}

} // namespace
