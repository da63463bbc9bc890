// SPDX-License-Identifier: GPL-3.0-or-later
// The file list against its baselines, on a folder of 100,000 files: the refill under "*.*"
// and under the "htm" masks against a bare readdir of the folder, the refill against the
// obvious Qt way (QDir, QCollator, QStandardItemModel), the memory of a row, and a click on
// a long list against one on a short list, also while the search index is being built on
// its thread.

#include "browse/ExtensionImageIndex.h"
#include "browse/FileListView.h"
#include "folders/DirectoryScan.h"
#include "folders/FileMask.h"
#include "ratio.h"
#include "search/SearchQuery.h"
#include "search/SearchWorker.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int FileCount = 100000;

// Names as real folders hold them: camera pictures, documents in Russian and English,
// music, archives, hidden files, names without an extension; every tenth a web page.
QString realisticName(int i)
{
    static const char *const stems[] = {
        "IMG_%1",
        "DSC%1",
        "Отчёт за квартал %1",
        "report-%1 (copy)",
        "Song %1 - Artist Name",
        "notes_%1",
        ".hidden_%1",
        "Документ %1",
        "backup-2023-%1",
        "Scan %1 Счёт",
        "README%1",
        "letter to Ёлкин %1",
    };
    static const char *const extensions[] = {".jpg", ".pdf", ".txt", ".docx",   ".mp3",
                                             ".png", ".zip", ".odt", ".tar.gz", ""};
    const QString stem = QString::fromUtf8(stems[(i * 7) % std::size(stems)]).arg(i);
    if (i % 10 == 0)
        return stem + ".htm";
    return stem + QString::fromUtf8(extensions[(i / 10 + i) % std::size(extensions)]);
}

void fillFolder(const QString &folder)
{
    for (int i = 0; i < FileCount; ++i) {
        const int fd = ::open(QFile::encodeName(folder + '/' + realisticName(i)).constData(),
                              O_CREAT | O_WRONLY, 0644);
        if (fd < 0)
            qFatal("cannot create the benchmark's files");
        ::close(fd);
    }
}

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // small blocks and mmap-ed large ones
}

// A shown list, as in the window.
std::unique_ptr<FileListView> shownList()
{
    auto list = std::make_unique<FileListView>();
    list->resize(300, 600);
    list->show();
    QCoreApplication::processEvents();
    return list;
}

// The window's refill: scan, pictures, sort, reset, and the view's handling of it.
void refill(FileListView &list, const LocalPath &folder, const QStringList &masks)
{
    list.setRows(matchingFileNames(folder, masks), ExtensionImageIndex);
    QCoreApplication::processEvents();
}

// A click's work on the list: select the row, read the item index back, mark the row
// (with a picture it did not have, so every mark is a change), deselect it.
void clickRows(FileListView &list, int clicks)
{
    for (int i = 0; i < clicks; ++i) {
        list.setItemIndex(int((qint64(i) * 7919) % list.count()));
        const int row = list.itemIndex();
        list.setImageIndex(row, list.imageIndex(row) == 13 ? 12 : 13);
        list.setItemIndex(-1);
    }
    QCoreApplication::processEvents();
}

std::vector<LocalPath> numberedNames(int count)
{
    std::vector<LocalPath> names;
    for (int i = 0; i < count; ++i)
        names.emplace_back(realisticName(i));
    return names;
}

} // namespace

// Enough pages that the index is still being read when a run of clicks ends.
constexpr int IndexedPages = 20000;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("cannot create a temporary folder");
    const LocalPath folder(dir.path());
    fillFolder(dir.path());

    const QStringList allMasks = filterMasks(5);
    const QStringList htmMasks = filterMasks(0);

    // Memory: the heap a filled list holds beyond the empty one.
    bool memoryOk = true;
    {
        const auto list = shownList();
        const size_t before = heapInUse();
        refill(*list, folder, allMasks);
        const double perRow = double(heapInUse() - before) / list->count();
        memoryOk = bench::printFigure("filelist_memory_per_row", perRow, 150);
    }

    const auto list = shownList();
    benchmark::RegisterBenchmark("readdir",
                                 [&](benchmark::State &state) {
                                     const QByteArray path = folder.bytes();
                                     for (auto _ : state) {
                                         DIR *d = opendir(path.constData());
                                         int entries = 0;
                                         while (readdir(d))
                                             ++entries;
                                         closedir(d);
                                         benchmark::DoNotOptimize(entries);
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly();
    benchmark::RegisterBenchmark("refill_all",
                                 [&](benchmark::State &state) {
                                     for (auto _ : state)
                                         refill(*list, folder, allMasks);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly();
    benchmark::RegisterBenchmark("refill_htm",
                                 [&](benchmark::State &state) {
                                     for (auto _ : state)
                                         refill(*list, folder, htmMasks);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly();

    // The obvious way with Qt's ready-made classes, given the same help a fair user would
    // give it: sort keys for the collation, uniform row sizes, the model filled before the
    // view sees it.
    QListView plainView;
    plainView.setUniformItemSizes(true);
    plainView.resize(300, 600);
    plainView.show();
    benchmark::RegisterBenchmark(
        "qdir",
        [&](benchmark::State &state) {
            for (auto _ : state) {
                QStringList names =
                    QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
                const QCollator collator;
                std::vector<std::pair<QCollatorSortKey, QString>> keyed;
                keyed.reserve(names.size());
                for (QString &name : names)
                    keyed.emplace_back(collator.sortKey(name), std::move(name));
                std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
                    return a.first.compare(b.first) < 0;
                });
                auto *model = new QStandardItemModel(&plainView);
                for (auto &[key, name] : keyed)
                    model->appendRow(new QStandardItem(name));
                QAbstractItemModel *old = plainView.model();
                plainView.setModel(model);
                delete old;
                QCoreApplication::processEvents();
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly();

    const auto longList = shownList();
    longList->setRows(numberedNames(FileCount));
    const auto shortList = shownList();
    shortList->setRows(numberedNames(100));
    QCoreApplication::processEvents();
    benchmark::RegisterBenchmark("click_100k",
                                 [&](benchmark::State &state) {
                                     for (auto _ : state)
                                         clickRows(*longList, 1000);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly();
    // Pages for the search index to read while the long list is clicked: more than it reads
    // in one run of clicks, and a fresh index for each run.
    QTemporaryDir pages;
    QTemporaryDir indexes;
    for (int i = 0; i < IndexedPages; ++i) {
        QFile page(pages.filePath(QStringLiteral("page%1.htm").arg(i, 5, 10, QLatin1Char('0'))));
        if (!page.open(QIODevice::WriteOnly))
            qFatal("cannot write the pages");
        page.write("<html><body><h1>Садовый клуб " + QByteArray::number(i) + "</h1>" +
                   QByteArray("<p>Отчёт о сезоне: посадки, урожай и планы. The harvest.</p>")
                       .repeated(40) +
                   "</body></html>");
    }
    const SearchQuery query = SearchQuery::parse(QStringLiteral("урожай"));
    int indexRuns = 0;
    benchmark::RegisterBenchmark("click_100k_indexing",
                                 [&](benchmark::State &state) {
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         SearchWorker worker(
                                             indexes.filePath(QString::number(indexRuns++)));
                                         worker.start(QFile::encodeName(pages.path()), query, 50);
                                         state.ResumeTiming();
                                         clickRows(*longList, 1000);
                                         state.PauseTiming();
                                         worker.stop();
                                         state.ResumeTiming();
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly();
    benchmark::RegisterBenchmark("click_100",
                                 [&](benchmark::State &state) {
                                     for (auto _ : state)
                                         clickRows(*shortList, 1000);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly();

    const int status = bench::runWithGoals(
        argc, argv,
        {{"filelist_refill_all", "refill_all/repeats:3_median", "readdir/repeats:3_median", 4},
         {"filelist_refill_htm", "refill_htm/repeats:3_median", "readdir/repeats:3_median", 4},
         {"filelist_vs_qdir", "refill_all/repeats:3_median", "qdir/repeats:3_median", 0.5},
         {"filelist_click", "click_100k/repeats:3_median", "click_100/repeats:3_median", 1.5},
         {"search_click_while_indexing", "click_100k_indexing/repeats:3_median",
          "click_100k/repeats:3_median", 1.2}});
    return memoryOk ? status : 1;
}
