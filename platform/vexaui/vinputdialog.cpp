/*
 * Asks the user for one line or several lines of text. Each call first looks for an installed
 * responder; when there is one, the question becomes a request to it and no dialog is built.
 * Otherwise a dialog is built on the stack and run, and its editor is read before the dialog is
 * destroyed together with its children. Both ways report acceptance through the optional ok
 * pointer.
 */
#include "vinputdialog.h"

#include "vdialogresponder.h"

#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace
{
// The answer of the installed responder to an input request of that variant.
QString respond(VDialogResponder *responder, const QString &variant, const QString &caption, const QString &label,
                const QString &value, bool *ok, QWidget *parent)
{
    VDialogResponder::Request request;
    request.kind = VDialogResponder::InputDialog;
    request.variant = variant;
    request.caption = caption;
    request.text = label;
    request.initialValue = value;
    request.parent = parent;
    const VDialogResponder::Answer answer = responder->respond(request);
    // Only Accepted counts: a responder that rejects but still fills in a value yields an empty
    // string, just like a cancelled dialog.
    const bool accepted = answer.result == QDialog::Accepted;
    if (ok) {
        *ok = accepted;
    }
    return accepted ? answer.value.toString() : QString();
}

// Runs the dialog with the caption, the label above the editor and Ok and
// Cancel below it; true when it was accepted.
bool execWithEditor(QDialog &dialog, const QString &caption, const QString &label, QWidget *edit, bool *ok)
{
    dialog.setWindowTitle(caption);
    auto *layout = new QVBoxLayout(&dialog);
    auto *labelWidget = new QLabel(label, &dialog);
    labelWidget->setWordWrap(true);
    // The buddy lets a shortcut marked with & in the label move the focus to the editor.
    labelWidget->setBuddy(edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(labelWidget);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    // exec blocks until the dialog is closed. The editor outlives it as a child of the caller's
    // dialog, so the caller can still read the text after this returns.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok) {
        *ok = accepted;
    }
    return accepted;
}
}

namespace VInputDialog
{
QString getText(const QString &caption, const QString &label, const QString &value, bool *ok, QWidget *parent,
                QValidator *validator, const QString &mask, const QString &whatsThis, const QStringList &completionList)
{
    // The request carries the caption, label, initial value and parent; validator, mask, help text
    // and completions apply to the real dialog alone.
    if (VDialogResponder *responder = VDialogResponder::current()) {
        return respond(responder, QStringLiteral("getText"), caption, label, value, ok, parent);
    }

    QDialog dialog(parent);
    auto *edit = new QLineEdit(value, &dialog);
    edit->setWhatsThis(whatsThis);
    if (validator) {
        // The line edit does not take ownership of the validator, so the caller must keep it alive
        // until the call returns.
        edit->setValidator(validator);
    }
    if (!mask.isEmpty()) {
        edit->setInputMask(mask);
    }
    if (!completionList.isEmpty()) {
        // Parented to the editor, the completer is deleted along with it.
        edit->setCompleter(new QCompleter(completionList, edit));
    }
    // With the initial value selected, the first key typed replaces it.
    edit->selectAll();
    return execWithEditor(dialog, caption, label, edit, ok) ? edit->text() : QString();
}

QString getMultiLineText(const QString &caption, const QString &label, const QString &value, bool *ok, QWidget *parent)
{
    if (VDialogResponder *responder = VDialogResponder::current()) {
        return respond(responder, QStringLiteral("getMultiLineText"), caption, label, value, ok, parent);
    }

    QDialog dialog(parent);
    auto *edit = new QPlainTextEdit(value, &dialog);
    // Focus requested before exec takes effect once the dialog is active, so typing goes straight
    // to the editor.
    edit->setFocus();
    return execWithEditor(dialog, caption, label, edit, ok) ? edit->toPlainText() : QString();
}
}
