#include "app/CommandLine.h"
#include "app/explor1.h"
#include "platform/QtDialogs.h"
#include "platform/QtShell.h"
#include "platform/QtWebBrowser.h"
#include "platform/Resources.h"
#include "platform/WebEngineSetup.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstring>
#include <vector>

namespace {

QStringList words(char **first, char **last)
{
    QStringList result;
    for (char **word = first; word != last; ++word)
        result << QFile::decodeName(*word);
    return result;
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

    // Help and version are answered before Qt starts: no window, no web engine.
    const CommandLine early = CommandLine::parse(words(argv + 1, argv + qtArgc), QString());
    if (early.action == CommandLine::Action::ShowHelp ||
        early.action == CommandLine::Action::ShowVersion)
        return early.answerWithoutWindow();

    prepareWebEngine();
    std::vector<char *> qtArgv(argv, argv + qtArgc);
    qtArgv.push_back(nullptr);
    QApplication app(qtArgc, qtArgv.data());
    const CommandLine line = CommandLine::parse(
        QCoreApplication::arguments().mid(1) + fromDoubleDash, QDir::currentPath());
    if (line.action != CommandLine::Action::Start)
        return line.answerWithoutWindow();

    QApplication::setApplicationName(QStringLiteral("listar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Листарь"));
    QApplication::setWindowIcon(programPicture(QStringLiteral(":/icons/listar.svg")));

    QtDialogs dialogs;
    QtShell shell(dialogs);
    Platform platform{dialogs, shell, qtWebBrowserFactory(), SettingsStore::defaultFilePath(),
                      QCoreApplication::applicationFilePath()};
    TForm1 form(platform, line.startPath);
    form.show();
    return QApplication::exec();
}
