// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/ScriptedDialogs.h"
#include "support/ScriptedShell.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>

class LocalPath;
class QtWebBrowser;
class QWebEnginePage;
class QWidget;

// One shown window with one of the program's browsers, shared by the cases of a test suite
// (starting the engine is the slow part), with scripted dialogs and shell, the status texts it
// reported and a temporary folder for the files it shows. Each case starts with fresh dialogs and
// no status texts.
class SharedBrowserTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Shows the file at `path` in the shared browser and waits until it has loaded.
    static ::testing::AssertionResult shows(const QString &path);
    // The same in another browser (the free function, which the one above hides here).
    static ::testing::AssertionResult shows(QtWebBrowser &other, const LocalPath &path);
    // Shows the book or help file at `path` and waits until its page has loaded: a book's whole
    // page, or `member` of a help file (the one it opens on), or the page saying why not.
    static ::testing::AssertionResult showsContainer(const QString &path,
                                                     const QByteArray &member = {});
    // The page of the shared browser's view (once it has shown a file).
    static QWebEnginePage *page();
    // Waits until `text` is among the status texts.
    static ::testing::AssertionResult statusShows(const QString &text);

    static inline ScriptedDialogs dialogs;
    // Records the web addresses the user agreed to open.
    static inline ScriptedShell shell{dialogs};
    static inline QWidget *window = nullptr;
    static inline QtWebBrowser *browser = nullptr;
    static inline TempDir *files = nullptr;
    static inline QStringList statusTexts;
};
