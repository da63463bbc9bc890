// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class Dialogs;

// The default error handler: every event handler runs through it. An exception ends the
// handler at the step that threw; what it did before stays done, the exception's text is
// shown in a message box and the program goes on. No exception crosses Qt's event loop.
class ErrorHandler
{
public:
    explicit ErrorHandler(Dialogs &dialogs) : dialogs_(dialogs) {}

    void run(const std::function<void()> &handler) const noexcept;

    // A slot for connect(): runs `handler` through run().
    template <class Handler> auto wrap(Handler handler) const
    {
        return [this, handler] { run(handler); };
    }

    // Runs `handler` through run() whenever `signal` of `sender` fires, while `receiver`
    // lives.
    template <class Signal, class Handler>
    void wire(const typename QtPrivate::FunctionPointer<Signal>::Object *sender, Signal signal,
              const QObject *receiver, Handler handler) const
    {
        QObject::connect(sender, signal, receiver, wrap(handler));
    }

private:
    Dialogs &dialogs_;
};
