#include "platform/QtWebBrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The one profile of every view, created with the first view and released with the
// application. PDF files show in the engine's own viewer only with both plug-ins and the
// PDF viewer switched on; otherwise the engine offers them as downloads.
QWebEngineProfile *sharedProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QStringLiteral("listar"), QCoreApplication::instance());
        profile->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
        profile->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    }
    return profile;
}

} // namespace

QtWebBrowser::QtWebBrowser(QWidget *parent) : holder_(new QWidget(parent))
{
    auto *layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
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

void QtWebBrowser::navigate(const LocalPath &path)
{
    if (path.isEmpty()) {
        if (view_)
            view_->setUrl(QUrl(QStringLiteral("about:blank")));
        return;
    }
    // Only QUrl::fromLocalFile keeps '#', '?' and '%' part of the file name; cleaning
    // first turns the root folder's "//name" into "/name".
    ensureView()->setUrl(QUrl::fromLocalFile(QDir::cleanPath(path.text())));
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
    view_ = new QWebEngineView(sharedProfile(), holder_);
    holder_->layout()->addWidget(view_);
    connect(view_->page(), &QWebEnginePage::linkHovered, this, &QtWebBrowser::reportStatus);
    connect(view_->page(), &QWebEnginePage::loadingChanged, this, &QtWebBrowser::reportLoading);
    return view_;
}

void QtWebBrowser::reportLoading(const QWebEngineLoadingInfo &info)
{
    const QString where = info.url().toDisplayString(QUrl::PreferLocalFile);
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

WebBrowserFactory qtWebBrowserFactory()
{
    return [](QWidget *parent) { return std::make_unique<QtWebBrowser>(parent); };
}

#include "moc_QtWebBrowser.cpp"
