// SPDX-License-Identifier: GPL-3.0-or-later
#include "webmodule/WebBrowserModule.h"

#include "webmodule/ModuleWebBrowser.h"
#include "webmodule/OpenGLSharing.h"
#include "webmodule/WebBrowserPlugin.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

// Set by the build: the module's file name and its installed folder relative to the
// program's installed folder.
const QString ModuleFileName = QStringLiteral(LISTAR_WEB_MODULE_NAME);
const QString InstalledFolder = QStringLiteral(LISTAR_WEB_MODULE_DIR);

} // namespace

WebBrowserModule::WebBrowserModule(QString path, Dialogs &dialogs, Shell &shell, QObject *parent)
    : QObject(parent), path_(std::move(path)), dialogs_(dialogs), shell_(shell)
{}

QString WebBrowserModule::pathFor(const QString &programFolder)
{
    const QString installed = programFolder + '/' + InstalledFolder + '/' + ModuleFileName;
    const QString besideProgram = programFolder + '/' + ModuleFileName;
    // The copy beside the program is taken only when the installed one is absent; with both
    // present, the installed one wins.
    if (!QFileInfo::exists(installed) && QFileInfo::exists(besideProgram))
        return besideProgram;
    return QFileInfo(installed).absoluteFilePath();
}

QString WebBrowserModule::ofThisProgram()
{
    return pathFor(QCoreApplication::applicationDirPath());
}

WebBrowserFactory WebBrowserModule::factory(WebBrowser::StatusTextHandler listener)
{
    // The listener is copied into the factory and from there into each browser, so the caller need
    // not keep its own.
    return [this, listener](QWidget *parent) {
        return std::make_unique<ModuleWebBrowser>(*this, parent, listener);
    };
}

void WebBrowserModule::loadWhenIdle()
{
    // The dispatcher belongs to the calling thread and exists once the application object does.
    // Its signal is sent from inside the event loop's wait step, so the load is queued to run as
    // an ordinary event after it. The connection ends with its first signal; otherwise each idle
    // moment would queue another call.
    connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { load(); }, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
}

const WebBrowserFactory &WebBrowserModule::load()
{
    // A failed load is not retried: later calls get the same empty factory, and settled() is not
    // sent again.
    if (tried_)
        return browsers_;
    tried_ = true;
    // The engine's libraries look for the shared context as they load.
    shareOpenGLContexts();
    // The loader is not kept: a plugin stays loaded when its loader goes.
    QPluginLoader loader(path_);
    QObject *instance = loader.instance();
    // The cast gives null in two cases, which the message tells apart: no instance at all, where
    // the loader has the reason, or an object whose interface name differs from this program's.
    if (auto *plugin = qobject_cast<WebBrowserPlugin *>(instance))
        browsers_ = plugin->browsers(dialogs_, shell_);
    else
        failure_ =
            QStringLiteral("Просмотр файлов недоступен: не удалось загрузить модуль "
                           "браузера «%1» (%2).")
                .arg(path_, instance
                                ? QStringLiteral("это не модуль браузера этой версии программы")
                                : loader.errorString());
    // Sent only once browsers_ or failure_ is set, for the connected browsers read failure()
    // during this very call, before load() returns to navigate().
    emit settled();
    return browsers_;
}
