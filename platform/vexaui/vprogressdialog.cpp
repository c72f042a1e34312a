#include "vprogressdialog.h"

#include "vdialogresponder.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

VProgressDialog::VProgressDialog(QWidget *parent, const QString &caption, const QString &text, Qt::WindowFlags flags)
    : VDialog(parent, flags)
{
    setCaption(caption);
    QWidget *page = new QWidget(this);
    QVBoxLayout *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(text, page);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    m_progressBar = new QProgressBar(page);
    layout->addWidget(m_progressBar);
    setMainWidget(page);
    setButtons(Cancel);
    connect(this, &VDialog::cancelClicked, this, [this]() { m_cancelled = true; });
}

VProgressDialog::~VProgressDialog() = default;

void VProgressDialog::setLabelText(const QString &text)
{
    m_label->setText(text);
}

QString VProgressDialog::labelText() const
{
    return m_label->text();
}

QProgressBar *VProgressDialog::progressBar()
{
    return m_progressBar;
}

void VProgressDialog::setAllowCancel(bool allowCancel)
{
    m_allowCancel = allowCancel;
    setButtons(allowCancel ? Cancel : None);
}

bool VProgressDialog::allowCancel() const
{
    return m_allowCancel;
}

bool VProgressDialog::wasCancelled() const
{
    return m_cancelled;
}

void VProgressDialog::setVisible(bool visible)
{
    VDialogResponder *responder = VDialogResponder::current();
    if (!visible || !responder) {
        VDialog::setVisible(visible);
        return;
    }
    VDialogResponder::Request request;
    request.kind = VDialogResponder::Dialog;
    request.variant = QLatin1String(metaObject()->className());
    request.caption = caption();
    request.text = labelText();
    if (m_allowCancel) {
        request.buttons << buttonText(Cancel);
    }
    request.initialValue = m_progressBar->maximum();
    request.parent = parentWidget();
    request.dialog = this;
    const VDialogResponder::Answer answer = responder->respond(request);
    if (m_allowCancel && answer.result == Cancel) {
        m_cancelled = true;
    }
}
