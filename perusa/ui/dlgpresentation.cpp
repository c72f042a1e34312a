/*
 * Fills the screen list from screenCount() and the stored setting when the page is built, and
 * writes the user's choice back to the settings at once through screenComboChanged().
 */
#include "dlgpresentation.h"

#include "settings.h"
#include "ui_dlgpresentationbase.h"

#include <vlocalizedstring.h>

#include <QApplication>
#include <QScreen>

std::function<int()> &DlgPresentation::screenCount()
{
    static std::function<int()> count = [] { return QGuiApplication::screens().size(); };
    return count;
}

DlgPresentation::DlgPresentation(QWidget *parent)
    : QWidget(parent)
{
    m_dlg = new Ui_DlgPresentationBase();
    m_dlg->setupUi(this);

    const int screens = screenCount()();
    QStringList choices;
    choices.append(i18nc("@item:inlistbox Config dialog, presentation page, preferred screen", "Current Screen"));
    choices.append(i18nc("@item:inlistbox Config dialog, presentation page, preferred screen", "Default Screen"));
    for (int i = 0; i < screens; ++i)
        choices.append(i18nc("@item:inlistbox Config dialog, presentation page, preferred screen", "Screen %1", i));
    m_dlg->screenCombo->addItems(choices);

    const int screen = Perusa::Settings::slidesScreen();
    // Row and setting differ by 2: -2 is row 0, Current Screen, -1 is row 1 and screen 0 is row 2.
    // With two screens 1 is the highest valid value; a stored 2, left from a third screen, falls
    // back to -2 and is stored as that.
    if (screen >= -2 && screen < screens) {
        m_dlg->screenCombo->setCurrentIndex(screen + 2);
    } else {
        m_dlg->screenCombo->setCurrentIndex(0);
        Perusa::Settings::setSlidesScreen(-2);
    }

    m_dlg->vcfg_SlidesAdvanceTime->setSuffix(ki18ncp("Advance every %1 seconds", " second", " seconds"));

    connect(m_dlg->screenCombo, QOverload<int>::of(&QComboBox::activated), this, &DlgPresentation::screenComboChanged);
}

DlgPresentation::~DlgPresentation()
{
    delete m_dlg;
}

void DlgPresentation::screenComboChanged(int which)
{
    Perusa::Settings::setSlidesScreen(which - 2);
}
