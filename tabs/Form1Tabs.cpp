// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explor1.h"

#include "browse/FileListView.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"
#include "tabs/PageControl.h"
#include "tabs/TabLabel.h"

#include <QAction>
#include <QLabel>

// The tab step of a list click: the tab on screen is relabelled with its number and the
// file's short name, and its browser shows the file.
void TForm1::ShowInVisibleTab()
{
    const int row = ListView1->itemIndex();
    if (row == -1)
        return;
    const QString label = TabLabel(ListView1->caption(row));
    for (int page = 0; page < PageControl1->count(); ++page) {
        if (!PageControl1->isShowing(page))
            continue;
        PageControl1->setPageLabel(page, QString::number(page + 1) + QStringLiteral("> ") + label);
        WebBrowser(page).navigate(SelectedFilePath());
    }
}

// "Сброс 2-7": tabs 2 to 7 get their plain numbers back and blank pages; tab 1 stays.
void TForm1::C1Click(QObject *)
{
    for (int page = 1; page < PageControl1->count(); ++page) {
        PageControl1->setPageLabel(page, QString::number(page + 1));
        WebBrowser(page).navigate(LocalPath());
    }
}

// The tabs' side, remembered as "style_page": 0 top, 1 bottom, 2 left, 3 right.
void TForm1::popuptopClick(QObject *Sender)
{
    SettingsStore->openKey(RegistryKeys::ProgramsKey, true);
    const QAction *items[] = {popuptop, popupbottom, popupLeft, popupRicht};
    for (int side = 0; side < 4; ++side) {
        if (Sender == items[side]) {
            PageControl1->setTabSide(side);
            SettingsStore->writeInteger(StoredValues::TabSide, side);
        }
    }
}

// Back and forward always work on the first tab's browser.
void TForm1::SpeedButton4Click(QObject *)
{
    WebBrowser(0).goBack();
}

void TForm1::SpeedButton5Click(QObject *)
{
    WebBrowser(0).goForward();
}

// The page tools act on the browser of the tab on screen.
void TForm1::PageToolClick(QObject *Sender)
{
    ::WebBrowser &browser = WebBrowser(PageControl1->currentIndex());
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
void TForm1::WebBrowser1StatusTextChange(QObject *, const QString &text)
{
    StatusPanel0->setText(text);
}
