// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProcessProbe.h"
#include "app/explor1.h"
#include "browse/FolderChooserDialog.h"
#include "names/ReversibleText.h"
#include "probes/FirstExposure.h"
#include "search/FindCommand.h"
#include "settings/SettingsStore.h"
#include "system/CommandLine.h"
#include "system/QtTranslations.h"
#include "ui/QtDialogs.h"
#include "ui/QtShell.h"
#include "ui/Resources.h"
#include "webmodule/WebBrowserModule.h"
#include "webmodule/WebEngineSetup.h"

#include <QApplication>
#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// The words as the texts of their own bytes (LocalPath::text()): decoding them as UTF-8, as
// QCoreApplication::arguments() does, would lose a folder name that is not.
QStringList words(char **first, char **last)
{
    QStringList result;
    for (char **word = first; word != last; ++word)
        result << ReversibleText::fromBytes(*word);
    return result;
}

// The working folder by its bytes, for relative paths.
QString workingFolder()
{
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size()) && errno == ERANGE)
        buffer.resize(buffer.size() * 2);
    return ReversibleText::fromBytes(buffer.data());
}

} // namespace

// The program: at most one argument, a folder (or a file whose folder is wanted).
int main(int argc, char **argv)
{
    // Qt takes its own options out of the words it is given; it is given none from "--" on,
    // so a folder named like one of them still reaches the program.
    int qtArgc = 1;
    while (qtArgc < argc && std::strcmp(argv[qtArgc], "--") != 0)
        ++qtArgc;
    const QStringList fromDoubleDash = words(argv + qtArgc, argv + argc);

    // A search from the command line needs no window: it answers before the window's
    // libraries start.
    if (argc > 1 && std::strcmp(argv[1], "--find") == 0) {
        QCoreApplication app(argc, argv);
        return runFindCommand(words(argv + 2, argv + argc), workingFolder());
    }

    // Help and version are answered before Qt starts: no window, no web engine.
    const CommandLine early = CommandLine::parse(words(argv + 1, argv + qtArgc), QString());
    if (early.action == CommandLine::Action::ShowHelp ||
        early.action == CommandLine::Action::ShowVersion)
        return early.answerWithoutWindow();

    prepareWebEngine();
    std::vector<char *> qtArgv(argv, argv + qtArgc);
    qtArgv.push_back(nullptr);
    // Qt takes its options out of qtArgv and counts down qtArgc.
    QApplication app(qtArgc, qtArgv.data());
    const CommandLine line = CommandLine::parse(
        words(qtArgv.data() + 1, qtArgv.data() + qtArgc) + fromDoubleDash, workingFolder());
    if (line.action != CommandLine::Action::Start)
        return line.answerWithoutWindow();

    QApplication::setApplicationName(QStringLiteral("listar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Листарь"));
    QApplication::setWindowIcon(programWindowIcon());
    const QtTranslations translations(QLocale::system());

    QtDialogs dialogs(FolderChooserDialog::choose);
    QtShell shell(dialogs);
    WebBrowserModule browsers(WebBrowserModule::ofThisProgram(), dialogs, shell);
    ProcessProbe probe; // does nothing unless the benchmarks ask for it
    Platform platform{dialogs, shell, probe.browsersOf(browsers), SettingsStore::defaultFilePath(),
                      QCoreApplication::applicationFilePath()};
    TForm1 form(platform, LocalPath(line.startPath));
    form.show();
    // The web engine's libraries load once the window is on the screen and the program has
    // nothing else to do, so the first page does not wait for them either (a file shown
    // before that loads them at once).
    whenFirstExposed(form, [&] { browsers.loadWhenIdle(); });
    probe.follow(form, browsers);
    return QApplication::exec();
}
