#include "app/ProcessProbe.h"

#include "app/explor1.h"
#include "browse/FileListView.h"
#include "platform/ProbeLine.h"
#include "platform/WebBrowserModule.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// A browser whose status texts the probe hears too.
class HeardWebBrowser : public WebBrowser
{
public:
    HeardWebBrowser(std::unique_ptr<WebBrowser> browser, StatusTextHandler probe)
        : browser_(std::move(browser)), probe_(std::move(probe))
    {}

    QWidget *widget() override { return browser_->widget(); }
    void navigate(const QString &path) override { browser_->navigate(path); }
    void goBack() override { browser_->goBack(); }
    void goForward() override { browser_->goForward(); }
    void setStatusTextHandler(StatusTextHandler handler) override
    {
        browser_->setStatusTextHandler([this, handler](const QString &text) {
            probe_(text);
            if (handler)
                handler(text);
        });
    }

private:
    std::unique_ptr<WebBrowser> browser_;
    StatusTextHandler probe_;
};

void sendMouse(QWidget *target, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

ProcessProbe::ProcessProbe() : wanted_(probeWanted())
{
    if (!wanted_)
        return;
    for (const QString &row :
         qEnvironmentVariable("LISTAR_PROBE_CLICKS").split(',', Qt::SkipEmptyParts))
        rows_.push_back(row.toInt());
}

WebBrowserFactory ProcessProbe::watching(WebBrowserFactory browsers)
{
    if (rows_.empty())
        return browsers;
    return [this, browsers](QWidget *parent) -> std::unique_ptr<WebBrowser> {
        return std::make_unique<HeardWebBrowser>(browsers(parent),
                                                 [this](const QString &text) { heard(text); });
    };
}

void ProcessProbe::follow(TForm1 &form, WebBrowserModule &module)
{
    if (!wanted_)
        return;
    form_ = &form;
    probeShown(form);
    connect(&module, &WebBrowserModule::settled, this, [this, &module] {
        writeProbeLine(module.failure().isEmpty() ? "module loaded" : "module failed");
        QMetaObject::invokeMethod(this, &ProcessProbe::clickNext, Qt::QueuedConnection);
    });
}

void ProcessProbe::clickNext()
{
    if (rows_.empty())
        return;
    const int row = rows_.front();
    rows_.pop_front();
    FileListView *list = form_->ListView1;
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    writeProbeLine("click " + QByteArray::number(row));
    waitingForPage_ = true;
    sendMouse(list->viewport(), QEvent::MouseButtonPress, at);
    sendMouse(list->viewport(), QEvent::MouseButtonRelease, at);
}

void ProcessProbe::heard(const QString &statusText)
{
    if (!waitingForPage_ || statusText != QStringLiteral("Готово"))
        return;
    waitingForPage_ = false;
    writeProbeLine("loaded");
    QMetaObject::invokeMethod(this, &ProcessProbe::clickNext, Qt::QueuedConnection);
}
