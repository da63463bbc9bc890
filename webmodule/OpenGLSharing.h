// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The OpenGL context that the web engine and its views share, made now rather than when the
// application starts. The engine needs it before its libraries are loaded: the engine takes it
// for its own rendering, and the views' widgets share their textures through it (the
// application attribute that says so is set with it). Made with the application, as the
// engine's documentation has it, it costs every start the window system's OpenGL set-up
// before the first frame; made here, the window is on the screen first.
//
// Call on the GUI thread once the QGuiApplication exists and before the engine's libraries
// load. Idempotent: a context shared already (made by the application or by an earlier call)
// is kept. Where the window system gives no OpenGL, the context is made invalid, as the
// application would have made it, and the engine renders without OpenGL.
void shareOpenGLContexts();
