// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWebEnginePage>

class Dialogs;

// The page of one tab. What a shown page asks of the program is decided here, never left to
// the engine's defaults:
// - location, notifications, camera, microphone, screen capture, mouse lock, file system
//   access and protocol handlers are refused without a question; so is a file chooser;
// - a new window the user opens (a link with target=_blank, a script run by a click) opens
//   in this tab; a window a script opens by itself is not opened at all;
// - a page's alert, confirm and prompt boxes are the program's own Dialogs;
// - a download it starts is never saved (see browserProfile()).
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT

public:
    BrowserPage(QWebEngineProfile *profile, Dialogs &dialogs, QObject *parent = nullptr);

signals:
    // The profile cancelled a download this page started; `what` names the file or URL.
    void downloadRefused(const QString &what);

protected:
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;

private:
    Dialogs &dialogs_;
};
