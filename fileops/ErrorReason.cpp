// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/ErrorReason.h"

#include <cerrno>
#include <cstring>

// Turns an errno value into a short phrase that callers place inside a longer message. The number
// comes in as a parameter, so a caller must read errno before another call overwrites it.
QString errorReason(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return QStringLiteral("нет доступа");
    case ENOSPC:
        return QStringLiteral("нет места на диске");
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
    case ENOENT:
        return QStringLiteral("файл не найден");
    case EROFS:
        return QStringLiteral("файловая система только для чтения");
    case EXDEV:
        return QStringLiteral("файлы находятся на разных файловых системах");
    case EISDIR:
        return QStringLiteral("это папка");
    case ENOTDIR:
        return QStringLiteral("папка не найдена");
    // A rename onto a folder that is not empty may fail with either code, so both read as a taken
    // name.
    case EEXIST:
    case ENOTEMPTY:
        return QStringLiteral("такое имя уже существует");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя");
    case EFBIG:
        return QStringLiteral("файл слишком велик");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файл занят");
    case ELOOP:
        return QStringLiteral("слишком много символических ссылок");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("слишком много открытых файлов");
    default:
        // strerror answers in the encoding of the current locale, hence the local 8-bit
        // conversion.
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}
