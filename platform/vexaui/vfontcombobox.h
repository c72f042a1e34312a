#ifndef VFONTCOMBOBOX_H
#define VFONTCOMBOBOX_H

// A combo box of font families.

#include <QFontComboBox>

class VFontComboBox : public QFontComboBox
{
    Q_OBJECT
public:
    explicit VFontComboBox(QWidget *parent = nullptr);
    ~VFontComboBox() override;

    void setOnlyFixed(bool onlyFixed);
};

#endif
