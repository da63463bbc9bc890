// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/BrowserPage.h"

#include "system/Shell.h"
#include "ui/Dialogs.h"
#include "web/PageGuard.h"
#include "web/ShownFileUrl.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>

namespace {

// A page's dialogs from the first to this one come as they are; each after it offers to stop
// the page's messages, as browsers do against a page that will not stop asking.
constexpr int DialogsBeforeOffer = 2;

const QString SilenceOffer = QStringLiteral("Запретить этой странице новые сообщения");

} // namespace

// One dialog a page asks for, counted for the page on screen: from the third on it carries
// the offer to stop the page's messages. While it is open the page waits on the user.
class BrowserPage::PageDialog
{
public:
    explicit PageDialog(BrowserPage &page) : page_(page)
    {
        const QUrl shown = page.url().adjusted(QUrl::RemoveFragment);
        if (shown != page.dialogPage_) {
            page.dialogPage_ = shown;
            page.dialogCount_ = 0;
            page.silenced_ = false;
        }
        ++page.askingUser_;
    }
    ~PageDialog()
    {
        --page_.askingUser_;
        page_.silenced_ = page_.silenced_ || offer_.checked;
    }
    PageDialog(const PageDialog &) = delete;
    PageDialog &operator=(const PageDialog &) = delete;

    // False when the user stopped the page's messages: the dialog is not shown.
    bool shows() const { return !page_.silenced_; }
    // The check box for this dialog, or nullptr before the page has asked that often.
    DialogCheckBox *checkBox()
    {
        if (++page_.dialogCount_ <= DialogsBeforeOffer)
            return nullptr;
        offer_.text = SilenceOffer;
        return &offer_;
    }

private:
    BrowserPage &page_;
    DialogCheckBox offer_;
};

BrowserPage::BrowserPage(QWebEngineProfile *profile, Dialogs &dialogs, Shell &shell,
                         QObject *parent)
    : QWebEnginePage(profile, parent), dialogs_(dialogs), shell_(shell)
{
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    // Left unhandled, the request makes no window; a request the user started for a local
    // file is shown here instead, once the engine has finished asking.
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) {
                const QUrl url = request.requestedUrl();
                if (request.isUserInitiated() && url.isValid() && ShownFileUrl::pathOf(url))
                    QMetaObject::invokeMethod(
                        this, [this, url] { setUrl(url); }, Qt::QueuedConnection);
            });
}

bool BrowserPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    return ShownFileUrl::isLocal(url) || ShownFileUrl::isInner(url);
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                           const QString &message, int lineNumber,
                                           const QString &sourceId)
{
    if (const std::optional<QUrl> link = PageGuard::followedWebLink(message)) {
        offerToBrowser(*link);
        return;
    }
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceId);
}

void BrowserPage::offerToBrowser(const QUrl &address)
{
    // Asked from the event loop: the engine waits for this call's return.
    QMetaObject::invokeMethod(
        this,
        [this, address] {
            if (dialogs_.confirmAddress(QStringLiteral("Открыть в браузере?"),
                                        address.toString(QUrl::FullyEncoded)))
                shell_.openWebAddress(address);
        },
        Qt::QueuedConnection);
}

QStringList BrowserPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    return {};
}

void BrowserPage::javaScriptAlert(const QUrl &, const QString &msg)
{
    PageDialog dialog(*this);
    if (dialog.shows())
        dialogs_.showMessage(msg, dialog.checkBox());
}

bool BrowserPage::javaScriptConfirm(const QUrl &, const QString &msg)
{
    PageDialog dialog(*this);
    return dialog.shows() && dialogs_.confirm(msg, dialog.checkBox());
}

bool BrowserPage::javaScriptPrompt(const QUrl &, const QString &msg, const QString &defaultValue,
                                   QString *result)
{
    PageDialog dialog(*this);
    if (!dialog.shows())
        return false;
    const std::optional<QString> answer =
        dialogs_.inputQuery(QStringLiteral("Листарь"), msg, defaultValue, dialog.checkBox());
    if (answer && result)
        *result = *answer;
    return answer.has_value();
}
