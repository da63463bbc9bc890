// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// A book or help file: a container of files read by their member paths (see MemberPath).
class Container
{
public:
    enum class Failure
    {
        None,
        Missing, // no member of that path
        TooBig,  // the member is larger than asked for
        Damaged, // the container could not give it
    };
    struct Member
    {
        Failure failure = Failure::None;
        std::string bytes;
    };

    virtual ~Container() = default;

    // The whole member at `path`, or why not. A member larger than `limit` bytes is refused,
    // whatever size the container says it has.
    virtual Member read(const std::string &path, std::size_t limit) = 0;
};
