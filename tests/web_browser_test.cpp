#include "platform/QtWebBrowser.h"
#include "support/QtPrinters.h"
#include "support/ScriptedWebBrowser.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

constexpr int LoadTimeoutMs = 30000;

QByteArray htmlPage(const QString &title)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title.toUtf8() +
           "</title></head><body><p><a href=\"elsewhere.htm\">link</a></p></body></html>";
}

// A one-page PDF that shows a line of text; the cross-reference table is computed from the
// real object offsets, so strict readers accept it too.
QByteArray pdfDocument()
{
    const QByteArray stream = "BT /F1 24 Tf 20 100 Td (listar) Tj ET";
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream +
            "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray xref =
        "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int i = 0; i < objects.size(); ++i) {
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xrefOffset = pdf.size();
    pdf += xref + "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return pdf;
}

// Runs `action` on a browser and waits until its view has finished loading `url`.
::testing::AssertionResult loads(QtWebBrowser &browser, const std::function<void()> &action,
                                 const QUrl &url)
{
    action();
    QWebEngineView *view = browser.view();
    if (!view)
        return ::testing::AssertionFailure() << "no view after the navigation";
    std::optional<QWebEngineLoadingInfo::LoadStatus> end;
    QObject listener;
    QObject::connect(view->page(), &QWebEnginePage::loadingChanged, &listener,
                     [&](const QWebEngineLoadingInfo &info) {
                         if (info.url() == url &&
                             info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                             end = info.status();
                     });
    if (!QTest::qWaitFor([&] { return end.has_value(); }, LoadTimeoutMs))
        return ::testing::AssertionFailure()
               << "no end of loading " << url.toString().toStdString();
    if (*end != QWebEngineLoadingInfo::LoadSucceededStatus)
        return ::testing::AssertionFailure() << "loading failed: " << url.toString().toStdString();
    if (view->url() != url)
        return ::testing::AssertionFailure()
               << "the view shows " << view->url().toString().toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult hasTitle(QtWebBrowser &browser, const QString &title)
{
    if (QTest::qWaitFor([&] { return browser.view()->title() == title; }, LoadTimeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "title " << browser.view()->title().toStdString();
}

// One shown window with one browser, shared by the cases that only need some browser:
// starting an engine is the slow part.
class WebBrowserTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        window = new QWidget;
        window->resize(640, 480);
        browser = new QtWebBrowser(window);
        (new QVBoxLayout(window))->addWidget(browser->widget());
        browser->setStatusTextHandler([](const QString &text) { statusTexts << text; });
        window->show();
        files = new TempDir;
    }

    static void TearDownTestSuite()
    {
        delete browser;
        delete window;
        delete files;
    }

    void SetUp() override { statusTexts.clear(); }

    static QString file(const QString &name, const QByteArray &content)
    {
        return files->createFile(name, content);
    }

    static inline QWidget *window = nullptr;
    static inline QtWebBrowser *browser = nullptr;
    static inline TempDir *files = nullptr;
    static inline QStringList statusTexts;
};

TEST_F(WebBrowserTest, ViewComesWithTheFirstFileOnly)
{
    QtWebBrowser fresh;
    ASSERT_NE(fresh.widget(), nullptr);
    EXPECT_EQ(fresh.view(), nullptr);

    fresh.goBack();
    fresh.goForward();
    fresh.navigate(LocalPath());
    EXPECT_EQ(fresh.view(), nullptr);

    const QString page = file("first.htm", htmlPage("first"));
    ASSERT_TRUE(loads(
        fresh, [&] { fresh.navigate(LocalPath(page)); }, QUrl::fromLocalFile(page)));
    EXPECT_EQ(fresh.view()->parentWidget(), fresh.widget());

    // With one page in the history there is nowhere to go.
    fresh.goBack();
    fresh.goForward();
    QCoreApplication::processEvents();
    EXPECT_EQ(fresh.view()->url(), QUrl::fromLocalFile(page));
    EXPECT_FALSE(fresh.view()->history()->canGoBack());
}

TEST_F(WebBrowserTest, PageMayGoBeforeItsBrowser)
{
    auto page = std::make_unique<QWidget>();
    QtWebBrowser browserOfPage(page.get());
    browserOfPage.navigate(LocalPath(file("going.htm", htmlPage("going"))));
    ASSERT_NE(browserOfPage.view(), nullptr);

    page.reset();
    EXPECT_EQ(browserOfPage.view(), nullptr);
    browserOfPage.goBack();
}

TEST_F(WebBrowserTest, ShowsHtmlAndPdfAndGoesBackAndForth)
{
    const QString html = file("page.htm", htmlPage("Страница"));
    const QString pdf = file("document.pdf", pdfDocument());

    ASSERT_TRUE(loads(
        *browser, [&] { browser->navigate(LocalPath(html)); }, QUrl::fromLocalFile(html)));
    EXPECT_TRUE(hasTitle(*browser, "Страница"));
    ASSERT_TRUE(loads(
        *browser, [&] { browser->navigate(LocalPath(pdf)); }, QUrl::fromLocalFile(pdf)));

    ASSERT_TRUE(loads(
        *browser, [&] { browser->goBack(); }, QUrl::fromLocalFile(html)));
    EXPECT_TRUE(hasTitle(*browser, "Страница"));
    ASSERT_TRUE(loads(
        *browser, [&] { browser->goForward(); }, QUrl::fromLocalFile(pdf)));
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
    };
    // Decoys for readings that cut at '#' or '?' or decode the percent signs.
    file("отчёт ", htmlPage("cut at #"));
    file("A b.htm", htmlPage("decoded"));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QString::fromUtf8(c.name), htmlPage(QString::fromUtf8(c.title)));
        ASSERT_TRUE(loads(
            *browser, [&] { browser->navigate(LocalPath(path)); }, QUrl::fromLocalFile(path)));
        EXPECT_EQ(browser->view()->url().toLocalFile(), path);
        EXPECT_TRUE(hasTitle(*browser, QString::fromUtf8(c.title)));
    }
}

TEST_F(WebBrowserTest, DoubledSlashOfTheRootFolderIsCleaned)
{
    // A file of the root folder arrives as "//name.htm"; a doubled slash anywhere reads
    // the same.
    const QString path = file("root style.htm", htmlPage("root style"));
    const QString doubled = "/" + path;
    ASSERT_TRUE(loads(
        *browser, [&] { browser->navigate(LocalPath(doubled)); }, QUrl::fromLocalFile(path)));
    EXPECT_TRUE(hasTitle(*browser, "root style"));
}

TEST_F(WebBrowserTest, EmptyPathShowsABlankPage)
{
    const QString page = file("before blank.htm", htmlPage("before blank"));
    ASSERT_TRUE(loads(
        *browser, [&] { browser->navigate(LocalPath(page)); }, QUrl::fromLocalFile(page)));
    ASSERT_TRUE(loads(
        *browser, [&] { browser->navigate(LocalPath()); }, QUrl("about:blank")));
}

TEST_F(WebBrowserTest, StatusTextFollowsLoadingAndHoveredLinks)
{
    const QString page = file("status.htm", htmlPage("status"));
    ASSERT_TRUE(loads(
        *browser, [&] { browser->navigate(LocalPath(page)); }, QUrl::fromLocalFile(page)));
    // The engine also clears the hovered link while a page loads.
    statusTexts.removeAll(QString());
    EXPECT_EQ(statusTexts, (QStringList{"Загрузка: " + page, "Готово"}));

    statusTexts.clear();
    const QString link = QUrl::fromLocalFile(files->filePath("elsewhere.htm")).toString();
    emit browser->view()->page()->linkHovered(link);
    emit browser->view()->page()->linkHovered(QString());
    EXPECT_EQ(statusTexts, (QStringList{link, QString()}));
}

// What the engine sees after prepareWebEngine() in a fresh process, with the sandbox
// variable set beforehand to `preset` (nullptr: not set).
QString preparedEngine(const char *preset)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QTWEBENGINE_DISABLE_SANDBOX");
    if (preset)
        environment.insert("QTWEBENGINE_DISABLE_SANDBOX", preset);
    QProcess helper;
    helper.setProcessEnvironment(environment);
    helper.start(LISTAR_TEST_HELPERS_DIR "/web_engine_setup_helper", {});
    if (!helper.waitForFinished(LoadTimeoutMs) || helper.exitCode() != 0)
        return "helper failed";
    return QString::fromUtf8(helper.readAllStandardOutput());
}

TEST(WebEngineSetupTest, SandboxIsOffForRootOnlyAndAPresetStays)
{
    EXPECT_EQ(preparedEngine(nullptr), geteuid() == 0 ? "1 1" : " 1");
    EXPECT_EQ(preparedEngine("0"), "0 1");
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
    browser.fireStatusText("Готово");

    EXPECT_EQ(browser.navigations, (QStringList{"/a/b.htm", QString()}));
    EXPECT_EQ(browser.backCalls, 1);
    EXPECT_EQ(browser.forwardCalls, 2);
    EXPECT_EQ(texts, QStringList{"Готово"});
}

} // namespace
