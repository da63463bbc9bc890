// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class BrowserPage;

// Watches the load a tab was asked for, so that a page whose renderer hangs (a script that
// never returns, a page too busy to take the next file) never holds the tab. While the load
// has not ended, every LoadPatienceMs the renderer is asked a trivial question in the
// program's own script world; when it neither answers nor shows any progress within
// AnswerPatienceMs, hung() is emitted. A renderer that answers only has a slow page, which is
// left to load. A page waiting on the user (one of its dialogs open) is not hung. Nothing
// here ever waits: all of it runs from timers and the engine's signals.
class PageHangWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int LoadPatienceMs = 2000;
    static constexpr int AnswerPatienceMs = 2000;

    explicit PageHangWatch(QObject *parent = nullptr);

    // Watches `page` loading `url` from now on, in place of anything watched before, until
    // that load ends.
    void watch(BrowserPage *page, const QUrl &url);
    // Watches nothing any more.
    void stop();

signals:
    // The renderer of the watched page did not answer; the watch has stopped.
    void hung();

private:
    void check();

    QPointer<BrowserPage> page_;
    QUrl url_;
    QTimer timer_;
    bool asked_ = false;    // a question is out
    bool answered_ = false; // the renderer answered it or showed progress since
    int question_ = 0;      // tells the answer to the latest question from older ones
};
