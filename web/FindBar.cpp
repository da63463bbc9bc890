// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/FindBar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace {

// Builds the find bar and turns typing, Enter and the arrow buttons into findRequested signals; it
// searches nothing itself. Whoever runs the search hands the outcome back through showResult,
// which fills the match counter. Esc and the close button both end in dismiss, which hides the bar
// but leaves its text, so open can select the old text for reuse and text() still returns it.
QToolButton *barButton(QStyle::StandardPixmap picture, const QString &name, const QString &hint)
{
    auto *button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(button->style()->standardIcon(picture));
    button->setToolTip(hint);
    button->setAccessibleName(name);
    return button;
}

} // namespace

FindBar::FindBar(QWidget *parent) : QFrame(parent), field_(new QLineEdit), matches_(new QLabel)
{
    setFrameShape(QFrame::StyledPanel);
    auto *label = new QLabel(QStringLiteral("Найти:"));
    label->setBuddy(field_);
    field_->setObjectName(QStringLiteral("findText"));
    field_->setAccessibleName(QStringLiteral("Найти на странице"));
    field_->setClearButtonEnabled(true);
    matches_->setObjectName(QStringLiteral("matches"));
    matches_->setAccessibleName(QStringLiteral("Совпадения"));
    QToolButton *previous = barButton(QStyle::SP_ArrowUp, QStringLiteral("Предыдущее совпадение"),
                                      QStringLiteral("Предыдущее совпадение (Shift+F3)"));
    QToolButton *next = barButton(QStyle::SP_ArrowDown, QStringLiteral("Следующее совпадение"),
                                  QStringLiteral("Следующее совпадение (F3)"));
    QToolButton *closer = barButton(QStyle::SP_DialogCloseButton, QStringLiteral("Закрыть поиск"),
                                    QStringLiteral("Закрыть поиск (Esc)"));

    // The widgets above were made without a parent; this layout, installed on the bar, gives them
    // to it, so the bar deletes them.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(label);
    row->addWidget(field_, 1);
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(matches_);
    row->addStretch();
    row->addWidget(closer);

    // Clearing the field fires this too, so a receiver must accept an empty text.
    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString &text) { emit findRequested(text, false); });
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        // returnPressed says nothing about modifiers, so Shift is read from the application's
        // keyboard state.
        const bool backward = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        emit findRequested(text(), backward);
    });
    connect(previous, &QToolButton::clicked, this, [this] { emit findRequested(text(), true); });
    connect(next, &QToolButton::clicked, this, [this] { emit findRequested(text(), false); });
    connect(closer, &QToolButton::clicked, this, &FindBar::dismiss);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Esc to times when the focus is in the bar or its children; the default context would
    // claim the key across the whole window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &FindBar::dismiss);
}

QString FindBar::text() const
{
    return field_->text();
}

void FindBar::open()
{
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void FindBar::showResult(int active, int count)
{
    // The text is tested before the count: an emptied field has zero matches too, but should show
    // nothing.
    if (text().isEmpty())
        matches_->clear();
    else if (count == 0)
        matches_->setText(QStringLiteral("Не найдено"));
    else
        matches_->setText(QStringLiteral("%1 из %2").arg(active).arg(count));
}

void FindBar::dismiss()
{
    hide();
    emit closed();
}
