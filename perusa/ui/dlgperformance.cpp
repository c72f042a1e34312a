/*
 * Builds the form and keeps the description label in step with the chosen memory level. The button
 * group's change signal passes the id of the chosen button to the slot, which picks the text by
 * it.
 */
#include "dlgperformance.h"

#include "ui_dlgperformancebase.h"

#include <viconloader.h>
#include <vlocalizedstring.h>

DlgPerformance::DlgPerformance(QWidget *parent)
    : QWidget(parent)
{
    m_dlg = new Ui_DlgPerformanceBase();
    m_dlg->setupUi(this);

    // The label hands out its font read-only, so a copy is changed and set back.
    QFont labelFont = m_dlg->descLabel->font();
    labelFont.setWeight(75);
    m_dlg->descLabel->setFont(labelFont);

    m_dlg->cpuLabel->setPixmap(VIconLoader::global()->loadIcon(QStringLiteral("cpu"), VIconLoader::Toolbar, 32));

    // The constructor does not call the slot itself: until the first signal the label keeps the
    // form's text.
    connect(m_dlg->vcfg_MemoryLevel, &VButtonGroup::changed, this, &DlgPerformance::radioGroup_changed);
}

DlgPerformance::~DlgPerformance()
{
    delete m_dlg;
}

void DlgPerformance::radioGroup_changed(int which)
{
    // The cases must match the group's button ids; an id outside 0 to 3 leaves the previous
    // description standing.
    switch (which) {
    case 0:
        m_dlg->descLabel->setText(
            i18n("Keeps used memory as low as possible. Do not reuse anything. (For systems with low memory.)"));
        break;
    case 1:
        m_dlg->descLabel->setText(i18n("A good compromise between memory usage and speed gain. Preload next page "
                                       "and boost searches. (For systems with 256MB of memory, typically.)"));
        break;
    case 2:
        m_dlg->descLabel->setText(i18n("Keeps everything in memory. Preload next pages. Boost searches. (For "
                                       "systems with more than 512MB of memory.)"));
        break;
    case 3:
        m_dlg->descLabel->setText(i18n("Loads and keeps everything in memory. Preload all pages. (Will use at "
                                       "maximum 50% of your total memory or your free memory, whatever is bigger.)"));
        break;
    }
}
