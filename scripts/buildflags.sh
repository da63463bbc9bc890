# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the build scripts: sets `buildflags` to the cmake arguments that compile and link
# with Debian's hardening flags as dpkg-buildflags gives them (all features: PIE, stack
# protector, fortified functions, read-only relocations, immediate binding). dpkg-buildflags
# maps the folder it runs in to "." in debug information, so it runs in the repository's root.
# CMake reads neither CPPFLAGS nor a changed environment once build/ is configured; the cache
# variables set here take effect at every configure, also of a build/ made before.
buildflags_get() {
    (cd "$(dirname "${BASH_SOURCE[0]}")/.." &&
        DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1")
}
buildflags=(
    "-DCMAKE_CXX_FLAGS=$(buildflags_get CPPFLAGS) $(buildflags_get CXXFLAGS)"
    "-DCMAKE_EXE_LINKER_FLAGS=$(buildflags_get LDFLAGS)"
    "-DCMAKE_SHARED_LINKER_FLAGS=$(buildflags_get LDFLAGS)"
    "-DCMAKE_MODULE_LINKER_FLAGS=$(buildflags_get LDFLAGS)"
)
