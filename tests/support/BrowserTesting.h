// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

class LocalPath;
class QtWebBrowser;
class QWebEnginePage;
class QWebEngineView;

// Helpers for tests on the real web engine. The engine answers through the event loop, so
// every wait here keeps the loop running without pause: QTest::qWaitFor sleeps between its
// rounds, which makes a page load several times slower.

constexpr int EngineTimeoutMs = 30000;

// Runs the event loop until `done` holds; false when `timeoutMs` passed first.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = EngineTimeoutMs);

// Runs `action` on `browser` and waits until its view has finished loading `url`
// successfully and shows it.
::testing::AssertionResult loads(QtWebBrowser &browser, const std::function<void()> &action,
                                 const QUrl &url);
// The same for a plain view asked to load `url`.
::testing::AssertionResult loads(QWebEngineView &view, const QUrl &url);
// Shows the file at `path` in `browser` and waits until it has loaded.
::testing::AssertionResult shows(QtWebBrowser &browser, const LocalPath &path);

// Waits until the page's title satisfies `wanted` (for example, a page script's report).
::testing::AssertionResult titleBecomes(QWebEnginePage *page,
                                        const std::function<bool(const QString &)> &wanted);
::testing::AssertionResult hasTitle(QWebEnginePage *page, const QString &title);

// The middle of the first element `selector` finds on `page`, in the view's coordinates.
QPoint middleOf(QWebEnginePage *page, const QString &selector);

// Clicks the view's page at `at` with `button` until `done` holds. The engine may drop a
// click that comes right after a load, before its first frame is drawn; false after
// EngineTimeoutMs.
bool clickUntil(QWebEngineView &view, const QPoint &at, const std::function<bool()> &done,
                Qt::MouseButton button = Qt::LeftButton);
// The same with a press of `key` (with `modifiers`) on the view's page.
bool pressUntil(QWebEngineView &view, Qt::Key key, const std::function<bool()> &done,
                Qt::KeyboardModifiers modifiers = {});

// The value of `script` run in the page's main world.
QVariant evaluate(QWebEnginePage *page, const QString &script);

// A small HTML page titled `title` with `body` as its body.
QByteArray htmlPage(const QString &title, const QByteArray &body = {});
// A PNG picture of `size` x `size` pixels in one colour.
QByteArray pngPicture(const QColor &color, int size = 4);
