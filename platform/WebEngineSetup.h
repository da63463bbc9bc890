// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps WebRTC off the network unless a proxy carries it: a page's peer connections never
// send a packet of their own (no request interceptor sees them).
inline constexpr char WebRtcPolicyFlag[] =
    "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";

// Prepares the process for the web engine. Call it in main() before the QApplication
// exists: the engine reads these settings once, when it starts.
// - The views share OpenGL contexts, which the engine needs before the application exists.
// - Run as root, Chromium refuses to start inside its sandbox, so the sandbox is switched off
//   then, unless the environment already says what to do with it.
// - WebRtcPolicyFlag joins the engine's flags (QTWEBENGINE_CHROMIUM_FLAGS), unless those
//   already choose a WebRTC policy.
void prepareWebEngine();
