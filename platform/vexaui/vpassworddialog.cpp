/*
 * Builds a password prompt and runs it either on screen or through a responder that answers in the
 * user's place. The widgets themselves hold the password and the keep choice, so setters, user
 * input and responder answers all end up in the same fields and the getters read from there.
 * Comment lines are also kept as a list, from which the label's text is joined again.
 */
#include "vpassworddialog.h"

#include "vdialogresponder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

class VPasswordDialogPrivate
{
public:
    VPasswordDialog::Flags flags;
    QLabel *prompt = nullptr;
    QLabel *comments = nullptr;
    QLineEdit *password = nullptr;
    QCheckBox *keep = nullptr;
    QStringList commentLines;
};

VPasswordDialog::VPasswordDialog(QWidget *parent, Flags flags)
    : VDialog(parent)
    , d(new VPasswordDialogPrivate)
{
    d->flags = flags;
    setButtons(Ok | Cancel);
    setDefaultButton(Ok);
    QWidget *main = new QWidget(this);
    auto *layout = new QVBoxLayout(main);
    layout->setContentsMargins(0, 0, 0, 0);
    d->prompt = new QLabel(main);
    d->prompt->setWordWrap(true);
    layout->addWidget(d->prompt);
    d->comments = new QLabel(main);
    d->comments->setWordWrap(true);
    // Stays hidden until the first comment line is added, so that an empty label takes up no room.
    d->comments->hide();
    layout->addWidget(d->comments);
    d->password = new QLineEdit(main);
    d->password->setEchoMode(QLineEdit::Password);
    layout->addWidget(d->password);
    d->keep = new QCheckBox(tr("Remember password"), main);
    // The box is created even without the flag, merely hidden, so the other methods need no null
    // check.
    d->keep->setVisible(flags & ShowKeepPassword);
    layout->addWidget(d->keep);
    setMainWidget(main);
    d->password->setFocus();
}

VPasswordDialog::~VPasswordDialog()
{
    d->password->clear();
}

void VPasswordDialog::setPrompt(const QString &prompt)
{
    d->prompt->setText(prompt);
}

QString VPasswordDialog::prompt() const
{
    return d->prompt->text();
}

void VPasswordDialog::addCommentLine(const QString &label, const QString &comment)
{
    // The label "User" with the comment "anna" gives "User: anna"; an empty label gives just
    // "anna".
    d->commentLines << (label.isEmpty() ? comment : tr("%1: %2").arg(label, comment));
    d->comments->setText(d->commentLines.join(QLatin1Char('\n')));
    d->comments->show();
}

QStringList VPasswordDialog::commentLines() const
{
    return d->commentLines;
}

void VPasswordDialog::setPassword(const QString &password)
{
    d->password->setText(password);
}

QString VPasswordDialog::password() const
{
    return d->password->text();
}

void VPasswordDialog::setKeepPassword(bool keep)
{
    // Without the flag the hidden box stays unticked whatever the caller passes.
    d->keep->setChecked(keep && (d->flags & ShowKeepPassword));
}

bool VPasswordDialog::keepPassword() const
{
    return (d->flags & ShowKeepPassword) && d->keep->isChecked();
}

VPasswordDialog::Flags VPasswordDialog::flags() const
{
    return d->flags;
}

// Without a responder this is the ordinary modal dialog. Otherwise the call is described in a
// request and the answer is copied back, so callers read password() and the result code the same
// way in both cases.
int VPasswordDialog::exec()
{
    VDialogResponder *responder = VDialogResponder::current();
    if (!responder) {
        return VDialog::exec();
    }
    VDialogResponder::Request request;
    request.kind = VDialogResponder::Dialog;
    request.variant = QStringLiteral("VPasswordDialog");
    request.caption = windowTitle();
    request.text = prompt();
    request.details = d->commentLines.join(QLatin1Char('\n'));
    request.options = int(d->flags);
    request.buttons << buttonText(Ok) << buttonText(Cancel);
    request.parent = parentWidget();
    // The request's text fields leave the password out; a responder that works on the widgets does
    // so through this pointer.
    request.dialog = this;
    // The dialog may be deleted while the responder runs; after that no member may be touched, and
    // only the local answer is returned.
    QPointer<VPasswordDialog> guard(this);
    // The interact step of the answer has run on the dialog by now.
    const VDialogResponder::Answer answer = responder->respond(request);
    if (!guard) {
        return answer.result;
    }
    // An answer without a value keeps whatever the field holds, such as a password set beforehand.
    if (answer.value.isValid()) {
        setPassword(answer.value.toString());
    }
    // Makes result() agree with the returned code, as it would after a real run.
    setResult(answer.result);
    return answer.result;
}
