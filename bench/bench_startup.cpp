// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window, up to the window shown, against the minimal program's window
// (bench/MinimalList: the folder read, sorted and shown in a QListView), on a folder of 200
// pages. No browser engine starts: the tabs load theirs with their first file.
// Each window is built, shown and painted once; taking it down is not timed.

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
#include <memory>

namespace {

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
