// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explor1.h"

#include "settings/RegistryKeys.h"
#include "settings/SettingsStore.h"
#include "settings/StoredValues.h"
#include "system/ListarError.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTimer>

namespace {

// Long enough for a drag of the window's edge or of a splitter to end in one write, short
// enough that the change is stored before the window is likely to be closed.
constexpr int LayoutSettleMs = 300;
// Narrower or lower than this a pane shows too little to be used.
constexpr int UsablePaneSize = 100;

// The areas the screens leave to windows, the primary screen's first.
QList<QRect> availableScreenAreas()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    QList<QRect> areas;
    if (primary)
        areas << primary->availableGeometry();
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != primary)
            areas << screen->availableGeometry();
    return areas;
}

} // namespace

void TForm1::watchLayout()
{
    layoutWrite_ = new QTimer(this);
    layoutWrite_->setSingleShot(true);
    layoutWrite_->setInterval(LayoutSettleMs);
    connect(layoutWrite_, &QTimer::timeout, this,
            [this] { errors_.run([this] { WriteLayout(); }); });
    connect(Splitter1, &QSplitter::splitterMoved, this, &TForm1::layoutChanged);
    connect(Splitter2, &QSplitter::splitterMoved, this, &TForm1::layoutChanged);
}

// Each value is applied on its own when it is there and makes sense; a geometry that no
// screen shows any more is brought back onto one, no larger than that screen. A pane size
// is taken when it leaves both panes of its split usable in the room the window comes back
// with (all of its screen when maximised); one that does not (stored beside a window wider
// than its screen, which had squeezed the left pane to its least width) leaves the panes at
// their design sizes. Without values the window keeps its design size, centred.
void TForm1::ApplyStoredLayout(const StoredOptions &options)
{
    if (options.windowGeometry && options.windowGeometry->isValid())
        setGeometry(placedOnScreens(*options.windowGeometry, availableScreenAreas()));
    const bool maximized = options.windowMaximized && *options.windowMaximized;
    const QScreen *on = screen();
    const QSize room = maximized && on ? on->availableGeometry().size() : size();
    if (options.leftPaneWidth &&
        leavesBothPanes(*options.leftPaneWidth, room.width() - Splitter1->handleWidth(),
                        UsablePaneSize))
        setPaneSize(Splitter1, 0, *options.leftPaneWidth);
    if (options.lowerPaneHeight &&
        leavesBothPanes(*options.lowerPaneHeight, room.height() - Splitter2->handleWidth(),
                        UsablePaneSize))
        setPaneSize(Splitter2, 1, *options.lowerPaneHeight);
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// The layout as it would come back: the normal geometry made to fit the screens as a start
// places it, so no size larger than the screen is written. A collapsed left pane is
// remembered by the width it comes back with.
WindowLayout TForm1::CurrentLayout() const
{
    return {placedOnScreens(isMaximized() ? normalGeometry() : geometry(), availableScreenAreas()),
            isMaximized(), PaneExpanded ? Splitter1->sizes().value(0) : SavedPaneWidth,
            Splitter2->sizes().value(1)};
}

// Writes the layout when it differs from the one last written (or found at the first
// show), all values in one commit. A store that is only for reading keeps none of it,
// as the user has been told at the writes they asked for.
void TForm1::WriteLayout()
{
    const WindowLayout layout = CurrentLayout();
    if (isMinimized() || layout == writtenLayout_ || SettingsStore->isReadOnly())
        return;
    writtenLayout_ = layout;
    const bool written = SettingsStore->transaction([&] {
        SettingsStore->openKey(RegistryKeys::ProgramsKey, true);
        SettingsStore->writeInteger(StoredValues::WindowLeft, layout.normalGeometry.left());
        SettingsStore->writeInteger(StoredValues::WindowTop, layout.normalGeometry.top());
        SettingsStore->writeInteger(StoredValues::WindowWidth, layout.normalGeometry.width());
        SettingsStore->writeInteger(StoredValues::WindowHeight, layout.normalGeometry.height());
        SettingsStore->writeBool(StoredValues::WindowMaximized, layout.maximized);
        SettingsStore->writeInteger(StoredValues::LeftPaneWidth, layout.leftPaneWidth);
        SettingsStore->writeInteger(StoredValues::LowerPaneHeight, layout.lowerPaneHeight);
    });
    if (!written)
        throw ListarError(QStringLiteral("Failed to set data for 'Form1Left'"));
}

// Changes count once the window has been shown and its first layout found.
void TForm1::layoutChanged()
{
    if (layoutWrite_ && writtenLayout_ && isVisible())
        layoutWrite_->start();
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    layoutChanged();
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        layoutChanged();
}

// The layout the window comes up with is taken once its first show has been handled; only
// changes from it are written. The file the program was started on shows with the window.
void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (startFile_)
        errors_.run([this] { ShowStartFile(); });
    if (!writtenLayout_)
        QTimer::singleShot(0, this, [this] {
            if (!writtenLayout_)
                writtenLayout_ = CurrentLayout();
        });
}
