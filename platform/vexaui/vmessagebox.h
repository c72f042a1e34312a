#ifndef VMESSAGEBOX_H
#define VMESSAGEBOX_H

// The platform's modal message boxes. Every box passes through the dialog
// responder (VDialogResponder). Questions with a don't-ask-again name are
// skipped once the user ticked "do not ask again": the answer is kept in the
// application's configuration, group "Notification Messages", key the name.

#include "vstandardguiitem.h"

#include <QFlags>
#include <QString>

class QWidget;

namespace VMessageBox
{
enum ButtonCode { Ok = 1, Cancel = 2, Yes = 3, No = 4, Continue = 5 };

enum DialogType {
    QuestionYesNo = 1,
    WarningYesNo = 2,
    WarningContinueCancel = 3,
    WarningYesNoCancel = 4,
    Information = 5,
    Sorry = 7,
    Error = 8,
    QuestionYesNoCancel = 9
};

enum Option {
    Notify = 1, // tell the desktop's notification system too
    AllowLink = 2, // links in the text may be followed
    Dangerous = 4, // the safe button (No, Cancel) is the default
    PlainCaption = 8,
    NoExec = 16,
    WindowModal = 32
};
Q_DECLARE_FLAGS(Options, Option)

int questionYesNo(QWidget *parent, const QString &text, const QString &caption = QString(),
                  const VGuiItem &buttonYes = VStandardGuiItem::yes(),
                  const VGuiItem &buttonNo = VStandardGuiItem::no(), const QString &dontAskAgainName = QString(),
                  Options options = Notify);

int questionYesNoCancel(QWidget *parent, const QString &text, const QString &caption = QString(),
                        const VGuiItem &buttonYes = VStandardGuiItem::yes(),
                        const VGuiItem &buttonNo = VStandardGuiItem::no(),
                        const VGuiItem &buttonCancel = VStandardGuiItem::cancel(),
                        const QString &dontAskAgainName = QString(), Options options = Notify);

int warningYesNo(QWidget *parent, const QString &text, const QString &caption = QString(),
                 const VGuiItem &buttonYes = VStandardGuiItem::yes(), const VGuiItem &buttonNo = VStandardGuiItem::no(),
                 const QString &dontAskAgainName = QString(), Options options = Options(Notify | Dangerous));

int warningYesNoCancel(QWidget *parent, const QString &text, const QString &caption = QString(),
                       const VGuiItem &buttonYes = VStandardGuiItem::yes(),
                       const VGuiItem &buttonNo = VStandardGuiItem::no(),
                       const VGuiItem &buttonCancel = VStandardGuiItem::cancel(),
                       const QString &dontAskAgainName = QString(), Options options = Notify);

int warningContinueCancel(QWidget *parent, const QString &text, const QString &caption = QString(),
                          const VGuiItem &buttonContinue = VStandardGuiItem::cont(),
                          const VGuiItem &buttonCancel = VStandardGuiItem::cancel(),
                          const QString &dontAskAgainName = QString(), Options options = Notify);

void information(QWidget *parent, const QString &text, const QString &caption = QString(),
                 const QString &dontShowAgainName = QString(), Options options = Notify);

void sorry(QWidget *parent, const QString &text, const QString &caption = QString(), Options options = Notify);

void detailedSorry(QWidget *parent, const QString &text, const QString &details, const QString &caption = QString(),
                   Options options = Notify);

void error(QWidget *parent, const QString &text, const QString &caption = QString(), Options options = Notify);

void detailedError(QWidget *parent, const QString &text, const QString &details, const QString &caption = QString(),
                   Options options = Notify);

// Any of the boxes above by type; the button items not used by a type are ignored.
int messageBox(QWidget *parent, DialogType type, const QString &text, const QString &caption = QString(),
               const VGuiItem &buttonYes = VStandardGuiItem::yes(), const VGuiItem &buttonNo = VStandardGuiItem::no(),
               const VGuiItem &buttonCancel = VStandardGuiItem::cancel(),
               const QString &dontShowAskAgainName = QString(), Options options = Notify);

// The remembered answers. A yes/no question is skipped with the stored Yes or No
// in result; a continue question or an information is skipped once stored.
bool shouldBeShownYesNo(const QString &dontShowAgainName, ButtonCode &result);
bool shouldBeShownContinue(const QString &dontShowAgainName);
void saveDontShowAgainYesNo(const QString &dontShowAgainName, ButtonCode result);
void saveDontShowAgainContinue(const QString &dontShowAgainName);
// Forgets one remembered answer, or all of them.
void enableMessage(const QString &dontShowAgainName);
void enableAllMessages();
}

Q_DECLARE_OPERATORS_FOR_FLAGS(VMessageBox::Options)

#endif
