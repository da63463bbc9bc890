// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/FilterComboBox.h"

#include "folders/FileMask.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCompleter>
#include <QLineEdit>

namespace {

// Qt's own interface for a combo box gives a screen reader on Linux the box's text as its
// name: it would announce "htm", not what the box is for. This one names the box by its
// accessible name, describes it by its hint and gives its text as the value. Its children
// are the line edit inside, to read and edit the text through, and the drop-down list with
// the items: the list is made when a reader first asks for it, so a start-up without one
// still does not make it.
class FilterComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit FilterComboBoxAccessible(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 2; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        if (index == 1)
            return QAccessible::queryAccessibleInterface(box()->view());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->lineEdit())
            return 0;
        return child->object() == box()->view() ? 1 : -1;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.expandable = true;
        return state;
    }
    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *filterComboBoxAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("FilterComboBox") && object && object->isWidgetType())
        return new FilterComboBoxAccessible(static_cast<QComboBox *>(object));
    return nullptr;
}

} // namespace

FilterComboBox::FilterComboBox(QWidget *parent) : QComboBox(parent)
{
    static const bool accessibleMade = [] {
        QAccessible::installFactory(filterComboBoxAccessible);
        return true;
    }();
    Q_UNUSED(accessibleMade);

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

    setInsertPolicy(QComboBox::NoInsert);
    connect(edit, &QLineEdit::returnPressed, this, &FilterComboBox::applyTypedText);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            typedFilter_.reset();
    });
}

QStringList FilterComboBox::masks() const
{
    return typedFilter_ ? typedFilterMasks(*typedFilter_) : filterMasks(currentIndex());
}

QString FilterComboBox::filterText() const
{
    if (typedFilter_)
        return *typedFilter_;
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void FilterComboBox::restoreFilter(const QString &text)
{
    if (!text.isEmpty())
        putInForce(text);
}

// On an item's text the box itself chooses the item (as it finishes the editing) and emits
// activated(); any other text is a filter of its own.
void FilterComboBox::applyTypedText()
{
    const QString text = currentText();
    if (findText(text, Qt::MatchFixedString) >= 0)
        return;
    putInForce(text);
    emit textApplied();
}

void FilterComboBox::putInForce(const QString &text)
{
    typedFilter_.reset();
    if (const int item = findText(text, Qt::MatchFixedString); item >= 0) {
        setCurrentIndex(item);
        return;
    }
    // Choosing no item empties the text, so the typed text goes back after.
    setCurrentIndex(-1);
    setEditText(text);
    typedFilter_ = text;
}

void FilterComboBox::focusInEvent(QFocusEvent *event)
{
    if (QCompleter *items = completer(); items && !items->model())
        items->setModel(model());
    QComboBox::focusInEvent(event);
}

#include "moc_FilterComboBox.cpp"
