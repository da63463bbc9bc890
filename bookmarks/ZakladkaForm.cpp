// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmarks/ZakladkaForm.h"

#include "bookmarks/BookmarkSlots.h"
#include "browse/PlainToolTipDelegate.h"
#include "names/LocalPath.h"
#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"
#include "system/FolderVerbEntry.h"
#include "system/ProgramFolders.h"
#include "system/Shell.h"
#include "ui/Dialogs.h"
#include "ui/ErrorHandler.h"
#include "ui/Resources.h"
#include "ui/StatusPanel.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The client area the window opens with, below the menu bar.
constexpr QSize ClientSize(366, 123);
// Panel1 lies over the list's top-right corner, 2 pixels in from both edges.
constexpr QSize PanelSize(49, 24);
constexpr int PanelInset = 2;
// The window opens this far right of and below the main window's corner.
constexpr QPoint OffsetFromMainWindow(150, 23);
// Where an entry keeps its bookmark's path as stored.
constexpr int StoredPathRole = Qt::UserRole;
} // namespace

// The build steps depend on each other: buildControls installs the layout that buildMenus hangs
// the menu bar on, and connectHandlers needs the widgets and actions of both. FormCreate comes
// last because it shows or hides Panel1 and fills ListBox1, and it runs through the error handler
// as the connected handlers do.
TForm2::TForm2(const BookmarksWindowServices &services, QWidget *parent)
    : QDialog(parent), services_(services)
{
    setWindowTitle(QStringLiteral("Закладки"));
    buildControls();
    buildMenus();
    connectHandlers();
    // The menu bar takes its height out of the dialog's own, so its size hint is added to keep the
    // full 123 pixels for the list and the status bar.
    resize(ClientSize.width(), ClientSize.height() + MainMenu1->sizeHint().height());
    services_.errors.run([this] { FormCreate(this); });
}

TForm2::~TForm2() = default;

void TForm2::buildControls()
{
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setAccessibleName(QStringLiteral("Закладки"));
    ListBox1->setItemDelegate(new PlainToolTipDelegate(ListBox1));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 = new StatusPanel(QStringLiteral("StatusPanel0"), QStringLiteral("Имя закладки"));
    // Stretch 1 gives the panel the whole width of the bar, so a long name has room.
    StatusBar1->addWidget(StatusPanel0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(StatusBar1);

    // Panel1 is a child of the dialog but not part of the layout, since it floats over the list;
    // resizeEvent places it. It starts hidden and stays so unless FormCreate finds a stored mark
    // or NTopDownClick shows it.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedSize(PanelSize);
    Panel1->hide();
    // Buttons are children of Panel1, so `left` counts from the panel's edge. Two buttons 23 wide
    // at 1 and 25 end at 24 and 48, which leaves a one-pixel gap between them and one pixel free
    // at the right of the 49-pixel panel. A change of either size has to keep this sum.
    const auto pictureButton = [this](const char *name, const char *icon, const QString &hint,
                                      int left) {
        auto *button = new QToolButton(Panel1);
        button->setObjectName(QLatin1String(name));
        button->setAutoRaise(true);
        button->setIcon(programPicture(QLatin1String(icon)));
        button->setIconSize(QSize(15, 15));
        button->setToolTip(hint);
        button->setAccessibleName(hint);
        button->setGeometry(left, 1, 23, 22);
        return button;
    };
    ButTop = pictureButton("ButTop", ":/toolbar/bookmark_up.pixels", QStringLiteral("Вверх"), 1);
    ButDown =
        pictureButton("ButDown", ":/toolbar/bookmark_down.pixels", QStringLiteral("Вниз"), 25);
}

void TForm2::buildMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Needs the layout made by buildControls; without one, layout() is null here.
    layout()->setMenuBar(MainMenu1);

    // Adds an action to a menu or to the menu bar itself, which also owns it. Without a shortcut
    // argument the key sequence is empty and the action has no key.
    const auto item = [](QWidget *menu, const char *name, const QString &caption,
                         const QKeySequence &shortcut = {}) {
        auto *action = new QAction(caption, menu);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        menu->addAction(action);
        return action;
    };
    const auto markItem = [&item](QWidget *menu, const char *name, const QString &caption,
                                  const QKeySequence &shortcut = {}) {
        QAction *action = item(menu, name, caption, shortcut);
        action->setCheckable(true);
        return action;
    };

    NDel = item(MainMenu1, "NDel", QStringLiteral("Удалить"), QKeySequence(Qt::Key_Delete));
    NOpen = item(MainMenu1, "NOpen", QStringLiteral("Открыть"));

    NMenuName = MainMenu1->addMenu(QStringLiteral("Имена"));
    NMenuName->setObjectName(QStringLiteral("NMenuName"));
    NNewName =
        item(NMenuName, "NNewName", QStringLiteral("Переименовать"), QKeySequence(Qt::Key_F2));
    NTopDown =
        markItem(NMenuName, "NTopDown", QStringLiteral("Переместить"), QKeySequence(Qt::Key_F3));
    N4 = NMenuName->addSeparator();
    N4->setObjectName(QStringLiteral("N4"));
    NWopros_Pri_Add = markItem(NMenuName, "NWopros_Pri_Add",
                               QStringLiteral("Спрашивать при добавлении закладки"));

    Nstule_str = MainMenu1->addMenu(QStringLiteral("Настройки"));
    Nstule_str->setObjectName(QStringLiteral("Nstule_str"));
    NStr_visible =
        markItem(Nstule_str, "NStr_visible", QStringLiteral("Разделители для меню закладки"));
    NShellDirectoryOpen =
        markItem(Nstule_str, "NShellDirectoryOpen", QStringLiteral("Контекстное меню для папок"));
    N45memoriPath = markItem(Nstule_str, "N45memoriPath", QStringLiteral("4-5 окна помнят путь"));
    NStatusBarVisible =
        markItem(Nstule_str, "NStatusBarVisible", QStringLiteral("Строка состояния"));
    // Marked before the store is read: with no stored value Nstule_strClick leaves the mark alone,
    // so the status bar counts as shown by default.
    NStatusBarVisible->setChecked(true);
    N1 = item(Nstule_str, "N1", QStringLiteral("Uninstall"));

    NClose = item(MainMenu1, "NClose", QStringLiteral("Выход"), QKeySequence(Qt::Key_Escape));
}

// Actions are connected by `triggered`, not `toggled`. The menu-opening handlers call setChecked
// to copy the store into the marks, and with `toggled` that would run the click handlers and write
// settings just because a menu was opened.
void TForm2::connectHandlers()
{
    const ErrorHandler &errors = services_.errors;
    // The inner lambda copies the action and the handler, so it stays valid after this function
    // returns. The action is passed on as the sender, which NStr_visibleClick uses to tell its two
    // items apart.
    const auto onTrigger = [this, &errors](QAction *action, void (TForm2::*handler)(QObject *)) {
        connect(action, &QAction::triggered, this,
                errors.wrap([this, action, handler] { (this->*handler)(action); }));
    };
    onTrigger(NDel, &TForm2::NDelClick);
    onTrigger(NOpen, &TForm2::NOpenClick);
    onTrigger(NNewName, &TForm2::NNewNameClick);
    onTrigger(NTopDown, &TForm2::NTopDownClick);
    onTrigger(NWopros_Pri_Add, &TForm2::NWopros_Pri_AddClick);
    onTrigger(NStr_visible, &TForm2::NStr_visibleClick);
    onTrigger(NShellDirectoryOpen, &TForm2::NShellDirectoryOpenClick);
    onTrigger(N45memoriPath, &TForm2::N45memoriPathClick);
    onTrigger(NStatusBarVisible, &TForm2::NStr_visibleClick);
    onTrigger(N1, &TForm2::N1Click);
    onTrigger(NClose, &TForm2::NCloseClick);

    connect(NMenuName, &QMenu::aboutToShow, this,
            errors.wrap([this] { NMenuNameClick(NMenuName); }));
    connect(Nstule_str, &QMenu::aboutToShow, this,
            errors.wrap([this] { Nstule_strClick(Nstule_str); }));
    // This signal follows keyboard moves as well as clicks, and changes made by code too, which is
    // why LoadBookmarkList and moveSelected block the list's signals.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this,
            errors.wrap([this] { ListBox1Click(ListBox1); }));
    connect(ButTop, &QToolButton::clicked, this, errors.wrap([this] { ButTopClick(ButTop); }));
    connect(ButDown, &QToolButton::clicked, this, errors.wrap([this] { ButDownClick(ButDown); }));
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const QRect list = ListBox1->geometry();
    // QRect::right() is the last pixel inside the list, hence the + 1. For a list 366 wide
    // starting at 0, right() is 365 and the panel goes to 365 + 1 - 2 - 49 = 315, covering 315 to
    // 363 with two pixels left free.
    Panel1->move(list.right() + 1 - PanelInset - PanelSize.width(), list.top() + PanelInset);
    Panel1->raise();
}

::SettingsStore &TForm2::store() const
{
    return services_.store;
}

BookmarkSlots TForm2::bookmarkSlots() const
{
    return BookmarkSlots(store());
}

// BookmarkCount is shared by all windows of the class, so the list's own count bounds the loop too
// and item(i) is never null. Handlers take an empty result as nothing to do.
std::optional<int> TForm2::selectedIndex() const
{
    for (int i = 0; i < BookmarkCount && i < ListBox1->count(); ++i) {
        if (ListBox1->item(i)->isSelected())
            return i;
    }
    return std::nullopt;
}

// The entry must be an existing row, as item() gives null outside the list. The role data is used
// instead of the visible text because the shown form need not lead back to the same folder bytes.
QString TForm2::pathOf(int entry) const
{
    return ListBox1->item(entry)->data(StoredPathRole).toString();
}

QStringList TForm2::entries() const
{
    QStringList paths;
    for (int i = 0; i < BookmarkCount && i < ListBox1->count(); ++i)
        paths << pathOf(i);
    return paths;
}

void TForm2::FormCreate(QObject *)
{
    // A main window at (100, 100) puts this one at (250, 123).
    move(services_.mainWindowPos + OffsetFromMainWindow);
    // The value calls below work on the store's current key, so the key is opened first. With no
    // stored value Panel1 stays hidden.
    store().openKey(RegistryKeys::BookmarksKey, true);
    if (store().valueExists(StoredValues::TopDown))
        Panel1->setVisible(store().readBool(StoredValues::TopDown));
    LoadBookmarkList();
}

void TForm2::LoadBookmarkList()
{
    const auto used = bookmarkSlots().ListUsedBookmarks();
    // Keeps clear() and the refill from running ListBox1Click on a half-filled list.
    const QSignalBlocker quiet(ListBox1);
    BookmarkCount = 0;
    ListBox1->clear();
    for (const auto &bookmark : used) {
        // The entry shows the path as people read it and keeps it as stored.
        const LocalPath path(bookmark.path);
        // Giving the list as parent appends the entry and hands over its ownership. Two slots with
        // the same path give two entries.
        auto *entry = new QListWidgetItem(path.shown(), ListBox1);
        entry->setData(StoredPathRole, bookmark.path);
        entry->setToolTip(path.mark());
        ++BookmarkCount;
    }
}

// The slot is looked up by path, not by row, because rows skip free slots: with slots 2 and 5
// used, row 1 is slot 5. When several slots hold the path, the lowest one supplies the name.
// NNewNameClick calls this as well to refresh the line.
void TForm2::ListBox1Click(QObject *)
{
    const auto index = selectedIndex();
    if (!index)
        return;
    const BookmarkSlots bookmarks = bookmarkSlots();
    const auto found = bookmarks.FindBookmarkSlots(pathOf(*index));
    if (found.empty())
        return;
    const int slot = found.front();
    // Compared as read: a name typed over the path as offered (read, not as stored) is
    // still the path.
    const QString name = BookmarkSlots::shownText(bookmarks.ReadBookmarkName(slot));
    StatusPanel0->setText(
        BookmarkSlots::shownText(bookmarks.ReadBookmarkPath(slot)) == name ? QString() : name);
}

// Remaining bookmarks keep their slot numbers, so deleting slot 2 of 1, 2 and 3 leaves 1 and 3,
// shown as rows 0 and 1. Entries with an equal path go together, which is why the whole list is
// reloaded instead of one row being removed.
void TForm2::NDelClick(QObject *)
{
    const auto index = selectedIndex();
    if (!index)
        return;
    bookmarkSlots().DeleteBookmarksByPath(pathOf(*index));
    LoadBookmarkList();
}

void TForm2::NOpenClick(QObject *)
{
    const auto index = selectedIndex();
    if (!index)
        return;
    // LocalPath is built from the stored text, so a folder whose name is not UTF-8 still opens.
    services_.shell.openWithAssociated(LocalPath(pathOf(*index)));
}

void TForm2::NNewNameClick(QObject *)
{
    const auto index = selectedIndex();
    if (!index)
        return;
    BookmarkSlots bookmarks = bookmarkSlots();
    const auto found = bookmarks.FindBookmarkSlots(pathOf(*index));
    if (found.empty())
        return;
    const int slot = found.front();
    // The prompt carries the current name while the field offers the path. Accepting the field
    // unchanged therefore makes the name equal to the path, and the status line goes blank.
    const auto name =
        services_.dialogs.inputQuery(QStringLiteral("Новое имя"),
                                     QStringLiteral("Имя закладки -  ") +
                                         BookmarkSlots::shownText(bookmarks.ReadBookmarkName(slot)),
                                     BookmarkSlots::shownText(bookmarks.ReadBookmarkPath(slot)));
    // Tests for a missing answer, not for an empty one: an empty text would be written as the
    // name.
    if (!name)
        return;
    bookmarks.SetBookmarkName(slot, *name);
    // The selection has not changed, so no signal would refresh the status line.
    ListBox1Click(ListBox1);
}

void TForm2::moveSelected(int step)
{
    const auto index = selectedIndex();
    if (!index)
        return;
    // A step past either end does nothing: with three entries, row 2 moved by +1 gives target 3
    // and returns before the slots are touched.
    const int target = *index + step;
    if (target < 0 || target >= BookmarkCount)
        return;
    {
        // The moved entry stays selected and its name stays shown: no status refresh.
        const QSignalBlocker quiet(ListBox1);
        // takeItem runs first and hands the entry over, then insertItem takes it back, so `target`
        // counts in the shortened list. For A B C, moving A by +1 leaves B C and inserts at 1,
        // giving B A C; moving C by -1 leaves A B and gives A C B.
        ListBox1->insertItem(target, ListBox1->takeItem(*index));
        // Taking the entry out dropped its selection; this restores it, so repeated clicks on a
        // move button carry the same entry further.
        ListBox1->setCurrentRow(target);
    }
    // The list is read after the move, and its order becomes slots 1 upward. This also closes
    // gaps: bookmarks in slots 2, 5 and 9 end up in 1, 2 and 3.
    bookmarkSlots().ReorderBookmarkSlots(entries());
}

void TForm2::ButTopClick(QObject *)
{
    moveSelected(-1);
}

void TForm2::ButDownClick(QObject *)
{
    moveSelected(+1);
}

// A value missing from the store leaves its mark as it was.
void TForm2::NMenuNameClick(QObject *)
{
    store().openKey(RegistryKeys::BookmarksKey, true);
    if (store().valueExists(StoredValues::AskNameOnAdd))
        NWopros_Pri_Add->setChecked(store().readBool(StoredValues::AskNameOnAdd));
    if (store().valueExists(StoredValues::TopDown))
        NTopDown->setChecked(store().readBool(StoredValues::TopDown));
}

// No signal is needed: the main window reads this value afresh whenever a bookmark is added.
void TForm2::NWopros_Pri_AddClick(QObject *)
{
    store().openKey(RegistryKeys::BookmarksKey, true);
    store().writeBool(StoredValues::AskNameOnAdd, NWopros_Pri_Add->isChecked());
}

void TForm2::NTopDownClick(QObject *)
{
    store().openKey(RegistryKeys::BookmarksKey, true);
    // Stored so that FormCreate shows the buttons again in the next window.
    store().writeBool(StoredValues::TopDown, NTopDown->isChecked());
    Panel1->setVisible(NTopDown->isChecked());
}

void TForm2::NCloseClick(QObject *)
{
    close();
}

// For /opt/my app/run this gives "/opt/my app/run" "%1"; the quotes keep paths with spaces in one
// piece. NShellDirectoryOpenClick writes this text and Nstule_strClick compares against it
// exactly, so after a change of format, commands already registered no longer count as this
// program's.
QString TForm2::FolderVerbCommand() const
{
    return QLatin1Char('"') + services_.executablePath + QStringLiteral("\" \"%1\"");
}

// The marks come from three keys, and openKey changes the current one, so each read has to stay
// behind the opening of its own key. The command key is opened without creating it: merely opening
// the menu must not register a verb.
void TForm2::Nstule_strClick(QObject *)
{
    store().openKey(RegistryKeys::ProgramsKey, true);
    if (store().valueExists(StoredValues::RememberTabFolders))
        N45memoriPath->setChecked(store().readBool(StoredValues::RememberTabFolders));

    store().openKey(RegistryKeys::BookmarksKey, true);
    if (store().valueExists(StoredValues::SeparatorsVisible))
        NStr_visible->setChecked(store().readBool(StoredValues::SeparatorsVisible));
    if (store().valueExists(StoredValues::StatusBarVisible))
        NStatusBarVisible->setChecked(store().readBool(StoredValues::StatusBarVisible));

    // Only this program's own command, at this executable's path, counts as registered.
    if (store().openKey(RegistryKeys::ShellCommandKey, false) && store().valueExists(QString()) &&
        store().readString(QString()) == FolderVerbCommand())
        NShellDirectoryOpen->setChecked(true);
}

// Separators need no signal, as the bookmarks menu reads their value each time it pops up. The
// main window's status bar is already on screen, so it is told at once.
void TForm2::NStr_visibleClick(QObject *Sender)
{
    store().openKey(RegistryKeys::BookmarksKey, true);
    if (Sender == NStr_visible) {
        store().writeBool(StoredValues::SeparatorsVisible, NStr_visible->isChecked());
    } else if (Sender == NStatusBarVisible) {
        const bool shown = NStatusBarVisible->isChecked();
        store().writeBool(StoredValues::StatusBarVisible, shown);
        emit statusBarShownChanged(shown);
    }
}

void TForm2::NShellDirectoryOpenClick(QObject *)
{
    store().openKey(RegistryKeys::ShellCommandKey, true);
    if (NShellDirectoryOpen->isChecked()) {
        // The command is written before the entry is installed, so an exception from the write
        // leaves no entry behind without its command.
        store().writeString(QString(), FolderVerbCommand());
        FolderVerbEntry::install(services_.executablePath);
    } else {
        // The entry first: when it cannot be removed, the verb stays registered with it.
        FolderVerbEntry::remove();
        store().deleteKey(RegistryKeys::ShellVerbKey);
    }
}

void TForm2::N45memoriPathClick(QObject *)
{
    store().openKey(RegistryKeys::ProgramsKey, true);
    // The stored value wins over the mark shown: the new mark is its opposite.
    if (store().valueExists(StoredValues::RememberTabFolders))
        N45memoriPath->setChecked(!store().readBool(StoredValues::RememberTabFolders));
    // Read after the correction above. With true stored, the result is false whatever the mark
    // showed; with nothing stored, Qt's flip stands, so a first click on an unmarked item stores
    // true.
    const bool remember = N45memoriPath->isChecked();
    store().writeBool(StoredValues::RememberTabFolders, remember);
    emit rememberTabFoldersChanged(remember);
}

void TForm2::N1Click(QObject *)
{
    if (!services_.dialogs.askYesNo(
            QStringLiteral("Удаление всех записей в реестре сделанных этой программой!"),
            QStringLiteral("Uninstall")))
        return;
    // The entry first: when it cannot be removed, nothing is uninstalled yet. Then the
    // program's data and cache: when they cannot be removed whole, the settings stay.
    FolderVerbEntry::remove();
    ProgramFolders::remove();
    // Opening with creation first means the key exists when deleteKey is called, even if nothing
    // was ever stored under it.
    store().openKey(RegistryKeys::MakerKey, true);
    store().deleteKey(RegistryKeys::MakerKey);
    store().openKey(RegistryKeys::ShellVerbKey, true);
    store().deleteKey(RegistryKeys::ShellVerbKey);
    // close() ends the modal exec() but does not delete the window, which the main window releases
    // later, so emitting the signal afterwards is still valid.
    close();
    emit uninstalled();
    QCoreApplication::quit();
}
