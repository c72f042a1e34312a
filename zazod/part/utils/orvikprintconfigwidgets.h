#ifndef ORVIK_PRINTCONFIGWIDGETS_H
#define ORVIK_PRINTCONFIGWIDGETS_H

// The three option pages printing adds to the print dialog: text settings,
// header and footer, and layout. Each restores its choices from the
// application's configuration ("Zazod Print Settings") when built and
// stores them again when destroyed, so one run's choices are the next one's
// defaults, also when the dialog is cancelled.

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include <vconfiggroup.h>

class QCheckBox;
class QGroupBox;
class QLabel;
class VColorButton;
class VComboBox;
class VIntSpinBox;
class VLineEdit;

// The subgroup `page` ("Text", "HeaderFooter", "Layout", "Margins") of the
// print settings in the application's configuration.
VConfigGroup zazodPrintSettings(const char *page);

class ZazodPrintTextSettings : public QWidget
{
    Q_OBJECT
public:
    explicit ZazodPrintTextSettings(QWidget *parent = nullptr);
    ~ZazodPrintTextSettings() override;

    bool printLineNumbers() const;
    // The legend of the highlighting's text styles.
    bool printGuide() const;

private:
    void readSettings();
    void writeSettings();

    QCheckBox *cbLineNumbers;
    QCheckBox *cbGuide;
};

class ZazodPrintHeaderFooter : public QWidget
{
    Q_OBJECT
public:
    explicit ZazodPrintHeaderFooter(QWidget *parent = nullptr);
    ~ZazodPrintHeaderFooter() override;

    QFont font() const;

    bool useHeader() const;
    // Left, centre and right.
    QStringList headerFormat() const;
    QColor headerForeground() const;
    QColor headerBackground() const;
    bool useHeaderBackground() const;

    bool useFooter() const;
    QStringList footerFormat() const;
    QColor footerForeground() const;
    QColor footerBackground() const;
    bool useFooterBackground() const;

public Q_SLOTS:
    void setHFFont();
    // The line edits' context menu with the placeholder submenu.
    void showContextMenu(const QPoint &pos);

private:
    void readSettings();
    void writeSettings();
    void setPreviewFont(const QFont &font);

    QCheckBox *cbEnableHeader;
    QCheckBox *cbEnableFooter;
    QLabel *lFontPreview;
    QGroupBox *gbHeader;
    QGroupBox *gbFooter;
    VLineEdit *leHeaderLeft;
    VLineEdit *leHeaderCenter;
    VLineEdit *leHeaderRight;
    VColorButton *kcbtnHeaderFg;
    VColorButton *kcbtnHeaderBg;
    QCheckBox *cbHeaderEnableBgColor;
    VLineEdit *leFooterLeft;
    VLineEdit *leFooterCenter;
    VLineEdit *leFooterRight;
    VColorButton *kcbtnFooterFg;
    VColorButton *kcbtnFooterBg;
    QCheckBox *cbFooterEnableBgColor;
    QFont m_font;
};

class ZazodPrintLayout : public QWidget
{
    Q_OBJECT
public:
    explicit ZazodPrintLayout(QWidget *parent = nullptr);
    ~ZazodPrintLayout() override;

    // The raw name of the chosen colour schema; empty when none is chosen.
    QString colorScheme() const;
    bool useBackground() const;
    bool useBox() const;
    int boxWidth() const;
    int boxMargin() const;
    QColor boxColor() const;

private:
    void readSettings();
    void writeSettings();

    VComboBox *cmbSchema;
    QCheckBox *cbEnableBox;
    QCheckBox *cbDrawBackground;
    QGroupBox *gbBoxProps;
    VIntSpinBox *sbBoxWidth;
    VIntSpinBox *sbBoxMargin;
    VColorButton *kcbtnBoxColor;
};

#endif
