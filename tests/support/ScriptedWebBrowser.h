#pragma once

#include "platform/WebBrowser.h"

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

    // Hands `text` to the status-text handler, as a hovered link or a load state would.
    void fireStatusText(const QString &text);

    QWidget *widget() override { return widget_; }
    void navigate(const LocalPath &path) override { navigations << path.text(); }
    void goBack() override { ++backCalls; }
    void goForward() override { ++forwardCalls; }
    void setStatusTextHandler(StatusTextHandler handler) override;

private:
    QPointer<QWidget> widget_;
    StatusTextHandler statusText_;
};

// Makes scripted browsers and remembers them in the order made. The pointers stay valid as
// long as whoever took the browsers keeps them (usually the main window under test).
class ScriptedWebBrowsers
{
public:
    std::vector<ScriptedWebBrowser *> made;

    WebBrowserFactory factory();
};
