// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the program's command line asks for. The words are those after the program's name
// that Qt has not taken for itself (its options such as -platform or -reverse, given before
// "--"), followed by "--" and the words after it, which Qt never sees. Each word is the text
// of its bytes (LocalPath::text()), so a path that is not UTF-8 stays exact.
struct CommandLine
{
    enum class Action
    {
        Start,       // open the window, on `startPath` when it is not empty
        ShowHelp,    // --help, -h: print helpText() and end
        ShowVersion, // --version: print versionText() and end
        WrongUsage,  // print `problem` with the usage and end with status 2
    };

    Action action = Action::Start;
    // The one folder or file to start on: a relative path taken against the working folder,
    // an absolute one as given; empty when there is none (or it was given empty).
    QString startPath;
    QString problem; // in Russian, for WrongUsage

    // Reads `words`. Help and version win over anything else before "--"; after "--" every
    // word is a path, even one that looks like an option. Words after --webEngineArgs (up
    // to "--") belong to the web engine and are left to it.
    static CommandLine parse(const QStringList &words, const QString &workingFolder);

    // Prints what an action other than Start asks for (help and version on standard output,
    // a usage error with the usage on standard error) and returns the exit status: 0, or 2
    // for wrong usage.
    int answerWithoutWindow() const;
};

// The text of --help: usage, the argument, the options and where the settings live.
QString helpText();
// The text of --version: `program` (this one, or listar-reg) and the project's version.
QString versionText(const QString &program);
