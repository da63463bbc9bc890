// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/ShownFileSchemeHandler.h"

#include "fileops/RegularFile.h"
#include "names/FileKind.h"
#include "names/LocalPath.h"
#include "names/TextCharset.h"
#include "web/BookReader.h"
#include "web/CodeLanguage.h"
#include "web/CodePage.h"
#include "web/ContainerHosts.h"
#include "web/FileTickets.h"
#include "web/MarkdownPage.h"
#include "web/ShownFileType.h"
#include "web/ShownFileUrl.h"

#include <QBuffer>
#include <QMap>
#include <QWebEngineUrlRequestJob>

namespace {

// The reason is a bare phrase without a full stop: serveNote ends it with one on the page and
// follows it with a colon and the path in the note it signals.
QString whyNotOpened(RegularFile::Check check)
{
    switch (check) {
    case RegularFile::Check::Missing:
        return QStringLiteral("Файл не найден");
    case RegularFile::Check::Denied:
        return QStringLiteral("Нет доступа к файлу");
    case RegularFile::Check::NotRegular:
    case RegularFile::Check::Regular:
        break;
    }
    return QStringLiteral("Это не обычный файл");
}

// `kind` matters only for Damaged, where the text names the format that was expected; every other
// failure reads the same for a book and a help file.
QString whyNotRead(BookReader::Failure failure, BookReader::Kind kind)
{
    switch (failure) {
    case BookReader::Failure::Damaged:
        return kind == BookReader::Kind::Epub
                   ? QStringLiteral("Книга повреждена или это не книга EPUB")
                   : QStringLiteral("Файл справки повреждён или это не файл CHM");
    case BookReader::Failure::Missing:
        return QStringLiteral("В файле нет такой страницы");
    case BookReader::Failure::TooBig:
        return QStringLiteral("Файл слишком велик для показа");
    case BookReader::Failure::TooSlow:
        return QStringLiteral("Файл читается слишком долго");
    case BookReader::Failure::NotOpened:
        return QStringLiteral("Файл не удалось открыть");
    case BookReader::Failure::Failed:
    case BookReader::Failure::None:
        break;
    }
    return QStringLiteral("Файл не удалось прочесть");
}

// Judged by the name alone, so a damaged book still counts as one and its fault comes out later,
// when BookReader answers. Null means the file is no container and is shown as a plain file.
std::optional<BookReader::Kind> containerKind(const QByteArray &path)
{
    switch (kindOfName(path).kind) {
    case FileKind::Epub:
        return BookReader::Kind::Epub;
    case FileKind::Chm:
        return BookReader::Kind::Chm;
    default:
        return std::nullopt;
    }
}

} // namespace

// Both references are kept, so the tickets and the containers must outlive the handler.
ShownFileSchemeHandler::ShownFileSchemeHandler(FileTickets &tickets, ContainerHosts &containers,
                                               QObject *parent)
    : QWebEngineUrlSchemeHandler(parent), tickets_(tickets), containers_(containers)
{}

// Sorts the request by the role its URL carries: members go to serveMember, subresources get a
// redirect to a pass, and documents are tried as a container, Markdown, code and last as the file
// itself. Each branch must return once it has failed, redirected or answered the job, or the next
// one would answer it again.
void ShownFileSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const ShownFileUrl::Role role = ShownFileUrl::roleOf(url);
    if (role == ShownFileUrl::Role::Other || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // Members leave before pathOf is dereferenced below: they are found by container and member
    // instead of by a path.
    if (role == ShownFileUrl::Role::Member) {
        serveMember(job);
        return;
    }
    const QByteArray path = *ShownFileUrl::pathOf(url);
    if (role != ShownFileUrl::Role::Document) {
        // Every refusal of a subresource reads as a missing file, so that a page learns
        // nothing from which one it got.
        const bool corsRequest = job->requestHeaders().contains("Origin");
        // A picture asked for with an Origin header fails here whatever its name, while a font
        // with the same header goes on to the name and file checks.
        if ((corsRequest && role != ShownFileUrl::Role::Font) ||
            !ShownFileUrl::servesAs(path, role) ||
            RegularFile::check(path) != RegularFile::Check::Regular)
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        else
            job->redirect(tickets_.issue(path));
        return;
    }
    // Filled in by the open, and read only when no file came back.
    RegularFile::Check why;
    std::unique_ptr<QFile> file = RegularFile::open(path, why);
    if (!file) {
        serveNote(job, path, whyNotOpened(why));
        return;
    }
    // The file opened above only proves that it can be opened, so a missing book gets a note
    // instead of a redirect. The engine then comes back with the container's URL, which takes the
    // Member branch.
    if (containerKind(path)) {
        job->redirect(containers_.enter(path));
        return;
    }
    // The limit is inclusive. A larger Markdown file is not refused: it falls through to the code
    // check and then to being streamed as it is.
    if (MarkdownPage::isMarkdown(path) && file->size() <= MarkdownPage::MaxRenderedBytes) {
        serveRendered(job, path, *file, [](const QByteArray &text, const QString &title) {
            return MarkdownPage::render(text, textCharset(text), title);
        });
        return;
    }
    // A null language or a file over the limit falls through to the plain type check. The lambda
    // may hold the bare pointer because serveRendered calls it before returning.
    if (const CodeLanguage *language = codeLanguageOf(path);
        language && file->size() <= CodePage::MaxHighlightedBytes) {
        serveRendered(job, path, *file, [language](const QByteArray &text, const QString &title) {
            return CodePage::render(text, textCharset(text), *language, title);
        });
        return;
    }
    // The type is taken before the file is handed over, while this method still owns it.
    const QByteArray type = shownFileType(path, *file);
    if (!engineShows(type)) {
        serveNote(job, path, QStringLiteral("Файлы этого вида здесь не показываются"));
        return;
    }
    // The empty note tells listeners that the file itself is served and not a page about it.
    emit documentServed(url, type, QString());
    // The engine reads the file on its own thread while the job lives, and the job's end
    // frees it.
    QFile *content = file.release();
    connect(job, &QObject::destroyed, content, &QObject::deleteLater);
    job->reply(type, content);
}

// Reads the whole file into memory and renders it before returning, which is why the callers check
// the size first.
void ShownFileSchemeHandler::serveRendered(QWebEngineUrlRequestJob *job, const QByteArray &path,
                                           QFile &file, const Renderer &render)
{
    emit documentServed(job->requestUrl(), "text/html", QString());
    reply(job, "text/html; charset=utf-8",
          render(file.readAll(), LocalPath::fromBytes(path).fileName().shown()));
}

// The job succeeds with a page, so the note shows as an ordinary document. `why` goes into the
// HTML unescaped and must stay plain text without markup; the name and path are escaped, since a
// file name may hold "&" or "<".
void ShownFileSchemeHandler::serveNote(QWebEngineUrlRequestJob *job, const QByteArray &path,
                                       const QString &why)
{
    const LocalPath file = LocalPath::fromBytes(path);
    const QString shown = file.shown();
    emit documentServed(job->requestUrl(), "text/html", why + QStringLiteral(": ") + shown);
    // The three values are filled in by one arg() call, so a file named "%2.txt" keeps its name;
    // chained calls would replace the "%2" inside it.
    reply(job, "text/html; charset=utf-8",
          QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1"
                         "</title></head><body style=\"font-family: sans-serif; color: "
                         "#444; margin: 2em\"><p>%2.</p><p>%3</p></body></html>")
              .arg(file.fileName().shown().toHtmlEscaped(), why, shown.toHtmlEscaped())
              .toUtf8());
}

// Answers from a kept start page if there is one, else reads the named member, else opens the
// container for its root. The last two finish in callbacks, so the lambdas copy what they need
// from this call.
void ShownFileSchemeHandler::serveMember(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const std::optional<QByteArray> container = containers_.containerOf(url);
    if (!container) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // Relies on every container path having a name that containerKind knows; requestStarted enters
    // no others.
    const BookReader::Kind kind = *containerKind(*container);
    const QByteArray member = *ShownFileUrl::memberOf(url);
    // What cannot be read is said on a page of its own when a page was asked for, and is
    // missing otherwise, as a file is.
    const auto fail = [this, job, container, kind, member](BookReader::Failure failure) {
        // An empty member is the root, which counts as a page. A missing picture therefore just
        // fails, while a missing page gives a note naming the container's path.
        if (member.isEmpty() || ShownFileUrl::servesAs(member, ShownFileUrl::Role::Document))
            serveNote(job, *container, whyNotRead(failure, kind));
        else
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    };
    // Looked up before the member is read, since the content is already here. The answer is copied
    // out first because erasing destroys the stored one; a later request for the same URL reads
    // the member anew.
    if (const auto start = startPages_.constFind(url); start != startPages_.constEnd()) {
        const BookReader::Answer answer = *start;
        startPages_.erase(start);
        replyMember(job, member, answer);
        return;
    }
    if (!member.isEmpty()) {
        BookReader::readMember(*container, kind, member, job,
                               [this, job, member, fail](const BookReader::Answer &answer) {
                                   if (answer.failure != BookReader::Failure::None)
                                       return fail(answer.failure);
                                   replyMember(job, member, answer);
                               });
        return;
    }
    BookReader::open(*container, kind, job,
                     [this, job, url, kind, fail](const BookReader::Answer &answer) {
                         if (answer.failure != BookReader::Failure::None)
                             return fail(answer.failure);
                         if (kind == BookReader::Kind::Chm) {
                             // Joined in encoded form and parsed strictly, so "start" must already
                             // be percent-encoded: a root ending in "/" with "a%20b.htm" gives
                             // "/a%20b.htm". The result is also the key the next request is looked
                             // up by.
                             const QUrl start(QString::fromLatin1(url.toEncoded() +
                                                                  answer.fields.value("start")),
                                              QUrl::StrictMode);
                             // One help file at a time: a start page the engine never came for is
                             // dropped.
                             startPages_.clear();
                             // Stored before the redirect, so the answer is in place when the
                             // engine asks for it. No document is signalled here; replyMember does
                             // that under the start page's own URL.
                             startPages_.insert(start, answer);
                             job->redirect(start);
                             return;
                         }
                         emit documentServed(url, "text/html", QString());
                         reply(job, "text/html; charset=utf-8", answer.content);
                     });
}

// Shared by start pages and members read on request. The type comes from the name, the content and
// the code page the reader reported, if any.
void ShownFileSchemeHandler::replyMember(QWebEngineUrlRequestJob *job, const QByteArray &member,
                                         const BookReader::Answer &answer)
{
    const QByteArray type =
        shownMemberType(member, answer.content, answer.fields.value("codepage"));
    // Pictures, styles and other parts of a page are not signalled, so listeners hear only of
    // members whose names can be documents.
    if (ShownFileUrl::servesAs(member, ShownFileUrl::Role::Document))
        emit documentServed(job->requestUrl(), type, QString());
    reply(job, type, answer.content);
}

void ShownFileSchemeHandler::reply(QWebEngineUrlRequestJob *job, const QByteArray &type,
                                   const QByteArray &content)
{
    // The buffer keeps its own reference to the bytes, so `content` may go away once this returns.
    // It has no parent and is freed when the job is destroyed.
    auto *buffer = new QBuffer;
    buffer->setData(content);
    buffer->open(QIODevice::ReadOnly);
    connect(job, &QObject::destroyed, buffer, &QObject::deleteLater);
    job->reply(type, buffer);
}
