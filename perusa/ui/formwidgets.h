/*
 * Every widget class here joins a Qt widget with FormWidgetIface and keeps a plain pointer to the
 * field it shows. FormWidgetFactory hands the widget out as the interface, and
 * setFormWidgetsController() gives it the controller. From there the traffic runs in pairs of
 * signals: a ByWidget signal carries a new value towards the document, and the matching ByUndoRedo
 * signal carries a restored one back. Text widgets also remember the cursor and anchor from before
 * an edit, since the ByWidget signals have to report them.
 */
#ifndef PERUSA_FORMWIDGETS_H
#define PERUSA_FORMWIDGETS_H

// The live widgets laid over a page's form fields, and the controller that
// ties them to the document: widgets report what the user did, the
// document's undo commands write the fields, and the changed-by-undo/redo
// signals bring every widget of a field back in line.

#include "formwidgetiface.h"
#include "vtextedit.h"
#include "vurlrequester.h"

#include <QCheckBox>
#include <QComboBox>
#include <QList>
#include <QListWidget>
#include <QHash>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>

class QButtonGroup;
class QMenu;

namespace Perusa
{
class Action;
class Document;
class FormFieldButton;
class FormFieldChoice;
class FormFieldText;
}

// The switchboard between one page view's form widgets and the document;
// a child of the document.
class FormWidgetsController : public QObject
{
    Q_OBJECT
public:
    explicit FormWidgetsController(Perusa::Document *document);
    ~FormWidgetsController() override;

    void signalAction(Perusa::Action *action);
    // The button group the widget now belongs to: the group of a sibling
    // already registered, or a new one. None for no widget.
    QButtonGroup *registerRadioButton(QAbstractButton *button, Perusa::FormFieldButton *formButton);
    // Deletes every group and forgets all registrations.
    void dropRadioButtons();
    bool canUndo();
    bool canRedo();

Q_SIGNALS:
    void changed(int pageNumber);
    void requestUndo();
    void requestRedo();
    void canUndoChanged(bool undoAvailable);
    void canRedoChanged(bool redoAvailable);
    // The previous cursor and anchor describe the selection before the edit. Typing "x" over
    // characters 2 to 5 of "abcdef" gives "abxf" with the new cursor at 3, previous cursor 5 and
    // previous anchor 2. There is no new anchor, as typing leaves no selection.
    void formTextChangedByWidget(int pageNumber, Perusa::FormFieldText *form, const QString &newContents,
                                 int newCursorPos, int prevCursorPos, int prevAnchorPos);
    // Here the anchor does travel along, because an undo can bring a selection back; equal
    // positions mean a bare cursor. The field pointer lets a receiving widget tell whether the
    // change concerns its own field.
    void formTextChangedByUndoRedo(int pageNumber, Perusa::FormFieldText *form, const QString &contents, int cursorPos,
                                   int anchorPos);
    void formListChangedByWidget(int pageNumber, Perusa::FormFieldChoice *form, const QList<int> &newChoices);
    void formListChangedByUndoRedo(int pageNumber, Perusa::FormFieldChoice *form, const QList<int> &choices);
    // A combo box travels as text and not as an index, so that an editable one can report a value
    // outside its list.
    void formComboChangedByWidget(int pageNumber, Perusa::FormFieldChoice *form, const QString &newText,
                                  int newCursorPos, int prevCursorPos, int prevAnchorPos);
    void formComboChangedByUndoRedo(int pageNumber, Perusa::FormFieldChoice *form, const QString &text, int cursorPos,
                                    int anchorPos);
    // The two lists run in parallel: state i belongs to button i. One click can change several
    // buttons, as when {A, B} gets {false, true}.
    void formButtonsChangedByWidget(int pageNumber, const QList<Perusa::FormFieldButton *> &formButtons,
                                    const QList<bool> &newButtonStates);
    void action(Perusa::Action *action);

private Q_SLOTS:
    void slotButtonClicked(QAbstractButton *button);
    // Receives no states, so they have to be read from the fields, which must be written before
    // this runs.
    void slotFormButtonsChangedByUndoRedo(int pageNumber, const QList<Perusa::FormFieldButton *> &formButtons);

private:
    struct RadioData {
        // Several ids share one group, which is how a later sibling finds the group it should
        // join.
        QList<int> ids;
        QButtonGroup *group = nullptr;
    };

    QList<RadioData> m_radios;
    // This hash and the next use the same ids, so one id leads to both the field and its widget.
    // Both hold plain pointers: an entry that outlives its widget would dangle.
    QHash<int, Perusa::FormFieldButton *> m_formButtonsById;
    QHash<int, QAbstractButton *> m_widgetButtonsById;
    Perusa::Document *m_document;
};

// Makes the widget for a field's kind; none for kinds without one.
class FormWidgetFactory
{
public:
    // The caller has to check for null. As usual in Qt, a widget given a parent is deleted with
    // it.
    static FormWidgetIface *createWidget(Perusa::FormField *field, QWidget *parent = nullptr);
};

// The Qt class has to stay the first base, here and in the classes below, because moc expects the
// QObject side first. This class overrides neither setFormWidgetsController() nor button().
class PushButtonEdit : public QPushButton, public FormWidgetIface
{
    Q_OBJECT
public:
    PushButtonEdit(Perusa::FormFieldButton *button, QWidget *parent = nullptr);

private Q_SLOTS:
    void slotClicked();

private:
    Perusa::FormFieldButton *m_form;
};

class CheckBoxEdit : public QCheckBox, public FormWidgetIface
{
    Q_OBJECT
public:
    CheckBoxEdit(Perusa::FormFieldButton *button, QWidget *parent = nullptr);

    void setFormWidgetsController(FormWidgetsController *controller) override;
    QAbstractButton *button() override;

private Q_SLOTS:
    // The state is a Qt::CheckState, so checked is 2 and not 1. QCheckBox reports changes made by
    // setChecked() as well as clicks.
    void slotStateChanged(int state);

private:
    Perusa::FormFieldButton *m_form;
};

// Declares no slot for its own clicks or state, unlike CheckBoxEdit.
class RadioButtonEdit : public QRadioButton, public FormWidgetIface
{
    Q_OBJECT
public:
    RadioButtonEdit(Perusa::FormFieldButton *button, QWidget *parent = nullptr);

    void setFormWidgetsController(FormWidgetsController *controller) override;
    QAbstractButton *button() override;

private:
    Perusa::FormFieldButton *m_form;
};

// QLineEdit has an undo history of its own, with shortcuts and menu entries. event() and
// contextMenuEvent() are the places where the document's undo can take over from it.
class FormLineEdit : public QLineEdit, public FormWidgetIface
{
    Q_OBJECT
public:
    explicit FormLineEdit(Perusa::FormFieldText *text, QWidget *parent = nullptr);

    void setFormWidgetsController(FormWidgetsController *controller) override;
    bool event(QEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

public Q_SLOTS:
    // Contents have to be set before the positions, as QLineEdit::setText() moves the cursor to
    // the end and drops the selection.
    void slotHandleTextChangedByUndoRedo(int pageNumber, Perusa::FormFieldText *textForm, const QString &contents,
                                         int cursorPos, int anchorPos);

private Q_SLOTS:
    void slotChanged();

private:
    Perusa::FormFieldText *m_form;
    // When a text change is reported the cursor has already moved, so the earlier position must
    // have been stored beforehand. The constructor has to give both fields a value.
    int m_prevCursorPos;
    int m_prevAnchorPos;
};

class TextAreaEdit : public VTextEdit, public FormWidgetIface
{
    Q_OBJECT
public:
    explicit TextAreaEdit(Perusa::FormFieldText *text, QWidget *parent = nullptr);

    void setFormWidgetsController(FormWidgetsController *controller) override;
    bool event(QEvent *e) override;

public Q_SLOTS:
    void slotHandleTextChangedByUndoRedo(int pageNumber, Perusa::FormFieldText *textForm, const QString &contents,
                                         int cursorPos, int anchorPos);
    // Works on a menu that already exists, where FormLineEdit and ComboEdit override
    // contextMenuEvent().
    void slotUpdateUndoAndRedoInContextMenu(QMenu *menu);

private Q_SLOTS:
    void slotChanged();

private:
    Perusa::FormFieldText *m_form;
    int m_prevCursorPos;
    int m_prevAnchorPos;
};

// Its field is a text field too, so it can share the formText signals with the two text editors.
class FileEdit : public VUrlRequester, public FormWidgetIface
{
    Q_OBJECT
public:
    explicit FileEdit(Perusa::FormFieldText *text, QWidget *parent = nullptr);

    void setFormWidgetsController(FormWidgetsController *controller) override;

protected:
    // Sees the events of an object it is installed on before that object does; returning true
    // stops them there.
    bool eventFilter(QObject *obj, QEvent *event) override;

private Q_SLOTS:
    void slotChanged();
    void slotHandleFileChangedByUndoRedo(int pageNumber, Perusa::FormFieldText *form, const QString &contents,
                                         int cursorPos, int anchorPos);

private:
    Perusa::FormFieldText *m_form;
    int m_prevCursorPos;
    int m_prevAnchorPos;
};

class ListEdit : public QListWidget, public FormWidgetIface
{
    Q_OBJECT
public:
    ListEdit(Perusa::FormFieldChoice *choice, QWidget *parent = nullptr);

    void setFormWidgetsController(FormWidgetsController *controller) override;

private Q_SLOTS:
    // QListWidget also reports selections made by code, so applying an undo looks the same as a
    // user's choice unless signals are held back.
    void slotSelectionChanged();
    void slotHandleFormListChangedByUndoRedo(int pageNumber, Perusa::FormFieldChoice *listForm,
                                             const QList<int> &choices);

private:
    Perusa::FormFieldChoice *m_form;
};

class ComboEdit : public QComboBox, public FormWidgetIface
{
    Q_OBJECT
public:
    ComboEdit(Perusa::FormFieldChoice *choice, QWidget *parent = nullptr);

    void setFormWidgetsController(FormWidgetsController *controller) override;
    bool event(QEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private Q_SLOTS:
    void slotValueChanged();
    void slotHandleFormComboChangedByUndoRedo(int pageNumber, Perusa::FormFieldChoice *comboForm, const QString &text,
                                              int cursorPos, int anchorPos);

private:
    Perusa::FormFieldChoice *m_form;
    int m_prevCursorPos;
    int m_prevAnchorPos;
};

#endif
