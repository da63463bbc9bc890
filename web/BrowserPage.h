// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWebEnginePage>

class Dialogs;
class Shell;

// The page of one tab. What a shown page asks of the program is decided here, never left to
// the engine's defaults:
// - the tab shows local files only: no navigation to a web address (or any other scheme that
//   is not the program's own or the engine's) loads, whoever starts it; a web link the user
//   follows is offered to the desktop's browser after a question (see PageGuard), also in a
//   page shown without scripts;
// - location, notifications, camera, microphone, screen capture, mouse lock, file system
//   access and protocol handlers are refused without a question; so is a file chooser;
// - a new window the user opens (a link with target=_blank, a script run by a click) opens
//   in this tab when it shows a local file; a window a script opens by itself is not opened;
// - a page's alert, confirm and prompt boxes are the program's own Dialogs, their texts shown
//   as plain text; from the third of a page on, each offers to stop the page's messages,
//   after which the page gets its answers without a dialog (no, and no text);
// - a download it starts is never saved (see browserProfile()).
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT

public:
    BrowserPage(QWebEngineProfile *profile, Dialogs &dialogs, Shell &shell,
                QObject *parent = nullptr);

    // True while one of the page's own dialogs is open: the page then waits on the user.
    bool isAskingUser() const { return askingUser_ > 0; }

signals:
    // The profile cancelled a download this page started; `what` names the file or URL.
    void downloadRefused(const QString &what);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceId) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;

private:
    class PageDialog;

    // Asks, once the engine's call has returned, whether to open `address` in the desktop's
    // browser, and opens it there at Yes.
    void offerToBrowser(const QUrl &address);

    Dialogs &dialogs_;
    Shell &shell_;
    int askingUser_ = 0;
    QUrl dialogPage_; // the page the counted dialogs came from
    int dialogCount_ = 0;
    bool silenced_ = false; // the user stopped that page's messages
};
