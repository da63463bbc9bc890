// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/DetachedStart.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes the failure of the start to the parent, as async-signal-safe code must.
[[noreturn]] void failStart(int report)
{
    const int error = errno;
    ssize_t written;
    do {
        written = ::write(report, &error, sizeof error);
    } while (written < 0 && errno == EINTR);
    ::_exit(127);
}

} // namespace

bool startDetached(const QByteArray &program, const QByteArray &argument)
{
    // Everything the children use is made before the fork: in a process with threads, a
    // child may only make async-signal-safe calls until its exec.
    QByteArray programCopy = program;
    QByteArray argumentCopy = argument;
    char *const argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;

    const pid_t middle = ::fork();
    if (middle == 0) {
        // The middle child leaves as soon as the program's process exists, so the program
        // is handed to init and nothing here has to wait for it.
        ::close(report[0]);
        ::setsid();
        const pid_t started = ::fork();
        if (started == 0) {
            // What this process ignores or blocks is no business of the program.
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::signal(SIGPIPE, SIG_DFL);
            ::execv(argv[0], argv);
            failStart(report[1]);
        }
        if (started < 0)
            failStart(report[1]);
        ::_exit(0);
    }
    ::close(report[1]);
    if (middle < 0) {
        ::close(report[0]);
        return false;
    }
    int status;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word when the exec succeeds, and carries errno when not.
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return got == 0;
}
