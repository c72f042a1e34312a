#include "orvikhldownloaddialog.h"

#include <vlocalizedstring.h>

ZazodHlDownloadDialog::ZazodHlDownloadDialog(QWidget *parent, const char *name, bool modal)
    : VDialog(parent)
{
    setObjectName(QLatin1String(name));
    setModal(modal);
    setCaption(i18n("Highlight Download"));
    setButtons(ButtonCodes(Close));
}

ZazodHlDownloadDialog::~ZazodHlDownloadDialog()
{
}
