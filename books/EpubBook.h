// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "books/Container.h"

#include <string>

// An EPUB book made into one page: its chapters in reading order, one after another, with the
// styles they link to. What the chapters refer to inside the book (pictures, styles, fonts)
// is referred to by its member path from the container's root ("/OEBPS/a.png"); a link from
// one chapter to another goes to the place in the page where that one is. Ids that two
// chapters share are renamed in the later one.
class EpubBook
{
public:
    enum class Result
    {
        Done,
        Cut,     // the page holds the chapters up to the limit, and says so at its end
        TooBig,  // its first chapter alone is over the limit
        Damaged, // the book names no chapter it holds
    };

    explicit EpubBook(Container &book) : book_(book) {}

    // The page, at most about `limit` bytes of chapters, into `page`.
    Result page(std::size_t limit, std::string &page);

private:
    Container &book_;
};
