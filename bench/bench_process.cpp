// SPDX-License-Identifier: GPL-3.0-or-later
// Whole processes, timed from outside as a user sees them: the clock starts before the process
// is started. The real listar against a minimal Qt Widgets program that reads, sorts and shows
// the same folder (bench/startup_baseline), started cold on a folder of 1,000 and of 100,000
// pages, to the list on the screen; listar's resident memory at that moment against the
// minimal program's, and once its web engine module is loaded (no page yet) against the
// minimal program linked with the web engine (bench/engine_baseline); and the first and the
// next page after a list click against a bare QWebEngineView process (bench/view_baseline)
// loading the same pages, its first load cold; and a Markdown note after a click against the
// same note as a ready page, and a source file against the same text as plain text, both in
// listar.
//
// The programs tell their moments through the probe (probes/ProbeLine.h): a line on file
// descriptor 3, read here through a pipe the moment it comes. Each kind of run goes once per
// round, in a random order in each round, after one untimed run of each; the figures are
// ratios of medians. The programs run under an Xvfb server of their own, as on a desktop: the
// window system's and OpenGL's costs count (with --offscreen, on Qt's offscreen platform,
// which has neither), with their settings, data and cache in temporary folders that last the
// whole benchmark, so every start after the first finds its store as a user's start does.

#include "ratio.h"
#include "web/MarkdownPage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int ProbeFd = 3;
constexpr int LineTimeoutMs = 60000;
// Pages shown one after another in each run of the page benchmarks: the first, then the
// next ones, each of which counts as a sample of the next page.
constexpr int PagesShown = 4;

struct Line
{
    std::string text;
    double seconds; // since the clock started, just before the process was started
};

// The lines a process wrote on the probe until `enough` of them came (or the process ended,
// or a line was overdue); the process and whatever it started are then killed.
std::vector<Line> runProcess(const std::vector<std::string> &command,
                             const std::map<std::string, std::string> &environment, size_t enough)
{
    std::vector<std::string> envText;
    for (const auto &[name, value] : environment)
        envText.push_back(name + '=' + value);
    std::vector<char *> argv, envp;
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    for (const std::string &entry : envText)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        qFatal("pipe: %s", std::strerror(errno));
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);             // its own group, so the web engine's helpers go with it
        dup2(pipeFds[1], ProbeFd); // dup2 clears close-on-exec on the copy
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(pipeFds[1]);

    std::vector<Line> lines;
    std::string pending;
    while (lines.size() < enough) {
        pollfd readable{pipeFds[0], POLLIN, 0};
        if (poll(&readable, 1, LineTimeoutMs) <= 0)
            break;
        char buffer[512];
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (got <= 0)
            break;
        pending.append(buffer, size_t(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            lines.push_back({pending.substr(0, end), seconds});
            pending.erase(0, end + 1);
        }
    }
    // The whole group goes, and is waited for to its last member: the web engine's helpers
    // tearing down their memory would otherwise still be at it while the next run is timed.
    // They come to this process as their parents die (it is their subreaper), so waiting on
    // the group reaps them all.
    kill(-pid, SIGKILL);
    while (waitpid(-pid, nullptr, 0) > 0 || errno == EINTR) {
    }
    close(pipeFds[0]);
    return lines;
}

// The first line starting with `word`, from position `from` on.
std::optional<size_t> find(const std::vector<Line> &lines, const std::string &word, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].text.rfind(word, 0) == 0)
            return i;
    return std::nullopt;
}

// Samples of one kind of run, by measurement name.
using Samples = std::map<std::string, std::vector<double>>;

struct Kind
{
    std::string name;
    std::vector<std::string> command;
    std::string clicks; // LISTAR_PROBE_CLICKS, empty for none
    size_t lines;       // lines to wait for
    // Adds the run's measurements to the samples; false when a line is missing.
    std::function<bool(const std::vector<Line> &, Samples &)> measure;
    // Set for this kind's runs over the benchmark's own environment.
    std::map<std::string, std::string> environment = {};
};

// The start-up: the time to "shown" and the resident memory it reports.
bool measureShown(const std::string &prefix, const std::vector<Line> &lines, Samples &samples)
{
    const auto shown = find(lines, "shown ");
    if (!shown)
        return false;
    samples[prefix + "_seconds"].push_back(lines[*shown].seconds);
    samples[prefix + "_kib"].push_back(std::stod(lines[*shown].text.substr(6)));
    return true;
}

// The start-up as above, and the resident memory that "module loaded" reports.
bool measureShownAndSettled(const std::string &prefix, const std::vector<Line> &lines,
                            Samples &samples)
{
    const std::string word = "module loaded ";
    const auto settled = find(lines, word);
    if (!settled || !measureShown(prefix, lines, samples))
        return false;
    samples[prefix + "_settled_kib"].push_back(std::stod(lines[*settled].text.substr(word.size())));
    return true;
}

// The pages: from each "click" to the "loaded" after it, the first page apart from the ones
// after it (each of those is a sample of the next page).
bool measurePages(const std::string &prefix, const std::vector<Line> &lines, Samples &samples)
{
    size_t from = 0;
    for (int page = 0; page < PagesShown; ++page) {
        const auto click = find(lines, "click", from);
        const auto loaded = click ? find(lines, "loaded", *click) : std::nullopt;
        if (!loaded)
            return false;
        samples[prefix + (page == 0 ? "_first" : "_next")].push_back(lines[*loaded].seconds -
                                                                     lines[*click].seconds);
        from = *loaded + 1;
    }
    return true;
}

// Each page after the first (which only warms up) as a sample named by the row clicked.
bool measurePagesByRow(const std::map<int, std::string> &names, const std::vector<Line> &lines,
                       Samples &samples)
{
    const auto first = find(lines, "click");
    const auto warmed = first ? find(lines, "loaded", *first) : std::nullopt;
    if (!warmed)
        return false;
    for (size_t from = *warmed + 1; from < lines.size();) {
        const auto click = find(lines, "click", from);
        if (!click)
            break;
        const auto loaded = find(lines, "loaded", *click);
        if (!loaded)
            return false;
        const int row = std::stoi(lines[*click].text.substr(6));
        samples[names.at(row)].push_back(lines[*loaded].seconds - lines[*click].seconds);
        from = *loaded + 1;
    }
    return true;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The path of page `i` in `folder`: page000000.htm on.
QString pagePath(const QString &folder, int i)
{
    return folder + QStringLiteral("/page%1.htm").arg(i, 6, 10, QLatin1Char('0'));
}

// A folder of `count` web pages (pagePath); with `content`, each page holds it.
QString pageFolder(const QTemporaryDir &dir, const QString &name, int count,
                   const QByteArray &content)
{
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i)
        writeFile(pagePath(folder, i), content);
    return folder;
}

QByteArray samplePage()
{
    QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Страница</title>"
                      "<style>body{font-family:sans-serif;margin:2em}</style></head><body>"
                      "<h1>Садовый клуб</h1>";
    for (int i = 0; i < 20; ++i)
        page += "<p>Отчёт о сезоне: посадки, урожай и планы на будущий год. <a href=\"#p" +
                QByteArray::number(i) + "\">дальше</a></p>";
    return page + "<table border=\"1\"><tr><th>Культура</th><th>кг</th></tr>"
                  "<tr><td>Яблоки</td><td>120</td></tr></table></body></html>";
}

// A note of some 200 KB in Markdown, in Russian and English, with what notes hold: headings,
// paragraphs with emphasis and links, lists, tables and code.
QByteArray sampleNote()
{
    QByteArray note = "# Садовый клуб\n\n";
    for (int i = 0; note.size() < 200 * 1024; ++i) {
        const QByteArray n = QByteArray::number(i);
        note += "## Сезон " + n +
                "\n\nОтчёт о сезоне: *посадки*, **урожай** и планы на "
                "будущий год, see [the plan](plan" +
                n + ".md) and https://example.org/" + n +
                ".\n\n- [x] обрезка\n- [ ] полив\n- ~~старое~~ новое\n\n"
                "| Культура | кг |\n|---|---:|\n| Яблоки | 12" +
                n + " |\n| Груши | 3" + n + " |\n\n```cpp\nint harvest(int kg) { return kg * " + n +
                "; }\n```\n\n> Запись садовода.\n\n";
    }
    return note;
}

// Some 200 KB of C++ source, with what source holds: comments, strings, numbers, keywords.
QByteArray sampleSource()
{
    QByteArray source = "// Садовый клуб: учёт урожая\n#include <string>\n\n";
    for (int i = 0; source.size() < 200 * 1024; ++i) {
        const QByteArray n = QByteArray::number(i);
        source += "/* Сезон " + n + ": посадки и урожай. */\nstatic int harvest" + n +
                  "(const std::string &crop, int kg)\n{\n    if (crop == \"яблоки\" && kg > " + n +
                  ")\n        return kg * 2; // двойной учёт\n    for (int i = 0; i < 10; ++i)\n"
                  "        kg += i;\n    return kg;\n}\n\n";
    }
    return source;
}

// A help file, row 0 of `folder`, whose start page is a sample page with a style sheet and a
// picture, and the same page as plain files beside it, row 1 (its style sheet and picture in a
// folder of their own, which the file list does not show). Free Pascal's chmcmd makes the
// help file.
void writeHelp(const QString &folder)
{
    const QByteArray page =
        samplePage()
            .replace("</head>", "<link rel=\"stylesheet\" href=\"files/help.css\"></head>")
            .replace("<h1>", "<img src=\"files/logo.svg\" alt=\"\"><h1>");
    const std::pair<const char *, QByteArray> files[] = {
        {"help.htm", page},
        {"files/help.css", "h1 { color: #264 } td { padding: 0.2em 1em }"},
        {"files/logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" "
                           "height=\"32\"><circle cx=\"16\" cy=\"16\" r=\"14\" "
                           "fill=\"#264\"/></svg>"},
    };
    const QString project = folder + QStringLiteral("/../help project");
    QByteArray listed;
    for (const auto &[name, content] : files) {
        for (const QString &root : {folder, project}) {
            const QString path = root + '/' + QString::fromLatin1(name);
            QDir().mkpath(QFileInfo(path).path());
            writeFile(path, content);
        }
        listed += QByteArray(name) + '\n';
    }
    writeFile(project + QStringLiteral("/help.hhp"),
              "[OPTIONS]\nCompiled file=help.chm\nDefault topic=help.htm\nLanguage=0x419\n\n"
              "[FILES]\n" +
                  listed);
    QProcess chmcmd;
    chmcmd.setWorkingDirectory(project);
    chmcmd.start(QStringLiteral("chmcmd"), {QStringLiteral("help.hhp")});
    if (!chmcmd.waitForFinished(60000) || chmcmd.exitCode() != 0 ||
        !QFile::copy(project + QStringLiteral("/help.chm"), folder + QStringLiteral("/help.chm")))
        qFatal("cannot make the help file (is fp-utils installed?)");
}

// An Xvfb server on a free display, for as long as this object lives.
class Xvfb
{
public:
    Xvfb()
    {
        int fds[2];
        if (pipe(fds) != 0)
            qFatal("pipe: %s", std::strerror(errno));
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number and a line end; the pipe stays open while it
        // runs, as it may write again.
        displayFd_ = fds[0];
        char c;
        while (read(displayFd_, &c, 1) == 1 && c != '\n')
            display_ += c;
        if (display_.empty())
            qFatal("Xvfb did not start (is it installed?)");
        display_.insert(0, 1, ':');
    }
    ~Xvfb()
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        close(displayFd_);
    }
    const std::string &display() const { return display_; }

private:
    pid_t pid_ = -1;
    int displayFd_ = -1;
    std::string display_;
};

} // namespace

int main(int argc, char **argv)
{
    // Programs started here that leave helpers behind (the web engine's) hand them to this
    // process when they die, so runProcess can wait for them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // Fifteen rounds: a start lasts some 60 ms here, so one slow moment of the machine
    // moves a median of nine noticeably.
    int rounds = 15;
    bool underXvfb = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strcmp(argv[i], "--offscreen") == 0)
            underXvfb = false;
    }

    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("cannot create a temporary folder");
    const QString pages1k = pageFolder(dir, QStringLiteral("pages 1k"), 1000, samplePage());
    const QString pages100k = pageFolder(dir, QStringLiteral("pages 100k"), 100000, {});
    // The note, row 1 of its folder, and the page the tab renders of it, row 0.
    const QString notes = dir.filePath(QStringLiteral("notes"));
    QDir().mkpath(notes);
    const QByteArray note = sampleNote();
    writeFile(notes + QStringLiteral("/note.md"), note);
    writeFile(notes + QStringLiteral("/note.htm"),
              MarkdownPage::render(note, "utf-8", QStringLiteral("note.md")));
    const auto page = [&](int i) { return pagePath(pages1k, i).toStdString(); };

    std::map<std::string, std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LISTAR_PROBE_CLICKS"})
        environment.erase(name);
    for (const char *name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = dir.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment[name] = folder.toStdString();
    }
    environment["LISTAR_PROBE_FD"] = std::to_string(ProbeFd);
    // The same source as C++, row 0 of its folder, and as plain text, row 1.
    const QString code = dir.filePath(QStringLiteral("code"));
    QDir().mkpath(code);
    const QByteArray source = sampleSource();
    writeFile(code + QStringLiteral("/source.cpp"), source);
    writeFile(code + QStringLiteral("/source.txt"), source);
    const QString help = dir.filePath(QStringLiteral("help"));
    writeHelp(help);
    // The notes', the code's and the help file's runs keep settings of their own, whose filter
    // lists every file.
    const QString notesConfig = dir.filePath(QStringLiteral("notes config"));
    const QString notesStore = notesConfig + QStringLiteral("/listar/registry.sqlite");
    QDir().mkpath(notesConfig + QStringLiteral("/listar"));
    if (QProcess::execute(QStringLiteral(LISTAR_REG_PROGRAM),
                          {QStringLiteral("--store"), notesStore, QStringLiteral("set"),
                           QStringLiteral("HKLM\\Software\\Зурбел\\листарь\\программы"),
                           QStringLiteral("ComboBox1Text"), QStringLiteral("REG_SZ"),
                           QStringLiteral("*.*")}) != 0)
        qFatal("cannot set the notes' filter");
    // Pages run their scripts, as for a user whose engine has its sandbox: run as root, listar
    // would otherwise show them without, unlike the bare view.
    environment["LISTAR_UNSANDBOXED_SCRIPTS"] = "1";
    std::optional<Xvfb> xvfb;
    if (underXvfb) {
        xvfb.emplace();
        environment["DISPLAY"] = xvfb->display();
    } else {
        environment["QT_QPA_PLATFORM"] = "offscreen";
    }

    const std::string listar = LISTAR_PROGRAM;
    const std::string minimal = STARTUP_BASELINE_PROGRAM;
    const std::string minimalWithEngine = ENGINE_BASELINE_PROGRAM;
    const auto shown = [](const char *prefix) {
        return [prefix](const std::vector<Line> &lines, Samples &samples) {
            return measureShown(prefix, lines, samples);
        };
    };
    const auto pages = [](const char *prefix) {
        return [prefix](const std::vector<Line> &lines, Samples &samples) {
            return measurePages(prefix, lines, samples);
        };
    };
    // The rows from the first on, which are the pages from the first on, as the list sorts
    // them.
    std::string clickedRows;
    std::vector<std::string> barePages = {VIEW_BASELINE_PROGRAM};
    for (int i = 0; i < PagesShown; ++i) {
        clickedRows += (i ? "," : "") + std::to_string(i);
        barePages.push_back(page(i));
    }
    const std::vector<Kind> kinds = {
        // shown, module loaded
        {"listar on 1,000 pages",
         {listar, pages1k.toStdString()},
         {},
         2,
         [](const std::vector<Line> &lines, Samples &samples) {
             return measureShownAndSettled("listar_1k", lines, samples);
         }},
        {"minimal on 1,000 pages", {minimal, pages1k.toStdString()}, {}, 1, shown("minimal_1k")},
        {"minimal with the web engine on 1,000 pages",
         {minimalWithEngine, pages1k.toStdString()},
         {},
         1,
         shown("engine_1k")},
        {"listar on 100,000 files", {listar, pages100k.toStdString()}, {}, 1, shown("listar_100k")},
        {"minimal on 100,000 files",
         {minimal, pages100k.toStdString()},
         {},
         1,
         shown("minimal_100k")},
        // shown, module, then click and loaded for each page
        {"listar's pages",
         {listar, pages1k.toStdString()},
         clickedRows,
         2 + 2 * PagesShown,
         pages("listar_page")},
        {"bare view's pages", barePages, {}, 2 * PagesShown, pages("bare_page")},
        // shown, module, the ready page to warm up, then the note and the page by turns
        {"listar's note",
         {listar, notes.toStdString()},
         "0,1,0,1,0,1,0",
         2 + 2 * 7,
         [](const std::vector<Line> &lines, Samples &samples) {
             return measurePagesByRow({{0, "listar_note_page"}, {1, "listar_note_markdown"}}, lines,
                                      samples);
         },
         {{"XDG_CONFIG_HOME", notesConfig.toStdString()}}},
        // shown, module, the plain text to warm up, then the source and the text by turns
        {"listar's code",
         {listar, code.toStdString()},
         "1,0,1,0,1,0,1",
         2 + 2 * 7,
         [](const std::vector<Line> &lines, Samples &samples) {
             return measurePagesByRow({{0, "listar_code_highlighted"}, {1, "listar_code_plain"}},
                                      lines, samples);
         },
         {{"XDG_CONFIG_HOME", notesConfig.toStdString()}}},
        // shown, module, the plain page to warm up, then the help file and the page by turns
        {"listar's help file",
         {listar, help.toStdString()},
         "1,0,1,0,1,0,1",
         2 + 2 * 7,
         [](const std::vector<Line> &lines, Samples &samples) {
             return measurePagesByRow({{0, "listar_help_chm"}, {1, "listar_help_page"}}, lines,
                                      samples);
         },
         {{"XDG_CONFIG_HOME", notesConfig.toStdString()}}},
    };

    std::mt19937 random(std::random_device{}());
    Samples samples;
    bool complete = true;
    for (int round = -1; round < rounds && complete; ++round) {
        std::vector<const Kind *> order;
        for (const Kind &kind : kinds)
            order.push_back(&kind);
        std::shuffle(order.begin(), order.end(), random);
        Samples untimed;
        for (const Kind *kind : order) {
            auto runEnvironment = environment;
            for (const auto &[name, value] : kind->environment)
                runEnvironment[name] = value;
            if (!kind->clicks.empty())
                runEnvironment["LISTAR_PROBE_CLICKS"] = kind->clicks;
            const std::vector<Line> lines = runProcess(kind->command, runEnvironment, kind->lines);
            // The first round only warms up: the store, the profile, the file cache.
            if (!kind->measure(lines, round < 0 ? untimed : samples)) {
                std::printf("%s: the process did not tell its moments; it told:\n",
                            kind->name.c_str());
                for (const Line &line : lines)
                    std::printf("  %8.3f %s\n", line.seconds, line.text.c_str());
                complete = false;
                break;
            }
        }
    }
    if (!complete)
        return 1;

    for (const auto &[name, values] : samples)
        std::printf("%-22s median %10.3f %s of %zu runs\n", name.c_str(),
                    name.ends_with("_kib") ? bench::median(values) / 1024
                                           : bench::median(values) * 1000,
                    name.ends_with("_kib") ? "MiB" : "ms ", values.size());
    const bench::Goal figures[] = {
        {"startup_process_1k", "listar_1k_seconds", "minimal_1k_seconds", 1.3},
        {"startup_process_100k", "listar_100k_seconds", "minimal_100k_seconds", 1.3},
        {"startup_memory", "listar_1k_kib", "minimal_1k_kib", 1.5},
        {"startup_memory_settled", "listar_1k_settled_kib", "engine_1k_kib", 1.2},
        {"page_first", "listar_page_first", "bare_page_first", 1.2},
        {"page_next", "listar_page_next", "bare_page_next", 1.5},
        {"page_markdown", "listar_note_markdown", "listar_note_page", 1.3},
        {"page_code", "listar_code_highlighted", "listar_code_plain", 1.5},
        {"page_chm", "listar_help_chm", "listar_help_page", 1.5},
    };
    bool allOk = true;
    for (const auto &figure : figures)
        allOk &= bench::printFigure(figure.name,
                                    bench::median(samples[figure.candidate]) /
                                        bench::median(samples[figure.baseline]),
                                    figure.goal);
    return allOk ? 0 : 1;
}
