// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineScript>
#include <optional>

// What the program runs in every shown page and frame before the page's own scripts, in a
// world of its own (the engine's application world), whose objects and listeners the page can
// neither see nor change:
// - A web link the user follows (a real click, or Enter on a focused link) is not followed by
//   the engine: the guard tells the program through a console message only it can write,
//   carrying a secret of this process, and the program asks the user. Navigations the page
//   makes itself, with or without a user's click before, never get this far.
// - The clipboard takes only the user's own copy or cut by the keys (the program's menu copies
//   by itself): no handler of the page sees a copy or cut event, so none can put its own text
//   in place of the selection, and a copy or cut the page starts by itself writes nothing.
namespace PageGuard {

// The guard, to be run in every frame as the document is created.
QWebEngineScript script();

// The web address of a link the user followed, when `message` is the guard's; nullopt for
// every other console message.
std::optional<QUrl> followedWebLink(const QString &message);

} // namespace PageGuard
