// SPDX-License-Identifier: GPL-3.0-or-later
// A second process on a settings store, for the store's tests.
//
//   store_writer write FILE KEY PREFIX COUNT
//       writes the strings PREFIX0 .. PREFIX<COUNT-1> (each holding its index) into KEY,
//       printing each index on its own line once its write has returned
//   store_writer probe FILE KEY NAME
//       prints what this process can do with the store: "readonly=0|1", "open=0|1",
//       "read=<NAME's text>", "write=ok|<error>", "create=0|1"

#include "settings/SettingsStore.h"
#include "system/ListarError.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int write(SettingsStore &store, const QString &key, const QString &prefix, int count)
{
    store.openKey(key, true);
    for (int i = 0; i < count; ++i) {
        store.writeString(prefix + QString::number(i), QString::number(i));
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}

int probe(SettingsStore &store, const QString &key, const QString &name)
{
    std::printf("readonly=%d\n", store.isReadOnly());
    std::printf("open=%d\n", store.openKey(key, false));
    std::printf("read=%s\n", store.readString(name).toUtf8().constData());
    try {
        store.writeString(name, QStringLiteral("changed"));
        std::printf("write=ok\n");
    } catch (const ListarError &error) {
        std::printf("write=%s\n", error.what());
    }
    std::printf("create=%d\n", store.openKey(key + QStringLiteral("\\new"), true));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: store_writer write|probe FILE KEY ...\n");
        return 64;
    }
    try {
        SettingsStore store(QString::fromLocal8Bit(argv[2]));
        store.setRootKey(QStringLiteral("HKEY_LOCAL_MACHINE"));
        const QString key = QString::fromUtf8(argv[3]);
        if (std::strcmp(argv[1], "write") == 0 && argc == 6)
            return write(store, key, QString::fromUtf8(argv[4]), std::atoi(argv[5]));
        if (std::strcmp(argv[1], "probe") == 0)
            return probe(store, key, QString::fromUtf8(argv[4]));
    } catch (const ListarError &error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    return 64;
}
