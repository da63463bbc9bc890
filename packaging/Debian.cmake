# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh does it) makes
# listar_<version>_<architecture>.deb of everything the install rules put in place, with
# the dependencies dpkg-shlibdeps finds for its programs and modules.

# The changelog and the AppStream file each name the newest release; a version raised in
# project() alone would give a package whose history tells of an older one.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog changelog_head LIMIT_COUNT 1)
string(REGEX MATCH "^listar \\(([^)]*)\\)" _ "${changelog_head}")
set(changelog_version "${CMAKE_MATCH_1}")
file(STRINGS ${CMAKE_SOURCE_DIR}/resources/io.github.listar.Listar.metainfo.xml metainfo_release
     REGEX "<release " LIMIT_COUNT 1)
string(REGEX MATCH "version=\"([^\"]*)\"" _ "${metainfo_release}")
set(metainfo_version "${CMAKE_MATCH_1}")
if(NOT changelog_version STREQUAL PROJECT_VERSION OR NOT metainfo_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The version is ${PROJECT_VERSION}, but packaging/changelog names "
                        "${changelog_version} and the AppStream file's newest release "
                        "${metainfo_version}: add the release to both.")
endif()

# Directories the install makes get the permissions Debian expects, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME listar)
set(CPACK_PACKAGE_CONTACT "listar maintainers <maintainers@users.noreply.c-seed-55d678e1.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "local-file viewer with a folder tree and seven browser tabs")
set(CPACK_PACKAGE_DESCRIPTION [=[
listar is a viewer for local files. A folder tree sits above a filtered file
list with a picture for each file type; a click opens the file in whichever of
seven viewer tabs is on screen, each a web browser that shows web pages (HTML
and MHTML), pictures, text, PDF, Markdown notes, source code with highlighting,
EPUB books and CHM help files.

Around that core: copy, move, delete to the trash and rename of the selected
file (the last 20 of them can be taken back), three open-with program slots,
fifteen folder bookmarks, a folder memory of its own for tabs 4 to 7, and an
entry in the file manager's folder menu.
Settings live in an SQLite store laid out like a Windows registry branch;
listar-reg reads and changes it and takes settings from Windows registry files.

The program's captions and messages are in Russian.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/listar/listar)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The folder tree takes its pictures from the desktop's icon theme first, and many themes draw
# them in SVG, which only Qt's SVG icon plug-in reads (no program links it). Qt's own buttons
# and dialogs, and the page menu, speak Russian through Qt's translations, which no program
# links either.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n")
# Files and bookmarked folders open in the desktop's own programs through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# What lintian reads wrongly in the package, with why.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME listar)

include(CPack)
