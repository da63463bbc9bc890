// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ShownInAProcess.h"

#include "support/BrowserTesting.h"

#include <QProcess>

// Runs the page helper as a child process in an adjusted copy of this process's environment and
// turns its prefixed output lines into a ShownInAProcess. Names in `unset` are removed last, so
// they can take out HOME or an XDG folder set just before.
std::optional<ShownInAProcess> showInAProcess(const QString &file, const QString &home,
                                              const ShownInAProcessRun &run)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    for (const char *folder : {"DATA", "CACHE", "CONFIG"})
        environment.insert(QStringLiteral("XDG_%1_HOME").arg(QLatin1String(folder)),
                           home + '/' + QString::fromLatin1(folder).toLower());
    for (const QString &name : run.unset)
        environment.remove(name);
    QStringList command = run.runAs;
    command << QStringLiteral(LISTAR_TEST_HELPERS_DIR "/shown_page_helper") << file;
    if (run.click)
        command << QStringLiteral("click");
    QProcess helper;
    helper.setProcessEnvironment(environment);
    // The arguments are taken by reference, so they lack the program name whichever argument is
    // evaluated first.
    helper.start(command.takeFirst(), command);
    if (!helper.waitForFinished(2 * EngineTimeoutMs) || helper.exitCode() != 0)
        return std::nullopt;
    ShownInAProcess shown;
    // Lines with other prefixes are skipped. A question's line breaks come as a backslash and an
    // "n".
    for (const QString &line : QString::fromUtf8(helper.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("title: "))
            shown.title = line.mid(7);
        else if (line.startsWith("status: "))
            shown.statusTexts << line.mid(8);
        else if (line.startsWith("question: "))
            shown.questions << line.mid(10).replace("\\n", "\n");
    }
    return shown;
}
