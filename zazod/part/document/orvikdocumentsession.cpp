// Session settings.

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

void ZazodDocument::readSessionConfig(const VConfigGroup &config)
{
    Q_UNUSED(config);
}

void ZazodDocument::writeSessionConfig(VConfigGroup &config)
{
    Q_UNUSED(config);
}

void ZazodDocument::readParameterizedSessionConfig(const VConfigGroup &config, unsigned long configParameters)
{
    Q_UNUSED(config);
    Q_UNUSED(configParameters);
}

void ZazodDocument::writeParameterizedSessionConfig(VConfigGroup &config, unsigned long configParameters)
{
    Q_UNUSED(config);
    Q_UNUSED(configParameters);
}
