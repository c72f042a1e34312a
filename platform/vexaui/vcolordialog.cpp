/*
 * Asks the user for a colour through one private routine, which the public calls reach with
 * different arguments. A current dialog responder answers in place of a window; without one, a
 * modal chooser runs. The caller's colour serves as the starting value and is written only when
 * the result is Accepted.
 */
#include "vcolordialog.h"

#include "vdialogresponder.h"
#include "vlocalizedstring.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

int VColorDialog::getColor(QColor &theColor, QWidget *parent)
{
    return getColor(theColor, QColor(), parent);
}

int VColorDialog::getColor(QColor &theColor, const QColor &defaultColor, QWidget *parent)
{
    return run(theColor, defaultColor, parent, false);
}

int VColorDialog::getColorOrDefault(QColor &theColor, const QColor &defaultColor, QWidget *parent)
{
    return run(theColor, defaultColor, parent, true);
}

// answerDefault decides how a default choice is reported: true gives an invalid colour, false puts
// defaultColor in its place.
int VColorDialog::run(QColor &theColor, const QColor &defaultColor, QWidget *parent, bool answerDefault)
{
    if (VDialogResponder *responder = VDialogResponder::current()) {
        VDialogResponder::Request request;
        request.kind = VDialogResponder::ColorDialog;
        request.variant = QStringLiteral("getColor");
        request.initialValue = theColor;
        request.details = defaultColor.isValid() ? defaultColor.name(QColor::HexArgb) : QString();
        request.parent = parent;
        const VDialogResponder::Answer answer = responder->respond(request);
        if (answer.result != QDialog::Accepted) {
            return QDialog::Rejected;
        }
        // An invalid answer is the default choice.
        const QColor chosen = answer.value.value<QColor>();
        // With a red default and an invalid answer, getColor yields red while getColorOrDefault
        // yields the invalid colour.
        theColor = chosen.isValid() || answerDefault ? chosen : defaultColor;
        return QDialog::Accepted;
    }
    // No extra button is needed when the caller does not ask to be told of the default choice or
    // has no valid default. defaultColor then only seeds the dialog if theColor is invalid.
    if (!answerDefault || !defaultColor.isValid()) {
        QColorDialog dialog(theColor.isValid() ? theColor : defaultColor, parent);
        dialog.setOption(QColorDialog::ShowAlphaChannel, false);
        if (dialog.exec() != QDialog::Accepted) {
            return QDialog::Rejected;
        }
        theColor = dialog.selectedColor();
        return QDialog::Accepted;
    }

    // The toolkit's chooser, embedded, with a button for the default choice.
    QDialog dialog(parent);
    QVBoxLayout *layout = new QVBoxLayout(&dialog);
    QColorDialog *chooser = new QColorDialog(theColor.isValid() ? theColor : defaultColor, &dialog);
    // A QColorDialog is a window of its own unless its flags say otherwise; as a plain widget it
    // sits in the layout.
    chooser->setWindowFlags(Qt::Widget);
    // The outer box supplies the buttons, and a native dialog could not be embedded.
    chooser->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    layout->addWidget(chooser);
    QDialogButtonBox *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton *useDefault = buttons->addButton(i18n("Default"), QDialogButtonBox::ResetRole);
    layout->addWidget(buttons);
    bool tookDefault = false;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Capturing locals by reference works because exec() returns before they go out of scope.
    QObject::connect(useDefault, &QPushButton::clicked, &dialog, [&dialog, &tookDefault]() {
        tookDefault = true;
        dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted) {
        return QDialog::Rejected;
    }
    theColor = tookDefault ? QColor() : chooser->currentColor();
    return QDialog::Accepted;
}
