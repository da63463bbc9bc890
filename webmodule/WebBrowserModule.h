// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webmodule/WebBrowser.h"

#include <QObject>
#include <QString>

class Dialogs;
class Shell;

// The web engine, loaded at run time from a module of its own (listar-web.so), so that
// starting the program does not wait for the engine's libraries. The module is loaded at
// most once, at the first load() (the first file a tab shows) or at loadWhenIdle()'s moment,
// whichever comes first, and is never unloaded.
//
// The browsers of factory() are empty pages until their first file; each then holds a real
// browser of the module inside its page. When the module cannot be loaded, every browser
// gets a Russian message saying so as its status text, its page stays blank, and the program
// goes on. The module must outlive the browsers it made.
class WebBrowserModule : public QObject
{
    Q_OBJECT

public:
    // The module's browsers ask the user through `dialogs` and open web addresses through
    // `shell`; both must outlive them.
    WebBrowserModule(QString path, Dialogs &dialogs, Shell &shell, QObject *parent = nullptr);

    // The module of the program in `programFolder`: installed, it lies where `cmake --install`
    // puts it relative to the program (in listar/ of the library folder); in the build tree,
    // beside the program. When neither is there, the installed place, so the message names
    // where the module was looked for.
    static QString pathFor(const QString &programFolder);
    // The module of the running program.
    static QString ofThisProgram();

    // The tabs' browsers; `listener`, when given, hears the status texts of every one of them.
    WebBrowserFactory factory(WebBrowser::StatusTextHandler listener = {});

    // Loads the module the next time the event loop is about to wait for events, unless it is
    // loaded before that.
    void loadWhenIdle();
    // Loads the module unless that was tried already. Returns the module's own browser
    // factory, or an empty one when the module could not be loaded.
    const WebBrowserFactory &load();

    bool tried() const { return tried_; }
    // Why the module could not be loaded, in Russian; empty while nothing failed.
    QString failure() const { return failure_; }

signals:
    // The one load has been tried; failure() tells how it went.
    void settled();

private:
    QString path_;
    Dialogs &dialogs_;
    Shell &shell_;
    bool tried_ = false;
    WebBrowserFactory browsers_;
    QString failure_;
};
