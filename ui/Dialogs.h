// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// A check box shown under a dialog's text, for a choice the user makes beside the answer.
struct DialogCheckBox
{
    QString text;
    // Unticked when the dialog opens; what the user left it at once it has closed.
    bool checked = false;
};

// The modal questions and messages the logic asks for. The real implementation shows Qt
// dialogs; tests use a scripted one. Paths go in and out as their text (LocalPath::text()),
// exact also for names that are not UTF-8. Every text is shown as it is, never read as markup:
// texts carry file names and what pages say.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Yes/No question; Yes is the default button, Esc answers No. True for Yes. With
    // `checkBox`, the dialog shows it under the text.
    virtual bool confirm(const QString &text, DialogCheckBox *checkBox = nullptr) = 0;
    // The same question about `address` (where something would go): the question, then the
    // whole address in a box of its own that wraps and scrolls, however long it is.
    virtual bool confirmAddress(const QString &question, const QString &address) = 0;
    // A plain message with one OK button, and `checkBox` under it when given.
    virtual void showMessage(const QString &text, DialogCheckBox *checkBox = nullptr) = 0;
    // One-line input opened with defaultText selected. Typing holds it to 255 characters;
    // a longer defaultText stays whole. The edited text on OK, nullopt on Cancel. With
    // `checkBox`, the dialog shows it under the field.
    virtual std::optional<QString> inputQuery(const QString &caption, const QString &prompt,
                                              const QString &defaultText,
                                              DialogCheckBox *checkBox = nullptr) = 0;
    // Folder chooser over file-system folders only, with `preselected` shown first, or the
    // desktop when it is empty. The confirmed folder's path, or nullopt on Cancel.
    virtual std::optional<QString> chooseFolder(const QString &title,
                                                const QString &preselected) = 0;
    // Open-file dialog starting in startFolder; any file name is accepted, also one that
    // does not exist. The chosen full path, or nullopt on Cancel.
    virtual std::optional<QString> openFile(const QString &title, const QString &startFolder) = 0;
    // The uninstall's question box: Yes and No with a question icon. True for Yes only.
    virtual bool askYesNo(const QString &text, const QString &title) = 0;
    // Save-file dialog opened on `suggested` (a full path) and showing files of `filter`
    // (for example "PDF (*.pdf)"); an existing file is replaced only after a question. The
    // chosen full path, or nullopt on Cancel.
    virtual std::optional<QString> saveFile(const QString &title, const QString &suggested,
                                            const QString &filter) = 0;
};
