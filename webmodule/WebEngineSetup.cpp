// SPDX-License-Identifier: GPL-3.0-or-later
#include "webmodule/WebEngineSetup.h"

#include <QByteArray>
#include <QtGlobal>
#include <unistd.h>

namespace {

// Fills in two environment variables, leaving alone whatever choice the inherited environment
// already makes.
const QByteArray WebRtcPolicyOption = QByteArrayLiteral("--force-webrtc-ip-handling-policy");
const QByteArray WebRtcPolicy = QByteArrayLiteral("disable_non_proxied_udp");

} // namespace

void prepareWebEngine()
{
    // Even an empty value counts as set here.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // An unset variable reads as empty, so the joined string then starts with a space, which
    // trimmed() removes.
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains(WebRtcPolicyOption))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                (flags + ' ' + WebRtcPolicyOption + '=' + WebRtcPolicy).trimmed());
}
