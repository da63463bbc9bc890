#pragma once

// Prepares the process for the web engine. Call it in main() before the QApplication
// exists: the engine reads these settings once, when it starts.
// - The views share OpenGL contexts, which the engine needs before the application exists.
// - Run as root, Chromium refuses to start inside its sandbox, so the sandbox is switched off
//   then, unless the environment already says what to do with it.
void prepareWebEngine();
