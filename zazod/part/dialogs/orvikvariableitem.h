#ifndef ORVIK_VARIABLEITEM_H
#define ORVIK_VARIABLEITEM_H

// One variable of a document-variable line as its list shows it: the name,
// a help text, whether the line holds it ("active"), and a typed value that
// reads itself from and writes itself to the text of a variable line. Each
// kind makes the editor row that shows it.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;
class VariableEditor;

class VariableItem
{
public:
    explicit VariableItem(const QString &variable);
    virtual ~VariableItem();

    QString variable() const;
    QString helpText() const;
    void setHelpText(const QString &text);

    bool isActive() const;
    void setActive(bool active);

    // Texts a kind cannot read become its fallback value; nothing is refused.
    virtual void setValueByString(const QString &value) = 0;
    virtual QString valueAsString() const = 0;
    // A new editor row for this item, a child of parent.
    virtual VariableEditor *createEditor(QWidget *parent) = 0;

private:
    QString m_variable;
    QString m_helpText;
    bool m_active = false;
};

class VariableIntItem : public VariableItem
{
public:
    VariableIntItem(const QString &variable, int value);

    int value() const;
    void setValue(int value);
    // The range the editor offers; the item keeps values outside it.
    void setRange(int minValue, int maxValue);
    int minValue() const;
    int maxValue() const;

    void setValueByString(const QString &value) override;
    QString valueAsString() const override;
    VariableEditor *createEditor(QWidget *parent) override;

private:
    int m_value;
    int m_minValue = -20000;
    int m_maxValue = 20000;
};

class VariableBoolItem : public VariableItem
{
public:
    VariableBoolItem(const QString &variable, bool value);

    bool value() const;
    void setValue(bool value);

    void setValueByString(const QString &value) override;
    QString valueAsString() const override;
    VariableEditor *createEditor(QWidget *parent) override;

private:
    bool m_value;
};

class VariableStringListItem : public VariableItem
{
public:
    VariableStringListItem(const QString &variable, const QStringList &slist, const QString &value);

    QStringList stringList() const;
    QString value() const;
    void setValue(const QString &value);

    // Any text is kept, also one that is not in the list.
    void setValueByString(const QString &value) override;
    QString valueAsString() const override;
    VariableEditor *createEditor(QWidget *parent) override;

private:
    QStringList m_list;
    QString m_value;
};

class VariableColorItem : public VariableItem
{
public:
    VariableColorItem(const QString &variable, const QColor &value);

    QColor value() const;
    void setValue(const QColor &color);

    // A colour name or "#rrggbb"; anything else gives an invalid colour.
    void setValueByString(const QString &value) override;
    // Always "#rrggbb".
    QString valueAsString() const override;
    VariableEditor *createEditor(QWidget *parent) override;

private:
    QColor m_value;
};

class VariableFontItem : public VariableItem
{
public:
    VariableFontItem(const QString &variable, const QFont &value);

    QFont value() const;
    void setValue(const QFont &value);

    // The text is a family name; the size is a variable of its own.
    void setValueByString(const QString &value) override;
    QString valueAsString() const override;
    VariableEditor *createEditor(QWidget *parent) override;

private:
    QFont m_value;
};

class VariableStringItem : public VariableItem
{
public:
    VariableStringItem(const QString &variable, const QString &value);

    QString value() const;
    void setValue(const QString &value);

    void setValueByString(const QString &value) override;
    QString valueAsString() const override;
    VariableEditor *createEditor(QWidget *parent) override;

private:
    QString m_value;
};

class VariableSpellCheckItem : public VariableItem
{
public:
    VariableSpellCheckItem(const QString &variable, const QString &value);

    QString value() const;
    void setValue(const QString &value);

    void setValueByString(const QString &value) override;
    QString valueAsString() const override;
    VariableEditor *createEditor(QWidget *parent) override;

private:
    QString m_value;
};

// 0 removes no trailing spaces on save, 1 those of modified lines, 2 all.
class VariableRemoveSpacesItem : public VariableItem
{
public:
    VariableRemoveSpacesItem(const QString &variable, int value);

    int value() const;
    void setValue(int value);

    void setValueByString(const QString &value) override;
    QString valueAsString() const override;
    VariableEditor *createEditor(QWidget *parent) override;

private:
    int m_value;
};

#endif
