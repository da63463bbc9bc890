#include "browse/FilterComboBox.h"

#include <QAccessibleWidget>
#include <QCompleter>
#include <QLineEdit>

namespace {

// Qt's own interface for a combo box gives a screen reader on Linux the box's text as its
// name: it would announce "htm", not what the box is for. This one names the box by its
// accessible name, describes it by its hint and gives its text as the value; the line edit
// inside stays a child to read and edit the text through.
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
}

void FilterComboBox::focusInEvent(QFocusEvent *event)
{
    if (QCompleter *items = completer(); items && !items->model())
        items->setModel(model());
    QComboBox::focusInEvent(event);
}

#include "moc_FilterComboBox.cpp"
