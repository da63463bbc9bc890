// SPDX-License-Identifier: GPL-3.0-or-later
#include "books/ZipContainer.h"

#include <zip.h>

// Gives the entries of a zip archive as members through libzip. An object exists only around an
// archive that opened, so the other methods use the handle without testing it, and the destructor
// lets it go without writing anything back.
std::unique_ptr<ZipContainer> ZipContainer::open(int fd)
{
    int error = 0;
    zip *archive = zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    return archive ? std::unique_ptr<ZipContainer>(new ZipContainer(archive)) : nullptr;
}

ZipContainer::~ZipContainer()
{
    zip_discard(archive_);
}

Container::Member ZipContainer::read(const std::string &path, std::size_t limit)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive_, path.c_str(), 0, &stat) != 0)
        return {Failure::Missing, {}};
    // Refuses early by the declared size; the loop below holds the limit against the bytes that
    // really come out.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit)
        return {Failure::TooBig, {}};
    zip_file_t *file = zip_fopen_index(archive_, stat.index, 0);
    if (!file)
        return {Failure::Damaged, {}};
    Member member;
    char chunk[64 * 1024];
    zip_int64_t got;
    while ((got = zip_fread(file, chunk, sizeof chunk)) > 0) {
        // Tested before appending, so `bytes` does not grow past `limit`.
        if (member.bytes.size() + std::size_t(got) > limit) {
            member.failure = Failure::TooBig;
            break;
        }
        member.bytes.append(chunk, std::size_t(got));
    }
    // A short read or a wrong checksum ends with an error here.
    if (got < 0 || zip_fclose(file) != 0)
        member.failure = member.failure == Failure::None ? Failure::Damaged : member.failure;
    // A failed read hands out no partial content.
    if (member.failure != Failure::None)
        member.bytes.clear();
    return member;
}

std::vector<std::string> ZipContainer::names() const
{
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // An entry whose name libzip cannot give is skipped, so a position in the result need not
        // be the entry's index.
        if (const char *name = zip_get_name(archive_, zip_uint64_t(i), 0))
            names.emplace_back(name);
    }
    return names;
}
