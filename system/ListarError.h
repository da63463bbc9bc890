// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one exception type of the program: the settings store's errors and the folder tree's
// "Error setting path" carry their user-facing text here. The error handler shows that text
// and the program goes on.
class ListarError : public std::exception
{
public:
    explicit ListarError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8())
    {}

    const QString &message() const noexcept { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
