/*
 * Stands in for a browser whose engine is loaded late: the first navigation to a non-empty path
 * asks the module for a factory and puts the browser it makes into the holder's layout. Later
 * calls are forwarded to that browser. The status handler is kept here as well, since it may be
 * set before there is a browser to take it.
 */
#include "platform/ModuleWebBrowser.h"

#include "platform/WebBrowserModule.h"

#include <QVBoxLayout>

ModuleWebBrowser::ModuleWebBrowser(WebBrowserModule &module, QWidget *parent)
    : module_(module), holder_(new QWidget(parent))
{
    auto *layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
    // However the load was started, a failure reaches the status text of every browser.
    QObject::connect(&module_, &WebBrowserModule::settled, holder_, [this] {
        if (statusText_ && !module_.failure().isEmpty())
            statusText_(module_.failure());
    });
}

ModuleWebBrowser::~ModuleWebBrowser()
{
    // The browser goes before the holder, which is the parent its widget was made with. The holder
    // may already be gone with its own parent; the QPointer is then null and the delete does
    // nothing.
    real_.reset();
    delete holder_;
}

QWidget *ModuleWebBrowser::widget()
{
    return holder_;
}

void ModuleWebBrowser::navigate(const QString &path)
{
    if (!real_ && !path.isEmpty() && holder_) {
        if (const WebBrowserFactory &browsers = module_.load()) {
            real_ = browsers(holder_);
            holder_->layout()->addWidget(real_->widget());
            // Set before the first navigate below, so that no status text of that load is missed.
            real_->setStatusTextHandler(statusText_);
        }
    }
    if (real_)
        real_->navigate(path);
}

void ModuleWebBrowser::goBack()
{
    if (real_)
        real_->goBack();
}

void ModuleWebBrowser::goForward()
{
    if (real_)
        real_->goForward();
}

void ModuleWebBrowser::setStatusTextHandler(StatusTextHandler handler)
{
    statusText_ = std::move(handler);
    if (real_)
        real_->setStatusTextHandler(statusText_);
}
