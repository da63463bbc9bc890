// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// The text panel of a status bar. Screen readers take its text, which changes with what the
// program is doing, as its name, and `purpose` (what the panel tells) as its description.
// The text is shown as it is, never as markup, on one line and shortened in the middle to
// the width the window gives the panel: however long a text (a hovered link may be
// thousands of characters), it never makes the window wider. text() stays the whole text.
class StatusPanel : public QLabel
{
public:
    StatusPanel(const QString &objectName, const QString &purpose);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
