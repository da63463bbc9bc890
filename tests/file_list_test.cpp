// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ExtensionImageIndex.h"
#include "browse/FileListView.h"
#include "browse/FilterComboBox.h"
#include "browse/ImageListsmal.h"
#include "folders/CollationOrder.h"
#include "folders/DirectoryScan.h"
#include "folders/FileMask.h"
#include "support/TempDir.h"

#include <QAbstractItemView>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Names of rows as their texts, and back.
std::vector<LocalPath> names(const QStringList &texts)
{
    std::vector<LocalPath> paths;
    for (const QString &text : texts)
        paths.emplace_back(text);
    return paths;
}

QStringList textsOf(const std::vector<LocalPath> &paths)
{
    QStringList texts;
    for (const LocalPath &path : paths)
        texts << path.text();
    return texts;
}

// The list refilled as the main window does it: the filter's names, then each row's
// picture by its extension.
void refill(FileListView &list, const QString &folder, int comboItemIndex)
{
    // setRows sorts the names, so the pictures, which are set by row number, can only follow once
    // the rows have their final places.
    list.setRows(matchingFileNames(LocalPath(folder), filterMasks(comboItemIndex)));
    for (int row = 0; row < list.count(); ++row)
        list.setImageIndex(row, ExtensionImageIndex(list.caption(row)));
}

// A caption and picture pair with a defaulted comparison, so a test can compare a whole list in
// one expectation.
struct Row
{
    QString caption;
    int image;
    bool operator==(const Row &) const = default;
};

std::vector<Row> rowsOf(const FileListView &list)
{
    std::vector<Row> rows;
    for (int row = 0; row < list.count(); ++row)
        rows.push_back({list.caption(row), list.imageIndex(row)});
    return rows;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.caption.toStdString() << " (" << row.image << ")";
}

} // namespace

TEST(FileMask, MatchesLikeTheFileSearch)
{
    // Masks and names are UTF-16 literals, so Cyrillic and emoji reach the matcher without a
    // conversion from the source encoding.
    struct Case
    {
        const char16_t *mask;
        const char16_t *name;
        bool matches;
    };
    // "*.*" also takes names without a dot, and trailing stars may match nothing, so "*.ht**"
    // takes "a.ht" but not "aht". A three-letter extension such as "*.tif" also takes a longer
    // last extension that begins with it, as in "y.b.tiff"; "*.is" does not take "a.iso", and
    // "*.t?f" does not take "y.tiff".
    const Case cases[] = {
        {u"*.*", u"readme", true},
        {u"*.*", u".htaccess", true},
        {u"*.*", u"a.b.c", true},
        {u"*.ht**", u"a.htm", true},
        {u"*.ht**", u"A.HTML", true},
        {u"*.ht**", u"a.ht", true},
        {u"*.ht**", u"aht", false},
        {u"*.ht**", u"a.txt", false},
        {u"*.ht**", u"a.htm.png", true},
        {u"*.jp**", u"x.JPEG", true},
        {u"*.is", u"a.is", true},
        {u"*.is", u"a.iso", false},
        {u"*.gif", u"a.gif.bak", false},
        {u"*.tif", u"y.tiff", true},
        {u"*.tif", u"y.TIFF", true},
        {u"*.tif", u"y.b.tiff", true},
        {u"*.tif", u"y.ti", false},
        {u"*.tif", u"y.tifa.bak", false},
        {u"*.txt", u"a.txt😀", true},
        {u"*.t?f", u"y.tiff", false},
        {u"?.txt", u"a.txt", true},
        {u"?.txt", u"ab.txt", false},
        {u"?.txt", u".txt", false},
        {u"?.txt", u"\U0001F600.txt", true},
        {u"??.txt", u"\U0001F600.txt", false},
        {u"a*b*c", u"aXbYc", true},
        {u"a*b*c", u"aXbYcZ", false},
        {u"a**c", u"abbbc", true},
        {u"*", u"anything", true},
        {u"**", u"x", true},
        {u"*.txt", u"ОТЧЁТ.TXT", true},
        {u"отчёт.*", u"ОТЧЁТ.doc", true},
        {u"*.тхт", u"файл.ТХТ", true},
        {u"*.тхт", u"файл.txt", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileMask(QStringView(c.mask)).matches(QStringView(c.name)), c.matches)
            << QString::fromUtf16(c.mask).toStdString() << " on "
            << QString::fromUtf16(c.name).toStdString();
}

TEST(FileMask, FilterMasksByComboItem)
{
    const QStringList htm{"*.ht**", "*.mh**"};
    // With no item chosen (-1) the masks are those of item 0, so a box that only shows a text
    // still filters for pages.
    EXPECT_EQ(filterMasks(-1), htm);
    EXPECT_EQ(filterMasks(0), htm);
    EXPECT_EQ(filterMasks(1), QStringList({"*.ht**", "*.mh**", "*.gif", "*.jp**", "*.xml", "*.xbm",
                                           "*.png", "*.is"}));
    EXPECT_EQ(filterMasks(2), QStringList{"*.pdf"});
    EXPECT_EQ(filterMasks(3), QStringList({"*.gif", "*.jp**", "*.tif", "*.png"}));
    EXPECT_EQ(filterMasks(4), QStringList{"*.txt"});
    EXPECT_EQ(filterMasks(5), QStringList{"*.*"});
    // Numbers outside -1 to 5 give no masks, and a list without masks matches no file, unlike
    // "*.*", which matches all.
    EXPECT_TRUE(filterMasks(6).isEmpty());
    EXPECT_TRUE(filterMasks(-2).isEmpty());
}

TEST(FileMask, TypedFilterMasks)
{
    const QStringList htm{"*.ht**", "*.mh**"};
    // Commas, semicolons and spaces part the words, and runs of them make no empty word: " ,md,,
    // ;" gives just "*.md". A plain word loses its leading dot and gets "*." in front, while a
    // word with a star or question mark is kept as typed, case included. Text that leaves no word,
    // "..." among them, falls back to the page masks.
    const struct
    {
        const char *typed;
        QStringList masks;
    } cases[] = {
        {"md", {"*.md"}},
        {".md", {"*.md"}},
        {"md, txt;pdf  djvu", {"*.md", "*.txt", "*.pdf", "*.djvu"}},
        {" ,md,, ;", {"*.md"}},
        {"tar.gz", {"*.tar.gz"}},
        {"*.md", {"*.md"}},
        {"report*", {"report*"}},
        {"a?.txt, ??", {"a?.txt", "??"}},
        {"Отчёт*.HTM", {"Отчёт*.HTM"}},
        {"", htm},
        {" , ; ", htm},
        {"...", htm},
    };
    for (const auto &c : cases)
        EXPECT_EQ(typedFilterMasks(QString::fromUtf8(c.typed)), c.masks) << c.typed;
}

TEST(ExtensionImageIndex, PictureByExtension)
{
    struct Case
    {
        const char16_t *name;
        int image;
    };
    // The kinds the viewer renders itself, where the original pictures have none.
    constexpr int Note = ImageListsmal::MarkdownNote;
    constexpr int Code = ImageListsmal::SourceCode;
    constexpr int Book = ImageListsmal::EpubBook;
    constexpr int Help = ImageListsmal::ChmHelp;
    // What follows the last dot decides: "a.txt.md" is a note, but "x.md.txt" gets 8. A leading
    // dot counts, so ".htaccess" gets 0, while a dot before a slash does not, so "dir.htm/file"
    // gets -1. "x.Ht" is a page, yet "a.h" is source code. Latin letters are compared without
    // case, but the Cyrillic "ТХТ" is not taken for "txt".
    const Case cases[] = {
        {u"a.htm", 0},          {u"A.HTML", 0},          {u"x.Ht", 0},
        {u".htaccess", 0},      {u"b.mhtml", 1},         {u"c.pdf", 2},
        {u"x.jpeg", 3},         {u"z.gif", 4},           {u"y.tiff", 5},
        {u"w.png", 6},          {u"p.BMP", 7},           {u"d.txt", 8},
        {u"setup.exe", 9},      {u"a.rar", 10},          {u"page.zip", 10},
        {u"book.djvu", 15},     {u"ФАЙЛ.HTM", 0},        {u"a.gz.zip", 10},
        {u"a.tar.gz", -1},      {u"README", -1},         {u"a.", -1},
        {u"a.q", -1},           {u"a.ТХТ", -1},          {u"dir.htm/file", -1},
        {u"a.h\U0001F600", -1}, {u"a.\U0001F600ht", -1}, {u"", -1},
        {u"note.md", Note},     {u"NOTE.Md", Note},      {u"a.markdown", Note},
        {u"a.txt.md", Note},    {u"x.md.txt", 8},        {u"x.md.htm", 0},
        {u"dir.md/file", -1},   {u"main.cpp", Code},     {u"a.h", Code},
        {u"Setup.PS1", Code},   {u"a.epub", Book},       {u"archive.CHM", Help},
        {u"Makefile", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExtensionImageIndex(QString::fromUtf16(c.name)), c.image)
            << QString::fromUtf16(c.name).toStdString();
}

class FileListFolder : public ::testing::Test
{
protected:
    TempDir dir;
    FileListView list;

    // The target need not exist, which lets a test make a dangling link. A failed ASSERT leaves
    // this helper only, and the calling test goes on.
    void symlink(const QString &target, const QString &name) const
    {
        ASSERT_TRUE(QFile::link(target, dir.filePath(name)));
    }
};

TEST_F(FileListFolder, HtmFilterListsPagesButNotFolders)
{
    for (const char *name : {"a.HTM", "b.mhtml", "c.jpg", "d.txt"})
        dir.createFile(name);
    // The folder's name fits the mask "*.ht**", so only the check for folders can keep it out.
    dir.createDir("e.htm");
    refill(list, dir.path(), 0);
    EXPECT_EQ(rowsOf(list), (std::vector<Row>{{"a.HTM", 0}, {"b.mhtml", 1}}));
}

TEST_F(FileListFolder, PictureFilterSortsWhateverTheMaskOrder)
{
    for (const char *name : {"x.jpeg", "y.tiff", "z.gif", "w.png", "v.txt"})
        dir.createFile(name);
    // The masks of item 3 run gif, jp**, tif, png, but the rows must come out by name: w, x, y, z.
    // y.tiff gets in through "*.tif", and v.txt fits no mask.
    refill(list, dir.path(), 3);
    EXPECT_EQ(rowsOf(list),
              (std::vector<Row>{{"w.png", 6}, {"x.jpeg", 3}, {"y.tiff", 5}, {"z.gif", 4}}));
}

TEST_F(FileListFolder, AllFilesWithLinks)
{
    for (const char *name : {"page.zip", "setup.exe", "book.djvu", ".htaccess", "README"})
        dir.createFile(name);
    dir.createDir("sub");
    // A link to a folder counts as a folder and is left out, even under "*.*".
    symlink(dir.filePath("sub"), "folderlink");
    // The picture follows the link's own name: 8 for .txt, not the -1 its target README would get.
    symlink(dir.filePath("README"), "filelink.txt");
    // A link that leads nowhere is still listed, as it can't be told to be a folder.
    symlink(dir.filePath("nowhere"), "dangling.htm");
    refill(list, dir.path(), 5);
    std::vector<Row> rows = rowsOf(list);
    // Sorting again by plain character codes makes the expected order independent of the collation
    // the list uses for case and punctuation.
    std::sort(rows.begin(), rows.end(),
              [](const Row &a, const Row &b) { return a.caption < b.caption; });
    EXPECT_EQ(rows, (std::vector<Row>{{".htaccess", 0},
                                      {"README", -1},
                                      {"book.djvu", 15},
                                      {"dangling.htm", 0},
                                      {"filelink.txt", 8},
                                      {"page.zip", 10},
                                      {"setup.exe", 9}}));
}

// The start-up reads its first folder once for both the tree and the list: the split and
// the filter must come out as the two readings of their own would.
TEST_F(FileListFolder, OneScanSplitsAsTheTwoReadingsDo)
{
    for (const char *name : {"a.htm", "b.HTML", "c.jpg", ".hidden.htm", "x.htm.png", "README"})
        dir.createFile(name);
    dir.createDir("sub.htm");
    dir.createDir(".hiddendir");
    symlink(dir.filePath("sub.htm"), "folderlink.htm");
    symlink(dir.filePath("a.htm"), "filelink.htm");
    symlink(dir.filePath("nowhere"), "dangling.htm");
    const LocalPath folder(dir.path());
    // others has to hold the names before any filtering, so that one scan can serve whichever
    // filter is applied afterwards.
    const FolderScan scan = scanFolder(folder);
    EXPECT_EQ(textsOf(scan.subfolders), textsOf(subfolderNames(folder)));
    // Items 0 to 5 have masks; 6 has none, so there both ways must agree on an empty list.
    for (int item = 0; item <= 6; ++item) {
        SCOPED_TRACE(item);
        EXPECT_EQ(textsOf(matchingNames(scan.others, filterMasks(item))),
                  textsOf(matchingFileNames(folder, filterMasks(item))));
    }
    // A folder that can't be read gives an empty result instead of an error.
    EXPECT_TRUE(scanFolder(LocalPath(dir.filePath("missing"))).others.empty());
}

TEST_F(FileListFolder, NameMatchingTwoMasksIsListedOnce)
{
    dir.createFile("x.htm.png");
    dir.createFile("a.ht.mht");
    // x.htm.png fits "*.ht**" and "*.png", since the stars run across dots, and a.ht.mht fits
    // "*.ht**" and "*.mh**". Adding up the matches mask by mask would give 4 names here and 3 for
    // item 0.
    EXPECT_EQ(matchingFileNames(LocalPath(dir.path()), filterMasks(1)).size(), 2);
    EXPECT_EQ(matchingFileNames(LocalPath(dir.path()), filterMasks(0)).size(), 2);
}

TEST_F(FileListFolder, CyrillicNamesAndNoMasks)
{
    dir.createFile("Отчёт.HTM");
    EXPECT_EQ(textsOf(matchingFileNames(LocalPath(dir.path()), filterMasks(0))),
              QStringList{"Отчёт.HTM"});
    // The folder does hold a file, so the empty result comes from the missing masks alone.
    EXPECT_TRUE(matchingFileNames(LocalPath(dir.path()), filterMasks(6)).empty());
}

TEST_F(FileListFolder, UnreadableFolderGivesNoNames)
{
    const QString file = dir.createFile("plain.txt");
    EXPECT_TRUE(matchingFileNames(LocalPath(dir.filePath("missing")), filterMasks(5)).empty());
    // A path that names a file instead of a folder is handled like a missing one.
    EXPECT_TRUE(matchingFileNames(LocalPath(file), filterMasks(5)).empty());
}

// Names that put the cheap first ordering to the test: case, Cyrillic with ё, digits,
// punctuation, a soft hyphen the collators ignore, Danish "aa".
QStringList trickyNames()
{
    const QStringList stems{"a",          "A",          "aa", "ab",  "Ab", "b",
                            "ё",          "е",          "Ёж", "ежи", "z",  "_x",
                            "-x",         "x-1",        "x1", "x10", "x9", "soft\u00ADhyphen",
                            "softhyphen", "\U0001F600", "É",  "e",   "f"};
    QStringList names;
    // 40 rounds over the 23 stems make 920 names. The digit repeats after 7 rounds and the second
    // stem after 23, so no pair of them comes twice within 40 rounds and the names all differ,
    // though a collator may still find some of them equal.
    for (int i = 0; i < 40; ++i)
        for (const QString &stem : stems)
            names << stem + QString::number(i % 7) + stems.at(i % stems.size()) + ".txt";
    return names;
}

// Checks a result by its properties instead of a fixed list, so the test doesn't depend on the
// collation data of the machine it runs on.
void expectCollatorOrder(const QStringList &names, const QCollator &collator,
                         const std::string &what)
{
    // The result holds positions in names, not the names: order[0] is the position of the name
    // that comes first.
    const std::vector<quint32> order = collationOrder(names, collator);
    ASSERT_EQ(order.size(), size_t(names.size())) << what;
    // Once sorted, the positions must read 0, 1, 2 and so on, which proves that no name is lost or
    // listed twice. The order check alone would pass a result that repeats one name.
    std::vector<quint32> seen = order;
    std::sort(seen.begin(), seen.end());
    for (size_t i = 0; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], i) << what;
    // Comparing neighbours is enough, because a collator's order carries over from pair to pair.
    // Zero is accepted, so names the collator finds equal may stand either way round.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LE(collator.compare(names.at(order[i - 1]), names.at(order[i])), 0)
            << what << ": " << names.at(order[i - 1]).toStdString() << " before "
            << names.at(order[i]).toStdString();
}

TEST(CollationOrder, FollowsTheCollator)
{
    struct Case
    {
        const char *locale;
        bool numeric;
        bool ignorePunctuation;
    };
    // The same names go through different locales and options, because an ordering by characters
    // can be nearly right for one and wrong for another: Danish sorts "aa" late, and numeric mode
    // compares runs of digits by value.
    const Case cases[] = {
        {"C", false, false},     {"ru_RU", false, false}, {"en_US", false, false},
        {"da_DK", false, false}, {"ru_RU", true, false},  {"en_US", false, true},
    };
    const QStringList names = trickyNames();
    for (const Case &c : cases) {
        QCollator collator{QLocale(c.locale)};
        collator.setNumericMode(c.numeric);
        collator.setIgnorePunctuation(c.ignorePunctuation);
        expectCollatorOrder(names, collator,
                            std::string(c.locale) + (c.numeric ? " numeric" : "") +
                                (c.ignorePunctuation ? " ignoring punctuation" : ""));
    }
}

TEST(CollationOrder, FarFromTheCheapOrderStillRight)
{
    // Numbers compared by value undo most of an order by characters.
    QCollator collator{QLocale("en_US")};
    collator.setNumericMode(true);
    QStringList names;
    // The names start in falling order, so returning them untouched would fail. By characters
    // "file10" comes before "file2"; by value it comes after, and such pairs are spread over all
    // 3000 names.
    for (int i = 3000; i > 0; --i)
        names << "file" + QString::number(i);
    expectCollatorOrder(names, collator, "numeric");
}

TEST(FileListModelRows, CaptionsPicturesAndAccessibleText)
{
    FileListView list;
    list.setRows(names({"b.txt", "a.htm", "c"}));
    QAbstractItemModel *model = list.model();
    ASSERT_EQ(model->rowCount(), 3);
    // The rows were given as b.txt, a.htm, c, so this also shows that setRows sorts.
    EXPECT_EQ(list.caption(0), "a.htm");
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), "a.htm");
    EXPECT_EQ(model->data(model->index(1, 0), Qt::AccessibleTextRole).toString(), "b.txt");
    // setRows leaves the rows without pictures; the caller has to set them afterwards.
    EXPECT_EQ(list.imageIndex(0), -1);
    // A row without a picture keeps room for one: a blank of the pictures' size.
    const QIcon blank = model->data(model->index(0, 0), Qt::DecorationRole).value<QIcon>();
    EXPECT_FALSE(blank.isNull());
    EXPECT_EQ(blank.actualSize(QSize(16, 16)), QSize(16, 16));
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    // Reading is lenient at both ends: row 3, one past the last, has an empty caption, and row -1
    // has picture -1.
    EXPECT_EQ(list.caption(3), QString());
    EXPECT_EQ(list.imageIndex(-1), -1);
    list.setImageIndex(7, 3); // no such row: nothing happens
    list.setImageIndex(2, 13);
    EXPECT_EQ(list.imageIndex(2), 13);
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

TEST(FileListModelRows, SetCaptionResorts)
{
    FileListView list;
    list.setRows(names({"b", "d", "f", "h"}));
    list.setItemIndex(0);
    // "b" becomes "g" and moves from row 0 to row 2, between "f" and "h". A selection kept by row
    // number would now point at "d".
    list.setCaption(0, "g"); // the selected row moves and stays selected
    EXPECT_EQ(rowsOf(list), (std::vector<Row>{{"d", -1}, {"f", -1}, {"g", -1}, {"h", -1}}));
    EXPECT_EQ(list.itemIndex(), 2);
    // The picture is set on "h" at row 3; when that row is renamed to "a" and moves to row 0, the
    // 8 must go with it.
    list.setImageIndex(3, 8);
    list.setCaption(3, "a");
    EXPECT_EQ(rowsOf(list), (std::vector<Row>{{"a", 8}, {"d", -1}, {"f", -1}, {"g", -1}}));
    list.setCaption(1, "e"); // still in order: stays
    EXPECT_EQ(list.caption(1), "e");
    // Many renames: the caption text is compacted on the way and stays right.
    for (int i = 0; i < 200; ++i)
        list.setCaption(0, "a" + QString::number(i));
    EXPECT_EQ(list.caption(0), "a199");
    EXPECT_EQ(list.caption(3), "g");
}

class FileListItemIndex : public ::testing::Test
{
protected:
    FileListView list;
    // The captions equal the row numbers, so the sorting in setRows leaves every row where it was
    // given.
    void SetUp() override { list.setRows(names({"0", "1", "2", "3", "4", "5", "6"})); }
    // Asks the selection model directly, because itemIndex tells of the lowest selected row only
    // and hides the others.
    bool selected(int row) const
    {
        return list.selectionModel()->isSelected(list.model()->index(row, 0));
    }
};

TEST_F(FileListItemIndex, FirstSelectedRow)
{
    EXPECT_EQ(list.itemIndex(), -1);
    // Setting the index both selects the row and makes it the current one for the keyboard.
    list.setItemIndex(5);
    EXPECT_EQ(list.itemIndex(), 5);
    EXPECT_EQ(list.currentIndex().row(), 5);
    list.setItemIndex(2);
    EXPECT_EQ(list.itemIndex(), 2);
    // Setting the index adds to the selection instead of replacing it. itemIndex gives 2 because
    // that row is lower, not because it was set last.
    EXPECT_TRUE(selected(5));
}

TEST_F(FileListItemIndex, MinusOneDeselectsOnlyTheFirst)
{
    list.setItemIndex(5);
    list.setItemIndex(2);
    // -1 takes away the first selected row only. With 2 and 5 selected, 2 goes and 5 becomes the
    // answer; a second call is needed to empty the selection.
    list.setItemIndex(-1);
    EXPECT_FALSE(selected(2));
    EXPECT_TRUE(selected(5));
    EXPECT_EQ(list.itemIndex(), 5);
    EXPECT_EQ(list.currentIndex().row(), 2); // the keyboard focus stays
    list.setItemIndex(-1);
    EXPECT_EQ(list.itemIndex(), -1);
    list.setItemIndex(-1); // nothing selected: nothing happens
    EXPECT_EQ(list.itemIndex(), -1);
}

TEST_F(FileListItemIndex, RowOutsideTheListIsIgnoredAndRefillDeselects)
{
    list.setItemIndex(3);
    // 7 equals the number of rows, so it is the first row number out of range; the selection of
    // row 3 must survive it.
    list.setItemIndex(7);
    EXPECT_EQ(list.itemIndex(), 3);
    // New rows start with nothing selected, so a row number read before a refill must not be taken
    // for the selection after it.
    list.setRows(names({"x", "y"}));
    EXPECT_EQ(list.itemIndex(), -1);
}

TEST(FileListViewStyle, Styles)
{
    FileListView list;
    EXPECT_EQ(list.viewStyle(), FileListView::ViewStyle::Report);
    // One style stands for three QListView settings. List and Report share the mode and the flow
    // and differ in wrapping alone, so the mode is not enough to tell them apart.
    struct Case
    {
        FileListView::ViewStyle style;
        QListView::ViewMode mode;
        QListView::Flow flow;
        bool wrapping;
    };
    const Case cases[] = {
        {FileListView::ViewStyle::SmallIcon, QListView::IconMode, QListView::LeftToRight, true},
        {FileListView::ViewStyle::List, QListView::ListMode, QListView::TopToBottom, true},
        {FileListView::ViewStyle::Report, QListView::ListMode, QListView::TopToBottom, false},
    };
    for (const Case &c : cases) {
        list.setViewStyle(c.style);
        EXPECT_EQ(list.viewStyle(), c.style);
        EXPECT_EQ(list.viewMode(), c.mode);
        EXPECT_EQ(list.flow(), c.flow);
        EXPECT_EQ(list.isWrapping(), c.wrapping);
        EXPECT_EQ(list.iconSize(), QSize(16, 16));
        // In Qt, switching to IconMode brings free movement with it, so the view has to return to
        // Static or users could drag the rows about.
        EXPECT_EQ(list.movement(), QListView::Static);
    }
}

class ShownFileList : public ::testing::Test
{
protected:
    FileListView list;
    void SetUp() override
    {
        list.setRows(names({"a", "b", "c", "d"}));
        list.resize(200, 300);
        list.show();
        list.activateWindow();
        list.setFocus();
        // Row rectangles and mouse positions mean something only once the window is laid out on
        // screen. A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    // visualRect is in viewport coordinates, so the mouse events built on this point have to go to
    // list.viewport(), not to the list.
    QPoint centreOf(int row) const { return list.visualRect(list.model()->index(row, 0)).center(); }
};

TEST_F(ShownFileList, KeyDownComesAfterTheListMovedTheSelection)
{
    list.setItemIndex(0);
    // The index is noted while the signal is being sent. A signal sent before the view handled the
    // key would note 0 instead of 1.
    std::vector<int> indexAtKeyDown;
    QObject::connect(&list, &FileListView::keyDown,
                     [&](int) { indexAtKeyDown.push_back(list.itemIndex()); });
    QSignalSpy downs(&list, &FileListView::keyDown);
    QSignalSpy ups(&list, &FileListView::keyUp);
    // Press and release are sent apart, so the test can see that keyUp waits for the release.
    QTest::keyPress(&list, Qt::Key_Down);
    EXPECT_EQ(indexAtKeyDown, std::vector<int>{1});
    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs.at(0).at(0).toInt(), int(Qt::Key_Down));
    EXPECT_EQ(ups.size(), 0);
    QTest::keyRelease(&list, Qt::Key_Down);
    ASSERT_EQ(ups.size(), 1);
    EXPECT_EQ(ups.at(0).at(0).toInt(), int(Qt::Key_Down));
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(downs.last().at(0).toInt(), int(Qt::Key_Return));
}

TEST_F(ShownFileList, ClickSeesTheClickedRowOrNone)
{
    // Noted inside the signal, for a slot must already find the selection the click made.
    std::vector<int> indexAtClick;
    // The view has a parameterless clicked beside the one with an index that it inherits from
    // QAbstractItemView, and qOverload<> picks the former.
    QObject::connect(&list, qOverload<>(&FileListView::clicked),
                     [&] { indexAtClick.push_back(list.itemIndex()); });
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(2));
    // Four rows don't reach down to y = 290 in a window 300 high. A click there empties the
    // selection and is still reported, with -1.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(100, 290)); // empty space
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, centreOf(1));
    // Two entries for three clicks: the right button gives no clicked signal.
    EXPECT_EQ(indexAtClick, (std::vector<int>{2, -1}));
}

TEST_F(ShownFileList, DoubleClickIsOneClickAndOneDoubleClick)
{
    QSignalSpy clicks(&list, qOverload<>(&FileListView::clicked));
    QSignalSpy doubleClicks(&list, qOverload<>(&FileListView::doubleClicked));
    // What the window system delivers: a click, then the double click and its release.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(1));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centreOf(1));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, centreOf(1));
    // The release that ends the double click must not count as another click, or this would be 2
    // and a slot would run twice for one double click.
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(doubleClicks.size(), 1);
}

TEST_F(ShownFileList, WritingTheItemIndexDoesNotScrollButKeysDo)
{
    QStringList numbered;
    for (int i = 0; i < 500; ++i)
        numbered << QString("%1").arg(i, 3, 10, QLatin1Char('0'));
    list.setRows(names(numbered));
    // Lets the view lay out the 500 rows and give the scroll bar its range; without a range the
    // value would be 0 whatever setItemIndex did.
    QCoreApplication::processEvents();
    list.setItemIndex(400);
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
    EXPECT_EQ(list.currentIndex().row(), 400);
    // The key starts from row 400, which is still out of sight, so moving to 401 has to bring the
    // view along.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentIndex().row(), 401);
    EXPECT_GT(list.verticalScrollBar()->value(), 0);
}

TEST_F(ShownFileList, HandCursorOverTheRows)
{
    EXPECT_EQ(list.viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Extended selection allows several rows at once, which is why itemIndex needs its rule of the
    // first selected row.
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(list.uniformItemSizes());
}

// The filter box with the window's items and design text, shown and with the focus.
class FilterComboBoxUse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        box.addItems({"htm", "htm,jpg..", "pdf", "Jpg,cif", "txt", "*.*"});
        // Choosing -1 also empties the edit field, so the text is set after it. The box then shows
        // "htm" with no item chosen.
        box.setCurrentIndex(-1);
        box.setEditText("htm");
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        box.setFocus();
    }

    FilterComboBox box;
};

// Typing completes in place from the items, whatever the case, and the drop-down lists them:
// both the completer's items and the drop-down list are made late, on first use.
TEST_F(FilterComboBoxUse, CompletesTypedTextAndDropsDownTheItems)
{
    ASSERT_TRUE(box.isEditable());

    box.lineEdit()->clear();
    QTest::keyClicks(&box, "P");
    // The typed "P" keeps its case and the rest comes from the item "pdf". The added "df" is
    // selected, so the next key replaces it.
    EXPECT_EQ(box.currentText(), "Pdf");
    EXPECT_EQ(box.lineEdit()->selectedText(), "df");
    box.lineEdit()->clear();
    QTest::keyClicks(&box, "jp");
    // Typing "jp" finds "Jpg,cif" but keeps the small letters. "htm,jpg.." is no candidate, since
    // completion goes by the start of the text.
    EXPECT_EQ(box.currentText(), "jpg,cif");

    box.showPopup();
    EXPECT_TRUE(box.view()->isVisible());
    EXPECT_EQ(box.view()->model()->rowCount(), 6);
    box.hidePopup();
}

// Enter on typed text: an item's text (in any case) chooses the item; any other text is a
// filter of its own, never a new item; no words at all show the "htm" filter.
TEST_F(FilterComboBoxUse, EnterPutsTheTypedTextInForce)
{
    // Enter must give one of the two signals and never both: activated when an item was chosen,
    // textApplied when the text is a filter of its own.
    QSignalSpy chosen(&box, &QComboBox::activated);
    QSignalSpy applied(&box, &FilterComboBox::textApplied);
    const struct
    {
        const char *typed;
        int item; // -1: none chosen
        int chosenSignals, appliedSignals;
        QStringList masks;
        const char *filterText;
    } cases[] = {
        {"md, txt", -1, 0, 1, {"*.md", "*.txt"}, "md, txt"},
        {"PDF", 2, 1, 0, {"*.pdf"}, "pdf"},
        {"*.log", -1, 0, 1, {"*.log"}, "*.log"},
        {"jpg,CIF", 3, 1, 0, {"*.gif", "*.jp**", "*.tif", "*.png"}, "Jpg,cif"},
        {"", -1, 0, 1, {"*.ht**", "*.mh**"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        chosen.clear();
        applied.clear();
        // setText doesn't start the completer, which follows edits made by the user, so Enter
        // finds exactly the text of the case.
        box.lineEdit()->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(&box, Qt::Key_Return);
        // An editable QComboBox adds the entered text as a new item on Return unless its insert
        // policy says otherwise; the count shows that this is turned off.
        EXPECT_EQ(box.count(), 6);
        EXPECT_EQ(box.currentIndex(), c.item);
        EXPECT_EQ(chosen.count(), c.chosenSignals);
        EXPECT_EQ(applied.count(), c.appliedSignals);
        EXPECT_EQ(box.masks(), c.masks);
        // For a chosen item this is the item's own spelling, "pdf" for a typed "PDF"; otherwise it
        // is the text as typed, even when empty.
        EXPECT_EQ(box.filterText(), QString::fromUtf8(c.filterText));
        if (c.item < 0) {
            EXPECT_EQ(box.currentText(), QString::fromUtf8(c.typed));
        }
    }
}

TEST(ImageListsmalPictures, OutOfRangeIsNull)
{
    const ImageListsmal pictures;
    // The range is closed at both ends: -1, which stands for no picture in the list, and Count,
    // one past the last number.
    EXPECT_TRUE(pictures.icon(-1).isNull());
    EXPECT_TRUE(pictures.icon(ImageListsmal::Count).isNull());
    // Numbers without a resource are passed over. The resource names have two digits, so picture 3
    // is looked up as 03.pixels.
    for (int i = 0; i < ImageListsmal::Count; ++i)
        if (QFile::exists(QStringLiteral(":/list/%1.pixels").arg(i, 2, 10, QLatin1Char('0')))) {
            EXPECT_FALSE(pictures.icon(i).isNull()) << i;
        }
}
