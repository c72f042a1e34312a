#ifndef PERUSA_DOCUMENTCOMMANDS_H
#define PERUSA_DOCUMENTCOMMANDS_H

// The undo commands of the document's one undo stack: annotation and form
// edits. Each command keeps the document's private part; the stack owns the
// commands once they are pushed.

#include "area.h"

#include <QDomNode>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUndoCommand>

namespace Perusa
{

class Annotation;
class DocumentPrivate;
class FormFieldButton;
class FormFieldChoice;
class FormFieldText;

// The ids the stack merges by; every other command keeps -1.
enum CommandId {
    TranslateAnnotationId = 1,
    EditAnnotationContentsId = 2,
    EditFormTextId = 3,
    EditFormComboId = 4,
};

// Adds an annotation to its page. The annotation is the command's while no
// page holds it, and deleted with the command then.
class AddAnnotationCommand : public QUndoCommand
{
public:
    AddAnnotationCommand(DocumentPrivate *docPriv, Annotation *annotation, int pageNumber);
    ~AddAnnotationCommand() override;
    void undo() override;
    void redo() override;

private:
    DocumentPrivate *m_docPriv;
    Annotation *m_annotation;
    int m_pageNumber;
    bool m_done;
    // Whether the annotation is this command's to delete: it is on no page
    // and this command handed it in or took it off. A page that refuses to
    // let go of it (or held it already) keeps it.
    bool m_owns;
};

// Takes an annotation off its page; the command owns it while no page
// holds it.
class RemoveAnnotationCommand : public QUndoCommand
{
public:
    RemoveAnnotationCommand(DocumentPrivate *docPriv, Annotation *annotation, int pageNumber);
    ~RemoveAnnotationCommand() override;
    void undo() override;
    void redo() override;

private:
    DocumentPrivate *m_docPriv;
    Annotation *m_annotation;
    int m_pageNumber;
    bool m_done;
    bool m_owns;
};

// Colour, line width and the other properties, as two snapshots.
class ModifyAnnotationPropertiesCommand : public QUndoCommand
{
public:
    ModifyAnnotationPropertiesCommand(DocumentPrivate *docPriv, Annotation *annotation, int pageNumber,
                                      const QDomNode &oldProperties, const QDomNode &newProperties);
    void undo() override;
    void redo() override;

private:
    DocumentPrivate *m_docPriv;
    Annotation *m_annotation;
    int m_pageNumber;
    QDomNode m_prevProperties;
    QDomNode m_newProperties;
};

// A move of an annotation; the steps of one drag merge until the step that
// completes it.
class TranslateAnnotationCommand : public QUndoCommand
{
public:
    TranslateAnnotationCommand(DocumentPrivate *docPriv, Annotation *annotation, int pageNumber,
                               const NormalizedPoint &delta, bool completeDrag);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *uc) override;

    NormalizedPoint minusDelta() const;
    // The current rectangle united with the moved one.
    NormalizedRect translateBoundingRectangle(const NormalizedPoint &delta) const;

private:
    DocumentPrivate *m_docPriv;
    Annotation *m_annotation;
    int m_pageNumber;
    NormalizedPoint m_delta;
    bool m_completeDrag;
};

// A change of a text, classified once so that keystrokes of one kind merge.
class EditTextCommand : public QUndoCommand
{
public:
    enum EditType {
        CharBackspace = 0,
        CharDelete = 1,
        CharInsert = 2,
        OtherEdit = 3,
    };

    EditTextCommand(const QString &newContents, int newCursorPos, const QString &prevContents, int prevCursorPos,
                    int prevAnchorPos);

    bool mergeWith(const QUndoCommand *uc) override;

    EditType editType() const { return m_editType; }

    static EditType classify(const QString &newContents, int newCursorPos, const QString &prevContents,
                             int prevCursorPos, int prevAnchorPos);

protected:
    QString newContentsLeftOfCursor() const;
    QString newContentsRightOfCursor() const;
    QString oldContentsLeftOfCursor() const;
    QString oldContentsRightOfCursor() const;

    QString m_newContents;
    int m_newCursorPos;
    QString m_prevContents;
    int m_prevCursorPos;
    int m_prevAnchorPos;
    EditType m_editType;
};

class EditAnnotationContentsCommand : public EditTextCommand
{
public:
    EditAnnotationContentsCommand(DocumentPrivate *docPriv, Annotation *annotation, int pageNumber,
                                  const QString &newContents, int newCursorPos, const QString &prevContents,
                                  int prevCursorPos, int prevAnchorPos);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *uc) override;

private:
    DocumentPrivate *m_docPriv;
    Annotation *m_annotation;
    int m_pageNumber;
};

class EditFormTextCommand : public EditTextCommand
{
public:
    EditFormTextCommand(DocumentPrivate *docPriv, FormFieldText *form, int pageNumber, const QString &newContents,
                        int newCursorPos, const QString &prevContents, int prevCursorPos, int prevAnchorPos);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *uc) override;

private:
    DocumentPrivate *m_docPriv;
    FormFieldText *m_form;
    int m_pageNumber;
};

class EditFormListCommand : public QUndoCommand
{
public:
    EditFormListCommand(DocumentPrivate *docPriv, FormFieldChoice *form, int pageNumber, const QList<int> &newChoices,
                        const QList<int> &prevChoices);
    void undo() override;
    void redo() override;

private:
    DocumentPrivate *m_docPriv;
    FormFieldChoice *m_form;
    int m_pageNumber;
    QList<int> m_newChoices;
    QList<int> m_prevChoices;
};

class EditFormComboCommand : public EditTextCommand
{
public:
    EditFormComboCommand(DocumentPrivate *docPriv, FormFieldChoice *form, int pageNumber, const QString &newText,
                         int newCursorPos, const QString &prevText, int prevCursorPos, int prevAnchorPos);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *uc) override;

private:
    DocumentPrivate *m_docPriv;
    FormFieldChoice *m_form;
    int m_pageNumber;
    int m_newIndex;
    int m_prevIndex;
};

class EditFormButtonsCommand : public QUndoCommand
{
public:
    EditFormButtonsCommand(DocumentPrivate *docPriv, int pageNumber, const QList<FormFieldButton *> &formButtons,
                           const QList<bool> &newButtonStates);
    void undo() override;
    void redo() override;

    void clearFormButtonStates();

private:
    void applyStates(const QList<bool> &states);

    DocumentPrivate *m_docPriv;
    int m_pageNumber;
    QList<FormFieldButton *> m_formButtons;
    QList<bool> m_newButtonStates;
    QList<bool> m_prevButtonStates;
};

// A combo box field's value: the text of its first current choice, or its
// free text while it has none (a choice outside the items counts as none).
QString comboFieldValue(const FormFieldChoice *form);
// The index of the last item with that text; -1 for free text.
int lastChoiceIndex(const QStringList &choices, const QString &text);

// The rectangle around every button's; (1, 1, 0, 0) for none.
NormalizedRect buildBoundingRectangleForButtons(const QList<FormFieldButton *> &formButtons);

// Scrolls smoothly to the rectangle's centre unless the rectangle (unrotated,
// on that page) is wholly visible.
void moveViewportIfBoundingRectNotFullyVisible(const NormalizedRect &boundingRect, DocumentPrivate *docPriv,
                                               int pageNumber);

}

#endif
