#include "browse/FilterComboBox.h"

#include <QCompleter>
#include <QLineEdit>

FilterComboBox::FilterComboBox(QWidget *parent) : QComboBox(parent)
{
    // setEditable() would also build the drop-down list at once; a line edit given to the
    // box makes it just as editable. Its completer, set before, keeps the box from making
    // one of its own over the items.
    auto *edit = new QLineEdit(this);
    auto *completer = new QCompleter(edit);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    edit->setCompleter(completer);
    setLineEdit(edit);
    setCompleter(completer);
}

void FilterComboBox::focusInEvent(QFocusEvent *event)
{
    if (QCompleter *items = completer(); items && !items->model())
        items->setModel(model());
    QComboBox::focusInEvent(event);
}

#include "moc_FilterComboBox.cpp"
