/*
 * Asks for a font in one of two ways and reports the outcome as a dialog code. When a current
 * VDialogResponder exists, the question goes to it as a request and no dialog is built; otherwise
 * a modal QFontDialog runs. In both branches theFont is written only on acceptance.
 */
#include "vfontdialog.h"

#include "vdialogresponder.h"

#include <QDialog>
#include <QFontDialog>

int VFontDialog::getFont(QFont &theFont, const DisplayFlags &flags, QWidget *parent,
                         Qt::CheckState *sizeIsRelativeState)
{
    Q_UNUSED(sizeIsRelativeState)
    if (VDialogResponder *responder = VDialogResponder::current()) {
        VDialogResponder::Request request;
        request.kind = VDialogResponder::FontDialog;
        request.variant = QStringLiteral("getFont");
        // The request carries the starting font and the flags as a plain int, so a responder sees
        // what the dialog would have been given.
        request.initialValue = theFont;
        request.options = int(flags);
        request.parent = parent;
        const VDialogResponder::Answer answer = responder->respond(request);
        if (answer.result != QDialog::Accepted) {
            return QDialog::Rejected;
        }
        // An accepted answer that holds no font still counts as accepted and leaves theFont as the
        // caller passed it.
        if (answer.value.canConvert<QFont>()) {
            theFont = answer.value.value<QFont>();
        }
        return QDialog::Accepted;
    }
    QFontDialog dialog(theFont, parent);
    if (flags & FixedFontsOnly) {
        dialog.setOption(QFontDialog::MonospacedFonts, true);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return QDialog::Rejected;
    }
    theFont = dialog.selectedFont();
    return QDialog::Accepted;
}
