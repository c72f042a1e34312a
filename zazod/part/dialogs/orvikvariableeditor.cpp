#include "orvikvariableeditor.h"
#include "orvikvariableitem.h"

#include <rimeo/dictionarycombobox.h>
#include <vcolorcombo.h>
#include <vfontcombobox.h>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vtoolinvocation.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QSpinBox>
#include <QStyle>

ZazodHelpButton::ZazodHelpButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setIconState(IconNormal);
    setToolTip(i18n("Zazod Handbook."));
    connect(this, &QToolButton::clicked, this, &ZazodHelpButton::invokeHelp);
}

ZazodHelpButton::~ZazodHelpButton() { }

void ZazodHelpButton::setSection(const QString &section)
{
    m_section = section;
}

QString ZazodHelpButton::section() const
{
    return m_section;
}

ZazodHelpButton::IconState ZazodHelpButton::iconState() const
{
    return m_state;
}

void ZazodHelpButton::setIconState(IconState state)
{
    m_state = state;
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    if (state == IconNormal) {
        setIcon(VIcon(QStringLiteral("help-contents")));
    } else if (state == IconDimmed) {
        const QIcon icon = VIcon(QStringLiteral("help-contents"));
        setIcon(QIcon(icon.pixmap(size, QIcon::Disabled)));
    } else {
        setIcon(QIcon());
    }
    update();
}

void ZazodHelpButton::invokeHelp()
{
    VToolInvocation::invokeHelp(m_section, QStringLiteral("zazod"));
}

VariableEditor::VariableEditor(VariableItem *item, QWidget *parent)
    : QWidget(parent)
    , m_item(item)
{
    setAttribute(Qt::WA_Hover);
    setAutoFillBackground(true);

    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(10, 10, 10, 10);

    m_checkBox = new QCheckBox(this);
    m_variable = new QLabel(item->variable(), this);
    m_variable->setFocusPolicy(Qt::ClickFocus);
    m_variable->setFocusProxy(m_checkBox);
    m_btnHelp = new ZazodHelpButton(this);
    m_btnHelp->setIconState(ZazodHelpButton::IconBlank);
    m_btnHelp->setEnabled(false);
    m_btnHelp->setSection(QStringLiteral("variable-") + item->variable());
    m_helpText = new QLabel(item->helpText(), this);
    m_helpText->setWordWrap(true);

    m_layout->addWidget(m_checkBox, 0, 0, Qt::AlignLeft);
    m_layout->addWidget(m_variable, 0, 1, Qt::AlignLeft);
    m_layout->addWidget(m_btnHelp, 0, 3, Qt::AlignRight);
    m_layout->addWidget(m_helpText, 1, 1, 1, 3);
    m_layout->setColumnStretch(0, 0);
    m_layout->setColumnStretch(1, 1);
    m_layout->setColumnStretch(2, 1);
    m_layout->setColumnStretch(3, 0);

    connect(m_checkBox, &QCheckBox::toggled, this, &VariableEditor::itemEnabled);
    m_checkBox->setChecked(item->isActive());
    // Connected after the first check, so that showing the row is no change.
    connect(m_checkBox, &QCheckBox::toggled, this, &VariableEditor::valueChanged);
    setMouseTracking(true);
}

VariableEditor::~VariableEditor() { }

VariableItem *VariableEditor::item() const
{
    return m_item;
}

void VariableEditor::setValueWidget(QWidget *widget)
{
    m_layout->addWidget(widget, 0, 2, Qt::AlignLeft);
}

void VariableEditor::itemEnabled(bool enabled)
{
    if (enabled)
        m_variable->setText(QStringLiteral("<b>") + m_item->variable() + QStringLiteral("</b>"));
    else
        m_variable->setText(m_item->variable());
    m_item->setActive(enabled);
}

void VariableEditor::activateItem()
{
    m_checkBox->setChecked(true);
}

void VariableEditor::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    m_btnHelp->setIconState(ZazodHelpButton::IconNormal);
    m_btnHelp->setEnabled(true);
    update();
}

void VariableEditor::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    m_btnHelp->setIconState(ZazodHelpButton::IconBlank);
    m_btnHelp->setEnabled(false);
    update();
}

void VariableEditor::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor color = palette().color(QPalette::Highlight);
    QLinearGradient gradient(QPointF(2, 2), QPointF(width() - 3, 2));
    color.setAlphaF(0.2);
    gradient.setColorAt(0, color);
    gradient.setColorAt(1, color);
    color.setAlphaF(0.5);
    gradient.setColorAt(0.3, color);
    painter.setPen(QPen(QBrush(gradient), 2));
    painter.drawRoundedRect(QRectF(2, 2, width() - 4, height() - 4), 5, 5);
}

VariableIntEditor::VariableIntEditor(VariableIntItem *item, QWidget *parent)
    : VariableEditor(item, parent)
    , m_spinBox(new QSpinBox(this))
{
    m_spinBox->setRange(item->minValue(), item->maxValue());
    // The box shows the nearest value of its range; the item keeps its own.
    m_spinBox->setValue(item->value());
    setValueWidget(m_spinBox);
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &VariableEditor::valueChanged);
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &VariableEditor::activateItem);
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &VariableIntEditor::setItemValue);
}

void VariableIntEditor::setItemValue(int newValue)
{
    static_cast<VariableIntItem *>(item())->setValue(newValue);
}

VariableBoolEditor::VariableBoolEditor(VariableBoolItem *item, QWidget *parent)
    : VariableEditor(item, parent)
    , m_comboBox(new QComboBox(this))
{
    m_comboBox->addItem(i18n("true"));
    m_comboBox->addItem(i18n("false"));
    m_comboBox->setCurrentIndex(item->value() ? 0 : 1);
    setValueWidget(m_comboBox);
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VariableEditor::valueChanged);
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VariableEditor::activateItem);
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VariableBoolEditor::setItemValue);
}

void VariableBoolEditor::setItemValue(int enabled)
{
    static_cast<VariableBoolItem *>(item())->setValue(enabled == 0);
}

VariableStringListEditor::VariableStringListEditor(VariableStringListItem *item, QWidget *parent)
    : VariableEditor(item, parent)
    , m_comboBox(new QComboBox(this))
{
    m_comboBox->addItems(item->stringList());
    // A text that is not in the list shows the first entry; the item keeps it
    // until the user picks one.
    const int index = item->stringList().indexOf(item->value());
    m_comboBox->setCurrentIndex(index < 0 ? 0 : index);
    setValueWidget(m_comboBox);
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VariableEditor::valueChanged);
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VariableEditor::activateItem);
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { setItemValue(m_comboBox->itemText(index)); });
}

void VariableStringListEditor::setItemValue(const QString &newValue)
{
    static_cast<VariableStringListItem *>(item())->setValue(newValue);
}

VariableColorEditor::VariableColorEditor(VariableColorItem *item, QWidget *parent)
    : VariableEditor(item, parent)
    , m_comboBox(new VColorCombo(this))
{
    m_comboBox->setColor(item->value());
    setValueWidget(m_comboBox);
    connect(m_comboBox, &VColorCombo::activated, this, &VariableEditor::valueChanged);
    connect(m_comboBox, &VColorCombo::activated, this, &VariableEditor::activateItem);
    connect(m_comboBox, &VColorCombo::activated, this, &VariableColorEditor::setItemValue);
}

void VariableColorEditor::setItemValue(const QColor &newValue)
{
    static_cast<VariableColorItem *>(item())->setValue(newValue);
}

VariableFontEditor::VariableFontEditor(VariableFontItem *item, QWidget *parent)
    : VariableEditor(item, parent)
    , m_comboBox(new VFontComboBox(this))
{
    m_comboBox->setCurrentFont(item->value());
    setValueWidget(m_comboBox);
    connect(m_comboBox, &QFontComboBox::currentFontChanged, this, &VariableEditor::valueChanged);
    connect(m_comboBox, &QFontComboBox::currentFontChanged, this, &VariableEditor::activateItem);
    connect(m_comboBox, &QFontComboBox::currentFontChanged, this, &VariableFontEditor::setItemValue);
}

void VariableFontEditor::setItemValue(const QFont &newValue)
{
    static_cast<VariableFontItem *>(item())->setValue(newValue);
}

VariableStringEditor::VariableStringEditor(VariableStringItem *item, QWidget *parent)
    : VariableEditor(item, parent)
    , m_lineEdit(new QLineEdit(this))
{
    m_lineEdit->setText(item->value());
    setValueWidget(m_lineEdit);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &VariableEditor::valueChanged);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &VariableEditor::activateItem);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &VariableStringEditor::setItemValue);
}

void VariableStringEditor::setItemValue(const QString &newValue)
{
    static_cast<VariableStringItem *>(item())->setValue(newValue);
}

VariableSpellCheckEditor::VariableSpellCheckEditor(VariableSpellCheckItem *item, QWidget *parent)
    : VariableEditor(item, parent)
    , m_dictionaryCombo(new Rimeo::DictionaryComboBox(this))
{
    m_dictionaryCombo->setCurrentByDictionary(item->value());
    setValueWidget(m_dictionaryCombo);
    connect(m_dictionaryCombo, &Rimeo::DictionaryComboBox::dictionaryNameChanged, this, &VariableEditor::valueChanged);
    connect(m_dictionaryCombo, &Rimeo::DictionaryComboBox::dictionaryNameChanged, this, &VariableEditor::activateItem);
    connect(m_dictionaryCombo, &Rimeo::DictionaryComboBox::dictionaryChanged, this,
            &VariableSpellCheckEditor::setItemValue);
}

void VariableSpellCheckEditor::setItemValue(const QString &newValue)
{
    static_cast<VariableSpellCheckItem *>(item())->setValue(newValue);
}

VariableRemoveSpacesEditor::VariableRemoveSpacesEditor(VariableRemoveSpacesItem *item, QWidget *parent)
    : VariableEditor(item, parent)
    , m_comboBox(new QComboBox(this))
{
    m_comboBox->addItem(i18nc("value for variable remove-trailing-spaces", "none"));
    m_comboBox->addItem(i18nc("value for variable remove-trailing-spaces", "modified"));
    m_comboBox->addItem(i18nc("value for variale remove-trailing-spaces", "all"));
    m_comboBox->setCurrentIndex(item->value());
    setValueWidget(m_comboBox);
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VariableEditor::valueChanged);
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &VariableEditor::activateItem);
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VariableRemoveSpacesEditor::setItemValue);
}

void VariableRemoveSpacesEditor::setItemValue(int newValue)
{
    static_cast<VariableRemoveSpacesItem *>(item())->setValue(newValue);
}
