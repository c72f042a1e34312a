/*
 * Holds the process-wide pointer to the installed responder and words requests as text for logs.
 * Code about to show a modal dialog asks current() first and shows the real one on null. The
 * pointer is a plain global without locking or ownership, so whoever installs a responder keeps it
 * alive.
 */
#include "vdialogresponder.h"

namespace
{
VDialogResponder *s_responder = nullptr;
}

VDialogResponder::~VDialogResponder()
{
    // Destroying a responder that has since been replaced must leave its successor installed,
    // hence the comparison.
    if (s_responder == this) {
        s_responder = nullptr;
    }
}

VDialogResponder *VDialogResponder::current()
{
    return s_responder;
}

void VDialogResponder::install(VDialogResponder *responder)
{
    s_responder = responder;
}

QString VDialogResponder::kindName(RequestKind kind)
{
    switch (kind) {
    case MessageBox:
        return QStringLiteral("message box");
    case Dialog:
        return QStringLiteral("dialog");
    case FileDialog:
        return QStringLiteral("file dialog");
    case EncodingFileDialog:
        return QStringLiteral("encoding file dialog");
    case InputDialog:
        return QStringLiteral("input dialog");
    case ColorDialog:
        return QStringLiteral("colour dialog");
    case FontDialog:
        return QStringLiteral("font dialog");
    case PrintDialog:
        return QStringLiteral("print dialog");
    case MimeTypeChooser:
        return QStringLiteral("MIME-type chooser");
    case PopupMenu:
        return QStringLiteral("popup menu");
    }
    return QStringLiteral("request");
}

QString VDialogResponder::describe(const Request &request)
{
    QString line = kindName(request.kind);
    if (!request.variant.isEmpty()) {
        line += QLatin1Char(' ') + request.variant;
    }
    // The two-argument arg() fills both markers in one pass, so a caption that itself contains
    // "%2" stays as it is.
    line += QStringLiteral(" caption \"%1\" text \"%2\"").arg(request.caption, request.text);
    if (!request.dontAskAgainName.isEmpty()) {
        line += QStringLiteral(" dont-ask-again \"%1\"").arg(request.dontAskAgainName);
    }
    return line;
}
