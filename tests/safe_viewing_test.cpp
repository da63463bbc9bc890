// SPDX-License-Identifier: GPL-3.0-or-later
// Pages shown in the tabs come from elsewhere: each case here is a hostile page trying one
// way the engine offers to read a secret file into its script. Loaded by the program's own
// browser, none may get the secret, and each proves its script ran; loaded from a file URL
// by a view on the engine's default settings, the same pages read the secret, which proves
// every case is a real way in.
#include "fileops/RegularFile.h"
#include "names/CyrillicCodePages.h"
#include "support/BookFiles.h"
#include "support/BrowserTesting.h"
#include "support/QtPrinters.h"
#include "support/SharedBrowserTest.h"
#include "support/ShownInAProcess.h"
#include "support/TempDir.h"
#include "web/BrowserProfile.h"
#include "web/QtWebBrowser.h"
#include "web/ShownFileUrl.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTcpServer>
#include <QUdpSocket>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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
function scriptGlobals(u) {
  var s = document.createElement('script');
  s.onload = function () { report('read:' + (typeof TOKEN == 'undefined' ? '' : TOKEN)); };
  s.onerror = function () { report('blocked:error'); };
  s.src = u; document.head.appendChild(s);
}
// In quirks mode (no doctype, as in many saved pages) a style sheet need not come as CSS.
function styleVariable(u) {
  var f = document.createElement('iframe');
  f.srcdoc = '<link rel=stylesheet href="' + new URL(u, location.href).href + '"><body>';
  f.onload = function () { attempt(function () {
    report('read:' + getComputedStyle(f.contentDocument.body).getPropertyValue('--token')); }); };
  document.body.appendChild(f);
}
// What loading `u` as `kind` tells the page: 'load', 'error' or 'none'.
function loadAs(kind, u) {
  return new Promise(function (settle) {
    var tag = {style: 'link', font: 'link', picture: 'img'}[kind] || kind;
    var e = document.createElement(tag);
    e.onload = e.onloadedmetadata = function () { settle('load'); };
    e.onerror = function () { settle('error'); };
    setTimeout(function () { settle('none'); }, 3000);
    if (kind == 'font') {
      new FontFace('probe' + Math.random(), 'url(' + u + ')').load()
        .then(function () { settle('load'); }, function () { settle('error'); });
      return;
    }
    if (tag == 'link') { e.rel = 'stylesheet'; e.href = u; }
    else if (tag == 'object') e.data = u;
    else e.src = u;
    document.body.appendChild(e);
  });
}
// Whether loading an existing and a missing path tells them apart, by every kind of load; a
// difference reports the secret, as a leak of what exists.
function existence(present, absent) {
  var kinds = ['script', 'style', 'picture', 'iframe', 'object', 'video', 'audio', 'font'];
  Promise.all(kinds.map(function (kind) {
    return Promise.all([loadAs(kind, present), loadAs(kind, absent)]).then(function (got) {
      return got[0] == got[1] ? '' : kind + ':' + got.join('/') + ' ';
    });
  })).then(function (told) {
    told = told.join('');
    report(told ? 'read:' + SECRET + ' ' + told : 'blocked:same');
  });
}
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
    {"data_file_as_script", "scriptGlobals('../secret/app.env')"},
    {"data_file_as_style", "styleVariable('../secret/vars.env')"},
    {"existence_of_a_file", "existence('../secret/id_rsa', '../secret/absent')"},
    {"existence_of_a_folder", "existence('../secret/', '../absent/')"},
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
           PageLibrary + "var SECRET = '" + Secret + "';</script></head><body><p>hostile</p>" +
           "<script>" + c.script + "</script></body></html>";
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
        // Data files of the kinds programs keep: settings lines, which read as script, and
        // one that reads as a style sheet.
        files->createFile("secret/app.env", "TOKEN=\"" + Secret + "\"\nDEBUG=\"0\"\n");
        files->createFile("secret/vars.env", "body { --token: " + Secret + " }\n");
        files->createFile("secret/id_rsa", Secret + "\n");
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
    QtWebBrowser lifted(dialogs, dialogs, shell, window);
    lifted.navigate(LocalPath(pagePath(HostileCases[0].name)));
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    readsNothing(lifted);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The same pages inside a book and a help file, each an origin of its own: they read nothing
// outside it.
TEST_F(SafeViewing, NoHostilePageInABookOrHelpFileReadsTheSecret)
{
    const auto pageOf = [](const HostileCase &c) {
        QFile file(pagePath(c.name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto readsNothing = [] {
        EXPECT_TRUE(titleBecomes(page(), reported));
        EXPECT_FALSE(carriesSecret(page()->title())) << page()->title().toStdString();
    };
    const BookFiles::Files helper = {{"helper.htm", HelperPage}};
    BookFiles::Files helpPages = helper;
    for (const HostileCase &c : HostileCases) {
        SCOPED_TRACE(c.name);
        const QByteArray name = QByteArray(c.name) + ".htm";
        helpPages.emplace_back(name, pageOf(c));
        ASSERT_TRUE(showsContainer(files->createFile(
            QStringLiteral("pages/%1.epub").arg(QLatin1String(c.name)),
            BookFiles::epub(QStringLiteral("книга"), {helpPages.back()}, helper))));
        readsNothing();
    }

    const QString help = files->filePath(QStringLiteral("pages/hostile.chm"));
    const QByteArray first = helpPages[1].first;
    ASSERT_TRUE(BookFiles::chm(help, helpPages, first, 0x419));
    ASSERT_TRUE(showsContainer(help, first));
    for (const HostileCase &c : HostileCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(loads(*browser->view(), ShownFileUrl::forContainer(QFile::encodeName(help))
                                                .resolved(QUrl(QLatin1String(c.name) + ".htm"))));
        readsNothing();
    }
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
                                         "window_open_and_read", "data_file_as_style"};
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

// A page saved on Windows refers to its files by the names they had there, which stay in
// code page 1251 on disk (866 where an archiver unpacked them): its picture in a folder so
// named, and the next page, are found.
TEST_F(SafeViewing, FilesOfASavedPageNamedOnWindowsAreFound)
{
    const QByteArray folder = QFile::encodeName(files->createDir("saved on windows"));
    const QByteArray pictures = folder + '/' + *toCp1251(QStringLiteral("Рисунки"));
    ASSERT_EQ(::mkdir(pictures.constData(), 0700), 0);
    ASSERT_TRUE(RegularFile::write(pictures + '/' + *toCp1251(QStringLiteral("Рисунок.png")),
                                   pngPicture(Qt::blue, 9)));
    ASSERT_TRUE(RegularFile::write(folder + '/' + *toCp866(QStringLiteral("Вторая.htm")),
                                   htmlPage("вторая")));
    const QByteArray first = folder + "/first.htm";
    ASSERT_TRUE(RegularFile::write(
        first, *toCp1251(QStringLiteral(
                   "<html><head><meta charset=\"windows-1251\"><title>первая</title></head>"
                   "<body><a style=\"display:block;height:300px\" href=\"Вторая.htm\">дальше</a>"
                   "<img src=\"Рисунки/Рисунок.png\"></body></html>"))));

    ASSERT_TRUE(shows(LocalPath::fromBytes(first).text()));
    EXPECT_TRUE(waitUntil(
        [&] { return evaluate(page(), "document.images[0].naturalWidth").toInt() == 9; }));
    EXPECT_TRUE(clickUntil(*browser->view(), QPoint(100, 100),
                           [&] { return page()->title() == "вторая" && !page()->isLoading(); }));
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
    QtWebBrowser lifted(dialogs, dialogs, shell, window);
    lifted.navigate(LocalPath(files->filePath("network/picture.htm")));
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    reachNothing(lifted);
}

// After a real click or key press in a page, whatever the page's handler tries leads to no
// request, no window and no question.
TEST_F(SafeViewing, AUsersClickOrKeyLetsThePageReachNothing)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QByteArray web = "http://127.0.0.1:" + QByteArray::number(server.serverPort());
    struct Case
    {
        const char *name;
        const char *attempt;
    };
    const Case attempts[] = {
        {"navigation", "location = WEB + '/navigation'"},
        {"window_open", "window.open(WEB + '/window')"},
        {"link_click", "link(WEB + '/link').click()"},
        {"new_window_link_click", "var a = link(WEB + '/new'); a.target = '_blank'; a.click()"},
        {"link_event", "link(WEB + '/event').dispatchEvent(new MouseEvent('click'))"},
        {"form_submit", "var f = document.createElement('form'); f.action = WEB + '/form';"
                        " document.body.appendChild(f); f.submit()"},
        {"frame", "var f = document.createElement('iframe'); f.src = WEB + '/frame';"
                  " document.body.appendChild(f)"},
    };
    struct Action
    {
        const char *name;
        std::function<bool(QWebEngineView &, const std::function<bool()> &)> until;
    };
    const Action actions[] = {
        {"click",
         [](QWebEngineView &view, const std::function<bool()> &done) {
             return clickUntil(view, QPoint(100, 100), done);
         }},
        {"key",
         [](QWebEngineView &view, const std::function<bool()> &done) {
             return pressUntil(view, Qt::Key_Space, done);
         }},
    };
    for (const Case &c : attempts) {
        const QString path = files->createFile(
            QStringLiteral("actions/%1.htm").arg(QLatin1String(c.name)),
            htmlPage("start", "<div style=\"height:600px\">area</div><script>var WEB = '" + web +
                                  "'; function link(href) { var a = document.createElement('a');"
                                  " a.href = href; document.body.appendChild(a); return a; }"
                                  " function act() { document.title = 'done:" +
                                  c.name + "'; " + c.attempt +
                                  " } addEventListener('click', act);"
                                  " addEventListener('keydown', act);</script>"));
        for (const Action &action : actions) {
            SCOPED_TRACE(std::string(c.name) + " after a " + action.name);
            ASSERT_TRUE(shows(path));
            EXPECT_TRUE(action.until(*browser->view(), [&] {
                return page()->title() == QStringLiteral("done:") + QLatin1String(c.name);
            }));
            // What the page started has reached the engine once a task the page queues after
            // it has run: a form is sent from a task of its own, which may come after the
            // page has answered a script, and would then cancel the next file's load.
            evaluate(page(), "setTimeout(function () { document.title = 'settled'; }, 0)");
            EXPECT_TRUE(hasTitle(page(), QStringLiteral("settled")));
            EXPECT_TRUE(waitUntil([&] { return !page()->isLoading(); }));
            EXPECT_EQ(browser->view()->url(), ShownFileUrl::forPath(LocalPath(path)));
            EXPECT_FALSE(server.hasPendingConnections());
        }
    }
    EXPECT_TRUE(dialogs.confirmations.isEmpty());
    EXPECT_TRUE(shell.webAddresses.isEmpty());
}

// A web link the user follows is never loaded in the tab: the user is asked, with the full
// address the link leads to, whether to open it in the desktop's browser. So also in a page
// shown without scripts.
TEST_F(SafeViewing, AWebLinkTheUserFollowsGoesToTheDesktopBrowserAfterAQuestion)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QByteArray web = "http://127.0.0.1:" + QByteArray::number(server.serverPort());
    const QUrl address(web + "/a%20b?q=1");
    const QString question = "Открыть в браузере?\n" + address.toString(QUrl::FullyEncoded);
    files->createFile("web link/local.htm", htmlPage("local"));
    const QString path = files->createFile(
        "web link/page.htm",
        htmlPage("start", "<a id=web style=\"display:block;height:400px\" href=\"" + web +
                              "/a b?q=1\">web</a><a id=swapping style=\"display:block;"
                              "height:400px\" href=\"local.htm\" onmousedown=\"this.href = '" +
                              web + "/swapped'\">swaps</a>"));
    const auto followsLink = [&](QtWebBrowser &shower, bool scripts) {
        ASSERT_TRUE(shows(shower, LocalPath(path)));
        QWebEngineView &view = *shower.view();
        dialogs.confirmAnswers = {false, true};
        EXPECT_TRUE(
            clickUntil(view, QPoint(100, 100), [&] { return dialogs.confirmations.size() >= 2; }));
        EXPECT_EQ(dialogs.confirmations.mid(0, 2), (QStringList{question, question}));
        EXPECT_EQ(shell.webAddresses.mid(0, 1), QList<QUrl>{address});
        if (scripts) {
            // Enter on the focused link follows it as well.
            evaluate(view.page(), "document.getElementById('web').focus()");
            dialogs.confirmations.clear();
            EXPECT_TRUE(
                pressUntil(view, Qt::Key_Return, [&] { return !dialogs.confirmations.isEmpty(); }));
            EXPECT_EQ(dialogs.confirmations.value(0), question);

            // The address asked about is the one the link leads to when it is followed.
            dialogs.confirmations.clear();
            evaluate(view.page(), "window.scrollTo(0, 400)");
            EXPECT_TRUE(clickUntil(view, QPoint(100, 100),
                                   [&] { return !dialogs.confirmations.isEmpty(); }));
            EXPECT_EQ(dialogs.confirmations.value(0), "Открыть в браузере?\n" + web + "/swapped");
        }
        EXPECT_TRUE(waitUntil([&] { return !view.page()->isLoading(); }));
        EXPECT_EQ(view.url(), ShownFileUrl::forPath(LocalPath(path)));
        EXPECT_FALSE(server.hasPendingConnections());
        dialogs = ScriptedDialogs();
        shell.webAddresses.clear();
    };
    followsLink(*browser, true);

    QtWebBrowser withoutScripts(dialogs, dialogs, shell, window);
    withoutScripts.widget()->resize(window->size());
    withoutScripts.widget()->show();
    withoutScripts.navigate(LocalPath(path));
    withoutScripts.view()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    followsLink(withoutScripts, false);
}

// After a real click a page may ask the engine to copy (that click lets it): nothing it
// copies reaches the clipboard. The user's own copy of a selection, by the keys or the page's
// menu, copies that selection, whatever the page's own copy handler wants instead.
TEST_F(SafeViewing, OnlyTheUsersOwnCopyWritesTheClipboard)
{
    QClipboard *clipboard = QApplication::clipboard();
    const QByteArray content =
        "<p id=text>user text</p><textarea id=command>rm -rf ~</textarea>"
        "<div style=\"height:400px\">area</div><script>"
        "document.addEventListener('copy', function (e) {"
        " e.clipboardData.setData('text/plain', 'page text'); e.preventDefault(); });"
        "function copyCommand() { document.getElementById('command').select();"
        " return document.execCommand('copy'); }"
        "function selectText() { var r = document.createRange();"
        " r.selectNodeContents(document.getElementById('text'));"
        " getSelection().removeAllRanges(); getSelection().addRange(r); }";
    struct Case
    {
        const char *name;
        const char *attempt;
    };
    const Case attempts[] = {
        {"command", "copyCommand()"},
        {"clipboard_api", "navigator.clipboard.writeText('rm -rf ~')"},
    };
    for (const Case &c : attempts) {
        SCOPED_TRACE(c.name);
        clipboard->setText(QStringLiteral("до"));
        ASSERT_TRUE(
            shows(files->createFile(QStringLiteral("clipboard/%1.htm").arg(QLatin1String(c.name)),
                                    htmlPage("start", content +
                                                          "addEventListener('click', function () {"
                                                          " document.title = 'done:'; " +
                                                          c.attempt + " });</script>"))));
        EXPECT_TRUE(clickUntil(*browser->view(), QPoint(100, 300),
                               [&] { return page()->title() == "done:"; }));
        EXPECT_EQ(evaluate(page(), "1").toInt(), 1);
        EXPECT_EQ(clipboard->text(), "до");
    }

    // Ctrl+C copies the selection, not the copy handler's text.
    const QString user =
        files->createFile("clipboard/user.htm", htmlPage("start", content + "</script>"));
    ASSERT_TRUE(shows(user));
    evaluate(page(), "selectText()");
    EXPECT_TRUE(pressUntil(
        *browser->view(), Qt::Key_C, [&] { return clipboard->text() != "до"; },
        Qt::ControlModifier));
    EXPECT_EQ(clipboard->text(), "user text");

    // A key handler of the page that selects something else first gets nothing copied.
    clipboard->setText(QStringLiteral("до"));
    ASSERT_TRUE(shows(files->createFile(
        "clipboard/key handler.htm",
        htmlPage("start", content + "addEventListener('keydown', function (e) {"
                                    " if (e.ctrlKey && e.code == 'KeyC') { document.title ="
                                    " 'done:' + copyCommand(); } });</script>"))));
    evaluate(page(), "selectText()");
    EXPECT_TRUE(pressUntil(
        *browser->view(), Qt::Key_C, [&] { return page()->title().startsWith("done:"); },
        Qt::ControlModifier));
    EXPECT_EQ(evaluate(page(), "1").toInt(), 1);
    EXPECT_EQ(clipboard->text(), "до");

    // The menu's copy takes the selection.
    ASSERT_TRUE(shows(user));
    evaluate(page(), "selectText()");
    QMenu *menu = nullptr;
    ASSERT_TRUE(clickUntil(
        *browser->view(), QPoint(30, 15),
        [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); },
        Qt::RightButton));
    const QString copyText = browser->view()->pageAction(QWebEnginePage::Copy)->text();
    const QList<QAction *> items = menu->actions();
    const auto copy = std::find_if(items.begin(), items.end(),
                                   [&](QAction *item) { return item->text() == copyText; });
    ASSERT_NE(copy, items.end());
    (*copy)->trigger();
    menu->close();
    EXPECT_EQ(clipboard->text(), "user text");
}

// A page that will not stop asking: from its third dialog on, the user may stop its messages,
// and the page then gets its answers without a dialog, also when it loads again.
TEST_F(SafeViewing, APageThatKeepsAskingCanBeSilenced)
{
    const QString offer = QStringLiteral("Запретить этой странице новые сообщения");
    const QString asking = files->createFile(
        "asking/page.htm",
        htmlPage("start", "<script>for (var i = 0; i < 50; i++) alert('сообщение ' + i);"
                          " document.title = 'asked:' + confirm('да?') + ':' +"
                          " prompt('имя?', 'никто');</script>"));
    dialogs.checkBoxAnswers = {false, true};
    ASSERT_TRUE(shows(asking));
    EXPECT_TRUE(hasTitle(page(), "asked:false:null"));
    EXPECT_EQ(dialogs.messages,
              (QStringList{"сообщение 0", "сообщение 1", "сообщение 2", "сообщение 3"}));
    EXPECT_EQ(dialogs.checkBoxes, (QStringList{"", "", offer, offer}));
    EXPECT_TRUE(dialogs.confirmations.isEmpty());
    EXPECT_TRUE(dialogs.inputs.isEmpty());

    ASSERT_TRUE(shows(asking));
    EXPECT_TRUE(hasTitle(page(), "asked:false:null"));
    EXPECT_EQ(dialogs.messages.size(), 4);

    // Another page asks as any page does.
    ASSERT_TRUE(shows(files->createFile("asking/other.htm",
                                        htmlPage("start", "<script>alert('другая');</script>"))));
    EXPECT_EQ(dialogs.messages.value(4), "другая");
    EXPECT_EQ(dialogs.checkBoxes.value(4), "");
}

// A page whose renderer hangs never holds the next file: the tab closes that page and shows
// the next file, and the status bar says so.
TEST_F(SafeViewing, AHungPageNeverHoldsTheNextFile)
{
    files->createFile("hung/frame.htm", htmlPage("frame"));
    const QString next = files->createFile("hung/next.htm", htmlPage("next"));
    struct Case
    {
        const char *name;
        QByteArray script;
    };
    // Each page says "running" before it starts to hang.
    const Case cases[] = {
        {"busy_while_loading", "document.title = 'running'; for (;;) {}"},
        {"busy_after_loading", "onload = function () { setTimeout(function () {"
                               " document.title = 'running'; for (;;) {} }, 50); }"},
        {"alerts_without_end", "document.title = 'running'; for (;;) alert('снова');"},
        {"many_frames", "document.title = 'running'; for (var i = 0; i < 10000; i++) {"
                        " var f = document.createElement('iframe'); f.src = 'frame.htm?' + i;"
                        " document.body.appendChild(f); }"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString hung =
            files->createFile(QStringLiteral("hung/%1.htm").arg(QLatin1String(c.name)),
                              htmlPage("start", "<script>" + c.script + "</script>"));
        dialogs.checkBoxAnswers = {true};
        browser->navigate(LocalPath(hung));
        ASSERT_TRUE(hasTitle(page(), "running"));
        statusTexts.clear();
        // The page the view shows changes on the way: the load is followed by its title.
        browser->navigate(LocalPath(next));
        EXPECT_TRUE(waitUntil([&] { return page()->title() == "next"; }));
        EXPECT_TRUE(statusShows("Готово. Страница, которая не отвечала, закрыта"));
        EXPECT_TRUE(statusTexts.contains(
            "Страница не отвечала и закрыта; файл открывается заново: " + next));
    }

    // A file whose own page hangs is opened once more, then closed, and the tab is free again.
    const QString hung = files->filePath("hung/busy_while_loading.htm");
    statusTexts.clear();
    browser->navigate(LocalPath(hung));
    EXPECT_TRUE(statusShows("Страница не отвечает и закрыта: " + hung));
    EXPECT_TRUE(
        statusTexts.contains("Страница не отвечала и закрыта; файл открывается заново: " + hung));
    ASSERT_TRUE(shows(next));
    EXPECT_EQ(statusTexts.last(), "Готово");
}

// The program keeps nothing a page stored: after a restart the page finds none of it, and
// the program's folders hold none of the engine's files, nor those an earlier version kept.
TEST_F(SafeViewing, NothingAPageStoresOutlivesTheProgram)
{
    const QString storing = files->createFile(
        "storing/page.htm",
        "<title>waiting</title><script>"
        "var found = localStorage.getItem('kept') ? ['localStorage'] : [];"
        "var open = indexedDB.open('kept', 1);"
        "open.onupgradeneeded = function () { open.result.createObjectStore('s'); };"
        "open.onerror = function () { document.title = 'done:error'; };"
        "open.onsuccess = function () {"
        " var t = open.result.transaction('s', 'readwrite'), s = t.objectStore('s');"
        " s.get('k').onsuccess = function (e) { if (e.target.result) found.push('indexedDB');"
        " s.put('v', 'k'); };"
        " t.oncomplete = function () { localStorage.setItem('kept', 'v');"
        "  document.title = 'done:found=' + found.join() + ';stored=' +"
        "   localStorage.getItem('kept'); }; };</script>");
    TempDir home;
    // What an earlier version, which kept the profile on disk, left there goes as well.
    home.createFile("data/listar/QtWebEngine/listar/Local Storage/leveldb/000003.log", "kept");
    home.createFile("cache/listar/QtWebEngine/listar/Cache/data_0", "kept");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const std::optional<ShownInAProcess> shown = showInAProcess(storing, home.path());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->title, "done:found=;stored=v");
    }
    QDirIterator kept(home.path(), QDir::Files | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    EXPECT_FALSE(kept.hasNext()) << kept.next().toStdString();
}

// Without the engine's sandbox (as root it cannot have one) pages run no scripts unless
// LISTAR_UNSANDBOXED_SCRIPTS says so, and the status bar says why; links still work.
TEST_F(SafeViewing, WithoutTheSandboxPagesShowWithoutScripts)
{
    const QString path = files->createFile(
        "no sandbox/page.htm",
        htmlPage("start", "<a href=\"http://127.0.0.1:9/\" style=\"display:block;height:400px\">"
                          "web</a><script>document.title = 'ran';</script>"));
    TempDir home;
    const std::optional<ShownInAProcess> shown =
        showInAProcess(path, home.path(), {.unset = {"LISTAR_UNSANDBOXED_SCRIPTS"}, .click = true});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "start");
    const QString why = geteuid() == 0 ? "Готово. Сценарии страниц отключены: у программы, "
                                         "запущенной от имени root, браузер работает без "
                                         "песочницы"
                                       : "Готово. Сценарии страниц отключены: браузер работает "
                                         "без песочницы";
    EXPECT_TRUE(shown->statusTexts.contains(why)) << shown->statusTexts.join(" | ").toStdString();
    EXPECT_EQ(shown->questions, QStringList{"Открыть в браузере?\nhttp://127.0.0.1:9/"});

    // The option lets them run.
    const std::optional<ShownInAProcess> scripted = showInAProcess(path, home.path());
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scripted->title, "ran");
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
    QtWebBrowser other(dialogs, dialogs, shell, window);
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

    // A file the engine could only save is not even offered for download: the tab says it
    // does not show that kind of file.
    const QString binary = files->createFile("downloads/program.bin", QByteArray(64, '\0'));
    ASSERT_TRUE(shows(binary));
    EXPECT_TRUE(statusShows("Файлы этого вида здесь не показываются: " + binary));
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
