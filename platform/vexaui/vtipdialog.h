#ifndef VTIPDIALOG_H
#define VTIPDIALOG_H

// The tip of the day: a non-modal dialog with one tip from a tips file of the
// application's data folder. Nothing is shown when no tips file is installed.

#include "vdialog.h"

class QLabel;

class VTipDialog : public VDialog
{
    Q_OBJECT
public:
    VTipDialog(const QStringList &tips, QWidget *parent = nullptr);
    ~VTipDialog() override;

    // Shows a tip when the user wants tips at start-up (group "TipOfDay", key
    // "RunOnStart" of the application's configuration, default true) or when
    // force is set. tipFile is a data file name, empty for "<component>/tips".
    static void showTip(QWidget *parent, const QString &tipFile = QString(), bool force = false);

    // The tips of a tips file: the text of each <tip> element, in order.
    static QStringList readTips(const QString &path);

private:
    QStringList m_tips;
    int m_current = 0;
    QLabel *m_text;
};

#endif
