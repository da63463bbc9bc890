// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The names of the values the window keeps, each spelled here once for the code that reads
// it at start-up and the handler that writes it.
namespace StoredValues {
// In RegistryKeys::ProgramsKey.
inline const QString CopyTargetFolder = QStringLiteral("DirCopyPaste");
inline const QString RememberTabFolders = QStringLiteral("memori4_5");
inline const QString ListStyle = QStringLiteral("style");
inline const QString TabSide = QStringLiteral("style_page");
inline const QString WindowLeft = QStringLiteral("Form1Left");
inline const QString WindowTop = QStringLiteral("Form1Top");
inline const QString WindowWidth = QStringLiteral("Form1Width");
inline const QString WindowHeight = QStringLiteral("Form1Height");
inline const QString WindowMaximized = QStringLiteral("Form1Maximized");
inline const QString LeftPaneWidth = QStringLiteral("Panel2Width");
inline const QString LowerPaneHeight = QStringLiteral("Panel3Height");
inline const QString FilterText = QStringLiteral("ComboBox1Text");
// In RegistryKeys::BookmarksKey.
inline const QString StatusBarVisible = QStringLiteral("NStatusBarVisible");
inline const QString SeparatorsVisible = QStringLiteral("разделители");
inline const QString AskNameOnAdd = QStringLiteral("New_Name_Visible");
inline const QString TopDown = QStringLiteral("TopDownVisible");
} // namespace StoredValues
