// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webmodule/WebBrowser.h"

#include <QObject>
#include <deque>

class TForm1;
class WebBrowserModule;

// What the program tells the process benchmarks (see probes/ProbeLine.h), only when they
// ask for it through the environment: "shown KIB" when the window is first on the screen,
// "module loaded KIB" (with the resident memory then) or "module failed" when the web engine
// module has settled. With
// LISTAR_PROBE_CLICKS="ROW,ROW,..." the rows of the file list are then clicked in turn, as a
// user's mouse does: "click ROW" just before each click, "loaded" when a browser reports its
// page loaded (a status text that starts with "Готово"), and the next row follows.
class ProcessProbe : public QObject
{
public:
    ProcessProbe();

    // The browsers of `module`, made to report their finished pages to the probe when it
    // clicks.
    WebBrowserFactory browsersOf(WebBrowserModule &module);
    // Follows the window just shown and the module of its browsers.
    void follow(TForm1 &form, WebBrowserModule &module);

private:
    void clickNext();
    void heard(const QString &statusText);

    bool wanted_;
    std::deque<int> rows_;
    TForm1 *form_ = nullptr;
    bool waitingForPage_ = false;
};
