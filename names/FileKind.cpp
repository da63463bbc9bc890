// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/FileKind.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace {

struct Extension
{
    std::string_view extension; // lower case
    KindOfName kind;
};

constexpr KindOfName code(const char *language)
{
    return {FileKind::Code, language};
}

// The one list of the extensions the viewer renders itself; sorted, so that a name is
// looked up by halves.
constexpr Extension Extensions[] = {
    {"bash", code("shell")},      {"bat", code("batch")},       {"c", code("cpp")},
    {"cc", code("cpp")},          {"cfg", code("ini")},         {"chm", {FileKind::Chm}},
    {"cjs", code("javascript")},  {"cmd", code("batch")},       {"cpp", code("cpp")},
    {"cs", code("csharp")},       {"css", code("css")},         {"cxx", code("cpp")},
    {"diff", code("diff")},       {"dpr", code("pascal")},      {"epub", {FileKind::Epub}},
    {"go", code("go")},           {"h", code("cpp")},           {"hh", code("cpp")},
    {"hpp", code("cpp")},         {"hxx", code("cpp")},         {"ini", code("ini")},
    {"java", code("java")},       {"js", code("javascript")},   {"json", code("json")},
    {"jsx", code("javascript")},  {"lpr", code("pascal")},      {"markdown", {FileKind::Markdown}},
    {"md", {FileKind::Markdown}}, {"mjs", code("javascript")},  {"pas", code("pascal")},
    {"patch", code("diff")},      {"php", code("php")},         {"pp", code("pascal")},
    {"ps1", code("powershell")},  {"psm1", code("powershell")}, {"py", code("python")},
    {"pyw", code("python")},      {"rb", code("ruby")},         {"rs", code("rust")},
    {"sh", code("shell")},        {"sql", code("sql")},         {"toml", code("toml")},
    {"ts", code("javascript")},   {"tsx", code("javascript")},  {"xml", code("xml")},
    {"xsd", code("xml")},         {"xsl", code("xml")},         {"yaml", code("yaml")},
    {"yml", code("yaml")},        {"zsh", code("shell")},
};
static_assert(std::ranges::is_sorted(Extensions, {}, &Extension::extension));

// An extension of up to eight ASCII characters as one number, its first character in the
// highest byte: the numbers are in the order of the extensions, and comparing them rather
// than strings keeps the look-up cheap enough for each row of the file list.
constexpr std::size_t LongestExtension = sizeof(std::uint64_t);
static_assert(std::ranges::all_of(Extensions, [](const Extension &e) {
    return !e.extension.empty() && e.extension.size() <= LongestExtension;
}));

constexpr std::uint64_t packed(std::string_view extension)
{
    std::uint64_t number = 0;
    for (const char c : extension)
        number = number << 8 | std::uint8_t(c);
    return number << 8 * (LongestExtension - extension.size());
}

constexpr auto Keys = [] {
    std::array<std::uint64_t, std::size(Extensions)> keys{};
    std::ranges::transform(Extensions, keys.begin(),
                           [](const Extension &e) { return packed(e.extension); });
    return keys;
}();

template <typename Char> KindOfName kindOf(std::basic_string_view<Char> name)
{
    std::size_t start = name.size();
    while (start > 0 && name[start - 1] != '.' && name[start - 1] != '/')
        --start;
    if (start < 2 || name[start - 1] != '.' || name[start - 2] == '/')
        return {};
    const std::basic_string_view<Char> extension = name.substr(start);
    if (extension.empty() || extension.size() > LongestExtension)
        return {};
    // Lower-cased as it is packed; a character past ASCII is in no extension of the table.
    std::uint64_t key = 0;
    for (const Char c : extension) {
        const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
        if (unit == 0 || unit >= 0x80)
            return {};
        key = key << 8 | (unit >= 'A' && unit <= 'Z' ? unit - 'A' + 'a' : unit);
    }
    key <<= 8 * (LongestExtension - extension.size());
    const auto found = std::ranges::lower_bound(Keys, key);
    return found != Keys.end() && *found == key ? Extensions[found - Keys.begin()].kind
                                                : KindOfName{};
}

} // namespace

KindOfName kindOfName(QStringView name)
{
    return kindOf(std::u16string_view(name.utf16(), std::size_t(name.size())));
}

KindOfName kindOfName(QByteArrayView path)
{
    return kindOf(std::string_view(path.data(), std::size_t(path.size())));
}
