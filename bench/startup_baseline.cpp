// SPDX-License-Identifier: GPL-3.0-or-later
// The minimal Qt Widgets program of the process benchmarks: shows the files of the folder
// it is given, and tells when they are on the screen as listar does.

#include "MinimalList.h"
#include "platform/ProbeLine.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        qFatal("usage: startup_baseline FOLDER");
    const auto list = minimalList(QString::fromLocal8Bit(argv[1]));
    list->show();
    probeShown(*list);
    return QApplication::exec();
}
