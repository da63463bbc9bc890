// SPDX-License-Identifier: GPL-3.0-or-later
#include "webmodule/ModuleWebBrowser.h"

#include "webmodule/WebBrowserModule.h"

#include <QVBoxLayout>

// navigate() turns the blank page into a working one: its first non-empty path has the module
// loaded and the real browser put into holder_, and later paths go straight to that browser.
// Status texts and titles come back through lambdas that read the stored handlers at each call, so
// a handler may be set before or after the real browser exists. A failed load arrives separately,
// through the module's settled signal, whose connection ends with holder_.
ModuleWebBrowser::ModuleWebBrowser(WebBrowserModule &module, QWidget *parent,
                                   StatusTextHandler listener)
    : module_(module), holder_(new QWidget(parent)), listener_(std::move(listener))
{
    // However the load was started, a failure reaches the status text of every browser.
    QObject::connect(&module_, &WebBrowserModule::settled, holder_, [this] {
        // The signal comes after a successful load too, with an empty failure text.
        if (!module_.failure().isEmpty())
            tell(module_.failure());
    });
}

ModuleWebBrowser::~ModuleWebBrowser()
{
    // The real browser goes first, while the page around its widget still exists. holder_ reads as
    // null if the widget's parent has deleted it already, and the delete then does nothing.
    real_.reset();
    delete holder_;
}

QWidget *ModuleWebBrowser::widget()
{
    return holder_;
}

void ModuleWebBrowser::navigate(const LocalPath &path)
{
    if (!real_ && !path.isEmpty() && holder_) {
        // After a failed load the factory is empty, so real_ stays null and the path is dropped.
        if (const WebBrowserFactory &browsers = module_.load()) {
            real_ = browsers(holder_);
            // The page's layout comes with its browser: most tabs of a session never get
            // one, and the window starts sooner without seven empty layouts.
            auto *layout = new QVBoxLayout(holder_);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(real_->widget());
            real_->setStatusTextHandler([this](const QString &text) { tell(text); });
            real_->setTitleHandler([this](const QString &title) {
                if (title_)
                    title_(title);
            });
            real_->setPageActions(pageActions_);
        }
    }
    // An empty path gets here as well: before the first file it does nothing, afterwards the real
    // browser gets it and blanks its page.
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
}

void ModuleWebBrowser::setTitleHandler(TitleHandler handler)
{
    title_ = std::move(handler);
}

void ModuleWebBrowser::tell(const QString &text)
{
    if (listener_)
        listener_(text);
    if (statusText_)
        statusText_(text);
}

void ModuleWebBrowser::showFindBar()
{
    if (real_)
        real_->showFindBar();
}

void ModuleWebBrowser::findNext(bool backward)
{
    if (real_)
        real_->findNext(backward);
}

void ModuleWebBrowser::zoom(int step)
{
    if (real_)
        real_->zoom(step);
}

void ModuleWebBrowser::print()
{
    if (real_)
        real_->print();
}

void ModuleWebBrowser::saveAsPdf()
{
    if (real_)
        real_->saveAsPdf();
}

void ModuleWebBrowser::setPageActions(const QList<QAction *> &actions)
{
    pageActions_ = actions;
    if (real_)
        real_->setPageActions(actions);
}
