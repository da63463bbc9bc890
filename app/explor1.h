// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Platform.h"
#include "app/StartUpReadings.h"
#include "app/WindowLayout.h"
#include "bookmarks/BookmarkMenus.h"
#include "browse/BrowsePane.h"
#include "fileactions/FileActions.h"
#include "fileactions/OpenWith.h"
#include "tabs/FolderMemory.h"
#include "tabs/ViewerTabs.h"
#include "ui/ErrorHandler.h"
#include "ui/WindowServices.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;
class SettingsStore;

// Form1, the main window: the folder tree above the filtered file list on the left, seven
// viewer tabs on the right. It builds its parts, places their controls in its panels and
// bars, connects them, and keeps its own: the splitters, the status bar, the collapse of the
// left pane, and the stored layout and options.
class TForm1 : public QMainWindow, private WindowServices
{
    Q_OBJECT

public:
    // Builds the window from its design, with the tree rooted at the folder `argument`
    // (the first command-line argument's bytes, may be empty) names or else at the desktop,
    // runs the folder-change handling once for it, then runs FormCreate with `argument`.
    TForm1(Platform platform, const LocalPath &argument, QWidget *parent = nullptr);
    ~TForm1() override;

    std::unique_ptr<::SettingsStore> SettingsStore;

    // The parts of the window, in the order they are built. Each owns its controls and
    // handlers; the window places the controls and connects the parts.
    std::unique_ptr<BrowsePane> Browse;
    std::unique_ptr<FileActions> Files;
    std::unique_ptr<BookmarkMenus> Bookmarks;
    std::unique_ptr<ViewerTabs> Tabs;
    std::unique_ptr<FolderMemory> TabFolders;
    std::unique_ptr<OpenWith> Programs;

    // The window's own controls, named as the window design names them.
    QSplitter *Splitter1 = nullptr;
    QWidget *Panel2 = nullptr;
    QWidget *Panel1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanel0 = nullptr;
    QSplitter *Splitter2 = nullptr;
    QWidget *Panel4 = nullptr;
    QFrame *ToolBar2 = nullptr;
    QFrame *ToolBar1 = nullptr;
    QWidget *Panel3 = nullptr;
    QFrame *ToolBar3 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QFrame *ToolBar4 = nullptr;
    QFrame *Panel5 = nullptr;
    QToolButton *Image1 = nullptr;
    QFrame *Panel6 = nullptr;
    QToolButton *Image2 = nullptr;

    bool PaneExpanded = true;
    int32_t SavedPaneWidth = 196; // the left pane's width before its last collapse

    // Start-up and shut-down.
    void FormCreate(QObject *Sender);
    void FormDestroy(QObject *Sender);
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

    const Platform &platform() const { return platform_; }
    const ErrorHandler &errors() const override { return errors_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the window lends its parts.
    Dialogs &dialogs() override { return platform_.dialogs; }
    Shell &shell() override { return platform_.shell; }
    ::SettingsStore &store() override { return *SettingsStore; }
    void setCaption(const QString &caption) override { setWindowTitle(caption); }
    void say(const QString &status) override;

    void buildLeftPane();
    void buildRightPane();
    void connectHandlers();
    void watchLayout();
    void layoutChanged();

    Platform platform_;
    ErrorHandler errors_;
    LocalPath startArgument_;                        // the command-line argument FormCreate applies
    std::optional<LocalPath> startFile_;             // the file started on, until first shown
    std::optional<StartUpReadings> startUpReadings_; // taken by FormCreate
    QTimer *layoutWrite_ = nullptr;                  // waits for a burst of changes to settle
    std::optional<WindowLayout> writtenLayout_;      // last stored or found at the first show
};
