// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "support/Form1Fixture.h"
#include "support/QtPrinters.h"

// The main window started on a "start" folder of the temporary folder, for the bookmark
// menus and the bookmarks window.
class BookmarksFixture : public Form1Fixture
{
protected:
    BookmarksFixture() : startFolder(temp.createDir(QStringLiteral("start")))
    {
        start(startFolder);
    }

    SettingsStore &store() { return *form->SettingsStore; }
    // Opens the bookmarks key for the test's own reads and writes.
    SettingsStore &bookmarksKey()
    {
        store().openKey(RegistryKeys::BookmarksKey, true);
        return store();
    }

    QString startFolder;
};
