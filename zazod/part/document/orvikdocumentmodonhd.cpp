// Changes of the file on disk and reloading.

#include "orvikdocument.h"
#include "orvikautoindent.h"
#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikhlmanager.h"
#include "orvikonthefly.h"
#include "orvikprinter.h"
#include "orvikswapfile.h"
#include "orviktextbuffer.h"
#include "orviktextcursor.h"
#include "orviktextrange.h"
#include "orvikundomanager.h"
#include "orvikview.h"
#include <vlocalizedstring.h>
#include <penna/editor.h>
#include <QApplication>
#include <QColor>
#include <QDBusConnection>
#include <QPixmap>

bool ZazodDocument::documentReload()
{
    return false;
}

void ZazodDocument::setModifiedOnDisk(ModifiedOnDiskReason reason)
{
    Q_UNUSED(reason);
}

void ZazodDocument::setModifiedOnDiskWarning(bool on)
{
    m_modOnHdWarning = on;
}

void ZazodDocument::slotModifiedOnDisk(Penna::View *view)
{
    Q_UNUSED(view);
}
