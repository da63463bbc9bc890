// SPDX-License-Identifier: GPL-3.0-or-later
// References between the files of a book or help file: they stay inside it.
#include "books/MemberPath.h"

#include <gtest/gtest.h>

namespace {

// References come from the book's own pages, so each must end at a member's path, counted from the
// book's root, or at nothing.
TEST(MemberPathTest, AReferenceResolvesToAMemberOrToNothingInside)
{
    const struct
    {
        // The member that holds the reference. Its folder is the starting point, and an empty
        // reference or a bare "#top" means this member itself.
        const char *base;
        const char *reference;
        const char *member; // null: it points outside the book
        // Comes without the "#" and percent-decoded: "#a%20b" gives "a b".
        const char *fragment;
    } cases[] = {
        {"OEBPS/Text/one.xhtml", "two.xhtml", "OEBPS/Text/two.xhtml", ""},
        {"OEBPS/Text/one.xhtml", "../Images/red%20dot.png", "OEBPS/Images/red dot.png", ""},
        {"OEBPS/Text/one.xhtml", "#top", "OEBPS/Text/one.xhtml", "top"},
        {"OEBPS/Text/one.xhtml", "", "OEBPS/Text/one.xhtml", ""},
        {"OEBPS/Text/one.xhtml", " two.xhtml?x=1#a%20b ", "OEBPS/Text/two.xhtml", "a b"},
        // Never above the root, however many steps up.
        {"a/b.htm", "../../../../etc/passwd", "etc/passwd", ""},
        {"a/b.htm", "/css/./x.css", "css/x.css", ""},
        {"index.htm", "%2e%2e/%2e%2e/x.htm", "x.htm", ""},
        {"index.htm", "a//b/../c.htm", "a/c.htm", ""},
        {"index.htm", "100%.htm", "100%.htm", ""},
        {"index.htm", "http://example.org/x.htm", nullptr, ""},
        {"index.htm", "//example.org/x.htm", nullptr, ""},
        {"index.htm", "file:///etc/passwd", nullptr, ""},
        {"index.htm", "ms-its:other.chm::/x.htm", nullptr, ""},
        {"index.htm", "javascript:alert(1)", nullptr, ""},
        // A colon after a slash belongs to the path.
        {"index.htm", "a/b:c.htm", "a/b:c.htm", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.reference);
        const auto target = MemberPath::resolve(c.base, c.reference);
        // Ends the test on a mismatch, so that a null member is never compared as a string below.
        ASSERT_EQ(target.has_value(), c.member != nullptr);
        if (target) {
            EXPECT_EQ(target->member, c.member);
            EXPECT_EQ(target->fragment, c.fragment);
        }
    }
}

TEST(MemberPathTest, AMemberPathSurvivesAUrl)
{
    // Holds what a URL would misread (a blank, "%", "#", "?", "&"), letters outside ASCII, and the
    // byte FF, which no UTF-8 text contains.
    const std::string bytes = "Глава 1/100% #?&\xff.htm";
    // npos means that no character outside the list was found. The slash is in the list, so the
    // levels of the path stay readable in the URL.
    EXPECT_EQ(MemberPath::encoded(bytes).find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/%"),
              std::string::npos);
    EXPECT_EQ(MemberPath::decoded(MemberPath::encoded(bytes)), bytes);
}

} // namespace
