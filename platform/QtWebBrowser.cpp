#include "platform/QtWebBrowser.h"

#include "platform/BrowserPage.h"
#include "platform/BrowserProfile.h"
#include "platform/ShownFileUrl.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

QtWebBrowser::QtWebBrowser(Dialogs &dialogs, QWidget *parent)
    : dialogs_(dialogs), holder_(new QWidget(parent))
{
    auto *layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

QtWebBrowser::~QtWebBrowser()
{
    // The view may still report while it goes down; nobody is listening any more.
    if (view_)
        view_->page()->disconnect(this);
    delete holder_;
}

QWebEngineView *QtWebBrowser::view() const
{
    return view_;
}

QWidget *QtWebBrowser::widget()
{
    return holder_;
}

void QtWebBrowser::navigate(const QString &path)
{
    if (path.isEmpty()) {
        if (view_)
            view_->setUrl(QUrl(QStringLiteral("about:blank")));
        return;
    }
    ensureView()->setUrl(ShownFileUrl::forPath(path));
}

void QtWebBrowser::goBack()
{
    if (view_ && view_->history()->canGoBack())
        view_->back();
}

void QtWebBrowser::goForward()
{
    if (view_ && view_->history()->canGoForward())
        view_->forward();
}

void QtWebBrowser::setStatusTextHandler(StatusTextHandler handler)
{
    statusText_ = std::move(handler);
}

QWebEngineView *QtWebBrowser::ensureView()
{
    if (view_)
        return view_;
    view_ = new QWebEngineView(holder_);
    auto *page = new BrowserPage(browserProfile(), dialogs_, view_);
    view_->setPage(page);
    static_cast<QVBoxLayout *>(holder_->layout())->insertWidget(0, view_, 1);
    connect(page, &QWebEnginePage::linkHovered, this, [this](const QString &link) {
        const QUrl url(link);
        reportStatus(ShownFileUrl::pathOf(url) ? ShownFileUrl::displayText(url) : link);
    });
    connect(page, &QWebEnginePage::loadingChanged, this, &QtWebBrowser::reportLoading);
    connect(page, &BrowserPage::downloadRefused, this, [this](const QString &what) {
        reportStatus(QStringLiteral("Скачивание отклонено: ") + what);
    });
    return view_;
}

void QtWebBrowser::reportLoading(const QWebEngineLoadingInfo &info)
{
    const QString where = ShownFileUrl::displayText(info.url());
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        reportStatus(QStringLiteral("Загрузка: ") + where);
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        reportStatus(QStringLiteral("Готово"));
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        reportStatus(QStringLiteral("Не удалось открыть: ") + where);
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        reportStatus(QString());
        break;
    }
}

void QtWebBrowser::reportStatus(const QString &text)
{
    if (statusText_)
        statusText_(text);
}

WebBrowserFactory qtWebBrowserFactory(Dialogs &dialogs)
{
    return [&dialogs](QWidget *parent) { return std::make_unique<QtWebBrowser>(dialogs, parent); };
}

#include "moc_QtWebBrowser.cpp"
