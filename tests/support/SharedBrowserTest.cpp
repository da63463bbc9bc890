// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SharedBrowserTest.h"

#include "support/BrowserTesting.h"
#include "web/QtWebBrowser.h"
#include "web/ShownFileUrl.h"

#include <QFile>

#include <QVBoxLayout>
#include <QWebEngineView>

// Keeps one browser window alive for a whole test suite and gives the cases ways to load pages in
// it and wait for the outcome. The static members live from SetUpTestSuite() to
// TearDownTestSuite(), while SetUp() empties only what a case records. Status texts arrive through
// the browser's handler in statusTexts, where statusShows() waits for them.
void SharedBrowserTest::SetUpTestSuite()
{
    files = new TempDir;
    window = new QWidget;
    window->resize(640, 480);
    browser = new QtWebBrowser(dialogs, dialogs, shell, window);
    (new QVBoxLayout(window))->addWidget(browser->widget());
    browser->setStatusTextHandler([](const QString &text) { statusTexts << text; });
    window->show();
}

void SharedBrowserTest::TearDownTestSuite()
{
    // The browser goes first: its widget sits in the window's layout, so deleting the window would
    // destroy that widget under a living browser.
    delete browser;
    delete window;
    delete files;
}

void SharedBrowserTest::SetUp()
{
    statusTexts.clear();
    dialogs = ScriptedDialogs();
    shell.webAddresses.clear();
}

::testing::AssertionResult SharedBrowserTest::shows(const QString &path)
{
    return ::shows(*browser, LocalPath(path));
}

::testing::AssertionResult SharedBrowserTest::shows(QtWebBrowser &other, const LocalPath &path)
{
    return ::shows(other, path);
}

::testing::AssertionResult SharedBrowserTest::showsContainer(const QString &path,
                                                             const QByteArray &member)
{
    const QUrl root = ShownFileUrl::forContainer(QFile::encodeName(path));
    // Encoding all but the slash keeps "a#b.htm" one path, "a%23b.htm", not a path and a fragment.
    return loads(
        *browser, [&] { browser->navigate(LocalPath(path)); },
        root.resolved(QUrl::fromEncoded(member.toPercentEncoding("/"))));
}

QWebEnginePage *SharedBrowserTest::page()
{
    return browser->view()->page();
}

::testing::AssertionResult SharedBrowserTest::statusShows(const QString &text)
{
    if (waitUntil([&] { return statusTexts.contains(text); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "status texts: " << statusTexts.join(" | ").toStdString();
}
