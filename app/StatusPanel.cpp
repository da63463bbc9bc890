// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusPanel.h"

#include <QLabel>

// Makes the label without a parent, so the caller must put it into a widget that owns it.
QLabel *statusPanel(const QString &objectName, const QString &purpose)
{
    auto *panel = new QLabel;
    panel->setObjectName(objectName);
    panel->setTextFormat(Qt::PlainText);
    panel->setAccessibleDescription(purpose);
    return panel;
}
