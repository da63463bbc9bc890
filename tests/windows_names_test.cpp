// SPDX-License-Identifier: GPL-3.0-or-later
// Files and folders named on Windows (in code page 1251 or 866) and names of damaged UTF-8,
// in real folders: they read right, and everything the program does with them acts on
// their exact bytes.
#include "support/FileUrlRecorder.h"
#include "support/FolderSnapshot.h"
#include "support/Form1Fixture.h"
#include "support/QtPrinters.h"
#include "support/RecordingScript.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedWebBrowser.h"
#include "support/ShownToolTip.h"

#include "bookmarks/BookmarkSlots.h"
#include "browse/FileListView.h"
#include "browse/ShellTreeView.h"
#include "tabs/PageControl.h"
#include "ui/QtShell.h"

#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <sys/stat.h>

namespace {

// The names of the folder "archive": one from Linux and four that are not UTF-8. Their rows
// sort by the text shown, not by their bytes.
const QByteArray Budget = "\xD0\x91\xD1\x8E\xD0\xB4\xD0\xB6\xD0\xB5\xD1\x82.htm"; // Бюджет.htm
const QByteArray Herald = "\xD0\x92\xD0\xB5\xD1\x81\xD1\x82\xD0\xBD\xD0\xB8\xD0.htm"; // cut short
const QByteArray Report = "\xCE\xF2\xF7\xB8\xF2.htm";                                 // 1251
const QByteArray Order = "\x8F\xE0\xA8\xAA\xA0\xA7.htm";                              // 866
// Январь_ in UTF-8, then отчёт.htm in 1251: a Windows name given a prefix on Linux.
const QByteArray MonthReport =
    "\xD0\xAF\xD0\xBD\xD0\xB2\xD0\xB0\xD1\x80\xD1\x8C_\xEE\xF2\xF7\xB8\xF2.htm";
const QByteArray Documents = "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xFB"; // 1251
const QByteArray Copies = "\x8A\xAE\xAF\xA8\xA8";                    // 866

const QStringList Shown = {"Бюджет.htm", "Вестни\uFFFD.htm", "Отчёт.htm", "Приказ.htm",
                           "Январь_отчёт.htm"};
const QList<QByteArray> InOrder = {Budget, Herald, Report, Order, MonthReport};

LocalPath in(const LocalPath &folder, const QByteArray &name)
{
    return folder.joined(LocalPath::fromBytes(name));
}

// "archive" holds the four files, each holding its own name, and the folder "Документы"
// (in 1251) with plan.htm. The trash lives in a temporary home.
class WindowsNames : public Form1Fixture
{
protected:
    void SetUp() override
    {
        home_.emplace("HOME", QFile::encodeName(temp.createDir(QStringLiteral("home"))));
        dataHome_.emplace("XDG_DATA_HOME",
                          QFile::encodeName(temp.createDir(QStringLiteral("home/share"))));
        archive = LocalPath(temp.createDir(QStringLiteral("archive")));
        for (const QByteArray &name : InOrder)
            writeFile(in(archive, name).bytes(), name);
        documents = in(archive, Documents);
        ASSERT_EQ(::mkdir(documents.bytes().constData(), 0755), 0);
        writeFile(documents.joined(LocalPath("plan.htm")).bytes(), "plan");
    }
    void pick(TForm1 &form, int row)
    {
        form.Browse->ListView1->setItemIndex(row);
        form.Browse->ListView1Click(form.Browse->ListView1);
    }

    LocalPath archive, documents;

private:
    std::optional<ScopedEnvironment> home_, dataHome_;
};

} // namespace

TEST_F(WindowsNames, TheListReadsEachNameRightSortsByItAndMarksTheOthers)
{
    TForm1 &form = start(archive.text());
    const QAbstractItemModel *model = form.Browse->ListView1->model();
    const struct
    {
        const char *markHolds;
    } marks[] = {{nullptr},
                 {"знаком \uFFFD"},
                 {"Windows-1251"},
                 {"DOS (866)"},
                 {"байты вне UTF-8 показаны в кодировке Windows-1251"}};

    ASSERT_EQ(form.Browse->ListView1->count(), InOrder.size());
    for (int row = 0; row < InOrder.size(); ++row) {
        SCOPED_TRACE(row);
        const QModelIndex index = model->index(row, 0);
        EXPECT_EQ(form.Browse->ListView1->caption(row), Shown[row]);
        EXPECT_EQ(form.Browse->ListView1->name(row).bytes(), InOrder[row]);
        EXPECT_EQ(form.Browse->ListView1->imageIndex(row), 0);
        const QString mark = index.data(Qt::ToolTipRole).toString();
        EXPECT_EQ(index.data(Qt::AccessibleDescriptionRole).toString(), mark); // no picture mark
        EXPECT_EQ(index.data(Qt::FontRole).value<QFont>().italic(),
                  marks[row].markHolds != nullptr);
        if (marks[row].markHolds) {
            EXPECT_TRUE(mark.contains(QString::fromUtf8(marks[row].markHolds)))
                << mark.toStdString();
            const QString firstByte =
                "\\x" + QString::number(uint8_t(InOrder[row][0]), 16).toUpper();
            EXPECT_TRUE(mark.contains(firstByte)) << mark.toStdString();
        } else {
            EXPECT_EQ(mark, QString());
        }
    }

    // The tree reads a folder's name the same way.
    const QModelIndex top = form.Browse->ShellTreeView1->model()->index(0, 0);
    const QModelIndex child = form.Browse->ShellTreeView1->model()->index(0, 0, top);
    EXPECT_EQ(child.data().toString(), "Документы");
    EXPECT_TRUE(child.data(Qt::ToolTipRole).toString().contains("Windows-1251"));
}

TEST_F(WindowsNames, AClickShowsTheFileFoundByItsBytes)
{
    TForm1 &form = start(archive.text());
    form.show();
    for (int row = 0; row < InOrder.size(); ++row) {
        SCOPED_TRACE(row);

        pick(form, row);

        ASSERT_EQ(browser(0).navigations.size(), row + 1);
        EXPECT_EQ(LocalPath(browser(0).navigations.last()).bytes(),
                  archive.bytes() + '/' + InOrder[row]);
        EXPECT_EQ(form.windowTitle(), archive.text() + '/' + Shown[row]);
        EXPECT_EQ(form.Tabs->PageControl1->tabText(0), "1> " + Shown[row]);
        EXPECT_EQ(form.Browse->ListView1->imageIndex(row), 13);
    }
}

// Through the real shell: copy and move into a folder named in 866, a program started on a
// file, the desktop's opener; each gets the very bytes.
TEST_F(WindowsNames, FileActionsAndProgramStartsGetTheExactBytes)
{
    const LocalPath copies = in(LocalPath(temp.path()), Copies);
    ASSERT_EQ(::mkdir(copies.bytes().constData(), 0755), 0);
    const QString program = temp.filePath(QStringLiteral("viewer.sh"));
    const QString arguments = writeRecordingScript(program);
    prepareStore(RegistryKeys::ProgramsKey, [&](SettingsStore &store) {
        store.writeString(QStringLiteral("Npopup1"), program);
    });
    TForm1 &form = start(archive.text(), std::make_unique<QtShell>(dialogs));

    pick(form, 2); // Отчёт.htm in 1251
    dialogs.folderAnswers = {copies.text()};
    form.Files->ButCopy->click();
    EXPECT_EQ(fileContents(in(copies, Report).bytes()), Report);
    EXPECT_EQ(fileContents(in(archive, Report).bytes()), Report);
    EXPECT_EQ(LocalPath(storedString(RegistryKeys::ProgramsKey, "DirCopyPaste")).bytes(),
              copies.bytes());

    pick(form, 3); // Приказ.htm in 866
    dialogs.folderAnswers = {copies.text()};
    form.Files->ButPaste->click();
    EXPECT_EQ(fileContents(in(copies, Order).bytes()), Order);
    EXPECT_FALSE(exists(in(archive, Order).bytes()));
    EXPECT_EQ(form.Browse->ListView1->count(), InOrder.size() - 1);

    pick(form, 1); // the cut-short name
    form.Programs->NPopup1Click(form.Programs->NPopup1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(arguments); }, 10000));
    EXPECT_EQ(fileContents(LocalPath(arguments).bytes()),
              "1\n" + archive.bytes() + '/' + Herald + '\n');

    FileUrlRecorder recorder;
    form.Programs->ListView1DblClick(form.Browse->ListView1);
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(QByteArray::fromPercentEncoding(recorder.urls[0].path(QUrl::FullyEncoded).toLatin1()),
              archive.bytes() + '/' + Herald);
    EXPECT_EQ(dialogs.messages, QStringList());
}

// A delete puts the file into the trash under its own bytes, with an info file the
// desktop's trash restores it from; the undo brings it back.
TEST_F(WindowsNames, DeleteTrashesTheFileByItsBytesAndUndoBringsItBack)
{
    const LocalPath trash(temp.filePath(QStringLiteral("home/share/Trash")));
    TForm1 &form = start(archive.text());
    pick(form, 2); // Отчёт.htm in 1251
    dialogs.confirmAnswers = {true};

    form.Files->ButDel->click();

    EXPECT_EQ(dialogs.confirmations.last(), "Удалить этот файл?  Отчёт.htm");
    EXPECT_FALSE(exists(in(archive, Report).bytes()));
    EXPECT_EQ(fileContents(in(trash.joined(LocalPath("files")), Report).bytes()), Report);
    const QByteArray info =
        fileContents(in(trash.joined(LocalPath("info")), Report + ".trashinfo").bytes());
    const QByteArray pathLine = info.split('\n').value(1);
    ASSERT_TRUE(pathLine.startsWith("Path=")) << info.toStdString();
    EXPECT_EQ(QByteArray::fromPercentEncoding(pathLine.mid(5)), archive.bytes() + '/' + Report);

    form.Files->ButUndo->click();

    EXPECT_EQ(fileContents(in(archive, Report).bytes()), Report);
    EXPECT_EQ(dialogs.messages, QStringList());
}

// The rename offers the name as shown; accepting it writes that name in UTF-8, the one
// change of bytes the program makes on its own. A cancel changes nothing.
TEST_F(WindowsNames, RenameOffersTheShownNameAndAcceptingItRepairsTheName)
{
    TForm1 &form = start(archive.text());
    for (const int row : {2, 3, 4}) {
        SCOPED_TRACE(row);
        const QString shown = Shown[row];
        pick(form, row);

        dialogs.inputAnswers = {std::nullopt};
        form.Files->SpButRename->click();
        EXPECT_EQ(dialogs.inputs.last(), "Переименовать|Новое имя|" + shown);
        EXPECT_EQ(form.Browse->ListView1->name(row).bytes(), InOrder[row]);
        EXPECT_TRUE(exists(in(archive, InOrder[row]).bytes()));

        dialogs.inputAnswers = {shown};
        form.Files->SpButRename->click();
        EXPECT_FALSE(exists(in(archive, InOrder[row]).bytes()));
        EXPECT_EQ(fileContents(archive.joined(LocalPath(shown)).bytes()), InOrder[row]);
        EXPECT_EQ(form.Browse->ListView1->caption(row), shown);
        EXPECT_TRUE(form.Browse->ListView1->name(row).isUtf8());
        EXPECT_EQ(form.Browse->ListView1->model()->index(row, 0).data(Qt::ToolTipRole), QVariant());
    }
    EXPECT_EQ(dialogs.messages, QStringList());
}

// Entered in the tree, the folder is watched, bookmarked and found again, remembered by a
// tab, and left upwards.
TEST_F(WindowsNames, AFolderNamedInAnotherCodePageIsEnteredBookmarkedAndRemembered)
{
    TForm1 &form = start(archive.text());
    form.TabFolders->RememberTabFolders = true;
    form.resize(1000, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const auto pressTab = [&](int page) {
        QTabBar *bar = form.Tabs->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    };
    const QModelIndex top = form.Browse->ShellTreeView1->model()->index(0, 0);

    form.Browse->ShellTreeView1->setCurrentIndex(
        form.Browse->ShellTreeView1->model()->index(0, 0, top));
    EXPECT_EQ(form.Browse->ShellTreeView1->path(), documents);
    EXPECT_EQ(form.Browse->LastFolder, documents);
    EXPECT_EQ(form.windowTitle(), archive.text() + "/Документы");
    ASSERT_EQ(form.Browse->ListView1->count(), 1);
    writeFile(documents.joined(LocalPath("new.htm")).bytes(), "new");
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Browse->ListView1->count() == 2; }, 5000));

    form.Bookmarks->NmenuAddZakladkaClick(nullptr);
    EXPECT_EQ(LocalPath(BookmarkSlots(*form.SettingsStore).ReadBookmarkPath(1)).bytes(),
              documents.bytes());
    form.Bookmarks->PopupZakladkiPopup(nullptr);
    EXPECT_EQ(form.Bookmarks->NmenuZakladka[0]->text(), archive.text() + "/Документы");
    form.Browse->ShellTreeView1->setRoot(LocalPath(temp.path()));
    form.Bookmarks->NmenuZakladka15Click(form.Bookmarks->NmenuZakladka[0]);
    EXPECT_EQ(form.Browse->ShellTreeView1->root(), documents);

    // Tab 4 takes its folder from tabs 1 to 3, which keep this one and get it back.
    pressTab(3);
    EXPECT_EQ(form.TabFolders->SlotFolder[0], documents);
    form.Browse->ShellTreeView1->setRoot(LocalPath(temp.path()));
    pressTab(0);
    EXPECT_EQ(form.Browse->ShellTreeView1->root(), documents);

    form.Browse->ButTreeBack->click();
    EXPECT_EQ(form.Browse->ShellTreeView1->root(), archive);
    EXPECT_EQ(dialogs.messages, QStringList());
}

// The copy destination stored by an earlier run, the start argument and a dropped file's
// URL all keep their bytes.
TEST_F(WindowsNames, StoredDestinationStartArgumentAndDropKeepTheirBytes)
{
    const LocalPath copies = in(LocalPath(temp.path()), Copies);
    prepareStore(RegistryKeys::ProgramsKey, [&](SettingsStore &store) {
        store.writeString(QStringLiteral("DirCopyPaste"), copies.text());
    });

    TForm1 &form = start(documents.text());

    EXPECT_EQ(form.Files->CopyTargetFolder.bytes(), copies.bytes());
    EXPECT_EQ(form.Browse->ShellTreeView1->root().bytes(), documents.bytes());
    EXPECT_EQ(form.windowTitle(), archive.text() + "/Документы");

    QMimeData dropped;
    dropped.setData("text/uri-list",
                    "file://" + in(archive, Report).bytes().toPercentEncoding("/") + "\r\n");
    // A drop goes to the widget that accepted the drag's entering.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&form, &drop);
    EXPECT_EQ(form.Browse->ShellTreeView1->root().bytes(), archive.bytes() + '/');
    EXPECT_EQ(form.Browse->ListView1->count(), InOrder.size());
}

// A name holding markup, in UTF-8 or in 1251, is text wherever it shows: in the list and in
// the tree, and in the tooltip that spells out a 1251 name's bytes, markup among them.
TEST_F(WindowsNames, MarkupInANameShowsAsTextInItsTooltip)
{
    const QByteArray markup = "<h1 style=\"color:red\">BIG<br><a href=\"x\">LINK<img src=\"x\">";
    const QByteArray names[] = {
        "\xD0\x9C\xD0\xB0\xD1\x80\xD0\xBA\xD0\xB0 " + markup, // Марка in UTF-8
        "\xCC\xE5\xF2\xEA\xE0 " + markup,                     // Метка in 1251
    };
    const LocalPath marked(temp.createDir(QStringLiteral("marked")));
    for (const QByteArray &name : names) {
        writeFile(in(marked, name + ".htm").bytes(), "page");
        ASSERT_EQ(::mkdir(in(marked, name).bytes().constData(), 0755), 0);
    }
    TForm1 &form = start(marked.text());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QModelIndex top = form.Browse->ShellTreeView1->model()->index(0, 0);
    // The row of `view` under `parent` that shows `name`.
    const auto rowOf = [](QAbstractItemView *view, const QModelIndex &parent,
                          const QByteArray &name) {
        const QString shown = LocalPath::fromBytes(name).shown();
        for (int row = 0; row < view->model()->rowCount(parent); ++row)
            if (view->model()->index(row, 0, parent).data().toString() == shown)
                return view->model()->index(row, 0, parent);
        ADD_FAILURE() << "no row shows " << shown.toStdString();
        return QModelIndex();
    };

    for (const QByteArray &name : names) {
        const struct
        {
            QAbstractItemView *view;
            QModelIndex row;
            QByteArray name;
        } rows[] = {
            {form.Browse->ListView1, rowOf(form.Browse->ListView1, {}, name + ".htm"),
             name + ".htm"},
            {form.Browse->ShellTreeView1, rowOf(form.Browse->ShellTreeView1, top, name), name},
        };
        for (const auto &row : rows) {
            SCOPED_TRACE(row.view->objectName().toStdString() + ": " + row.name.toStdString());
            const QString mark = LocalPath::fromBytes(row.name).mark();
            // A UTF-8 name reads as itself and has no tooltip.
            EXPECT_EQ(mark.isEmpty(), name == names[0]);

            const std::optional<QString> tip = shownToolTip(row.view, row.row);

            EXPECT_EQ(tip, mark.isEmpty() ? std::nullopt : std::optional<QString>(mark));
        }
    }
}
