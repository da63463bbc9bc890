// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

// The questions and messages as Qt's standard dialogs, each modal over the active window.
class QtDialogs : public Dialogs
{
public:
    // Default arguments come from the static type a call is made through, not from the override
    // that runs, so `nullptr` here has to agree with the default the base class declares.
    bool confirm(const QString &text, DialogCheckBox *checkBox = nullptr) override;
    bool confirmAddress(const QString &question, const QString &address) override;
    void showMessage(const QString &text, DialogCheckBox *checkBox = nullptr) override;
    // An empty string is a value of its own, distinct from nullopt, so callers test the optional
    // and not the text's emptiness.
    std::optional<QString> inputQuery(const QString &caption, const QString &prompt,
                                      const QString &defaultText,
                                      DialogCheckBox *checkBox = nullptr) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &preselected) override;
    std::optional<QString> openFile(const QString &title, const QString &startFolder) override;
    bool askYesNo(const QString &text, const QString &title) override;
    std::optional<QString> saveFile(const QString &title, const QString &suggested,
                                    const QString &filter) override;
};
