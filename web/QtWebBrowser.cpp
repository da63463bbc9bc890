// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/QtWebBrowser.h"

#include "fileops/RegularFile.h"
#include "ui/Dialogs.h"
#include "ui/PrinterDialog.h"
#include "web/BrowserPage.h"
#include "web/BrowserProfile.h"
#include "web/FindBar.h"
#include "web/PageHangWatch.h"
#include "web/PageScripts.h"
#include "web/ShownFileSchemeHandler.h"
#include "web/ShownFileUrl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>
#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The engine's own steps, which Ctrl+wheel takes as well.
constexpr double ZoomLevels[] = {0.25, 0.33, 0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                 1.25, 1.5,  1.75, 2.0,  2.5,  3.0, 4.0, 5.0};
constexpr double ZoomTolerance = 0.001;

double zoomedBy(double factor, int step)
{
    if (step > 0) {
        const auto next =
            std::find_if(std::begin(ZoomLevels), std::end(ZoomLevels),
                         [&](double level) { return level > factor + ZoomTolerance; });
        return next == std::end(ZoomLevels) ? factor : *next;
    }
    if (step < 0) {
        const auto previous =
            std::find_if(std::rbegin(ZoomLevels), std::rend(ZoomLevels),
                         [&](double level) { return level < factor - ZoomTolerance; });
        return previous == std::rend(ZoomLevels) ? factor : *previous;
    }
    return 1.0;
}

// The name of a PDF beside the file `shown` (its name with ".pdf" for its last suffix), as the
// program keeps paths; empty for a page that is no file.
QString pdfBeside(const QUrl &shown)
{
    const std::optional<QByteArray> path = ShownFileUrl::pathOf(shown);
    if (!path)
        return {};
    const LocalPath file = LocalPath::fromBytes(*path);
    const QString name = file.fileName().text();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return file.folderPart().text() + (dot > 0 ? name.left(dot) : name) + QStringLiteral(".pdf");
}

// The engine's ways to save what a page shows or links to: every download is refused, so
// the menu does not offer them; nor the view of the page's source.
constexpr QWebEnginePage::WebAction SavingActions[] = {
    QWebEnginePage::SavePage,
    QWebEnginePage::DownloadLinkToDisk,
    QWebEnginePage::DownloadImageToDisk,
    QWebEnginePage::DownloadMediaToDisk,
    // The source would be a view of its own, outside the program's scheme: it shows nothing.
    QWebEnginePage::ViewSource,
};

// The engine's ways to follow a link, which lead nowhere for a link off the disk.
constexpr QWebEnginePage::WebAction LinkOpeningActions[] = {
    QWebEnginePage::OpenLinkInThisWindow,
    QWebEnginePage::OpenLinkInNewWindow,
    QWebEnginePage::OpenLinkInNewTab,
    QWebEnginePage::OpenLinkInNewBackgroundTab,
};

} // namespace

QtWebBrowser::QtWebBrowser(Dialogs &dialogs, PrinterDialog &printers, Shell &shell, QWidget *parent)
    : dialogs_(dialogs), printers_(printers), shell_(shell), holder_(new QWidget(parent)),
      hangWatch_(new PageHangWatch(this))
{
    auto *layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connect(hangWatch_, &PageHangWatch::hung, this, &QtWebBrowser::closeHungPage);
}

QtWebBrowser::~QtWebBrowser()
{
    // The view may still report while it goes down; nobody is listening any more.
    if (view_) {
        view_->disconnect(this);
        view_->page()->disconnect(this);
    }
    delete holder_;
}

QWebEngineView *QtWebBrowser::view() const
{
    return view_;
}

FindBar *QtWebBrowser::findBar() const
{
    return findBar_;
}

QWidget *QtWebBrowser::widget()
{
    return holder_;
}

void QtWebBrowser::navigate(const LocalPath &path)
{
    if (path.isEmpty() && !view_)
        return;
    closedForUrl_ = 0;
    show(path.isEmpty() ? QUrl(QStringLiteral("about:blank")) : ShownFileUrl::forPath(path));
}

void QtWebBrowser::show(const QUrl &url)
{
    asked_ = url;
    // Said now, the status reaches the screen in the frame of the click that asked for the
    // file; said only when the engine starts the load, it would cost a frame of the whole
    // window of its own.
    announced_ = url;
    reportStatus(QStringLiteral("Загрузка: ") + ShownFileUrl::displayText(url));
    ensureView()->setUrl(url);
    hangWatch_->watch(static_cast<BrowserPage *>(view_->page()), url);
}

void QtWebBrowser::closeHungPage()
{
    const QUrl asked = asked_;
    // The view deletes a page of its own when it gets another one.
    const QPointer<QWebEnginePage> hung = view_->page();
    const double zoom = view_->zoomFactor();
    view_->setPage(newPage());
    delete hung;
    view_->setZoomFactor(zoom);
    if (++closedForUrl_ == 1) {
        closedHung_ = true;
        reportStatus(QStringLiteral("Страница не отвечала и закрыта; файл открывается заново: ") +
                     ShownFileUrl::displayText(asked));
        show(asked);
    } else {
        closedHung_ = false;
        reportStatus(QStringLiteral("Страница не отвечает и закрыта: ") +
                     ShownFileUrl::displayText(asked));
    }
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

void QtWebBrowser::setTitleHandler(TitleHandler handler)
{
    title_ = std::move(handler);
}

void QtWebBrowser::showFindBar()
{
    if (!view_)
        return;
    if (!findBar_) {
        findBar_ = new FindBar(holder_);
        holder_->layout()->addWidget(findBar_);
        connect(findBar_, &FindBar::findRequested, this, &QtWebBrowser::find);
        connect(findBar_, &FindBar::closed, this, &QtWebBrowser::closeFind);
    }
    findBar_->open();
}

void QtWebBrowser::findNext(bool backward)
{
    if (!view_)
        return;
    if (!findBar_ || findBar_->text().isEmpty()) {
        showFindBar();
        return;
    }
    findBar_->show();
    find(findBar_->text(), backward);
}

void QtWebBrowser::zoom(int step)
{
    // The engine's PDF viewer keeps a zoom of its own and would not show the page's: the size
    // would only build up unseen for the files shown next.
    if (view_ && shownType_ != "application/pdf")
        view_->setZoomFactor(zoomedBy(view_->zoomFactor(), step));
}

void QtWebBrowser::print()
{
    if (!view_ || printer_)
        return;
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printers_.choosePrinter(*printer_)) {
        printer_.reset();
        return;
    }
    reportStatus(QStringLiteral("Печать: ") + shownPath());
    view_->print(printer_.get());
}

void QtWebBrowser::saveAsPdf()
{
    if (!view_)
        return;
    const std::optional<QString> target =
        dialogs_.saveFile(QStringLiteral("Сохранить как PDF"), pdfBeside(view_->url()),
                          QStringLiteral("PDF (*.pdf)"));
    if (!target)
        return;
    // The engine would write the file under its name encoded as UTF-8; the program writes it
    // by the chosen path's exact bytes.
    const LocalPath file(*target);
    view_->page()->printToPdf(
        [browser = QPointer<QtWebBrowser>(this), file](const QByteArray &pdf) {
            if (!browser)
                return;
            const bool saved = !pdf.isEmpty() && RegularFile::write(file.bytes(), pdf);
            browser->reportStatus(
                (saved ? QStringLiteral("Сохранено: ") : QStringLiteral("Не удалось сохранить: ")) +
                file.shown());
        });
}

void QtWebBrowser::setPageActions(const QList<QAction *> &actions)
{
    pageActions_ = actions;
}

QWebEngineView *QtWebBrowser::ensureView()
{
    if (view_)
        return view_;
    // The profile first: it registers the program's URL scheme, which counts only before
    // the engine's first view or page exists.
    browserProfile();
    view_ = new QWebEngineView(holder_);
    view_->setPage(newPage());
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    static_cast<QVBoxLayout *>(holder_->layout())->insertWidget(0, view_, 1);
    connect(view_, &QWidget::customContextMenuRequested, this, &QtWebBrowser::showPageMenu);
    connect(shownFileHandler(), &ShownFileSchemeHandler::documentServed, this,
            &QtWebBrowser::noteServed);
    connect(view_, &QWebEngineView::printFinished, this, [this](bool printed) {
        reportStatus(
            (printed ? QStringLiteral("Напечатано: ") : QStringLiteral("Не удалось напечатать: ")) +
            shownPath());
        // The view lets go of the printer only after this signal.
        QMetaObject::invokeMethod(
            this, [this] { printer_.reset(); }, Qt::QueuedConnection);
    });
    return view_;
}

BrowserPage *QtWebBrowser::newPage()
{
    auto *page = new BrowserPage(browserProfile(), dialogs_, shell_, view_);
    connect(page, &QWebEnginePage::linkHovered, this, [this](const QString &link) {
        const QUrl url(link);
        reportStatus(ShownFileUrl::pathOf(url) ? ShownFileUrl::displayText(url) : link);
    });
    connect(page, &QWebEnginePage::loadingChanged, this, &QtWebBrowser::reportLoading);
    connect(page, &QWebEnginePage::titleChanged, this, &QtWebBrowser::reportTitle);
    connect(page, &QWebEnginePage::urlChanged, this, &QtWebBrowser::reportTitle);
    connect(page, &QWebEnginePage::findTextFinished, this,
            [this](const QWebEngineFindTextResult &result) {
                searchAnew_ = result.numberOfMatches() == 0;
                if (findBar_ && findBar_->isVisible())
                    findBar_->showResult(result.activeMatch(), result.numberOfMatches());
            });
    connect(page, &BrowserPage::downloadRefused, this, [this](const QString &what) {
        reportStatus(QStringLiteral("Скачивание отклонено: ") + what);
    });
    connect(page, &QWebEnginePage::printRequested, this, &QtWebBrowser::print);
    return page;
}

void QtWebBrowser::find(const QString &text, bool backward)
{
    // Asking again for the same text only moves through the matches found when the search
    // began. A search that found nothing, or was never answered, starts anew instead: the
    // page may have changed since (a PDF viewer answers only once it has read its document).
    if (searchAnew_)
        view_->page()->findText(QString());
    searchAnew_ = !text.isEmpty();
    view_->page()->findText(text,
                            backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

void QtWebBrowser::closeFind()
{
    view_->page()->findText(QString());
    view_->setFocus(Qt::OtherFocusReason);
}

void QtWebBrowser::showPageMenu(const QPoint &position)
{
    QMenu *menu = view_->createStandardContextMenu();
    if (!menu)
        return;
    for (const QWebEnginePage::WebAction saving : SavingActions)
        menu->removeAction(view_->pageAction(saving));
    // Only local links open in the tab.
    if (!ShownFileUrl::isLocal(view_->lastContextMenuRequest()->linkUrl())) {
        for (const QWebEnginePage::WebAction opening : LinkOpeningActions)
            menu->removeAction(view_->pageAction(opening));
    }
    // The engine's copy and cut go through the page, which copies only what the user asks by
    // the keys (see PageGuard): the menu copies the selection itself.
    menu->removeAction(view_->pageAction(QWebEnginePage::Cut));
    if (QAction *copy = view_->pageAction(QWebEnginePage::Copy); menu->actions().contains(copy)) {
        auto *own = new QAction(copy->icon(), copy->text(), menu);
        connect(own, &QAction::triggered, this, [page = QPointer<QWebEnginePage>(view_->page())] {
            if (page)
                QGuiApplication::clipboard()->setText(page->selectedText());
        });
        menu->insertAction(copy, own);
        menu->removeAction(copy);
    }
    if (!pageActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(pageActions_);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(view_->mapToGlobal(position));
}

void QtWebBrowser::noteServed(const QUrl &url, const QByteArray &type, const QString &note)
{
    // Every tab hears what any of them was served.
    if (view_ && view_->page()->isLoading())
        served_.insert(url, {type, note});
}

void QtWebBrowser::reportLoading(const QWebEngineLoadingInfo &info)
{
    const QString where = ShownFileUrl::displayText(info.url());
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        served_.clear();
        if (std::exchange(announced_, QUrl()) != info.url())
            reportStatus(QStringLiteral("Загрузка: ") + where);
        return;
    }
    const Served served = served_.value(info.url());
    served_.clear();
    shownType_ = served.type;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus: {
        if (!served.note.isEmpty()) {
            reportStatus(served.note);
            break;
        }
        QStringList said{QStringLiteral("Готово")};
        if (std::exchange(closedHung_, false))
            said << QStringLiteral("Страница, которая не отвечала, закрыта");
        if (const QString scriptsOff = PageScripts::whyOff(); !scriptsOff.isEmpty())
            said << scriptsOff;
        reportStatus(said.join(QStringLiteral(". ")));
        break;
    }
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

void QtWebBrowser::reportTitle()
{
    // A page's title of its own says only what a file's name says already; a book's or help
    // file's names the whole.
    // A page without a title of its own has its URL for one, which names nothing.
    const QWebEnginePage *page = view_->page();
    const QUrl url = page->url();
    const bool named = ShownFileUrl::roleOf(url) == ShownFileUrl::Role::Member &&
                       page->title() != url.toString() && page->title() != url.toDisplayString();
    const QString title = named ? page->title() : QString();
    if (title == reportedTitle_)
        return;
    reportedTitle_ = title;
    if (title_)
        title_(title);
}

QString QtWebBrowser::shownPath() const
{
    return ShownFileUrl::displayText(view_->url());
}

WebBrowserFactory qtWebBrowserFactory(Dialogs &dialogs, PrinterDialog &printers, Shell &shell)
{
    return [&dialogs, &printers, &shell](QWidget *parent) {
        return std::make_unique<QtWebBrowser>(dialogs, printers, shell, parent);
    };
}

#include "moc_QtWebBrowser.cpp"
