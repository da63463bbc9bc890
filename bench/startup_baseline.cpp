// SPDX-License-Identifier: GPL-3.0-or-later
// The minimal Qt Widgets program of the process benchmarks: shows the files of the folder
// it is given, and tells when they are on the screen as listar does. Built with
// LINK_WEB_ENGINE, it also links the web engine (and uses one of its functions, so the link
// stays), which sets itself up as the application starts, and shows no page.

#include "MinimalList.h"
#include "probes/ProbeLine.h"

#include <QApplication>
#ifdef LINK_WEB_ENGINE
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#endif

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        qFatal("usage: startup_baseline FOLDER");
#ifdef LINK_WEB_ENGINE
    if (!qWebEngineVersion())
        qFatal("no web engine");
#endif
    const auto list = minimalList(QString::fromLocal8Bit(argv[1]));
    list->show();
    probeShown(*list);
    return QApplication::exec();
}
