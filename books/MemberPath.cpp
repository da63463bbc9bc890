// SPDX-License-Identifier: GPL-3.0-or-later
#include "books/MemberPath.h"

#include <vector>

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit, so callers test for >= 0.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether a reference names its own scheme ("http:", "mailto:") or host ("//host/"): the
// scheme's ':' comes before any '/', '?' or '#'.
bool isAbsoluteUrl(std::string_view reference)
{
    if (reference.starts_with("//"))
        return true;
    const std::size_t colon = reference.find(':');
    // Without any '/', '?' or '#' the search gives npos, the largest value, so the colon of
    // "mailto:x" still comes before it.
    return colon != std::string_view::npos && colon < reference.find_first_of("/?#");
}

} // namespace

namespace MemberPath {

std::optional<Target> resolve(std::string_view base, std::string_view reference)
{
    while (!reference.empty() && (reference.front() == ' ' || reference.front() == '\t' ||
                                  reference.front() == '\n' || reference.front() == '\r'))
        reference.remove_prefix(1);
    while (!reference.empty() && (reference.back() == ' ' || reference.back() == '\t' ||
                                  reference.back() == '\n' || reference.back() == '\r'))
        reference.remove_suffix(1);
    // Tested before decoding, so that an escaped colon ("a%3Ab.png") stays part of a name and is
    // not taken for the end of a scheme.
    if (isAbsoluteUrl(reference))
        return std::nullopt;
    Target target;
    const std::size_t hash = reference.find('#');
    // The fragment goes first, as a '?' after the '#' belongs to it. Both cuts come before
    // decoding, so %23 and %3F remain part of a file name.
    if (hash != std::string_view::npos) {
        target.fragment = decoded(reference.substr(hash + 1));
        reference = reference.substr(0, hash);
    }
    reference = reference.substr(0, reference.find('?'));
    // "#note" alone means the base member itself.
    if (reference.empty()) {
        target.member = base;
        return target;
    }
    std::string path = decoded(reference);
    // From "OEBPS/Text/ch1.xhtml", "../a%20b.png" becomes "OEBPS/Text/../a b.png" here and
    // "OEBPS/a b.png" below. A leading '/' counts from the root and leaves the base out.
    if (!path.starts_with('/')) {
        const std::size_t slash = base.rfind('/');
        path.insert(0, slash == std::string_view::npos ? std::string_view()
                                                       : base.substr(0, slash + 1));
    }
    // The segments are views into `path`, which must not change from here on. Splitting follows
    // decoding, so "%2E%2E" climbs just as ".." does.
    std::vector<std::string_view> segments;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
    }
    for (const std::string_view segment : segments) {
        if (!target.member.empty())
            target.member += '/';
        target.member += segment;
    }
    return target;
}

std::string decoded(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so "100%" and "%4" stay as they are. "%41" gives 4
        // and 1, which make 0x41, 'A'. Decoded bytes are not looked at again: "%2541" becomes
        // "%41".
        const int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low >= 0) {
            bytes += char(high << 4 | low);
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

std::string encoded(std::string_view member)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url;
    url.reserve(member.size());
    for (const char c : member) {
        // Unsigned, so that bytes from 0x80 up give an index of 0 to 15 into Hex: 0xD0 becomes
        // "%D0". '%' itself is escaped too, so decoded() gives the same bytes back.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') ||
                           std::string_view("-._~/").find(c) != std::string_view::npos;
        if (plain) {
            url += c;
        } else {
            url += '%';
            url += Hex[byte >> 4];
            url += Hex[byte & 15];
        }
    }
    return url;
}

} // namespace MemberPath
