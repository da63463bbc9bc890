// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths of the files inside a book or help file, and the references between them. A member
// path is relative to the container's root, without a leading '/': "OEBPS/Text/ch1.xhtml".
namespace MemberPath {

// A reference from one member to another, split into the member and the fragment after '#'.
struct Target
{
    std::string member;
    std::string fragment;
};

// The member `reference` (a URL as written in a page) points to from the member `base`, or
// nullopt when it points outside the container: a URL with a scheme or a host. A query is
// dropped; ".." never climbs above the root.
std::optional<Target> resolve(std::string_view base, std::string_view reference);

// The bytes of a path written with %XX escapes; a '%' that starts no escape stays as it is.
std::string decoded(std::string_view text);
// A member path as the path of a URL: every byte but letters, digits, "-._~/" escaped.
std::string encoded(std::string_view member);

} // namespace MemberPath
