#ifndef VDIALOGRESPONDER_H
#define VDIALOGRESPONDER_H

// The one process-wide seam every modal request of the platform passes through:
// message boxes, dialogs run with exec(), file, input, colour, font, print and
// MIME-type dialogs, and popup menus run with VMenu::execPopup. Without an installed responder the real dialog is shown;
// a test installs one that answers from a script, without an event loop.

#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

class VDialogResponder
{
public:
    enum RequestKind {
        MessageBox = 0,
        Dialog,
        FileDialog,
        EncodingFileDialog,
        InputDialog,
        ColorDialog,
        FontDialog,
        PrintDialog,
        MimeTypeChooser,
        PopupMenu
    };

    // What a modal request shows: recorded by a test responder.
    struct Request {
        RequestKind kind = MessageBox;
        QString variant; // "warningContinueCancel", "getSaveUrl", the dialog class, ...
        QString caption;
        QString text;
        QString details;
        QStringList buttons; // button texts, in the order they are offered
        QString dontAskAgainName;
        int options = 0;
        QVariant initialValue; // the preset colour, font, text, URL or selection
        QWidget *parent = nullptr;
        QWidget *dialog = nullptr; // the dialog object itself, when there is one
            // (the menu of a popup-menu request)
    };

    // How a request is answered. result is the request's own code: a
    // VMessageBox::ButtonCode, a QDialog::DialogCode or a dialog's done() value.
    struct Answer {
        int result = 0;
        QVariant value; // chosen file(s), text, colour, font, MIME types;
            // for a popup menu the text of the entry chosen
            // ("Sub-menu/Entry" inside a sub-menu; the part
            // before a tab is enough), empty to dismiss it
        QString encoding; // for the encoding file dialogs
        bool dontAskAgain = false; // the user ticked "do not ask again"
        // Runs on the dialog before the result is taken (fill fields, press
        // buttons); when set, its return value is the result.
        std::function<int(QWidget *dialog)> interact;
    };

    virtual ~VDialogResponder();

    // Answers one request; called instead of showing a dialog.
    virtual Answer respond(const Request &request) = 0;

    // The installed responder, or null when real dialogs are shown.
    static VDialogResponder *current();
    // Installs a responder (null: real dialogs again); not owned.
    static void install(VDialogResponder *responder);

    static QString kindName(RequestKind kind);
    // One line naming the request, for failures and logs.
    static QString describe(const Request &request);
};

#endif
