// SPDX-License-Identifier: GPL-3.0-or-later
#include "webmodule/WebEngineSetup.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Every test program runs with a real QApplication (offscreen in CI), the web engine set up
// as the program sets it up, pages with their scripts, and Qt's test mode, so QStandardPaths
// never points into the user's own configuration.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // Run as root, the engine has no sandbox, and pages then run no scripts unless told to:
    // the tests of pages need their scripts (the test of pages without them starts a process
    // of its own without this variable).
    qputenv("LISTAR_UNSANDBOXED_SCRIPTS", "1");
    prepareWebEngine();
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
