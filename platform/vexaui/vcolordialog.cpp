#include "vcolordialog.h"

#include "vdialogresponder.h"

#include <QColorDialog>
#include <QDialog>

int VColorDialog::getColor(QColor &theColor, QWidget *parent)
{
    return getColor(theColor, QColor(), parent);
}

int VColorDialog::getColor(QColor &theColor, const QColor &defaultColor, QWidget *parent)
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
        const QColor chosen = answer.value.value<QColor>();
        theColor = chosen.isValid() ? chosen : defaultColor;
        return QDialog::Accepted;
    }
    QColorDialog dialog(theColor.isValid() ? theColor : defaultColor, parent);
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    if (dialog.exec() != QDialog::Accepted) {
        return QDialog::Rejected;
    }
    theColor = dialog.selectedColor();
    return QDialog::Accepted;
}
