// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SpeedButton.h"

#include "ui/Resources.h"

#include <QToolButton>

// Builds the button without a parent, so the caller must put it into a layout or parent that will
// own it.
QToolButton *speedButton(const QString &name, const QIcon &icon, const QString &hint,
                         const QString &caption)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setText(caption);
    button->setToolTip(hint);
    if (caption.isEmpty())
        button->setAccessibleName(hint);
    // The icon is tested first: without one the text style is used even for an empty caption.
    if (icon.isNull())
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (caption.isEmpty())
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    else
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

QIcon toolbarPicture(const char *name)
{
    // `name` is read as Latin-1; programPicture caches by the full path.
    return programPicture(QStringLiteral(":/toolbar/%1.pixels").arg(QLatin1String(name)));
}
