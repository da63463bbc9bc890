// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtTranslations::QtTranslations(const QLocale &locale)
{
    // Each catalogue is mapped, not read, and only for the locale's own languages: a few
    // file look-ups at start-up.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (base_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(&base_);
    if (webEngine_.load(locale, QStringLiteral("qtwebengine"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(&webEngine_);
}

QtTranslations::~QtTranslations()
{
    QCoreApplication::removeTranslator(&webEngine_);
    QCoreApplication::removeTranslator(&base_);
}
