/*
 * Asks the user through modal Qt dialogs, each built on the stack and run to its end before the
 * method returns. The active window is the parent, or none if the program has no active window.
 * Where a value is asked for, a cancelled dialog gives nullopt, which callers must tell apart from
 * an empty string.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>

namespace {

const QString ProgramTitle = QStringLiteral("Листарь");
// Counted in UTF-16 units, not bytes: 255 Cyrillic letters take 510 bytes in UTF-8.
constexpr int MaxInputLength = 255;

// Yes is the default (Enter); Esc and the close box answer No.
bool askQuestion(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Runs the dialog and gives the first path only; an accepted dialog with nothing selected counts
// as cancelled.
std::optional<QString> firstSelected(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

bool QtDialogs::confirm(const QString &text)
{
    return askQuestion(ProgramTitle, text);
}

void QtDialogs::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Information, ProgramTitle, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

std::optional<QString> QtDialogs::inputQuery(const QString &caption, const QString &prompt,
                                             const QString &defaultText)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    // QInputDialog has no length limit of its own, so it is set on the line edit inside it. This
    // comes after setTextValue so that selectAll covers the default text and typing replaces it.
    if (auto *edit = dialog.findChild<QLineEdit *>()) {
        edit->setMaxLength(MaxInputLength);
        edit->selectAll();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogs::chooseFolder(const QString &title, const QString &preselected)
{
    QFileDialog dialog(QApplication::activeWindow(), title, preselected);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return firstSelected(dialog);
}

std::optional<QString> QtDialogs::openFile(const QString &title, const QString &startFolder)
{
    QFileDialog dialog(QApplication::activeWindow(), title, startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a name that doesn't exist, so the caller may get a path with no file
    // behind it.
    dialog.setFileMode(QFileDialog::AnyFile);
    return firstSelected(dialog);
}

bool QtDialogs::askYesNo(const QString &text, const QString &title)
{
    // The title comes second here but first in askQuestion; both are strings, so a mix-up would
    // still compile.
    return askQuestion(title, text);
}

std::optional<QString> QtDialogs::saveFile(const QString &title, const QString &suggested,
                                           const QString &filter)
{
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    // Added when the user types a name without an extension: "report.txt" as the suggestion gives
    // "txt". A suggestion without one adds nothing.
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    dialog.selectFile(suggested);
    return firstSelected(dialog);
}

bool QtDialogs::choosePrinter(QPrinter &printer)
{
    // The dialog works on the caller's printer, which carries the user's choices once it is
    // accepted.
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Печать"));
    return dialog.exec() == QDialog::Accepted;
}
