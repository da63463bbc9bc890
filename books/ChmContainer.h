// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "books/Container.h"

#include <memory>
#include <string>

struct chmFile;

// A compiled HTML help file (CHM). Its pages, pictures and styles are members; its own
// description names the page it opens on and the language its pages are written in.
class ChmContainer : public Container
{
public:
    // Opens the file at `path`. Null when it is not a readable help file.
    static std::unique_ptr<ChmContainer> open(const char *path);
    ~ChmContainer() override;

    Member read(const std::string &path, std::size_t limit) override;
    // The member the help file opens on: the one its description names when it is there,
    // else an index page or its first page; empty when it holds no page at all.
    std::string startPage();
    // The WHATWG name of the code page its language is written in ("windows-1251" for
    // Russian), or empty when its description names no language known here.
    std::string codePage();

private:
    explicit ChmContainer(chmFile *file) : file_(file) {}
    bool has(const std::string &path);
    // A field of the help file's description, the "#SYSTEM" file; empty when it is not there.
    std::string systemField(int code);

    chmFile *file_;
};
