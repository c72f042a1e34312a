/*
 * Drives annotation and form edits through Document and checks what each one leaves behind: the
 * edited object's value, the number of steps on the undo stack, the observer's log, the dialogs
 * asked for and the signals sent by undo and redo. A test writes a few lines of text describing
 * pages and fields, opens them through the fixture back-end and then works on the document's own
 * objects. The document and the scripted dialog responder are made anew around every test, while
 * the observer and the temporary directory are shared. A test whose edit brings up the note about
 * annotation storage has to queue the answer before that edit.
 */
#include "annotations.h"
#include "coretestaccess.h"
#include "document.h"
#include "documentcommands.h"
#include "fixturehost.h"
#include "form.h"
#include "messagecapture.h"
#include "page.h"
#include "vdialogresponder.h"
#include "visiblepagerect.h"
#include "vmessagebox.h"
#include "vscripteddialogresponder.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace Perusa;

// Signal arguments reach the tests as QVariants inside QSignalSpy, so the pointer and list types
// need metatype declarations before value<...>() can be used on them. The matching run-time
// registration is in initTestCase().
Q_DECLARE_METATYPE(Perusa::FormFieldText *)
Q_DECLARE_METATYPE(Perusa::FormFieldChoice *)
Q_DECLARE_METATYPE(Perusa::Annotation *)
Q_DECLARE_METATYPE(Perusa::FormFieldButton *)
Q_DECLARE_METATYPE(QList<Perusa::FormFieldButton *>)

namespace
{

// The caller owns the result until it hands it to the document. Tests that only ask questions
// about a shape, such as editingSwitch() with its locked one, delete it themselves.
GeomAnnotation *shape(const NormalizedRect &rect, const QString &name = QStringLiteral("shape"), int flags = 0)
{
    auto *annotation = new GeomAnnotation;
    annotation->setUniqueName(name);
    annotation->setBoundingRectangle(rect);
    annotation->setFlags(flags);
    return annotation;
}

// Any allowance for rounding is that of NormalizedRect's own operator==. It matters in
// dragIsOneStep(), where the sum of up to forty small moves is compared with round numbers.
bool near(const NormalizedRect &a, const NormalizedRect &b)
{
    return a == b;
}

// QVERIFY2 prints only the text it is given, so the failing checks pass the actual rectangle
// through this.
QString describe(const NormalizedRect &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

// Finds a field by its id, which in these tests is its place among the body's field lines, counted
// from 1. The cast is unchecked: T must fit the kind of field written in the body, and the page
// must exist. An unknown id gives null.
template <class T> T *field(const Document *document, int page, int id)
{
    for (FormField *f : document->page(page)->formFields()) {
        if (f->id() == id)
            return static_cast<T *>(f);
    }
    return nullptr;
}

}

// Annotation and form edits on the document's undo stack, over the fixture
// back-end.
class DocumentCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void addOnRotatedPage();
    void undoRedoAddition_data();
    void undoRedoAddition();
    void dragIsOneStep();
    void typingMerges();
    void classification_data();
    void classification();
    void propertiesNeedPrepare();
    void warningOncePerDocument();
    void warningDeferredDuringDrag();
    void editingSwitch();
    void externalAnnotations_data();
    void externalAnnotations();
    void removeSeveralIsOneStep();
    void undoMovesViewport_data();
    void undoMovesViewport();
    void ownership();

    void formText();
    void formCombo();
    void formButtons();
    void formList();
    void formArgumentsOutOfRange();
    void boundingRectangleForButtons();

private:
    // Null means that the document did not open, so callers wrap the call in QVERIFY to stop the
    // test there. Tests of a back-end that can store annotations pass the other name and type.
    Generator *open(const QByteArray &body, const QString &name = QStringLiteral("doc.pfixture"),
                    const QString &mime = QStringLiteral("application/x-perusa-fixture"));
    // Answers the one note on where annotation changes are kept.
    void expectNote();
    // Tests that add an annotation first take the count after that as a base and check the growth
    // from there, because the addition is a step too.
    QUndoStack *stack() const { return CoreTestAccess::undoStack(m_document); }
    Page *page(int number) const { return CoreTestAccess::pages(m_document).at(number); }

    // Lives for the whole run, so tests that keep the default file name write to the same path one
    // after another.
    QTemporaryDir m_dir;
    Document *m_document = nullptr;
    // Outlives each document it is attached to. Its log would carry over from test to test if
    // cleanup() did not empty it.
    RecordingObserver m_observer;
    VScriptedDialogResponder *m_responder = nullptr;
};

// Events and log entries caused by the opening itself are dropped before returning, so that a test
// can compare complete lists and see only what its own edits produced.
Generator *DocumentCommandsTest::open(const QByteArray &body, const QString &name, const QString &mime)
{
    const QString path = FixtureHost::writeDocument(m_dir.path(), name, body);
    if (m_document->openDocument(path, VUrl::fromPath(path), FixtureHost::mimeType(mime)) != Document::OpenSuccess)
        return nullptr;
    Generator *generator = FixtureHost::generator(m_document);
    FixtureHost::clearEvents(generator);
    m_observer.takeLog();
    return generator;
}

// Queues a single Ok. The dialog is answered while the edit is still running, so this has to come
// before the edit that raises the note; a second note would find no answer waiting.
void DocumentCommandsTest::expectNote()
{
    m_responder->expect(VDialogResponder::MessageBox, VMessageBox::Ok);
}

void DocumentCommandsTest::initTestCase()
{
    qRegisterMetaType<Perusa::FormFieldText *>();
    qRegisterMetaType<Perusa::FormFieldChoice *>();
    qRegisterMetaType<Perusa::Annotation *>();
    qRegisterMetaType<QList<Perusa::FormFieldButton *>>();
}

// Qt Test calls this before every test function and again before every data row, so no undo step
// or queued answer passes from one row to the next. The responder is made before the document and
// outlives it.
void DocumentCommandsTest::init()
{
    m_responder = new VScriptedDialogResponder;
    m_document = new Document(nullptr);
    m_document->addObserver(&m_observer);
}

void DocumentCommandsTest::cleanup()
{
    delete m_document;
    m_document = nullptr;
    // Emptied after the document is gone, so that anything reported during its destruction does
    // not show up in the next test.
    m_observer.takeLog();
    delete m_responder;
    m_responder = nullptr;
    // Takes back the debug rule set in propertiesNeedPrepare(). Doing it here covers the case
    // where that test stops early at a failed check.
    QLoggingCategory::setFilterRules(QString());
}

void DocumentCommandsTest::addOnRotatedPage()
{
    QVERIFY(open("pages 1 100 200\n"));
    // The rotation must be set before the addition, since the rectangle is taken to be in the
    // coordinates of the page as it is turned at that moment.
    m_document->setRotation(1);
    QCOMPARE(int(page(0)->rotation()), 1);
    expectNote();
    // Drawn on the page turned a quarter clockwise.
    GeomAnnotation *annotation = shape(NormalizedRect(0.1, 0.2, 0.3, 0.4));
    m_document->addPageAnnotation(0, annotation);
    QCOMPARE(page(0)->annotations().count(), 1);
    // The document converts the same object in place to unrotated coordinates: x becomes the old
    // y, and y becomes 1 minus the old x. So left and right are 0.2 and 0.4, top is 1 - 0.3 = 0.7
    // and bottom is 1 - 0.1 = 0.9.
    const NormalizedRect stored = annotation->boundingRectangle();
    QVERIFY2(near(stored, NormalizedRect(0.2, 0.7, 0.4, 0.9)), qPrintable(describe(stored)));
}

void DocumentCommandsTest::undoRedoAddition_data()
{
    QTest::addColumn<bool>("saveAsRequired");
    QTest::addColumn<int>("flags");

    // The second row expects 80, which is 16 + 64: the page notice keeps the first row's bit and
    // gains one more when Save As is needed.
    QTest::newRow("kept internally") << false << 16;
    QTest::newRow("needs Save As") << true << 80;
}

void DocumentCommandsTest::undoRedoAddition()
{
    QFETCH(bool, saveAsRequired);
    QFETCH(int, flags);

    QVERIFY(open("pages 2 100 100\n"));
    // Set directly on the document, before the addition, because both the notice flags and the
    // choice of note depend on it.
    CoreTestAccess::saveAsRequiredForAnnotations(m_document) = saveAsRequired;
    expectNote();
    GeomAnnotation *annotation = shape(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    m_document->addPageAnnotation(1, annotation);
    // Taking the log also empties it, so the same comparison after undo() sees the notice of the
    // undo alone. Exactly one page notice is expected each time, for page 1 and not page 0.
    QCOMPARE(m_observer.takeLog().filter(QStringLiteral("page ")), QStringList{QStringLiteral("page 1 %1").arg(flags)});
    QCOMPARE(m_responder->requests().count(), 1);
    QCOMPARE(m_responder->requests().first().dontAskAgainName,
             saveAsRequired ? QStringLiteral("annotNeedSaveAs") : QStringLiteral("annotExportAsArchive"));

    QVERIFY(m_document->canUndo());
    m_document->undo();
    QCOMPARE(page(1)->annotations().size(), 0);
    QCOMPARE(m_observer.takeLog().filter(QStringLiteral("page ")), QStringList{QStringLiteral("page 1 %1").arg(flags)});
    QVERIFY(m_document->canRedo());
    m_document->redo();
    QCOMPARE(page(1)->annotations().count(), 1);
    // Compares pointers: redo gives back the very object that was added, not a copy, so pointers
    // held by callers stay good across undo and redo.
    QCOMPARE(page(1)->annotations().first(), static_cast<Annotation *>(annotation));
    // One note for the whole document.
    QCOMPARE(m_responder->requests().count(), 1);
}

void DocumentCommandsTest::dragIsOneStep()
{
    QVERIFY(open("pages 1 100 100\n"));
    expectNote();
    GeomAnnotation *annotation = shape(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    m_document->addPageAnnotation(0, annotation);
    const int base = stack()->count();

    for (int drag = 0; drag < 2; ++drag) {
        // Moves made while BeingMoved is set are folded into one undo step, here twenty of them
        // per drag.
        annotation->setFlags(annotation->flags() | Annotation::BeingMoved);
        for (int step = 0; step < 20; ++step)
            m_document->translatePageAnnotation(0, annotation, NormalizedPoint(0.01, 0.005));
        annotation->setFlags(annotation->flags() & ~Annotation::BeingMoved);
        // The zero move without the flag closes the drag. It still joins the step of its own drag,
        // as the count shows, yet the next drag starts a new one.
        m_document->translatePageAnnotation(0, annotation, NormalizedPoint(0, 0));
        QCOMPARE(stack()->count(), base + drag + 1);
    }
    // Each drag adds 20 * 0.01 = 0.2 to x and 20 * 0.005 = 0.1 to y. The left top corner goes from
    // (0.1, 0.1) to (0.3, 0.2) and then (0.5, 0.3), and each undo takes back one whole drag.
    QVERIFY2(near(annotation->boundingRectangle(), NormalizedRect(0.5, 0.3, 0.6, 0.4)),
             qPrintable(describe(annotation->boundingRectangle())));
    m_document->undo();
    QVERIFY2(near(annotation->boundingRectangle(), NormalizedRect(0.3, 0.2, 0.4, 0.3)),
             qPrintable(describe(annotation->boundingRectangle())));
    m_document->undo();
    QVERIFY2(near(annotation->boundingRectangle(), NormalizedRect(0.1, 0.1, 0.2, 0.2)),
             qPrintable(describe(annotation->boundingRectangle())));
}

void DocumentCommandsTest::typingMerges()
{
    QVERIFY(open("pages 1 100 100\n"));
    expectNote();
    auto *note = new TextAnnotation;
    note->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    m_document->addPageAnnotation(0, note);
    const int base = stack()->count();
    QSignalSpy echoes(m_document, &Document::annotationContentsChangedByUndoRedo);

    // The numbers after the text are the new cursor, then the cursor and the selection anchor
    // before the edit. Equal old values mean that nothing was selected.
    m_document->editPageAnnotationContents(0, note, QStringLiteral("a"), 1, 0, 0);
    m_document->editPageAnnotationContents(0, note, QStringLiteral("ab"), 2, 1, 1);
    m_document->editPageAnnotationContents(0, note, QStringLiteral("abc"), 3, 2, 2);
    QCOMPARE(stack()->count(), base + 1);
    QCOMPARE(note->contents(), QStringLiteral("abc"));
    // Drops whatever the edits themselves have signalled, so that the count of 1 below belongs to
    // the undo.
    echoes.clear();
    m_document->undo();
    QCOMPARE(note->contents(), QString());
    QCOMPARE(echoes.count(), 1);
    QCOMPARE(echoes.first().at(1).toString(), QString());
    // A merged step keeps the old state of its first edit and the new state of its last one. Undo
    // therefore reports cursor 0, where typing began, and redo reports 3, after the "c".
    QCOMPARE(echoes.first().at(2).toInt(), 0);
    QCOMPARE(echoes.first().at(3).toInt(), 0);
    m_document->redo();
    QCOMPARE(note->contents(), QStringLiteral("abc"));
    QCOMPARE(echoes.last().at(2).toInt(), 3);
    QCOMPARE(echoes.last().at(3).toInt(), 3);

    // Another kind of edit starts a step of its own.
    m_document->editPageAnnotationContents(0, note, QStringLiteral("ab"), 2, 3, 3);
    QCOMPARE(stack()->count(), base + 2);
    // Replacing a selection never merges, not even with the next one.
    m_document->editPageAnnotationContents(0, note, QStringLiteral("x"), 1, 0, 2);
    m_document->editPageAnnotationContents(0, note, QStringLiteral("y"), 1, 0, 1);
    // Two more steps than after the backspace: "x" replaced both characters of "ab", and "y"
    // replaced the "x". Both had an anchor away from the cursor.
    QCOMPARE(stack()->count(), base + 4);
}

void DocumentCommandsTest::classification_data()
{
    QTest::addColumn<QString>("prev");
    QTest::addColumn<int>("prevCursor");
    QTest::addColumn<int>("prevAnchor");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("nextCursor");
    QTest::addColumn<int>("type");

    QTest::newRow("insert at the end") << "ab" << 2 << 2 << "abc" << 3 << int(EditTextCommand::CharInsert);
    QTest::newRow("insert in the middle") << "ac" << 1 << 1 << "abc" << 2 << int(EditTextCommand::CharInsert);
    QTest::newRow("insert into empty") << "" << 0 << 0 << "a" << 1 << int(EditTextCommand::CharInsert);
    // Backspace and delete both shorten the text by one character; the cursor tells them apart. It
    // steps back from 3 to 2 here and stays at 1 in the next row.
    QTest::newRow("backspace") << "abc" << 3 << 3 << "ab" << 2 << int(EditTextCommand::CharBackspace);
    QTest::newRow("delete") << "abc" << 1 << 1 << "ac" << 1 << int(EditTextCommand::CharDelete);
    // The next three rows repeat the one-character edits with a line feed as the character, and
    // each of them falls under OtherEdit instead.
    QTest::newRow("line feed typed") << "ab" << 2 << 2 << "ab\n" << 3 << int(EditTextCommand::OtherEdit);
    QTest::newRow("line feed erased") << "ab\n" << 3 << 3 << "ab" << 2 << int(EditTextCommand::OtherEdit);
    QTest::newRow("line feed deleted") << "a\nb" << 1 << 1 << "ab" << 1 << int(EditTextCommand::OtherEdit);
    QTest::newRow("selection replaced") << "abc" << 0 << 3 << "x" << 1 << int(EditTextCommand::OtherEdit);
    // Two characters arrive at once, so this is not a CharInsert although nothing was selected and
    // the cursor is at the end of the new text.
    QTest::newRow("paste") << "ab" << 2 << 2 << "abcd" << 4 << int(EditTextCommand::OtherEdit);
    // Nothing changes here. The row guards the classification against reading before the start of
    // an empty text.
    QTest::newRow("backspace on empty") << "" << 0 << 0 << "" << 0 << int(EditTextCommand::OtherEdit);
}

void DocumentCommandsTest::classification()
{
    QFETCH(QString, prev);
    QFETCH(int, prevCursor);
    QFETCH(int, prevAnchor);
    QFETCH(QString, next);
    QFETCH(int, nextCursor);
    QFETCH(int, type);

    // The new state comes first and the old one second, the reverse of the column order. There is
    // no new anchor to pass.
    QCOMPARE(int(EditTextCommand::classify(next, nextCursor, prev, prevCursor, prevAnchor)), type);
}

void DocumentCommandsTest::propertiesNeedPrepare()
{
    QVERIFY(open("pages 1 100 100\n"));
    expectNote();
    GeomAnnotation *annotation = shape(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    m_document->addPageAnnotation(0, annotation);
    const int base = stack()->count();

    // The misuse messages are debug output, so their category has to be switched on before they
    // can be captured.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    annotation->setAuthor(QStringLiteral("someone"));
    m_document->modifyPageAnnotationProperties(0, annotation);
    // Without a prepared state there is nothing to undo to, so the call only reports the mistake
    // and pushes no step.
    QCOMPARE(stack()->count(), base);
    const QStringList unprepared = capture.texts(QtDebugMsg);
    QVERIFY2(unprepared.contains(QStringLiteral(
                 "Error: Document::prepareToModifyAnnotationProperties must be called before Annotation is modified")),
             qPrintable(unprepared.join(QLatin1Char('|'))));

    annotation->setAuthor(QStringLiteral("first"));
    // Records the annotation as it is now, with author "first". The setters act on the object
    // directly, so this has to happen before they are called.
    m_document->prepareToModifyAnnotationProperties(annotation);
    annotation->setAuthor(QStringLiteral("second"));
    // The second call is reported and does not replace the recorded state. That is why undo below
    // returns to "first" and not to "second".
    m_document->prepareToModifyAnnotationProperties(annotation);
    const QStringList preparedTwice = capture.texts(QtDebugMsg);
    QVERIFY2(preparedTwice.contains(QStringLiteral(
                 "Error: Document::prepareToModifyAnnotationProperties has already been called since last "
                 "call to Document::modifyPageAnnotationProperties")),
             qPrintable(preparedTwice.join(QLatin1Char('|'))));
    annotation->setAuthor(QStringLiteral("third"));
    m_document->modifyPageAnnotationProperties(0, annotation);
    QCOMPARE(stack()->count(), base + 1);
    m_document->undo();
    QCOMPARE(annotation->author(), QStringLiteral("first"));
    m_document->redo();
    QCOMPARE(annotation->author(), QStringLiteral("third"));
}

void DocumentCommandsTest::warningOncePerDocument()
{
    QVERIFY(open("pages 1 100 100\n"));
    expectNote();
    m_document->addPageAnnotation(0, shape(NormalizedRect(0.1, 0.1, 0.2, 0.2), QStringLiteral("a")));
    m_document->addPageAnnotation(0, shape(NormalizedRect(0.3, 0.3, 0.4, 0.4), QStringLiteral("b")));
    // Two additions but one request: the note belongs to the document, not to the annotation.
    QCOMPARE(m_responder->requests().count(), 1);
    const VDialogResponder::Request note = m_responder->requests().first();
    QCOMPARE(note.text, QStringLiteral("Your annotations are saved internally by Perusa.\nYou can export the "
                                       "annotated document using File -> Export As -> Document Archive"));
    QCOMPARE(note.caption, QString());

    // Opened again, the note is due again; a back-end that stores
    // annotations itself needs none.
    m_document->closeDocument();
    QVERIFY(open("feature proxy\npages 1 100 100\n", QStringLiteral("native.pfixsave"),
                 QStringLiteral("application/x-perusa-fixture-save")));
    m_document->addPageAnnotation(0, shape(NormalizedRect(0.1, 0.1, 0.2, 0.2), QStringLiteral("c")));
    // Still the one request from the first document, as the proxy back-end raised none. The empty
    // queue shows that no prepared answer was left over either.
    QCOMPARE(m_responder->requests().count(), 1);
    QCOMPARE(m_responder->pendingAnswers(), 0);
}

void DocumentCommandsTest::warningDeferredDuringDrag()
{
    QVERIFY(open("pages 1 100 100\n"));
    GeomAnnotation *annotation = shape(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    // Restored annotations come without the note.
    CoreTestAccess::showLimitedAnnotSupportWarning(m_document) = false;
    // Goes past the undo stack to the function that does the adding. The switch is off around it
    // and on again afterwards, so the note is still due when the drag begins.
    CoreTestAccess::performAddPageAnnotation(m_document, 0, annotation);
    CoreTestAccess::showLimitedAnnotSupportWarning(m_document) = true;
    QCOMPARE(m_responder->requests().count(), 0);

    annotation->setFlags(Annotation::BeingMoved);
    m_document->translatePageAnnotation(0, annotation, NormalizedPoint(0.1, 0));
    m_document->translatePageAnnotation(0, annotation, NormalizedPoint(0.1, 0));
    QCOMPARE(m_responder->requests().count(), 0);
    // Queued only now, after the moves with BeingMoved set, to show that the note waits for the
    // first move without the flag, even one of zero length.
    expectNote();
    annotation->setFlags(0);
    m_document->translatePageAnnotation(0, annotation, NormalizedPoint(0, 0));
    QCOMPARE(m_responder->requests().count(), 1);
}

void DocumentCommandsTest::editingSwitch()
{
    QVERIFY(open("pages 1 100 100\n"));
    GeomAnnotation *annotation = shape(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    expectNote();
    m_document->addPageAnnotation(0, annotation);
    QVERIFY(m_document->isAnnotationEditingEnabled());
    QVERIFY(m_document->canModifyPageAnnotation(annotation));
    // Drops the entries of the addition, so that the check below sees the single setup notice sent
    // by the switch.
    m_observer.takeLog();

    m_document->setAnnotationEditingEnabled(false);
    QCOMPARE(m_observer.takeLog(), QStringList{QStringLiteral("setup 1 0")});
    QVERIFY(!m_document->isAnnotationEditingEnabled());
    QVERIFY(!m_document->canModifyPageAnnotation(annotation));
    // The switch governs changes only; removal stays allowed while editing is off.
    QVERIFY(m_document->canRemovePageAnnotation(annotation));
    // Turned on again so that the check after closeDocument() tests the closing: without an open
    // document the answer is no, whatever the switch says.
    m_document->setAnnotationEditingEnabled(true);

    auto *locked = shape(NormalizedRect(0.1, 0.1, 0.2, 0.2), QStringLiteral("locked"),
                         Annotation::DenyWrite | Annotation::DenyDelete);
    QVERIFY(!m_document->canModifyPageAnnotation(locked));
    QVERIFY(!m_document->canRemovePageAnnotation(locked));
    delete locked;
    QVERIFY(!m_document->canModifyPageAnnotation(nullptr));
    QVERIFY(!m_document->canRemovePageAnnotation(nullptr));
    m_document->closeDocument();
    QVERIFY(!m_document->isAnnotationEditingEnabled());
}

void DocumentCommandsTest::externalAnnotations_data()
{
    QTest::addColumn<QByteArray>("features");
    QTest::addColumn<bool>("modifiable");
    QTest::addColumn<bool>("removable");

    // Changes to an external annotation have to go through the back-end's proxy. Without one
    // nothing is allowed, and each extra feature line takes away one of the two permissions and
    // leaves the other.
    QTest::newRow("no proxy") << QByteArray() << false << false;
    QTest::newRow("full proxy") << QByteArray("feature proxy\n") << true << true;
    QTest::newRow("no modification") << QByteArray("feature proxy\nfeature proxy-nomodify\n") << false << true;
    QTest::newRow("no removal") << QByteArray("feature proxy\nfeature proxy-noremove\n") << true << false;
}

void DocumentCommandsTest::externalAnnotations()
{
    QFETCH(QByteArray, features);
    QFETCH(bool, modifiable);
    QFETCH(bool, removable);

    QVERIFY(open(features + "pages 1 100 100\n", QStringLiteral("external.pfixsave"),
                 QStringLiteral("application/x-perusa-fixture-save")));
    // Never added to the page: the answers follow from the flag and the back-end's features, and
    // the test frees the object itself.
    GeomAnnotation *external = shape(NormalizedRect(0.1, 0.1, 0.2, 0.2), QStringLiteral("ext"), Annotation::External);
    QCOMPARE(m_document->canModifyPageAnnotation(external), modifiable);
    QCOMPARE(m_document->canRemovePageAnnotation(external), removable);
    delete external;
}

void DocumentCommandsTest::removeSeveralIsOneStep()
{
    Generator *generator = open("feature proxy\npages 1 100 100\n", QStringLiteral("three.pfixsave"),
                                QStringLiteral("application/x-perusa-fixture-save"));
    QVERIFY(generator);
    QList<Annotation *> annotations;
    for (int i = 0; i < 3; ++i) {
        // The shapes stand side by side; for i = 1 the rectangle is (0.1, 0.1, 0.15, 0.2). The
        // names s0 to s2 identify them in the event list.
        annotations.append(shape(NormalizedRect(0.1 * i, 0.1, 0.1 * i + 0.05, 0.2), QStringLiteral("s%1").arg(i)));
        m_document->addPageAnnotation(0, annotations.last());
    }
    QCOMPARE(FixtureHost::events(generator).filter(QStringLiteral("proxy added")).count(), 3);
    const int base = stack()->count();
    m_document->removePageAnnotations(0, annotations);
    QCOMPARE(stack()->count(), base + 1);
    // Commands are numbered from 0, so with base + 1 of them the newest has index base.
    QCOMPARE(stack()->text(base), QStringLiteral("remove annotations"));
    QCOMPARE(page(0)->annotations().size(), 0);
    // The back-end hears of each removal before the page lets go.
    QCOMPARE(FixtureHost::events(generator).filter(QStringLiteral("proxy removed")),
             (QStringList{"proxy removed 0 s0", "proxy removed 0 s1", "proxy removed 0 s2"}));
    m_document->undo();
    QCOMPARE(page(0)->annotations().count(), 3);
}

void DocumentCommandsTest::undoMovesViewport_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<QStringList>("viewports");

    QTest::newRow("outside the visible part") << 0.8 << QStringList{QStringLiteral("viewport 1")};
    QTest::newRow("inside it") << 0.1 << QStringList();
}

void DocumentCommandsTest::undoMovesViewport()
{
    QFETCH(double, top);
    QFETCH(QStringList, viewports);

    QVERIFY(open("pages 2 100 100\n"));
    // Only the upper half of page 0 counts as visible. A shape at 0.8 lies below it, while one
    // from 0.1 to 0.2 lies inside and must leave the view alone.
    m_document->setVisiblePageRects({new VisiblePageRect(0, NormalizedRect(0, 0, 1, 0.5))});
    expectNote();
    GeomAnnotation *annotation = shape(NormalizedRect(0.2, top, 0.4, top + 0.1));
    m_document->addPageAnnotation(0, annotation);
    m_observer.takeLog();
    m_document->undo();
    QCOMPARE(m_observer.takeLog().filter(QStringLiteral("viewport")), viewports);
    if (!viewports.isEmpty()) {
        QCOMPARE(m_document->viewport().pageNumber, 0);
        QVERIFY(m_document->viewport().position.enabled);
        // The view is centred on the shape: x is (0.2 + 0.4) / 2 = 0.3 and y is 0.8 + 0.05 = 0.85.
        // QCOMPARE compares doubles with a relative tolerance, so rounding does no harm.
        QCOMPARE(m_document->viewport().position.x, 0.3);
        QCOMPARE(m_document->viewport().position.y, top + 0.05);
    }
}

void DocumentCommandsTest::ownership()
{
    // Run under the address sanitizer: every path frees each annotation
    // exactly once.
    QVERIFY(open("pages 1 100 100\n"));
    expectNote();
    // The page refuses to let go of an undeletable one: it stays the page's.
    auto *undeletable = shape(NormalizedRect(0.1, 0.1, 0.2, 0.2), QStringLiteral("kept"), Annotation::DenyDelete);
    m_document->addPageAnnotation(0, undeletable);
    m_document->undo();
    QCOMPARE(page(0)->annotations().count(), 1);
    // Clearing the stack destroys its commands. The one for this addition was undone, but it must
    // not free an annotation that the page still holds.
    stack()->clear();
    QCOMPARE(page(0)->annotations().count(), 1);

    // An annotation already on the page is not taken twice.
    m_document->addPageAnnotation(0, undeletable);
    QCOMPARE(page(0)->annotations().count(), 1);
    stack()->clear();

    // Dropped by the performer (no such page): the command frees it.
    m_document->addPageAnnotation(5, shape(NormalizedRect(0.1, 0.1, 0.2, 0.2), QStringLiteral("lost")));
    stack()->clear();

    // Removed and never given back: the command frees it.
    auto *removed = shape(NormalizedRect(0.1, 0.1, 0.2, 0.2), QStringLiteral("removed"));
    m_document->addPageAnnotation(0, removed);
    // Both the addition and the removal on the stack now refer to this object, and only one of
    // them may free it. The count of 1 that follows is the "kept" annotation.
    m_document->removePageAnnotation(0, removed);
    QCOMPARE(page(0)->annotations().count(), 1);

    // An undone addition and the rest go with the close; nothing is left
    // to undo after it.
    m_document->addPageAnnotation(0, shape(NormalizedRect(0.1, 0.1, 0.2, 0.2), QStringLiteral("undone")));
    m_document->undo();
    m_document->closeDocument();
    QVERIFY(!m_document->canUndo());
    m_document->undo();
    // With no document open, undo and redo must do nothing; reaching the end of the test is the
    // check.
    m_document->redo();
}

void DocumentCommandsTest::formText()
{
    QVERIFY(open("pages 1 100 100\nfield 0 text name = Ann\n"));
    auto *text = field<FormFieldText>(m_document, 0, 1);
    QVERIFY(text);
    QSignalSpy echoes(m_document, &Document::formTextChangedByUndoRedo);
    QString typed = QStringLiteral("Ann");
    // Types one letter at a time at the end of the text, so the old cursor is the old length and
    // nothing is selected. Five such inserts make one step.
    for (const QChar c : QStringLiteral("abcde")) {
        const int cursor = typed.size();
        typed += c;
        m_document->editFormText(0, text, typed, cursor + 1, cursor, cursor);
    }
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(text->text(), QStringLiteral("Annabcde"));
    // The redo of each key reports no selection at the new cursor.
    QCOMPARE(echoes.last().at(2).toString(), QStringLiteral("Annabcde"));
    QCOMPARE(echoes.last().at(3).toInt(), 8);
    QCOMPARE(echoes.last().at(4).toInt(), 8);

    m_document->undo();
    QCOMPARE(text->text(), QStringLiteral("Ann"));
    // The signal carries page, field, text, cursor and anchor. Both positions are 3, the length of
    // "Ann", where the first of the merged letters was typed.
    QCOMPARE(echoes.last().at(0).toInt(), 0);
    QCOMPARE(echoes.last().at(1).value<FormFieldText *>(), text);
    QCOMPARE(echoes.last().at(2).toString(), QStringLiteral("Ann"));
    QCOMPARE(echoes.last().at(3).toInt(), 3);
    QCOMPARE(echoes.last().at(4).toInt(), 3);
    m_document->redo();
    QCOMPARE(text->text(), QStringLiteral("Annabcde"));
    QCOMPARE(echoes.last().at(3).toInt(), 8);
}

void DocumentCommandsTest::formCombo()
{
    QVERIFY(open("pages 1 100 100\nfield 0 combo pick editable current=0 = one,two,one,three\n"));
    auto *combo = field<FormFieldChoice>(m_document, 0, 1);
    QVERIFY(combo);
    QSignalSpy echoes(m_document, &Document::formComboChangedByUndoRedo);

    // The later of two equal items wins.
    m_document->editFormCombo(0, combo, QStringLiteral("one"), 3, 0, 0);
    // The items have indexes 0 to 3 and "one" stands at 0 and 2, so the choice moves from 0 to 2
    // although the text stays the same.
    QCOMPARE(combo->currentChoices(), QList<int>{2});
    m_document->editFormCombo(0, combo, QStringLiteral("three"), 5, 0, 0);
    QCOMPARE(combo->currentChoices(), QList<int>{3});
    m_document->undo();
    QCOMPARE(combo->currentChoices(), QList<int>{2});
    QCOMPARE(echoes.last().at(2).toString(), QStringLiteral("one"));
    m_document->redo();
    QCOMPARE(combo->currentChoices(), QList<int>{3});

    // Free text: index -1, set as the edit text; keystrokes merge.
    const int base = stack()->count();
    m_document->editFormCombo(0, combo, QStringLiteral("threex"), 6, 5, 5);
    m_document->editFormCombo(0, combo, QStringLiteral("threexy"), 7, 6, 6);
    QCOMPARE(stack()->count(), base + 1);
    QCOMPARE(combo->editChoice(), QStringLiteral("threexy"));
    QCOMPARE(combo->currentChoices().size(), 0);
    m_document->undo();
    // Undoing free text restores the chosen item, not merely its wording. The cursor returns to 5,
    // the end of "three", where the first of the two merged keystrokes began.
    QCOMPARE(combo->currentChoices(), QList<int>{3});
    QCOMPARE(echoes.last().at(2).toString(), QStringLiteral("three"));
    QCOMPARE(echoes.last().at(3).toInt(), 5);
    m_document->redo();
    QCOMPARE(combo->editChoice(), QStringLiteral("threexy"));
    QCOMPARE(echoes.last().at(3).toInt(), 7);
    QCOMPARE(echoes.last().at(4).toInt(), 7);
}

void DocumentCommandsTest::formButtons()
{
    QVERIFY(open("pages 1 100 100\n"
                 "field 0 radio a siblings=2,3 state=1 rect=0.1,0.6,0.2,0.7\n"
                 "field 0 radio b siblings=1,3 rect=0.3,0.6,0.4,0.7\n"
                 "field 0 radio c siblings=1,2 rect=0.5,0.8,0.6,0.9\n"));
    QList<FormFieldButton *> group;
    for (int id = 1; id <= 3; ++id)
        group.append(field<FormFieldButton>(m_document, 0, id));
    // All three buttons lie below the visible half, so undo has to move the view.
    m_document->setVisiblePageRects({new VisiblePageRect(0, NormalizedRect(0, 0, 1, 0.5))});
    QSignalSpy echoes(m_document, &Document::formButtonsChangedByUndoRedo);

    // States are matched to buttons by position in the two lists.
    m_document->editFormButtons(0, group, {false, true, false});
    QCOMPARE(stack()->count(), 1);
    QVERIFY(!group.at(0)->state() && group.at(1)->state() && !group.at(2)->state());
    m_observer.takeLog();
    m_document->undo();
    QVERIFY(group.at(0)->state() && !group.at(1)->state() && !group.at(2)->state());
    // One signal came from the edit itself and one from the undo.
    QCOMPARE(echoes.count(), 2);
    QCOMPARE(echoes.last().at(1).value<QList<FormFieldButton *>>(), group);
    // The view goes to the middle of the three.
    QCOMPARE(m_observer.takeLog().filter(QStringLiteral("viewport")), QStringList{QStringLiteral("viewport 1")});
    // The rectangle around all three runs from 0.1 to 0.6 across and from 0.6 to 0.9 down, so its
    // middle is (0.35, 0.75).
    QCOMPARE(m_document->viewport().position.x, 0.35);
    QCOMPARE(m_document->viewport().position.y, 0.75);
}

void DocumentCommandsTest::formList()
{
    QVERIFY(open("pages 1 100 100\nfield 0 list l multi current=1 = a,b,c,d\n"));
    auto *list = field<FormFieldChoice>(m_document, 0, 1);
    m_document->editFormList(0, list, {1, 2});
    m_document->editFormList(0, list, {0, 1, 2});
    // List edits do not merge, even when they follow each other on the same field.
    QCOMPARE(stack()->count(), 2);
    QSignalSpy echoes(m_document, &Document::formListChangedByUndoRedo);
    m_document->undo();
    QCOMPARE(list->currentChoices(), (QList<int>{1, 2}));
    QCOMPARE(echoes.last().at(2).value<QList<int>>(), (QList<int>{1, 2}));
    m_document->undo();
    QCOMPARE(list->currentChoices(), QList<int>{1});
}

void DocumentCommandsTest::formArgumentsOutOfRange()
{
    QVERIFY(open("pages 1 100 100\n"
                 "field 0 combo c editable current=7 edit=typed = x,y\n"
                 "field 0 list l = a,b\n"
                 "field 0 check k state=1\n"
                 "field 0 check m\n"));
    auto *combo = field<FormFieldChoice>(m_document, 0, 1);
    auto *list = field<FormFieldChoice>(m_document, 0, 2);
    auto *first = field<FormFieldButton>(m_document, 0, 3);
    auto *second = field<FormFieldButton>(m_document, 0, 4);

    // A current choice past the items counts as none: the free text was
    // the value.
    m_document->editFormCombo(0, combo, QStringLiteral("y"), 1, 0, 0);
    m_document->undo();
    QCOMPARE(combo->editChoice(), QStringLiteral("typed"));

    m_document->editFormList(0, list, {1, 5, -1});
    // The list has items 0 and 1, so 5 and -1 are dropped and the valid 1 is kept.
    QCOMPARE(list->currentChoices(), QList<int>{1});

    // Fewer states than buttons: the missing ones are off.
    m_document->editFormButtons(0, {first, second}, {false});
    QVERIFY(!first->state() && !second->state());
    m_document->undo();
    QVERIFY(first->state() && !second->state());
    // Surplus states are ignored: only the first of the three has a button.
    m_document->editFormButtons(0, {first}, {true, true, true});
    QVERIFY(first->state());
}

void DocumentCommandsTest::boundingRectangleForButtons()
{
    // With no buttons the result is inside out, left and top at 1 and right and bottom at 0.
    // Starting from that, the first button's rectangle replaces every edge.
    QCOMPARE(buildBoundingRectangleForButtons({}), NormalizedRect(1, 1, 0, 0));
    QVERIFY(open("pages 1 100 100\n"
                 "field 0 check a rect=0.1,0.2,0.3,0.4\n"
                 "field 0 check b rect=0.5,0.1,0.6,0.3\n"));
    // Takes the smallest left and top and the largest right and bottom. The left edge 0.1 and
    // bottom 0.4 come from the first button, the top 0.1 and right 0.6 from the second.
    QCOMPARE(buildBoundingRectangleForButtons(
                 {field<FormFieldButton>(m_document, 0, 1), field<FormFieldButton>(m_document, 0, 2)}),
             NormalizedRect(0.1, 0.1, 0.6, 0.4));
}

int main(int argc, char **argv)
{
    // Comes before the application object, so that whatever it prepares is in place when
    // QApplication is constructed. The exit code is the result of qExec, which is 0 when every
    // test passes.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    DocumentCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "documentcommandstest.moc"
