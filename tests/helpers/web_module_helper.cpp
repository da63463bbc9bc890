// SPDX-License-Identifier: GPL-3.0-or-later
// Starts as the program starts, without the web engine linked, and loads the web engine's
// module given as its argument. Prints whether an OpenGL context is shared and whether the
// application says so, before and after the load, as "SHARED ATTRIBUTE|SHARED ATTRIBUTE|",
// then what the module's load said wrong and every warning the engine gave.
#include "ui/QtDialogs.h"
#include "ui/QtShell.h"
#include "webmodule/WebBrowserModule.h"
#include "webmodule/WebEngineSetup.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QTextStream>

namespace {

QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << message;
}

QString sharing()
{
    return QStringLiteral("%1 %2|")
        .arg(QOpenGLContext::globalShareContext() != nullptr)
        .arg(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
}

} // namespace

int main(int argc, char **argv)
{
    prepareWebEngine();
    QApplication app(argc, argv);
    if (argc != 2)
        qFatal("usage: web_module_helper MODULE");
    QtDialogs dialogs({}); // nothing is asked: no page is shown
    QtShell shell(dialogs);
    WebBrowserModule module(QString::fromLocal8Bit(argv[1]), dialogs, shell);
    QTextStream out(stdout);
    out << sharing();
    qInstallMessageHandler(keepWarnings);
    module.load();
    qInstallMessageHandler(nullptr);
    out << sharing() << module.failure() << warnings.join(u'\n');
    return 0;
}
