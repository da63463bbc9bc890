// Prints what prepareWebEngine() left for the engine: the sandbox variable and whether
// OpenGL contexts are shared, as "VALUE SHARED".
#include "platform/WebEngineSetup.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    prepareWebEngine();
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << qgetenv("QTWEBENGINE_DISABLE_SANDBOX") << ' '
                        << QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts);
    return 0;
}
