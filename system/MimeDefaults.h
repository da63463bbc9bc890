// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The default application of a MIME type as desktops choose it from the mimeapps.list files
// and the applications folders (user's before system's): the first installed application
// that a [Default Applications] list names, the desktop-specific lists (of
// $XDG_CURRENT_DESKTOP) before the plain ones; failing that, the most preferred application
// associated with the type, from the [Added Associations] and the desktop entries' MIME
// types (each applications folder's mimeinfo.cache), less the [Removed Associations]. So an
// application the user's own folder associates with a type comes first and becomes its
// default, unless a default is named.
class MimeDefaults
{
public:
    // Names the application that is the default of `mimeType` only for want of a named one
    // (`newcomer`, a desktop file ID, never counted as it) as its default in the user's
    // mimeapps.list, so that `newcomer`, associated with the type from then on, is offered
    // for it without becoming its default. Nothing is written when a default is named
    // already or no other application is associated. Throws ListarError when the list
    // cannot be written.
    static void keepDefault(const QString &mimeType, const QString &newcomer);
};
