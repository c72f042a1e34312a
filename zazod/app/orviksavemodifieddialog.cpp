#include "orviksavemodifieddialog.h"

#include <penna/document.h>

#include <QLabel>

ZazodSaveModifiedDialog::ZazodSaveModifiedDialog(QWidget *parent, const QList<Penna::Document *> &documents)
    : VDialog(parent)
    , m_documents(documents)
{
    setCaption(QStringLiteral("Save Documents"));
    setButtons(Yes | No | Cancel);
    setButtonText(Yes, QStringLiteral("&Save Selected"));
    setButtonText(No, QStringLiteral("&Do Not Save"));
    QStringList names;
    for (Penna::Document *doc : documents) {
        names << doc->documentName();
    }
    setMainWidget(new QLabel(QStringLiteral("The following documents have been modified. Do you want to save them "
                                            "before closing?\n\n")
                                 + names.join(QLatin1Char('\n')),
                             this));
    connect(this, &VDialog::buttonClicked, this, [this](VDialog::ButtonCode code) { done(code); });
}

ZazodSaveModifiedDialog::~ZazodSaveModifiedDialog() = default;

bool ZazodSaveModifiedDialog::queryClose(QWidget *parent, const QList<Penna::Document *> &documents)
{
    ZazodSaveModifiedDialog dialog(parent, documents);
    const int result = dialog.exec();
    if (result == No) {
        return true;
    }
    if (result != Yes) {
        return false;
    }
    for (Penna::Document *doc : documents) {
        if (doc->isModified() && !doc->documentSave()) {
            return false;
        }
    }
    return true;
}
