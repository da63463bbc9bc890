// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/CommandLine.h"

#include "names/LocalPath.h"
#include "system/ListarVersion.h"

#include <QDir>
#include <cstdio>

namespace {

// Turns the words of the command line into one action, then carries out the actions that need no
// window. The parser first sorts each word into a flag, the first unknown option or a path, and
// only afterwards picks the action, so the order of the words does not decide which one wins. Both
// kinds of failure leave their message in the same field, which is printed above the usage text on
// standard error. Text leaves the program as UTF-8 through one helper.
const QString DoubleDash = QStringLiteral("--");

// A path typed in a terminal is taken against the folder the program was started in; "."
// and ".." are resolved in the text, so the window shows a plain path.
QString absoluteStartPath(const QString &path, const QString &workingFolder)
{
    // An empty path has to stay empty: joined to the working folder it would become that folder,
    // and the start would no longer look like one without an argument.
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    // From "/home/u", the word "../x/./y" gives "/home/x/y".
    return QDir::cleanPath(workingFolder + QLatin1Char('/') + path);
}

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

} // namespace

CommandLine CommandLine::parse(const QStringList &words, const QString &workingFolder)
{
    // Stays true up to the first "--"; a second "--" is then an ordinary path.
    bool options = true;
    bool engineWords = false;
    bool help = false;
    bool version = false;
    QString unknownOption;
    QStringList paths;
    for (const QString &word : words) {
        if (options && word == DoubleDash) {
            // Tested before the engine's words are skipped, so "--" ends them too and the words
            // after it count as paths.
            options = false;
        } else if (options && engineWords) {
            continue;
        } else if (options && (word == QStringLiteral("--help") || word == QStringLiteral("-h"))) {
            help = true;
        } else if (options && word == QStringLiteral("--version")) {
            version = true;
        } else if (options && word == QStringLiteral("--webEngineArgs")) {
            engineWords = true;
        } else if (options && word.startsWith(u'-') && word != QStringLiteral("-")) {
            // Only the first unknown option is kept, as the message names just one. A lone "-" is
            // not an option and lands among the paths.
            if (unknownOption.isEmpty())
                unknownOption = word;
        } else {
            paths << word;
        }
    }

    CommandLine line;
    // The order of the tests is the precedence: "--version --help a b" shows the help, and an
    // unknown option is reported before a surplus path.
    if (help) {
        line.action = Action::ShowHelp;
    } else if (version) {
        line.action = Action::ShowVersion;
    } else if (!unknownOption.isEmpty()) {
        line.action = Action::WrongUsage;
        line.problem = QStringLiteral("неизвестный параметр «%1»").arg(unknownOption);
    } else if (paths.size() > 1) {
        line.action = Action::WrongUsage;
        line.problem = QStringLiteral("лишний аргумент «%1»: папка или файл бывает один")
                           .arg(LocalPath(paths[1]).shown());
    } else {
        // value(0) yields an empty string when no path was given, which leaves the start path
        // empty.
        line.startPath = absoluteStartPath(paths.value(0), workingFolder);
    }
    return line;
}

int CommandLine::answerWithoutWindow() const
{
    switch (action) {
    case Action::ShowHelp:
        print(stdout, helpText());
        return 0;
    case Action::ShowVersion:
        print(stdout, versionText(QStringLiteral("listar")));
        return 0;
    case Action::WrongUsage:
        // arg() fills in the first line alone; the help text is joined afterwards, so it is not
        // searched for place markers.
        print(stderr, QStringLiteral("listar: %1\n\n").arg(problem) + helpText());
        return 2;
    case Action::Start:
        break;
    }
    return 0;
}

QString helpText()
{
    return QStringLiteral(
        "Использование:\n"
        "  listar [ПАРАМЕТРЫ] [--] [ПАПКА | ФАЙЛ]\n"
        "  listar --find ЗАПРОС [ПАПКА]\n"
        "\n"
        "Листарь: дерево папок над списком файлов и семь вкладок просмотра (веб-страницы,\n"
        "рисунки, PDF, текст).\n"
        "ПАПКА: папка, которую покажет дерево; ФАЙЛ: файл, папку которого оно покажет.\n"
        "Без них дерево начинается с рабочего стола. Относительный путь берётся от текущей\n"
        "папки. Всё после \"--\" - путь, даже если начинается с \"-\".\n"
        "\n"
        "Параметры:\n"
        "  -h, --help                показать эту справку и выйти\n"
        "  --version                 показать версию и выйти\n"
        "  --webEngineArgs ПАРАМЕТРЫ параметры движка Chromium, до \"--\" или до конца\n"
        "Параметры Qt (-platform ИМЯ, -style ИМЯ, -reverse и другие) действуют до \"--\".\n"
        "\n"
        "--find ЗАПРОС [ПАПКА]: без окна напечатать пути файлов в ПАПКЕ (без неё - в текущей)\n"
        "и во всех её подпапках, в тексте которых есть слова ЗАПРОСА, лучшие первыми, по\n"
        "одному в строке. Слова ищутся в любом порядке и в любой форме; \"фраза\" в кавычках\n"
        "ищется целиком, слово* - по началу. Указатель поиска:\n"
        "$XDG_CACHE_HOME/listar/search.sqlite (обычно ~/.cache/listar/search.sqlite).\n"
        "\n"
        "Настройки: $XDG_CONFIG_HOME/listar/registry.sqlite (обычно\n"
        "~/.config/listar/registry.sqlite); их показывает и меняет listar-reg (listar-reg\n"
        "--help).\n"
        "Код выхода: 0, или 2 при неверном вызове; у --find: 0 - найдено, 1 - не найдено,\n"
        "2 - ошибка.\n");
}

QString versionText(const QString &program)
{
    // Both values go into one arg() call, so a "%2" inside the program name would not be replaced
    // in turn.
    return QStringLiteral("%1 %2\n").arg(program, QLatin1String(LISTAR_VERSION));
}
