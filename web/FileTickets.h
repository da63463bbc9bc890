// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QUrl>

// One-time passes from the scheme handler to the engine's own file loader. A shown page's
// picture, style sheet, script, font or media file is finally read by that loader, which
// marks it as another origin's content: the page may show it, never read it (a canvas it is
// drawn on cannot be read back, a script's errors say nothing). Pages may not ask that
// loader themselves, so only file URLs carrying a pass the handler issued get through, each
// pass once. Passes nobody used expire after a minute.
class FileTickets
{
public:
    // A file URL of these path bytes, carrying a new pass.
    QUrl issue(const QByteArray &path);
    // True, once, for a file URL carrying a live pass.
    bool redeem(const QUrl &url);

private:
    void dropExpired();

    QHash<QByteArray, qint64> issuedAt_; // pass -> milliseconds on clock_
    QElapsedTimer clock_;
};
