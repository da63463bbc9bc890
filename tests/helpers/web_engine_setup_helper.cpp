// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what prepareWebEngine() left for the engine: the sandbox variable, whether OpenGL
// contexts are shared and the engine's flags, as "VALUE SHARED|FLAGS".
#include "webmodule/WebEngineSetup.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    prepareWebEngine();
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << qgetenv("QTWEBENGINE_DISABLE_SANDBOX") << ' '
                        << QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts) << '|'
                        << qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    return 0;
}
