// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a file operation tells the one who runs it: refusals and failures in words for the
// user, the question before a file is lost for good, and the progress of a copy, which the
// listener may cancel.
class FileOperationListener
{
public:
    virtual ~FileOperationListener() = default;

    // A refusal or failure of the operation, naming the file and the reason in Russian.
    virtual void report(const QString &message) = 0;
    // A yes/no question in Russian; true lets the operation go on.
    virtual bool confirm(const QString &question) = 0;
    // A copy of `total` bytes from `from` begins; copyProgress follows after every chunk and
    // copyFinished ends it, whether it succeeded, failed or was cancelled.
    virtual void copyStarted(const QString &from, qint64 total) = 0;
    // `copied` bytes are written. False cancels the copy.
    virtual bool copyProgress(qint64 copied) = 0;
    virtual void copyFinished() = 0;
};
