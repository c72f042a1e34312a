// Opening, saving and closing, encodings, file types and highlighting queries, document variables.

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

bool ZazodDocument::openFile()
{
    // Loading joins with the document line buffer.
    return false;
}

bool ZazodDocument::saveFile()
{
    return false;
}

QString ZazodDocument::mimeType()
{
    return QStringLiteral("text/plain");
}

bool ZazodDocument::setEncoding(const QString &encoding)
{
    Q_UNUSED(encoding);
    return false;
}

const QString &ZazodDocument::encoding() const
{
    static const QString none;
    return none;
}

bool ZazodDocument::documentSave()
{
    return false;
}

bool ZazodDocument::documentSaveAs()
{
    return false;
}

QString ZazodDocument::mode() const
{
    return m_fileType;
}

QString ZazodDocument::highlightingMode() const
{
    return QString();
}

QStringList ZazodDocument::modes() const
{
    return QStringList();
}

QStringList ZazodDocument::highlightingModes() const
{
    return QStringList();
}

bool ZazodDocument::setMode(const QString &name)
{
    Q_UNUSED(name);
    return false;
}

bool ZazodDocument::setHighlightingMode(const QString &name)
{
    Q_UNUSED(name);
    return false;
}

QString ZazodDocument::highlightingModeSection(int index) const
{
    Q_UNUSED(index);
    return QString();
}

QString ZazodDocument::modeSection(int index) const
{
    Q_UNUSED(index);
    return QString();
}

QString ZazodDocument::variable(const QString &name) const
{
    return m_storedVariables.value(name);
}

QString ZazodDocument::setVariable(const QString &name, const QString &value)
{
    const QString old = m_storedVariables.value(name);
    m_storedVariables.insert(name, value);
    return old;
}

bool ZazodDocument::isDataRecoveryAvailable() const
{
    return m_swapfile && m_swapfile->shouldRecover();
}

void ZazodDocument::recoverData()
{
    if (isDataRecoveryAvailable())
        m_swapfile->recover();
}

void ZazodDocument::discardDataRecovery()
{
    if (isDataRecoveryAvailable())
        m_swapfile->discard();
}

Penna::Attribute::Ptr ZazodDocument::defaultStyle(const DefaultStyle ds) const
{
    Q_UNUSED(ds);
    return Penna::Attribute::Ptr();
}

QList<Penna::HighlightInterface::AttributeBlock> ZazodDocument::lineAttributes(const unsigned int line)
{
    Q_UNUSED(line);
    return QList<AttributeBlock>();
}

QStringList ZazodDocument::embeddedHighlightingModes() const
{
    return QStringList();
}

QString ZazodDocument::highlightingModeAt(const Penna::Cursor &position)
{
    Q_UNUSED(position);
    return QString();
}

Penna::Attribute::Ptr ZazodDocument::attributeAt(const Penna::Cursor &position)
{
    Q_UNUSED(position);
    return Penna::Attribute::Ptr();
}
