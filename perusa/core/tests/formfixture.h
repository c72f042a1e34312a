/*
 * Supplies three concrete form fields whose getters answer from members or fixed constants, so a
 * test can write through a base-class setter and read the result straight back. A setter
 * overwrites the one member its getter returns, with no validation and no link to another field.
 * The rectangles sit one below another without overlapping, so one field of each type can share a
 * page and none covers another.
 */
#ifndef PERUSA_FORMFIXTURE_H
#define PERUSA_FORMFIXTURE_H

// Form fields as a back-end would make them, each keeping its value in
// memory, for the form and page-contents tests.

#include "form.h"

namespace FormFixture
{

class Button : public Perusa::FormFieldButton
{
public:
    Button(int id, bool state = false)
        : m_id(id)
        , m_state(state)
    {
    }

    Perusa::NormalizedRect rect() const override { return Perusa::NormalizedRect(0.1, 0.1, 0.2, 0.2); }
    int id() const override { return m_id; }
    // The name carries the id, so id 3 gives button3, and two buttons made with one id share a
    // name.
    QString name() const override { return QStringLiteral("button%1").arg(m_id); }
    QString uiName() const override { return QString(); }
    ButtonType buttonType() const override { return CheckBox; }
    QString caption() const override { return QStringLiteral("Agree"); }
    bool state() const override { return m_state; }
    void setState(bool state) override { m_state = state; }
    QList<int> siblings() const override { return QList<int>(); }

    int m_id;
    bool m_state;
};

class Text : public Perusa::FormFieldText
{
public:
    Text(int id, const QString &text = QString())
        : m_id(id)
        , m_text(text)
    {
    }

    Perusa::NormalizedRect rect() const override { return Perusa::NormalizedRect(0.1, 0.3, 0.5, 0.4); }
    int id() const override { return m_id; }
    QString name() const override { return QStringLiteral("text%1").arg(m_id); }
    QString uiName() const override { return QString(); }
    TextType textType() const override { return Normal; }
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }

    int m_id;
    QString m_text;
};

class Choice : public Perusa::FormFieldChoice
{
public:
    Choice(int id, const QList<int> &current = QList<int>())
        : m_id(id)
        , m_current(current)
    {
    }

    Perusa::NormalizedRect rect() const override { return Perusa::NormalizedRect(0.1, 0.5, 0.5, 0.9); }
    int id() const override { return m_id; }
    QString name() const override { return QStringLiteral("choice%1").arg(m_id); }
    QString uiName() const override { return QString(); }
    ChoiceType choiceType() const override { return ListBox; }
    QStringList choices() const override { return {"a", "b", "c", "d", "e"}; }
    bool multiSelect() const override { return true; }
    QList<int> currentChoices() const override { return m_current; }
    // Stores the list as given, with its order kept and no check against the five entries, so
    // currentChoices() shows exactly what the caller passed: {4, 1} stays {4, 1}.
    void setCurrentChoices(const QList<int> &choices) override { m_current = choices; }

    int m_id;
    QList<int> m_current;
};

}

#endif
