// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BrowserTesting.h"
#include "support/Form1Fixture.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedShell.h"
#include "support/TempDir.h"
#include "webmodule/ModuleWebBrowser.h"
#include "webmodule/WebBrowserModule.h"

#include "browse/FileListView.h"
#include "tabs/PageControl.h"

#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

const QString ModulePath = QStringLiteral(LISTAR_WEB_MODULE);

// The widgets a browser's page holds: none while the page is blank.
QList<QWidget *> pageContents(WebBrowser &browser)
{
    return browser.widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

// Two browsers of one module in a shown window, recording their status texts.
struct ShownBrowsers
{
    explicit ShownBrowsers(WebBrowserModule &module)
    {
        window.resize(640, 480);
        auto *layout = new QVBoxLayout(&window);
        for (auto &browser : browsers) {
            browser = module.factory()(&window);
            layout->addWidget(browser->widget());
            browser->setStatusTextHandler([this](const QString &text) { statusTexts << text; });
        }
        window.show();
    }

    QWidget window;
    std::unique_ptr<WebBrowser> browsers[2];
    QStringList statusTexts;
};

TEST(WebBrowserModuleTest, InstalledModuleComesBeforeOneBesideTheProgram)
{
    TempDir temp;
    const QString program = temp.createDir("usr/bin");
    const QString installed = WebBrowserModule::pathFor(program);
    const QString beside = program + "/listar-web.so";
    EXPECT_TRUE(installed.startsWith(temp.path() + "/usr/lib")) << installed.toStdString();
    EXPECT_TRUE(installed.endsWith("/listar/listar-web.so")) << installed.toStdString();
    EXPECT_EQ(WebBrowserModule::pathFor(program), installed); // neither: where it belongs

    temp.createFile(beside.mid(temp.path().size() + 1));
    EXPECT_EQ(WebBrowserModule::pathFor(program), beside); // the build tree's layout

    temp.createFile(installed.mid(temp.path().size() + 1));
    EXPECT_EQ(WebBrowserModule::pathFor(program), installed);
}

// The browsers are empty pages until their first file; that file loads the module, and the
// module's browser inside the page shows it.
TEST(WebBrowserModuleTest, FirstFileLoadsTheModuleAndShowsInItsBrowser)
{
    TempDir temp;
    const QString page = temp.createFile("первая.htm", htmlPage("первая"));
    ScriptedDialogs dialogs;
    ScriptedShell shell(dialogs);
    WebBrowserModule module(ModulePath, dialogs, shell);
    ShownBrowsers shown(module);
    auto &browser = static_cast<ModuleWebBrowser &>(*shown.browsers[0]);

    browser.navigate(LocalPath());
    browser.goBack();
    browser.goForward();
    EXPECT_FALSE(module.tried());
    EXPECT_TRUE(pageContents(browser).isEmpty());

    browser.navigate(LocalPath(page));
    EXPECT_TRUE(module.tried());
    EXPECT_EQ(module.failure(), QString());
    ASSERT_NE(browser.real(), nullptr);
    EXPECT_EQ(pageContents(browser), QList<QWidget *>{browser.real()->widget()});
    ASSERT_TRUE(waitUntil([&] { return shown.statusTexts.contains("Готово"); }))
        << shown.statusTexts.join(" | ").toStdString();
    EXPECT_TRUE(shown.statusTexts.contains("Загрузка: " + page));
    // The page tools reach the module's browser.
    browser.zoom(1);
    const auto *view = browser.real()->widget()->findChild<QWebEngineView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->zoomFactor(), 1.0);

    // The other browser gets its own real browser from the loaded module with its first file.
    auto &other = static_cast<ModuleWebBrowser &>(*shown.browsers[1]);
    EXPECT_EQ(other.real(), nullptr);
    other.navigate(LocalPath(page));
    EXPECT_NE(other.real(), nullptr);
    EXPECT_NE(other.real(), browser.real());
}

TEST(WebBrowserModuleTest, LoadsWhenIdleWithoutAnyFile)
{
    ScriptedDialogs dialogs;
    ScriptedShell shell(dialogs);
    WebBrowserModule module(ModulePath, dialogs, shell);
    ShownBrowsers shown(module);
    QSignalSpy settled(&module, &WebBrowserModule::settled);
    module.loadWhenIdle();
    EXPECT_FALSE(module.tried());
    ASSERT_TRUE(settled.wait(EngineTimeoutMs));
    EXPECT_EQ(module.failure(), QString());
    EXPECT_TRUE(shown.statusTexts.isEmpty());

    // Loaded once: neither a later idle moment nor a file tries again.
    module.loadWhenIdle();
    shown.browsers[0]->navigate(LocalPath(QString::fromUtf8(LISTAR_SOURCE_DIR "/README.md")));
    QCoreApplication::processEvents();
    EXPECT_EQ(settled.count(), 1);
}

// The program starts without an OpenGL context, so its window is on the screen without the
// window system's OpenGL set-up; the context the engine shares is made as the module loads,
// before the engine's libraries look for it (they would warn and render without OpenGL).
// A process of its own that does not link the engine, as the program does not.
TEST(WebBrowserModuleTest, TheSharedOpenGLContextIsMadeAsTheModuleLoads)
{
    QProcess helper;
    helper.start(LISTAR_TEST_HELPERS_DIR "/web_module_helper", {ModulePath});
    ASSERT_TRUE(helper.waitForFinished(EngineTimeoutMs));
    EXPECT_EQ(helper.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(helper.readAllStandardOutput()), "0 0|1 1|");
}

// A module that is missing or cannot be loaded: every browser tells why as its status text,
// once, the pages stay blank, and the browsers go on taking requests.
TEST(WebBrowserModuleTest, MissingOrBrokenModuleLeavesBlankPagesAndSaysWhy)
{
    TempDir temp;
    QFile real(ModulePath);
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray moduleBytes = real.readAll();
    const QString page = temp.createFile("page.htm", htmlPage("page"));
    ScriptedDialogs dialogs;
    const struct
    {
        const char *what;
        QString path;
        bool loadWhenIdle; // else the first file loads it
    } cases[] = {
        {"missing", temp.filePath("nowhere/listar-web.so"), true},
        {"missing, first file", temp.filePath("nowhere/listar-web.so"), false},
        {"not a library", temp.createFile("text/listar-web.so", "not a module\n"), true},
        // As when the engine's own libraries are not installed.
        {"needs a missing library",
         temp.createFile("unmet/listar-web.so",
                         QByteArray(moduleBytes)
                             .replace("libQt6WebEngineCore.so.6", "libQt6WebEngineNone.so.6")),
         false},
        {"a plugin of another kind",
         QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/imageformats/libqsvg.so", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedShell shell(dialogs);
        WebBrowserModule module(c.path, dialogs, shell);
        ShownBrowsers shown(module);
        if (c.loadWhenIdle) {
            QSignalSpy settled(&module, &WebBrowserModule::settled);
            module.loadWhenIdle();
            ASSERT_TRUE(settled.wait(EngineTimeoutMs));
        } else {
            shown.browsers[0]->navigate(LocalPath(page));
        }

        const QString failure = module.failure();
        EXPECT_TRUE(failure.startsWith("Просмотр файлов недоступен: не удалось загрузить модуль "
                                       "браузера «" +
                                       c.path + "» ("))
            << failure.toStdString();
        EXPECT_EQ(shown.statusTexts, (QStringList{failure, failure}));

        for (auto &browser : shown.browsers) {
            browser->navigate(LocalPath(page));
            browser->goBack();
            browser->goForward();
            EXPECT_TRUE(pageContents(*browser).isEmpty());
        }
        EXPECT_EQ(shown.statusTexts.size(), 2);
    }
}

using Form1WithModule = Form1Fixture;

// In the window: the message stands in the status bar, the tab is relabelled as usual, and
// its page stays blank.
TEST_F(Form1WithModule, MissingModuleIsToldInTheStatusBar)
{
    temp.createFile("site/a.htm", htmlPage("a"));
    WebBrowserModule module(temp.filePath("nowhere/listar-web.so"), dialogs, *shell);
    givenBrowsers = module.factory();
    TForm1 &form = start(temp.filePath("site"));
    form.show();
    form.Browse->ListView1->setItemIndex(0);
    form.Browse->ListView1Click(form.Browse->ListView1);

    EXPECT_FALSE(module.failure().isEmpty());
    EXPECT_EQ(form.StatusPanel0->text(), module.failure());
    EXPECT_EQ(form.Tabs->PageControl1->tabText(0), "1> a.htm");
    EXPECT_TRUE(pageContents(form.Tabs->WebBrowser(0)).isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// What the program tells its probe when it is started on `folder` and clicks the first file:
// its lines until the page has loaded or the module has failed.
QStringList probedRun(const QString &program, const QString &folder, const QString &config)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("XDG_DATA_HOME", config);
    env.insert("XDG_CACHE_HOME", config);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LISTAR_PROBE_FD", "1");
    env.insert("LISTAR_PROBE_CLICKS", "0");
    // Started as a user starts it: run as root, its pages then have no scripts, and the status
    // text of a loaded page says so.
    env.remove("LISTAR_UNSANDBOXED_SCRIPTS");
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(program, {folder});
    QStringList lines;
    while (!lines.contains("loaded") && !lines.contains("module failed") &&
           run.waitForReadyRead(EngineTimeoutMs)) {
        while (run.canReadLine())
            lines << QString::fromUtf8(run.readLine()).trimmed();
    }
    run.kill();
    run.waitForFinished();
    for (QString &line : lines)
        line.replace(QRegularExpression("^(shown|module loaded) \\d+$"), "\\1");
    return lines;
}

// The program finds its module without any setting: in the build tree beside it, and where
// `cmake --install` puts the two.
TEST(ProgramWithModule, BuiltAndInstalledProgramsLoadTheirModule)
{
    TempDir temp;
    const QString folder = temp.createDir("site");
    temp.createFile("site/a.htm", htmlPage("a"));
    const QStringList expected = {"shown", "module loaded", "click 0", "loaded"};
    EXPECT_EQ(probedRun(LISTAR_PROGRAM, folder, temp.createDir("built")), expected);

    QProcess install;
    install.start(LISTAR_CMAKE, {"--install", LISTAR_BUILD_DIR, "--prefix", temp.filePath("usr")});
    ASSERT_TRUE(install.waitForFinished(EngineTimeoutMs));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    EXPECT_EQ(probedRun(temp.filePath("usr/bin/listar"), folder, temp.createDir("installed")),
              expected);
}

} // namespace
