// SPDX-License-Identifier: GPL-3.0-or-later
#include "probes/FirstExposure.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Sees the window's expose events before the window handles them; the call is queued
// behind the handling, which paints the window.
class ExposureWatch : public QObject
{
public:
    ExposureWatch(QWidget &window, std::function<void()> then)
        : QObject(&window), then_(std::move(then))
    {
        QWindow *handle = window.windowHandle();
        if (handle && handle->isExposed())
            callSoon();
        else if (handle)
            handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            callSoon();
        }
        return false;
    }

private:
    void callSoon()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                then_();
                deleteLater();
            },
            Qt::QueuedConnection);
    }

    std::function<void()> then_;
};

} // namespace

void whenFirstExposed(QWidget &window, std::function<void()> then)
{
    new ExposureWatch(window, std::move(then));
}
