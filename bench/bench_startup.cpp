// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window, up to the window shown, against the minimal program's window
// (bench/MinimalList: the folder read, sorted and shown in a QListView), on a folder of 200
// pages. No browser engine starts: the tabs load theirs with their first file.
// Each window is built, shown and painted once; taking it down is not timed.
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
#include "platform/QtDialogs.h"
#include "platform/QtShell.h"
#include "platform/WebBrowserModule.h"
#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <malloc.h>
#include <memory>

namespace {

QtMessageHandler writeMessage = nullptr;

void writeAllButSizeHintWarning(QtMsgType type, const QMessageLogContext &context,
                                const QString &message)
{
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        writeMessage(type, context, message);
}

void showAndSettle(QWidget &window)
{
    window.show();
    QCoreApplication::processEvents();
}

// Taking the window down is no part of starting up; it is left out of the time.
template <class Window> void closeUntimed(benchmark::State &state, std::unique_ptr<Window> &window)
{
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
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

    QtDialogs dialogs;
    QtShell shell(dialogs);
    WebBrowserModule browsers(WebBrowserModule::ofThisProgram(), dialogs);
    const QString storePath = dir.filePath(QStringLiteral("registry.sqlite"));

    benchmark::RegisterBenchmark("minimal_window",
                                 [&](benchmark::State &state) {
                                     for (auto _ : state) {
                                         auto window = minimalList(dir.path());
                                         showAndSettle(*window);
                                         closeUntimed(state, window);
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly();
    benchmark::RegisterBenchmark("main_window",
                                 [&](benchmark::State &state) {
                                     for (auto _ : state) {
                                         auto window = std::make_unique<TForm1>(
                                             Platform{dialogs, shell, browsers.factory(), storePath,
                                                      QCoreApplication::applicationFilePath()},
                                             LocalPath(dir.path()));
                                         showAndSettle(*window);
                                         closeUntimed(state, window);
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly();

    return bench::runWithGoals(
        argc, argv,
        {{"startup_window", "main_window/repeats:9_median", "minimal_window/repeats:9_median", 2}});
}
