// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Pages run their scripts only inside the engine's sandbox: a script that broke out of an
// unsandboxed renderer would act as the program's user, as root when the program runs as root
// (where the engine cannot sandbox its renderers at all and the sandbox is switched off).
// The environment variable LISTAR_UNSANDBOXED_SCRIPTS=1 lets them run without it, for tests
// that need page scripts where only root can run them.
namespace PageScripts {

// Empty when pages may run scripts; otherwise why they may not, in Russian, for the status
// bar. Read from the environment once, as the engine reads its sandbox settings once.
QString whyOff();

} // namespace PageScripts
