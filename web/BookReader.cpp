// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/BookReader.h"

#include "fileops/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <deque>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace BookReader;

const QString ProgramName = QStringLiteral("listar-book");
// Set by the build: the module's installed folder relative to the program's.
const QString InstalledFolder = QStringLiteral(LISTAR_BOOK_READER_DIR);

// More than a large book needs; a file that wants more is not one.
constexpr rlim_t MaxMemoryBytes = rlim_t(1) << 30;
constexpr rlim_t MaxCpuSeconds = 10;
// Wall-clock time, unlike MaxCpuSeconds: a reader that is blocked uses no processor time and is
// ended by this limit instead.
constexpr int MaxWaitMs = 15000;
// A member is at most 64 MB; the answer's own lines are short.
constexpr qint64 MaxAnswerBytes = (qint64(64) << 20) + 64 * 1024;

// The exit codes of listar-book.
constexpr int ExitDamaged = 2;
constexpr int ExitMissing = 3;
constexpr int ExitTooBig = 4;

// Splits an answer into field lines, an empty line and the content. For "start a.htm\n\nBODY" the
// first line ends at 11, `at` becomes 12, where the empty line stops the loop, and the content
// begins at 13.
Answer parsed(const QByteArray &output)
{
    Answer answer;
    qsizetype at = 0;
    while (at < output.size() && output[at] != '\n') {
        const qsizetype end = output.indexOf('\n', at);
        // A field line without its line break means the output broke off inside the fields.
        if (end < 0)
            return {Failure::Damaged, {}, {}};
        const QByteArray line = output.mid(at, end - at);
        const qsizetype space = line.indexOf(' ');
        // Split at the first space, so a value may hold spaces; a line without one becomes a name
        // with an empty value, and a repeated name keeps the last value.
        answer.fields.insert(line.left(space), space < 0 ? QByteArray() : line.mid(space + 1));
        at = end + 1;
    }
    answer.content = output.mid(at + 1);
    return answer;
}

Failure failureOf(int exitCode)
{
    switch (exitCode) {
    case 0:
        return Failure::None;
    case ExitMissing:
        return Failure::Missing;
    case ExitTooBig:
        return Failure::TooBig;
    case ExitDamaged:
        return Failure::Damaged;
    default:
        return Failure::Failed;
    }
}

// At most this many readers run at once, the others wait their turn: a page of a help file
// may hold hundreds of pictures, each read by a process with descriptors of the program's.
constexpr int MaxRunning = 8;
// Counts living QProcess objects, not unanswered requests. It and `waiting` have no lock, so
// requests must all come from one thread.
int running = 0;
std::deque<std::function<void()>> waiting;

// Starts one reader at once, without looking at MaxRunning; run() and the queue loop below check
// that. The result reaches `done` through `finish`, or through the queued call when the file does
// not open.
void start(const QByteArray &path, Kind kind, const QStringList &request, QObject *context,
           Done done)
{
    RegularFile::Check why;
    const std::unique_ptr<QFile> file = RegularFile::open(path, why);
    if (!file) {
        // Queued, so that `done` does not run before the caller's own call has returned; dropped
        // if `context` goes first.
        QMetaObject::invokeMethod(
            context,
            [done] {
                done({Failure::NotOpened, {}, {}});
            },
            Qt::QueuedConnection);
        return;
    }
    // The process goes with `context`; its destructor ends the process.
    auto *process = new QProcess(context);
    ++running;
    // Tied to destruction rather than to `finished`, so a slot is also freed when the start fails
    // or `context` is deleted early.
    QObject::connect(process, &QObject::destroyed, [] {
        --running;
        // One whose asker is gone starts nothing: the next one does.
        while (running < MaxRunning && !waiting.empty()) {
            // Taken off the queue before it runs. If its file does not open, `running` stays as it
            // was and the loop goes on to the next.
            const std::function<void()> next = std::move(waiting.front());
            waiting.pop_front();
            next();
        }
    });
    process->setProgram(program());
    process->setArguments(
        QStringList{kind == Kind::Epub ? QStringLiteral("epub") : QStringLiteral("chm")} + request);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // `file` closes when this function returns; by then start() has forked and the child holds its
    // own copy.
    const int fd = file->handle();
    // Runs in the new process before it starts listar-book: only calls safe after fork().
    process->setChildProcessModifier([fd] {
        // Replaces the null device set above; the duplicate stays open across exec.
        dup2(fd, STDIN_FILENO);
        const rlimit memory{MaxMemoryBytes, MaxMemoryBytes};
        const rlimit cpu{MaxCpuSeconds, MaxCpuSeconds};
        const rlimit none{0, 0};
        setrlimit(RLIMIT_AS, &memory);
        setrlimit(RLIMIT_CPU, &cpu);
        // Stops files from growing but not pipes, so the answer can still be written to standard
        // output.
        setrlimit(RLIMIT_FSIZE, &none);
        setrlimit(RLIMIT_CORE, &none);
    });

    struct State
    {
        QByteArray output;
        Failure stopped = Failure::None; // why the process was ended here
        bool answered = false;
    };
    // Shared by the handlers below, which run after this function has returned.
    auto state = std::make_shared<State>();
    const auto stop = [process, state](Failure why) {
        // The first reason stands: more output or the timer may still come between kill() and
        // `finished`, which reports it.
        if (state->stopped == Failure::None)
            state->stopped = why;
        process->kill();
    };
    QObject::connect(process, &QProcess::readyReadStandardOutput, process, [process, state, stop] {
        state->output += process->readAllStandardOutput();
        if (state->output.size() > MaxAnswerBytes)
            stop(Failure::TooBig);
    });
    auto *timer = new QTimer(process);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, process, [stop] { stop(Failure::TooSlow); });
    const auto finish = [process, state, done](Answer answer) {
        // Keeps `done` to a single call, whichever signal comes first.
        if (state->answered)
            return;
        state->answered = true;
        // Deferred because this runs inside one of the process's own signals; the destruction then
        // lets a waiting request start.
        process->deleteLater();
        done(answer);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, state, finish](int exitCode, QProcess::ExitStatus status) {
                         state->output += process->readAllStandardOutput();
                         // Checked before the exit status: a killed process counts as crashed and
                         // would be reported as Failed instead of TooBig or TooSlow.
                         if (state->stopped != Failure::None)
                             finish({state->stopped, {}, {}});
                         else if (status != QProcess::NormalExit)
                             finish({Failure::Failed, {}, {}});
                         else if (const Failure failure = failureOf(exitCode);
                                  failure != Failure::None)
                             finish({failure, {}, {}});
                         else
                             finish(parsed(state->output));
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [finish](QProcess::ProcessError error) {
                         // After this error no `finished` follows, so it is answered here; a crash
                         // does bring `finished` and is answered there.
                         if (error == QProcess::FailedToStart)
                             finish({Failure::Failed, {}, {}});
                     });
    // Started only now, so time spent in the queue does not count against the reader.
    timer->start(MaxWaitMs);
    process->start(QIODevice::ReadOnly);
}

void run(const QByteArray &path, Kind kind, const QStringList &request, QObject *context, Done done)
{
    if (running < MaxRunning) {
        start(path, kind, request, context, std::move(done));
        return;
    }
    // The request is copied, as the caller's references are gone by the time it runs. A `context`
    // destroyed meanwhile turns the entry into a no-op, and its `done` is not called.
    waiting.push_back([=, context = QPointer<QObject>(context)] {
        if (context)
            start(path, kind, request, context, done);
    });
}

} // namespace

namespace BookReader {

void open(const QByteArray &path, Kind kind, QObject *context, Done done)
{
    run(path, kind, {QStringLiteral("open")}, context, std::move(done));
}

void readMember(const QByteArray &path, Kind kind, const QByteArray &member, QObject *context,
                Done done)
{
    // Percent-encoding makes any bytes a plain ASCII argument and keeps the slashes: "a b/c" is
    // passed as "a%20b/c".
    run(path, kind, {QStringLiteral("member"), QString::fromLatin1(member.toPercentEncoding("/"))},
        context, std::move(done));
}

QString program()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString installed = folder + '/' + InstalledFolder + '/' + ProgramName;
    const QString besideProgram = folder + '/' + ProgramName;
    // The installed copy wins when both exist. With neither, the installed path is returned and
    // the start fails, which is answered as Failed.
    if (!QFileInfo::exists(installed) && QFileInfo::exists(besideProgram))
        return besideProgram;
    return QFileInfo(installed).absoluteFilePath();
}

} // namespace BookReader
