#ifndef VPROGRESSDIALOG_H
#define VPROGRESSDIALOG_H

// A dialog with a label and a progress bar, optionally with a Cancel button.
// It is shown, not run: the caller advances the bar and deletes the dialog.
// Showing it passes through the dialog responder, so a headless test sees the
// request (kind Dialog, variant "VProgressDialog") instead of a window.

#include "vdialog.h"

class QLabel;
class QProgressBar;

class VProgressDialog : public VDialog
{
    Q_OBJECT
public:
    explicit VProgressDialog(QWidget *parent = nullptr, const QString &caption = QString(),
                             const QString &text = QString(), Qt::WindowFlags flags = Qt::WindowFlags());
    ~VProgressDialog() override;

    void setLabelText(const QString &text);
    QString labelText() const;

    QProgressBar *progressBar();

    // Whether the dialog offers Cancel (true by default). A responder answering
    // with VDialog::Cancel counts as the user pressing it.
    void setAllowCancel(bool allowCancel);
    bool allowCancel() const;
    bool wasCancelled() const;

    void setVisible(bool visible) override;

private:
    QLabel *m_label;
    QProgressBar *m_progressBar;
    bool m_allowCancel = true;
    bool m_cancelled = false;
};

#endif
