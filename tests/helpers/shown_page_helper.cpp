// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one file in a tab's browser, in a process of its own set up as the program sets itself
// up (the web engine prepared the same way, the settings folders where the environment puts
// them), for the tests of what a page leaves behind and of pages without a sandbox:
//   shown_page_helper FILE [click]
// Waits until the file has loaded and, while its title is "waiting", until the page's script
// sets another title; with "click", then clicks the page's top left corner until the page asks
// a question, for half a minute at most. Prints what it saw, each on a line of its own:
//   title: TITLE
//   status: EVERY STATUS TEXT
//   question: EVERY QUESTION ASKED, its line breaks as "\n"
// Exits 0 when it got that far, 1 when the file did not load.
#include "support/BrowserTesting.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedShell.h"
#include "web/QtWebBrowser.h"
#include "webmodule/WebEngineSetup.h"

#include <QApplication>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

int main(int argc, char **argv)
{
    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("listar"));
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty())
        return 2;

    ScriptedDialogs dialogs;
    ScriptedShell shell(dialogs);
    QStringList statusTexts;
    QWidget window;
    window.resize(640, 480);
    QtWebBrowser browser(dialogs, dialogs, shell, &window);
    (new QVBoxLayout(&window))->addWidget(browser.widget());
    browser.setStatusTextHandler([&](const QString &text) { statusTexts << text; });
    window.show();

    if (!shows(browser, LocalPath(args.first())))
        return 1;
    QWebEnginePage *page = browser.view()->page();
    waitUntil([&] { return page->title() != QLatin1String("waiting"); });
    if (args.value(1) == QLatin1String("click"))
        clickUntil(*browser.view(), QPoint(20, 20),
                   [&] { return !dialogs.confirmations.isEmpty(); });

    QTextStream out(stdout);
    out << "title: " << page->title() << '\n';
    for (const QString &text : statusTexts)
        out << "status: " << text << '\n';
    for (const QString &question : dialogs.confirmations)
        out << "question: " << QString(question).replace('\n', QStringLiteral("\\n")) << '\n';
    return 0;
}
