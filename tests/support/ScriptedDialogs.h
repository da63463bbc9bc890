// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Dialogs.h"
#include "ui/PrinterDialog.h"

#include <QPrinter>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

// Dialogs and the print dialog for tests: answers come from queues the test fills beforehand, and
// every text shown is recorded. An unexpected question (empty queue) answers No / Cancel.
class ScriptedDialogs : public Dialogs, public PrinterDialog
{
public:
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    std::deque<std::optional<QString>> openFileAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<QString>> saveFileAnswers;
    // Each answer to choosePrinter(): a file the printer writes PDF to (printing to a file,
    // as the system dialog offers), or nullopt for Cancel.
    std::deque<std::optional<QString>> printAnswers;
    // What the user leaves each check box of confirm(), showMessage() and inputQuery() at.
    std::deque<bool> checkBoxAnswers;

    QStringList confirmations;  // texts of confirm()
    QStringList messages;       // texts of showMessage()
    QStringList inputs;         // "caption|prompt|default" of inputQuery()
    QStringList folderChoices;  // "title|preselected" of chooseFolder()
    QStringList openFiles;      // "title|startFolder" of openFile()
    QStringList yesNoQuestions; // "title|text" of askYesNo()
    QStringList saveFiles;      // "title|suggested|filter" of saveFile()
    // For each call of confirm(), showMessage() and inputQuery() in turn: the text of its
    // check box, or an empty text when it had none.
    QStringList checkBoxes;
    int printDialogs = 0; // calls of choosePrinter()

    // Runs inside confirm(), inputQuery() and chooseFolder() while they "show", as a real
    // modal dialog's event loop runs the program's other events meanwhile.
    std::function<void()> whileShown;

    bool confirm(const QString &text, DialogCheckBox *checkBox = nullptr) override
    {
        confirmations << text;
        offer(checkBox);
        shown();
        return take(confirmAnswers);
    }
    // Recorded among the confirmations as the question, a line break and the address.
    bool confirmAddress(const QString &question, const QString &address) override
    {
        return confirm(question + '\n' + address);
    }
    void showMessage(const QString &text, DialogCheckBox *checkBox = nullptr) override
    {
        messages << text;
        offer(checkBox);
    }
    std::optional<QString> inputQuery(const QString &caption, const QString &prompt,
                                      const QString &defaultText,
                                      DialogCheckBox *checkBox = nullptr) override
    {
        inputs << caption + '|' + prompt + '|' + defaultText;
        offer(checkBox);
        shown();
        return take(inputAnswers);
    }
    std::optional<QString> chooseFolder(const QString &title, const QString &preselected) override
    {
        folderChoices << title + '|' + preselected;
        shown();
        return take(folderAnswers);
    }
    std::optional<QString> openFile(const QString &title, const QString &startFolder) override
    {
        openFiles << title + '|' + startFolder;
        return take(openFileAnswers);
    }
    bool askYesNo(const QString &text, const QString &title) override
    {
        yesNoQuestions << title + '|' + text;
        return take(yesNoAnswers);
    }

    std::optional<QString> saveFile(const QString &title, const QString &suggested,
                                    const QString &filter) override
    {
        saveFiles << title + '|' + suggested + '|' + filter;
        return take(saveFileAnswers);
    }
    bool choosePrinter(QPrinter &printer) override
    {
        ++printDialogs;
        const std::optional<QString> file = take(printAnswers);
        if (file) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(*file);
        }
        return file.has_value();
    }

private:
    void offer(DialogCheckBox *checkBox)
    {
        checkBoxes << (checkBox ? checkBox->text : QString());
        if (checkBox)
            checkBox->checked = take(checkBoxAnswers);
    }
    void shown()
    {
        if (whileShown)
            whileShown();
    }
    // The next scripted answer; with none left, No or Cancel (the type's empty value).
    template <class T> static T take(std::deque<T> &queue)
    {
        if (queue.empty())
            return T{};
        T answer{};
        std::swap(answer, queue.front());
        queue.pop_front();
        return answer;
    }
};
