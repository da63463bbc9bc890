// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webmodule/WebBrowser.h"

#include <QPointer>
#include <QStringList>
#include <vector>

// A browser for tests: it shows nothing and records what it was asked to do. The test plays
// the engine's part by firing status texts.
class ScriptedWebBrowser : public WebBrowser
{
public:
    explicit ScriptedWebBrowser(QWidget *parent = nullptr);
    ~ScriptedWebBrowser() override;

    QStringList navigations; // every path given to navigate() as its text, empty ones included
    int backCalls = 0;
    int forwardCalls = 0;
    QStringList toolCalls;        // "showFindBar", "findNext", "findPrevious", "zoom N",
                                  // "print", "saveAsPdf", in the order asked
    QList<QAction *> pageActions; // the last setPageActions()

    // Hands `text` to the status-text handler, as a hovered link or a load state would.
    void fireStatusText(const QString &text);
    // Hands `title` to the title handler, as a book's page shown would.
    void fireTitle(const QString &title);

    QWidget *widget() override { return widget_; }
    void navigate(const LocalPath &path) override { navigations << path.text(); }
    void goBack() override { ++backCalls; }
    void goForward() override { ++forwardCalls; }
    void setStatusTextHandler(StatusTextHandler handler) override;
    void setTitleHandler(TitleHandler handler) override { title_ = std::move(handler); }
    void showFindBar() override { toolCalls << QStringLiteral("showFindBar"); }
    void findNext(bool backward) override
    {
        toolCalls << (backward ? QStringLiteral("findPrevious") : QStringLiteral("findNext"));
    }
    void zoom(int step) override { toolCalls << QStringLiteral("zoom %1").arg(step); }
    void print() override { toolCalls << QStringLiteral("print"); }
    void saveAsPdf() override { toolCalls << QStringLiteral("saveAsPdf"); }
    void setPageActions(const QList<QAction *> &actions) override { pageActions = actions; }

private:
    QPointer<QWidget> widget_;
    StatusTextHandler statusText_;
    TitleHandler title_;
};

// Makes scripted browsers and remembers them in the order made. The pointers stay valid as
// long as whoever took the browsers keeps them (usually the main window under test).
class ScriptedWebBrowsers
{
public:
    std::vector<ScriptedWebBrowser *> made;

    WebBrowserFactory factory();
};
