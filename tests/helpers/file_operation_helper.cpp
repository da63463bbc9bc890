// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one file operation in a process of its own, so tests can run it under another user
// or with a file-size limit:
//   file_operation_helper [--max-file-size BYTES] copy|move|delete|rename FROM [TO]
// Prints every report and question on a line of its own (questions are answered No); exits 0
// when the operation succeeded, 1 when not, 2 on bad arguments.
#include "fileops/FileOperation.h"
#include "fileops/FileOperationListener.h"

#include <QCoreApplication>
#include <QTextStream>
#include <csignal>
#include <sys/resource.h>

namespace {

class PrintingListener : public FileOperationListener
{
public:
    void report(const QString &message) override { QTextStream(stdout) << message << '\n'; }
    bool confirm(const QString &question) override
    {
        report(question);
        return false;
    }
    void copyStarted(const QString &, qint64) override {}
    bool copyProgress(qint64) override { return true; }
    void copyFinished() override {}
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args.first() == QLatin1String("--max-file-size")) {
        // A write past the limit then fails with EFBIG, like a disk that fills up mid-copy.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = args.at(1).toULongLong();
        const rlimit value{limit, limit};
        setrlimit(RLIMIT_FSIZE, &value);
        args = args.mid(2);
    }
    if (args.size() < 2)
        return 2;
    PrintingListener listener;
    FileOperation operation(listener);
    // The paths' own bytes: arguments() decodes them as UTF-8, losing any other name.
    const QString verb = args.at(0);
    const int first = argc - int(args.size());
    const LocalPath from = LocalPath::fromBytes(argv[first + 1]);
    const LocalPath to = args.size() > 2 ? LocalPath::fromBytes(argv[first + 2]) : LocalPath();
    bool done = false;
    if (verb == QLatin1String("copy"))
        done = operation.copy(from, to).has_value();
    else if (verb == QLatin1String("move"))
        done = operation.move(from, to).has_value();
    else if (verb == QLatin1String("delete"))
        done = operation.moveToTrash(from).has_value();
    else if (verb == QLatin1String("rename"))
        done = operation.rename(from, to).has_value();
    else
        return 2;
    return done ? 0 : 1;
}
