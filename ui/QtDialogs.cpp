// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtDialogs.h"

#include "names/LocalPath.h"
#include "names/ReversibleText.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <dirent.h>

namespace {

const QString ProgramTitle = QStringLiteral("Листарь");
constexpr int MaxInputLength = 255;
// The box of an address: about this many characters wide, and at most this many lines high.
constexpr int AddressColumns = 60;
constexpr int AddressLines = 6;

// A check box for `wanted`, or none; unticked, as the dialog opens with it.
QCheckBox *checkBoxFor(const DialogCheckBox *wanted)
{
    return wanted ? new QCheckBox(wanted->text) : nullptr;
}

// Hands the user's choice in `shown` (made for `wanted` by checkBoxFor) back to the caller.
void takeChoice(const QCheckBox *shown, DialogCheckBox *wanted)
{
    if (wanted)
        wanted->checked = shown->isChecked();
}

// Shows `text` in a message box as it is: the box reads it as plain text before it ever
// holds it, since as rich text a picture in it would be read from disk while the box lays
// itself out (a FIFO would hold the program there) and a link in it could be followed.
// `checkBox`, when given, stands under the text. The button the box was closed with.
int execMessageBox(QMessageBox &box, const QString &text, DialogCheckBox *checkBox)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QCheckBox *tick = checkBoxFor(checkBox);
    box.setCheckBox(tick);
    const int answer = box.exec();
    takeChoice(tick, checkBox);
    return answer;
}

// Yes is the default (Enter); Esc and the close box answer No.
bool askQuestion(const QString &title, const QString &text, DialogCheckBox *checkBox = nullptr)
{
    QMessageBox box(QMessageBox::Question, title, QString(), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return execMessageBox(box, text, checkBox) == QMessageBox::Yes;
}

// The file dialog reads names as UTF-8 text. The nearest folder it can show for `path`: the
// path itself, or the nearest folder above it whose path is UTF-8.
QString showableFolder(const QString &path)
{
    QString folder = path;
    while (ReversibleText::holdsRawBytes(folder)) {
        const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return {};
        folder.truncate(slash == 0 ? 1 : slash);
    }
    return folder;
}

// The entries of `folder` that the file dialog shows as `name`.
QList<QByteArray> entriesShownAs(const LocalPath &folder, const QString &name)
{
    QList<QByteArray> found;
    if (DIR *dir = opendir(folder.bytes().constData())) {
        while (const dirent *entry = readdir(dir)) {
            if (QFile::decodeName(entry->d_name) == name)
                found << QByteArray(entry->d_name);
        }
        closedir(dir);
    }
    return found;
}

// The exact path of `chosen`, an absolute path as the file dialog shows it. The dialog's
// own file list shows each byte that is not UTF-8 as U+FFFD, so a name holding one is found
// again among its folder's entries: the one entry shown that way. Nothing when there is no
// such entry or several (names of the same length in 1251 or 866 all look alike there).
std::optional<LocalPath> exactPathOf(const QString &chosen)
{
    LocalPath path;
    for (const QString &name : chosen.split(QLatin1Char('/'))) {
        LocalPath next(name);
        if (name.contains(QChar::ReplacementCharacter)) {
            const QList<QByteArray> found =
                entriesShownAs(path.isEmpty() ? LocalPath(QStringLiteral("/")) : path, name);
            if (found.size() != 1)
                return std::nullopt;
            next = LocalPath::fromBytes(found.first());
        }
        path = path.isEmpty() && name.isEmpty() ? LocalPath(QStringLiteral("/")) : path.child(next);
    }
    return path;
}

// The path chosen in `dialog`, as its text (LocalPath::text()). A native dialog hands it
// over as a URL holding the name's bytes; Qt's own shows names as text. A path that cannot
// be found exactly is refused, and `dialogs` tells the user why.
std::optional<QString> firstSelected(QFileDialog &dialog, Dialogs &dialogs)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedUrls().isEmpty())
        return std::nullopt;
    const QString chosen =
        ReversibleText::fromBytes(LocalPath::urlPathBytes(dialog.selectedUrls().constFirst()));
    if (!chosen.contains(QChar::ReplacementCharacter))
        return chosen;
    if (const std::optional<LocalPath> exact = exactPathOf(chosen))
        return exact->text();
    dialogs.showMessage(
        QStringLiteral("\"%1\" не выбран: в пути есть имя не в UTF-8, и в его папке так "
                       "выглядит не одно имя. Переименуйте его или выберите другое.")
            .arg(chosen));
    return std::nullopt;
}

} // namespace

bool QtDialogs::confirm(const QString &text, DialogCheckBox *checkBox)
{
    return askQuestion(ProgramTitle, text, checkBox);
}

bool QtDialogs::confirmAddress(const QString &question, const QString &address)
{
    // Not a message box: its text does not wrap a long word, and an address may be one word
    // of thousands of characters, whose end must show as well as its beginning.
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(ProgramTitle);
    auto *asked = new QLabel;
    asked->setTextFormat(Qt::PlainText);
    asked->setText(question);
    auto *shown = new QPlainTextEdit;
    shown->setReadOnly(true);
    shown->setWordWrapMode(QTextOption::WrapAnywhere);
    shown->setPlainText(address);
    shown->setAccessibleName(question);
    // About as high as the address needs, a line to spare, a few lines at most.
    const QFontMetrics metrics = shown->fontMetrics();
    const int lines = std::min(int(address.size() / AddressColumns) + 2, AddressLines);
    shown->setMinimumWidth(metrics.averageCharWidth() * AddressColumns);
    shown->setFixedHeight(metrics.lineSpacing() * lines + 2 * shown->frameWidth() +
                          int(2 * shown->document()->documentMargin()));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No);
    buttons->button(QDialogButtonBox::Yes)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *column = new QVBoxLayout(&dialog);
    column->addWidget(asked);
    column->addWidget(shown);
    column->addWidget(buttons);
    buttons->button(QDialogButtonBox::Yes)->setFocus();
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::showMessage(const QString &text, DialogCheckBox *checkBox)
{
    QMessageBox box(QMessageBox::Information, ProgramTitle, QString(), QMessageBox::Ok,
                    QApplication::activeWindow());
    execMessageBox(box, text, checkBox);
}

std::optional<QString> QtDialogs::inputQuery(const QString &caption, const QString &prompt,
                                             const QString &defaultText, DialogCheckBox *checkBox)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    // The label comes empty first, to be made plain text before the prompt reaches it.
    dialog.setLabelText(QString());
    auto *label = dialog.findChild<QLabel *>();
    label->setTextFormat(Qt::PlainText);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    auto *edit = dialog.findChild<QLineEdit *>();
    // The limit holds typing back; a longer text given to start with stays whole.
    edit->setMaxLength(std::max<int>(MaxInputLength, int(defaultText.size())));
    edit->selectAll();
    // Asked for its label, the dialog lays itself out, making the field the label's buddy:
    // a buddy would read a '&' in the prompt as a shortcut mark and hide it.
    dialog.labelText();
    label->setBuddy(nullptr);
    QCheckBox *tick = checkBoxFor(checkBox);
    if (tick) {
        auto *column = static_cast<QBoxLayout *>(dialog.layout());
        column->insertWidget(column->indexOf(edit) + 1, tick);
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    takeChoice(tick, checkBox);
    if (!accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogs::chooseFolder(const QString &title, const QString &preselected)
{
    return folderChooser_(QApplication::activeWindow(), title, preselected);
}

std::optional<QString> QtDialogs::openFile(const QString &title, const QString &startFolder)
{
    QFileDialog dialog(QApplication::activeWindow(), title, showableFolder(startFolder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    return firstSelected(dialog, *this);
}

bool QtDialogs::askYesNo(const QString &text, const QString &title)
{
    return askQuestion(title, text);
}

std::optional<QString> QtDialogs::saveFile(const QString &title, const QString &suggested,
                                           const QString &filter)
{
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    dialog.selectFile(suggested);
    return firstSelected(dialog, *this);
}
