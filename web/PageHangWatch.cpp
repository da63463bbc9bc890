// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/PageHangWatch.h"

#include "web/BrowserPage.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>

PageHangWatch::PageHangWatch(QObject *parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PageHangWatch::check);
}

void PageHangWatch::watch(BrowserPage *page, const QUrl &url)
{
    stop();
    page_ = page;
    url_ = url;
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus && info.url() == url_)
            stop();
    });
    connect(page, &QWebEnginePage::loadProgress, this, [this] { answered_ = true; });
    timer_.start(LoadPatienceMs);
}

void PageHangWatch::stop()
{
    timer_.stop();
    if (page_)
        page_->disconnect(this);
    page_ = nullptr;
    asked_ = false;
    ++question_;
}

void PageHangWatch::check()
{
    if (!page_)
        return;
    // A load that ended without a word of its own (one that turned into a download) is over.
    if (!asked_ && !page_->isLoading()) {
        stop();
        return;
    }
    if (page_->isAskingUser() || (asked_ && answered_)) {
        asked_ = false;
        timer_.start(LoadPatienceMs);
        return;
    }
    if (asked_) {
        stop();
        emit hung();
        return;
    }
    asked_ = true;
    answered_ = false;
    // A question sent to a document that the load then replaces may go unanswered: the
    // progress of that load counts as an answer too.
    page_->runJavaScript(
        QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
        [self = QPointer<PageHangWatch>(this), question = question_](const QVariant &) {
            if (self && question == self->question_)
                self->answered_ = true;
        });
    timer_.start(AnswerPatienceMs);
}
