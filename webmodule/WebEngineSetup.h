// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Prepares the process for the web engine. Call it in main() before the QApplication
// exists: the engine reads these settings once, when it starts. The OpenGL context the engine
// shares is made later, when the engine is loaded (shareOpenGLContexts()).
// - Run as root, Chromium refuses to start inside its sandbox, so the sandbox is switched off
//   then, unless the environment already says what to do with it; pages then run without
//   their scripts (PageScripts).
// - WebRTC is kept off the network unless a proxy carries it (a page's peer connections
//   would send packets no request interceptor sees): the policy joins the engine's flags
//   (QTWEBENGINE_CHROMIUM_FLAGS), unless those already choose one.
void prepareWebEngine();
