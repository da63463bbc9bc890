// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WebEngineSetup.h"

#include <QCoreApplication>
#include <unistd.h>

void prepareWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A variable that is set but empty counts as set and stays untouched.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Flags already present stay in front; with none, trimmed() removes the joining space.
    if (!flags.contains("--force-webrtc-ip-handling-policy"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + ' ' + WebRtcPolicyFlag).trimmed());
}
