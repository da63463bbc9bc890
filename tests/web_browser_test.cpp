// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/RegularFile.h"
#include "names/CyrillicCodePages.h"
#include "support/BrowserTesting.h"
#include "support/PdfDocument.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedWebBrowser.h"
#include "support/SharedBrowserTest.h"
#include "support/ShownInAProcess.h"
#include "support/TempDir.h"
#include "web/FindBar.h"
#include "web/QtWebBrowser.h"
#include "web/ShownFileUrl.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray linkPage(const QString &title)
{
    return htmlPage(title, "<p><a href=\"elsewhere.htm\">link</a></p>");
}

class WebBrowserTest : public SharedBrowserTest
{
protected:
    static QString file(const QString &name, const QByteArray &content)
    {
        return files->createFile(name, content);
    }
};

TEST_F(WebBrowserTest, ViewComesWithTheFirstFileOnly)
{
    QtWebBrowser fresh(dialogs, dialogs, shell);
    ASSERT_NE(fresh.widget(), nullptr);
    EXPECT_EQ(fresh.view(), nullptr);

    fresh.goBack();
    fresh.goForward();
    fresh.navigate(LocalPath());
    fresh.showFindBar();
    fresh.findNext(false);
    fresh.zoom(1);
    fresh.print();
    fresh.saveAsPdf();
    EXPECT_EQ(fresh.view(), nullptr);
    EXPECT_EQ(fresh.findBar(), nullptr);
    EXPECT_EQ(dialogs.printDialogs, 0);
    EXPECT_TRUE(dialogs.saveFiles.isEmpty());

    const QString page = file("first.htm", linkPage("first"));
    ASSERT_TRUE(shows(fresh, LocalPath(page)));
    EXPECT_EQ(fresh.view()->parentWidget(), fresh.widget());

    // With one page in the history there is nowhere to go.
    fresh.goBack();
    fresh.goForward();
    QCoreApplication::processEvents();
    EXPECT_EQ(fresh.view()->url(), ShownFileUrl::forPath(LocalPath(page)));
    EXPECT_FALSE(fresh.view()->history()->canGoBack());
}

TEST_F(WebBrowserTest, PageMayGoBeforeItsBrowser)
{
    auto page = std::make_unique<QWidget>();
    QtWebBrowser browserOfPage(dialogs, dialogs, shell, page.get());
    browserOfPage.navigate(LocalPath(file("going.htm", linkPage("going"))));
    ASSERT_NE(browserOfPage.view(), nullptr);

    page.reset();
    EXPECT_EQ(browserOfPage.view(), nullptr);
    browserOfPage.goBack();
}

TEST_F(WebBrowserTest, ShowsHtmlAndPdfAndGoesBackAndForth)
{
    const QString html = file("page.htm", linkPage("Страница"));
    const QString pdf = file("document.pdf", pdfShowing("listar"));

    ASSERT_TRUE(shows(html));
    EXPECT_TRUE(hasTitle(page(), "Страница"));
    ASSERT_TRUE(shows(pdf));
    // The engine's PDF viewer holds the document, rather than a download.
    EXPECT_EQ(evaluate(page(), "document.querySelector('embed').type").toString(),
              "application/pdf");

    ASSERT_TRUE(loads(
        *browser, [&] { browser->goBack(); }, ShownFileUrl::forPath(LocalPath(html))));
    EXPECT_TRUE(hasTitle(page(), "Страница"));
    ASSERT_TRUE(loads(
        *browser, [&] { browser->goForward(); }, ShownFileUrl::forPath(LocalPath(pdf))));
}

TEST_F(WebBrowserTest, PicturesAndTextShowByThemselves)
{
    const QString picture = file("picture.png", pngPicture(Qt::red, 6));
    ASSERT_TRUE(shows(picture));
    EXPECT_EQ(evaluate(page(), "document.images[0].naturalWidth").toInt(), 6);

    // Text of any kind shows as text, not as a download. (Its text is read as the page holds
    // it: a highlighted script lays out its lines only as they come into view, and the text a
    // page has laid out is not there yet right after the load.)
    for (const char *name : {"notes.txt", "script.sh", "table.csv"}) {
        SCOPED_TRACE(name);
        const QString text = file(QString::fromUtf8(name), "строка текста\n");
        ASSERT_TRUE(shows(text));
        EXPECT_EQ(evaluate(page(), "document.body.textContent").toString().trimmed(),
                  "строка текста");
    }
}

TEST_F(WebBrowserTest, ArchivesShowWithoutRunningTheirScripts)
{
    // MHTML as browsers save it: the page and its picture in one file.
    const QByteArray picture = pngPicture(Qt::blue).toBase64();
    const QByteArray archive =
        "From: <saved>\r\nSubject: archive\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/related; type=\"text/html\"; boundary=\"PART\"\r\n\r\n"
        "--PART\r\nContent-Type: text/html; charset=utf-8\r\n"
        "Content-Location: http://example.invalid/page.htm\r\n\r\n"
        "<html><head><title>Archive</title></head><body><img src=\"pic.png\">"
        "<script>document.title = 'script ran'</script></body></html>\r\n"
        "--PART\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n"
        "Content-Location: http://example.invalid/pic.png\r\n\r\n" +
        picture + "\r\n--PART--\r\n";
    for (const char *name : {"archive.mht", "Архив.MHTML"}) {
        SCOPED_TRACE(name);
        const QString path = file(QString::fromUtf8(name), archive);
        ASSERT_TRUE(shows(path));
        EXPECT_TRUE(hasTitle(page(), "Archive"));
        EXPECT_TRUE(statusTexts.contains("Загрузка: " + path));
    }
}

TEST_F(WebBrowserTest, FileNamesAreNeverReadAsUrls)
{
    struct Case
    {
        const char *name;
        const char *title;
    };
    const Case cases[] = {
        {"отчёт #1? 50% готов.htm", "Отчёт"},
        {"%41%20b.htm", "percent"},
        {"back\\slash.htm", "backslash"},
        {"  spaced  name .htm", "spaces"},
    };
    // Decoys for readings that cut at '#' or '?', decode the percent signs or read the
    // backslash as a folder.
    file("отчёт ", linkPage("cut at #"));
    file("A b.htm", linkPage("decoded"));
    file("back/slash.htm", linkPage("folder"));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QString::fromUtf8(c.name), linkPage(QString::fromUtf8(c.title)));
        ASSERT_TRUE(shows(path));
        EXPECT_EQ(ShownFileUrl::displayText(browser->view()->url()), path);
        EXPECT_TRUE(hasTitle(page(), QString::fromUtf8(c.title)));
    }
}

TEST_F(WebBrowserTest, NamesThatAreNotUtf8ShowByTheirExactBytes)
{
    // Names made on Windows in code page 1251: the page "Отчёт.htm" and its picture "Из.png",
    // which the page refers to by its percent-encoded bytes.
    const QByteArray folder = QFile::encodeName(files->path());
    const QByteArray pageBytes = folder + "/\xCE\xF2\xF7\xB8\xF2.htm";
    const QByteArray picture = folder + "/\xC8\xE7.png";
    ASSERT_TRUE(RegularFile::write(pageBytes, htmlPage("1251", "<img src=\"%C8%E7.png\">")));
    ASSERT_TRUE(RegularFile::write(picture, pngPicture(Qt::red, 3)));
    const LocalPath path = LocalPath::fromBytes(pageBytes);

    ASSERT_TRUE(shows(*browser, path));
    EXPECT_TRUE(hasTitle(page(), "1251"));
    EXPECT_TRUE(waitUntil(
        [&] { return evaluate(page(), "document.images[0].naturalWidth").toInt() == 3; }));
    EXPECT_EQ(ShownFileUrl::pathOf(browser->view()->url()), pageBytes);
    EXPECT_TRUE(statusTexts.contains("Загрузка: " + path.shown()));
}

// Files shown one after another in a tab are origins of their own, yet the next one goes on
// in the renderer process of the one before rather than waiting for a new process.
TEST_F(WebBrowserTest, NextFileIsAnotherOriginInTheSameRenderProcess)
{
    ASSERT_TRUE(shows(file("first.htm", linkPage("first"))));
    const QString firstOrigin = evaluate(page(), "location.origin").toString();
    const qint64 firstProcess = page()->renderProcessPid();
    ASSERT_TRUE(shows(file("second.htm", linkPage("second"))));
    EXPECT_NE(evaluate(page(), "location.origin").toString(), firstOrigin);
    EXPECT_EQ(page()->renderProcessPid(), firstProcess);
}

TEST_F(WebBrowserTest, DoubledSlashOfTheRootFolderIsCleaned)
{
    // A file of the root folder arrives as "//name.htm"; a doubled slash anywhere reads
    // the same.
    const QString path = file("root style.htm", linkPage("root style"));
    const QString doubled = "/" + path;
    ASSERT_TRUE(loads(
        *browser, [&] { browser->navigate(LocalPath(doubled)); },
        ShownFileUrl::forPath(LocalPath(path))));
    EXPECT_TRUE(hasTitle(page(), "root style"));
}

// Text files show in the charset they were written in, read as names are: UTF-8, UTF-16 by
// its byte order mark, else 1251, 866 or damaged UTF-8 by their Russian letters; a text that
// mixes UTF-8 with a code page, in that code page.
TEST_F(WebBrowserTest, TextShowsInTheCharsetItWasWrittenIn)
{
    const QString russian = QStringLiteral("Привет, мир: отчёт за год");
    const QByteArray utf16(reinterpret_cast<const char *>(russian.utf16()),
                           russian.size() * qsizetype(sizeof(char16_t)));
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {"utf-8.txt", russian.toUtf8(), russian},
        {"utf-16.txt", "\xFF\xFE" + utf16, russian},
        {"windows.txt", *toCp1251(russian), russian},
        {"dos.txt", *toCp866(russian), russian},
        {"damaged.txt", russian.toUtf8().insert(6, '\xFF'),
         QString(russian).insert(3, QChar::ReplacementCharacter)},
        // One charset for the whole text: the code page of the bytes that are not UTF-8.
        {"mixed.txt", QStringLiteral("Январь: ").toUtf8() + *toCp1251(russian),
         QStringLiteral("РЇРЅРІР°СЂСЊ: ") + russian},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(shows(file(QString::fromUtf8(c.name), c.bytes)));
        EXPECT_EQ(evaluate(page(), "document.body.innerText").toString().trimmed(), c.shown);
    }
}

// The engine's PDF viewer has a zoom of its own and shows none of the page's: the tab's zoom
// keys leave it, and the next page, as they were.
TEST_F(WebBrowserTest, ZoomLeavesAShownPdfAndTheNextPageAsTheyWere)
{
    ASSERT_TRUE(shows(file("zoomed.pdf", pdfShowing("listar"))));
    QWebEngineView *view = browser->view();
    browser->zoom(1);
    browser->zoom(1);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.0);
    ASSERT_TRUE(shows(file("after the pdf.htm", linkPage("after the pdf"))));
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.0);
    browser->zoom(1);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.1);
    browser->zoom(0);
}

// What the tab shows for a file it does not show: a page of the program's own, saying in
// Russian why, as the status bar does. Only regular files are opened: a FIFO would hang
// whoever opens it for reading; a device may act on being opened.
TEST_F(WebBrowserTest, FilesNotShownSayWhyInTheTabAndTheStatusBar)
{
    const QString fifo = files->filePath("pipe.htm");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct
    {
        QString path;
        const char *why;
    } cases[] = {
        {files->filePath("missing.htm"), "Файл не найден"},
        {files->createDir("folder.htm"), "Это не обычный файл"},
        {fifo, "Это не обычный файл"},
        {QStringLiteral("/dev/zero"), "Это не обычный файл"},
        {file("program.bin", QByteArray("\x7F"
                                        "ELF\2\1\1") +
                                 QByteArray(64, '\0')),
         "Файлы этого вида здесь не показываются"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString why = QString::fromUtf8(c.why);
        statusTexts.clear();
        ASSERT_TRUE(shows(c.path));
        EXPECT_TRUE(statusShows(why + ": " + c.path));
        EXPECT_EQ(evaluate(page(), "document.body.innerText").toString(), why + ".\n\n" + c.path);
        EXPECT_EQ(page()->title(), LocalPath(c.path).fileName().text());
    }
    // Nothing is left waiting on the FIFO: the next file shows as usual.
    ASSERT_TRUE(shows(file("after.htm", linkPage("after"))));
}

// A file the user may not read says so, not the engine's error: run as root, a helper
// process of the program's browser runs as another user.
TEST_F(WebBrowserTest, AnUnreadableFileSaysSo)
{
    const QString secret = file("private/page.htm", linkPage("private"));
    QStringList runAs;
    if (geteuid() == 0) {
        if (QStandardPaths::findExecutable("setpriv").isEmpty())
            GTEST_SKIP() << "running as root without setpriv";
        runAs = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    } else {
        ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0), 0);
    }
    TempDir home;
    ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0777), 0);
    const std::optional<ShownInAProcess> shown =
        showInAProcess(secret, home.path(), {.runAs = runAs});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "page.htm");
    EXPECT_TRUE(shown->statusTexts.contains("Нет доступа к файлу: " + secret))
        << shown->statusTexts.join(" | ").toStdString();
}

TEST_F(WebBrowserTest, EmptyPathShowsABlankPage)
{
    ASSERT_TRUE(shows(file("before blank.htm", linkPage("before blank"))));
    ASSERT_TRUE(loads(
        *browser, [&] { browser->navigate(LocalPath()); }, QUrl("about:blank")));
}

TEST_F(WebBrowserTest, StatusTextShowsPlainPathsOfLoadsAndHoveredLinks)
{
    const QString path = file("status.htm", linkPage("status"));
    ASSERT_TRUE(shows(path));
    // The engine also clears the hovered link while a page loads.
    statusTexts.removeAll(QString());
    EXPECT_EQ(statusTexts, (QStringList{"Загрузка: " + path, "Готово"}));

    statusTexts.clear();
    const QString elsewhere = files->filePath("elsewhere #2.htm");
    const QString remote = QStringLiteral("https://example.invalid/a%20b");
    emit page()->linkHovered(ShownFileUrl::forPath(LocalPath(elsewhere)).toString());
    emit page()->linkHovered(remote);
    emit page()->linkHovered(QString());
    EXPECT_EQ(statusTexts, (QStringList{elsewhere, remote, QString()}));
}

TEST_F(WebBrowserTest, FindBarCountsMatchesBothWaysAndClosesWithEscape)
{
    ASSERT_TRUE(shows(file("find.htm", htmlPage("find", "<p>лист, лист</p><p>Лист</p>"))));
    browser->showFindBar();
    FindBar *bar = browser->findBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    auto *field = bar->findChild<QLineEdit *>("findText");
    auto *matches = bar->findChild<QLabel *>("matches");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(matches, nullptr);
    EXPECT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    EXPECT_EQ(field->accessibleName(), "Найти на странице");
    const auto counted = [&](const QString &text) {
        return waitUntil([&] { return matches->text() == text; });
    };

    field->insert("лист"); // as typed
    EXPECT_TRUE(counted("1 из 3"));
    browser->findNext(false);
    EXPECT_TRUE(counted("2 из 3"));
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(counted("1 из 3"));
    browser->findNext(true);
    EXPECT_TRUE(counted("3 из 3"));
    field->insert("ок");
    EXPECT_TRUE(counted("Не найдено"));

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());

    // F3 on a closed bar searches its text again and shows the bar with the count.
    field->setText("лист");
    browser->findNext(false);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(waitUntil([&] { return matches->text().endsWith(" из 3"); }));
    QTest::keyClick(field, Qt::Key_Escape);
}

TEST_F(WebBrowserTest, FindWorksInAShownPdf)
{
    ASSERT_TRUE(shows(file("find.pdf", pdfShowing("listar"))));
    browser->showFindBar();
    auto *field = browser->findBar()->findChild<QLineEdit *>("findText");
    auto *matches = browser->findBar()->findChild<QLabel *>("matches");
    QTest::keyClicks(field, "listar");
    // The viewer answers only once it has read the document, some time after the page
    // finished loading; until then the user's F3 asks again.
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    EXPECT_TRUE(waitUntil([&] {
        if (sinceAsked.hasExpired(250)) {
            browser->findNext(false);
            sinceAsked.restart();
        }
        return matches->text() == "1 из 1";
    }));
    QTest::keyClick(field, Qt::Key_Escape);
}

TEST_F(WebBrowserTest, ZoomGoesByStepsAndStaysWithTheTab)
{
    ASSERT_TRUE(shows(file("zoom.htm", linkPage("zoom"))));
    QWebEngineView *view = browser->view();
    struct Step
    {
        int step;
        double factor;
    };
    for (const Step s : {Step{1, 1.1}, Step{1, 1.25}, Step{-1, 1.1}, Step{-1, 1.0}, Step{-1, 0.9},
                         Step{0, 1.0}, Step{1, 1.1}}) {
        browser->zoom(s.step);
        EXPECT_DOUBLE_EQ(view->zoomFactor(), s.factor);
    }
    // The next file in this tab keeps the size; another tab's browser has its own.
    ASSERT_TRUE(shows(file("zoom next.htm", linkPage("zoom next"))));
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.1);
    QtWebBrowser other(dialogs, dialogs, shell);
    const QString path = file("zoom other.htm", linkPage("other"));
    ASSERT_TRUE(shows(other, LocalPath(path)));
    EXPECT_DOUBLE_EQ(other.view()->zoomFactor(), 1.0);

    // Ctrl+wheel zooms the page under the mouse as well.
    browser->zoom(0);
    QWidget *surface = view->focusProxy();
    const QPointF at(50, 50);
    QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &wheel);
    EXPECT_TRUE(waitUntil([&] { return view->zoomFactor() > 1.0; }));
    browser->zoom(0);
}

// True when the file at `path` is a PDF document.
bool isPdf(const QString &path)
{
    QFile pdf(path);
    return pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-";
}

TEST_F(WebBrowserTest, PrintsThroughThePrintDialog)
{
    const QString path = file("print me.htm", htmlPage("print", "<h1>Печать</h1>"));
    ASSERT_TRUE(shows(path));

    browser->print(); // cancelled
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_FALSE(statusTexts.contains("Печать: " + path));

    const QString printed = files->filePath("printed.pdf");
    dialogs.printAnswers = {printed};
    browser->print();
    EXPECT_EQ(dialogs.printDialogs, 2);
    EXPECT_TRUE(statusShows("Напечатано: " + path));
    EXPECT_TRUE(statusTexts.contains("Печать: " + path));
    EXPECT_TRUE(isPdf(printed));

    // A page's own window.print() asks the same dialog.
    dialogs.printAnswers = {files->filePath("printed by page.pdf")};
    statusTexts.clear();
    page()->runJavaScript("window.print()");
    EXPECT_TRUE(waitUntil([&] { return dialogs.printDialogs == 3; }));
    EXPECT_TRUE(statusShows("Напечатано: " + path));
    EXPECT_TRUE(isPdf(files->filePath("printed by page.pdf")));
}

TEST_F(WebBrowserTest, SavesThePageAsPdfWhereTheUserChooses)
{
    const QString path = file("save me.htm", htmlPage("save", "<h1>Сохранить</h1>"));
    ASSERT_TRUE(shows(path));

    browser->saveAsPdf(); // cancelled
    ASSERT_EQ(dialogs.saveFiles.size(), 1);
    EXPECT_EQ(dialogs.saveFiles[0],
              "Сохранить как PDF|" + files->filePath("save me.pdf") + "|PDF (*.pdf)");

    const QString target = files->filePath("сохранено.pdf");
    dialogs.saveFileAnswers = {target};
    browser->saveAsPdf();
    EXPECT_TRUE(statusShows("Сохранено: " + target));
    EXPECT_TRUE(isPdf(target));
}

TEST_F(WebBrowserTest, PageMenuOffersThePageToolsAndNoDownloads)
{
    ASSERT_TRUE(shows(file("menu.htm", linkPage("menu"))));
    QAction find(QStringLiteral("Найти на странице..."));
    QAction print(QStringLiteral("Печать..."));
    browser->setPageActions({&find, &print});

    QMenu *menu = nullptr;
    ASSERT_TRUE(clickUntil(
        *browser->view(), QPoint(200, 200),
        [&] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu != nullptr;
        },
        Qt::RightButton));
    const QList<QAction *> items = menu->actions();
    menu->close();
    EXPECT_TRUE(items.contains(&find));
    EXPECT_TRUE(items.contains(&print));
    EXPECT_FALSE(items.contains(browser->view()->pageAction(QWebEnginePage::SavePage)));
    EXPECT_TRUE(items.contains(browser->view()->pageAction(QWebEnginePage::Back)));
    // The page's source would open empty, in a view of its own.
    EXPECT_FALSE(items.contains(browser->view()->pageAction(QWebEnginePage::ViewSource)));
    browser->setPageActions({});
}

// What the engine sees after prepareWebEngine() in a fresh process, with the sandbox
// variable and the engine's flags set beforehand as given (nullptr: not set).
QString preparedEngine(const char *sandbox, const char *flags)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QTWEBENGINE_DISABLE_SANDBOX");
    environment.remove("QTWEBENGINE_CHROMIUM_FLAGS");
    if (sandbox)
        environment.insert("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
    if (flags)
        environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    QProcess helper;
    helper.setProcessEnvironment(environment);
    helper.start(LISTAR_TEST_HELPERS_DIR "/web_engine_setup_helper", {});
    if (!helper.waitForFinished(EngineTimeoutMs) || helper.exitCode() != 0)
        return "helper failed";
    return QString::fromUtf8(helper.readAllStandardOutput());
}

TEST(WebEngineSetupTest, SandboxIsOffForRootOnlyAndAPresetStays)
{
    const QString policy = "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    EXPECT_EQ(preparedEngine(nullptr, nullptr), (geteuid() == 0 ? "1 0|" : " 0|") + policy);
    EXPECT_EQ(preparedEngine("0", nullptr), "0 0|" + policy);
}

TEST(WebEngineSetupTest, WebRtcStaysOffTheNetworkUnlessTheFlagsChooseAPolicy)
{
    const QString policy = "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    EXPECT_TRUE(preparedEngine("1", "--lang=ru").endsWith("|--lang=ru " + policy));
    EXPECT_TRUE(preparedEngine("1", "--force-webrtc-ip-handling-policy=default")
                    .endsWith("|--force-webrtc-ip-handling-policy=default"));
}

TEST(ScriptedWebBrowserTest, RecordsRequestsAndPlaysStatusTexts)
{
    ScriptedWebBrowsers browsers;
    QWidget page;
    std::unique_ptr<WebBrowser> made = browsers.factory()(&page);
    ASSERT_EQ(browsers.made.size(), 1u);
    ScriptedWebBrowser &browser = *browsers.made.front();
    EXPECT_EQ(made->widget()->parentWidget(), &page);

    QStringList texts;
    made->setStatusTextHandler([&](const QString &text) { texts << text; });
    made->navigate(LocalPath("/a/b.htm"));
    made->navigate(LocalPath());
    made->goBack();
    made->goForward();
    made->goForward();
    made->zoom(-1);
    made->findNext(true);
    browser.fireStatusText("Готово");

    EXPECT_EQ(browser.navigations, (QStringList{"/a/b.htm", QString()}));
    EXPECT_EQ(browser.backCalls, 1);
    EXPECT_EQ(browser.forwardCalls, 2);
    EXPECT_EQ(browser.toolCalls, (QStringList{"zoom -1", "findPrevious"}));
    EXPECT_EQ(texts, QStringList{"Готово"});
}

} // namespace
