// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/ShownFileSchemeHandler.h"

#include "fileops/RegularFile.h"
#include "names/LocalPath.h"
#include "web/CodeLanguage.h"
#include "web/CodePage.h"
#include "web/FileTickets.h"
#include "web/MarkdownPage.h"
#include "web/ShownFileType.h"
#include "web/ShownFileUrl.h"

#include <QBuffer>
#include <QMap>
#include <QWebEngineUrlRequestJob>

namespace {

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

} // namespace

ShownFileSchemeHandler::ShownFileSchemeHandler(FileTickets &tickets, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent), tickets_(tickets)
{}

void ShownFileSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const ShownFileUrl::Role role = ShownFileUrl::roleOf(url);
    if (role == ShownFileUrl::Role::Other || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QByteArray path = *ShownFileUrl::pathOf(url);
    if (role != ShownFileUrl::Role::Document) {
        // Every refusal of a subresource reads as a missing file, so that a page learns
        // nothing from which one it got.
        const bool corsRequest = job->requestHeaders().contains("Origin");
        if ((corsRequest && role != ShownFileUrl::Role::Font) ||
            !ShownFileUrl::servesAs(path, role) ||
            RegularFile::check(path) != RegularFile::Check::Regular)
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        else
            job->redirect(tickets_.issue(path));
        return;
    }
    RegularFile::Check why;
    std::unique_ptr<QFile> file = RegularFile::open(path, why);
    if (!file) {
        serveNote(job, path, whyNotOpened(why));
        return;
    }
    if (MarkdownPage::isMarkdown(path) && file->size() <= MarkdownPage::MaxRenderedBytes) {
        serveRendered(job, path, *file, [](const QByteArray &text, const QString &title) {
            return MarkdownPage::render(text, textCharset(text), title);
        });
        return;
    }
    if (const CodeLanguage *language = codeLanguageOf(path);
        language && file->size() <= CodePage::MaxHighlightedBytes) {
        serveRendered(job, path, *file, [language](const QByteArray &text, const QString &title) {
            return CodePage::render(text, textCharset(text), *language, title);
        });
        return;
    }
    const QByteArray type = shownFileType(path, *file);
    if (!engineShows(type)) {
        serveNote(job, path, QStringLiteral("Файлы этого вида здесь не показываются"));
        return;
    }
    emit documentServed(url, type, QString());
    // The engine reads the file on its own thread while the job lives, and the job's end
    // frees it.
    QFile *content = file.release();
    connect(job, &QObject::destroyed, content, &QObject::deleteLater);
    job->reply(type, content);
}

void ShownFileSchemeHandler::serveRendered(QWebEngineUrlRequestJob *job, const QByteArray &path,
                                           QFile &file, const Renderer &render)
{
    auto *page = new QBuffer;
    page->setData(render(file.readAll(), LocalPath::fromBytes(path).fileName().shown()));
    page->open(QIODevice::ReadOnly);
    emit documentServed(job->requestUrl(), "text/html", QString());
    connect(job, &QObject::destroyed, page, &QObject::deleteLater);
    job->reply("text/html; charset=utf-8", page);
}

void ShownFileSchemeHandler::serveNote(QWebEngineUrlRequestJob *job, const QByteArray &path,
                                       const QString &why)
{
    const LocalPath file = LocalPath::fromBytes(path);
    const QString shown = file.shown();
    emit documentServed(job->requestUrl(), "text/html", why + QStringLiteral(": ") + shown);
    auto *page = new QBuffer;
    page->setData(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1"
                                 "</title></head><body style=\"font-family: sans-serif; color: "
                                 "#444; margin: 2em\"><p>%2.</p><p>%3</p></body></html>")
                      .arg(file.fileName().shown().toHtmlEscaped(), why, shown.toHtmlEscaped())
                      .toUtf8());
    page->open(QIODevice::ReadOnly);
    connect(job, &QObject::destroyed, page, &QObject::deleteLater);
    job->reply("text/html; charset=utf-8", page);
}
