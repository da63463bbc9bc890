// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/PageGuard.h"

#include <QRandomGenerator>

namespace {

// The secret that starts every message of the guard: a page may write any console message,
// but it cannot read the guard's source or its world, so it never learns this.
const QString &secret()
{
    // A static local, filled at the first call and then kept: script() writes it into the guard's
    // source and followedWebLink() compares messages with it, so both must get the same value.
    static const QString value = [] {
        quint64 bits[2];
        QRandomGenerator::system()->fillRange(bits);
        // Each 64-bit half is padded with zeros to 16 hex digits, so 255 becomes 00000000000000ff
        // and the whole is 46 characters long: 13 of prefix, 32 digits and the colon.
        return QStringLiteral("listar-guard-%1%2:")
            .arg(bits[0], 16, 16, QLatin1Char('0'))
            .arg(bits[1], 16, 16, QLatin1Char('0'));
    }();
    return value;
}

// Listeners on the window in the capture phase, added before any of the page's: they see
// every event first, and the page cannot take them away.
const char GuardSource[] = R"((function (secret) {
  'use strict';
  const webSchemes = ['http:', 'https:'];

  // The address of the link an event went to, or null.
  function linkOf(event) {
    for (const node of event.composedPath()) {
      if (node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement)
        return node.hasAttribute('href') ? node.href : null;
      if (node instanceof SVGAElement)
        return node.href.animVal ? new URL(node.href.animVal, node.baseURI).href : null;
    }
    return null;
  }

  // Only the user makes trusted clicks; a click on a web link goes to the program instead.
  function followed(event) {
    if (!event.isTrusted || event.button > 1)
      return;
    let url;
    try {
      url = new URL(linkOf(event));
    } catch (e) {
      return;
    }
    if (!webSchemes.includes(url.protocol))
      return;
    event.preventDefault();
    console.log(secret + url.href);
  }
  addEventListener('click', followed, true);
  addEventListener('auxclick', followed, true);

  // What a copy would take: the selection of the focused field, else of the document.
  function selectionText() {
    const field = document.activeElement;
    if (field instanceof HTMLInputElement || field instanceof HTMLTextAreaElement) {
      try {
        if (field.selectionStart !== null)
          return field.value.slice(field.selectionStart, field.selectionEnd);
      } catch (e) {
      }
    }
    return String(getSelection());
  }

  // The selection when the user pressed a copy or cut key. A copy counts as the user's only
  // while the selection is still that one: the page's own key handlers run after this one
  // and could select something else first.
  let asked = null;
  addEventListener('keydown', function (event) {
    const code = event.code;
    if (event.isTrusted &&
        ((event.ctrlKey && (code === 'KeyC' || code === 'KeyX' || code === 'Insert')) ||
         (event.shiftKey && code === 'Delete')))
      asked = selectionText();
  }, true);
  addEventListener('keyup', function () { asked = null; }, true);

  // Cancelled without data of its own, a copy leaves the clipboard as it was.
  function guard(event) {
    event.stopImmediatePropagation();
    const user = event.isTrusted && asked !== null && asked === selectionText();
    asked = null;
    if (!user)
      event.preventDefault();
  }
  addEventListener('copy', guard, true);
  addEventListener('cut', guard, true);
}))";

} // namespace

namespace PageGuard {

// GuardSource is a function expression in parentheses; the call appended to it here runs it at
// once with the secret as its argument. The returned script does nothing until it is added to a
// page's or profile's script collection.
QWebEngineScript script()
{
    QWebEngineScript guard;
    guard.setName(QStringLiteral("listar-guard"));
    // At a later injection point a page could add its own window listener first, and that one
    // would see a copy or cut before stopImmediatePropagation ends the event.
    guard.setInjectionPoint(QWebEngineScript::DocumentCreation);
    guard.setWorldId(QWebEngineScript::ApplicationWorld);
    // By default a script runs in the main frame alone, and links and copies inside an iframe
    // would pass without the guard.
    guard.setRunsOnSubFrames(true);
    // The secret holds letters, digits, '-' and ':' only.
    guard.setSourceCode(QString::fromUtf8(GuardSource) + QStringLiteral("('%1');").arg(secret()));
    return guard;
}

// Reverses what the guard's followed() logs: the secret with the link's address directly after it,
// so cutting off the prefix leaves the address.
std::optional<QUrl> followedWebLink(const QString &message)
{
    if (!message.startsWith(secret()))
        return std::nullopt;
    // Strict parsing turns a malformed address into an invalid URL, where the default tolerant
    // mode would try to repair it.
    const QUrl url(message.mid(secret().size()), QUrl::StrictMode);
    // The guard tests the scheme before it logs; testing again here keeps the result to http and
    // https whatever the message holds. A message with nothing after the secret gives an empty
    // URL, which is not valid either.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    return url;
}

} // namespace PageGuard
