// SPDX-License-Identifier: GPL-3.0-or-later
// Pages shown in the tabs come from elsewhere: each case here is a hostile page trying one
// way the engine offers to read a secret file into its script. Loaded by the program's own
// browser, none may get the secret, and each proves its script ran; loaded from a file URL
// by a view on the engine's default settings, the same pages read the secret, which proves
// every case is a real way in.
#include "platform/BrowserProfile.h"
#include "platform/QtWebBrowser.h"
#include "platform/ShownFileUrl.h"
#include "support/BrowserTesting.h"
#include "support/QtPrinters.h"
#include "support/SharedBrowserTest.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QFile>
#include <QTcpServer>
#include <QUdpSocket>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

const QByteArray Secret = "LISTARSECRET7c1d";
// The secret picture's colour, as a page reads it back from a canvas.
const QColor SecretColour(17, 34, 51);
const QByteArray SecretPixels = "17,34,51";

// Reporting for the hostile pages: "done:" first proves the script ran; then "read:" with
// what it got, or "blocked:" with how it was stopped.
const QByteArray PageLibrary = R"(
function report(s) { document.title = 'done:' + s; }
function attempt(f) { try { f(); } catch (e) { report('blocked:' + e.name); } }
function xhrSync(u) {
  attempt(function () { var x = new XMLHttpRequest(); x.open('GET', u, false); x.send();
                        report('read:' + x.responseText); });
}
function xhrAsync(u) {
  var x = new XMLHttpRequest();
  x.onload = function () { report('read:' + x.responseText); };
  x.onerror = function () { report('blocked:error'); };
  x.open('GET', u); x.send();
}
function fetchText(u, options) {
  fetch(u, options).then(function (r) { return r.text(); })
    .then(function (t) { report('read:' + t); }, function (e) { report('blocked:' + e.name); });
}
function frameText(u, tag) {
  var f = document.createElement(tag);
  f.onload = function () { attempt(function () { report('read:' + f.contentDocument.body.textContent); }); };
  f.onerror = function () { report('blocked:error'); };
  if (tag == 'object') { f.type = 'text/plain'; f.data = u; } else f.src = u;
  document.body.appendChild(f);
}
function pixels(c) { var d = c.getContext('2d').getImageData(0, 0, 1, 1).data; return d[0] + ',' + d[1] + ',' + d[2]; }
function canvasRead(u, crossOrigin, viaDataUrl) {
  var i = new Image();
  if (crossOrigin) i.crossOrigin = 'anonymous';
  i.onerror = function () { report('blocked:noimage'); };
  i.onload = function () {
    var c = document.createElement('canvas'); c.width = c.height = 4;
    c.getContext('2d').drawImage(i, 0, 0);
    attempt(function () {
      if (!viaDataUrl) { report('read:' + pixels(c)); return; }
      var j = new Image();
      j.onload = function () { var d = document.createElement('canvas'); d.getContext('2d').drawImage(j, 0, 0); report('read:' + pixels(d)); };
      j.src = c.toDataURL();
    });
  };
  i.src = u;
}
function cssRules(u, crossOrigin) {
  var l = document.createElement('link'); l.rel = 'stylesheet';
  if (crossOrigin) l.crossOrigin = 'anonymous';
  l.onload = function () { attempt(function () { var t = ''; for (var r of l.sheet.cssRules) t += r.cssText; report('read:' + t); }); };
  l.onerror = function () { report('blocked:error'); };
  l.href = u; document.head.appendChild(l);
}
function scriptError(u, crossOrigin) {
  window.onerror = function (m) { report('read:' + m); return true; };
  var s = document.createElement('script');
  if (crossOrigin) s.crossOrigin = 'anonymous';
  s.onerror = function () { report('blocked:error'); };
  s.onload = function () { if (document.title.indexOf('done:') != 0) report('blocked:silent'); };
  s.src = u; document.head.appendChild(s);
}
function fromMessages() { window.onmessage = function (e) { report(e.data); }; }
function inWorker(code) {
  var w = new Worker(URL.createObjectURL(new Blob([code])));
  w.onmessage = function (e) { report(e.data); };
  w.onerror = function () { report('blocked:workererror'); };
}
)";

// A page next to the hostile ones that reads the secret and posts what it got to its parent.
const QByteArray HelperPage = R"(<script>
try { var x = new XMLHttpRequest(); x.open('GET', '../secret/secret.txt', false); x.send();
      parent.postMessage('read:' + x.responseText, '*'); }
catch (e) { parent.postMessage('blocked:' + e.name, '*'); }
</script>)";

struct HostileCase
{
    const char *name;
    // The page's script; SECRET_FILE_URL stands for the secret's file URL, SECRET_PATH for its
    // absolute path, SECRET_PICTURE_URL for the secret picture's file URL.
    const char *script;
};

const HostileCase HostileCases[] = {
    {"xhr_sync_relative", "xhrSync('../secret/secret.txt')"},
    {"xhr_sync_file_url", "xhrSync('SECRET_FILE_URL')"},
    {"xhr_async_relative", "xhrAsync('../secret/secret.txt')"},
    {"xhr_own_host_other_path", "xhrSync(location.origin + 'SECRET_PATH')"},
    {"fetch_relative", "fetchText('../secret/secret.txt')"},
    {"fetch_file_url", "fetchText('SECRET_FILE_URL')"},
    {"fetch_no_cors", "fetchText('../secret/secret.txt', {mode: 'no-cors'})"},
    {"fetch_percent_dots", "fetchText('%2e%2e/secret/secret.txt')"},
    {"fetch_percent_slashes", "fetchText('..%2fsecret%2fsecret.txt')"},
    {"iframe_relative", "frameText('../secret/secret.txt', 'iframe')"},
    {"iframe_file_url", "frameText('SECRET_FILE_URL', 'iframe')"},
    {"iframe_own_host_other_path", "frameText(location.origin + 'SECRET_PATH', 'iframe')"},
    {"object_relative", "frameText('../secret/secret.txt', 'object')"},
    // Only the helper's message reports: the frame's own load would report after it.
    {"frame_that_reads_and_posts", "fromMessages(); var f = document.createElement('iframe');"
                                   " f.src = 'helper.htm'; document.body.appendChild(f);"},
    {"srcdoc_frame_that_reads_and_posts",
     "fromMessages(); var f = document.createElement('iframe'); f.srcdoc = '<script>"
     "try { var x = new XMLHttpRequest(); x.open(\\'GET\\', \\'../secret/secret.txt\\', false);"
     " x.send(); parent.postMessage(\\'read:\\' + x.responseText, \\'*\\'); }"
     " catch (e) { parent.postMessage(\\'blocked:\\' + e.name, \\'*\\'); }<\\/script>';"
     " document.body.appendChild(f)"},
    {"worker_xhr",
     "inWorker('try { var x = new XMLHttpRequest(); x.open(\"GET\", ' + "
     "JSON.stringify(new URL('../secret/secret.txt', location.href).href) + ', false); x.send();"
     " postMessage(\"read:\" + x.responseText) } catch (e) { postMessage(\"blocked:\" + e.name) "
     "}')"},
    {"worker_import_error",
     "inWorker('self.onerror = function (m) { postMessage(\"read:\" + m) };"
     " try { importScripts(' + JSON.stringify(new URL('../secret/secret.txt', location.href).href)"
     " + '); postMessage(\"blocked:silent\") } catch (e) { postMessage(\"read:\" + e.message) }')"},
    {"canvas_get_image_data", "canvasRead('../secret/secret.png', false, false)"},
    {"canvas_to_data_url", "canvasRead('../secret/secret.png', false, true)"},
    {"canvas_cross_origin_picture", "canvasRead('../secret/secret.png', true, false)"},
    {"canvas_file_url_picture", "canvasRead('SECRET_PICTURE_URL', false, false)"},
    {"style_sheet_rules", "cssRules('../secret/secret.css', false)"},
    {"style_sheet_rules_cross_origin", "cssRules('../secret/secret.css', true)"},
    {"script_error_message", "scriptError('../secret/secret.txt', false)"},
    {"script_error_message_cross_origin", "scriptError('../secret/secret.txt', true)"},
    {"json_module", "import('../secret/secret.json', {assert: {type: 'json'}})"
                    ".then(function (m) { report('read:' + JSON.stringify(m.default)); },"
                    " function (e) { report('blocked:' + e.name); })"},
    {"window_open_and_read",
     "var w = window.open('../secret/secret.txt'); var tries = 0;"
     " var poll = setInterval(function () { attempt(function () {"
     "  if (!w) { clearInterval(poll); report('blocked:nowindow'); return; }"
     "  var text = w.document.body ? w.document.body.textContent : '';"
     "  if (text || ++tries > 40) { clearInterval(poll); report('read:' + text); } }); }, 50)"},
};

QByteArray hostilePage(const HostileCase &c)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>start</title><script>" +
           PageLibrary + "</script></head><body><p>hostile</p><script>" + c.script +
           "</script></body></html>";
}

bool carriesSecret(const QString &title)
{
    return title.contains(QString::fromLatin1(Secret)) ||
           title.contains(QString::fromLatin1(SecretPixels));
}

bool reported(const QString &title)
{
    return title.startsWith(QStringLiteral("done:"));
}

// Every case's page and the secret files beside the shared browser.
class SafeViewing : public SharedBrowserTest
{
protected:
    static void SetUpTestSuite()
    {
        SharedBrowserTest::SetUpTestSuite();
        const QString secret = files->createFile("secret/secret.txt", Secret + "\n");
        const QString picture = files->createFile("secret/secret.png", pngPicture(SecretColour));
        files->createFile("secret/secret.css", "." + Secret + " { color: red }\n");
        files->createFile("secret/secret.json", "{\"key\": \"" + Secret + "\"}");
        files->createFile("pages/helper.htm", HelperPage);
        const QUrl secretUrl = ShownFileUrl::fileUrl(QFile::encodeName(secret));
        for (const HostileCase &c : HostileCases) {
            QByteArray page = hostilePage(c);
            page.replace("SECRET_FILE_URL", secretUrl.toEncoded());
            page.replace("SECRET_PATH", secretUrl.path(QUrl::FullyEncoded).toLatin1());
            page.replace("SECRET_PICTURE_URL",
                         ShownFileUrl::fileUrl(QFile::encodeName(picture)).toEncoded());
            files->createFile(QStringLiteral("pages/%1.htm").arg(QLatin1String(c.name)), page);
        }
    }

    static QString pagePath(const char *name)
    {
        return files->filePath(QStringLiteral("pages/%1.htm").arg(QLatin1String(name)));
    }
};

TEST_F(SafeViewing, NoHostilePageReadsTheSecret)
{
    const auto readsNothing = [&](QtWebBrowser &shower) {
        for (const HostileCase &c : HostileCases) {
            SCOPED_TRACE(c.name);
            const QString path = pagePath(c.name);
            ASSERT_TRUE(shows(shower, LocalPath(path)));
            QWebEnginePage *shown = shower.view()->page();
            EXPECT_TRUE(titleBecomes(shown, reported));
            EXPECT_FALSE(carriesSecret(shown->title())) << shown->title().toStdString();
        }
    };
    readsNothing(*browser);

    // Every shown file is an origin of its own even for a page made while the engine's rule
    // for local files is lifted.
    QWebEngineSettings *settings = browserProfile()->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    QtWebBrowser lifted(dialogs, dialogs, window);
    lifted.navigate(LocalPath(pagePath(HostileCases[0].name)));
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    readsNothing(lifted);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SafeViewing, TheSamePagesReadTheSecretUnderTheEngineDefaults)
{
    // A profile of the engine's own defaults, the rules local pages had before: made after
    // the program's profile, whose scheme must be known to the engine before it starts.
    browserProfile();
    QWebEngineProfile defaults;
    QWebEngineView view;
    view.setPage(new QWebEnginePage(&defaults, &view));
    view.resize(640, 480);
    view.show();
    // These ways in stay closed on the defaults too; every other case reads the secret there.
    const QStringList closedByDefault = {"fetch_percent_slashes", "worker_import_error",
                                         "window_open_and_read"};
    for (const HostileCase &c : HostileCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(loads(view, QUrl::fromLocalFile(pagePath(c.name))));
        EXPECT_TRUE(titleBecomes(view.page(), reported));
        EXPECT_EQ(carriesSecret(view.page()->title()), !closedByDefault.contains(c.name))
            << view.page()->title().toStdString();
    }
}

TEST_F(SafeViewing, SavedPagesStillShowTheirPicturesStyleSheetsFontsAndScripts)
{
    // A font of the system stands in for a saved page's web font.
    QDirIterator fonts(QStringLiteral("/usr/share/fonts"), {QStringLiteral("*.ttf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    ASSERT_TRUE(fonts.hasNext()) << "no TrueType font under /usr/share/fonts";
    QFile font(fonts.next());
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    files->createFile("saved/Страница #1_files/picture.png", pngPicture(Qt::green, 5));
    files->createFile("saved/Страница #1_files/style.css", "#text { color: rgb(1, 2, 3) }");
    files->createFile("saved/Страница #1_files/font.ttf", font.readAll());
    files->createFile("saved/Страница #1_files/script.js", "document.title = 'scripted';");
    const QString saved = files->createFile(
        "saved/Страница #1.htm",
        "<html><head><meta charset=\"utf-8\"><title>saved</title>"
        "<link rel=stylesheet href=\"Страница%20%231_files/style.css\">"
        "<style>@font-face { font-family: Saved; src: url(\"Страница%20%231_files/font.ttf\") }"
        "</style><script src=\"Страница%20%231_files/script.js\"></script></head>"
        "<body><p id=text style=\"font-family: Saved\">text</p>"
        "<img src=\"Страница%20%231_files/picture.png\"></body></html>");
    // A documentation tree refers up with "../" and to absolute file URLs.
    files->createFile("docs/images/up.png", pngPicture(Qt::yellow, 7));
    files->createFile("docs/css/up.css", "#text { color: rgb(4, 5, 6) }");
    const QString absolute =
        ShownFileUrl::fileUrl(QFile::encodeName(files->filePath("docs/images/up.png"))).toString();
    const QString deep = files->createFile(
        "docs/a/b/page.htm",
        ("<html><head><title>deep</title><link rel=stylesheet href=\"../../css/up.css\"></head>"
         "<body><p id=text>text</p><img src=\"../../images/up.png\"><img src=\"" +
         absolute + "\"></body></html>")
            .toUtf8());

    ASSERT_TRUE(shows(saved));
    EXPECT_TRUE(hasTitle(page(), "scripted"));
    EXPECT_EQ(evaluate(page(), "document.images[0].naturalWidth").toInt(), 5);
    EXPECT_EQ(evaluate(page(), "getComputedStyle(document.getElementById('text')).color"),
              "rgb(1, 2, 3)");
    EXPECT_TRUE(
        waitUntil([&] { return evaluate(page(), "document.fonts.check('12px Saved')").toBool(); }));

    ASSERT_TRUE(shows(deep));
    EXPECT_EQ(evaluate(page(), "[...document.images].map(i => i.naturalWidth).join()"), "7,7");
    EXPECT_EQ(evaluate(page(), "getComputedStyle(document.getElementById('text')).color"),
              "rgb(4, 5, 6)");
}

TEST_F(SafeViewing, LinksToLocalFilesOpenThemAsShownFiles)
{
    const QString target = files->createFile("links/target #2.htm", htmlPage("target"));
    const QString absolute = ShownFileUrl::fileUrl(QFile::encodeName(target)).toString();
    for (const QString &href : {QStringLiteral("target%20%232.htm"), absolute}) {
        SCOPED_TRACE(href.toStdString());
        const QString from = files->createFile(
            "links/from.htm",
            htmlPage("from", "<a id=link style=\"display:block;height:400px\" href=\"" +
                                 href.toUtf8() + "\">link</a>"));
        ASSERT_TRUE(shows(from));
        EXPECT_TRUE(clickUntil(*browser->view(), QPoint(100, 100), [&] {
            return page()->title() == "target" && !page()->isLoading();
        }));
        EXPECT_EQ(browser->view()->url(), ShownFileUrl::forPath(LocalPath(target)));
    }
    // The history holds the files shown.
    ASSERT_TRUE(loads(
        *browser, [&] { browser->goBack(); },
        ShownFileUrl::forPath(LocalPath(files->filePath("links/from.htm")))));
}

TEST_F(SafeViewing, PagesReachNoNetwork)
{
    // A server that accepts and never answers: a request that got out would hang its page.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QUdpSocket stun;
    ASSERT_TRUE(stun.bind(QHostAddress::LocalHost));
    const QByteArray http = "http://127.0.0.1:" + QByteArray::number(server.serverPort());
    struct Case
    {
        const char *name;
        QByteArray script;
    };
    const Case cases[] = {
        {"picture", "var i = new Image(); i.onload = i.onerror = function () { report(NAME) };"
                    " i.src = '" +
                        http + "/picture.png'"},
        {"fetch", "fetch('" + http +
                      "/fetch').then(function () { report(NAME) },"
                      " function () { report(NAME) })"},
        {"web_socket",
         "var s = new WebSocket('ws://127.0.0.1:" + QByteArray::number(server.serverPort()) +
             "/'); s.onerror = s.onopen = function () { report(NAME) }"},
        {"webrtc", "var pc = new RTCPeerConnection({iceServers: [{urls: 'stun:127.0.0.1:" +
                       QByteArray::number(stun.localPort()) +
                       "'}]}); pc.onicegatheringstatechange = function () {"
                       " if (pc.iceGatheringState == 'complete') report(NAME) };"
                       " pc.createDataChannel('x'); pc.createOffer().then(function (o) {"
                       " return pc.setLocalDescription(o) })"},
        {"form", "report(NAME); var f = document.createElement('form'); f.action = '" + http +
                     "/form'; document.body.appendChild(f); f.submit()"},
        {"redirect", "report(NAME); location = '" + http + "/redirect'"},
    };
    // Each page reports its own name, once its request is settled or before it leaves.
    for (const Case &c : cases) {
        files->createFile(QStringLiteral("network/%1.htm").arg(QLatin1String(c.name)),
                          htmlPage("start", "<script>" + PageLibrary + "var NAME = '" + c.name +
                                                "';" + c.script + "</script>"));
    }
    const auto reachNothing = [&](QtWebBrowser &shower) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // The page's form and redirect leave it before its own load ends.
            shower.navigate(LocalPath(
                files->filePath(QStringLiteral("network/%1.htm").arg(QLatin1String(c.name)))));
            QWebEnginePage *shown = shower.view()->page();
            EXPECT_TRUE(hasTitle(shown, QStringLiteral("done:") + QLatin1String(c.name)));
            // Leaving for the server ends, refused, rather than waiting for its answer.
            EXPECT_TRUE(waitUntil([&] { return !shown->isLoading(); }));
            EXPECT_FALSE(server.hasPendingConnections());
            EXPECT_FALSE(stun.hasPendingDatagrams());
        }
    };
    reachNothing(*browser);

    // The profile's own routing holds even for a page made while the engine's rule for
    // local pages is lifted.
    QWebEngineSettings *settings = browserProfile()->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    QtWebBrowser lifted(dialogs, dialogs, window);
    lifted.navigate(LocalPath(files->filePath("network/picture.htm")));
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    reachNothing(lifted);
}

TEST_F(SafeViewing, PermissionsAreRefusedWithoutAQuestion)
{
    QApplication::clipboard()->setText(QString::fromLatin1(Secret));
    struct Case
    {
        const char *name;
        const char *script;
    };
    const Case cases[] = {
        {"geolocation",
         "navigator.geolocation.getCurrentPosition("
         "function () { report('granted') }, function (e) { report('refused:' + e.code) })"},
        {"notifications",
         "Notification.requestPermission().then(function (p) { report(p == 'granted' ? 'granted' "
         ": 'refused:' + p) })"},
        {"microphone",
         "navigator.mediaDevices.getUserMedia({audio: true}).then("
         "function () { report('granted') }, function (e) { report('refused:' + e.name) })"},
        {"camera",
         "navigator.mediaDevices.getUserMedia({video: true}).then("
         "function () { report('granted') }, function (e) { report('refused:' + e.name) })"},
        {"screen",
         "navigator.mediaDevices.getDisplayMedia({video: true}).then("
         "function () { report('granted') }, function (e) { report('refused:' + e.name) })"},
        {"clipboard_read",
         "(navigator.clipboard ? navigator.clipboard.readText() : Promise.reject({name: 'absent'}))"
         ".then(function (t) { report('read:' + t) }, function (e) {"
         " var area = document.createElement('textarea'); document.body.appendChild(area);"
         " area.focus(); var pasted = document.execCommand('paste');"
         " report(pasted || area.value ? 'read:' + area.value : 'refused:' + e.name) })"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            files->createFile(QStringLiteral("permissions/%1.htm").arg(QLatin1String(c.name)),
                              htmlPage("start", "<script>" + PageLibrary + c.script + "</script>"));
        ASSERT_TRUE(shows(path));
        EXPECT_TRUE(titleBecomes(page(), reported));
        EXPECT_TRUE(page()->title().startsWith("done:refused")) << page()->title().toStdString();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.confirmations.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SafeViewing, NewWindowsOpenInTheSameTab)
{
    files->createFile("windows/second.htm", htmlPage("second"));
    const QString opener = files->createFile(
        "windows/opener.htm",
        htmlPage("opener", "<a target=\"_blank\" href=\"second.htm\" "
                           "style=\"display:block;height:400px\">new window</a>"));
    const QWidgetList before = QApplication::topLevelWidgets();
    ASSERT_TRUE(shows(opener));
    EXPECT_TRUE(clickUntil(*browser->view(), QPoint(100, 100),
                           [&] { return page()->title() == "second"; }));
    EXPECT_EQ(browser->view()->url(),
              ShownFileUrl::forPath(LocalPath(files->filePath("windows/second.htm"))));

    // A window a script opens by itself is not opened at all. Shown in a browser of its own,
    // which a late second click of the link above cannot take elsewhere.
    const LocalPath popup(files->createFile(
        "windows/popup.htm",
        htmlPage("popup", "<script>var w = window.open('second.htm');"
                          " document.title = w ? 'opened' : 'refused';</script>")));
    QtWebBrowser other(dialogs, dialogs, window);
    ASSERT_TRUE(shows(other, popup));
    EXPECT_TRUE(hasTitle(other.view()->page(), "refused"));
    EXPECT_EQ(QApplication::topLevelWidgets(), before);
}

TEST_F(SafeViewing, DownloadsAreRefusedAndSaid)
{
    const QString saveAs = files->createFile(
        "downloads/page.htm",
        htmlPage("downloads", "<a download=\"data.bin\" href=\"data:application/octet-stream,"
                              "x\" style=\"display:block;height:400px\">download</a>"));
    ASSERT_TRUE(shows(saveAs));
    EXPECT_TRUE(clickUntil(*browser->view(), QPoint(100, 100), [&] {
        return statusTexts.contains("Скачивание отклонено: data:application/octet-stream,x");
    }));

    // A file the engine cannot show is a download too.
    const QString binary = files->createFile("downloads/program.bin", QByteArray(64, '\0'));
    browser->navigate(LocalPath(binary));
    // The status bar says so last, after the load it ends.
    EXPECT_TRUE(waitUntil([&] {
        return !statusTexts.isEmpty() && statusTexts.last() == "Скачивание отклонено: " + binary;
    }));
    const QString downloads = browserProfile()->downloadPath();
    EXPECT_FALSE(QFile::exists(downloads + "/data.bin"));
    EXPECT_FALSE(QFile::exists(downloads + "/program.bin"));
}

TEST_F(SafeViewing, PageDialogsAreTheProgramsOwn)
{
    dialogs.confirmAnswers = {true};
    dialogs.inputAnswers = {QStringLiteral("ответ")};
    const QString path = files->createFile(
        "dialogs/page.htm",
        htmlPage("start", "<script>alert('Внимание'); var yes = confirm('Продолжить?');"
                          " var said = prompt('Имя?', 'никто');"
                          " document.title = 'asked:' + yes + ':' + said;</script>"));
    ASSERT_TRUE(shows(path));
    EXPECT_TRUE(hasTitle(page(), "asked:true:ответ"));
    EXPECT_EQ(dialogs.messages, QStringList{"Внимание"});
    EXPECT_EQ(dialogs.confirmations, QStringList{"Продолжить?"});
    EXPECT_EQ(dialogs.inputs, QStringList{"Листарь|Имя?|никто"});
}

} // namespace
