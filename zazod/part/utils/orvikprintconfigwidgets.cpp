#include "orvikprintconfigwidgets.h"

#include "orvikglobal.h"
#include "orvikschemamanager.h"

#include <vcolorbutton.h>
#include <vcombobox.h>
#include <vfontdialog.h>
#include <vglobal.h>
#include <vicon.h>
#include <vintspinbox.h>
#include <vlineedit.h>
#include <vlocalizedstring.h>
#include <vmenu.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

VConfigGroup zazodPrintSettings(const char *page)
{
    const VConfigGroup settings(VGlobal::config(), QStringLiteral("Zazod Print Settings"));
    return VConfigGroup(&settings, QLatin1String(page));
}

// ---------------------------------------------------------------- text settings

ZazodPrintTextSettings::ZazodPrintTextSettings(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(i18n("Te&xt Settings"));
    QVBoxLayout *layout = new QVBoxLayout(this);
    cbLineNumbers = new QCheckBox(i18n("Print line &numbers"), this);
    layout->addWidget(cbLineNumbers);
    cbGuide = new QCheckBox(i18n("Print &legend"), this);
    layout->addWidget(cbGuide);
    layout->addStretch(1);

    cbLineNumbers->setWhatsThis(
        i18n("<p>If enabled, line numbers will be printed on the left side of the page(s).</p>"));
    cbGuide->setWhatsThis(i18n("<p>Print a box displaying typographical conventions for the document type, as "
                               "defined by the syntax highlighting being used.</p>"));
    readSettings();
}

ZazodPrintTextSettings::~ZazodPrintTextSettings()
{
    writeSettings();
}

bool ZazodPrintTextSettings::printLineNumbers() const
{
    return cbLineNumbers->isChecked();
}

bool ZazodPrintTextSettings::printGuide() const
{
    return cbGuide->isChecked();
}

void ZazodPrintTextSettings::readSettings()
{
    const VConfigGroup group = zazodPrintSettings("Text");
    cbLineNumbers->setChecked(group.readEntry("LineNumbers", false));
    cbGuide->setChecked(group.readEntry("Legend", false));
}

void ZazodPrintTextSettings::writeSettings()
{
    VConfigGroup group = zazodPrintSettings("Text");
    group.writeEntry("LineNumbers", printLineNumbers());
    group.writeEntry("Legend", printGuide());
    group.config()->sync();
}

// ---------------------------------------------------------------- header and footer

namespace
{
const char s_tagList[] =
    "<ul><li><tt>%u</tt>: current user name</li><li><tt>%d</tt>: complete date/time in short format</li>"
    "<li><tt>%D</tt>: complete date/time in long format</li><li><tt>%h</tt>: current time</li>"
    "<li><tt>%y</tt>: current date in short format</li><li><tt>%Y</tt>: current date in long format</li>"
    "<li><tt>%f</tt>: file name</li><li><tt>%U</tt>: full URL of the document</li>"
    "<li><tt>%p</tt>: page number</li><li><tt>%P</tt>: total amount of pages</li></ul><br />";

struct Placeholder {
    const char *label;
    const char *tag;
};

const Placeholder s_placeholders[] = {
    {"Current User Name", "%u"},
    {"Complete Date/Time (short format)", "%d"},
    {"Complete Date/Time (long format)", "%D"},
    {"Current Time", "%h"},
    {"Current Date (short format)", "%y"},
    {"Current Date (long format)", "%Y"},
    {"File Name", "%f"},
    {"Full document URL", "%U"},
    {"Page Number", "%p"},
    {"Total Amount of Pages", "%P"},
};

// One group of three line edits and its colours, as the header and the
// footer have it.
QGroupBox *formatGroup(QWidget *parent, const QString &title, const QString &formatLabel,
                       const QString &backgroundLabel, VLineEdit *edits[3], VColorButton *&foreground,
                       QCheckBox *&backgroundBox, VColorButton *&background)
{
    QGroupBox *group = new QGroupBox(title, parent);
    QGridLayout *grid = new QGridLayout(group);
    QLabel *format = new QLabel(formatLabel, group);
    grid->addWidget(format, 0, 0);
    QHBoxLayout *editsRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        edits[i] = new VLineEdit(group);
        editsRow->addWidget(edits[i]);
    }
    format->setBuddy(edits[0]);
    grid->addLayout(editsRow, 0, 1);

    grid->addWidget(new QLabel(i18n("Colors:"), group), 1, 0);
    QHBoxLayout *colours = new QHBoxLayout;
    QLabel *fgLabel = new QLabel(i18n("Foreground:"), group);
    colours->addWidget(fgLabel);
    foreground = new VColorButton(group);
    fgLabel->setBuddy(foreground);
    colours->addWidget(foreground);
    backgroundBox = new QCheckBox(backgroundLabel, group);
    colours->addWidget(backgroundBox);
    background = new VColorButton(group);
    colours->addWidget(background);
    grid->addLayout(colours, 1, 1);
    return group;
}
}

ZazodPrintHeaderFooter::ZazodPrintHeaderFooter(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(i18n("Hea&der && Footer"));
    QVBoxLayout *layout = new QVBoxLayout(this);

    QHBoxLayout *enable = new QHBoxLayout;
    cbEnableHeader = new QCheckBox(i18n("Pr&int header"), this);
    enable->addWidget(cbEnableHeader);
    cbEnableFooter = new QCheckBox(i18n("Pri&nt footer"), this);
    enable->addWidget(cbEnableFooter);
    layout->addLayout(enable);

    QHBoxLayout *fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(i18n("Header/footer font:"), this));
    lFontPreview = new QLabel(this);
    lFontPreview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fontRow->addWidget(lFontPreview, 1);
    QPushButton *chooseFont = new QPushButton(i18n("Choo&se Font..."), this);
    fontRow->addWidget(chooseFont);
    layout->addLayout(fontRow);

    VLineEdit *header[3];
    gbHeader = formatGroup(this, i18n("Header Properties"), i18n("&Format:"), i18n("Bac&kground"), header,
                           kcbtnHeaderFg, cbHeaderEnableBgColor, kcbtnHeaderBg);
    leHeaderLeft = header[0];
    leHeaderCenter = header[1];
    leHeaderRight = header[2];
    layout->addWidget(gbHeader);

    VLineEdit *footer[3];
    gbFooter = formatGroup(this, i18n("Footer Properties"), i18n("For&mat:"), i18n("&Background"), footer,
                           kcbtnFooterFg, cbFooterEnableBgColor, kcbtnFooterBg);
    leFooterLeft = footer[0];
    leFooterCenter = footer[1];
    leFooterRight = footer[2];
    layout->addWidget(gbFooter);
    layout->addStretch(1);

    connect(cbEnableHeader, &QCheckBox::toggled, gbHeader, &QWidget::setEnabled);
    connect(cbEnableFooter, &QCheckBox::toggled, gbFooter, &QWidget::setEnabled);
    connect(cbHeaderEnableBgColor, &QCheckBox::toggled, kcbtnHeaderBg, &QWidget::setEnabled);
    connect(cbFooterEnableBgColor, &QCheckBox::toggled, kcbtnFooterBg, &QWidget::setEnabled);
    connect(chooseFont, &QPushButton::clicked, this, &ZazodPrintHeaderFooter::setHFFont);

    // The state before the configuration is read.
    cbEnableHeader->setChecked(true);
    leHeaderLeft->setText(QStringLiteral("%y"));
    leHeaderCenter->setText(QStringLiteral("%f"));
    leHeaderRight->setText(QStringLiteral("%p"));
    kcbtnHeaderFg->setColor(QColor(Qt::black));
    cbHeaderEnableBgColor->setChecked(false);
    kcbtnHeaderBg->setColor(QColor(QStringLiteral("lightgrey")));
    kcbtnHeaderBg->setEnabled(false);
    cbEnableFooter->setChecked(true);
    leFooterRight->setText(QStringLiteral("%U"));
    kcbtnFooterFg->setColor(QColor(Qt::black));
    cbFooterEnableBgColor->setChecked(false);
    kcbtnFooterBg->setColor(QColor(QStringLiteral("lightgrey")));
    kcbtnFooterBg->setEnabled(false);

    const QString headerHelp = i18n("<p>Format of the page header. The following tags are supported:</p>")
                               + i18n(s_tagList);
    const QString footerHelp = i18n("<p>Format of the page footer. The following tags are supported:</p>")
                               + i18n(s_tagList);
    for (VLineEdit *edit : {leHeaderLeft, leHeaderCenter, leHeaderRight})
        edit->setWhatsThis(headerHelp);
    for (VLineEdit *edit : {leFooterLeft, leFooterCenter, leFooterRight})
        edit->setWhatsThis(footerHelp);
    for (VLineEdit *edit : {leHeaderLeft, leHeaderCenter, leHeaderRight, leFooterLeft, leFooterCenter, leFooterRight}) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, &ZazodPrintHeaderFooter::showContextMenu);
    }

    readSettings();
}

ZazodPrintHeaderFooter::~ZazodPrintHeaderFooter()
{
    writeSettings();
}

QFont ZazodPrintHeaderFooter::font() const
{
    return m_font;
}

bool ZazodPrintHeaderFooter::useHeader() const
{
    return cbEnableHeader->isChecked();
}

QStringList ZazodPrintHeaderFooter::headerFormat() const
{
    return {leHeaderLeft->text(), leHeaderCenter->text(), leHeaderRight->text()};
}

QColor ZazodPrintHeaderFooter::headerForeground() const
{
    return kcbtnHeaderFg->color();
}

QColor ZazodPrintHeaderFooter::headerBackground() const
{
    return kcbtnHeaderBg->color();
}

bool ZazodPrintHeaderFooter::useHeaderBackground() const
{
    return cbHeaderEnableBgColor->isChecked();
}

bool ZazodPrintHeaderFooter::useFooter() const
{
    return cbEnableFooter->isChecked();
}

QStringList ZazodPrintHeaderFooter::footerFormat() const
{
    return {leFooterLeft->text(), leFooterCenter->text(), leFooterRight->text()};
}

QColor ZazodPrintHeaderFooter::footerForeground() const
{
    return kcbtnFooterFg->color();
}

QColor ZazodPrintHeaderFooter::footerBackground() const
{
    return kcbtnFooterBg->color();
}

bool ZazodPrintHeaderFooter::useFooterBackground() const
{
    return cbFooterEnableBgColor->isChecked();
}

void ZazodPrintHeaderFooter::setPreviewFont(const QFont &font)
{
    m_font = font;
    lFontPreview->setFont(font);
    lFontPreview->setText(font.family() + i18n(", %1pt", font.pointSize()));
}

void ZazodPrintHeaderFooter::setHFFont()
{
    QFont font = m_font;
    if (VFontDialog::getFont(font, VFontDialog::NoDisplayFlags, this) == QDialog::Accepted)
        setPreviewFont(font);
}

void ZazodPrintHeaderFooter::showContextMenu(const QPoint &pos)
{
    VLineEdit *edit = qobject_cast<VLineEdit *>(sender());
    if (!edit)
        return;
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    menu->addSeparator();
    QMenu *placeholders = menu->addMenu(VIcon(QStringLiteral("list-add")), i18n("Add Placeholder..."));
    for (const Placeholder &placeholder : s_placeholders) {
        QAction *action = placeholders->addAction(i18n(placeholder.label) + QLatin1Char('\t')
                                                  + QLatin1String(placeholder.tag));
        action->setData(QLatin1String(placeholder.tag));
    }
    QAction *chosen = VMenu::execPopup(menu.get(), edit->mapToGlobal(pos));
    if (chosen && !chosen->data().toString().isEmpty())
        edit->insert(chosen->data().toString());
}

void ZazodPrintHeaderFooter::readSettings()
{
    const VConfigGroup group = zazodPrintSettings("HeaderFooter");
    cbEnableHeader->setChecked(group.readEntry("HeaderEnabled", true));
    leHeaderLeft->setText(group.readEntry("HeaderFormatLeft", QStringLiteral("%y")));
    leHeaderCenter->setText(group.readEntry("HeaderFormatCenter", QStringLiteral("%f")));
    leHeaderRight->setText(group.readEntry("HeaderFormatRight", QStringLiteral("%p")));
    kcbtnHeaderFg->setColor(group.readEntry("HeaderForeground", QColor(Qt::black)));
    cbHeaderEnableBgColor->setChecked(group.readEntry("HeaderBackgroundEnabled", false));
    kcbtnHeaderBg->setColor(group.readEntry("HeaderBackground", QColor(QStringLiteral("lightgrey"))));

    cbEnableFooter->setChecked(group.readEntry("FooterEnabled", true));
    leFooterLeft->setText(group.readEntry("FooterFormatLeft", QString()));
    leFooterCenter->setText(group.readEntry("FooterFormatCenter", QString()));
    leFooterRight->setText(group.readEntry("FooterFormatRight", QStringLiteral("%U")));
    kcbtnFooterFg->setColor(group.readEntry("FooterForeground", QColor(Qt::black)));
    cbFooterEnableBgColor->setChecked(group.readEntry("FooterBackgroundEnabled", false));
    kcbtnFooterBg->setColor(group.readEntry("FooterBackground", QColor(QStringLiteral("lightgrey"))));

    setPreviewFont(group.readEntry("HeaderFooterFont", QApplication::font()));
}

void ZazodPrintHeaderFooter::writeSettings()
{
    VConfigGroup group = zazodPrintSettings("HeaderFooter");
    group.writeEntry("HeaderEnabled", useHeader());
    const QStringList header = headerFormat();
    group.writeEntry("HeaderFormatLeft", header.at(0));
    group.writeEntry("HeaderFormatCenter", header.at(1));
    group.writeEntry("HeaderFormatRight", header.at(2));
    group.writeEntry("HeaderForeground", headerForeground());
    group.writeEntry("HeaderBackgroundEnabled", useHeaderBackground());
    group.writeEntry("HeaderBackground", headerBackground());

    group.writeEntry("FooterEnabled", useFooter());
    const QStringList footer = footerFormat();
    group.writeEntry("FooterFormatLeft", footer.at(0));
    group.writeEntry("FooterFormatCenter", footer.at(1));
    group.writeEntry("FooterFormatRight", footer.at(2));
    group.writeEntry("FooterForeground", footerForeground());
    group.writeEntry("FooterBackgroundEnabled", useFooterBackground());
    group.writeEntry("FooterBackground", footerBackground());

    group.writeEntry("HeaderFooterFont", font());
    group.config()->sync();
}

// ---------------------------------------------------------------- layout

ZazodPrintLayout::ZazodPrintLayout(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(i18n("L&ayout"));
    QVBoxLayout *layout = new QVBoxLayout(this);

    QHBoxLayout *schemaRow = new QHBoxLayout;
    QLabel *schemaLabel = new QLabel(i18n("&Schema:"), this);
    schemaRow->addWidget(schemaLabel);
    cmbSchema = new VComboBox(this);
    cmbSchema->setEditable(false);
    schemaLabel->setBuddy(cmbSchema);
    schemaRow->addWidget(cmbSchema);
    layout->addLayout(schemaRow);

    cbDrawBackground = new QCheckBox(i18n("Draw bac&kground color"), this);
    layout->addWidget(cbDrawBackground);
    cbEnableBox = new QCheckBox(i18n("Draw &boxes"), this);
    layout->addWidget(cbEnableBox);

    gbBoxProps = new QGroupBox(i18n("Box Properties"), this);
    QGridLayout *grid = new QGridLayout(gbBoxProps);
    QLabel *widthLabel = new QLabel(i18n("W&idth:"), gbBoxProps);
    sbBoxWidth = new VIntSpinBox(gbBoxProps);
    sbBoxWidth->setRange(1, 100);
    sbBoxWidth->setSingleStep(1);
    widthLabel->setBuddy(sbBoxWidth);
    QLabel *marginLabel = new QLabel(i18n("&Margin:"), gbBoxProps);
    sbBoxMargin = new VIntSpinBox(gbBoxProps);
    sbBoxMargin->setRange(0, 100);
    sbBoxMargin->setSingleStep(1);
    marginLabel->setBuddy(sbBoxMargin);
    QLabel *colourLabel = new QLabel(i18n("Co&lor:"), gbBoxProps);
    kcbtnBoxColor = new VColorButton(gbBoxProps);
    colourLabel->setBuddy(kcbtnBoxColor);
    grid->addWidget(widthLabel, 0, 0);
    grid->addWidget(sbBoxWidth, 0, 1);
    grid->addWidget(marginLabel, 1, 0);
    grid->addWidget(sbBoxMargin, 1, 1);
    grid->addWidget(colourLabel, 2, 0);
    grid->addWidget(kcbtnBoxColor, 2, 1);
    layout->addWidget(gbBoxProps);
    layout->addStretch(1);

    connect(cbEnableBox, &QCheckBox::toggled, gbBoxProps, &QWidget::setEnabled);
    gbBoxProps->setEnabled(false);
    sbBoxMargin->setValue(6);

    for (const ZazodSchema &schema : ZazodGlobal::self()->schemaManager()->list())
        cmbSchema->addItem(schema.translatedName(), QVariant(schema.rawName));
    const int printing = cmbSchema->findData(QStringLiteral("Printing"), Qt::UserRole,
                                             Qt::MatchExactly | Qt::MatchCaseSensitive);
    cmbSchema->setCurrentIndex(printing);

    cmbSchema->setWhatsThis(i18n("Select the color scheme to use for the print."));
    cbDrawBackground->setWhatsThis(i18n("<p>If enabled, the background color of the editor will be used.</p>"
                                        "<p>This may be useful if your color scheme is designed for a dark "
                                        "background.</p>"));
    cbEnableBox->setWhatsThis(i18n("<p>If enabled, a box as defined in the properties below will be drawn around "
                                   "the contents of each page. The Header and Footer will be separated from the "
                                   "contents with a line as well.</p>"));
    sbBoxWidth->setWhatsThis(i18n("The width of the box outline"));
    sbBoxMargin->setWhatsThis(i18n("The margin inside boxes, in pixels"));
    kcbtnBoxColor->setWhatsThis(i18n("The line color to use for boxes"));

    readSettings();
}

ZazodPrintLayout::~ZazodPrintLayout()
{
    writeSettings();
}

QString ZazodPrintLayout::colorScheme() const
{
    return cmbSchema->itemData(cmbSchema->currentIndex()).toString();
}

bool ZazodPrintLayout::useBackground() const
{
    return cbDrawBackground->isChecked();
}

bool ZazodPrintLayout::useBox() const
{
    return cbEnableBox->isChecked();
}

int ZazodPrintLayout::boxWidth() const
{
    return sbBoxWidth->value();
}

int ZazodPrintLayout::boxMargin() const
{
    return sbBoxMargin->value();
}

QColor ZazodPrintLayout::boxColor() const
{
    return kcbtnBoxColor->color();
}

void ZazodPrintLayout::readSettings()
{
    const VConfigGroup group = zazodPrintSettings("Layout");
    const QString schema = group.readEntry("ColorScheme", QStringLiteral("Printing"));
    const int index = cmbSchema->findData(schema, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        cmbSchema->setCurrentIndex(index);
    cbDrawBackground->setChecked(group.readEntry("BackgroundColorEnabled", false));
    cbEnableBox->setChecked(group.readEntry("BoxEnabled", false));
    sbBoxWidth->setValue(group.readEntry("BoxWidth", 1));
    sbBoxMargin->setValue(group.readEntry("BoxMargin", 6));
    kcbtnBoxColor->setColor(group.readEntry("BoxColor", QColor()));
}

void ZazodPrintLayout::writeSettings()
{
    VConfigGroup group = zazodPrintSettings("Layout");
    group.writeEntry("ColorScheme", colorScheme());
    group.writeEntry("BackgroundColorEnabled", useBackground());
    group.writeEntry("BoxEnabled", useBox());
    group.writeEntry("BoxWidth", boxWidth());
    group.writeEntry("BoxMargin", boxMargin());
    group.writeEntry("BoxColor", boxColor());
    group.config()->sync();
}
