// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"
#include "platform/PrinterDialog.h"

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

    QStringList confirmations;  // texts of confirm()
    QStringList messages;       // texts of showMessage()
    QStringList inputs;         // "caption|prompt|default" of inputQuery()
    QStringList folderChoices;  // "title|preselected" of chooseFolder()
    QStringList openFiles;      // "title|startFolder" of openFile()
    QStringList yesNoQuestions; // "title|text" of askYesNo()
    QStringList saveFiles;      // "title|suggested|filter" of saveFile()
    int printDialogs = 0;       // calls of choosePrinter()

    // Runs inside confirm(), inputQuery() and chooseFolder() while they "show", as a real
    // modal dialog's event loop runs the program's other events meanwhile.
    std::function<void()> whileShown;

    bool confirm(const QString &text) override
    {
        confirmations << text;
        shown();
        return take(confirmAnswers);
    }
    void showMessage(const QString &text) override { messages << text; }
    std::optional<QString> inputQuery(const QString &caption, const QString &prompt,
                                      const QString &defaultText) override
    {
        inputs << caption + '|' + prompt + '|' + defaultText;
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
