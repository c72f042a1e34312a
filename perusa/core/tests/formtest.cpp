/*
 * Checks the form field base classes through their text form: values go in with setValue() on the
 * private part and come back through value() or the public getters. Fields from the fixture header
 * accept changes and show what was stored, while the two fixed classes here leave the setters out
 * and so show what the base classes do by themselves. The data-driven tests build a fresh field
 * per row. The last test follows who deletes an activation action.
 */
#include "action.h"
#include "form.h"
#include "form_p.h"
#include "formfixture.h"

#include <QtTest>

using namespace Perusa;

// Qt Test pairs values() with values_data(), and choiceValues() with choiceValues_data(), by name.
// The class is defined in a source file, so the moc output has to be included at the end for
// Q_OBJECT to link.
class FormTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textDefaults();
    void choiceDefaults();
    void values_data();
    void values();
    void choiceValues_data();
    void choiceValues();
    void setDefault();
    void unchangeableFields();
    void activationAction();
};

namespace
{

// The tests stand where the page does: the private part holds the value
// text.
struct Access : FormField {
    // d_ptr can be named here because Access derives from FormField. The member pointer still has
    // the type of the class that declares the member, so it applies to a field that is not an
    // Access, with no cast.
    static FormFieldPrivate *get(FormField *field) { return field->*(&Access::d_ptr); }
};

FormFieldPrivate *privateOf(FormField *field)
{
    return Access::get(field);
}

// Neither text nor choices change: the back-end keeps them fixed.
class FixedText : public FormFieldText
{
public:
    NormalizedRect rect() const override { return NormalizedRect(); }
    int id() const override { return 1; }
    QString name() const override { return QStringLiteral("fixed"); }
    QString uiName() const override { return QString(); }
    TextType textType() const override { return Multiline; }
    QString text() const override { return QStringLiteral("as printed"); }
};

class FixedChoice : public FormFieldChoice
{
public:
    NormalizedRect rect() const override { return NormalizedRect(); }
    int id() const override { return 2; }
    QString name() const override { return QStringLiteral("fixed"); }
    QString uiName() const override { return QString(); }
    ChoiceType choiceType() const override { return ComboBox; }
    QStringList choices() const override { return {"x"}; }
    QList<int> currentChoices() const override { return {0}; }
};

class WatchedAction : public ScriptAction
{
public:
    explicit WatchedAction(bool *deleted)
        : ScriptAction(ScriptJavaScript, QString())
        , m_deleted(deleted)
    {
    }
    // Writes through the caller's pointer, so the bool must be declared in a scope that outlives
    // the action.
    ~WatchedAction() override { *m_deleted = true; }

private:
    bool *m_deleted;
};

}

void FormTest::textDefaults()
{
    FixedText text;
    QCOMPARE(text.type(), FormField::FormText);
    QCOMPARE(text.maximumLength(), -1);
    QVERIFY(!text.isPassword());
    QVERIFY(!text.isRichText());
    QCOMPARE(int(text.textAlignment()), 129);
    QVERIFY(!text.canBeSpellChecked());
    QVERIFY(!text.isReadOnly());
    QVERIFY(text.isVisible());
    QVERIFY(!text.activationAction());
}

void FormTest::choiceDefaults()
{
    FixedChoice choice;
    QCOMPARE(choice.type(), FormField::FormChoice);
    QVERIFY(!choice.isEditable());
    QVERIFY(!choice.multiSelect());
    QCOMPARE(choice.editChoice(), QString());
    QCOMPARE(int(choice.textAlignment()), 129);
    QVERIFY(!choice.canBeSpellChecked());

    FormFixture::Button button(3);
    QCOMPARE(button.type(), FormField::FormButton);
}

void FormTest::values_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("button on") << "button" << "true" << "true";
    QTest::newRow("button off") << "button" << "false" << "false";
    QTest::newRow("button, other text") << "button" << "yes" << "true";
    QTest::newRow("button, empty") << "button" << "" << "false";
    QTest::newRow("text") << "text" << "hello; world" << "hello; world";
    QTest::newRow("text, empty") << "text" << "" << "";
}

void FormTest::values()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    std::unique_ptr<FormField> field;
    // A button starts on unless the value is "true", so the rows for true and false have to change
    // the state. For "yes" it starts on and must end on; for the empty text it starts on and must
    // end off.
    if (kind == QLatin1String("button"))
        field.reset(new FormFixture::Button(1, value != QLatin1String("true")));
    else
        field.reset(new FormFixture::Text(1, QStringLiteral("before")));
    privateOf(field.get())->setValue(value);
    QCOMPARE(privateOf(field.get())->value(), expected);
}

void FormTest::choiceValues_data()
{
    QTest::addColumn<QList<int>>("current");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<QString>("text");

    // With a null value setValue() is not called. This row shows that value() sorts the indices
    // while currentChoices() keeps 4, 0, 2.
    QTest::newRow("sorted text") << QList<int>{4, 0, 2} << QString() << QList<int>{4, 0, 2} << "0;2;4";
    QTest::newRow("empty parts dropped") << QList<int>{0} << "1;;3" << QList<int>{1, 3} << "1;3";
    QTest::newRow("no number changes nothing") << QList<int>{2} << "a;b" << QList<int>{2} << "2";
    QTest::newRow("empty changes nothing") << QList<int>{2} << "" << QList<int>{2} << "2";
    // The parts that are numbers are applied in the order written, giving 4, 1; only the text form
    // sorts them to 1;4.
    QTest::newRow("only the numbers") << QList<int>{2} << "4;x;1" << QList<int>{4, 1} << "1;4";
    QTest::newRow("nothing chosen") << QList<int>() << QString() << QList<int>() << "";
}

void FormTest::choiceValues()
{
    QFETCH(QList<int>, current);
    QFETCH(QString, value);
    QFETCH(QList<int>, after);
    QFETCH(QString, text);

    FormFixture::Choice choice(1, current);
    if (!value.isNull())
        privateOf(&choice)->setValue(value);
    QCOMPARE(choice.currentChoices(), after);
    QCOMPARE(privateOf(&choice)->value(), text);
}

void FormTest::setDefault()
{
    FormFixture::Button button(1, true);
    FormFieldPrivate *d = privateOf(&button);
    QVERIFY(d->m_default.isEmpty());
    d->setDefault();
    QCOMPARE(d->m_default, QStringLiteral("true"));
    // The default is a text captured when setDefault() ran, so turning the button off changes
    // value() to false and leaves m_default at true.
    button.setState(false);
    QCOMPARE(d->m_default, QStringLiteral("true"));
    QCOMPARE(d->value(), QStringLiteral("false"));
}

void FormTest::unchangeableFields()
{
    FixedText text;
    privateOf(&text)->setValue(QStringLiteral("typed"));
    QCOMPARE(text.text(), QStringLiteral("as printed"));

    FixedChoice choice;
    privateOf(&choice)->setValue(QStringLiteral("3"));
    QCOMPARE(choice.currentChoices(), QList<int>{0});
    choice.setEditChoice(QStringLiteral("typed"));
    QCOMPARE(choice.editChoice(), QString());
}

void FormTest::activationAction()
{
    // Declared outside the inner scope because the second action is deleted when the field goes
    // out of scope, and its destructor still writes here.
    bool firstDeleted = false;
    bool secondDeleted = false;
    {
        FormFixture::Text field(1);
        auto *first = new WatchedAction(&firstDeleted);
        field.setActivationAction(first);
        QCOMPARE(field.activationAction(), first);
        // Replacing an action deletes the old one, so the pointer already held has to be
        // recognised; deleting it here would leave the field with a dangling pointer.
        field.setActivationAction(first);
        QVERIFY2(!firstDeleted, "the action held is kept when given again");
        auto *second = new WatchedAction(&secondDeleted);
        field.setActivationAction(second);
        QVERIFY(firstDeleted);
        QCOMPARE(field.activationAction(), second);
    }
    QVERIFY2(secondDeleted, "the field deletes its action");
}

QTEST_GUILESS_MAIN(FormTest)

#include "formtest.moc"
