/*
 * Carries out edits to a document's annotations and form fields as commands for its QUndoStack.
 * Building a command only records what the edit needs; the stack calls redo() when the command is
 * pushed, so that first redo() makes the change and undo() takes it back. Annotation commands go
 * through DocumentPrivate's performers, while form commands write to the field and then emit a
 * signal of the Document with the values set. Both kinds bring the edited area into view. Runs of
 * moves or of single-character edits fold into one step through mergeWith(). Commands hold plain
 * pointers, and adding and removing also track whether the command or the page must delete the
 * annotation.
 */
#include "documentcommands.h"

#include "annotations.h"
#include "annotations_p.h"
#include "debugarea_p.h"
#include "document.h"
// The undo commands are the document's own edits: they run its perform
// steps, which the public functions only queue as commands.
#include "document_p.h"
#include "documentviewport.h"
#include "form.h"
#include "page.h"
#include "vdebug.h"
#include "vlocalizedstring.h"

#include <algorithm>

namespace Perusa
{

namespace
{

bool pageHolds(const Annotation *annotation)
{
    return DocumentPrivate::isOnPage(annotation);
}

// After a performer ran: an annotation on a page is the page's; one that
// the command just took off a page is the command's; otherwise nothing
// changed hands.
void trackOwnership(const Annotation *annotation, bool wasOnPage, bool *owns)
{
    // Asks the page itself, because a performer drops what it cannot carry out. An add that was
    // refused leaves the annotation off the page before and after, so neither branch runs and a
    // flag that was true stays true.
    if (pageHolds(annotation))
        *owns = false;
    else if (wasOnPage)
        *owns = true;
}

// The two halves of adding and removing, for either command's undo and
// redo.
void putOnPage(DocumentPrivate *docPriv, Annotation *annotation, int pageNumber, bool *owns)
{
    moveViewportIfBoundingRectNotFullyVisible(annotation->boundingRectangle(), docPriv, pageNumber);
    // Has to be read before the performer runs; afterwards nothing tells an annotation that was
    // just moved from one that was already there.
    const bool wasOnPage = pageHolds(annotation);
    docPriv->performAddPageAnnotation(pageNumber, annotation);
    trackOwnership(annotation, wasOnPage, owns);
}

void takeOffPage(DocumentPrivate *docPriv, Annotation *annotation, int pageNumber, bool *owns)
{
    // The rectangle is used while the annotation is still on its page, so the user is shown the
    // place where it is about to vanish.
    moveViewportIfBoundingRectNotFullyVisible(annotation->boundingRectangle(), docPriv, pageNumber);
    const bool wasOnPage = pageHolds(annotation);
    docPriv->performRemovePageAnnotation(pageNumber, annotation);
    trackOwnership(annotation, wasOnPage, owns);
}

// Keeps the order and any duplicates and drops indexes outside 0 to itemCount - 1. With three
// items, the list 2, 5, -1, 0 becomes 2, 0.
QList<int> validChoices(const QList<int> &choices, int itemCount)
{
    QList<int> valid;
    for (int choice : choices) {
        if (choice >= 0 && choice < itemCount)
            valid.append(choice);
    }
    return valid;
}

}

// Runs to the end instead of stopping at the first hit, so of several equal entries the last one
// counts: "A", "B", "A" gives 2 for "A". Returns -1 when no entry matches, which the combo command
// takes as free text.
int lastChoiceIndex(const QStringList &choices, const QString &text)
{
    int index = -1;
    for (int i = 0; i < choices.size(); ++i) {
        if (choices.at(i) == text)
            index = i;
    }
    return index;
}

// The first selected index wins when it lies within the items; with no selection, or one out of
// range, the field's typed text is its value.
QString comboFieldValue(const FormFieldChoice *form)
{
    const QList<int> current = form->currentChoices();
    const QStringList choices = form->choices();
    if (!current.isEmpty() && current.first() >= 0 && current.first() < choices.size())
        return choices.at(current.first());
    return form->editChoice();
}

void moveViewportIfBoundingRectNotFullyVisible(const NormalizedRect &boundingRect, DocumentPrivate *docPriv,
                                               int pageNumber)
{
    // Keeps the access to pages below within bounds; an unknown page just means no scrolling, and
    // the caller's edit goes on.
    if (pageNumber < 0 || pageNumber >= docPriv->pages.count())
        return;
    // Works on a copy, since transform() changes the rectangle in place. The caller's rectangle
    // refers to the unrotated page, while the visibility test and the new viewport need it as the
    // page is now turned.
    NormalizedRect rect = boundingRect;
    rect.transform(buildRotationMatrix(docPriv->pages.at(pageNumber)->rotation()));
    if (docPriv->isNormalizedRectangleFullyVisible(rect, pageNumber))
        return;
    // Centres the view on the middle of the turned rectangle: left 0.2 and right 0.6 give x = 0.4.
    // A rectangle already in full view returned above, so repeated edits in one place do not make
    // the view jump.
    DocumentViewport viewport(pageNumber);
    viewport.position.enabled = true;
    viewport.position.x = (rect.left + rect.right) * 0.5;
    viewport.position.y = (rect.top + rect.bottom) * 0.5;
    viewport.position.anchor = DocumentViewport::AnchorCentre;
    docPriv->owner->setViewport(viewport, nullptr, true);
}

// Starts from an inside-out rectangle, so the first button's edges replace all four values as long
// as they lie between 0 and 1. Buttons spanning 0.1 to 0.2 and 0.5 to 0.6 across give left 0.1 and
// right 0.6. An empty list returns the start values 1, 1, 0, 0.
NormalizedRect buildBoundingRectangleForButtons(const QList<FormFieldButton *> &formButtons)
{
    double left = 1.0, top = 1.0, right = 0.0, bottom = 0.0;
    for (const FormFieldButton *button : formButtons) {
        const NormalizedRect rect = button->rect();
        left = std::min(left, rect.left);
        top = std::min(top, rect.top);
        right = std::max(right, rect.right);
        bottom = std::max(bottom, rect.bottom);
    }
    return NormalizedRect(left, top, right, bottom);
}

// ---- annotations ---------------------------------------------------------------

AddAnnotationCommand::AddAnnotationCommand(DocumentPrivate *docPriv, Annotation *annotation, int pageNumber)
    : m_docPriv(docPriv)
    , m_annotation(annotation)
    , m_pageNumber(pageNumber)
    , m_done(false)
    , m_owns(!pageHolds(annotation))
{
    setText(i18nc("Add an annotation to the page", "add annotation"));
}

AddAnnotationCommand::~AddAnnotationCommand()
{
    // The pages may be gone (a closing document deletes them first): the
    // flag was taken while they were there.
    if (m_owns)
        delete m_annotation;
}

// Once this has taken the annotation off its page, the command owns it. If the stack then drops
// the command, as it does when a new edit replaces the undone ones, the destructor deletes the
// annotation.
void AddAnnotationCommand::undo()
{
    takeOffPage(m_docPriv, m_annotation, m_pageNumber, &m_owns);
    m_done = false;
}

void AddAnnotationCommand::redo()
{
    putOnPage(m_docPriv, m_annotation, m_pageNumber, &m_owns);
    m_done = true;
}

// The command starts without ownership because the page still holds the annotation. That changes
// in redo(), when the removal succeeds, and is given back by undo().
RemoveAnnotationCommand::RemoveAnnotationCommand(DocumentPrivate *docPriv, Annotation *annotation, int pageNumber)
    : m_docPriv(docPriv)
    , m_annotation(annotation)
    , m_pageNumber(pageNumber)
    , m_done(false)
    , m_owns(false)
{
    setText(i18nc("Remove an annotation from the page", "remove annotation"));
}

// Deletes the annotation just when the removal is in force; after an undo it is the page's again,
// and deleting it here would leave the page with a dangling pointer.
RemoveAnnotationCommand::~RemoveAnnotationCommand()
{
    if (m_owns)
        delete m_annotation;
}

void RemoveAnnotationCommand::undo()
{
    putOnPage(m_docPriv, m_annotation, m_pageNumber, &m_owns);
    m_done = false;
}

void RemoveAnnotationCommand::redo()
{
    takeOffPage(m_docPriv, m_annotation, m_pageNumber, &m_owns);
    m_done = true;
}

ModifyAnnotationPropertiesCommand::ModifyAnnotationPropertiesCommand(DocumentPrivate *docPriv, Annotation *annotation,
                                                                     int pageNumber, const QDomNode &oldProperties,
                                                                     const QDomNode &newProperties)
    : m_docPriv(docPriv)
    , m_annotation(annotation)
    , m_pageNumber(pageNumber)
    , m_prevProperties(oldProperties)
    , m_newProperties(newProperties)
{
    setText(
        i18nc("Modify an annotation's internal properties (Color, line-width, etc.)", "modify annotation properties"));
}

// Replaces the properties with the recorded set, then tells the performer that the appearance
// changed. The performer must come second, as it brings the back-end's store, the observers and
// the page images in line with what the annotation holds by then.
void ModifyAnnotationPropertiesCommand::undo()
{
    moveViewportIfBoundingRectNotFullyVisible(m_annotation->boundingRectangle(), m_docPriv, m_pageNumber);
    m_annotation->setAnnotationProperties(m_prevProperties);
    m_docPriv->performModifyPageAnnotation(m_pageNumber, m_annotation, true);
}

void ModifyAnnotationPropertiesCommand::redo()
{
    // The view is moved by the rectangle the annotation has before the new properties are set,
    // which may themselves alter it.
    moveViewportIfBoundingRectNotFullyVisible(m_annotation->boundingRectangle(), m_docPriv, m_pageNumber);
    m_annotation->setAnnotationProperties(m_newProperties);
    m_docPriv->performModifyPageAnnotation(m_pageNumber, m_annotation, true);
}

TranslateAnnotationCommand::TranslateAnnotationCommand(DocumentPrivate *docPriv, Annotation *annotation, int pageNumber,
                                                       const NormalizedPoint &delta, bool completeDrag)
    : m_docPriv(docPriv)
    , m_annotation(annotation)
    , m_pageNumber(pageNumber)
    , m_delta(delta)
    , m_completeDrag(completeDrag)
{
    setText(i18nc("Translate an annotation's position on the page", "translate annotation"));
}

// Moves by the negated offset instead of restoring a saved position, so it undoes exactly the sum
// that merged moves have built up in m_delta.
void TranslateAnnotationCommand::undo()
{
    // Must be worked out before translate(), because translateBoundingRectangle() starts from the
    // annotation's current place.
    moveViewportIfBoundingRectNotFullyVisible(translateBoundingRectangle(minusDelta()), m_docPriv, m_pageNumber);
    m_annotation->translate(minusDelta());
    m_docPriv->performModifyPageAnnotation(m_pageNumber, m_annotation, true);
}

void TranslateAnnotationCommand::redo()
{
    moveViewportIfBoundingRectNotFullyVisible(translateBoundingRectangle(m_delta), m_docPriv, m_pageNumber);
    m_annotation->translate(m_delta);
    m_docPriv->performModifyPageAnnotation(m_pageNumber, m_annotation, true);
}

// QUndoStack offers a pushed command to mergeWith() on the one before it only if both return the
// same id and that id is not -1.
int TranslateAnnotationCommand::id() const
{
    return TranslateAnnotationId;
}

// Folds the small moves of one drag into a single undo step. The stack has already run redo() on
// the other command, so the offsets are added without moving the annotation again: 0.10 followed
// by 0.05 leaves one command of 0.15. The cast relies on the ids being equal.
bool TranslateAnnotationCommand::mergeWith(const QUndoCommand *uc)
{
    const auto *other = static_cast<const TranslateAnnotationCommand *>(uc);
    // Looks at this command's own flag, not the other's: the move that completes a drag is still
    // taken in and passes its flag on below, and the next move then starts a new undo step.
    if (other->m_annotation != m_annotation || m_completeDrag)
        return false;
    m_delta = NormalizedPoint(m_delta.x + other->m_delta.x, m_delta.y + other->m_delta.y);
    m_completeDrag = other->m_completeDrag;
    return true;
}

NormalizedPoint TranslateAnnotationCommand::minusDelta() const
{
    return NormalizedPoint(-m_delta.x, -m_delta.y);
}

// Covers the annotation both before and after the move, so that start and end come into view
// together. An annotation from 0.2 to 0.4 moved by 0.1 gives 0.2 to 0.5; moved by -0.1 it gives
// 0.1 to 0.4.
NormalizedRect TranslateAnnotationCommand::translateBoundingRectangle(const NormalizedPoint &delta) const
{
    const NormalizedRect rect = m_annotation->boundingRectangle();
    return NormalizedRect(std::min(rect.left, rect.left + delta.x), std::min(rect.top, rect.top + delta.y),
                          std::max(rect.right + delta.x, rect.right), std::max(rect.bottom + delta.y, rect.bottom));
}

// ---- text edits ---------------------------------------------------------------------

EditTextCommand::EditTextCommand(const QString &newContents, int newCursorPos, const QString &prevContents,
                                 int prevCursorPos, int prevAnchorPos)
    : m_newContents(newContents)
    , m_newCursorPos(newCursorPos)
    , m_prevContents(prevContents)
    , m_prevCursorPos(prevCursorPos)
    , m_prevAnchorPos(prevAnchorPos)
    , m_editType(classify(newContents, newCursorPos, prevContents, prevCursorPos, prevAnchorPos))
{
    setText(i18nc("Generic text edit command", "edit text"));
}

// Tells single-character edits, which may merge, from all others by splitting both texts at their
// cursors and comparing the halves. The order of the tests does not depend on earlier edits, since
// just the two given states are used.
EditTextCommand::EditType EditTextCommand::classify(const QString &newContents, int newCursorPos,
                                                    const QString &prevContents, int prevCursorPos, int prevAnchorPos)
{
    // A cursor apart from its anchor means text was selected, and replacing a selection can change
    // any number of characters.
    if (prevCursorPos != prevAnchorPos) {
        vDebug(Perusa::DebugArea) << "OtherEdit, selection";
        return OtherEdit;
    }
    // Only the two ends next to the cursors are compared, so a keystroke
    // costs what the text's length costs, whatever came before.
    const QStringRef newLeft = newContents.leftRef(newCursorPos);
    const QStringRef newRight = newContents.midRef(std::max(newCursorPos, 0));
    const QStringRef oldLeft = prevContents.leftRef(prevCursorPos);
    const QStringRef oldRight = prevContents.midRef(std::max(prevCursorPos, 0));
    const QChar lineFeed = QLatin1Char('\n');

    // Text right of the cursor is unchanged and the left part lost its last character: "cat" with
    // the cursor at 3 becomes "ca" at 2. Removing a line feed fails the test and ends as
    // OtherEdit, so it stays an undo step of its own.
    if (newRight == oldRight && !oldLeft.isEmpty() && newLeft == oldLeft.left(oldLeft.size() - 1)
        && oldLeft.at(oldLeft.size() - 1) != lineFeed) {
        vDebug(Perusa::DebugArea) << "CharBackspace";
        return CharBackspace;
    }
    // Here the left part is unchanged and the right part lost its first character: "cat" with the
    // cursor at 1 becomes "ct", still at 1.
    if (newLeft == oldLeft && !oldRight.isEmpty() && newRight == oldRight.mid(1) && oldRight.at(0) != lineFeed) {
        vDebug(Perusa::DebugArea) << "CharDelete";
        return CharDelete;
    }
    // The reverse of a backspace: "ca" at 2 becomes "cat" at 3. A typed line feed falls through to
    // OtherEdit, which splits the undo steps of typed text at line ends.
    if (newRight == oldRight && !newLeft.isEmpty() && newLeft.left(newLeft.size() - 1) == oldLeft
        && newLeft.at(newLeft.size() - 1) != lineFeed) {
        vDebug(Perusa::DebugArea) << "CharInsert";
        return CharInsert;
    }
    vDebug(Perusa::DebugArea) << "OtherEdit";
    return OtherEdit;
}

// Merges only if the other edit starts from exactly the text and cursor this one ended with and is
// of the same kind. Typing "a" and then "b" into an empty field gives one command from "" to "ab";
// moving the cursor in between breaks the run. The previous text, cursor and anchor are left
// alone, so undo() returns to the state before the whole run.
bool EditTextCommand::mergeWith(const QUndoCommand *uc)
{
    const auto *other = static_cast<const EditTextCommand *>(uc);
    if (m_newContents != other->m_prevContents || m_newCursorPos != other->m_prevCursorPos
        || m_editType != other->m_editType || m_editType == OtherEdit)
        return false;
    m_newContents = other->m_newContents;
    m_newCursorPos = other->m_newCursorPos;
    return true;
}

QString EditTextCommand::newContentsLeftOfCursor() const
{
    return m_newContents.left(m_newCursorPos);
}

QString EditTextCommand::newContentsRightOfCursor() const
{
    return m_newContents.mid(std::max(m_newCursorPos, 0));
}

QString EditTextCommand::oldContentsLeftOfCursor() const
{
    return m_prevContents.left(m_prevCursorPos);
}

QString EditTextCommand::oldContentsRightOfCursor() const
{
    return m_prevContents.mid(std::max(m_prevCursorPos, 0));
}

EditAnnotationContentsCommand::EditAnnotationContentsCommand(DocumentPrivate *docPriv, Annotation *annotation,
                                                             int pageNumber, const QString &newContents,
                                                             int newCursorPos, const QString &prevContents,
                                                             int prevCursorPos, int prevAnchorPos)
    : EditTextCommand(newContents, newCursorPos, prevContents, prevCursorPos, prevAnchorPos)
    , m_docPriv(docPriv)
    , m_annotation(annotation)
    , m_pageNumber(pageNumber)
{
    setText(i18nc("Edit an annotation's text contents", "edit annotation contents"));
}

// Sends the old cursor and anchor along with the old text, so that a listener can restore the
// selection that was there before the edit.
void EditAnnotationContentsCommand::undo()
{
    moveViewportIfBoundingRectNotFullyVisible(m_annotation->boundingRectangle(), m_docPriv, m_pageNumber);
    m_docPriv->performSetAnnotationContents(m_prevContents, m_annotation, m_pageNumber);
    emit m_docPriv->owner->annotationContentsChangedByUndoRedo(m_annotation, m_prevContents, m_prevCursorPos,
                                                               m_prevAnchorPos);
}

void EditAnnotationContentsCommand::redo()
{
    moveViewportIfBoundingRectNotFullyVisible(m_annotation->boundingRectangle(), m_docPriv, m_pageNumber);
    m_docPriv->performSetAnnotationContents(m_newContents, m_annotation, m_pageNumber);
    // The new cursor position serves as the anchor too, which means no selection after a redo.
    emit m_docPriv->owner->annotationContentsChangedByUndoRedo(m_annotation, m_newContents, m_newCursorPos,
                                                               m_newCursorPos);
}

int EditAnnotationContentsCommand::id() const
{
    return EditAnnotationContentsId;
}

// The annotation is compared first because two annotations can hold the same text and cursor, for
// instance when both are empty, and the base class looks at nothing else.
bool EditAnnotationContentsCommand::mergeWith(const QUndoCommand *uc)
{
    const auto *other = static_cast<const EditAnnotationContentsCommand *>(uc);
    if (other->m_annotation != m_annotation)
        return false;
    return EditTextCommand::mergeWith(uc);
}

// ---- forms ----------------------------------------------------------------------------

EditFormTextCommand::EditFormTextCommand(DocumentPrivate *docPriv, FormFieldText *form, int pageNumber,
                                         const QString &newContents, int newCursorPos, const QString &prevContents,
                                         int prevCursorPos, int prevAnchorPos)
    : EditTextCommand(newContents, newCursorPos, prevContents, prevCursorPos, prevAnchorPos)
    , m_docPriv(docPriv)
    , m_form(form)
    , m_pageNumber(pageNumber)
{
    setText(i18nc("Edit an form's text contents", "edit form contents"));
}

// Writes to the field directly, without a performer; the signal that follows carries the text and
// the selection to whoever shows the field.
void EditFormTextCommand::undo()
{
    moveViewportIfBoundingRectNotFullyVisible(m_form->rect(), m_docPriv, m_pageNumber);
    m_form->setText(m_prevContents);
    emit m_docPriv->owner->formTextChangedByUndoRedo(m_pageNumber, m_form, m_prevContents, m_prevCursorPos,
                                                     m_prevAnchorPos);
}

void EditFormTextCommand::redo()
{
    moveViewportIfBoundingRectNotFullyVisible(m_form->rect(), m_docPriv, m_pageNumber);
    m_form->setText(m_newContents);
    emit m_docPriv->owner->formTextChangedByUndoRedo(m_pageNumber, m_form, m_newContents, m_newCursorPos,
                                                     m_newCursorPos);
}

int EditFormTextCommand::id() const
{
    return EditFormTextId;
}

// Edits in different fields stay separate steps even if their texts would join up.
bool EditFormTextCommand::mergeWith(const QUndoCommand *uc)
{
    const auto *other = static_cast<const EditFormTextCommand *>(uc);
    if (other->m_form != m_form)
        return false;
    return EditTextCommand::mergeWith(uc);
}

EditFormListCommand::EditFormListCommand(DocumentPrivate *docPriv, FormFieldChoice *form, int pageNumber,
                                         const QList<int> &newChoices, const QList<int> &prevChoices)
    : m_docPriv(docPriv)
    , m_form(form)
    , m_pageNumber(pageNumber)
{
    // Indexes past the items would be read by every user of the field.
    const int items = form->choices().size();
    m_newChoices = validChoices(newChoices, items);
    m_prevChoices = validChoices(prevChoices, items);
    setText(i18nc("Edit a list form's choices", "edit list form choices"));
}

void EditFormListCommand::undo()
{
    moveViewportIfBoundingRectNotFullyVisible(m_form->rect(), m_docPriv, m_pageNumber);
    // The whole selection is replaced, so the recorded list must hold each selected index and not
    // just the ones that changed.
    m_form->setCurrentChoices(m_prevChoices);
    emit m_docPriv->owner->formListChangedByUndoRedo(m_pageNumber, m_form, m_prevChoices);
}

void EditFormListCommand::redo()
{
    moveViewportIfBoundingRectNotFullyVisible(m_form->rect(), m_docPriv, m_pageNumber);
    m_form->setCurrentChoices(m_newChoices);
    emit m_docPriv->owner->formListChangedByUndoRedo(m_pageNumber, m_form, m_newChoices);
}

EditFormComboCommand::EditFormComboCommand(DocumentPrivate *docPriv, FormFieldChoice *form, int pageNumber,
                                           const QString &newText, int newCursorPos, const QString &prevText,
                                           int prevCursorPos, int prevAnchorPos)
    : EditTextCommand(newText, newCursorPos, prevText, prevCursorPos, prevAnchorPos)
    , m_docPriv(docPriv)
    , m_form(form)
    , m_pageNumber(pageNumber)
{
    // Both indexes are looked up once, against the items the field has now; undo() and redo() rely
    // on those items keeping their order.
    const QStringList choices = form->choices();
    m_newIndex = lastChoiceIndex(choices, newText);
    m_prevIndex = lastChoiceIndex(choices, prevText);
    setText(i18nc("Edit a combo form's selection", "edit combo form selection"));
}

void EditFormComboCommand::undo()
{
    // -1 marks a text that is not among the items and has to be set as typed text; otherwise the
    // item is selected by its index.
    if (m_prevIndex == -1)
        m_form->setEditChoice(m_prevContents);
    else
        m_form->setCurrentChoices(QList<int>() << m_prevIndex);
    moveViewportIfBoundingRectNotFullyVisible(m_form->rect(), m_docPriv, m_pageNumber);
    emit m_docPriv->owner->formComboChangedByUndoRedo(m_pageNumber, m_form, m_prevContents, m_prevCursorPos,
                                                      m_prevAnchorPos);
}

void EditFormComboCommand::redo()
{
    if (m_newIndex == -1)
        m_form->setEditChoice(m_newContents);
    else
        m_form->setCurrentChoices(QList<int>() << m_newIndex);
    moveViewportIfBoundingRectNotFullyVisible(m_form->rect(), m_docPriv, m_pageNumber);
    emit m_docPriv->owner->formComboChangedByUndoRedo(m_pageNumber, m_form, m_newContents, m_newCursorPos,
                                                      m_newCursorPos);
}

int EditFormComboCommand::id() const
{
    return EditFormComboId;
}

// The index may be taken over only after the base class has accepted the merge, or text and index
// would describe different values. If "A" is no item but "A4" is, typing "4" after "A" turns
// m_newIndex from -1 into the index of "A4". m_prevIndex stays, matching the previous text that is
// kept.
bool EditFormComboCommand::mergeWith(const QUndoCommand *uc)
{
    const auto *other = static_cast<const EditFormComboCommand *>(uc);
    if (other->m_form != m_form)
        return false;
    if (!EditTextCommand::mergeWith(uc))
        return false;
    m_newIndex = other->m_newIndex;
    return true;
}

EditFormButtonsCommand::EditFormButtonsCommand(DocumentPrivate *docPriv, int pageNumber,
                                               const QList<FormFieldButton *> &formButtons,
                                               const QList<bool> &newButtonStates)
    : m_docPriv(docPriv)
    , m_pageNumber(pageNumber)
    , m_formButtons(formButtons)
    , m_newButtonStates(newButtonStates)
{
    // The old states are read from the buttons themselves, so the command has to be built before
    // any of them is changed. They are stored in the order of the button list, which applyStates()
    // uses to pair them up again.
    for (const FormFieldButton *button : formButtons)
        m_prevButtonStates.append(button->state());
    setText(i18nc("Edit the state of a group of form buttons", "edit form button states"));
}

void EditFormButtonsCommand::undo()
{
    applyStates(m_prevButtonStates);
}

void EditFormButtonsCommand::redo()
{
    applyStates(m_newButtonStates);
}

void EditFormButtonsCommand::clearFormButtonStates()
{
    for (FormFieldButton *button : qAsConst(m_formButtons))
        button->setState(false);
}

// Serves both directions, with the old states for undo and the new ones for redo.
void EditFormButtonsCommand::applyStates(const QList<bool> &states)
{
    // All buttons go off before any goes on, so two buttons of a group are not on together halfway
    // through the change. Going from on, off to off, on passes through off, off.
    clearFormButtonStates();
    // A button without a state of its own stays off.
    for (int i = 0; i < m_formButtons.size() && i < states.size(); ++i) {
        if (states.at(i))
            m_formButtons.at(i)->setState(true);
    }
    // The view is moved for the group as a whole, by the one rectangle around all its buttons.
    moveViewportIfBoundingRectNotFullyVisible(buildBoundingRectangleForButtons(m_formButtons), m_docPriv, m_pageNumber);
    emit m_docPriv->owner->formButtonsChangedByUndoRedo(m_pageNumber, m_formButtons);
}

}
