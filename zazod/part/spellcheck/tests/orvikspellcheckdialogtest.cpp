// The interactive spell check of a view, driving the spelling dialog
// headless through its public operations: the actions, the ranges checked,
// corrections and their restart, cancelling and a destroyed dialog.

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikspellcheckdialog.h"
#include "orvikview.h"
#include "spellhighlighting.h"
#include "spellviewfixture.h"

#include <rimeo/dialog.h>

#include <vactioncollection.h>
#include <vdialogresponder.h>
#include <vscripteddialogresponder.h>

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Opens a document with a view for each test and drives the view's spell check through the
// dialog's public operations instead of clicks. start() opens the text and returns the driver; a
// test then begins a check, waits for the dialog to report a word, and answers with ignore,
// replace or cancel. The selection in the view shows which word was reported, and the driver's
// current range shows whether a check is running. cleanup() drops the document after each test, so
// a driver or dialog pointer must not be kept from one test to the next.
class ZazodSpellCheckDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void actions();
    void fromCursorAtStartChecksAll();
    void correctionResumes();
    void excludedSelectionShowsNoDialog();
    void emptyFirstPartIsSkipped();
    void cancelEndsCheck();
    void dialogDestroyedFromOutside();

private:
    // Returns null if the view could not be opened, so callers check the result before using it or
    // m_view.
    ZazodSpellCheckDialog *start(const QString &text, bool highlighted = false);
    bool waitForMisspelling();

    QTemporaryDir m_config;
    // Declared before m_doc and so destroyed after it, since the document may still refer to the
    // highlighting; cleanup() keeps the same order.
    std::unique_ptr<SpellTest::SpellHighlighting> m_hl;
    std::unique_ptr<ZazodDocument> m_doc;
    // Set anew by start(). It is stale once cleanup() has dropped the document.
    ZazodView *m_view = nullptr;
};

void ZazodSpellCheckDialogTest::initTestCase()
{
    // Enchant prefers ENCHANT_CONFIG_DIR to XDG_CONFIG_HOME. With the first unset and the second
    // in the temporary directory, the user's own word lists neither affect the results nor get
    // changed.
    qunsetenv("ENCHANT_CONFIG_DIR");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void ZazodSpellCheckDialogTest::cleanup()
{
    m_doc.reset();
    m_hl.reset();
}

ZazodSpellCheckDialog *ZazodSpellCheckDialogTest::start(const QString &text, bool highlighted)
{
    if (highlighted)
        m_hl.reset(new SpellTest::SpellHighlighting);
    m_view = SpellTest::openDocument(m_doc, {text}, highlighted ? m_hl->get() : nullptr);
    return m_view ? m_view->spellCheckDialog() : nullptr;
}

bool ZazodSpellCheckDialogTest::waitForMisspelling()
{
    // The spy sees only signals sent after this point. The call must therefore directly follow the
    // step that starts or resumes checking, with no event loop run in between, and the dialog must
    // already exist.
    QSignalSpy spy(m_view->spellCheckDialog()->dialog(), &Rimeo::Dialog::misspelling);
    return spy.wait(5000);
}

void ZazodSpellCheckDialogTest::actions()
{
    ZazodSpellCheckDialog *driver = start(QStringLiteral("some text"));
    QVERIFY(driver);
    VActionCollection *collection = m_view->actionCollection();
    QVERIFY(collection->action(QStringLiteral("tools_spelling")));
    QAction *fromCursor = collection->action(QStringLiteral("tools_spelling_from_cursor"));
    QAction *selection = collection->action(QStringLiteral("tools_spelling_selection"));
    QVERIFY(fromCursor && selection);
    QCOMPARE(fromCursor->text(), QStringLiteral("Spelling (from cursor)..."));
    QCOMPARE(fromCursor->whatsThis(), QStringLiteral("Check the document's spelling from the cursor and forward"));
    QCOMPARE(selection->text(), QStringLiteral("Spellcheck Selection..."));
    QCOMPARE(selection->whatsThis(), QStringLiteral("Check spelling of the selected text"));
    // The action follows the selection: off without one, on once "some" is selected, and off again
    // when the selection is cleared.
    QVERIFY(!selection->isEnabled());
    m_view->setSelection(Penna::Range(0, 0, 0, 4));
    QVERIFY(selection->isEnabled());
    m_view->clearSelection();
    QVERIFY(!selection->isEnabled());
}

void ZazodSpellCheckDialogTest::fromCursorAtStartChecksAll()
{
    ZazodSpellCheckDialog *driver = start(QStringLiteral("one frist\ntwo secnod"));
    QVERIFY(driver);
    m_view->setCursorPosition(Penna::Cursor(0, 0));
    driver->spellcheckFromCursor();
    QVERIFY(driver->dialog());
    QVERIFY(driver->dialog()->isVisible());
    QCOMPARE(driver->dialog()->buffer(), QStringLiteral("one frist\ntwo secnod"));
    // The second line, "two secnod", has ten characters, so the range ends at column 10 and covers
    // the whole text.
    QCOMPARE(driver->currentRange(), Penna::Range(0, 0, 1, 10));
    QVERIFY(waitForMisspelling());
    // Words ignored here stay ignored for the whole test program.
    QCOMPARE(m_view->selectionRange(), Penna::Range(0, 4, 0, 9));
    // Ignoring "frist" and "secnod" would hide them from any later check, so the other tests use
    // different misspellings and end with a replacement or a cancel.
    driver->dialog()->ignore();
    QVERIFY(waitForMisspelling());
    QCOMPARE(m_view->selectionRange(), Penna::Range(1, 4, 1, 10));

    // Must be in place before the last word is ignored, because that ends the check and brings up
    // the completion message. No pending answers afterwards means the message did appear.
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("information"));
    QSignalSpy done(driver->dialog(), &Rimeo::Dialog::done);
    driver->dialog()->ignore();
    QVERIFY(done.wait(5000));
    QCOMPARE(responder.pendingAnswers(), 0);
    // The end of a check leaves neither a current range nor the last word's selection behind.
    QVERIFY(!driver->currentRange().isValid());
    QVERIFY(!m_view->selection());
}

void ZazodSpellCheckDialogTest::correctionResumes()
{
    ZazodSpellCheckDialog *driver = start(QStringLiteral("a tset\nteh b"));
    QVERIFY(driver);
    driver->spellcheck();
    QVERIFY(waitForMisspelling());
    driver->dialog()->replaceWith(QStringLiteral("test"));
    QCOMPARE(m_doc->text(), QStringLiteral("a test\nteh b"));
    // Checking starts again at the corrected word.
    QCOMPARE(driver->dialog()->buffer(), QStringLiteral("test\nteh b"));
    QVERIFY(waitForMisspelling());
    QCOMPARE(m_view->selectionRange(), Penna::Range(1, 0, 1, 3));
    driver->dialog()->replaceWith(QStringLiteral("the"));
    QCOMPARE(m_doc->text(), QStringLiteral("a test\nthe b"));
    driver->dialog()->cancelCheck();
}

void ZazodSpellCheckDialogTest::excludedSelectionShowsNoDialog()
{
    ZazodSpellCheckDialog *driver = start(QStringLiteral("x = y + zzqx;"), true);
    QVERIFY(driver);
    // Covers all 13 characters. The highlighting makes them code, which is not checked, so even
    // "zzqx" gives the dialog nothing to show.
    m_view->setSelection(Penna::Range(0, 0, 0, 13));
    driver->spellcheckSelection();
    // Either outcome will do: a dialog that was not created, or one that stays hidden.
    QVERIFY(!driver->dialog() || !driver->dialog()->isVisible());
    QVERIFY(!driver->currentRange().isValid());
    QVERIFY(!m_view->selection());
}

void ZazodSpellCheckDialogTest::emptyFirstPartIsSkipped()
{
    ZazodSpellCheckDialog *driver = start(QStringLiteral("&- x \"tset\""), true);
    QVERIFY(driver);
    driver->spellcheck();
    QVERIFY(driver->dialog()->isVisible());
    // The text before the quoted string gives nothing to check, so the check goes straight on to
    // the string instead of stopping or showing an empty buffer.
    QCOMPARE(driver->dialog()->buffer(), QStringLiteral("\"tset\""));
    QCOMPARE(driver->currentRange(), Penna::Range(0, 5, 0, 11));
    QVERIFY(waitForMisspelling());
    // The word is at offset 1 of the buffer, after the quote, and the buffer starts at column 5,
    // which gives columns 6 to 10.
    QCOMPARE(m_view->selectionRange(), Penna::Range(0, 6, 0, 10));
    driver->dialog()->cancelCheck();
}

void ZazodSpellCheckDialogTest::cancelEndsCheck()
{
    ZazodSpellCheckDialog *driver = start(QStringLiteral("tset one\nteh two"));
    QVERIFY(driver);
    driver->spellcheck();
    QVERIFY(waitForMisspelling());
    // No completion message after a cancel: the responder would stop the test.
    VScriptedDialogResponder responder;
    driver->dialog()->cancelCheck();
    QVERIFY(!driver->currentRange().isValid());
    QVERIFY(!driver->dialog()->isVisible());
    // A message posted for later would not have shown up yet, so the event loop gets a moment to
    // deliver it before the requests are counted.
    QTest::qWait(30);
    QCOMPARE(responder.requests().size(), 0);
}

void ZazodSpellCheckDialogTest::dialogDestroyedFromOutside()
{
    ZazodSpellCheckDialog *driver = start(QStringLiteral("a tset"));
    QVERIFY(driver);
    driver->spellcheck();
    QVERIFY(waitForMisspelling());
    // The driver must notice that its dialog is gone and return null, then create a new one for
    // the next check rather than use the old pointer.
    delete driver->dialog();
    QVERIFY(!driver->dialog());
    driver->spellcheck();
    QVERIFY(driver->dialog());
    QVERIFY(waitForMisspelling());
    driver->dialog()->cancelCheck();
}

QTEST_MAIN(ZazodSpellCheckDialogTest)
#include "orvikspellcheckdialogtest.moc"
