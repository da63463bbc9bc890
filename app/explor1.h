// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Platform.h"
#include "app/SharedState.h"
#include "app/StartUpReadings.h"
#include "app/WindowLayout.h"
#include "browse/FilterComboBox.h"
#include "fileops/UndoHistory.h"
#include "ui/ErrorHandler.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>

class FileListView;
class PageControl;
class PopupMenu;
class QAction;
class QFrame;
class QLabel;
class QShortcut;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;
class SettingsStore;
class ShellTreeView;
class TForm2;
class WebBrowser;

// Form1, the main window: the folder tree above the filtered file list on the left, seven
// viewer tabs on the right. Each handler's body lives in the folder of the subsystem that
// owns it; this class only holds the controls, the shared state and the wiring.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // Builds the window from its design, with the tree rooted at the folder `argument`
    // (the first command-line argument's bytes, may be empty) names or else at the desktop,
    // runs the folder-change handling once for it, then runs FormCreate with `argument`.
    TForm1(Platform platform, const LocalPath &argument, QWidget *parent = nullptr);
    ~TForm1() override;

    SharedState State;
    std::unique_ptr<::SettingsStore> SettingsStore;

    // Controls, named as the window design names them.
    QSplitter *Splitter1 = nullptr;
    QWidget *Panel2 = nullptr;
    QWidget *Panel1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanel0 = nullptr;
    PageControl *PageControl1 = nullptr;
    std::array<std::unique_ptr<::WebBrowser>, 7> WebBrowsers;
    QSplitter *Splitter2 = nullptr;
    QWidget *Panel4 = nullptr;
    QFrame *ToolBar2 = nullptr;
    QToolButton *SpeedButton14 = nullptr;
    // SpeedButton15 .. SpeedButton20 with ToolButton21 .. ToolButton26 after each: built when
    // a fixed volume first needs the button, null before (most systems have one or two).
    std::array<QToolButton *, 6> DriveButtons{};
    std::array<QFrame *, 6> DriveDividers{};
    QFrame *ToolBar1 = nullptr;
    QToolButton *LabelZakladki = nullptr;
    QToolButton *LabelAddZakladka = nullptr;
    QToolButton *ButTreeBack = nullptr;
    ShellTreeView *ShellTreeView1 = nullptr;
    QWidget *Panel3 = nullptr;
    QFrame *ToolBar3 = nullptr;
    FilterComboBox *ComboBox1 = nullptr;
    QToolButton *SpeedButton12 = nullptr;
    QToolButton *SpeedButton13 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QFrame *ToolBar4 = nullptr;
    QToolButton *ButCopy = nullptr;
    QToolButton *ButPaste = nullptr;
    QToolButton *ButDel = nullptr;
    QToolButton *SpButRename = nullptr;
    QToolButton *ButUndo = nullptr;
    QShortcut *ShortcutUndo = nullptr; // Ctrl+Z
    FileListView *ListView1 = nullptr;
    QFrame *Panel5 = nullptr;
    QToolButton *Image1 = nullptr;
    QFrame *Panel6 = nullptr;
    QToolButton *Image2 = nullptr;

    PopupMenu *PopupMenu1 = nullptr;
    QAction *NPopup1 = nullptr, *NPopup2 = nullptr, *NPopup3 = nullptr;
    PopupMenu *N1 = nullptr;
    QAction *NSet1 = nullptr, *NSet2 = nullptr, *NSet3 = nullptr;
    QAction *Clear1 = nullptr, *NHelp = nullptr, *N5 = nullptr;

    PopupMenu *PopupZakladki = nullptr;
    std::array<QAction *, 15> NmenuZakladka{}; // NmenuZakladka1 .. NmenuZakladka15
    std::array<QAction *, 15> Nstr{};          // Nstr0, Nstr1 .. Nstr14

    PopupMenu *PopupAddZakladka = nullptr;
    QAction *NmenuAddZakladka = nullptr, *C1 = nullptr, *NmenuDelZakladka = nullptr;

    PopupMenu *PopupPosition = nullptr;
    QAction *popuptop = nullptr, *popupbottom = nullptr, *popupLeft = nullptr,
            *popupRicht = nullptr;

    // Tools on the page of the tab on screen: keys of the whole window, and items of each
    // page's own context menu.
    QAction *NFind = nullptr, *NFindNext = nullptr, *NFindPrevious = nullptr;
    QAction *NZoomIn = nullptr, *NZoomOut = nullptr, *NZoomReset = nullptr;
    QAction *NPrint = nullptr, *NSavePdf = nullptr;

    // Start-up and shut-down.
    void FormCreate(QObject *Sender);
    void FormDestroy(QObject *Sender);
    void SetupDriveButton(int K, const QStringList &FixedVolumes);
    void ShowStartFile();

    // The window as it was left: its geometry, maximised state and pane sizes come back
    // from the store at start-up and are written when they change, a burst of changes
    // (a drag) at once when it has settled. The filter in force comes back too, put in force
    // before the first folder change.
    void ApplyStoredLayout(const StoredOptions &options);
    WindowLayout CurrentLayout() const;
    void WriteLayout();

    // Left pane.
    void FormKeyDown(QObject *Sender, int key);
    void SpeedButton1Click(QObject *Sender);
    void Image1Click(QObject *Sender);

    // Folder navigation.
    void ShellTreeView1Change(QObject *Sender);
    void ButTreeBackClick(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);
    void SpeedButton15Click(QObject *Sender);
    void WMDropFiles(const LocalPath &firstPath);

    // File list.
    void RefreshFileList();
    LocalPath SelectedFilePath() const;
    void ComboBox1Click(QObject *Sender);
    void N5Click(QObject *Sender);
    void ListView1Click(QObject *Sender);
    void ListView1KeyDown(QObject *Sender, int key);
    void ListView1KeyUp(QObject *Sender, int key);

    // File operations.
    void ButCopyClick(QObject *Sender);
    void ButPasteClick(QObject *Sender);
    void ButDelClick(QObject *Sender);
    void SpButRenameClick(QObject *Sender);
    void RenameSelectedFile();
    bool ChooseDestinationFor(const LocalPath &source, const QString &title);
    void ButUndoClick(QObject *Sender);
    void RecordUndo(std::optional<FileUndo> step);
    UndoHistory UndoList; // the file actions of this session that can be taken back

    // Open-with programs.
    void PopupMenu1Popup(QObject *Sender);
    void SetProgramItemVisible(int k, bool visible);
    void NSet1Click(QObject *Sender);
    void NPopup1Click(QObject *Sender);
    void Clear1Click(QObject *Sender);
    void NHelpClick(QObject *Sender);
    void ListView1DblClick(QObject *Sender);
    int ProgramSlotOf(QObject *Sender) const;
    QString OpenDialog1LastFile; // the open-program dialog offers the last choice again

    // Viewer tabs.
    void ShowInVisibleTab();
    void C1Click(QObject *Sender);
    void popuptopClick(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);
    void WebBrowser1StatusTextChange(QObject *Sender, const QString &text);
    void PageToolClick(QObject *Sender);
    ::WebBrowser &WebBrowser(int page);

    // Per-tab folder memory.
    void PageControl1MouseDown(QObject *Sender);
    LocalPath CheckSlotFolder(const LocalPath &folder);
    LocalPath TreeFolderOrKeep(const LocalPath &folder) const;
    void SaveSlotMarks(SharedState::Marks &marks);
    void RestoreSlotMarks(const SharedState::Marks &marks);

    // Bookmark menus.
    void LabelZakladkiClick(QObject *Sender);
    void LabelAddZakladkaClick(QObject *Sender);
    void PopupZakladkiPopup(QObject *Sender);
    void NmenuZakladka15Click(QObject *Sender);
    void NmenuAddZakladkaClick(QObject *Sender);
    void NmenuDelZakladkaClick(QObject *Sender);
    QPoint PopupPointUnderLabel(const QWidget *label) const;
    // A bookmarks window on this window's store and services, its changes to the window
    // connected; the caller owns it.
    TForm2 *CreateBookmarksWindow(QWidget *parent = nullptr);

    const Platform &platform() const { return platform_; }
    const ErrorHandler &errors() const { return errors_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLeftPane();
    // Drive button `index` (0 for SpeedButton15) with its divider, built at first need.
    QToolButton *driveButton(int index);
    void buildRightPane();
    void buildMenus();
    void buildPageTools();
    void connectHandlers();
    void watchLayout();
    void layoutChanged();
    // Runs a handler through the error handler when `signal` of `sender` fires.
    template <class Signal, class Handler>
    void wire(const typename QtPrivate::FunctionPointer<Signal>::Object *sender, Signal signal,
              Handler handler);

    Platform platform_;
    ErrorHandler errors_;
    LocalPath startArgument_;                        // the command-line argument FormCreate applies
    std::optional<LocalPath> startFile_;             // the file started on, until first shown
    std::optional<StartUpReadings> startUpReadings_; // taken by FormCreate
    QTimer *layoutWrite_ = nullptr;                  // waits for a burst of changes to settle
    std::optional<WindowLayout> writtenLayout_;      // last stored or found at the first show
};
