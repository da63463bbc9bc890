// Start-up of the main window, up to the window shown, against a bare QMainWindow holding a
// QTreeView and a QListView. No browser engine starts: tabs create theirs on first use.
// Each window is built, shown and painted once; taking it down is not timed.

#include "ratio.h"

#include "app/explor1.h"
#include "platform/QtDialogs.h"
#include "platform/QtShell.h"
#include "platform/QtWebBrowser.h"
#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QFile>
#include <QFileSystemModel>
#include <QListView>
#include <QMainWindow>
#include <QSplitter>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTreeView>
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
    const QString storePath = dir.filePath(QStringLiteral("registry.sqlite"));

    benchmark::RegisterBenchmark("bare_window",
                                 [&](benchmark::State &state) {
                                     for (auto _ : state) {
                                         auto window = std::make_unique<QMainWindow>();
                                         auto *splitter = new QSplitter(Qt::Vertical);
                                         auto *tree = new QTreeView;
                                         auto *treeModel = new QFileSystemModel(tree);
                                         treeModel->setRootPath(dir.path());
                                         tree->setModel(treeModel);
                                         auto *list = new QListView;
                                         list->setModel(new QStringListModel(list));
                                         splitter->addWidget(tree);
                                         splitter->addWidget(list);
                                         window->setCentralWidget(splitter);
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
                                             Platform{dialogs, shell, qtWebBrowserFactory(dialogs),
                                                      storePath,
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
        {{"startup_window", "main_window/repeats:9_median", "bare_window/repeats:9_median", 2}});
}
