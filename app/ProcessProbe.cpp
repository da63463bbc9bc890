// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProcessProbe.h"

#include "app/explor1.h"
#include "browse/FileListView.h"
#include "probes/ProbeLine.h"
#include "webmodule/WebBrowserModule.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// Drives the file list with synthetic mouse clicks and writes probe lines as it goes. follow()
// waits for the module to settle, then clickNext() takes one row, and heard(), fed by the browsers
// from browsersOf(), queues the next click once the page is loaded. A load that never reports
// success ends the chain.
void sendMouse(QWidget *target, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

ProcessProbe::ProcessProbe() : wanted_(probeWanted())
{
    if (!wanted_)
        return;
    // "3,,x" gives the rows 3 and 0: empty parts are skipped, and toInt() returns 0 for text that
    // is no number.
    for (const QString &row :
         qEnvironmentVariable("LISTAR_PROBE_CLICKS").split(',', Qt::SkipEmptyParts))
        rows_.push_back(row.toInt());
}

WebBrowserFactory ProcessProbe::browsersOf(WebBrowserModule &module)
{
    if (rows_.empty())
        return module.factory();
    return module.factory([this](const QString &text) { heard(text); });
}

void ProcessProbe::follow(TForm1 &form, WebBrowserModule &module)
{
    if (!wanted_)
        return;
    form_ = &form;
    probeShown(form);
    connect(&module, &WebBrowserModule::settled, this, [this, &module] {
        // Loaded, the module tells the memory the program has settled at with the engine's
        // libraries in, before any page.
        writeProbeLine(module.failure().isEmpty()
                           ? "module loaded " + QByteArray::number(residentKiB())
                           : QByteArray("module failed"));
        // Queued, so the click comes from the event loop and not inside the signal; it follows a
        // failed module too.
        QMetaObject::invokeMethod(this, &ProcessProbe::clickNext, Qt::QueuedConnection);
    });
}

void ProcessProbe::clickNext()
{
    if (rows_.empty())
        return;
    const int row = rows_.front();
    rows_.pop_front();
    FileListView *list = form_->Browse->ListView1;
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    writeProbeLine("click " + QByteArray::number(row));
    // Set before the click, so a page that reports while the click is still being handled is not
    // missed.
    waitingForPage_ = true;
    sendMouse(list->viewport(), QEvent::MouseButtonPress, at);
    sendMouse(list->viewport(), QEvent::MouseButtonRelease, at);
}

void ProcessProbe::heard(const QString &statusText)
{
    // A load that succeeded says "Готово", with what the tab adds to it (pages shown without
    // their scripts, a hung page closed).
    if (!waitingForPage_ || !statusText.startsWith(QStringLiteral("Готово")))
        return;
    // Cleared so that further status texts for the same page start no second click.
    waitingForPage_ = false;
    writeProbeLine("loaded");
    QMetaObject::invokeMethod(this, &ProcessProbe::clickNext, Qt::QueuedConnection);
}
