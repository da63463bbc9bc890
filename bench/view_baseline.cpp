// SPDX-License-Identifier: GPL-3.0-or-later
// The bare web view of the page benchmarks: a window that, once on the screen, creates a
// QWebEngineView and loads the pages it is given one after another, telling each start
// ("click") and each finished load ("loaded") as listar's probe does.

#include "probes/FirstExposure.h"
#include "probes/ProbeLine.h"
#include "webmodule/WebEngineSetup.h"

#include <QApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>
#include <functional>

int main(int argc, char **argv)
{
    prepareWebEngine();
    QApplication app(argc, argv);
    QStringList pages;
    for (int i = 1; i < argc; ++i)
        pages << QString::fromLocal8Bit(argv[i]);

    QWidget window;
    window.resize(869, 525);
    auto *layout = new QVBoxLayout(&window);
    QWebEngineView *view = nullptr;
    std::function<void()> loadNext = [&] {
        if (pages.isEmpty())
            return;
        writeProbeLine("click");
        if (!view) {
            view = new QWebEngineView(&window);
            layout->addWidget(view);
            QObject::connect(view->page(), &QWebEnginePage::loadingChanged, &window,
                             [&](const QWebEngineLoadingInfo &info) {
                                 if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus)
                                     return;
                                 writeProbeLine("loaded");
                                 QMetaObject::invokeMethod(&window, loadNext, Qt::QueuedConnection);
                             });
        }
        view->setUrl(QUrl::fromLocalFile(pages.takeFirst()));
    };
    window.show();
    whenFirstExposed(window, loadNext);
    return QApplication::exec();
}
