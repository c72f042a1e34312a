#ifndef VFONTREQUESTER_H
#define VFONTREQUESTER_H

// A font field: shows the chosen font by name and size in that font, with a
// button that opens the font chooser.

#include <QFont>
#include <QWidget>

class QLabel;
class QPushButton;

class VFontRequester : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontSelected USER true)
public:
    explicit VFontRequester(QWidget *parent = nullptr, bool onlyFixed = false);

    QFont font() const;
    // Shows the font and remembers it; emits nothing.
    void setFont(const QFont &font, bool onlyFixed = false);
    bool isFixedOnly() const;

    QLabel *label() const;
    QPushButton *button() const;

Q_SIGNALS:
    // The user picked a font in the chooser.
    void fontSelected(const QFont &font);

private Q_SLOTS:
    void buttonClicked();

private:
    void displaySampleText();

    QFont m_selFont;
    bool m_onlyFixed;
    QLabel *m_sampleLabel;
    QPushButton *m_button;
};

#endif
