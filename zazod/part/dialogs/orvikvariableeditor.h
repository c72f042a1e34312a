#ifndef ORVIK_VARIABLEEDITOR_H
#define ORVIK_VARIABLEEDITOR_H

// One row of the document-variable list: a check box that says whether the
// line holds the variable, its name, its help text, a handbook button and a
// value widget of the item's kind. Changing the value widget checks the box.

#include <QToolButton>
#include <QWidget>

class QCheckBox;
class QColor;
class QComboBox;
class QFont;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class VColorCombo;
class VFontComboBox;
class VariableItem;
class VariableIntItem;
class VariableBoolItem;
class VariableStringListItem;
class VariableColorItem;
class VariableFontItem;
class VariableStringItem;
class VariableSpellCheckItem;
class VariableRemoveSpacesItem;

namespace Rimeo
{
class DictionaryComboBox;
}

// The small button that opens the handbook at a variable's section.
class ZazodHelpButton : public QToolButton
{
    Q_OBJECT
public:
    enum IconState { IconNormal = 0, IconDimmed, IconBlank };
    Q_ENUM(IconState)

    explicit ZazodHelpButton(QWidget *parent = nullptr);
    ~ZazodHelpButton() override;

    void setSection(const QString &section);
    QString section() const;
    IconState iconState() const;

public Q_SLOTS:
    void setIconState(IconState state);
    void invokeHelp();

private:
    QString m_section;
    IconState m_state = IconNormal;
};

class VariableEditor : public QWidget
{
    Q_OBJECT
public:
    VariableEditor(VariableItem *item, QWidget *parent = nullptr);
    ~VariableEditor() override;

    VariableItem *item() const;

Q_SIGNALS:
    // Emitted before the item holds the new value.
    void valueChanged();

public Q_SLOTS:
    void itemEnabled(bool enabled);
    void activateItem();

protected:
    // Puts a kind's value widget into its place in the row.
    void setValueWidget(QWidget *widget);

    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    VariableItem *m_item;
    QGridLayout *m_layout;
    QCheckBox *m_checkBox;
    QLabel *m_variable;
    QLabel *m_helpText;
    ZazodHelpButton *m_btnHelp;
    bool m_hovered = false;
};

class VariableIntEditor : public VariableEditor
{
    Q_OBJECT
public:
    VariableIntEditor(VariableIntItem *item, QWidget *parent);

public Q_SLOTS:
    void setItemValue(int newValue);

private:
    QSpinBox *m_spinBox;
};

class VariableBoolEditor : public VariableEditor
{
    Q_OBJECT
public:
    VariableBoolEditor(VariableBoolItem *item, QWidget *parent);

public Q_SLOTS:
    void setItemValue(int enabled);

private:
    QComboBox *m_comboBox;
};

class VariableStringListEditor : public VariableEditor
{
    Q_OBJECT
public:
    VariableStringListEditor(VariableStringListItem *item, QWidget *parent);

public Q_SLOTS:
    void setItemValue(const QString &newValue);

private:
    QComboBox *m_comboBox;
};

class VariableColorEditor : public VariableEditor
{
    Q_OBJECT
public:
    VariableColorEditor(VariableColorItem *item, QWidget *parent);

public Q_SLOTS:
    void setItemValue(const QColor &newValue);

private:
    VColorCombo *m_comboBox;
};

class VariableFontEditor : public VariableEditor
{
    Q_OBJECT
public:
    VariableFontEditor(VariableFontItem *item, QWidget *parent);

public Q_SLOTS:
    void setItemValue(const QFont &newValue);

private:
    VFontComboBox *m_comboBox;
};

class VariableStringEditor : public VariableEditor
{
    Q_OBJECT
public:
    VariableStringEditor(VariableStringItem *item, QWidget *parent);

public Q_SLOTS:
    void setItemValue(const QString &newValue);

private:
    QLineEdit *m_lineEdit;
};

class VariableSpellCheckEditor : public VariableEditor
{
    Q_OBJECT
public:
    VariableSpellCheckEditor(VariableSpellCheckItem *item, QWidget *parent);

public Q_SLOTS:
    void setItemValue(const QString &newValue);

private:
    Rimeo::DictionaryComboBox *m_dictionaryCombo;
};

class VariableRemoveSpacesEditor : public VariableEditor
{
    Q_OBJECT
public:
    VariableRemoveSpacesEditor(VariableRemoveSpacesItem *item, QWidget *parent);

public Q_SLOTS:
    void setItemValue(int newValue);

private:
    QComboBox *m_comboBox;
};

#endif
