// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "books/Container.h"

#include <memory>
#include <string>
#include <vector>

struct zip;

// A zip archive (an EPUB book) read from an open file. The archive's directory is checked
// for consistency when it is opened, so entries that overlap or lie about their place are
// refused before any is read.
class ZipContainer : public Container
{
public:
    // Takes over `fd`. Null when the file is not a readable zip archive.
    static std::unique_ptr<ZipContainer> open(int fd);
    ~ZipContainer() override;

    Member read(const std::string &path, std::size_t limit) override;
    // The names of the archive's entries, in the archive's order.
    std::vector<std::string> names() const;

private:
    explicit ZipContainer(zip *archive) : archive_(archive) {}

    zip *archive_;
};
