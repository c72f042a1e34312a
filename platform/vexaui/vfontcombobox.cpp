/*
 * A QFontComboBox with one switch, which selects between monospaced families and all of them.
 */
#include "vfontcombobox.h"

VFontComboBox::VFontComboBox(QWidget *parent)
    : QFontComboBox(parent)
{
}

VFontComboBox::~VFontComboBox() = default;

void VFontComboBox::setOnlyFixed(bool onlyFixed)
{
    setFontFilters(onlyFixed ? QFontComboBox::MonospacedFonts : QFontComboBox::AllFonts);
}
