// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QTranslator>

// Qt's own words in the language of a locale: the standard buttons (Yes, No, Cancel), the
// file, input and print dialogs, the line edits' menus (Qt base), and the browser's page
// menu (Qt WebEngine), from the catalogues Qt keeps for it (Debian: qt6-translations-l10n).
// Installed for the life of this object. A locale without catalogues, or catalogues not
// installed, leave Qt's words in English; the program's own texts are its own.
class QtTranslations
{
public:
    explicit QtTranslations(const QLocale &locale);
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

private:
    QTranslator base_;
    QTranslator webEngine_;
};
