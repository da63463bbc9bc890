// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPoint>
#include <optional>

class BookmarkSlots;
class Dialogs;
class ErrorHandler;
class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolButton;
class SettingsStore;
class Shell;

// What the bookmarks window works with, lent by the main window for the window's life.
struct BookmarksWindowServices
{
    SettingsStore &store;
    Dialogs &dialogs;
    Shell &shell;
    const ErrorHandler &errors; // every handler runs through it
    QString executablePath;     // this program's executable, for the folder verb
    QPoint mainWindowPos;       // the window opens beside the main window
};

// Form2, the bookmarks window: the bookmarked folders by path, with delete, open, rename and
// reorder, the bookmark options under "Имена" and the program options under "Настройки".
// The main window creates one for each opening, shows it modally and releases it afterwards;
// the store is the only state that outlives it. What the main window must change itself it
// hears from the window's signals.
//
// The menu items that carry a mark are checkable actions: Qt flips the mark when the item is
// triggered, before its handler runs, so each such handler starts from the flipped mark.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    // Builds the window from its design, then runs FormCreate.
    explicit TForm2(const BookmarksWindowServices &services, QWidget *parent = nullptr);
    ~TForm2() override;

    // Entries in ListBox1, set by every load; one count per program, not per window.
    static inline int BookmarkCount = 0;

    // Controls, named as the window design names them.
    QListWidget *ListBox1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanel0 = nullptr;
    QFrame *Panel1 = nullptr;
    QToolButton *ButTop = nullptr;
    QToolButton *ButDown = nullptr;

    QMenuBar *MainMenu1 = nullptr;
    QAction *NDel = nullptr, *NOpen = nullptr;
    QMenu *NMenuName = nullptr;
    QAction *NNewName = nullptr, *NTopDown = nullptr, *N4 = nullptr, *NWopros_Pri_Add = nullptr;
    QMenu *Nstule_str = nullptr;
    QAction *NStr_visible = nullptr, *NShellDirectoryOpen = nullptr, *N45memoriPath = nullptr,
            *NStatusBarVisible = nullptr, *N1 = nullptr;
    QAction *NClose = nullptr;

    // Places the window beside the main window, shows the move buttons as stored, loads
    // the list.
    void FormCreate(QObject *Sender);
    // Refills the list with the path of every used slot, in slot order; nothing selected.
    void LoadBookmarkList();

    // The status line: the selected bookmark's name, or nothing when it equals its path.
    void ListBox1Click(QObject *Sender);
    // Deletes every slot holding the selected path, without asking.
    void NDelClick(QObject *Sender);
    // Opens the selected folder in the desktop's file manager.
    void NOpenClick(QObject *Sender);
    // Asks for a new name, the field filled with the path.
    void NNewNameClick(QObject *Sender);
    // Move the selected entry one up or down; the slots follow the list.
    void ButTopClick(QObject *Sender);
    void ButDownClick(QObject *Sender);
    // "Имена" opening: its marks follow the store.
    void NMenuNameClick(QObject *Sender);
    void NWopros_Pri_AddClick(QObject *Sender);
    // Shows or hides the move buttons with the mark.
    void NTopDownClick(QObject *Sender);
    void NCloseClick(QObject *Sender);

    // "Настройки" opening: its marks follow the store; the folder verb's mark only turns on.
    void Nstule_strClick(QObject *Sender);
    // Separators in the bookmarks menu, or the main window's status bar, by the sender.
    void NStr_visibleClick(QObject *Sender);
    // Registers or removes the folder context-menu verb.
    void NShellDirectoryOpenClick(QObject *Sender);
    // Folder memory of tabs 4 to 7.
    void N45memoriPathClick(QObject *Sender);
    // After a Yes, removes every key of the program and the folder verb, and ends it.
    void N1Click(QObject *Sender);

signals:
    // The main window's status bar is to be shown or hidden.
    void statusBarShownChanged(bool shown);
    // Tabs 4 to 7 are to remember their folders, or not.
    void rememberTabFoldersChanged(bool remember);
    // Every setting of the program is gone: the main window is to close.
    void uninstalled();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void connectHandlers();
    // The first selected entry among the loaded ones.
    std::optional<int> selectedIndex() const;
    // The bookmark path of an entry, as stored (the entry shows it as people read it).
    QString pathOf(int entry) const;
    QStringList entries() const;
    // Moves the selected entry by `step` rows and lets the slots follow the list.
    void moveSelected(int step);
    // The folder verb's command as stored under the verb's command key.
    QString FolderVerbCommand() const;
    ::SettingsStore &store() const;
    BookmarkSlots bookmarkSlots() const;

    BookmarksWindowServices services_;
};
