#ifndef VPASSWORDDIALOG_H
#define VPASSWORDDIALOG_H

// A dialog that asks for one password, with a prompt, optional comment lines
// and, on request, a check box for keeping the password in the password
// store. exec() passes through the dialog responder: a test answers with the
// password as the answer's value and may tick the box from its interact step.
// The password is never written to the debug output.

#include "vdialog.h"

class VPasswordDialogPrivate;

class VPasswordDialog : public VDialog
{
    Q_OBJECT
public:
    enum Flag { NoFlags = 0x00, ShowKeepPassword = 0x01 };
    Q_DECLARE_FLAGS(Flags, Flag)

    explicit VPasswordDialog(QWidget *parent = nullptr, Flags flags = NoFlags);
    ~VPasswordDialog() override;

    void setPrompt(const QString &prompt);
    QString prompt() const;
    // A line below the prompt ("label: comment", or the comment alone).
    void addCommentLine(const QString &label, const QString &comment);
    QStringList commentLines() const;

    void setPassword(const QString &password);
    QString password() const;
    // The state of the keep box; false when the dialog has none.
    void setKeepPassword(bool keep);
    bool keepPassword() const;
    Flags flags() const;

    int exec() override;

private:
    QScopedPointer<VPasswordDialogPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VPasswordDialog::Flags)

#endif
