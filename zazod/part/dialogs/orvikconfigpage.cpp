#include "orvikconfigpage.h"

#include "orvikdebugareas.h"

#include <vdebug.h>

#include <QCursor>
#include <QWhatsThis>

ZazodConfigPage::ZazodConfigPage(QWidget *parent, const char *name)
    : Penna::ConfigPage(parent)
{
    Q_UNUSED(name);
    connect(this, &Penna::ConfigPage::changed, this, &ZazodConfigPage::somethingHasChanged);
}

ZazodConfigPage::~ZazodConfigPage() = default;

void ZazodConfigPage::slotChanged()
{
    emit changed();
}

void ZazodConfigPage::somethingHasChanged()
{
    m_changed = true;
    vDebug(ZazodDebugArea::General) << "TEST: something changed on the config page: " << this;
}

void ZazodConfigPage::showWhatsThis(const QString &text)
{
    QWhatsThis::showText(QCursor::pos(), text);
}

bool ZazodConfigPage::takeChanged()
{
    if (!m_changed)
        return false;
    m_changed = false;
    return true;
}
