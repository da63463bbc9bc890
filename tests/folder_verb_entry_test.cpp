// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RecordingScript.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "system/FolderVerbEntry.h"
#include "system/ListarError.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Points the user's home, and so the applications folder, into a temporary folder.
class FolderVerbEntryTest : public ::testing::Test
{
protected:
    QStringList entryLines() const
    {
        QFile file(FolderVerbEntry::filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    TempDir home;
    ScopedEnvironment homeVariable{"HOME", QFile::encodeName(home.path())};
};

TEST_F(FolderVerbEntryTest, LivesInTheUsersApplicationsFolder)
{
    EXPECT_TRUE(FolderVerbEntry::filePath().startsWith(home.path() + '/'));
    EXPECT_TRUE(FolderVerbEntry::filePath().endsWith("/applications/listar-folder.desktop"));
}

TEST_F(FolderVerbEntryTest, ExecQuotesTheExecutableSoItsCharactersStayPlainText)
{
    const struct
    {
        const char *executable;
        const char *exec;
    } cases[] = {
        {"/usr/bin/listar", R"("/usr/bin/listar" %f)"},
        {"/opt/my app/listar", R"("/opt/my app/listar" %f)"},
        {R"(/opt/a"b/listar)", R"("/opt/a\"b/listar" %f)"},
        {"/opt/$HOME/listar", R"("/opt/\$HOME/listar" %f)"},
        {"/opt/`id`/listar", R"("/opt/\`id\`/listar" %f)"},
        {R"(/opt/a\b/listar)", R"("/opt/a\\b/listar" %f)"},
        {"/opt/100%f/listar", R"("/opt/100%%f/listar" %f)"},
        {"/opt/Листарь/listar", R"("/opt/Листарь/listar" %f)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FolderVerbEntry::execLine(QString::fromUtf8(c.executable)).toStdString(), c.exec)
            << c.executable;
}

TEST_F(FolderVerbEntryTest, InstallWritesAFolderEntryAndRemoveTakesItAway)
{
    FolderVerbEntry::install("/opt/my app/listar");
    const QStringList lines = entryLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "[Desktop Entry]");
    for (const char *line : {"Type=Application", "MimeType=inode/directory;", "NoDisplay=true",
                             R"(Exec="/opt/my app/listar" %f)", "TryExec=/opt/my app/listar"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(lines.contains(QString::fromUtf8("Name=Листарь")));

    FolderVerbEntry::remove();
    EXPECT_FALSE(QFileInfo::exists(FolderVerbEntry::filePath()));
    FolderVerbEntry::remove(); // a missing entry is no error
}

TEST_F(FolderVerbEntryTest, BackslashIsEscapedAgainForTheKeyFile)
{
    FolderVerbEntry::install(R"(/opt/a\b/listar)");
    EXPECT_TRUE(entryLines().contains(R"(Exec="/opt/a\\\\b/listar" %f)"));
}

TEST_F(FolderVerbEntryTest, EntryPassesTheDesktopEntryValidator)
{
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    FolderVerbEntry::install(QString::fromUtf8(R"(/opt/my "app"/a\b/$x/100%/listar)"));
    QProcess process;
    process.start(validator, {FolderVerbEntry::filePath()});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

TEST_F(FolderVerbEntryTest, InstallReplacesAnEarlierEntry)
{
    FolderVerbEntry::install("/old/listar");
    FolderVerbEntry::install("/new/listar");
    EXPECT_TRUE(entryLines().contains(R"(Exec="/new/listar" %f)"));
    EXPECT_FALSE(entryLines().contains(R"(Exec="/old/listar" %f)"));
}

TEST_F(FolderVerbEntryTest, UnwritableFolderIsReportedInRussian)
{
    // A file where the applications folder should be.
    home.createFile(
        QFileInfo(FolderVerbEntry::filePath()).absolutePath().mid(home.path().size() + 1));
    try {
        FolderVerbEntry::install("/usr/bin/listar");
        FAIL() << "no error";
    } catch (const ListarError &error) {
        EXPECT_TRUE(error.message().startsWith(QString::fromUtf8("Не удалось записать")));
    }
}

// Something the entry's name stands for that cannot be removed (a folder with a file in
// it, as a plain file in a read-only folder cannot be made for a test run as root).
TEST_F(FolderVerbEntryTest, EntryThatCannotBeRemovedIsReportedInRussian)
{
    home.createFile(FolderVerbEntry::filePath().mid(home.path().size() + 1) + "/inside");
    try {
        FolderVerbEntry::remove();
        FAIL() << "no error";
    } catch (const ListarError &error) {
        EXPECT_EQ(
            error.message(),
            QStringLiteral("Не удалось удалить файл \"%1\"").arg(FolderVerbEntry::filePath()));
    }
    EXPECT_TRUE(QFileInfo::exists(FolderVerbEntry::filePath()));
}

// The MIME cache of the applications folder, which file managers read, follows the entry:
// update-desktop-database is run after writing and after removing it.
TEST_F(FolderVerbEntryTest, DesktopDatabaseFollowsTheEntry)
{
    if (QStandardPaths::findExecutable("update-desktop-database").isEmpty())
        GTEST_SKIP() << "update-desktop-database is not installed";
    const QString cache = QFileInfo(FolderVerbEntry::filePath()).absolutePath() + "/mimeinfo.cache";
    const auto listed = [&] {
        QFile file(cache);
        return file.open(QIODevice::ReadOnly) &&
               file.readAll().contains("inode/directory=listar-folder.desktop;");
    };
    FolderVerbEntry::install("/usr/bin/listar");
    EXPECT_TRUE(QTest::qWaitFor(listed, 20000));
    FolderVerbEntry::remove();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(cache) && !listed(); }, 20000));
}

// A desktop around the entry: a system applications folder and configuration folder of its
// own, the desktop's name, and the desktop's tools run on it as a file manager would.
class DesktopAround
{
public:
    explicit DesktopAround(const QByteArray &desktop)
        : dataDirs_("XDG_DATA_DIRS", QFile::encodeName(root_.filePath("share"))),
          configDirs_("XDG_CONFIG_DIRS", QFile::encodeName(root_.filePath("etc"))),
          desktop_("XDG_CURRENT_DESKTOP", desktop)
    {}

    // A file manager in the system's applications folder, which records what it opens.
    void addFileManager()
    {
        arguments_ = writeRecordingScript(root_.createDir("fm") + "/fm.sh");
        root_.createFile("share/applications/fm.desktop",
                         "[Desktop Entry]\nType=Application\nName=FM\nExec=" +
                             QFile::encodeName(root_.filePath("fm/fm.sh")) +
                             " %U\nMimeType=inode/directory;\n");
        root_.createFile("share/applications/mimeinfo.cache",
                         "[MIME Cache]\ninode/directory=fm.desktop;\n");
    }
    void addSystemFile(const QString &relative, const QByteArray &text)
    {
        root_.createFile(relative, text);
    }
    // What the file manager was started with: its argument count, then each argument.
    QStringList fileManagerArguments() const
    {
        QFile file(arguments_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // `tool` with `arguments`, run with this desktop's folders and the user's, in the
    // C locale; its output, or nothing when the tool is not installed.
    static std::optional<QString> run(const QString &tool, const QStringList &arguments)
    {
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty())
            return std::nullopt;
        QProcessEnvironment env;
        for (const char *name :
             {"PATH", "HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP"})
            env.insert(name, qEnvironmentVariable(name));
        env.insert("XDG_DATA_HOME",
                   QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        env.insert("XDG_CONFIG_HOME",
                   QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        env.insert("LC_ALL", "C");
        env.insert("DISPLAY", ":0"); // xdg-open opens with a program only on a display
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // The default opener of folders and the programs offered for them, as GIO (the file
    // managers of GNOME, Xfce, Cinnamon, MATE) sees them; nothing without its tool.
    struct Openers
    {
        QString defaultOpener;
        QStringList offered;
    };
    static std::optional<Openers> folderOpeners()
    {
        const std::optional<QString> said = run("gio", {"mime", "inode/directory"});
        if (!said)
            return std::nullopt;
        Openers openers;
        bool inRegistered = false;
        for (const QString &line : said->split('\n')) {
            if (line.startsWith("Default application"))
                openers.defaultOpener = line.section(": ", 1);
            else if (line.startsWith('\t') && inRegistered)
                openers.offered << line.trimmed();
            else
                inRegistered = line.startsWith("Registered applications");
        }
        return openers;
    }

private:
    TempDir root_;
    ScopedEnvironment dataDirs_, configDirs_, desktop_;
    QString arguments_;
};

// The user's mimeapps.list, which names defaults for the user.
QString userMimeApps()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/mimeapps.list";
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits until the user's MIME cache lists the entry, or no longer lists it, as it does soon
// after an install or a removal.
bool cacheFollows(bool listsEntry)
{
    const QString cache = QFileInfo(FolderVerbEntry::filePath()).absolutePath() + "/mimeinfo.cache";
    return QTest::qWaitFor(
        [&] {
            return QFileInfo::exists(cache) &&
                   fileContents(cache).contains("inode/directory=listar-folder.desktop;") ==
                       listsEntry;
        },
        20000);
}

// The desktop picks the entry of the user's own folder before any system one when no
// default is named: the opener of folders in use is named first, so the entry is offered
// for folders and never becomes their default. A default named already is left as it is.
TEST_F(FolderVerbEntryTest, IsOfferedForFoldersButNeverBecomesTheirDefault)
{
    if (QStandardPaths::findExecutable("update-desktop-database").isEmpty())
        GTEST_SKIP() << "update-desktop-database is not installed";
    const QByteArray named = "[Default Applications]\ninode/directory=fm.desktop;\n";
    const struct
    {
        const char *what;
        QByteArray desktop;
        bool fileManager;
        const char *systemList; // relative to the desktop's folders; none when empty
        QByteArray systemListText;
        QByteArray userBefore; // the user's mimeapps.list; none when empty
        QByteArray userAfter;
        const char *defaultOpener;
    } cases[] = {
        {"a file manager, no default named", "", true, "", "", "", named, "fm.desktop"},
        {"the system names the default", "", true, "etc/mimeapps.list", named, "", "",
         "fm.desktop"},
        {"the desktop's own list names it", "X-Cinnamon:XFCE", true,
         "share/applications/xfce-mimeapps.list", named, "", "", "fm.desktop"},
        {"the user's other lines are kept", "", true, "", "",
         "# mine\n[Added Associations]\ntext/plain=fm.desktop;\n",
         "# mine\n[Added Associations]\ntext/plain=fm.desktop;\n\n" + named, "fm.desktop"},
        {"the user's defaults for other types", "", true, "", "",
         "[Default Applications]\ntext/html=fm.desktop;\n[Added Associations]\n",
         "[Default Applications]\ninode/directory=fm.desktop;\ntext/html=fm.desktop;\n"
         "[Added Associations]\n",
         "fm.desktop"},
        {"a named default that is gone", "", true, "", "",
         "[Default Applications]\n inode/directory = gone.desktop;\n",
         "[Default Applications]\ninode/directory=fm.desktop;gone.desktop;\n", "fm.desktop"},
        {"the user chose this program", "", true, "", "",
         "[Default Applications]\ninode/directory=listar-folder.desktop;\n",
         "[Default Applications]\ninode/directory=listar-folder.desktop;\n",
         "listar-folder.desktop"},
        // Where nothing else opens folders, the desktop takes what there is.
        {"no other opener of folders", "", false, "", "", "", "", "listar-folder.desktop"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DesktopAround desktop(c.desktop);
        if (c.fileManager)
            desktop.addFileManager();
        if (*c.systemList)
            desktop.addSystemFile(c.systemList, c.systemListText);
        QFile::remove(userMimeApps());
        if (!c.userBefore.isEmpty())
            home.createFile(userMimeApps().mid(home.path().size() + 1), c.userBefore);

        FolderVerbEntry::install(QStringLiteral(LISTAR_PROGRAM)); // there, or the desktop skips it

        EXPECT_EQ(fileContents(userMimeApps()), c.userAfter);
        ASSERT_TRUE(cacheFollows(true));
        if (const auto openers = DesktopAround::folderOpeners()) {
            EXPECT_EQ(openers->defaultOpener, c.defaultOpener);
            EXPECT_TRUE(openers->offered.contains("listar-folder.desktop"))
                << openers->offered.join(' ').toStdString();
        }
        if (const auto opener =
                DesktopAround::run("xdg-mime", {"query", "default", "inode/directory"})) {
            EXPECT_EQ(opener->trimmed(), c.defaultOpener);
        }
        FolderVerbEntry::remove();
        ASSERT_TRUE(cacheFollows(false));
    }
}

// Once the program is removed, the entry left in the home is no opener of folders: the
// desktop offers it no more, and opening a folder starts the file manager.
TEST_F(FolderVerbEntryTest, ALeftOverEntryIsIgnoredOnceTheProgramIsGone)
{
    if (QStandardPaths::findExecutable("update-desktop-database").isEmpty())
        GTEST_SKIP() << "update-desktop-database is not installed";
    DesktopAround desktop("");
    desktop.addFileManager();
    const QString program = home.createFile("opt/listar");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    FolderVerbEntry::install(program);
    ASSERT_TRUE(cacheFollows(true));

    ASSERT_TRUE(QFile::remove(program));

    if (const auto openers = DesktopAround::folderOpeners()) {
        EXPECT_EQ(openers->defaultOpener, "fm.desktop");
        EXPECT_FALSE(openers->offered.contains("listar-folder.desktop"));
    }
    const QString folder = home.createDir("pages");
    if (DesktopAround::run("xdg-open", {folder})) {
        EXPECT_EQ(desktop.fileManagerArguments(), (QStringList{"1", folder}));
    }
}

// What a file manager does with the entry: the Exec value is unescaped (key-file level),
// split into arguments by the desktop entry rules, and %f replaced by the folder as one
// argument. The program then comes up on that folder.
QStringList execArguments(const QString &keyFileValue, const QString &folder)
{
    QString exec;
    for (qsizetype i = 0; i < keyFileValue.size(); ++i) {
        if (keyFileValue[i] == '\\' && i + 1 < keyFileValue.size())
            ++i;
        exec += keyFileValue[i];
    }
    QStringList arguments;
    QString current;
    bool quoted = false, started = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            current += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
            started = true;
        } else if (!quoted && c == ' ') {
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else if (!quoted && c == '%' && i + 1 < exec.size()) {
            const QChar code = exec[++i];
            current += code == 'f' ? folder : QString(code);
            started = true;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        arguments << current;
    return arguments;
}

TEST_F(FolderVerbEntryTest, FileManagerStartsTheProgramOnTheFolder)
{
    FolderVerbEntry::install(QStringLiteral(LISTAR_PROGRAM));
    const QString folder = home.createDir(QStringLiteral("Мои \"страницы\" $(id); 100%"));
    QString exec;
    for (const QString &line : entryLines())
        if (line.startsWith("Exec="))
            exec = line.mid(5);
    const QStringList command = execArguments(exec, folder);
    ASSERT_EQ(command, (QStringList{QStringLiteral(LISTAR_PROGRAM), folder}));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(command.first(), command.mid(1));
    ASSERT_TRUE(program.waitForStarted());
    // The arguments the program received, as the kernel keeps them; read again until the
    // new program's own are there (the fork's copy may still be shown for a moment).
    QList<QByteArray> argv;
    for (int i = 0; i < 100 && QString::fromUtf8(argv.value(0)) != command.first(); ++i) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(program.processId()));
        ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
        argv = cmdline.readAll().split('\0');
        if (QString::fromUtf8(argv.value(0)) != command.first())
            program.waitForFinished(20);
    }
    EXPECT_EQ(QString::fromUtf8(argv.value(1)), folder);
    const QString store = home.filePath("config/listar/registry.sqlite");
    for (int i = 0; i < 100 && !QFileInfo::exists(store); ++i)
        program.waitForFinished(100);
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(QFileInfo::exists(store));
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(10000));
}

} // namespace
