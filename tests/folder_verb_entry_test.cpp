// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderVerbEntry.h"
#include "platform/ListarError.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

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
                             R"(Exec="/opt/my app/listar" %f)"})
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
