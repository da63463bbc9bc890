// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Form1Fixture.h"

#include "support/ScriptedShell.h"
#include "support/ScriptedWebBrowser.h"

#include <QCoreApplication>

// Builds the main window from scripted parts and reads back what it stored. start() replaces the
// window together with its shell and browsers, and browser() reaches into the set made last. The
// constructor and destructor are defined here because the unique_ptr members need the complete
// scripted types.
Form1Fixture::Form1Fixture() = default;

Form1Fixture::~Form1Fixture()
{
    form.reset();
}

TForm1 &Form1Fixture::start(const QString &argument, std::unique_ptr<Shell> otherShell)
{
    // The old window must go before the shell and browsers it was built with are replaced.
    form.reset();
    shell = std::make_unique<ScriptedShell>(dialogs);
    givenShell = std::move(otherShell);
    browsers = std::make_unique<ScriptedWebBrowsers>();
    form = std::make_unique<TForm1>(Platform{dialogs, givenShell ? *givenShell : *shell,
                                             givenBrowsers ? givenBrowsers : browsers->factory(),
                                             storePath(), QCoreApplication::applicationFilePath()},
                                    LocalPath(argument));
    return *form;
}

ScriptedWebBrowser &Form1Fixture::browser(int page)
{
    // An index with no browser made for it throws std::out_of_range.
    return *browsers->made.at(page);
}

QString Form1Fixture::storedString(const QString &key, const QString &name) const
{
    SettingsStore store(storePath());
    store.setRootKey(RegistryKeys::RootKey);
    store.openKey(key, false);
    return store.readString(name);
}

std::optional<int> Form1Fixture::storedNumber(const QString &key, const QString &name) const
{
    SettingsStore store(storePath());
    store.setRootKey(RegistryKeys::RootKey);
    // An absent key or value gives nullopt, which keeps it distinct from a stored 0.
    if (!store.openKey(key, false) || !store.valueExists(name))
        return std::nullopt;
    return store.readInteger(name);
}
