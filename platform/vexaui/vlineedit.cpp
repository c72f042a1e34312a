/*
 * Extends QLineEdit with a signal for its clear button, a return signal that carries the text, and
 * a completion object that is created on demand and may be owned.
 */
#include "vlineedit.h"

#include "vcompletion.h"

#include <QAction>
#include <QKeyEvent>

VLineEdit::VLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

VLineEdit::VLineEdit(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
{
}

VLineEdit::~VLineEdit()
{
    // The QPointer turns null if the completion object was deleted elsewhere, and deleting null
    // does nothing.
    if (m_ownsCompletion) {
        delete m_completion.data();
    }
}

void VLineEdit::setClickMessage(const QString &message)
{
    setPlaceholderText(message);
}
QString VLineEdit::clickMessage() const
{
    return placeholderText();
}
void VLineEdit::setClearButtonShown(bool show)
{
    setClearButtonEnabled(show);
    // The toolkit's clear button is an action of the line edit; it is made
    // anew each time the button is switched on.
    if (show) {
        // The action is found by the object name Qt gives it. UniqueConnection keeps a repeated
        // call from connecting the same action twice, which would emit clearButtonClicked twice
        // per click.
        for (QAction *action : findChildren<QAction *>(QStringLiteral("_q_qlineeditclearaction")))
            connect(action, &QAction::triggered, this, &VLineEdit::clearButtonClicked, Qt::UniqueConnection);
    }
}
bool VLineEdit::isClearButtonShown() const
{
    return isClearButtonEnabled();
}
void VLineEdit::setTrapReturnKey(bool trap)
{
    m_trapReturn = trap;
}
bool VLineEdit::trapReturnKey() const
{
    return m_trapReturn;
}

VCompletion *VLineEdit::completionObject()
{
    if (!m_completion) {
        setCompletionObject(new VCompletion, true);
    }
    return m_completion;
}

void VLineEdit::setCompletionObject(VCompletion *completion, bool autoDelete)
{
    // Passing the current object again must not delete it; only the ownership flag changes then.
    if (m_ownsCompletion && m_completion != completion) {
        delete m_completion.data();
    }
    m_completion = completion;
    m_ownsCompletion = autoDelete;
}

void VLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Emitted with or without the trap, in addition to QLineEdit's own signal without
        // arguments.
        emit returnPressed(text());
        if (m_trapReturn) {
            QLineEdit::keyPressEvent(event);
            // QLineEdit leaves Return unaccepted, so accept has to follow its handler; otherwise
            // the key would travel on to the parent, for example to a dialog's default button.
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
