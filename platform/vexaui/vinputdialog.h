#ifndef VINPUTDIALOG_H
#define VINPUTDIALOG_H

// Text questions to the user, one line or several, through the dialog
// responder.

#include <QString>
#include <QStringList>

class QValidator;
class QWidget;

namespace VInputDialog
{
// The text the user typed; *ok tells whether the dialog was accepted (an
// empty answer counts). On cancel the result is empty.
QString getText(const QString &caption, const QString &label, const QString &value = QString(), bool *ok = nullptr,
                QWidget *parent = nullptr, QValidator *validator = nullptr, const QString &mask = QString(),
                const QString &whatsThis = QString(), const QStringList &completionList = QStringList());

// Several lines of text; an "InputDialog" request of variant
// "getMultiLineText". *ok and the result as for getText.
QString getMultiLineText(const QString &caption, const QString &label, const QString &value = QString(),
                         bool *ok = nullptr, QWidget *parent = nullptr);
}

#endif
