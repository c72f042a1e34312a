/*
 * Shows a font as a sample label next to a button. A click runs VFontDialog on the current font;
 * an accepted choice is stored, displayed and then announced with fontSelected. A call to setFont
 * takes the same path without the signal.
 */
#include "vfontrequester.h"

#include "vfontdialog.h"
#include "vlocalizedstring.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

VFontRequester::VFontRequester(QWidget *parent, bool onlyFixed)
    : QWidget(parent)
    , m_onlyFixed(onlyFixed)
    , m_sampleLabel(new QLabel(this))
    , m_button(new QPushButton(i18n("Choose..."), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_sampleLabel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_sampleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(m_sampleLabel, 1);
    layout->addWidget(m_button);
    // Focus given to the field as a whole goes to the button, the part that reacts to keys.
    setFocusProxy(m_button);
    connect(m_button, &QPushButton::clicked, this, &VFontRequester::buttonClicked);
    displaySampleText();
}

QFont VFontRequester::font() const
{
    return m_selFont;
}

// Also replaces the fixed-only mode: a call without the second argument turns it off, as the
// header's default is false.
void VFontRequester::setFont(const QFont &font, bool onlyFixed)
{
    m_selFont = font;
    m_onlyFixed = onlyFixed;
    displaySampleText();
}

bool VFontRequester::isFixedOnly() const
{
    return m_onlyFixed;
}

QLabel *VFontRequester::label() const
{
    return m_sampleLabel;
}

QPushButton *VFontRequester::button() const
{
    return m_button;
}

void VFontRequester::buttonClicked()
{
    // The dialog works on a copy, so m_selFont changes only once the choice is accepted.
    QFont chosen = m_selFont;
    const VFontDialog::DisplayFlags flags = m_onlyFixed ? VFontDialog::FixedFontsOnly : VFontDialog::NoDisplayFlags;
    if (VFontDialog::getFont(chosen, flags, parentWidget()) != QDialog::Accepted)
        return;
    m_selFont = chosen;
    displaySampleText();
    emit fontSelected(m_selFont);
}

void VFontRequester::displaySampleText()
{
    m_sampleLabel->setFont(m_selFont);
    // pointSizeF() is -1 for a font sized in pixels, and the pixel size is shown instead. A font
    // set to 14 pixels therefore reads as its family followed by 14.
    const qreal size = m_selFont.pointSizeF() > 0 ? m_selFont.pointSizeF() : m_selFont.pixelSize();
    m_sampleLabel->setText(QStringLiteral("%1 %2").arg(m_selFont.family()).arg(size));
}
