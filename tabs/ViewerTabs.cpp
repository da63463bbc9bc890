// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabs/ViewerTabs.h"

#include "names/LocalPath.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"
#include "tabs/PageControl.h"
#include "tabs/TabLabel.h"
#include "ui/ErrorHandler.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/WindowServices.h"

#include <QAction>
#include <QToolButton>

// Builds a seven-page tab control with one browser to a page and routes the user's actions to the
// right browser. The constructor makes the controls, menu and page tools first and connects them
// afterwards, because the handlers use the members it fills. Tab and browser share one zero-based
// index, which WebBrowser(page) turns into the browser. A list click loads the page on screen,
// back and forward use page 0, and the page tools use the current page. The chosen tab side goes
// to the window's settings store, and status text to the window itself.
ViewerTabs::ViewerTabs(WindowServices &window, const WebBrowserFactory &browsers,
                       QWidget *mainWindow)
    : window_(window)
{
    // Made without a parent, as ViewerTabs is no widget and cannot be one; the widget it is later
    // placed in becomes its parent.
    PageControl1 = new PageControl;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Qt emits customContextMenuRequested, connected below to the side menu, only under this
    // policy.
    PageControl1->setContextMenuPolicy(Qt::CustomContextMenu);
    PageControl1->setCursor(Qt::PointingHandCursor);
    // Each page is its browser's own widget: a page shows nothing but its browser.
    for (int i = 0; i < 7; ++i) {
        WebBrowsers[i] = browsers(PageControl1);
        QWidget *sheet = WebBrowsers[i]->widget();
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        // Pages are added in the order of WebBrowsers, so page i always shows WebBrowsers[i].
        // Reordering tabs would break that match. Names and labels count from 1: index 0 is
        // "TabSheet1", labelled "1".
        PageControl1->addTab(sheet, QString::number(i + 1));
    }
    PageControl1->setCurrentIndex(0);

    SpeedButton12 = speedButton(QStringLiteral("SpeedButton12"), toolbarPicture("back"),
                                QStringLiteral("Назад"));
    SpeedButton13 = speedButton(QStringLiteral("SpeedButton13"), toolbarPicture("forward"),
                                QStringLiteral("Вперёд"));

    auto *position = new PopupMenu(QStringLiteral("PopupPosition"), mainWindow);
    PopupPosition = position;
    popuptop = position->addItem(QStringLiteral("popuptop"), QStringLiteral("Сверху"));
    popupbottom = position->addItem(QStringLiteral("popupbottom"), QStringLiteral("Снизу"));
    popupLeft = position->addItem(QStringLiteral("popupLeft"), QStringLiteral("Слева"));
    popupRicht = position->addItem(QStringLiteral("popupRicht"), QStringLiteral("Справа"));
    // Has to come before the loops below, which hand pageTools_ to the browsers and wire its
    // items; until this call the list is empty.
    buildPageTools(mainWindow);

    const ErrorHandler &errors = window_.errors();
    errors.wire(SpeedButton12, &QToolButton::clicked, this,
                [this] { SpeedButton4Click(SpeedButton12); });
    errors.wire(SpeedButton13, &QToolButton::clicked, this,
                [this] { SpeedButton5Click(SpeedButton13); });
    // The position arrives in the control's own coordinates, while a popup is placed in screen
    // coordinates.
    connect(PageControl1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupPosition->popup(PageControl1->mapToGlobal(pos)); });
    for (QAction *item : {popuptop, popupbottom, popupLeft, popupRicht})
        errors.wire(item, &QAction::triggered, this, [this, item] { popuptopClick(item); });
    for (int i = 0; i < 7; ++i) {
        QWidget *sheet = PageControl1->widget(i);
        WebBrowsers[i]->setStatusTextHandler([this, sheet](const QString &text) {
            window_.errors().run([&] { WebBrowser1StatusTextChange(sheet, text); });
        });
        // A book or help file names itself on its tab, where the tab's caption has no room.
        WebBrowsers[i]->setTitleHandler(
            [this, i](const QString &title) { PageControl1->setTabToolTip(i, title); });
        WebBrowsers[i]->setPageActions(pageTools_);
    }
    // Separators are skipped because PageToolClick() has no action for them.
    for (QAction *item : pageTools_)
        if (!item->isSeparator())
            errors.wire(item, &QAction::triggered, this, [this, item] { PageToolClick(item); });
}

// The unique_ptr array deletes the browsers. The action pointers own nothing: the page tools are
// children of the main window and are deleted with it.
ViewerTabs::~ViewerTabs() = default;

void ViewerTabs::buildPageTools(QWidget *mainWindow)
{
    const auto tool = [mainWindow](const char *name, const char *caption,
                                   const QList<QKeySequence> &keys) {
        auto *action = new QAction(QString::fromUtf8(caption), mainWindow);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        // The shortcut works across the whole window, but Qt heeds it only once the action has
        // been added to a widget there.
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    NFind = tool("NFind", "Найти на странице...", {QKeySequence::Find});
    NFindNext = tool("NFindNext", "Найти далее", {QKeySequence(Qt::Key_F3)});
    NFindPrevious = tool("NFindPrevious", "Найти ранее", {QKeySequence(Qt::SHIFT | Qt::Key_F3)});
    // On many keyboards plus is Shift with the equals key, so Ctrl with the unshifted key zooms in
    // as well.
    NZoomIn = tool("NZoomIn", "Крупнее",
                   {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    NZoomOut = tool("NZoomOut", "Мельче", {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    NZoomReset = tool("NZoomReset", "Обычный размер", {QKeySequence(Qt::CTRL | Qt::Key_0)});
    NPrint = tool("NPrint", "Печать...", {QKeySequence::Print});
    NSavePdf = tool("NSavePdf", "Сохранить как PDF...", {});
    // Each call makes a new action, since a widget lists the same action only once and a shared
    // separator could not stand in two places.
    const auto separator = [mainWindow] {
        auto *line = new QAction(mainWindow);
        line->setSeparator(true);
        return line;
    };
    pageTools_ = {NFind,    NFindNext,  NFindPrevious, separator(), NZoomIn,
                  NZoomOut, NZoomReset, separator(),   NPrint,      NSavePdf};
}

// The tab step of a list click: the tab on screen is relabelled with its number and the
// file's short name (from its `caption` in the list), and its browser shows `file`.
void ViewerTabs::ShowInVisibleTab(const QString &caption, const LocalPath &file)
{
    const QString label = TabLabel(caption);
    // At most one page is showing. While the control is hidden none is, and the click changes
    // neither label nor browser.
    for (int page = 0; page < PageControl1->count(); ++page) {
        if (!PageControl1->isShowing(page))
            continue;
        // For example, "page.htm" opened in the first tab gives "1> page.htm". The number prefix
        // is added after shortening, so it does not count towards the label's limit.
        PageControl1->setPageLabel(page, QString::number(page + 1) + QStringLiteral("> ") + label);
        WebBrowser(page).navigate(file);
    }
}

// "Сброс 2-7": tabs 2 to 7 get their plain numbers back and blank pages; tab 1 stays.
void ViewerTabs::C1Click(QObject *)
{
    // Starts at index 1 to spare the first tab. Unlike ShowInVisibleTab(), this also works while
    // the control is hidden.
    for (int page = 1; page < PageControl1->count(); ++page) {
        PageControl1->setPageLabel(page, QString::number(page + 1));
        WebBrowser(page).navigate(LocalPath());
    }
}

// The tabs' side, remembered as "style_page": 0 top, 1 bottom, 2 left, 3 right.
void ViewerTabs::popuptopClick(QObject *Sender)
{
    // The key is opened first because writeInteger() names only the value, not the key it belongs
    // to.
    window_.store().openKey(RegistryKeys::ProgramsKey, true);
    // An item's place here is both the number stored and the one setTabSide() takes, so the order
    // must match the table in PageControl.cpp: popupLeft, at index 2, gives the left side and
    // stores 2.
    const QAction *items[] = {popuptop, popupbottom, popupLeft, popupRicht};
    for (int side = 0; side < 4; ++side) {
        if (Sender == items[side]) {
            PageControl1->setTabSide(side);
            window_.store().writeInteger(StoredValues::TabSide, side);
        }
    }
}

// Back and forward always work on the first tab's browser.
void ViewerTabs::SpeedButton4Click(QObject *)
{
    WebBrowser(0).goBack();
}

void ViewerTabs::SpeedButton5Click(QObject *)
{
    WebBrowser(0).goForward();
}

// The page tools act on the browser of the tab on screen.
void ViewerTabs::PageToolClick(QObject *Sender)
{
    ::WebBrowser &browser = WebBrowser(PageControl1->currentIndex());
    // Related tools share a branch: the comparison with NFindPrevious becomes findNext()'s
    // argument, and zoom() gets 1 for larger, -1 for smaller and 0 for the normal size. Any other
    // sender does nothing.
    if (Sender == NFind)
        browser.showFindBar();
    else if (Sender == NFindNext || Sender == NFindPrevious)
        browser.findNext(Sender == NFindPrevious);
    else if (Sender == NZoomIn || Sender == NZoomOut || Sender == NZoomReset)
        browser.zoom(Sender == NZoomIn ? 1 : Sender == NZoomOut ? -1 : 0);
    else if (Sender == NPrint)
        browser.print();
    else if (Sender == NSavePdf)
        browser.saveAsPdf();
}

// Any browser's status text, visible tab or not, goes to the status bar.
void ViewerTabs::WebBrowser1StatusTextChange(QObject *, const QString &text)
{
    window_.say(text);
}

WebBrowser &ViewerTabs::WebBrowser(int page)
{
    // at() checks the range: a page outside 0 to 6, including the -1 a control without a current
    // page reports, throws std::out_of_range.
    return *WebBrowsers.at(page);
}
