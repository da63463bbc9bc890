// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explor1.h"

#include "browse/FileListView.h"
#include "browse/FilterComboBox.h"
#include "browse/PathText.h"
#include "browse/ShellTreeView.h"
#include "folders/DirectoryScan.h"
#include "settings/SettingsStore.h"
#include "tabs/PageControl.h"
#include "ui/PopupMenu.h"
#include "ui/SpeedButton.h"
#include "ui/StatusPanel.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Design sizes of the window's client area and of its panes.
constexpr int DesignWidth = 869;
constexpr int DesignHeight = 525;
constexpr int LeftPaneWidth = 187;
constexpr int LowerLeftHeight = 217;
constexpr int ExpandPanelSize = 25;

QWidget *panel(const QString &name, QWidget *parent = nullptr)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

QVBoxLayout *stack(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A fixed row of buttons. A plain frame with a box layout rather than a QToolBar: the
// window never moves or floats its bars, and a QToolBar's extension button and handle
// cost a fair part of the window's start-up.
QFrame *toolBar(const QString &name, int height)
{
    auto *bar = new QFrame;
    bar->setObjectName(name);
    bar->setMinimumHeight(height);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(1);
    return bar;
}

// Ends a bar's row: whatever width is left stays empty after the last control, unless a
// control added with a stretch takes it.
void closeRow(QFrame *bar)
{
    static_cast<QHBoxLayout *>(bar->layout())->addStretch();
}

} // namespace

TForm1::TForm1(Platform platform, const LocalPath &argument, QWidget *parent)
    : QMainWindow(parent), platform_(std::move(platform)), errors_(platform_.dialogs),
      startArgument_(argument)
{
    // The disk is read on a thread of its own while the controls are built: the store, the
    // volumes and the folder the tree starts at (the one the program was started on, or
    // without one, or when the argument names none, the desktop).
    const LocalPath treeRoot = folderShownFor(startArgument_);
    StartUpReader readings(platform_.storePath, ShellTreeView::topFolder(treeRoot));
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Домашний листарь !"));

    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    setCentralWidget(Splitter1);

    // The parts in the design's order: the left pane's, then the tabs, then the list's menu.
    WindowServices &services = *this;
    Browse = std::make_unique<BrowsePane>(services,
                                          [this](const QString &caption, const LocalPath &path) {
                                              Tabs->ShowInVisibleTab(caption, path);
                                          });
    Files = std::make_unique<FileActions>(services, *Browse, this);
    Bookmarks = std::make_unique<BookmarkMenus>(services, *Browse, this, platform_.executablePath);
    Tabs = std::make_unique<ViewerTabs>(services, platform_.browsers, this);
    TabFolders = std::make_unique<FolderMemory>(*Browse, *Tabs->PageControl1);
    Programs = std::make_unique<OpenWith>(services, *Browse, this);
    buildLeftPane();
    buildRightPane();

    // The expand pictures float over the left edge while the pane is collapsed: children
    // of the window itself, which its layout leaves where they are put, since the splitter
    // would take any child as one more pane.
    const QIcon expandPicture = toolbarPicture("expand");
    const auto expandPanel = [&](const QString &panelName, const QString &imageName,
                                 QToolButton *&image) {
        auto *frame = new QFrame(this);
        frame->setObjectName(panelName);
        frame->setFixedSize(ExpandPanelSize, ExpandPanelSize);
        image = speedButton(imageName, expandPicture, QStringLiteral("Развернуть панель"));
        image->setParent(frame);
        image->setIconSize(QSize(15, 15));
        image->setCursor(Qt::PointingHandCursor);
        stack(frame)->addWidget(image);
        frame->hide();
        return frame;
    };
    Panel5 = expandPanel(QStringLiteral("Panel5"), QStringLiteral("Image1"), Image1);
    Panel6 = expandPanel(QStringLiteral("Panel6"), QStringLiteral("Image2"), Image2);

    // The pane starts at its design width, or wider where the system font needs room for
    // the file buttons.
    const int paneWidth = std::max(LeftPaneWidth, ToolBar4->sizeHint().width());
    Splitter1->setSizes({paneWidth, DesignWidth - paneWidth - Splitter1->handleWidth()});
    resize(DesignWidth, DesignHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Key preview: the window sees every key before the focused control does.
    qApp->installEventFilter(this);

    connectHandlers();
    watchLayout();

    // The filter the window was left with is in force before the first folder change fills
    // the list, so a start reads its folder once. A file started on is kept to be shown with
    // the window; when that filter hides it, "*.*" is in force for this start only.
    startUpReadings_ = readings.take();
    FilterComboBox *filter = Browse->ComboBox1;
    if (const std::optional<QString> &text = startUpReadings_->options.filterText)
        filter->restoreFilter(*text);
    if (namesExistingFile(startArgument_)) {
        startFile_ = startArgument_.fileName();
        if (matchingNames({*startFile_}, filter->masks()).empty())
            filter->restoreFilter(QStringLiteral("*.*"));
    }

    // Rooting the tree, which selects its first folder, is the first folder change the
    // window handles; then the create handler does the start-up work.
    Browse->startFolderReadAhead = &startUpReadings_->startFolder;
    Browse->ShellTreeView1->start(treeRoot, startUpReadings_->startFolder);
    errors_.run([this] { FormCreate(this); });
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    errors_.run([this] { FormDestroy(this); });
}

void TForm1::buildLeftPane()
{
    Panel2 = panel(QStringLiteral("Panel2"));
    Panel2->setMinimumWidth(1);
    Splitter1->addWidget(Panel2);

    Splitter2 = new QSplitter(Qt::Vertical);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(3);
    Splitter2->setChildrenCollapsible(false);
    stack(Panel2)->addWidget(Splitter2);

    Panel4 = panel(QStringLiteral("Panel4"));
    QVBoxLayout *upper = stack(Panel4);
    Splitter2->addWidget(Panel4);

    ToolBar2 = toolBar(QStringLiteral("ToolBar2"), 25);
    ToolBar2->layout()->addWidget(Browse->SpeedButton14);
    // The drive buttons come in at start-up, one for each fixed volume there is.
    closeRow(ToolBar2);
    upper->addWidget(ToolBar2);

    ToolBar1 = toolBar(QStringLiteral("ToolBar1"), 22);
    for (QWidget *control :
         {Bookmarks->LabelZakladki, Bookmarks->LabelAddZakladka, Browse->ButTreeBack})
        ToolBar1->layout()->addWidget(control);
    closeRow(ToolBar1);
    upper->addWidget(ToolBar1);
    upper->addWidget(Browse->ShellTreeView1, 1);

    Panel3 = panel(QStringLiteral("Panel3"));
    QVBoxLayout *lower = stack(Panel3);
    Splitter2->addWidget(Panel3);
    lower->addWidget(Browse->ListView1, 1);

    ToolBar3 = toolBar(QStringLiteral("ToolBar3"), 27);
    SpeedButton1 = speedButton(QStringLiteral("SpeedButton1"), toolbarPicture("collapse"),
                               QStringLiteral("Свернуть панель"));
    static_cast<QHBoxLayout *>(ToolBar3->layout())->addWidget(Browse->ComboBox1, 1);
    for (QWidget *control : {Tabs->SpeedButton12, Tabs->SpeedButton13, SpeedButton1})
        ToolBar3->layout()->addWidget(control);
    closeRow(ToolBar3);
    lower->addWidget(ToolBar3);

    ToolBar4 = toolBar(QStringLiteral("ToolBar4"), 29);
    // Near the design's sizes the file buttons fit the pane's design width; a caption
    // wider than its design button (another font) widens it rather than being cut.
    const std::pair<QToolButton *, int> fileButtons[] = {{Files->ButCopy, 53},
                                                         {Files->ButPaste, 53},
                                                         {Files->ButDel, 23},
                                                         {Files->SpButRename, 28},
                                                         {Files->ButUndo, 23}};
    for (const auto &[button, width] : fileButtons) {
        button->setFixedSize(std::max(width, button->sizeHint().width()), 21);
        ToolBar4->layout()->addWidget(button);
    }
    closeRow(ToolBar4);
    lower->addWidget(ToolBar4);

    Splitter2->setSizes({DesignHeight - LowerLeftHeight, LowerLeftHeight});
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 0);
}

void TForm1::buildRightPane()
{
    Panel1 = panel(QStringLiteral("Panel1"));
    QVBoxLayout *right = stack(Panel1);
    Splitter1->addWidget(Panel1);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    right->addWidget(Tabs->PageControl1, 1);
    // The page tools' keys work anywhere in the window.
    for (QAction *tool : Tabs->pageTools())
        if (!tool->isSeparator())
            addAction(tool);

    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 =
        new StatusPanel(QStringLiteral("StatusPanel0"), QStringLiteral("Строка состояния"));
    StatusBar1->addWidget(StatusPanel0, 1);
    right->addWidget(StatusBar1);
}

void TForm1::say(const QString &status)
{
    StatusPanel0->setText(status);
}

// The window's own handlers, and what one part does on another's control.
void TForm1::connectHandlers()
{
    errors_.wire(SpeedButton1, &QToolButton::clicked, this,
                 [this] { SpeedButton1Click(SpeedButton1); });
    errors_.wire(Image1, &QToolButton::clicked, this, [this] { Image1Click(Image1); });
    errors_.wire(Image2, &QToolButton::clicked, this, [this] { Image1Click(Image2); });

    FileListView *list = Browse->ListView1;
    errors_.wire(list, &FileListView::doubleClicked, Programs.get(),
                 [this, list] { Programs->ListView1DblClick(list); });
    connect(
        list, &QWidget::customContextMenuRequested, Programs.get(),
        [this, list](const QPoint &pos) { Programs->PopupMenu1->popup(list->mapToGlobal(pos)); });
    errors_.wire(Programs->N5, &QAction::triggered, Browse.get(),
                 [this] { Browse->N5Click(Programs->N5); });
    errors_.wire(Tabs->PageControl1, &PageControl::mousePressed, Tabs.get(),
                 [this] { TabFolders->PageControl1MouseDown(Tabs->PageControl1); });
    errors_.wire(Bookmarks->C1, &QAction::triggered, Tabs.get(),
                 [this] { Tabs->C1Click(Bookmarks->C1); });
    connect(Bookmarks.get(), &BookmarkMenus::statusBarShownChanged, StatusBar1,
            &QWidget::setVisible);
    connect(Bookmarks.get(), &BookmarkMenus::rememberTabFoldersChanged, this,
            [this](bool remember) { TabFolders->RememberTabFolders = remember; });
    connect(Bookmarks.get(), &BookmarkMenus::uninstalled, this, &QWidget::close);
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The bottom expand picture keeps its distance to the bottom edge; the top one stays
    // in the top-left corner.
    Panel5->move(1, 2);
    Panel6->move(1, centralWidget()->height() - ExpandPanelSize - 2);
    layoutChanged();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Key preview: the window's handler sees each key of this window before the control
    // it is meant for, and never consumes it. A key goes first to the focused widget (or
    // to the window when nothing has the focus) and then up through its parents; the
    // application's filter sees every step, so only the first receiver counts.
    if (event->type() == QEvent::KeyPress) {
        QWidget *first = QApplication::focusWidget();
        if (!first || first->window() != this)
            first = this;
        if (watched == first) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            errors_.run([&] { FormKeyDown(this, key); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    const LocalPath path = LocalPath::fromBytes(LocalPath::urlPathBytes(urls.first()));
    errors_.run([&] { Browse->WMDropFiles(path); });
}
