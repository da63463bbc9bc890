// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops/FileOperationListener.h"

#include <QPointer>

class Dialogs;
class QProgressDialog;

// Shows a file operation to the user: refusals and failures in a message box, questions in a
// confirmation box, and a copy that takes long in a progress dialog whose Cancel stops it.
// While a copy runs, events are processed between chunks so the window stays drawn; user
// input reaches only the progress dialog, which is modal once shown, so no other action can
// start in the middle.
class QtFileOperationListener : public FileOperationListener
{
public:
    explicit QtFileOperationListener(Dialogs &dialogs) : dialogs_(dialogs) {}
    ~QtFileOperationListener() override;

    void report(const QString &message) override;
    bool confirm(const QString &question) override;
    void copyStarted(const QString &from, qint64 total) override;
    bool copyProgress(qint64 copied) override;
    void copyFinished() override;

private:
    Dialogs &dialogs_;
    QPointer<QProgressDialog> progress_;
    qint64 total_ = 0;
};
