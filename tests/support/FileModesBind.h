// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// While it lives, file modes bind the calling thread as they bind an ordinary user, also when
// the tests run as root: the thread's power to pass them (CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH) is set aside, and comes back at the end. Capabilities belong to a
// thread, so the rest of the process keeps them. Without that power it changes nothing.
class FileModesBind
{
public:
    FileModesBind();
    ~FileModesBind();
    FileModesBind(const FileModesBind &) = delete;
    FileModesBind &operator=(const FileModesBind &) = delete;

private:
    std::uint32_t effective_ = 0; // the first word of the effective set, as it was
};
