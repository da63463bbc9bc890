// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShownFileSchemeHandler.h"

#include "platform/FileTickets.h"
#include "platform/RegularFile.h"
#include "platform/ShownFileType.h"
#include "platform/ShownFileUrl.h"

#include <QMap>
#include <QWebEngineUrlRequestJob>

namespace {

QWebEngineUrlRequestJob::Error errorOf(RegularFile::Check check)
{
    return check == RegularFile::Check::Missing ? QWebEngineUrlRequestJob::UrlNotFound
                                                : QWebEngineUrlRequestJob::RequestDenied;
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
        job->fail(errorOf(why));
        return;
    }
    const QByteArray type = shownFileType(path, *file);
    // The engine reads the file on its own thread while the job lives, and the job's end
    // frees it.
    QFile *content = file.release();
    connect(job, &QObject::destroyed, content, &QObject::deleteLater);
    job->reply(type, content);
}
