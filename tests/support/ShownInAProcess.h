// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What a page showed in a process of its own (tests/helpers/shown_page_helper.cpp).
struct ShownInAProcess
{
    QString title;
    QStringList statusTexts;
    QStringList questions;
};

// How that process runs: without the environment variables `unset` names, clicking the page
// when `click`, and started through the command `runAs` (for example setpriv, to run as
// another user) when given.
struct ShownInAProcessRun
{
    QStringList unset = {};
    bool click = false;
    QStringList runAs = {};
};

// Shows `file` in that process, its settings folders under `home`, the environment of this
// process otherwise; nothing when it did not run to its end.
std::optional<ShownInAProcess> showInAProcess(const QString &file, const QString &home,
                                              const ShownInAProcessRun &run = {});
