/*
 * Puts up modal message boxes, or hands them to the installed dialog responder, and remembers
 * answers the user does not want to give again. The public functions build a button list and pass
 * it to question() when there is a choice to make, or go through notice() when OK is the only
 * button. Both ask the notification store first and return without a box if the stored value
 * settles the matter. Otherwise run() obtains the answer, and it is stored afterwards if the
 * don't-ask-again option was ticked. The store is the only state kept between calls.
 */
#include "vmessagebox.h"

#include "vdialogresponder.h"
#include "vlocalizedstring.h"
#include "vnotificationstore_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

namespace VMessageBox
{
namespace
{
// Pairs what a button looks like with the code its box returns. Order in a button list matters:
// the first entry is the default button unless Dangerous is set.
struct Button {
    VGuiItem item;
    ButtonCode code;
};

// The name a responder receives in Request::variant, so changing a string here changes what
// responders see. Whether a sorry or error box counts as detailed depends on the details text, not
// on the function called: detailedError() with empty details is reported as "error".
const char *variantName(DialogType type, bool withDetails)
{
    switch (type) {
    case QuestionYesNo:
        return "questionYesNo";
    case QuestionYesNoCancel:
        return "questionYesNoCancel";
    case WarningYesNo:
        return "warningYesNo";
    case WarningYesNoCancel:
        return "warningYesNoCancel";
    case WarningContinueCancel:
        return "warningContinueCancel";
    case Information:
        return "information";
    case Sorry:
        return withDetails ? "detailedSorry" : "sorry";
    case Error:
        return withDetails ? "detailedError" : "error";
    }
    return "messageBox";
}

// Used for a shown box whose caller gave no caption. A value outside the enum gets an empty
// caption.
QString defaultCaption(DialogType type)
{
    switch (type) {
    case QuestionYesNo:
    case QuestionYesNoCancel:
        return i18n("Question");
    case WarningYesNo:
    case WarningYesNoCancel:
    case WarningContinueCancel:
        return i18n("Warning");
    case Information:
        return i18n("Information");
    case Sorry:
        return i18n("Sorry");
    case Error:
        return i18n("Error");
    }
    return QString();
}

// Sorry shares the warning icon; only Error gets the critical one.
QMessageBox::Icon iconFor(DialogType type)
{
    switch (type) {
    case QuestionYesNo:
    case QuestionYesNoCancel:
        return QMessageBox::Question;
    case WarningYesNo:
    case WarningYesNoCancel:
    case WarningContinueCancel:
    case Sorry:
        return QMessageBox::Warning;
    case Information:
        return QMessageBox::Information;
    case Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The role tells QMessageBox where the platform places the button. It does not decide the result,
// which run() looks up by button pointer.
QMessageBox::ButtonRole roleFor(ButtonCode code)
{
    switch (code) {
    case Yes:
        return QMessageBox::YesRole;
    case No:
        return QMessageBox::NoRole;
    case Cancel:
        return QMessageBox::RejectRole;
    case Ok:
    case Continue:
        return QMessageBox::AcceptRole;
    }
    return QMessageBox::ActionRole;
}

// The button chosen when the user closes the box without pressing one.
ButtonCode escapeCode(const QList<Button> &buttons)
{
    // Cancel needs a full pass of its own before No is considered. In the list Yes, No, Cancel a
    // single loop testing for both would stop at No, and closing the box would then count as an
    // answer.
    for (const Button &b : buttons) {
        if (b.code == Cancel) {
            return Cancel;
        }
    }
    for (const Button &b : buttons) {
        if (b.code == No) {
            return No;
        }
    }
    // Reached when there is neither Cancel nor No, as in a notice, where the only button, Ok, also
    // serves as the escape button.
    return buttons.isEmpty() ? Ok : buttons.first().code;
}

// With Dangerous, Enter and Escape both lead to the same harmless button. warningYesNo() has the
// flag in its default options, so No is preselected there; questionYesNo() does not, so Yes is
// preselected while Escape still means No.
ButtonCode defaultCode(const QList<Button> &buttons, Options options)
{
    if (options & Dangerous) {
        return escapeCode(buttons);
    }
    return buttons.isEmpty() ? Ok : buttons.first().code;
}

// Shows or delegates one box; returns the button and whether the user ticked
// the don't-ask-again option.
ButtonCode run(QWidget *parent, DialogType type, const QString &text, const QString &caption, const QString &details,
               const QList<Button> &buttons, const QString &dontAskName, Options options, bool *dontAskAgain)
{
    *dontAskAgain = false;
    // With a responder installed no QMessageBox is created. This branch either returns one of the
    // offered codes or ends in qFatal, so it never falls through to the real box.
    if (VDialogResponder *responder = VDialogResponder::current()) {
        VDialogResponder::Request request;
        request.kind = VDialogResponder::MessageBox;
        request.variant = QLatin1String(variantName(type, !details.isEmpty()));
        // The caption goes out as the caller gave it. An empty one stays empty here, whereas the
        // shown box replaces it with defaultCaption().
        request.caption = caption;
        request.text = text;
        request.details = details;
        for (const Button &b : buttons) {
            request.buttons << b.item.text();
        }
        request.dontAskAgainName = dontAskName;
        request.options = int(options);
        request.parent = parent;
        const VDialogResponder::Answer answer = responder->respond(request);
        // With a single button there is nothing to choose, so the result in the answer is not
        // looked at and a responder may leave it at any value.
        if (buttons.size() == 1) {
            *dontAskAgain = answer.dontAskAgain;
            return buttons.first().code;
        }
        // The answer has to name a button of this box. Ok in reply to a Yes/No question, for
        // example, matches nothing and runs into the qFatal below.
        for (const Button &b : buttons) {
            if (b.code == answer.result) {
                *dontAskAgain = answer.dontAskAgain;
                return b.code;
            }
        }
        // An answer that does not fit stops the program with a description of the request, rather
        // than letting the caller go on with a code it never offered.
        qFatal("Message box answered with button code %d, which it does not offer: %s", answer.result,
               qPrintable(VDialogResponder::describe(request)));
    }

    QMessageBox box(iconFor(type), caption.isEmpty() ? defaultCaption(type) : caption, text, QMessageBox::NoButton,
                    parent);
    // Text that looks like markup is rendered as rich text, so a caller who wants such characters
    // shown literally has to escape them first.
    box.setTextFormat(Qt::AutoText);
    if (options & AllowLink) {
        box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    }
    // Has to be set before exec(), which otherwise makes the box application modal. With it, only
    // the parent window and its ancestors are blocked.
    if (options & WindowModal) {
        box.setWindowModality(Qt::WindowModal);
    }
    if (!details.isEmpty()) {
        box.setDetailedText(details);
    }
    // Maps each created button back to its code. The return value of QMessageBox::exec() is no
    // help here, because buttons added with their own text have no standard button value.
    QHash<QAbstractButton *, ButtonCode> codes;
    const ButtonCode defaultButton = defaultCode(buttons, options);
    const ButtonCode escape = escapeCode(buttons);
    for (const Button &b : buttons) {
        QPushButton *button = box.addButton(b.item.text(), roleFor(b.code));
        b.item.apply(button);
        codes.insert(button, b.code);
        if (b.code == defaultButton) {
            box.setDefaultButton(button);
        }
        // One button can be both default and escape: No in a Dangerous Yes/No box, or the lone Ok
        // of a notice.
        if (b.code == escape) {
            box.setEscapeButton(button);
        }
    }
    QCheckBox *check = nullptr;
    if (!dontAskName.isEmpty()) {
        // Created without a parent because setCheckBox() takes ownership. It dies with the box at
        // the end of this function, so its state must be read before returning.
        check = new QCheckBox(type == Information ? i18n("Do not show this message again") : i18n("Do not ask again"));
        box.setCheckBox(check);
    }
    box.exec();
    // Closing the window counts as the escape button, and the fallback value gives the same code
    // if no known button is reported.
    const ButtonCode chosen = codes.value(box.clickedButton(), escape);
    *dontAskAgain = check && check->isChecked();
    return chosen;
}

// Returns the chosen code, or the stored one without any box. For example, a user who ticks the
// option and presses No leaves "no" in the store, and the next call with the same name returns No
// at once. An empty name turns off both the lookup and the check box.
int question(QWidget *parent, DialogType type, const QString &text, const QString &caption,
             const QList<Button> &buttons, const QString &dontAskName, Options options)
{
    // Continue/Cancel questions are stored differently from Yes/No ones: only the fact that the
    // user wants to go on is kept, so lookup and saving both have to branch on this.
    const bool continueKind = type == WarningContinueCancel;
    if (!dontAskName.isEmpty()) {
        if (continueKind) {
            if (!shouldBeShownContinue(dontAskName)) {
                return Continue;
            }
        } else {
            // The initial value is only a placeholder. It is returned only after
            // shouldBeShownYesNo() has reported false, and by then that function has overwritten
            // it.
            ButtonCode stored = Yes;
            if (!shouldBeShownYesNo(dontAskName, stored)) {
                return stored;
            }
        }
    }
    bool dontAskAgain = false;
    const ButtonCode chosen = run(parent, type, text, caption, QString(), buttons, dontAskName, options, &dontAskAgain);
    if (dontAskAgain && !dontAskName.isEmpty()) {
        // Cancel is never remembered: it does not answer the question.
        if (continueKind && chosen == Continue) {
            saveDontShowAgainContinue(dontAskName);
        } else if (!continueKind && (chosen == Yes || chosen == No)) {
            saveDontShowAgainYesNo(dontAskName, chosen);
        }
    }
    return chosen;
}

// Runs a box with a single Ok button. It shares the continue kind of storage: once the option is
// ticked, "false" is written under the name and later calls return before run().
void notice(QWidget *parent, DialogType type, const QString &text, const QString &details, const QString &caption,
            const QString &dontShowName, Options options)
{
    if (!dontShowName.isEmpty() && !shouldBeShownContinue(dontShowName)) {
        return;
    }
    bool dontShowAgain = false;
    run(parent, type, text, caption, details, {Button{VStandardGuiItem::ok(), Ok}}, dontShowName, options,
        &dontShowAgain);
    if (dontShowAgain && !dontShowName.isEmpty()) {
        saveDontShowAgainContinue(dontShowName);
    }
}
}

int questionYesNo(QWidget *parent, const QString &text, const QString &caption, const VGuiItem &buttonYes,
                  const VGuiItem &buttonNo, const QString &dontAskAgainName, Options options)
{
    return question(parent, QuestionYesNo, text, caption, {{buttonYes, Yes}, {buttonNo, No}}, dontAskAgainName,
                    options);
}

int questionYesNoCancel(QWidget *parent, const QString &text, const QString &caption, const VGuiItem &buttonYes,
                        const VGuiItem &buttonNo, const VGuiItem &buttonCancel, const QString &dontAskAgainName,
                        Options options)
{
    return question(parent, QuestionYesNoCancel, text, caption,
                    {{buttonYes, Yes}, {buttonNo, No}, {buttonCancel, Cancel}}, dontAskAgainName, options);
}

int warningYesNo(QWidget *parent, const QString &text, const QString &caption, const VGuiItem &buttonYes,
                 const VGuiItem &buttonNo, const QString &dontAskAgainName, Options options)
{
    return question(parent, WarningYesNo, text, caption, {{buttonYes, Yes}, {buttonNo, No}}, dontAskAgainName, options);
}

int warningYesNoCancel(QWidget *parent, const QString &text, const QString &caption, const VGuiItem &buttonYes,
                       const VGuiItem &buttonNo, const VGuiItem &buttonCancel, const QString &dontAskAgainName,
                       Options options)
{
    return question(parent, WarningYesNoCancel, text, caption,
                    {{buttonYes, Yes}, {buttonNo, No}, {buttonCancel, Cancel}}, dontAskAgainName, options);
}

int warningContinueCancel(QWidget *parent, const QString &text, const QString &caption, const VGuiItem &buttonContinue,
                          const VGuiItem &buttonCancel, const QString &dontAskAgainName, Options options)
{
    return question(parent, WarningContinueCancel, text, caption, {{buttonContinue, Continue}, {buttonCancel, Cancel}},
                    dontAskAgainName, options);
}

void information(QWidget *parent, const QString &text, const QString &caption, const QString &dontShowAgainName,
                 Options options)
{
    notice(parent, Information, text, QString(), caption, dontShowAgainName, options);
}

// No don't-show-again name is passed on, so this box has no check box and is shown on each call;
// the same holds for the detailed and error variants below.
void sorry(QWidget *parent, const QString &text, const QString &caption, Options options)
{
    notice(parent, Sorry, text, QString(), caption, QString(), options);
}

void detailedSorry(QWidget *parent, const QString &text, const QString &details, const QString &caption,
                   Options options)
{
    notice(parent, Sorry, text, details, caption, QString(), options);
}

void error(QWidget *parent, const QString &text, const QString &caption, Options options)
{
    notice(parent, Error, text, QString(), caption, QString(), options);
}

void detailedError(QWidget *parent, const QString &text, const QString &details, const QString &caption,
                   Options options)
{
    notice(parent, Error, text, details, caption, QString(), options);
}

// Picks the box by its type at run time. Boxes without a choice return Ok, so the caller gets a
// valid code for each type.
int messageBox(QWidget *parent, DialogType type, const QString &text, const QString &caption, const VGuiItem &buttonYes,
               const VGuiItem &buttonNo, const VGuiItem &buttonCancel, const QString &dontShowAskAgainName,
               Options options)
{
    switch (type) {
    case QuestionYesNo:
        return questionYesNo(parent, text, caption, buttonYes, buttonNo, dontShowAskAgainName, options);
    case QuestionYesNoCancel:
        return questionYesNoCancel(parent, text, caption, buttonYes, buttonNo, buttonCancel, dontShowAskAgainName,
                                   options);
    case WarningYesNo:
        return warningYesNo(parent, text, caption, buttonYes, buttonNo, dontShowAskAgainName, options);
    case WarningYesNoCancel:
        return warningYesNoCancel(parent, text, caption, buttonYes, buttonNo, buttonCancel, dontShowAskAgainName,
                                  options);
    case WarningContinueCancel:
        // This type has no parameter of its own for Continue: buttonYes supplies the look of that
        // button, but the returned code is Continue, not Yes.
        return warningContinueCancel(parent, text, caption, buttonYes, buttonCancel, dontShowAskAgainName, options);
    case Information:
        information(parent, text, caption, dontShowAskAgainName, options);
        return Ok;
    case Sorry:
        sorry(parent, text, caption, options);
        return Ok;
    case Error:
        error(parent, text, caption, options);
        return Ok;
    }
    // Reached only with a value outside the enum; no box is shown and the caller sees a cancelled
    // one.
    return Cancel;
}

// Returns false when a stored answer makes the question needless, and only then writes result;
// otherwise the caller's variable is left alone.
bool shouldBeShownYesNo(const QString &dontShowAgainName, ButtonCode &result)
{
    if (dontShowAgainName.isEmpty()) {
        return true;
    }
    const QString value = VNotificationStore::read(dontShowAgainName).toLower();
    // Besides the "yes" and "no" written here, "true" and "false" are understood, in any letter
    // case. Since continue questions and notices store "false", a name must not be shared between
    // the two kinds: a ticked notice would make a Yes/No question answer No.
    if (value == QLatin1String("yes") || value == QLatin1String("true")) {
        result = Yes;
        return false;
    }
    if (value == QLatin1String("no") || value == QLatin1String("false")) {
        result = No;
        return false;
    }
    return true;
}

// Only "false" suppresses the box. Any other stored value, "yes" and "no" included, lets it
// appear.
bool shouldBeShownContinue(const QString &dontShowAgainName)
{
    if (dontShowAgainName.isEmpty()) {
        return true;
    }
    return VNotificationStore::read(dontShowAgainName).toLower() != QLatin1String("false");
}

// Every code except Yes is stored as "no", so callers must filter out Cancel first, as question()
// does.
void saveDontShowAgainYesNo(const QString &dontShowAgainName, ButtonCode result)
{
    if (dontShowAgainName.isEmpty()) {
        return;
    }
    VNotificationStore::write(dontShowAgainName, result == Yes ? QStringLiteral("yes") : QStringLiteral("no"));
}

// Stores "false" in the sense of "do not show", the one value shouldBeShownContinue() looks for.
void saveDontShowAgainContinue(const QString &dontShowAgainName)
{
    if (dontShowAgainName.isEmpty()) {
        return;
    }
    VNotificationStore::write(dontShowAgainName, QStringLiteral("false"));
}

// Removes the entry instead of writing a value, so it works for both kinds of stored answer.
void enableMessage(const QString &dontShowAgainName)
{
    VNotificationStore::remove(dontShowAgainName);
}

void enableAllMessages()
{
    VNotificationStore::removeAll();
}
}
