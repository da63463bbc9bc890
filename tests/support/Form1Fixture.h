// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/explor1.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "system/Shell.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

class ScriptedShell;
class ScriptedWebBrowsers;
class ScriptedWebBrowser;

// A main window on real widgets, a real store file and real folders, with scripted
// dialogs, shell and browsers. start() builds the window as the program does.
class Form1Fixture : public ::testing::Test
{
protected:
    Form1Fixture();
    ~Form1Fixture() override;

    // `argument` is the command-line argument as its text (LocalPath::text()). `otherShell`,
    // when given, serves the window instead of the scripted one (a test that needs the real
    // shell's program starts).
    TForm1 &start(const QString &argument = {}, std::unique_ptr<Shell> otherShell = {});
    // The browser of tab page `page` (0 to 6) of the window start() built last.
    ScriptedWebBrowser &browser(int page);
    QString storePath() const { return storeFile; }
    // Writes values into the store before start(), through a store of its own.
    template <class Write> void prepareStore(const QString &key, Write write);
    // Values read back from the store, through a store of its own: the string `name` of `key`
    // ("" when it is not there), and the number `name` of `key` or nothing while it is not
    // stored.
    QString storedString(const QString &key, const QString &name) const;
    std::optional<int> storedNumber(const QString &key, const QString &name) const;

    TempDir temp;
    QString storeFile = temp.filePath(QStringLiteral("registry.sqlite")); // set before start()
    ScriptedDialogs dialogs;
    std::unique_ptr<ScriptedShell> shell;
    std::unique_ptr<Shell> givenShell; // set from start()'s otherShell
    std::unique_ptr<ScriptedWebBrowsers> browsers;
    WebBrowserFactory givenBrowsers; // when set before start(), used instead of `browsers`
    std::unique_ptr<TForm1> form;
};

#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"

template <class Write> void Form1Fixture::prepareStore(const QString &key, Write write)
{
    SettingsStore store(storePath());
    store.setRootKey(RegistryKeys::RootKey);
    store.openKey(key, true);
    write(store);
}
