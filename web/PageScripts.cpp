// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/PageScripts.h"

#include <QByteArrayList>
#include <unistd.h>

namespace {

// What the engine itself reads to run without its sandbox.
bool sandboxIsOff()
{
    // The first variable counts by being set, even to 0 or to nothing. The flags are split at
    // spaces and one must match exactly, so --no-sandbox=1 does not count.
    return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
           qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ').contains("--no-sandbox");
}

} // namespace

namespace PageScripts {

QString whyOff()
{
    static const QString why = [] {
        // Only the exact value 1 overrides; with "true" the sandbox still decides.
        if (qgetenv("LISTAR_UNSANDBOXED_SCRIPTS") == "1" || !sandboxIsOff())
            return QString();
        // Scripts are off in both cases; the user id only picks the wording.
        return geteuid() == 0
                   ? QStringLiteral("Сценарии страниц отключены: у программы, запущенной от "
                                    "имени root, браузер работает без песочницы")
                   : QStringLiteral("Сценарии страниц отключены: браузер работает без "
                                    "песочницы");
    }();
    return why;
}

} // namespace PageScripts
