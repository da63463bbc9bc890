// SPDX-License-Identifier: GPL-3.0-or-later
// Trashes and restores a file on a file system of its own, for the trash's tests:
//   trash_volume_helper VOLUME SETUP
// In a mount namespace of its own (so nothing outside sees it), mounts an empty tmpfs on the
// folder VOLUME, makes VOLUME/dir/a.txt, runs the shell command SETUP in VOLUME, sends
// dir/a.txt to the trash and puts it back. Prints, paths relative to VOLUME:
//   trash: FOLDER OF THE ENTRY        or   refused: REASON
//   info: THE INFO FILE, its line breaks as "|"
//   after trashing: / after restoring: EVERY ENTRY OF THE VOLUME, one a line
//   restore: ok                       or   restore: REASON
// Exits 0 when it got that far, 3 when it may not mount (not root), 2 on bad arguments.
#include "fileops/Trash.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <sys/mount.h>

namespace {

QByteArray volume;

void print(const char *label, const QByteArray &text)
{
    std::printf("%s: %s\n", label, text.constData());
}

QByteArray relative(const QByteArray &path)
{
    return path.startsWith(volume + '/') ? path.mid(volume.size() + 1) : path;
}

int shell(const QByteArray &command)
{
    std::fflush(stdout);
    return std::system(("cd '" + volume + "' && " + command).constData());
}

void listVolume(const char *label)
{
    std::printf("%s:\n", label);
    shell("find . -mindepth 1 | LC_ALL=C sort");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    volume = argv[1];
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("listar-test", volume.constData(), "tmpfs", 0, "mode=0755") != 0)
        return 3;
    if (shell("mkdir dir && printf content > dir/a.txt && " + QByteArray(argv[2])) != 0)
        return 2;

    QString reason;
    const std::optional<TrashEntry> entry = Trash::moveToTrash(volume + "/dir/a.txt", reason);
    if (!entry) {
        print("refused", reason.toUtf8());
        listVolume("after trashing");
        return 0;
    }
    const QByteArray trashed = relative(entry->trashedPath);
    print("trash", trashed.left(trashed.indexOf("/files/")));
    print("info", QByteArray(entry->info).replace('\n', '|'));
    listVolume("after trashing");
    print("restore", Trash::restore(*entry, reason) ? QByteArray("ok") : reason.toUtf8());
    listVolume("after restoring");
    return 0;
}
