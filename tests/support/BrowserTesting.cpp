// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BrowserTesting.h"

#include "web/QtWebBrowser.h"
#include "web/ShownFileUrl.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <optional>

// Drives a web view from a test and waits for what it does. Page loads, script answers and title
// changes arrive through the event loop, so the other waits here rest on one polling loop that
// keeps events running until a condition holds or time is up. The condition is tested before the
// clock, so one that already holds succeeds at once. Loads are judged by the view's signal and
// address, while clicks and key presses are repeated until they take effect.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        // A short nested loop lets pending events be handled; a plain sleep would hold up the very
        // signals being waited for.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

namespace {

::testing::AssertionResult loadEnds(QWebEngineView &view, const QUrl &url)
{
    // The view's signal follows its page: on a busy machine the browser may close a page that
    // is slow to answer as hung and load the file again in a new one, which then ends the load.
    bool succeeded = false;
    // A failure does not end the wait, as a later load of the same address may still succeed. It
    // only chooses the message once time is up.
    bool failed = false;
    // As the connection's context, it ends the connection when this function returns, so the
    // lambda cannot run after the locals it refers to are gone.
    QObject listener;
    QObject::connect(&view, &QWebEngineView::loadFinished, &listener, [&](bool ok) {
        if (view.url() == url)
            (ok ? succeeded : failed) = true;
    });
    if (!waitUntil([&] { return succeeded; }))
        return ::testing::AssertionFailure() << (failed ? "loading failed: " : "no end of loading ")
                                             << url.toString().toStdString();
    // The view may have moved on to another address since the load succeeded.
    if (view.url() != url)
        return ::testing::AssertionFailure()
               << "the view shows " << view.url().toString().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult loads(QtWebBrowser &browser, const std::function<void()> &action,
                                 const QUrl &url)
{
    // The action may be what creates the view, so the view is looked up only afterwards.
    action();
    if (!browser.view())
        return ::testing::AssertionFailure() << "no view after the navigation";
    return loadEnds(*browser.view(), url);
}

::testing::AssertionResult loads(QWebEngineView &view, const QUrl &url)
{
    view.setUrl(url);
    return loadEnds(view, url);
}

::testing::AssertionResult shows(QtWebBrowser &browser, const LocalPath &path)
{
    return loads(
        browser, [&] { browser.navigate(path); }, ShownFileUrl::forPath(path));
}

QPoint middleOf(QWebEnginePage *page, const QString &selector)
{
    // The selector lands inside single quotes, so it must hold none itself; double quotes, as in
    // a[href="other.md"], are fine. The point is relative to the visible part of the page, not to
    // its top.
    const QVariantList at =
        evaluate(page, QStringLiteral("(() => { const r = document.querySelector('%1')"
                                      ".getBoundingClientRect();"
                                      " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
                           .arg(selector))
            .toList();
    // When nothing matches, the script throws and gives no list, and the result is the point (0,
    // 0).
    return at.size() == 2 ? QPoint(at[0].toInt(), at[1].toInt()) : QPoint();
}

::testing::AssertionResult titleBecomes(QWebEnginePage *page,
                                        const std::function<bool(const QString &)> &wanted)
{
    if (waitUntil([&] { return wanted(page->title()); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "title " << page->title().toStdString();
}

::testing::AssertionResult hasTitle(QWebEnginePage *page, const QString &title)
{
    return titleBecomes(page, [&](const QString &shown) { return shown == title; });
}

namespace {

// Does `act` until `done` holds, again every quarter of a second.
bool actUntil(const std::function<void()> &act, const std::function<bool()> &done)
{
    constexpr int ActEveryMs = 250;
    QElapsedTimer sinceAct;
    return waitUntil([&] {
        // The timer is invalid until the first act, so the first poll acts at once, even if `done`
        // already holds. Later polls, some 5 ms apart, mostly just check.
        if (!sinceAct.isValid() || sinceAct.hasExpired(ActEveryMs)) {
            act();
            sinceAct.start();
        }
        return done();
    });
}

} // namespace

bool clickUntil(QWebEngineView &view, const QPoint &at, const std::function<bool()> &done,
                Qt::MouseButton button)
{
    // Input goes to the view's focus proxy, the inner widget that takes it, and is looked up anew
    // for each click because the view can replace it.
    return actUntil([&] { QTest::mouseClick(view.focusProxy(), button, {}, at); }, done);
}

bool pressUntil(QWebEngineView &view, Qt::Key key, const std::function<bool()> &done,
                Qt::KeyboardModifiers modifiers)
{
    return actUntil([&] { QTest::keyClick(view.focusProxy(), key, modifiers); }, done);
}

QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    // Being unset means no answer yet, which an empty value could not tell apart from a script
    // that returned nothing.
    std::optional<QVariant> result;
    page->runJavaScript(script, [&](const QVariant &value) { result = value; });
    waitUntil([&] { return result.has_value(); });
    return result.value_or(QVariant());
}

// Title and body go in as they are, so special characters must already be escaped by the caller.
QByteArray htmlPage(const QString &title, const QByteArray &body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title.toUtf8() +
           "</title></head><body>" + body + "</body></html>";
}

QByteArray pngPicture(const QColor &color, int size)
{
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray png;
    // The buffer writes straight into `png`, which holds the whole picture once save returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}
