// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Dialogs.h"

#include <functional>
#include <utility>

class QWidget;

// The questions and messages as Qt's standard dialogs, each modal over the active window.
// The folder chooser is the one the program gives: Qt's file dialog reads names as UTF-8
// text and would not list every folder.
class QtDialogs : public Dialogs
{
public:
    // Shows a folder chooser as chooseFolder() promises it, modal over `parent`.
    using FolderChooser = std::function<std::optional<QString>(
        QWidget *parent, const QString &title, const QString &preselected)>;

    explicit QtDialogs(FolderChooser folderChooser) : folderChooser_(std::move(folderChooser)) {}

    bool confirm(const QString &text, DialogCheckBox *checkBox = nullptr) override;
    bool confirmAddress(const QString &question, const QString &address) override;
    void showMessage(const QString &text, DialogCheckBox *checkBox = nullptr) override;
    std::optional<QString> inputQuery(const QString &caption, const QString &prompt,
                                      const QString &defaultText,
                                      DialogCheckBox *checkBox = nullptr) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &preselected) override;
    std::optional<QString> openFile(const QString &title, const QString &startFolder) override;
    bool askYesNo(const QString &text, const QString &title) override;
    std::optional<QString> saveFile(const QString &title, const QString &suggested,
                                    const QString &filter) override;

private:
    FolderChooser folderChooser_;
};
