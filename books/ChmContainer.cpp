// SPDX-License-Identifier: GPL-3.0-or-later
#include "books/ChmContainer.h"

#include <chm_lib.h>
#include <cstdint>

namespace {

// One mebibyte. A larger "#SYSTEM" is refused by read with empty bytes, so systemField finds
// nothing and its callers use their fallbacks.
constexpr std::size_t MaxSystemBytes = 1 << 20;
// The fields of "#SYSTEM" read here.
constexpr int DefaultTopic = 2;
constexpr int Locale = 4;

// Goes from the last byte to the first, so the bytes 19 04 00 00 give 0x0419. The cast to unsigned
// char matters: a negative char would set all the higher bits. The caller must make sure that
// `size` bytes, at most 4, exist from `at`.
std::uint32_t littleEndian(const std::string &bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

// The Windows code page of a language's texts, by the primary language of its locale.
const char *codePageOfLanguage(std::uint32_t locale)
{
    // The low ten bits are the primary language and the rest the regional variant: 0x0419 & 0x3ff
    // is 0x19, giving windows-1251. Cases that depend on the variant compare the full locale
    // again.
    switch (locale & 0x3ff) {
    case 0x19: // Russian
    case 0x22: // Ukrainian
    case 0x23: // Belarusian
    case 0x02: // Bulgarian
    case 0x2f: // Macedonian
        return "windows-1251";
    case 0x1a: // Croatian, Serbian and Bosnian: Latin unless the locale is a Cyrillic one
        return (locale == 0x0c1a || locale == 0x1c1a || locale == 0x201a) ? "windows-1251"
                                                                          : "windows-1250";
    case 0x05: // Czech
    case 0x0e: // Hungarian
    case 0x15: // Polish
    case 0x18: // Romanian
    case 0x1b: // Slovak
    case 0x24: // Slovenian
        return "windows-1250";
    case 0x08:
        return "windows-1253";
    case 0x1f:
        return "windows-1254";
    case 0x0d:
        return "windows-1255";
    case 0x01:
        return "windows-1256";
    case 0x25: // Estonian
    case 0x26: // Latvian
    case 0x27: // Lithuanian
        return "windows-1257";
    case 0x2a:
        return "windows-1258";
    case 0x1e:
        return "windows-874";
    case 0x11:
        return "shift_jis";
    case 0x12:
        return "euc-kr";
    case 0x04: // Chinese: Traditional for Taiwan, Hong Kong and Macao, else Simplified
        return (locale == 0x0404 || locale == 0x0c04 || locale == 0x1404) ? "big5" : "gbk";
    case 0x09: // English
    case 0x07: // German
    case 0x0c: // French
    case 0x0a: // Spanish
    case 0x10: // Italian
    case 0x13: // Dutch
    case 0x16: // Portuguese
    case 0x1d: // Swedish
    case 0x06: // Danish
    case 0x14: // Norwegian
    case 0x0b: // Finnish
        return "windows-1252";
    default:
        // Empty text stands for an unknown language, the same answer codePage gives when the field
        // is missing.
        return "";
    }
}

// Enumeration callback for startPage; `context` points to its result string. CONTINUE asks for the
// next member, SUCCESS ends the enumeration at the first match. "/Intro.HTM" matches through its
// lowered suffix but is stored as "Intro.HTM", without the leading slash that read and has put
// back.
int collectFirstPage(chmFile *, chmUnitInfo *unit, void *context)
{
    const std::string_view name = unit->path;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return CHM_ENUMERATOR_CONTINUE;
    std::string suffix(name.substr(dot));
    for (char &c : suffix)
        c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (suffix != ".htm" && suffix != ".html")
        return CHM_ENUMERATOR_CONTINUE;
    *static_cast<std::string *>(context) = std::string(name.substr(1));
    return CHM_ENUMERATOR_SUCCESS;
}

} // namespace

// Gives null when the library cannot open the file. Otherwise the container owns the handle and
// closes it in its destructor.
std::unique_ptr<ChmContainer> ChmContainer::open(const char *path)
{
    chmFile *file = chm_open(path);
    return file ? std::unique_ptr<ChmContainer>(new ChmContainer(file)) : nullptr;
}

ChmContainer::~ChmContainer()
{
    chm_close(file_);
}

Container::Member ChmContainer::read(const std::string &path, std::size_t limit)
{
    chmUnitInfo unit;
    const std::string name = '/' + path;
    // The library's path buffer has a fixed size, so a name that would not fit with its
    // terminating zero is reported as missing without a lookup.
    if (name.size() >= sizeof unit.path ||
        chm_resolve_object(file_, name.c_str(), &unit) != CHM_RESOLVE_SUCCESS)
        return {Failure::Missing, {}};
    // Checked before the resize, so the length stated in the file cannot cause an allocation above
    // the limit.
    if (unit.length > limit)
        return {Failure::TooBig, {}};
    Member member;
    member.bytes.resize(std::size_t(unit.length));
    const LONGINT64 got = chm_retrieve_object(
        file_, &unit, reinterpret_cast<unsigned char *>(member.bytes.data()), 0, unit.length);
    // A short or failed read returns no bytes at all, not the part that arrived.
    if (got != LONGINT64(unit.length))
        return {Failure::Damaged, {}};
    return member;
}

// Applies the same name rule as read but loads nothing, so true does not promise that read
// succeeds.
bool ChmContainer::has(const std::string &path)
{
    chmUnitInfo unit;
    const std::string name = '/' + path;
    return name.size() < sizeof unit.path &&
           chm_resolve_object(file_, name.c_str(), &unit) == CHM_RESOLVE_SUCCESS;
}

std::string ChmContainer::systemField(int code)
{
    // A failed read is not told apart from a missing field: its bytes are empty and the loop does
    // not start.
    const Member system = read("#SYSTEM", MaxSystemBytes);
    const std::string &bytes = system.bytes;
    // A version number, then fields: a 16-bit code, a 16-bit length and that many bytes.
    for (std::size_t at = 4; at + 4 <= bytes.size();) {
        const std::uint32_t fieldCode = littleEndian(bytes, at, 2);
        const std::size_t length = littleEndian(bytes, at + 2, 2);
        // Moves past the field header. With a header at 4 and length 10, the data is 8 to 17 and
        // the next header is at 18. Even a field of length 0 advances by 4, so the loop ends.
        at += 4;
        // A field cut off by the end of the data stops the scan.
        if (at + length > bytes.size())
            break;
        if (int(fieldCode) == code)
            return bytes.substr(at, length);
        at += length;
    }
    return {};
}

// Tries the topic named in "#SYSTEM", then the usual index names, then the first HTML page found.
// The result is empty when there is none.
std::string ChmContainer::startPage()
{
    std::string named = systemField(DefaultTopic);
    // Drops the terminating zero and whatever follows it; without a zero the whole text is kept.
    named = named.substr(0, named.find('\0'));
    // has adds a slash of its own, so "/intro.htm" has to become "intro.htm" to be found.
    while (named.starts_with('/'))
        named.erase(0, 1);
    for (const std::string &page : {named, std::string("index.htm"), std::string("index.html"),
                                    std::string("default.htm"), std::string("default.html")}) {
        if (!page.empty() && has(page))
            return page;
    }
    std::string first;
    // The flags limit the search to ordinary files, leaving out directories and internal members
    // such as "#SYSTEM".
    chm_enumerate(file_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectFirstPage, &first);
    return first;
}

std::string ChmContainer::codePage()
{
    const std::string locale = systemField(Locale);
    // littleEndian does not check bounds, so a field shorter than four bytes is treated as no
    // locale.
    return locale.size() >= 4 ? codePageOfLanguage(littleEndian(locale, 0, 4)) : std::string();
}
