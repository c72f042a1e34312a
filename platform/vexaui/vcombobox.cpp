/*
 * Treats the combo box's items as a history and passes additions on to an optional completion
 * object. Changing the items also disturbs the line edit, so addToHistory and clearHistory save
 * its text first and put it back afterwards. The completion is held by a QPointer beside an
 * ownership flag, so its destruction elsewhere leaves null rather than a dangling pointer.
 */
#include "vcombobox.h"

#include "vcompletion.h"

#include <QKeyEvent>
#include <QLineEdit>

VComboBox::VComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

VComboBox::VComboBox(bool editable, QWidget *parent)
    : QComboBox(parent)
{
    setEditable(editable);
}

VComboBox::~VComboBox()
{
    if (m_ownsCompletion) {
        delete m_completion.data();
    }
}

void VComboBox::setHistoryItems(const QStringList &items)
{
    clear();
    // The first of equal texts stays and trimming cuts from the end: a, b, a, c with a maxCount of
    // 2 leaves a, b.
    QStringList unique;
    for (const QString &item : items) {
        if (!item.isEmpty() && !unique.contains(item)) {
            unique << item;
        }
    }
    while (maxCount() > 0 && unique.size() > maxCount()) {
        unique.removeLast();
    }
    addItems(unique);
    if (m_completion) {
        m_completion->setItems(unique);
    }
}

QStringList VComboBox::historyItems() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i) {
        items << itemText(i);
    }
    return items;
}

void VComboBox::addToHistory(const QString &text)
{
    if (text.isEmpty()) {
        return;
    }
    const QString editText = isEditable() ? currentText() : QString();
    // Case matters here, so Foo and foo are separate entries.
    const int existing = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (existing >= 0) {
        // Removing the old entry first makes this a move: adding c to a, b, c gives c, a, b.
        removeItem(existing);
    }
    insertItem(0, text);
    while (maxCount() > 0 && count() > maxCount()) {
        removeItem(count() - 1);
    }
    if (isEditable()) {
        setCurrentIndex(0);
        // Selecting index 0 has just put text in the line edit; anything the user had typed goes
        // back in.
        setEditText(editText.isEmpty() ? text : editText);
    }
    if (m_completion) {
        m_completion->addItem(text);
    }
}

void VComboBox::clearHistory()
{
    const QString editText = isEditable() ? currentText() : QString();
    clear();
    if (isEditable()) {
        setEditText(editText);
    }
    if (m_completion) {
        m_completion->clear();
    }
}

void VComboBox::setTrapReturnKey(bool trap)
{
    m_trapReturn = trap;
}
bool VComboBox::trapReturnKey() const
{
    return m_trapReturn;
}

void VComboBox::setUrlDropsEnabled(bool enable)
{
    m_urlDrops = enable;
    setAcceptDrops(enable);
}

bool VComboBox::urlDropsEnabled() const
{
    return m_urlDrops;
}

VCompletion *VComboBox::completionObject()
{
    // Also true when an earlier completion was destroyed elsewhere, in which case a new one is
    // made.
    if (!m_completion) {
        setCompletionObject(new VCompletion, true);
    }
    return m_completion;
}

void VComboBox::setCompletionObject(VCompletion *completion, bool autoDelete)
{
    // Passing the current object again must not delete it; only its ownership changes.
    if (m_ownsCompletion && m_completion != completion) {
        delete m_completion.data();
    }
    m_completion = completion;
    m_ownsCompletion = autoDelete;
}

void VComboBox::keyPressEvent(QKeyEvent *event)
{
    if (isEditable() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // The signal goes out whether or not the key is trapped. Trapping accepts the event and
        // ends it here, so it does not travel on to a parent such as a dialog with a default
        // button.
        emit returnPressed(currentText());
        if (m_trapReturn) {
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}
