// SPDX-License-Identifier: GPL-3.0-or-later
// listar-book: reads one thing from an EPUB book or a CHM help file for the viewer's tabs.
// The viewer runs it for each page and picture it shows from such a file, with limits on
// its time and memory, so that a damaged or hostile file ends this process, never the
// viewer. It reads the file it is given as its standard input and writes nothing to disk.
//
//   listar-book epub|chm open          the page the file opens on
//   listar-book epub|chm member PATH   the member at PATH (%XX escapes allowed)
//
// The answer on standard output: lines "name value", an empty line, then the content.
//   open, epub: the whole book as one page;
//   open, chm:  "start PATH", the page to go to, and that page as a member (which saves the
//               viewer a second run for it);
//   member:     the member's bytes, and for a help file "codepage NAME" when its language
//               says what its pages are written in.
// Exit codes: 0 done, 1 wrong usage, 2 not a readable book or help file, 3 no such member,
// 4 too big to show.

#include "books/ChmContainer.h"
#include "books/EpubBook.h"
#include "books/MemberPath.h"
#include "books/ZipContainer.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr int exitUsage = 1;
constexpr int exitDamaged = 2;
constexpr int exitMissing = 3;
constexpr int exitTooBig = 4;

// The largest member, and the most chapter text a book's page holds.
constexpr std::size_t MaxMemberBytes = 64 << 20;
constexpr std::size_t MaxBookBytes = 64 << 20;

int answer(const std::string &headers, const std::string &content)
{
    const std::string head = headers + '\n';
    const bool written = std::fwrite(head.data(), 1, head.size(), stdout) == head.size() &&
                         std::fwrite(content.data(), 1, content.size(), stdout) == content.size() &&
                         std::fflush(stdout) == 0;
    return written ? 0 : exitDamaged;
}

int answerMember(Container &container, std::string_view path, const std::string &headers)
{
    std::string member = MemberPath::decoded(path);
    while (member.starts_with('/'))
        member.erase(0, 1);
    Container::Member read = container.read(member, MaxMemberBytes);
    switch (read.failure) {
    case Container::Failure::None:
        return answer(headers, read.bytes);
    case Container::Failure::Missing:
        return exitMissing;
    case Container::Failure::TooBig:
        return exitTooBig;
    case Container::Failure::Damaged:
        break;
    }
    return exitDamaged;
}

int readEpub(std::string_view command, std::string_view path)
{
    // The archive is read through the file standard input is open on.
    const int fd = dup(STDIN_FILENO);
    std::unique_ptr<ZipContainer> zip = fd < 0 ? nullptr : ZipContainer::open(fd);
    if (!zip) {
        if (fd >= 0)
            close(fd);
        return exitDamaged;
    }
    if (command == "member")
        return answerMember(*zip, path, {});
    std::string page;
    switch (EpubBook(*zip).page(MaxBookBytes, page)) {
    case EpubBook::Result::Done:
    case EpubBook::Result::Cut:
        return answer({}, page);
    case EpubBook::Result::TooBig:
        return exitTooBig;
    case EpubBook::Result::Damaged:
        break;
    }
    return exitDamaged;
}

int readChm(std::string_view command, std::string_view path)
{
    // The help file's library opens files by name only: the name of standard input's file.
    std::unique_ptr<ChmContainer> chm = ChmContainer::open("/proc/self/fd/0");
    if (!chm)
        return exitDamaged;
    const std::string codePage = chm->codePage();
    const std::string headers = codePage.empty() ? "" : "codepage " + codePage + '\n';
    if (command == "member")
        return answerMember(*chm, path, headers);
    const std::string start = MemberPath::encoded(chm->startPage());
    if (start.empty())
        return exitDamaged;
    return answerMember(*chm, start, "start " + start + '\n' + headers);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string_view kind = argc > 1 ? argv[1] : "";
    const std::string_view command = argc > 2 ? argv[2] : "";
    const bool usage = (kind == "epub" || kind == "chm") &&
                       ((command == "open" && argc == 3) || (command == "member" && argc == 4));
    if (!usage) {
        std::fputs("Использование: listar-book epub|chm open | member ПУТЬ < ФАЙЛ\n", stderr);
        return exitUsage;
    }
    const std::string_view path = argc > 3 ? argv[3] : "";
    return kind == "epub" ? readEpub(command, path) : readChm(command, path);
}
