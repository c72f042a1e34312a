/*
 * Creates the widgets that lie over a page's form fields and keeps them in step with the
 * document's undo stack. A user's edit runs a widget slot, which compares the widget with its
 * field and, on a difference, emits a controller signal that leads to the document. Undo and redo
 * come back through the controller to the widgets, where each handler ignores fields that aren't
 * its own. A widget reports nothing until setFormWidgetsController has been called, and its page
 * number is known only once it has a page item. Text-like widgets also remember cursor and anchor
 * from before the next edit.
 */
#include "formwidgets.h"

#include "action.h"
#include "debugarea_p.h"
#include "document.h"
#include "documentcommands.h"
#include "form.h"
#include "pageviewitem.h"
#include "vdebug.h"
#include "vlineedit.h"
#include "vlocalizedstring.h"
#include "vmenu.h"
#include "vstandardaction.h"
#include "vstandardshortcut.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextCursor>

#include <limits>

namespace
{

// Gives -1 as long as the widget has no page item, so callers can report a change without checking
// for one.
int pageNumberOf(const FormWidgetIface *widget)
{
    return widget->pageItem() ? widget->pageItem()->pageNumber() : -1;
}

bool matchesShortcut(const QKeyEvent *event, const QList<QKeySequence> &shortcuts)
{
    // A key sequence is built from modifiers and key in one integer. The keypad flag is removed
    // first, since the standard shortcuts don't carry it and a keypad key would otherwise fail to
    // match. Only an exact match counts, so a shortcut made of two successive key strokes is not
    // triggered by its first.
    const QKeySequence pressed(int(event->modifiers() & ~Qt::KeypadModifier) | event->key());
    for (const QKeySequence &shortcut : shortcuts) {
        if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

// The standard Undo and Redo keys act on the document's undo stack: true
// when the event was one of them.
bool routeUndoRedoKey(QEvent *event, FormWidgetsController *controller)
{
    // The type test must come before the cast below, as only key events may be read as QKeyEvent.
    // Without a controller the key stays with the widget.
    if (!controller || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Returning true makes the callers stop here, so the toolkit widget never runs its own undo
    // for the same key.
    if (matchesShortcut(key, VStandardShortcut::undo())) {
        emit controller->requestUndo();
        return true;
    }
    if (matchesShortcut(key, VStandardShortcut::redo())) {
        emit controller->requestRedo();
        return true;
    }
    return false;
}

// Puts the document's Undo and Redo in place of the first two entries of a
// standard edit menu (its own Undo and Redo).
void replaceUndoRedo(QMenu *menu, FormWidgetsController *controller)
{
    if (!menu || !controller)
        return;
    // This copy is taken before anything is inserted, so positions 0 and 1 still name the menu's
    // own entries afterwards. With Undo, Redo, Cut in the menu, inserting gives new undo, Undo,
    // new redo, Redo, Cut, and the removals leave new undo, new redo, Cut.
    const QList<QAction *> entries = menu->actions();
    QAction *undo = VStandardAction::undo(controller, SIGNAL(requestUndo()), menu);
    QAction *redo = VStandardAction::redo(controller, SIGNAL(requestRedo()), menu);
    // The state is set by hand once because the signals connected below only tell of later
    // changes, such as one that happens while the menu is open.
    undo->setEnabled(controller->canUndo());
    redo->setEnabled(controller->canRedo());
    QObject::connect(controller, &FormWidgetsController::canUndoChanged, undo, &QAction::setEnabled);
    QObject::connect(controller, &FormWidgetsController::canRedoChanged, redo, &QAction::setEnabled);
    // value() yields null for a menu with fewer entries, and inserting before null appends, so a
    // short or empty menu still gets both actions.
    menu->insertAction(entries.value(0), undo);
    menu->insertAction(entries.value(1), redo);
    if (entries.size() > 0)
        menu->removeAction(entries.at(0));
    if (entries.size() > 1)
        menu->removeAction(entries.at(1));
}

void runEditMenu(QMenu *menu, FormWidgetsController *controller, const QPoint &globalPos)
{
    // Takes ownership of the menu: it is deleted as soon as execPopup returns, so callers pass a
    // freshly created one and don't touch it again.
    replaceUndoRedo(menu, controller);
    VMenu::execPopup(menu, globalPos);
    delete menu;
}

// The cursor and the anchor before the next edit of a line edit: the end
// of a selection opposite the cursor.
void rememberLineCursor(const QLineEdit *edit, int *prevCursorPos, int *prevAnchorPos)
{
    // QLineEdit has no call for the anchor, so it is worked out from the selection. With
    // characters 2 to 5 selected and the cursor at 5, the start 2 is the anchor; with the cursor
    // at 2 it is 2 + 3 = 5. Without a selection both positions are equal.
    const int cursorPos = edit->cursorPosition();
    *prevCursorPos = cursorPos;
    *prevAnchorPos = cursorPos;
    if (edit->hasSelectedText()) {
        const int start = edit->selectionStart();
        *prevAnchorPos = cursorPos == start ? start + edit->selectedText().size() : start;
    }
}

// Selects from anchor to cursor, as an undone edit had it.
void placeLineCursor(QLineEdit *edit, int cursorPos, int anchorPos)
{
    // The cursor goes to the anchor first, then moves with marking on. A negative count moves
    // backwards: anchor 5 and cursor 2 give -3, which selects the three characters and leaves the
    // cursor at 2.
    edit->setCursorPosition(anchorPos);
    edit->cursorForward(true, cursorPos - anchorPos);
}

}

// ---- FormWidgetsController --------------------------------------------------

FormWidgetsController::FormWidgetsController(Perusa::Document *document)
    : QObject(document)
    , m_document(document)
{
    // Before any widget connects: the page view hears of a text, list or
    // combo change first.
    connect(this, &FormWidgetsController::formTextChangedByUndoRedo, this, &FormWidgetsController::changed);
    connect(this, &FormWidgetsController::formListChangedByUndoRedo, this, &FormWidgetsController::changed);
    connect(this, &FormWidgetsController::formComboChangedByUndoRedo, this, &FormWidgetsController::changed);

    // From here on signals are wired in pairs, the widget's edit going to the document and the
    // document's undo or redo coming back. Widgets therefore need to know only the controller.
    connect(this, &FormWidgetsController::formTextChangedByWidget, document, &Perusa::Document::editFormText);
    connect(document, &Perusa::Document::formTextChangedByUndoRedo, this,
            &FormWidgetsController::formTextChangedByUndoRedo);
    connect(this, &FormWidgetsController::formListChangedByWidget, document, &Perusa::Document::editFormList);
    connect(document, &Perusa::Document::formListChangedByUndoRedo, this,
            &FormWidgetsController::formListChangedByUndoRedo);
    connect(this, &FormWidgetsController::formComboChangedByWidget, document, &Perusa::Document::editFormCombo);
    connect(document, &Perusa::Document::formComboChangedByUndoRedo, this,
            &FormWidgetsController::formComboChangedByUndoRedo);
    // Buttons differ from the other kinds: the undo signal ends in a slot of the controller,
    // because it holds the map from field id to widget. That slot emits changed itself.
    connect(this, &FormWidgetsController::formButtonsChangedByWidget, document, &Perusa::Document::editFormButtons);
    connect(document, &Perusa::Document::formButtonsChangedByUndoRedo, this,
            &FormWidgetsController::slotFormButtonsChangedByUndoRedo);
    connect(this, &FormWidgetsController::requestUndo, document, &Perusa::Document::undo);
    connect(this, &FormWidgetsController::requestRedo, document, &Perusa::Document::redo);
    connect(document, &Perusa::Document::canUndoChanged, this, &FormWidgetsController::canUndoChanged);
    connect(document, &Perusa::Document::canRedoChanged, this, &FormWidgetsController::canRedoChanged);
}

FormWidgetsController::~FormWidgetsController()
{
    // Groups the page view never dropped would outlive every widget.
    for (const RadioData &radio : qAsConst(m_radios))
        delete radio.group;
}

void FormWidgetsController::signalAction(Perusa::Action *a)
{
    emit action(a);
}

// Puts a button into the group of its related fields, creating the group when the first of them
// arrives. Null arguments give null and register nothing. The group stays owned by the controller.
QButtonGroup *FormWidgetsController::registerRadioButton(QAbstractButton *button, Perusa::FormFieldButton *formButton)
{
    if (!button || !formButton)
        return nullptr;
    // Both maps share the field's id as key, and the group uses it as button id too;
    // slotButtonClicked relies on that to get from a group member back to its field.
    const int id = formButton->id();
    m_formButtonsById.insert(id, formButton);
    m_widgetButtonsById.insert(id, button);

    // An entry lists the ids of the whole family, including members not registered yet. If field 4
    // has siblings 5 and 6, registering it stores 5, 6, 4, and when 5 comes later it is found here
    // and joins the same group.
    for (const RadioData &radio : qAsConst(m_radios)) {
        if (radio.ids.contains(id)) {
            vDebug(Perusa::DebugArea) << "Adding id" << id << "To group including" << radio.ids;
            radio.group->addButton(button, id);
            return radio.group;
        }
    }

    RadioData radio;
    radio.ids = formButton->siblings();
    radio.ids.append(id);
    // Created without a parent, so dropRadioButtons or the destructor has to delete it.
    radio.group = new QButtonGroup;
    radio.group->addButton(button, id);
    // A lone check box can be switched off again.
    if (formButton->siblings().isEmpty())
        radio.group->setExclusive(false);
    // Connected once for each group, not for each button. buttonClicked comes from clicks and not
    // from setChecked, so loading a state or applying an undo doesn't come back as an edit.
    connect(radio.group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &FormWidgetsController::slotButtonClicked);
    m_radios.append(radio);
    return radio.group;
}

void FormWidgetsController::dropRadioButtons()
{
    // Deleting a QButtonGroup leaves its buttons alive. The list and both maps are emptied with
    // it, so that later registrations start new groups and an undo no longer looks up widgets
    // registered before.
    for (const RadioData &radio : qAsConst(m_radios))
        delete radio.group;
    m_radios.clear();
    m_formButtonsById.clear();
    m_widgetButtonsById.clear();
}

bool FormWidgetsController::canUndo()
{
    return m_document->canUndo();
}

bool FormWidgetsController::canRedo()
{
    return m_document->canRedo();
}

// Runs after the clicked button has changed, while the fields still hold the previous states. The
// difference between the two is what gets reported.
void FormWidgetsController::slotButtonClicked(QAbstractButton *button)
{
    int pageNumber = -1;
    if (auto *check = qobject_cast<CheckBoxEdit *>(button))
        pageNumber = pageNumberOf(check);
    else if (auto *radio = qobject_cast<RadioButtonEdit *>(button))
        pageNumber = pageNumberOf(radio);

    QButtonGroup *group = button->group();
    if (!group)
        return;
    QList<bool> newStates;
    QList<bool> oldStates;
    QList<Perusa::FormFieldButton *> formButtons;
    // The whole group is read, since a click on one radio button also switches another off. The
    // three lists run in parallel: with A on and B off, a click on B gives new states false, true
    // against old states true, false.
    for (QAbstractButton *member : group->buttons()) {
        Perusa::FormFieldButton *formButton = m_formButtonsById.value(group->id(member));
        if (!formButton)
            continue;
        newStates.append(member->isChecked());
        formButtons.append(formButton);
        oldStates.append(formButton->state());
    }
    // Clicking a radio button that is already on changes nothing and must not add an undo step.
    if (newStates != oldStates)
        emit formButtonsChangedByWidget(pageNumber, formButtons, newStates);
}

void FormWidgetsController::slotFormButtonsChangedByUndoRedo(int pageNumber,
                                                             const QList<Perusa::FormFieldButton *> &formButtons)
{
    // The focus moves along with the loop, so it ends on the last button handled.
    for (Perusa::FormFieldButton *formButton : formButtons) {
        // A field whose widget was never registered has nothing to show.
        QAbstractButton *button = m_widgetButtonsById.value(formButton->id());
        if (!button)
            continue;
        button->setChecked(formButton->state());
        button->setFocus(Qt::OtherFocusReason);
    }
    // Sent once after the loop rather than for each button, when the widgets have been dealt with.
    emit changed(pageNumber);
}

// ---- FormWidgetFactory ----------------------------------------------------------

FormWidgetIface *FormWidgetFactory::createWidget(Perusa::FormField *field, QWidget *parent)
{
    // The casts below are unchecked and depend on type() naming the field's real class. A null
    // field or a kind without a widget gives null, so the caller must test the result. The caller
    // also still has to hand the new widget its controller and page item.
    if (!field)
        return nullptr;
    switch (field->type()) {
    case Perusa::FormField::FormButton: {
        auto *button = static_cast<Perusa::FormFieldButton *>(field);
        switch (button->buttonType()) {
        case Perusa::FormFieldButton::Push:
            return new PushButtonEdit(button, parent);
        case Perusa::FormFieldButton::CheckBox:
            return new CheckBoxEdit(button, parent);
        case Perusa::FormFieldButton::Radio:
            return new RadioButtonEdit(button, parent);
        }
        return nullptr;
    }
    case Perusa::FormField::FormText: {
        auto *text = static_cast<Perusa::FormFieldText *>(field);
        switch (text->textType()) {
        case Perusa::FormFieldText::Normal:
            return new FormLineEdit(text, parent);
        case Perusa::FormFieldText::Multiline:
            return new TextAreaEdit(text, parent);
        case Perusa::FormFieldText::FileSelect:
            return new FileEdit(text, parent);
        }
        return nullptr;
    }
    case Perusa::FormField::FormChoice: {
        auto *choice = static_cast<Perusa::FormFieldChoice *>(field);
        switch (choice->choiceType()) {
        case Perusa::FormFieldChoice::ComboBox:
            return new ComboEdit(choice, parent);
        case Perusa::FormFieldChoice::ListBox:
            return new ListEdit(choice, parent);
        }
        return nullptr;
    }
    }
    return nullptr;
}

// ---- buttons ------------------------------------------------------------------------

PushButtonEdit::PushButtonEdit(Perusa::FormFieldButton *button, QWidget *parent)
    : QPushButton(parent)
    , FormWidgetIface(this, button)
    , m_form(button)
{
    setText(m_form->caption());
    setEnabled(!m_form->isReadOnly());
    setVisible(m_form->isVisible());
    // Set explicitly because a child widget otherwise shows the cursor of its parent.
    setCursor(Qt::ArrowCursor);
    // A read-only button is disabled and never connected, so its action can't be started from
    // here.
    if (!m_form->isReadOnly())
        connect(this, &QAbstractButton::clicked, this, &PushButtonEdit::slotClicked);
}

void PushButtonEdit::slotClicked()
{
    // A push button has no state to store, so a click bypasses the undo commands and only passes
    // the field's action on, if it has one.
    if (m_controller && m_form->activationAction())
        m_controller->signalAction(m_form->activationAction());
}

CheckBoxEdit::CheckBoxEdit(Perusa::FormFieldButton *button, QWidget *parent)
    : QCheckBox(parent)
    , FormWidgetIface(this, button)
    , m_form(button)
{
    setText(m_form->caption());
    setEnabled(!m_form->isReadOnly());
    setVisible(m_form->isVisible());
    setCursor(Qt::ArrowCursor);
}

void CheckBoxEdit::setFormWidgetsController(FormWidgetsController *controller)
{
    // The controller must not be null, as it is used right away. Joining the group comes before
    // setting the state, so the group's exclusive setting already applies when the field's value
    // is loaded.
    FormWidgetIface::setFormWidgetsController(controller);
    controller->registerRadioButton(button(), m_form);
    setChecked(m_form->state());
    // After the first check, which reports nothing.
    connect(this, &QCheckBox::stateChanged, this, &CheckBoxEdit::slotStateChanged, Qt::UniqueConnection);
}

QAbstractButton *CheckBoxEdit::button()
{
    return this;
}

void CheckBoxEdit::slotStateChanged(int state)
{
    // Only switching on starts the field's action. The changed state itself travels separately,
    // through the group's click signal.
    if (state == Qt::Checked && m_controller && m_form->activationAction())
        m_controller->signalAction(m_form->activationAction());
}

RadioButtonEdit::RadioButtonEdit(Perusa::FormFieldButton *button, QWidget *parent)
    : QRadioButton(parent)
    , FormWidgetIface(this, button)
    , m_form(button)
{
    setText(m_form->caption());
    setEnabled(!m_form->isReadOnly());
    setVisible(m_form->isVisible());
    setCursor(Qt::ArrowCursor);
}

void RadioButtonEdit::setFormWidgetsController(FormWidgetsController *controller)
{
    FormWidgetIface::setFormWidgetsController(controller);
    // Registered before the state is set, so that the group already knows the button when it
    // becomes checked. No signal is connected here, because clicks are reported through the group.
    controller->registerRadioButton(button(), m_form);
    setChecked(m_form->state());
}

QAbstractButton *RadioButtonEdit::button()
{
    return this;
}

// ---- FormLineEdit ------------------------------------------------------------------

FormLineEdit::FormLineEdit(Perusa::FormFieldText *text, QWidget *parent)
    : QLineEdit(parent)
    , FormWidgetIface(this, text)
    , m_form(text)
{
    // A negative maximum means no limit, not the line edit's own default.
    const int maximumLength = m_form->maximumLength();
    setMaxLength(maximumLength >= 0 ? maximumLength : std::numeric_limits<int>::max());
    setAlignment(m_form->textAlignment());
    // Has to follow setMaxLength: a line edit cuts text to its current limit, which is 32767 by
    // default, so a longer value in a field without a limit would lose its end.
    setText(m_form->text());
    if (m_form->isPassword())
        setEchoMode(QLineEdit::Password);
    setReadOnly(m_form->isReadOnly());
    m_prevCursorPos = cursorPosition();
    m_prevAnchorPos = cursorPosition();
    // Connected only after the field's text is in place, so filling the widget isn't taken for an
    // edit. Cursor moves are followed as well, because the positions remembered for the next edit
    // must be right after an arrow key or a mouse click.
    if (!m_form->isReadOnly()) {
        connect(this, &QLineEdit::textEdited, this, &FormLineEdit::slotChanged);
        connect(this, &QLineEdit::cursorPositionChanged, this, &FormLineEdit::slotChanged);
    }
    setVisible(m_form->isVisible());
}

void FormLineEdit::setFormWidgetsController(FormWidgetsController *controller)
{
    FormWidgetIface::setFormWidgetsController(controller);
    // The signal reaches every connected text widget, so the slot picks out its own field. The
    // unique connection keeps a second call from making the slot run twice.
    connect(controller, &FormWidgetsController::formTextChangedByUndoRedo, this,
            &FormLineEdit::slotHandleTextChangedByUndoRedo, Qt::UniqueConnection);
}

bool FormLineEdit::event(QEvent *e)
{
    // Caught in event(), before QLineEdit can treat the key as its own undo.
    if (routeUndoRedoKey(e, m_controller))
        return true;
    return QLineEdit::event(e);
}

void FormLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    runEditMenu(createStandardContextMenu(), m_controller, event->globalPos());
}

void FormLineEdit::slotChanged()
{
    const QString contents = text();
    const int cursorPos = cursorPosition();
    // Also runs for plain cursor moves, and the comparison with the field keeps those from being
    // reported. Typing c after ab sends cursor 3 together with the remembered 2 and 2, which lets
    // an undo restore the cursor as it was.
    if (contents != m_form->text() && m_controller) {
        emit m_controller->formTextChangedByWidget(pageNumberOf(this), m_form, contents, cursorPos, m_prevCursorPos,
                                                   m_prevAnchorPos);
    }
    // Must come after the signal, which still needs the positions from before this edit.
    rememberLineCursor(this, &m_prevCursorPos, &m_prevAnchorPos);
}

void FormLineEdit::slotHandleTextChangedByUndoRedo(int pageNumber, Perusa::FormFieldText *textForm,
                                                   const QString &contents, int cursorPos, int anchorPos)
{
    Q_UNUSED(pageNumber)
    if (textForm != m_form || contents == text())
        return;
    // setText and the selection below move the cursor, and slotChanged would run on half-restored
    // contents and overwrite the remembered positions. The textEdited connection can stay, since
    // setText doesn't emit that signal.
    disconnect(this, &QLineEdit::cursorPositionChanged, this, &FormLineEdit::slotChanged);
    setText(contents);
    placeLineCursor(this, cursorPos, anchorPos);
    // Restored under the same condition as in the constructor, so a read-only field doesn't gain a
    // connection it never had.
    if (!m_form->isReadOnly())
        connect(this, &QLineEdit::cursorPositionChanged, this, &FormLineEdit::slotChanged);
    m_prevCursorPos = cursorPos;
    m_prevAnchorPos = anchorPos;
    setFocus(Qt::OtherFocusReason);
}

// ---- TextAreaEdit ------------------------------------------------------------------

TextAreaEdit::TextAreaEdit(Perusa::FormFieldText *text, QWidget *parent)
    : VTextEdit(parent)
    , FormWidgetIface(this, text)
    , m_form(text)
{
    setAcceptRichText(m_form->isRichText());
    setCheckSpellingEnabled(m_form->canBeSpellChecked());
    setAlignment(m_form->textAlignment());
    setPlainText(m_form->text());
    setReadOnly(m_form->isReadOnly());
    // The edit's own history is switched off, since undo steps are kept by the document.
    setUndoRedoEnabled(false);
    if (!m_form->isReadOnly()) {
        connect(this, &QTextEdit::textChanged, this, &TextAreaEdit::slotChanged);
        connect(this, &QTextEdit::cursorPositionChanged, this, &TextAreaEdit::slotChanged);
        connect(this, &VTextEdit::aboutToShowContextMenu, this, &TextAreaEdit::slotUpdateUndoAndRedoInContextMenu);
    }
    // Read after setPlainText, so that the first edit is reported with the positions it really
    // started from.
    m_prevCursorPos = textCursor().position();
    m_prevAnchorPos = textCursor().anchor();
    setVisible(m_form->isVisible());
}

void TextAreaEdit::setFormWidgetsController(FormWidgetsController *controller)
{
    FormWidgetIface::setFormWidgetsController(controller);
    connect(controller, &FormWidgetsController::formTextChangedByUndoRedo, this,
            &TextAreaEdit::slotHandleTextChangedByUndoRedo, Qt::UniqueConnection);
}

bool TextAreaEdit::event(QEvent *e)
{
    if (routeUndoRedoKey(e, m_controller))
        return true;
    return VTextEdit::event(e);
}

void TextAreaEdit::slotChanged()
{
    const QString contents = toPlainText();
    const int cursorPos = textCursor().position();
    // Text changes and cursor moves both arrive here; only contents that differ from the field's
    // are reported, with the positions from before the edit.
    if (contents != m_form->text() && m_controller) {
        emit m_controller->formTextChangedByWidget(pageNumberOf(this), m_form, contents, cursorPos, m_prevCursorPos,
                                                   m_prevAnchorPos);
    }
    // Unlike a line edit, a text cursor offers its anchor directly, so no selection arithmetic is
    // needed.
    m_prevCursorPos = cursorPos;
    m_prevAnchorPos = textCursor().anchor();
}

void TextAreaEdit::slotHandleTextChangedByUndoRedo(int pageNumber, Perusa::FormFieldText *textForm,
                                                   const QString &contents, int cursorPos, int anchorPos)
{
    Q_UNUSED(pageNumber)
    if (textForm != m_form)
        return;
    setPlainText(contents);
    // Taken only after setPlainText, which resets the cursor. The first setPosition places the
    // anchor and the second drags the cursor away from it: anchor 2 and cursor 6 select four
    // characters.
    QTextCursor cursor = textCursor();
    cursor.setPosition(anchorPos);
    cursor.setPosition(cursorPos, QTextCursor::KeepAnchor);
    // slotChanged is still connected and may have stored other positions during setPlainText, so
    // they are set again here. The setTextCursor below can trigger it once more, but it then
    // stores these same values.
    m_prevCursorPos = cursorPos;
    m_prevAnchorPos = anchorPos;
    setTextCursor(cursor);
    setFocus(Qt::OtherFocusReason);
}

void TextAreaEdit::slotUpdateUndoAndRedoInContextMenu(QMenu *menu)
{
    // Here the menu belongs to the text edit, which is about to show it, so its entries are
    // swapped and it is neither run nor deleted.
    replaceUndoRedo(menu, m_controller);
}

// ---- FileEdit ----------------------------------------------------------------------

FileEdit::FileEdit(Perusa::FormFieldText *text, QWidget *parent)
    : VUrlRequester(parent)
    , FormWidgetIface(this, text)
    , m_form(text)
{
    setMode(VUrlRequester::File | VUrlRequester::ExistingOnly | VUrlRequester::LocalOnly);
    setFilter(i18n("*|All Files"));
    setUrl(VUrl(m_form->text()));
    lineEdit()->setAlignment(m_form->textAlignment());
    setEnabled(!m_form->isReadOnly());
    m_prevCursorPos = lineEdit()->cursorPosition();
    m_prevAnchorPos = lineEdit()->cursorPosition();
    // The keys and the context menu go to the inner line edit, not to this widget, so an event
    // filter does what event() does in the other text widgets.
    lineEdit()->installEventFilter(this);
    if (!m_form->isReadOnly()) {
        connect(this, &VUrlRequester::textChanged, this, &FileEdit::slotChanged);
        connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &FileEdit::slotChanged);
    }
    setVisible(m_form->isVisible());
}

void FileEdit::setFormWidgetsController(FormWidgetsController *controller)
{
    FormWidgetIface::setFormWidgetsController(controller);
    connect(controller, &FormWidgetsController::formTextChangedByUndoRedo, this,
            &FileEdit::slotHandleFileChangedByUndoRedo, Qt::UniqueConnection);
}

bool FileEdit::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == lineEdit()) {
        if (routeUndoRedoKey(event, m_controller))
            return true;
        if (event->type() == QEvent::ContextMenu) {
            // The standard menu is created for this one use and handed to runEditMenu, which
            // deletes it. Returning true keeps the line edit from opening a second one.
            runEditMenu(lineEdit()->createStandardContextMenu(), m_controller,
                        static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }
    return VUrlRequester::eventFilter(obj, event);
}

void FileEdit::slotChanged()
{
    // A URL typed or chosen reads as the local path it names.
    const QString path = url().toLocalFile();
    if (!path.isEmpty() && path != text())
        lineEdit()->setText(path);

    // Read again after the possible replacement, so the path and not the URL is compared and
    // reported.
    const QString contents = text();
    const int cursorPos = lineEdit()->cursorPosition();
    if (contents != m_form->text() && m_controller) {
        emit m_controller->formTextChangedByWidget(pageNumberOf(this), m_form, contents, cursorPos, m_prevCursorPos,
                                                   m_prevAnchorPos);
    }
    rememberLineCursor(lineEdit(), &m_prevCursorPos, &m_prevAnchorPos);
}

void FileEdit::slotHandleFileChangedByUndoRedo(int pageNumber, Perusa::FormFieldText *form, const QString &contents,
                                               int cursorPos, int anchorPos)
{
    Q_UNUSED(pageNumber)
    if (form != m_form || contents == text())
        return;
    // Keeps cursor moves caused by setText and the reselection from running slotChanged in the
    // middle of the restore.
    disconnect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &FileEdit::slotChanged);
    lineEdit()->setText(contents);
    placeLineCursor(lineEdit(), cursorPos, anchorPos);
    if (!m_form->isReadOnly())
        connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &FileEdit::slotChanged);
    // Set last, so they override whatever was remembered while the text was being replaced.
    m_prevCursorPos = cursorPos;
    m_prevAnchorPos = anchorPos;
    setFocus(Qt::OtherFocusReason);
}

// ---- ListEdit ----------------------------------------------------------------------

ListEdit::ListEdit(Perusa::FormFieldChoice *choice, QWidget *parent)
    : QListWidget(parent)
    , FormWidgetIface(this, choice)
    , m_form(choice)
{
    addItems(m_form->choices());
    setSelectionMode(m_form->multiSelect() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    const QList<int> current = m_form->currentChoices();
    if (m_form->multiSelect()) {
        for (int index : current) {
            // The indexes come from the document and can lie outside the list, where item() would
            // return null.
            if (index >= 0 && index < count())
                item(index)->setSelected(true);
        }
    } else if (current.count() == 1 && current.first() >= 0 && current.first() < count()) {
        setCurrentRow(current.first());
        scrollToItem(item(current.first()));
    }
    setEnabled(!m_form->isReadOnly());
    // Connected after the initial selection, which therefore isn't reported as a change.
    if (!m_form->isReadOnly())
        connect(this, &QListWidget::itemSelectionChanged, this, &ListEdit::slotSelectionChanged);
    setVisible(m_form->isVisible());
    setCursor(Qt::ArrowCursor);
}

void ListEdit::setFormWidgetsController(FormWidgetsController *controller)
{
    FormWidgetIface::setFormWidgetsController(controller);
    connect(controller, &FormWidgetsController::formListChangedByUndoRedo, this,
            &ListEdit::slotHandleFormListChangedByUndoRedo, Qt::UniqueConnection);
}

void ListEdit::slotSelectionChanged()
{
    QList<int> rows;
    for (const QListWidgetItem *selected : selectedItems())
        rows.append(row(selected));
    // Selecting what the field already holds is not an edit and stays unreported.
    if (rows != m_form->currentChoices() && m_controller)
        emit m_controller->formListChangedByWidget(pageNumberOf(this), m_form, rows);
}

void ListEdit::slotHandleFormListChangedByUndoRedo(int pageNumber, Perusa::FormFieldChoice *listForm,
                                                   const QList<int> &choices)
{
    Q_UNUSED(pageNumber)
    if (listForm != m_form)
        return;
    // Each setSelected can emit a selection change. Going from rows 0 and 2 to row 1, clearing row
    // 0 would otherwise report row 2 alone as a new edit in the middle of the undo.
    disconnect(this, &QListWidget::itemSelectionChanged, this, &ListEdit::slotSelectionChanged);
    for (int i = 0; i < count(); ++i)
        item(i)->setSelected(choices.contains(i));
    if (!m_form->isReadOnly())
        connect(this, &QListWidget::itemSelectionChanged, this, &ListEdit::slotSelectionChanged);
    setFocus(Qt::OtherFocusReason);
}

// ---- ComboEdit ---------------------------------------------------------------------

ComboEdit::ComboEdit(Perusa::FormFieldChoice *choice, QWidget *parent)
    : QComboBox(parent)
    , FormWidgetIface(this, choice)
    , m_form(choice)
{
    addItems(m_form->choices());
    // Editable in every case, because a combo box has a line edit only then and this class uses
    // lineEdit() throughout. A field that allows no free text gets a read-only line edit instead.
    setEditable(true);
    // Without this, pressing Enter would add the typed text to the list and shift it away from the
    // field's choices.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setReadOnly(!m_form->isEditable());
    const QList<int> current = m_form->currentChoices();
    if (current.count() == 1 && current.first() >= 0 && current.first() < count())
        setCurrentIndex(current.first());
    setEnabled(!m_form->isReadOnly());
    // Follows setCurrentIndex, which writes the chosen entry into the line edit and would replace
    // the free text.
    if (m_form->isEditable() && !m_form->editChoice().isEmpty())
        lineEdit()->setText(m_form->editChoice());
    if (!m_form->isReadOnly()) {
        connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ComboEdit::slotValueChanged);
        connect(this, &QComboBox::editTextChanged, this, &ComboEdit::slotValueChanged);
        connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &ComboEdit::slotValueChanged);
    }
    setVisible(m_form->isVisible());
    setCursor(Qt::ArrowCursor);
    m_prevCursorPos = lineEdit()->cursorPosition();
    m_prevAnchorPos = lineEdit()->cursorPosition();
}

void ComboEdit::setFormWidgetsController(FormWidgetsController *controller)
{
    FormWidgetIface::setFormWidgetsController(controller);
    connect(controller, &FormWidgetsController::formComboChangedByUndoRedo, this,
            &ComboEdit::slotHandleFormComboChangedByUndoRedo, Qt::UniqueConnection);
}

bool ComboEdit::event(QEvent *e)
{
    // The inner line edit has the combo box as its focus proxy, so keys arrive here first and no
    // event filter is needed.
    if (routeUndoRedoKey(e, m_controller))
        return true;
    return QComboBox::event(e);
}

void ComboEdit::contextMenuEvent(QContextMenuEvent *event)
{
    runEditMenu(lineEdit()->createStandardContextMenu(), m_controller, event->globalPos());
}

void ComboEdit::slotValueChanged()
{
    const QString text = lineEdit()->text();
    // Three signals lead here and picking one entry can raise several of them, so the text is
    // compared with the field's value before anything is reported.
    if (text != Perusa::comboFieldValue(m_form) && m_controller) {
        emit m_controller->formComboChangedByWidget(pageNumberOf(this), m_form, currentText(),
                                                    lineEdit()->cursorPosition(), m_prevCursorPos, m_prevAnchorPos);
    }
    rememberLineCursor(lineEdit(), &m_prevCursorPos, &m_prevAnchorPos);
}

void ComboEdit::slotHandleFormComboChangedByUndoRedo(int pageNumber, Perusa::FormFieldChoice *comboForm,
                                                     const QString &text, int cursorPos, int anchorPos)
{
    Q_UNUSED(pageNumber)
    if (comboForm != m_form)
        return;
    // An index of -1 means the text is not among the choices and goes in as free text; otherwise
    // the entry itself is selected, so that index and text agree.
    const int index = Perusa::lastChoiceIndex(m_form->choices(), text);
    m_prevCursorPos = cursorPos;
    m_prevAnchorPos = anchorPos;
    // Only the cursor signal is cut off; the index and text signals stay connected and can still
    // run slotValueChanged while the value is set.
    disconnect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &ComboEdit::slotValueChanged);
    if (index == -1)
        setEditText(text);
    else
        setCurrentIndex(index);
    placeLineCursor(lineEdit(), cursorPos, anchorPos);
    if (!m_form->isReadOnly())
        connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, &ComboEdit::slotValueChanged);
    // Setting the value ran slotValueChanged, which took the cursor of the
    // moment; the next key starts where the undone edit left off.
    m_prevCursorPos = cursorPos;
    m_prevAnchorPos = anchorPos;
    setFocus(Qt::OtherFocusReason);
}
