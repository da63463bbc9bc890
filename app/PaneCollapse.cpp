// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explor1.h"

#include "app/WindowLayout.h"

#include <QFrame>
#include <QLayout>
#include <QSplitter>
#include <QToolButton>

// Collapse: the left pane shrinks to a sliver and the expand pictures appear at the left
// edge; the width it had is kept for the expand. The right pane keeps a strip free for the
// pictures, so they cover neither the first tab's label nor the status text.
void TForm1::SpeedButton1Click(QObject *)
{
    ToolBar2->hide();
    ToolBar3->hide();
    SavedPaneWidth = Splitter1->sizes().value(0);
    setPaneSize(Splitter1, 0, 1);
    Panel1->layout()->setContentsMargins(Panel5->x() + Panel5->width(), 0, 0, 0);
    Panel5->show();
    Panel5->raise();
    Panel6->show();
    Panel6->raise();
    PaneExpanded = false;
}

// Expand: the pane gets back the width the last collapse kept.
void TForm1::Image1Click(QObject *)
{
    setPaneSize(Splitter1, 0, SavedPaneWidth);
    Panel1->layout()->setContentsMargins(0, 0, 0, 0);
    ToolBar2->show();
    ToolBar3->show();
    Panel5->hide();
    Panel6->hide();
    PaneExpanded = true;
}

// F4, whatever the modifiers, toggles the left pane; the key still reaches the control.
void TForm1::FormKeyDown(QObject *, int key)
{
    if (key != Qt::Key_F4)
        return;
    if (PaneExpanded)
        SpeedButton1->click();
    else
        Image1Click(this);
}
