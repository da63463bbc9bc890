// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Dialogs;
class ErrorHandler;
class QString;
class SettingsStore;
class Shell;

// What the main window lends each of its parts: the outside world, its store, and the two
// places where it speaks to the user, its caption and its status bar. A part keeps the
// reference for its own life, which the window's outlasts.
class WindowServices
{
public:
    virtual Dialogs &dialogs() = 0;
    virtual Shell &shell() = 0;
    // Every handler runs through it.
    virtual const ErrorHandler &errors() const = 0;
    // Open from the window's create handler to its destroy handler; handlers that store
    // values run only in between.
    virtual SettingsStore &store() = 0;
    virtual void setCaption(const QString &caption) = 0;
    virtual void say(const QString &status) = 0;

protected:
    ~WindowServices() = default;
};
