// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWebEngineProfile;
class ShownFileSchemeHandler;

// The one profile of every tab's view, made on first use and released with the application.
// Before it is made, the "listar" scheme of ShownFileUrl is registered with the engine:
// registration counts only before the engine's first profile or page exists, which need not
// be before the application object. The profile:
// - is off the record: nothing a page stores, nor the history or the cache, is kept on disk
//   (and what earlier versions kept there is removed when the profile is made);
// - serves shown files through its scheme handler and routes every request through its
//   interceptor (ShownFileInterceptor), so a shown page renders what it refers to, reads
//   no other file and reaches no network;
// - runs PageGuard in every page and frame;
// - lets pages run scripts only inside the engine's sandbox (PageScripts);
// - keeps the engine's own rules for local content on the safe side (file URLs reach no other
//   file, local pages reach no network, scripts open no window by themselves and neither
//   read nor write the clipboard);
// - shows PDF files in the engine's viewer, which needs both plug-ins and the viewer on;
// - never saves a download: each is cancelled, and the page it came from says so.
QWebEngineProfile *browserProfile();
// The scheme handler of that profile, which tells what it served.
ShownFileSchemeHandler *shownFileHandler();
