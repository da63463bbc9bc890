// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileModesBind.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Takes two file-mode capabilities out of the calling thread's effective set and later restores
// them. The constructor saves the first effective word before clearing the bits, and the
// destructor writes that word back.
struct Capabilities
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

Capabilities current()
{
    Capabilities caps;
    ::syscall(SYS_capget, &caps.header, caps.data);
    return caps;
}

void setEffective(std::uint32_t effective)
{
    Capabilities caps = current();
    // Only the effective word changes; the permitted set keeps its bits, so the kernel lets the
    // destructor raise them again.
    caps.data[0].effective = effective;
    ::syscall(SYS_capset, &caps.header, caps.data);
}

constexpr std::uint32_t PassFileModes = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

} // namespace

FileModesBind::FileModesBind() : effective_(current().data[0].effective)
{
    setEffective(effective_ & ~PassFileModes);
}

FileModesBind::~FileModesBind()
{
    setEffective(effective_);
}
