// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The folders the program keeps files of its own in, beside the settings store: its data
// folder ($XDG_DATA_HOME/listar, what the web engine keeps) and its cache folder
// ($XDG_CACHE_HOME/listar, what can be built again).
class ProgramFolders
{
public:
    // Removes both folders with everything in them; a folder that is not there is no error.
    // A symbolic link is removed as a link and never followed, the folders' own paths
    // included, so nothing outside them is touched. Throws ListarError naming the first
    // folder that could not be removed whole.
    static void remove();
};
