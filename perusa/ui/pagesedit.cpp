#include "pagesedit.h"

#include "minibar.h"

#include "vglobalsettings.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWheelEvent>

PagesEdit::PagesEdit(MiniBar *parent)
    : VLineEdit(parent)
    , m_miniBar(parent)
{
    setAlignment(Qt::AlignCenter);

    // Start in the unfocused look.
    QFocusEvent fe(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(this, &fe);

    connect(VGlobalSettings::self(), &VGlobalSettings::appearanceChanged, this, &PagesEdit::updatePalette);
}

void PagesEdit::setText(const QString &text)
{
    if (!hasFocus()) {
        VLineEdit::setText(text);
        return;
    }
    if (selectedText().length() == this->text().length()) {
        VLineEdit::setText(text);
        selectAll();
        return;
    }
    const int selectionStart = this->selectionStart();
    const int selectionLength = selectedText().length();
    const int delta = text.length() - this->text().length();
    VLineEdit::setText(text);
    const int newStart = selectionStart + delta;
    setSelection(qMax(newStart, 0), selectionLength + qMin(newStart, 0));
}

void PagesEdit::updatePalette()
{
    QPalette pal;
    if (hasFocus())
        pal.setColor(QPalette::Active, QPalette::Base, QApplication::palette().color(QPalette::Active, QPalette::Base));
    else
        pal.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base).darker(102));
    setPalette(pal);
}

void PagesEdit::focusInEvent(QFocusEvent *event)
{
    selectAll();
    if (event->reason() == Qt::MouseFocusReason)
        m_eatClick = true;
    updatePalette();
    VLineEdit::focusInEvent(event);
}

void PagesEdit::focusOutEvent(QFocusEvent *event)
{
    updatePalette();
    VLineEdit::focusOutEvent(event);
}

void PagesEdit::mousePressEvent(QMouseEvent *event)
{
    // The click that gave the focus keeps the select-all.
    if (!m_eatClick)
        VLineEdit::mousePressEvent(event);
    m_eatClick = false;
}

void PagesEdit::wheelEvent(QWheelEvent *event)
{
    if (event->angleDelta().y() > 0)
        m_miniBar->slotEmitNextPage();
    else
        m_miniBar->slotEmitPrevPage();
    event->accept();
}
