/*
 * Tests how a page saves its annotations and form values as XML and takes them back. init() opens
 * a three-page document for each test; the tests put notes or fields on a page and reach
 * PagePrivate::saveLocalContents() and restoreLocalContents() mostly through saved() and
 * restore(). saved() turns the XML into a one-line description, so results compare as strings.
 * Only the user's part is written: annotations without the External flag and fields whose value
 * differs from their first one. A page also remembers the annotation list it was restored from and
 * can write that back unchanged.
 */
#include "annotations.h"
#include "annotationutils.h"
#include "annotationxmlhelpers.h"
#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "formfixture.h"
#include "messagecapture.h"
#include "page.h"
#include "page_p.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

// What a page writes into the per-document data and reads back, on the
// pages of a fixture document.
class PageContentsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void nothingToSave_data();
    void nothingToSave();
    void userAnnotations();
    void formValues();
    void originalAnnotationList();
    void restoreAnnotations();
    void restoreForms_data();
    void restoreForms();
    void restoreStopsAtNonElement();
    void restoreWithoutDocument();
    void roundTrip();

private:
    Page *page(int number) const { return CoreTestAccess::pages(m_document).at(number); }
    PagePrivate *pagePrivate(int number) const { return PagePrivate::get(page(number)); }
    // The text form of what the page writes with these flags; empty when
    // it writes nothing.
    QString saved(int number, PageItems what = AllPageItems) const;
    void restore(int number, const QString &xml);
    TextAnnotation *addNote(int number, const QString &name, int flags = 0);

    QTemporaryDir m_dir;
    Document *m_document = nullptr;
};

QString PageContentsTest::saved(int number, PageItems what) const
{
    QDomDocument document;
    QDomElement list = document.createElement(QStringLiteral("pageList"));
    document.appendChild(list);
    // Copies of a QDomNode refer to the same node, so what is appended through parent turns up in
    // list.
    QDomNode parent = list;
    pagePrivate(number)->saveLocalContents(parent, document, what);
    if (!list.hasChildNodes())
        return QString();
    // This text matches no expected result, so a second page element fails the calling test.
    if (list.childNodes().count() != 1)
        return QStringLiteral("more than one page element");
    return AnnotationXml::describe(list.firstChild());
}

void PageContentsTest::restore(int number, const QString &xml)
{
    QDomDocument document;
    QString error;
    // A failure here ends only this helper: the test is marked as failed, but the caller runs on.
    QVERIFY2(document.setContent(xml, &error), qPrintable(error));
    pagePrivate(number)->restoreLocalContents(document.documentElement());
}

// The page holds the note after the call. The pointer returned serves to change it further, as
// roundTrip() does, and must not be used once the document is deleted.
TextAnnotation *PageContentsTest::addNote(int number, const QString &name, int flags)
{
    auto *note = new TextAnnotation;
    note->setUniqueName(name);
    note->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    // With the External flag the note counts as the file's own, and saving leaves it out.
    note->setFlags(flags);
    CoreTestAccess::performAddPageAnnotation(m_document, number, note);
    return note;
}

void PageContentsTest::init()
{
    m_document = new Document(nullptr);
    QVERIFY(FixtureHost::openDocument(m_document, m_dir.path(), "pages 3 100 100\n"));
    QCOMPARE(m_document->pages(), 3u);
    // Annotations come as the restoring of stored ones brings them: without
    // the note on where annotation changes are kept.
    CoreTestAccess::showLimitedAnnotSupportWarning(m_document) = false;
}

void PageContentsTest::cleanup()
{
    delete m_document;
    m_document = nullptr;
    // Undoes the debug rule that some tests set, so that it does not reach the next one.
    QLoggingCategory::setFilterRules(QString());
}

void PageContentsTest::nothingToSave_data()
{
    QTest::addColumn<bool>("externalNote");
    QTest::addColumn<bool>("unchangedForms");

    QTest::newRow("empty page") << false << false;
    QTest::newRow("only the back-end's annotation") << true << false;
    QTest::newRow("only unchanged form values") << false << true;
    QTest::newRow("both") << true << true;
}

// An empty string from saved() means that the page added no child at all, not even an empty page
// element. The second call asks for the remembered list, which these pages never had.
void PageContentsTest::nothingToSave()
{
    QFETCH(bool, externalNote);
    QFETCH(bool, unchangedForms);

    if (externalNote)
        addNote(1, QStringLiteral("from the file"), Annotation::External);
    if (unchangedForms)
        page(1)->setFormFields({new FormFixture::Button(1, true), new FormFixture::Choice(2, {1})});
    QCOMPARE(saved(1), QString());
    QCOMPARE(saved(1, AnnotationPageItems | OriginalAnnotationPageItems), QString());
}

void PageContentsTest::userAnnotations()
{
    addNote(0, QStringLiteral("mine"));
    addNote(0, QStringLiteral("the file's"), Annotation::External);

    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    const QString text = saved(0);
    // Only the beginning is compared, because the note has further stored properties behind its
    // name.
    QVERIFY2(text.startsWith(QLatin1String("page(number=0)[annotationList[annotation(type=1)[base(uniqueName=mine)")),
             qPrintable(text));
    // The bracket keeps annotationList out of the count. One match means that the file's note is
    // not there.
    QCOMPARE(text.count(QLatin1String("annotation(")), 1);
    QCOMPARE(capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700")), QStringList{"save annotation: \"mine\""});

    // Form values only: no annotation list.
    QCOMPARE(saved(0, FormFieldPageItems), QString());
}

// Takes the same fields through three states. Each field is compared with the value it was created
// with, not with what was saved last.
void PageContentsTest::formValues()
{
    auto *box = new FormFixture::Button(7, false);
    auto *choice = new FormFixture::Choice(9, {0});
    auto *text = new FormFixture::Text(12, QStringLiteral("printed"));
    page(2)->setFormFields({box, text, choice});

    box->setState(true);
    // Set as 3, 1 but written as 1;3, in ascending order.
    choice->setCurrentChoices({3, 1});
    QCOMPARE(saved(2), QStringLiteral("page(number=2)[forms[form(id=7,value=true),form(id=9,value=1;3)]]"));
    QCOMPARE(saved(2, AnnotationPageItems), QString());

    // Back at its first value, the button drops out of the output.
    box->setState(false);
    QCOMPARE(saved(2), QStringLiteral("page(number=2)[forms[form(id=9,value=1;3)]]"));

    // A list the user cleared differs from the document's.
    choice->setCurrentChoices({});
    text->setText(QStringLiteral("typed"));
    QCOMPARE(saved(2), QStringLiteral("page(number=2)[forms[form(id=12,value=typed),form(id=9,value=)]]"));
}

// With the original flag a page writes the list it was restored from, whatever has changed since.
// One note added and three restored make 4 annotations. Removing b leaves 3, which the plain save
// writes, while the list as read still contains b.
void PageContentsTest::originalAnnotationList()
{
    const PageItems original = AllPageItems | OriginalAnnotationPageItems;
    addNote(1, QStringLiteral("new"));
    // No list has been restored yet, so under this flag not even the note just added appears.
    QCOMPARE(saved(1, original), QString());

    const QString list = QStringLiteral("<page number=\"1\"><annotationList>"
                                        "<annotation type=\"1\"><base uniqueName=\"a\"><boundary l=\"0\" t=\"0\" "
                                        "r=\"0.1\" b=\"0.1\"/></base><text/></annotation>"
                                        "<annotation type=\"4\"><base uniqueName=\"b\" author=\"x\"><boundary l=\"0\" "
                                        "t=\"0\" r=\"0.2\" b=\"0.2\"/></base><hl/></annotation>"
                                        "<annotation type=\"5\"><base uniqueName=\"c\"><boundary l=\"0\" t=\"0\" "
                                        "r=\"0.3\" b=\"0.3\"/></base><stamp icon=\"Approved\"/></annotation>"
                                        "</annotationList></page>");
    restore(1, list);
    QCOMPARE(page(1)->annotations().count(), 4);

    // The pointer is picked in the loop and used after it, as removing inside would change the
    // list being walked.
    Annotation *second = nullptr;
    for (Annotation *annotation : page(1)->annotations()) {
        if (annotation->uniqueName() == QLatin1String("b"))
            second = annotation;
    }
    QVERIFY(second);
    // removeAnnotation() only takes the annotation off the page; deleting it is then the caller's
    // job.
    QVERIFY(page(1)->removeAnnotation(second));
    delete second;

    QDomDocument expected;
    expected.setContent(list);
    const QString asRead = AnnotationXml::describe(expected.documentElement().firstChild());
    QCOMPARE(saved(1, original), QStringLiteral("page(number=1)[") + asRead + QLatin1Char(']'));
    // Without the flag, the annotations as they are now.
    QCOMPARE(saved(1).count(QLatin1String("annotation(")), 3);
}

// Types 10 and 99 cannot be rebuilt from XML. Each costs one warning and reading goes on, so the
// ink annotation behind them is still restored. The unknown element after the list is passed over
// without a warning.
void PageContentsTest::restoreAnnotations()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    restore(2, QStringLiteral("<page number=\"2\"><annotationList>"
                              "<annotation type=\"1\"><base uniqueName=\"first\"/><text/></annotation>"
                              "<annotation type=\"10\"><base uniqueName=\"sound\"/><sound/></annotation>"
                              "<annotation type=\"99\"/>"
                              "<annotation type=\"6\"><base uniqueName=\"ink\"/><ink/></annotation>"
                              "</annotationList><unknown/></page>"));

    QStringList names;
    for (const Annotation *annotation : page(2)->annotations())
        names << annotation->uniqueName();
    QCOMPARE(names, QStringList({"first", "ink"}));
    QCOMPARE(capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700")),
             QStringList({"restored annot: \"first\"", "restored annot: \"ink\""}));
    QCOMPARE(capture.texts(QtWarningMsg, QStringLiteral("vexa.area.4700")),
             QStringList({"page (2): can't restore an annotation from XML.",
                          "page (2): can't restore an annotation from XML."}));
    // Added as any annotation is: hit-testable on the page.
    QVERIFY(page(2)->objectRect(ObjectRect::OAnnotation, 0.0, 0.0, 100, 100));
}

// The expected text is button|text|choices. For choices, a missing value or one without a number
// changes nothing, while an empty value clears them. Empty parts are dropped, so 1;;3 gives 1 and
// 3.
void PageContentsTest::restoreForms_data()
{
    QTest::addColumn<QString>("forms");
    QTest::addColumn<QString>("expected");

    // The fields start as: button 1 off, text 2 "printed", choice 3 {0}.
    QTest::newRow("each kind")
        << "<form id=\"1\" value=\"true\"/><form id=\"2\" value=\"typed\"/><form id=\"3\" value=\"1;;3\"/>"
        << "true|typed|1;3";
    // The whole id must be a number: 1a is not read as 1.
    QTest::newRow("id with a letter") << "<form id=\"1a\" value=\"true\"/>" << "false|printed|0";
    QTest::newRow("no id") << "<form value=\"true\"/>" << "false|printed|0";
    QTest::newRow("unknown id") << "<form id=\"44\" value=\"true\"/>" << "false|printed|0";
    // For the text field a missing value reads as an empty string and replaces printed; the choice
    // keeps 0.
    QTest::newRow("no value: the empty value") << "<form id=\"2\"/><form id=\"3\"/>" << "false||0";
    QTest::newRow("no number keeps the choices") << "<form id=\"3\" value=\"x\"/>" << "false|printed|0";
    QTest::newRow("an empty value clears the choices") << "<form id=\"3\" value=\"\"/>" << "false|printed|";
    QTest::newRow("other elements skipped") << "<field id=\"1\" value=\"true\"/><form id=\"2\" value=\"b\"/>"
                                            << "false|b|0";
    // Reading goes from sibling to sibling as long as they are elements. A comment node is not
    // one, so the form with id 2 behind it is not reached.
    QTest::newRow("a comment ends the list") << "<form id=\"1\" value=\"true\"/><!-- x --><form id=\"2\" value=\"b\"/>"
                                             << "true|printed|0";
}

void PageContentsTest::restoreForms()
{
    QFETCH(QString, forms);
    QFETCH(QString, expected);

    auto *button = new FormFixture::Button(1, false);
    auto *text = new FormFixture::Text(2, QStringLiteral("printed"));
    auto *choice = new FormFixture::Choice(3, {0});
    page(0)->setFormFields({button, text, choice});

    restore(0, QStringLiteral("<page number=\"0\"><forms>") + forms + QStringLiteral("</forms></page>"));
    QStringList choices;
    for (int index : choice->currentChoices())
        choices << QString::number(index);
    // Folds the three fields into one string, so that a failing row shows them all.
    QCOMPARE(QStringList({button->state() ? "true" : "false", text->text(), choices.join(QLatin1Char(';'))})
                 .join(QLatin1Char('|')),
             expected);
}

// The same rule one level up: a comment as the first child of the page ends the reading before
// both lists. The annotation and the form value are missing, and no original list is remembered.
void PageContentsTest::restoreStopsAtNonElement()
{
    auto *button = new FormFixture::Button(1, false);
    page(0)->setFormFields({button});
    restore(0, QStringLiteral("<page number=\"0\"><!-- saved by hand -->"
                              "<annotationList><annotation type=\"1\"><base/><text/></annotation></annotationList>"
                              "<forms><form id=\"1\" value=\"true\"/></forms></page>"));
    QVERIFY(!page(0)->hasAnnotations());
    QVERIFY(!button->state());
    QCOMPARE(saved(0, AllPageItems | OriginalAnnotationPageItems), QString());

    // Forms on a page without fields are ignored.
    restore(1, QStringLiteral("<page number=\"1\"><forms><form id=\"1\" value=\"true\"/></forms></page>"));
    QCOMPARE(saved(1), QString());
}

void PageContentsTest::restoreWithoutDocument()
{
    // No document model takes the annotation: the page frees it.
    Page standalone(0, 100, 100, Rotation0);
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral(
        "<page number=\"0\"><annotationList><annotation type=\"1\"><base uniqueName=\"n\"/><text/></annotation>"
        "</annotationList></page>")));
    PagePrivate::get(&standalone)->restoreLocalContents(document.documentElement());
    QVERIFY(!standalone.hasAnnotations());
    QDomDocument out;
    QDomElement list = out.createElement(QStringLiteral("pageList"));
    QDomNode parent = list;
    PagePrivate::get(&standalone)->saveLocalContents(parent, out, AllPageItems | OriginalAnnotationPageItems);
    // The list was remembered although its annotation could not be kept, so the original flag
    // still writes it.
    QCOMPARE(list.firstChildElement().firstChildElement().tagName(), QStringLiteral("annotationList"));
}

// Sends a note and a cleared choice through XML text into a newly opened document. note and choice
// belong to the first document and are not touched after its deletion.
void PageContentsTest::roundTrip()
{
    TextAnnotation *note = addNote(1, QStringLiteral("kept"));
    note->setContents(QStringLiteral("read me"));
    note->setAuthor(QStringLiteral("u"));
    auto *choice = new FormFixture::Choice(5, {0});
    page(1)->setFormFields({choice});
    choice->setCurrentChoices({});

    QDomDocument document;
    QDomElement list = document.createElement(QStringLiteral("pageList"));
    document.appendChild(list);
    QDomNode parent = list;
    pagePrivate(1)->saveLocalContents(parent, document);
    const QString text = document.toString();

    // Reopened: the document's own field values, then the saved ones.
    delete m_document;
    m_document = new Document(nullptr);
    QVERIFY(FixtureHost::openDocument(m_document, m_dir.path(), "pages 3 100 100\n"));
    CoreTestAccess::showLimitedAnnotSupportWarning(m_document) = false;
    auto *reopened = new FormFixture::Choice(5, {0});
    // The field must be in place before restore(), because form values for a page without fields
    // are ignored. It is found by its id, 5.
    page(1)->setFormFields({reopened});
    // Cuts out what lies between the pageList tags, as restore() expects the page element to be
    // the root.
    restore(1, text.section(QStringLiteral("<pageList>"), 1).section(QStringLiteral("</pageList>"), 0, 0));

    QCOMPARE(page(1)->annotations().count(), 1);
    const Annotation *back = page(1)->annotations().first();
    QCOMPARE(back->uniqueName(), QStringLiteral("kept"));
    QCOMPARE(back->contents(), QStringLiteral("read me"));
    QCOMPARE(back->author(), QStringLiteral("u"));
    QVERIFY2(reopened->currentChoices().isEmpty(), "a cleared list comes back cleared");
    // Still differs from the document's value: written again.
    QCOMPARE(saved(1, FormFieldPageItems), QStringLiteral("page(number=1)[forms[form(id=5,value=)]]"));
}

int main(int argc, char **argv)
{
    // As in the memory manager test, the host is set up before the application object.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PageContentsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pagecontentstest.moc"
