// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/BrowsePane.h"

#include "browse/FileListView.h"
#include "browse/FilterComboBox.h"
#include "browse/ShellTreeView.h"
#include "ui/ErrorHandler.h"
#include "ui/SpeedButton.h"
#include "ui/WindowServices.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace {

// The thin upright line between two drive buttons.
QFrame *divider(const QString &name)
{
    // Made without a parent: the row layout it is later inserted into gives it one, and with that
    // an owner.
    auto *line = new QFrame;
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// The signals are connected last, after the controls have their names, items and starting text, so
// nothing set up here can run a handler.
BrowsePane::BrowsePane(WindowServices &window, FileShower showFile)
    : window_(window), showFile_(std::move(showFile))
{
    SpeedButton14 = speedButton(QStringLiteral("SpeedButton14"), toolbarPicture("home"),
                                QStringLiteral("Домой"));
    ButTreeBack =
        speedButton(QStringLiteral("ButTreeBack"), toolbarPicture("up"), QStringLiteral("Вверх"));

    // Rooted once its first folder has been read (at the folder the program was started
    // on), so a start on a folder does not read the desktop first only to leave it.
    ShellTreeView1 = new ShellTreeView(ShellTreeView::Unrooted{});
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));

    ListView1 = new FileListView;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Файлы"));
    // With this policy a right click only emits customContextMenuRequested; the list shows no menu
    // of its own.
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);

    ComboBox1 = new FilterComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("htm"), QStringLiteral("htm,jpg.."), QStringLiteral("pdf"),
                         QStringLiteral("Jpg,cif"), QStringLiteral("txt"), QStringLiteral("*.*")});
    // Adding items to an empty combo box makes the first one current. Clearing that also clears
    // the edit text, so it has to come before setEditText: "htm" then stands as typed text with no
    // list entry chosen.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QStringLiteral("htm"));
    ComboBox1->setMinimumWidth(69);
    ComboBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ComboBox1->setToolTip(QStringLiteral("Выберите фильтр или введите расширения и маски через "
                                         "запятую, точку с запятой или пробел и нажмите Enter"));
    ComboBox1->setAccessibleName(QStringLiteral("Фильтр файлов"));
    ComboBox1->lineEdit()->setAccessibleName(QStringLiteral("Фильтр файлов"));

    const ErrorHandler &errors = window_.errors();
    errors.wire(ShellTreeView1, &ShellTreeView::changed, this,
                [this] { ShellTreeView1Change(ShellTreeView1); });
    errors.wire(SpeedButton14, &QToolButton::clicked, this,
                [this] { SpeedButton2Click(SpeedButton14); });
    errors.wire(ButTreeBack, &QToolButton::clicked, this,
                [this] { ButTreeBackClick(ButTreeBack); });
    // Picking a list entry and applying typed text are separate signals; both end in the same
    // handler.
    errors.wire(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(ComboBox1); });
    errors.wire(ComboBox1, &FilterComboBox::textApplied, this,
                [this] { ComboBox1Click(ComboBox1); });
    errors.wire(ListView1, &FileListView::clicked, this, [this] { ListView1Click(ListView1); });
    // The key code has to reach the handler, so the key signals are connected directly and each
    // call goes through the error handler's run.
    connect(ListView1, &FileListView::keyDown, this,
            [this](int key) { window_.errors().run([&] { ListView1KeyDown(ListView1, key); }); });
    connect(ListView1, &FileListView::keyUp, this,
            [this](int key) { window_.errors().run([&] { ListView1KeyUp(ListView1, key); }); });
}

// `index` is not checked and must be 0 to 5. Button and divider are built together, so a non-null
// button means its divider exists too.
QToolButton *BrowsePane::driveButton(int index)
{
    if (!DriveButtons[index]) {
        // Each button with its divider goes after those of the lower drive numbers.
        const auto before = std::count_if(DriveButtons.begin(), DriveButtons.begin() + index,
                                          [](const QToolButton *button) { return button; });
        // The home button must already sit in a horizontal row layout: its parent and that layout
        // are used without a check.
        auto *row = static_cast<QHBoxLayout *>(SpeedButton14->parentWidget()->layout());
        // Each built drive takes two places. With home at 0, drives 0 and 2 built and `index` 1,
        // one lower drive gives 0 + 1 + 2 = 3, and drive 2 moves right.
        const int at = row->indexOf(SpeedButton14) + 1 + 2 * int(before);
        QToolButton *button =
            speedButton(QStringLiteral("SpeedButton%1").arg(15 + index), {}, {}, {});
        DriveButtons[index] = button;
        DriveDividers[index] = divider(QStringLiteral("ToolButton%1").arg(21 + index));
        row->insertWidget(at, button);
        row->insertWidget(at + 1, DriveDividers[index]);
        // The handler reads the button's text at click time, so a changed label needs no new
        // connection.
        window_.errors().wire(button, &QToolButton::clicked, this,
                              [this, button] { SpeedButton15Click(button); });
    }
    return DriveButtons[index];
}

// `K` counts from 1, up to 6: drive 1 is FixedVolumes[0] and DriveButtons[0].
void BrowsePane::SetupDriveButton(int K, const QStringList &FixedVolumes)
{
    const bool present = FixedVolumes.size() >= K;
    // A drive that is not there needs no button: one that was built stays, hidden.
    if (!present && !DriveButtons[K - 1])
        return;
    QToolButton *button = driveButton(K - 1);
    // The label is also the path a click roots the tree at, so it has to stay the volume's full
    // mount point.
    button->setText(present ? FixedVolumes[K - 1] : QString());
    button->setVisible(present);
    DriveDividers[K - 1]->setVisible(present);
}
