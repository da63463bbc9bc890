// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explor1.h"

#include "app/PopupMenu.h"
#include "browse/FileListView.h"
#include "browse/FilterComboBox.h"
#include "browse/PathText.h"
#include "browse/ShellTreeView.h"
#include "folders/DirectoryScan.h"
#include "settings/SettingsStore.h"
#include "tabs/PageControl.h"
#include "ui/Resources.h"
#include "ui/StatusPanel.h"
#include "webmodule/WebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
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

// The thin upright line between two drive buttons.
QFrame *divider(const QString &name)
{
    auto *line = new QFrame;
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A flat speed button. Screen readers name a button by its caption and describe it by its
// hint (the tooltip); a picture-only button has no caption, so its hint (or, where the
// window has none, a short description) is its name.
QToolButton *speedButton(const QString &name, const QIcon &icon, const QString &hint,
                         const QString &caption = {})
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setText(caption);
    button->setToolTip(hint);
    if (caption.isEmpty())
        button->setAccessibleName(hint);
    if (icon.isNull())
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (caption.isEmpty())
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    else
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// One of the program's toolbar pictures.
QIcon picture(const char *name)
{
    return programPicture(QStringLiteral(":/toolbar/%1.pixels").arg(QLatin1String(name)));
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

    buildLeftPane();
    buildRightPane();
    buildMenus();
    buildPageTools();

    // The expand pictures float over the left edge while the pane is collapsed: children
    // of the window itself, which its layout leaves where they are put, since the splitter
    // would take any child as one more pane.
    const QIcon expandPicture = picture("expand");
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
    if (const std::optional<QString> &filter = startUpReadings_->options.filterText)
        ComboBox1->restoreFilter(*filter);
    if (namesExistingFile(startArgument_)) {
        startFile_ = startArgument_.fileName();
        if (matchingNames({*startFile_}, ComboBox1->masks()).empty())
            ComboBox1->restoreFilter(QStringLiteral("*.*"));
    }

    // Rooting the tree, which selects its first folder, is the first folder change the
    // window handles; then the create handler does the start-up work.
    ShellTreeView1->start(treeRoot, startUpReadings_->startFolder);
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
    SpeedButton14 =
        speedButton(QStringLiteral("SpeedButton14"), picture("home"), QStringLiteral("Домой"));
    ToolBar2->layout()->addWidget(SpeedButton14);
    // The drive buttons come in at start-up, one for each fixed volume there is.
    closeRow(ToolBar2);
    upper->addWidget(ToolBar2);

    ToolBar1 = toolBar(QStringLiteral("ToolBar1"), 22);
    // A plain (not auto-raised) button keeps its frame, so the label reads as a place to
    // click, as the design's bordered labels do.
    const auto menuLabel = [](const QString &name, const QString &caption, int width) {
        auto *label = new QToolButton;
        label->setObjectName(name);
        label->setText(caption);
        label->setToolButtonStyle(Qt::ToolButtonTextOnly);
        label->setMinimumSize(width, 16);
        return label;
    };
    LabelZakladki = menuLabel(QStringLiteral("LabelZakladki"), QStringLiteral("Закладки"), 58);
    LabelAddZakladka =
        menuLabel(QStringLiteral("LabelAddZakladka"), QStringLiteral("Управление"), 72);
    ButTreeBack =
        speedButton(QStringLiteral("ButTreeBack"), picture("up"), QStringLiteral("Вверх"));
    for (QWidget *control : {LabelZakladki, LabelAddZakladka, ButTreeBack})
        ToolBar1->layout()->addWidget(control);
    closeRow(ToolBar1);
    upper->addWidget(ToolBar1);

    // Rooted once its first folder has been read (at the folder the program was started
    // on), so a start on a folder does not read the desktop first only to leave it.
    ShellTreeView1 = new ShellTreeView(ShellTreeView::Unrooted{});
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    upper->addWidget(ShellTreeView1, 1);

    Panel3 = panel(QStringLiteral("Panel3"));
    QVBoxLayout *lower = stack(Panel3);
    Splitter2->addWidget(Panel3);

    ListView1 = new FileListView;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Файлы"));
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    lower->addWidget(ListView1, 1);

    ToolBar3 = toolBar(QStringLiteral("ToolBar3"), 27);
    ComboBox1 = new FilterComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("htm"), QStringLiteral("htm,jpg.."), QStringLiteral("pdf"),
                         QStringLiteral("Jpg,cif"), QStringLiteral("txt"), QStringLiteral("*.*")});
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QStringLiteral("htm"));
    ComboBox1->setMinimumWidth(69);
    ComboBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ComboBox1->setToolTip(QStringLiteral("Выберите фильтр или введите расширения и маски через "
                                         "запятую, точку с запятой или пробел и нажмите Enter"));
    ComboBox1->setAccessibleName(QStringLiteral("Фильтр файлов"));
    ComboBox1->lineEdit()->setAccessibleName(QStringLiteral("Фильтр файлов"));
    SpeedButton12 =
        speedButton(QStringLiteral("SpeedButton12"), picture("back"), QStringLiteral("Назад"));
    SpeedButton13 =
        speedButton(QStringLiteral("SpeedButton13"), picture("forward"), QStringLiteral("Вперёд"));
    SpeedButton1 = speedButton(QStringLiteral("SpeedButton1"), picture("collapse"),
                               QStringLiteral("Свернуть панель"));
    static_cast<QHBoxLayout *>(ToolBar3->layout())->addWidget(ComboBox1, 1);
    for (QWidget *control : {SpeedButton12, SpeedButton13, SpeedButton1})
        ToolBar3->layout()->addWidget(control);
    closeRow(ToolBar3);
    lower->addWidget(ToolBar3);

    ToolBar4 = toolBar(QStringLiteral("ToolBar4"), 29);
    ButCopy = speedButton(QStringLiteral("ButCopy"), picture("copy"),
                          QStringLiteral("Копировать в..."), QStringLiteral("Copy"));
    ButPaste = speedButton(QStringLiteral("ButPaste"), picture("move"),
                           QStringLiteral("Переместить в..."), QStringLiteral("Paste"));
    ButDel = speedButton(QStringLiteral("ButDel"), picture("delete"), QStringLiteral("Удалить"));
    SpButRename =
        speedButton(QStringLiteral("SpButRename"), picture("rename"),
                    QStringLiteral("Переименовать  <только имя файла без связанных папок>"));
    // Takes back the latest file action; there is none at start.
    ButUndo = speedButton(QStringLiteral("ButUndo"), picture("undo"), QStringLiteral("Отменить"));
    ButUndo->setToolTip(QStringLiteral("Отменить (Ctrl+Z)"));
    ButUndo->setEnabled(false);
    // Near the design's sizes the file buttons fit the pane's design width; a caption
    // wider than its design button (another font) widens it rather than being cut.
    const std::pair<QToolButton *, int> fileButtons[] = {
        {ButCopy, 53}, {ButPaste, 53}, {ButDel, 23}, {SpButRename, 28}, {ButUndo, 23}};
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

QToolButton *TForm1::driveButton(int index)
{
    if (!DriveButtons[index]) {
        // Each button with its divider goes after those of the lower drive numbers.
        const auto before = std::count_if(DriveButtons.begin(), DriveButtons.begin() + index,
                                          [](const QToolButton *button) { return button; });
        auto *row = static_cast<QHBoxLayout *>(ToolBar2->layout());
        const int at = row->indexOf(SpeedButton14) + 1 + 2 * int(before);
        QToolButton *button =
            speedButton(QStringLiteral("SpeedButton%1").arg(15 + index), {}, {}, {});
        DriveButtons[index] = button;
        DriveDividers[index] = divider(QStringLiteral("ToolButton%1").arg(21 + index));
        row->insertWidget(at, button);
        row->insertWidget(at + 1, DriveDividers[index]);
        wire(button, &QToolButton::clicked, [this, button] { SpeedButton15Click(button); });
    }
    return DriveButtons[index];
}

void TForm1::buildRightPane()
{
    Panel1 = panel(QStringLiteral("Panel1"));
    QVBoxLayout *right = stack(Panel1);
    Splitter1->addWidget(Panel1);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    PageControl1 = new PageControl;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setContextMenuPolicy(Qt::CustomContextMenu);
    PageControl1->setCursor(Qt::PointingHandCursor);
    // Each page is its browser's own widget: a page shows nothing but its browser.
    for (int i = 0; i < 7; ++i) {
        WebBrowsers[i] = platform_.browsers(PageControl1);
        QWidget *sheet = WebBrowsers[i]->widget();
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        PageControl1->addTab(sheet, QString::number(i + 1));
    }
    PageControl1->setCurrentIndex(0);
    right->addWidget(PageControl1, 1);

    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 =
        new StatusPanel(QStringLiteral("StatusPanel0"), QStringLiteral("Строка состояния"));
    StatusBar1->addWidget(StatusPanel0, 1);
    right->addWidget(StatusBar1);
}

void TForm1::buildMenus()
{
    auto *list = new PopupMenu(QStringLiteral("PopupMenu1"), this);
    PopupMenu1 = list;
    NPopup1 = list->addItem(QStringLiteral("NPopup1"), QStringLiteral("1"));
    NPopup2 = list->addItem(QStringLiteral("NPopup2"), QStringLiteral("2"));
    NPopup3 = list->addItem(QStringLiteral("NPopup3"), QStringLiteral("3"));
    list->addSeparatorItem(QStringLiteral("N2"));
    PopupMenu *choose = list->addSubMenu(QStringLiteral("N1"), QStringLiteral("Выбрать"));
    N1 = choose;
    NSet1 = choose->addItem(QStringLiteral("NSet1"), QStringLiteral("1"));
    NSet2 = choose->addItem(QStringLiteral("NSet2"), QStringLiteral("2"));
    NSet3 = choose->addItem(QStringLiteral("NSet3"), QStringLiteral("3"));
    choose->addSeparatorItem(QStringLiteral("N3"));
    Clear1 = choose->addItem(QStringLiteral("Clear1"), QStringLiteral("Очистить"));
    NHelp = choose->addItem(QStringLiteral("NHelp"), QStringLiteral("     ?"));
    list->addSeparatorItem(QStringLiteral("N6"));
    N5 = list->addItem(QStringLiteral("N5"), QStringLiteral("стиль"));

    // The bookmark items keep the design's order: item 1, Nstr1, item 2, ..., item 15, Nstr0.
    auto *bookmarks = new PopupMenu(QStringLiteral("PopupZakladki"), this);
    PopupZakladki = bookmarks;
    for (int k = 1; k <= 15; ++k) {
        NmenuZakladka[k - 1] = bookmarks->addItem(QStringLiteral("NmenuZakladka%1").arg(k), {});
        NmenuZakladka[k - 1]->setVisible(false);
        const int separatorNumber = k < 15 ? k : 0;
        Nstr[separatorNumber] =
            bookmarks->addSeparatorItem(QStringLiteral("Nstr%1").arg(separatorNumber));
        Nstr[separatorNumber]->setVisible(false);
    }

    auto *manage = new PopupMenu(QStringLiteral("PopupAddZakladka"), this);
    PopupAddZakladka = manage;
    NmenuAddZakladka =
        manage->addItem(QStringLiteral("NmenuAddZakladka"), QStringLiteral("Добавить закладку"));
    C1 = manage->addItem(QStringLiteral("C1"), QStringLiteral("Сброс 2-7"));
    manage->addSeparatorItem(QStringLiteral("N4"));
    NmenuDelZakladka =
        manage->addItem(QStringLiteral("NmenuDelZakladka"), QStringLiteral("Настройки"));

    auto *position = new PopupMenu(QStringLiteral("PopupPosition"), this);
    PopupPosition = position;
    popuptop = position->addItem(QStringLiteral("popuptop"), QStringLiteral("Сверху"));
    popupbottom = position->addItem(QStringLiteral("popupbottom"), QStringLiteral("Снизу"));
    popupLeft = position->addItem(QStringLiteral("popupLeft"), QStringLiteral("Слева"));
    popupRicht = position->addItem(QStringLiteral("popupRicht"), QStringLiteral("Справа"));
}

void TForm1::buildPageTools()
{
    const auto tool = [this](const char *name, const char *caption,
                             const QList<QKeySequence> &keys) {
        auto *action = new QAction(QString::fromUtf8(caption), this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    NFind = tool("NFind", "Найти на странице...", {QKeySequence::Find});
    NFindNext = tool("NFindNext", "Найти далее", {QKeySequence(Qt::Key_F3)});
    NFindPrevious = tool("NFindPrevious", "Найти ранее", {QKeySequence(Qt::SHIFT | Qt::Key_F3)});
    NZoomIn = tool("NZoomIn", "Крупнее",
                   {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    NZoomOut = tool("NZoomOut", "Мельче", {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    NZoomReset = tool("NZoomReset", "Обычный размер", {QKeySequence(Qt::CTRL | Qt::Key_0)});
    NPrint = tool("NPrint", "Печать...", {QKeySequence::Print});
    NSavePdf = tool("NSavePdf", "Сохранить как PDF...", {});
}

template <class Signal, class Handler>
void TForm1::wire(const typename QtPrivate::FunctionPointer<Signal>::Object *sender, Signal signal,
                  Handler handler)
{
    connect(sender, signal, this, errors_.wrap(handler));
}

void TForm1::connectHandlers()
{
    wire(ShellTreeView1, &ShellTreeView::changed, [this] { ShellTreeView1Change(ShellTreeView1); });
    wire(SpeedButton14, &QToolButton::clicked, [this] { SpeedButton2Click(SpeedButton14); });
    wire(ButTreeBack, &QToolButton::clicked, [this] { ButTreeBackClick(ButTreeBack); });
    wire(LabelZakladki, &QToolButton::clicked, [this] { LabelZakladkiClick(LabelZakladki); });
    wire(LabelAddZakladka, &QToolButton::clicked,
         [this] { LabelAddZakladkaClick(LabelAddZakladka); });
    wire(ComboBox1, &QComboBox::activated, [this] { ComboBox1Click(ComboBox1); });
    wire(ComboBox1, &FilterComboBox::textApplied, [this] { ComboBox1Click(ComboBox1); });
    wire(SpeedButton12, &QToolButton::clicked, [this] { SpeedButton4Click(SpeedButton12); });
    wire(SpeedButton13, &QToolButton::clicked, [this] { SpeedButton5Click(SpeedButton13); });
    wire(SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(SpeedButton1); });
    wire(ButCopy, &QToolButton::clicked, [this] { ButCopyClick(ButCopy); });
    wire(ButPaste, &QToolButton::clicked, [this] { ButPasteClick(ButPaste); });
    wire(ButDel, &QToolButton::clicked, [this] { ButDelClick(ButDel); });
    wire(SpButRename, &QToolButton::clicked, [this] { SpButRenameClick(SpButRename); });
    wire(ButUndo, &QToolButton::clicked, [this] { ButUndoClick(ButUndo); });
    // A shortcut, not a key of the window's own handler: an edit field that takes Ctrl+Z for
    // itself (the filter box) keeps it, and no other key is touched.
    ShortcutUndo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    wire(ShortcutUndo, &QShortcut::activated, [this] { ButUndoClick(ShortcutUndo); });
    wire(ListView1, &FileListView::clicked, [this] { ListView1Click(ListView1); });
    wire(ListView1, &FileListView::doubleClicked, [this] { ListView1DblClick(ListView1); });
    connect(ListView1, &FileListView::keyDown, this,
            [this](int key) { errors_.run([&] { ListView1KeyDown(ListView1, key); }); });
    connect(ListView1, &FileListView::keyUp, this,
            [this](int key) { errors_.run([&] { ListView1KeyUp(ListView1, key); }); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(ListView1->mapToGlobal(pos)); });
    wire(PageControl1, &PageControl::mousePressed, [this] { PageControl1MouseDown(PageControl1); });
    connect(PageControl1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupPosition->popup(PageControl1->mapToGlobal(pos)); });
    const auto separator = [this] {
        auto *line = new QAction(this);
        line->setSeparator(true);
        return line;
    };
    const QList<QAction *> pageTools = {NFind,    NFindNext,  NFindPrevious, separator(), NZoomIn,
                                        NZoomOut, NZoomReset, separator(),   NPrint,      NSavePdf};
    for (int i = 0; i < 7; ++i) {
        QWidget *sheet = PageControl1->widget(i);
        WebBrowsers[i]->setStatusTextHandler([this, sheet](const QString &text) {
            errors_.run([&] { WebBrowser1StatusTextChange(sheet, text); });
        });
        WebBrowsers[i]->setPageActions(pageTools);
    }
    for (QAction *item : pageTools)
        if (!item->isSeparator())
            wire(item, &QAction::triggered, [this, item] { PageToolClick(item); });
    wire(Image1, &QToolButton::clicked, [this] { Image1Click(Image1); });
    wire(Image2, &QToolButton::clicked, [this] { Image1Click(Image2); });

    wire(PopupMenu1, &PopupMenu::aboutToShow, [this] { PopupMenu1Popup(PopupMenu1); });
    for (QAction *item : {NPopup1, NPopup2, NPopup3})
        wire(item, &QAction::triggered, [this, item] { NPopup1Click(item); });
    for (QAction *item : {NSet1, NSet2, NSet3})
        wire(item, &QAction::triggered, [this, item] { NSet1Click(item); });
    wire(Clear1, &QAction::triggered, [this] { Clear1Click(Clear1); });
    wire(NHelp, &QAction::triggered, [this] { NHelpClick(NHelp); });
    wire(N5, &QAction::triggered, [this] { N5Click(N5); });

    wire(PopupZakladki, &PopupMenu::aboutToShow, [this] { PopupZakladkiPopup(PopupZakladki); });
    for (QAction *item : NmenuZakladka)
        wire(item, &QAction::triggered, [this, item] { NmenuZakladka15Click(item); });
    wire(NmenuAddZakladka, &QAction::triggered,
         [this] { NmenuAddZakladkaClick(NmenuAddZakladka); });
    wire(C1, &QAction::triggered, [this] { C1Click(C1); });
    wire(NmenuDelZakladka, &QAction::triggered,
         [this] { NmenuDelZakladkaClick(NmenuDelZakladka); });
    for (QAction *item : {popuptop, popupbottom, popupLeft, popupRicht})
        wire(item, &QAction::triggered, [this, item] { popuptopClick(item); });
}

WebBrowser &TForm1::WebBrowser(int page)
{
    return *WebBrowsers.at(page);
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
    errors_.run([&] { WMDropFiles(path); });
}
