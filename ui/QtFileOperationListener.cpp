// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtFileOperationListener.h"

#include "ui/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>

namespace {

// The progress bar's range; the byte counts of large files do not fit an int.
constexpr int Steps = 1000;
// A copy that ends sooner shows no dialog at all.
constexpr int ShowAfterMs = 500;

} // namespace

QtFileOperationListener::~QtFileOperationListener()
{
    copyFinished();
}

void QtFileOperationListener::report(const QString &message)
{
    dialogs_.showMessage(message);
}

bool QtFileOperationListener::confirm(const QString &question)
{
    return dialogs_.confirm(question);
}

void QtFileOperationListener::copyStarted(const QString &from, qint64 total)
{
    copyFinished();
    total_ = total;
    progress_ = new QProgressDialog(QString(), QStringLiteral("Отмена"), 0, Steps,
                                    QApplication::activeWindow());
    // The file's name is shown as it is: the label reads it as plain text before it holds it.
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    progress_->setLabel(label);
    progress_->setLabelText(QStringLiteral("Копирование \"%1\"").arg(from));
    progress_->setWindowTitle(QStringLiteral("Листарь"));
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setMinimumDuration(ShowAfterMs);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setValue(0);
}

bool QtFileOperationListener::copyProgress(qint64 copied)
{
    if (!progress_)
        return true;
    progress_->setValue(total_ > 0 ? int(qMin(copied, total_) * Steps / total_) : Steps);
    QCoreApplication::processEvents(progress_->isVisible() ? QEventLoop::AllEvents
                                                           : QEventLoop::ExcludeUserInputEvents);
    return !progress_->wasCanceled();
}

void QtFileOperationListener::copyFinished()
{
    delete progress_;
}
