/*
 * Builds a page prompt around one number input that counts from one, so callers with zero-based
 * pages convert both ways, as Part::slotGoToPage() does.
 */
#include "gotopagedialog.h"

#include <vintnuminput.h>
#include <vintspinbox.h>
#include <vlocalizedstring.h>

#include <QLabel>
#include <QVBoxLayout>

namespace Perusa
{

GotoPageDialog::GotoPageDialog(QWidget *parent, int current, int max)
    : VDialog(parent)
{
    setCaption(i18n("Go to Page"));
    setButtons(Ok | Cancel);
    setDefaultButton(Ok);

    QWidget *w = new QWidget(this);
    setMainWidget(w);

    QVBoxLayout *topLayout = new QVBoxLayout(w);
    topLayout->setMargin(0);
    topLayout->setSpacing(spacingHint());
    m_input = new VIntNumInput(current, w, 10);
    // For a ten-page document the input accepts 1 to 10; slotGoToPage() turns an answer of 10 into
    // index 9.
    m_input->setRange(1, max, 1);
    m_input->spinBox()->setEditFocus(true);
    m_input->setSliderEnabled(true);

    QLabel *label = new QLabel(i18n("&Page:"), w);
    label->setBuddy(m_input);
    topLayout->addWidget(label);
    topLayout->addWidget(m_input);
    // A little bit of extra space.
    topLayout->addSpacing(spacingHint());
    topLayout->addStretch(10);
    m_input->setFocus();
}

int GotoPageDialog::getPage() const
{
    return m_input->value();
}

}
