#include "orvikmodeconfigpage.h"

#include "orvikglobal.h"
#include "orvikmodemanager.h"

#include <vlocalizedstring.h>

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

ModeConfigPage::ModeConfigPage(QWidget *parent)
    : ZazodConfigPage(parent)
    , m_typeCombo(new QComboBox(this))
{
    m_typeCombo->setObjectName(QStringLiteral("cmbFiletypes"));
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *label = new QLabel(i18n("&Filetype:"), this);
    label->setBuddy(m_typeCombo);
    layout->addWidget(label);
    layout->addWidget(m_typeCombo);
    layout->addStretch();
    reload();
}

ModeConfigPage::~ModeConfigPage()
{
    qDeleteAll(m_types);
}

void ModeConfigPage::apply()
{
    if (!takeChanged())
        return;
    ZazodGlobal::self()->modeManager()->save(m_types);
}

void ModeConfigPage::reload()
{
    qDeleteAll(m_types);
    m_types.clear();
    m_typeCombo->clear();
    // Copies, so that the registry's own list may be rebuilt meanwhile.
    for (const ZazodFileType *type : ZazodGlobal::self()->modeManager()->list()) {
        ZazodFileType *copy = new ZazodFileType(*type);
        m_types.append(copy);
        m_typeCombo->addItem(copy->sectionTranslated().isEmpty()
                                 ? copy->nameTranslated()
                                 : copy->sectionTranslated() + QLatin1Char('/') + copy->nameTranslated());
    }
}

void ModeConfigPage::reset()
{
    reload();
}

void ModeConfigPage::defaults()
{
    reload();
}
