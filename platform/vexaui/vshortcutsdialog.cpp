/*
 * Edits shortcuts in tree items first and touches the actions only once the dialog is accepted.
 * addCollection() makes a heading for the collection and a child item for each listed action,
 * holding the action and its pending sequence. The two handlers in the constructor move that
 * sequence between the current item and the key editor. configure() runs the dialog, copies
 * pending sequences to the actions through applyChanges(), then has writeShortcuts() store what
 * the actions now hold.
 */
#include "vshortcutsdialog.h"

#include "vaboutdata.h"
#include "vaction.h"
#include "vactioncollection.h"
#include "vcomponentdata.h"
#include "vconfiggroup.h"
#include "vglobal.h"
#include "vshortcut.h"

#include <QAction>
#include <QKeySequenceEdit>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// Data roles in column 0 of an action's item: the action as a QObject pointer, and the sequence
// chosen so far. Headings carry neither, which is how the handlers tell them from actions.
const int ActionRole = Qt::UserRole + 1;
const int SequenceRole = Qt::UserRole + 2;

QString plainText(const QAction *action)
{
    // "&Save" is listed as "Save"; an action without text is listed by its object name.
    QString text = action->text();
    text.remove(QLatin1Char('&'));
    return text.isEmpty() ? action->objectName() : text;
}

// A single letter or digit, with no modifier but Shift.
bool isLetterShortcut(const QKeySequence &sequence)
{
    // An empty sequence has no first key to test, and it must pass so that a shortcut can be
    // cleared.
    if (sequence.isEmpty()) {
        return false;
    }
    // One int packs the key and its modifiers. Only the first key of a multi-key sequence is
    // looked at.
    const int key = sequence[0] & ~Qt::KeyboardModifierMask;
    const int modifiers = sequence[0] & Qt::KeyboardModifierMask & ~Qt::ShiftModifier;
    // Keys from 0x01000000 up are special keys without a character. They must be ruled out before
    // the QChar conversion, which keeps 16 bits: F1 is 0x01000030 and would turn into 0x0030, the
    // digit 0.
    return modifiers == 0 && key < 0x01000000 && QChar(key).isLetterOrNumber();
}

// Each configurable action's active shortcuts under its name in the
// collection's group; an action at its default shortcut loses its entry.
void writeShortcuts(const VActionCollection *collection)
{
    VConfigGroup group(VGlobal::config(), collection->configGroup());
    for (QAction *action : collection->actions()) {
        // The object name is the entry's key, so an unnamed action cannot be stored.
        if (action->objectName().isEmpty()) {
            continue;
        }
        QList<QKeySequence> active = action->shortcuts();
        // Stays empty for a plain QAction, whose entry is therefore deleted when it has no
        // shortcut and written otherwise.
        QList<QKeySequence> defaults;
        if (auto *vaction = qobject_cast<VAction *>(action)) {
            if (!vaction->isShortcutConfigurable()) {
                continue;
            }
            active = vaction->shortcuts(VAction::ActiveShortcut);
            defaults = vaction->shortcuts(VAction::DefaultShortcut);
        }
        if (active == defaults) {
            group.deleteEntry(action->objectName());
        } else {
            group.writeEntry(action->objectName(), VShortcut(active).toString());
        }
    }
    group.sync();
}
}

VShortcutsDialog::VShortcutsDialog(ActionTypes types, LetterShortcuts allowLetterShortcuts, QWidget *parent)
    : VDialog(parent)
    , m_letters(allowLetterShortcuts)
{
    Q_UNUSED(types)
    setCaption(tr("Configure Shortcuts"));
    setButtons(Ok | Cancel);

    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(page);
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({tr("Action"), tr("Shortcut")});
    layout->addWidget(m_tree, 1);
    m_edit = new QKeySequenceEdit(page);
    // No item is current yet; the handler below enables the editor once an action is chosen.
    m_edit->setEnabled(false);
    layout->addWidget(m_edit);
    setMainWidget(page);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        const bool isAction = item && item->data(0, ActionRole).isValid();
        m_edit->setEnabled(isAction);
        // Without the blocker, loading the item's sequence would run the handler below as if the
        // user had typed it.
        const QSignalBlocker blocker(m_edit);
        m_edit->setKeySequence(isAction ? item->data(0, SequenceRole).value<QKeySequence>() : QKeySequence());
    });
    connect(m_edit, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence &sequence) {
        QTreeWidgetItem *item = m_tree->currentItem();
        if (!item || !item->data(0, ActionRole).isValid()) {
            return;
        }
        if (m_letters == LetterShortcutsDisallowed && isLetterShortcut(sequence)) {
            return;
        }
        // Only the item changes here, so cancelling leaves the actions as they were.
        item->setData(0, SequenceRole, QVariant::fromValue(sequence));
        item->setText(1, sequence.toString(QKeySequence::NativeText));
    });
}

VShortcutsDialog::~VShortcutsDialog() = default;

void VShortcutsDialog::addCollection(VActionCollection *collection, const QString &title)
{
    // A repeated collection would be listed twice and written twice.
    if (!collection || m_collections.contains(collection)) {
        return;
    }
    m_collections << collection;
    QString heading = title;
    if (heading.isEmpty() && VGlobal::mainComponent().aboutData()) {
        heading = VGlobal::mainComponent().aboutData()->programName();
    }
    auto *top = new QTreeWidgetItem(m_tree, {heading});
    for (QAction *action : collection->actions()) {
        // The same test as in writeShortcuts(): an action that cannot be edited here is not stored
        // either.
        if (auto *vaction = qobject_cast<VAction *>(action)) {
            if (!vaction->isShortcutConfigurable()) {
                continue;
            }
        }
        if (action->isSeparator()) {
            continue;
        }
        auto *item = new QTreeWidgetItem(top,
                                         {plainText(action), action->shortcut().toString(QKeySequence::NativeText)});
        item->setData(0, ActionRole, QVariant::fromValue(static_cast<QObject *>(action)));
        // Starting from the current shortcut makes an untouched item compare equal in
        // applyChanges().
        item->setData(0, SequenceRole, QVariant::fromValue(action->shortcut()));
    }
    top->setExpanded(true);
}

int VShortcutsDialog::configure(bool saveSettings)
{
    // exec() runs a nested event loop in which the dialog can be deleted; the guard then turns
    // null and no member is touched afterwards.
    QPointer<VShortcutsDialog> guard(this);
    const int result = exec();
    if (!guard || result != Accepted) {
        return result;
    }
    // Has to come before the writing, because writeShortcuts() reads the actions and not the tree.
    applyChanges();
    if (saveSettings) {
        for (VActionCollection *collection : qAsConst(m_collections)) {
            writeShortcuts(collection);
        }
    }
    return result;
}

void VShortcutsDialog::applyChanges()
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = m_tree->topLevelItem(i);
        for (int j = 0; j < top->childCount(); ++j) {
            QTreeWidgetItem *item = top->child(j);
            auto *action = qobject_cast<QAction *>(item->data(0, ActionRole).value<QObject *>());
            const QKeySequence sequence = item->data(0, SequenceRole).value<QKeySequence>();
            // Skipping unchanged items leaves an action's whole shortcut list alone, including
            // sequences the tree does not show.
            if (!action || action->shortcut() == sequence) {
                continue;
            }
            if (auto *vaction = qobject_cast<VAction *>(action)) {
                // Names the active shortcut only; writeShortcuts() compares it with the default
                // one.
                vaction->setShortcut(sequence, VAction::ActiveShortcut);
            } else {
                action->setShortcut(sequence);
            }
        }
    }
}
