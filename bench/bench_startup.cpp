// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window, up to the window shown, against the minimal program's window
// (bench/MinimalList: the folder read, sorted and shown in a QListView), on a folder of 200
// pages. No browser engine starts: the tabs load theirs with their first file.
// Each window is built, shown and painted once; taking it down is not timed.
//
// The two windows take turns, and the figure is the ratio of their medians: this machine's
// speed drifts by half over some seconds, so windows timed in runs of their own (a few
// hundred of one, then of the other) compare moments, not programs. Each timed window comes
// right after an untimed one of its own kind, as in such a run: it finds its code and data
// as warm as its predecessor left them, not as the other program did.
//
// Two costs of the benchmark's own set-up are kept out, as neither falls on a real start:
// - The offscreen platform it runs on has no window manager to tell a window's minimum size
//   to, and writes a warning instead each time one is set: a line for every main window
//   (the bare list sets none). That one warning is left unwritten.
// - Taking a main window down frees enough memory for the C library to hand the top of its
//   heap back to the system, so the next window's backing store comes back as fresh pages,
//   faulted in while the first paint fills them, where the bare list's is reused. A real
//   start touches fresh memory in both programs alike; here the heap is kept instead, for
//   both.

#include "MinimalList.h"
#include "ratio.h"

#include "app/explor1.h"
#include "browse/FolderChooserDialog.h"
#include "ui/QtDialogs.h"
#include "ui/QtShell.h"
#include "webmodule/WebBrowserModule.h"
#include "webmodule/WebEngineSetup.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

QtMessageHandler writeMessage = nullptr;

void writeAllButSizeHintWarning(QtMsgType type, const QMessageLogContext &context,
                                const QString &message)
{
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        writeMessage(type, context, message);
}

// Seconds from the start of building the window to its first paint done. Taking it down
// comes after, untimed, with the events that posts, so the next window does not handle them.
template <class Build> double secondsToShown(Build build)
{
    const auto start = std::chrono::steady_clock::now();
    auto window = build();
    window->show();
    QCoreApplication::processEvents();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return taken.count();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    writeMessage = qInstallMessageHandler(writeAllButSizeHintWarning);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    prepareWebEngine();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("cannot create a temporary folder");
    for (int i = 0; i < 200; ++i)
        QFile(dir.filePath(QStringLiteral("page%1.htm").arg(i))).open(QIODevice::WriteOnly);

    QtDialogs dialogs(FolderChooserDialog::choose);
    QtShell shell(dialogs);
    WebBrowserModule browsers(WebBrowserModule::ofThisProgram(), dialogs, shell);
    const QString storePath = dir.filePath(QStringLiteral("registry.sqlite"));

    const auto mainWindow = [&] {
        return std::make_unique<TForm1>(Platform{dialogs, shell, browsers.factory(), storePath,
                                                 QCoreApplication::applicationFilePath()},
                                        LocalPath(dir.path()));
    };
    const auto minimalWindow = [&] { return minimalList(dir.path()); };

    // The first rounds only warm up: the store, the file cache, the fonts.
    constexpr int WarmUpRounds = 3;
    int rounds = 200;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
    std::vector<double> mainSeconds, minimalSeconds;
    const auto warmThenTimed = [](auto build) {
        secondsToShown(build);
        return secondsToShown(build);
    };
    for (int round = -WarmUpRounds; round < rounds; ++round) {
        const double mainTaken = warmThenTimed(mainWindow);
        const double minimalTaken = warmThenTimed(minimalWindow);
        if (round >= 0) {
            mainSeconds.push_back(mainTaken);
            minimalSeconds.push_back(minimalTaken);
        }
    }
    const double mainMedian = bench::median(mainSeconds);
    const double minimalMedian = bench::median(minimalSeconds);
    std::printf("main_window    median %8.3f ms of %d windows\n", mainMedian * 1000, rounds);
    std::printf("minimal_window median %8.3f ms of %d windows\n", minimalMedian * 1000, rounds);
    return bench::printFigure("startup_window", mainMedian / minimalMedian, 2) ? 0 : 1;
}
