// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class BrowsePane;
class PopupMenu;
class QAction;
class QWidget;
class WindowServices;

// The list's context menu: the selected file opened with one of three chosen programs, the
// choice of those programs, and the list's style item. A double click opens the file with
// the desktop's associated program.
class OpenWith : public QObject
{
    Q_OBJECT

public:
    // `mainWindow` is the window the menu pops up over.
    OpenWith(WindowServices &window, const BrowsePane &browse, QWidget *mainWindow);

    // Controls, named as the window design names them.
    PopupMenu *PopupMenu1 = nullptr;
    QAction *NPopup1 = nullptr, *NPopup2 = nullptr, *NPopup3 = nullptr;
    PopupMenu *N1 = nullptr;
    QAction *NSet1 = nullptr, *NSet2 = nullptr, *NSet3 = nullptr;
    QAction *Clear1 = nullptr, *NHelp = nullptr, *N5 = nullptr;

    QString OpenDialog1LastFile; // the open-program dialog offers the last choice again

    void PopupMenu1Popup(QObject *Sender);
    void SetProgramItemVisible(int k, bool visible);
    void NSet1Click(QObject *Sender);
    void NPopup1Click(QObject *Sender);
    void Clear1Click(QObject *Sender);
    void NHelpClick(QObject *Sender);
    void ListView1DblClick(QObject *Sender);
    int ProgramSlotOf(QObject *Sender) const;

private:
    WindowServices &window_;
    const BrowsePane &browse_;
};
