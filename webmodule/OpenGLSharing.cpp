// SPDX-License-Identifier: GPL-3.0-or-later
#include "webmodule/OpenGLSharing.h"

#include <QCoreApplication>
#include <QOpenGLContext>

// Qt Gui exports the setter for the shared context that QGuiApplication makes when it is asked
// to before it starts; it is declared only in a private header, as Qt's own modules declare it
// where they set the context themselves.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

QOpenGLContext *madeContext = nullptr;
QtMessageHandler outerHandler = nullptr;

// Set once the application runs, the sharing attribute draws a warning for programs that
// count on QGuiApplication to make the context; here it is made along with the attribute.
void withoutLateAttributeWarning(QtMsgType type, const QMessageLogContext &context,
                                 const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("AA_ShareOpenGLContexts")))
        return;
    outerHandler(type, context, message);
}

// Runs as the application goes, after its windows; the engine is shut down by then.
void deleteMadeContext()
{
    qt_gl_set_global_share_context(nullptr);
    delete madeContext;
    madeContext = nullptr;
}

} // namespace

void shareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;
    madeContext = new QOpenGLContext;
    madeContext->setFormat(QSurfaceFormat::defaultFormat());
    madeContext->create();
    qt_gl_set_global_share_context(madeContext);
    qAddPostRoutine(deleteMadeContext);
    outerHandler = qInstallMessageHandler(withoutLateAttributeWarning);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(outerHandler);
}
