#pragma once

// Registers the program's pictures (":/list/...", ":/toolbar/...", ":/icons/...").
// They live in the static core library, where the linker keeps them only when named, so
// every window that shows them calls this first. Calling it again does nothing.
void initListarResources();
