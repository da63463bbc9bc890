#pragma once

#include "app/explor1.h"
#include "platform/Shell.h"
#include "platform/WebBrowser.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QStringList>
#include <QWidget>
#include <memory>

// A shell that records what it was asked to open and starts nothing.
class RecordingShell : public Shell
{
public:
    QStringList opened; // paths of openWithAssociated()

    bool fileOperation(Operation, const QString &, const QString &) override { return false; }
    bool startProgram(const QString &, const QString &) override { return false; }
    bool openWithAssociated(const QString &path) override
    {
        opened << path;
        return true;
    }
};

// A viewer that shows nothing: these tests never look at pages.
class BlankWebBrowser : public WebBrowser
{
public:
    explicit BlankWebBrowser(QWidget *parent) : widget_(new QWidget(parent)) {}
    QWidget *widget() override { return widget_; }
    void navigate(const QString &) override {}
    void goBack() override {}
    void goForward() override {}
    void setStatusTextHandler(StatusTextHandler) override {}

private:
    QWidget *widget_;
};

// The main window on a store in a temporary folder, started on the temporary folder's
// "start" folder, with scripted dialogs and a recording shell.
class MainWindowHarness
{
public:
    static constexpr const char *ExecutablePath = "/opt/listar/bin/listar";

    MainWindowHarness()
        : startFolder(dir.createDir("start")),
          window(std::make_unique<TForm1>(
              Platform{dialogs, shell,
                       [](QWidget *parent) { return std::make_unique<BlankWebBrowser>(parent); },
                       dir.filePath("registry.sqlite"), QString::fromLatin1(ExecutablePath)},
              startFolder))
    {}

    SettingsStore &store() { return *window->SettingsStore; }
    // Opens the bookmarks key for a test's own reads and writes.
    SettingsStore &bookmarksKey()
    {
        store().openKey(RegistryKeys::BookmarksKey, true);
        return store();
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    QString startFolder;
    std::unique_ptr<TForm1> window;
};
