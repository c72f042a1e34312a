/*
 * Drives AnnotWindow, the small window for editing a text annotation, through key presses, sent
 * events and clicks, with a real Document behind it. The editing tests compare the editor's text,
 * the annotation's contents and the document's undo stack, since an edit has to travel from the
 * editor through the document and back. LaTeX rendering is replaced by a renderer that finishes on
 * request, so the state between start and result can be checked without running external programs.
 * A fresh document and parent widget are built before a test and torn down after it, while
 * Settings is shared by the whole run.
 */
#include "annotwindow.h"

#include "annotations.h"
#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "latexrenderer.h"
#include "pageview.h"
#include "settings.h"

#include <vdialogresponder.h>
#include <vglobal.h>
#include <vlocale.h>
#include <vscripteddialogresponder.h>
#include <vstandardaction.h>
#include <vtextedit.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

using namespace Perusa;

// Records what it was asked to render and answers with a fixed code when
// the test says so, as the event loop would once the programs are done.
class StandInRenderer : public GuiUtils::LatexRenderer
{
public:
    explicit StandInRenderer(Error code)
        : m_code(code)
    {
    }
    // Emits nothing here: the result comes only from finish(), which leaves the test time to look
    // at the window while rendering is still pending.
    void startRendering(const QString &html, const QColor &, int, int) override
    {
        ++calls;
        // Kept so that a failed run can hand the source back unrendered.
        m_html = html;
    }
    void stopRendering() override { ++stops; }
    void finish()
    {
        // The log text goes out with every code, Ok included; whether it is shown is left to the
        // receiver. The emit runs directly connected slots before finish() returns.
        emit rendered(m_code, m_code == Ok ? QStringLiteral("<p>rendered</p>") : m_html,
                      QStringLiteral("! Undefined control sequence."));
    }
    int calls = 0;
    int stops = 0;

private:
    Error m_code;
    QString m_html;
};

// Qt Test calls init() and cleanup() around each test function, and around each data row of
// renderLatex(). A failing QVERIFY or QCOMPARE returns from the function at once, so whatever must
// happen after a failure belongs in cleanup().
class AnnotWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void construction();
    void colourAndReload();
    void typingPushesEdits();
    void undoRedoRestoreSelection();
    void undoFromElsewhere();
    void contextMenuUndoRedo();
    void escapeClosesAndDeletes();
    void closeButton();
    void dragMovesWindow();
    void latexButtonFollowsText();
    void renderLatex_data();
    void renderLatex();
    void switchingOffStopsRendering();
    void readOnlyStaysReadOnly();
    void removedAnnotationClosesNote();

private:
    // A note on page 0 holding text; the window is shown.
    AnnotWindow *openNote(const QString &text, int flags = 0);
    // QUndoStack::count() includes steps that have been undone, so this tells whether an edit was
    // pushed, not how many are in effect. Tests compare it with an earlier reading instead of a
    // fixed number.
    int undoCount() const { return CoreTestAccess::undoStack(m_document)->count(); }

    QTemporaryDir *m_dir = nullptr;
    QWidget *m_parent = nullptr;
    Document *m_document = nullptr;
    // Points at the annotation most recently made for the test. It is never deleted here: after
    // addPageAnnotation() it is left to the document.
    TextAnnotation *m_note = nullptr;
};

void AnnotWindowTest::init()
{
    // Settings outlive a single test, so they are reset before anything is built that may read
    // them.
    Settings::self()->setDefaults();
    m_dir = new QTemporaryDir;
    m_parent = new QWidget;
    m_parent->resize(600, 500);
    m_document = new Document(m_parent);
    // The tests put notes on pages 0 and 1, so the fixture needs at least two pages. If opening
    // fails, Qt Test skips the test function but still runs cleanup().
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "pages 2 200 100\n"));
    // The one-time note on where annotations are kept is not what these tests look at.
    CoreTestAccess::showLimitedAnnotSupportWarning(m_document) = false;
    m_parent->show();
}

void AnnotWindowTest::cleanup()
{
    // Leaves no dialog responder in place for the next test, even when a check failed halfway.
    VDialogResponder::install(nullptr);
    delete m_document;
    m_document = nullptr;
    m_note = nullptr;
    // Also deletes note windows a failed check left open, as they are children of this widget. The
    // directory comes last because the document was opened from it.
    delete m_parent;
    m_parent = nullptr;
    delete m_dir;
}

// Flags, contents and summary are set before the window is constructed, so the window sees the
// finished annotation. The caller deletes the returned window or closes it, which deletes it too.
AnnotWindow *AnnotWindowTest::openNote(const QString &text, int flags)
{
    m_note = new TextAnnotation;
    m_note->setContents(text);
    m_note->setAuthor(QStringLiteral("Ada"));
    m_note->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    m_note->setFlags(flags);
    m_note->window().setSummary(QStringLiteral("Summary"));
    m_document->addPageAnnotation(0, m_note);
    auto *window = new AnnotWindow(m_parent, m_note, m_document, 0);
    window->show();
    return window;
}

void AnnotWindowTest::construction()
{
    const QDateTime modified(QDate(2024, 3, 5), QTime(14, 5, 9));
    AnnotWindow *window = openNote(QStringLiteral("hello"));
    m_note->setModificationDate(modified);
    // The date was changed behind the window's back, after it was built, so the labels show it
    // only once they are reloaded.
    window->reloadInfo();

    QCOMPARE(window->parentWidget(), m_parent);
    QVERIFY(window->windowFlags() & Qt::SubWindow);
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->geometry(), QRect(10, 10, 300, 300));
    QCOMPARE(window->title()->titleLabel()->text(), QStringLiteral(" Summary"));
    QCOMPARE(window->title()->authorLabel()->text(), QStringLiteral(" Ada"));
    const QString date = window->title()->dateLabel()->text();
    QCOMPARE(date, VGlobal::locale()->formatDateTime(modified, VLocale::ShortDate, true) + QLatin1Char(' '));
    // 14:05:09 must read as 2:05:09, which proves a 12-hour clock with seconds: the 24-hour form
    // "14:05:09" does not contain "2:05:09". It relies on the locale set in main().
    QVERIFY2(date.contains(QLatin1String("2:05:09")), qPrintable(date));
    QVERIFY2(date.endsWith(QLatin1Char(' ')), qPrintable(date));

    VTextEdit *edit = window->textEdit();
    QCOMPARE(edit->toPlainText(), QStringLiteral("hello"));
    QVERIFY(!edit->acceptRichText());
    // The editor keeps no history of its own; otherwise its undo steps would compete with those on
    // the document's stack.
    QVERIFY(!edit->document()->isUndoRedoEnabled());
    QVERIFY(!edit->isReadOnly());
    delete window;
}

void AnnotWindowTest::colourAndReload()
{
    AnnotWindow *window = openNote(QStringLiteral("x"));
    // No colour of its own: a yellow note.
    QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::yellow));
    QCOMPARE(window->textEdit()->palette().color(QPalette::Base), QColor(Qt::yellow));

    // The same colour again leaves the palettes alone.
    window->setPalette(QPalette(Qt::blue));
    // Blue serves as a marker. If reloadInfo() applied the unchanged yellow again, the marker
    // would be gone.
    window->reloadInfo();
    QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::blue));

    m_note->style().setColor(Qt::green);
    window->reloadInfo();
    QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::green));
    // A palette stores its colours per group, so setting one group alone would give the note
    // another background when it loses focus or is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(window->textEdit()->palette().color(group, QPalette::Base), QColor(Qt::green));
    delete window;
}

void AnnotWindowTest::typingPushesEdits()
{
    AnnotWindow *window = openNote(QStringLiteral("ab"));
    VTextEdit *edit = window->textEdit();
    // Read after the note was added, so that only the steps caused by the editor are counted.
    const int before = undoCount();

    // A cursor move alone pushes nothing.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(1);
    edit->setTextCursor(cursor);
    QCOMPARE(undoCount(), before);

    QTest::keyClicks(edit, QStringLiteral("X"));
    QCOMPARE(m_note->contents(), QStringLiteral("aXb"));
    QCOMPARE(undoCount(), before + 1);
    // The document answered with its own redo: the cursor stays after the edit.
    QCOMPARE(edit->toPlainText(), QStringLiteral("aXb"));
    // Typed at position 1, the single character moves the cursor to 2. Replacing the whole text
    // without restoring the cursor would lose this place.
    QCOMPARE(edit->textCursor().position(), 2);
    QVERIFY(!edit->textCursor().hasSelection());
    delete window;
}

void AnnotWindowTest::undoRedoRestoreSelection()
{
    AnnotWindow *window = openNote(QStringLiteral("hello"));
    VTextEdit *edit = window->textEdit();
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(1);
    // Selects "ell", from anchor 1 to position 4, so the one key press both removes three
    // characters and inserts one: "hello" becomes "hXo".
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    QTest::keyClicks(edit, QStringLiteral("X"));
    QCOMPARE(m_note->contents(), QStringLiteral("hXo"));

    // Undo from the note's own shortcut: the text and the old selection.
    QTest::keySequence(edit, QKeySequence::Undo);
    QCOMPARE(m_note->contents(), QStringLiteral("hello"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("hello"));
    // Anchor and position are checked separately because together they also hold the direction of
    // the selection, which a plain start and end would lose.
    QCOMPARE(edit->textCursor().anchor(), 1);
    QCOMPARE(edit->textCursor().position(), 4);

    QTest::keySequence(edit, QKeySequence::Redo);
    QCOMPARE(edit->toPlainText(), QStringLiteral("hXo"));
    QCOMPARE(edit->textCursor().position(), 2);
    QVERIFY(!edit->textCursor().hasSelection());
    delete window;
}

void AnnotWindowTest::undoFromElsewhere()
{
    AnnotWindow *window = openNote(QStringLiteral("one"));
    AnnotWindow *other = nullptr;
    {
        auto *second = new TextAnnotation;
        second->setContents(QStringLiteral("two"));
        second->setBoundingRectangle(NormalizedRect(0.5, 0.5, 0.6, 0.6));
        m_document->addPageAnnotation(1, second);
        // Both windows work on the same document, so a change to one annotation must be matched to
        // its own window by annotation; else "one" would end up in the second note as well.
        other = new AnnotWindow(m_parent, second, m_document, 1);
    }
    QTextCursor cursor = window->textEdit()->textCursor();
    cursor.movePosition(QTextCursor::End);
    window->textEdit()->setTextCursor(cursor);
    QTest::keyClicks(window->textEdit(), QStringLiteral("!"));
    QCOMPARE(m_note->contents(), QStringLiteral("one!"));

    // Called on the document directly, bypassing the window, which therefore has to learn of the
    // change from the document.
    m_document->undo();
    QCOMPARE(window->textEdit()->toPlainText(), QStringLiteral("one"));
    // The other note heard of another annotation and kept its text.
    QCOMPARE(other->textEdit()->toPlainText(), QStringLiteral("two"));
    delete other;
    delete window;
}

void AnnotWindowTest::contextMenuUndoRedo()
{
    AnnotWindow *window = openNote(QStringLiteral("ab"));
    VTextEdit *edit = window->textEdit();
    QTest::keyClicks(edit, QStringLiteral("c"));

    QMenu *menu = edit->createStandardContextMenu();
    const int entries = menu->actions().count();
    // Emitted by hand in place of opening the menu, which would block the test. The handler may
    // alter the menu's entries in place.
    emit edit->aboutToShowContextMenu(menu);
    // An equal count shows that undo and redo were replaced and not added, so they are still the
    // first two entries.
    QCOMPARE(menu->actions().count(), entries);
    QAction *undo = menu->actions().at(0);
    QAction *redo = menu->actions().at(1);
    QAction *standardUndo = VStandardAction::undo(nullptr, nullptr, menu);
    QCOMPARE(undo->text(), standardUndo->text());
    QCOMPARE(undo->shortcut(), standardUndo->shortcut());
    // One edit has been made and nothing undone yet, hence undo is available and redo is not.
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    // The entries act on the document and follow it.
    undo->trigger();
    QCOMPARE(m_note->contents(), QStringLiteral("ab"));
    QVERIFY(redo->isEnabled());
    redo->trigger();
    // The cursor was never moved from the start of "ab", so the typed "c" stands in front.
    QCOMPARE(m_note->contents(), QStringLiteral("cab"));

    // A null menu must be tolerated; the test passes this point simply by not crashing.
    emit edit->aboutToShowContextMenu(nullptr);
    delete menu;
    delete window;
}

void AnnotWindowTest::escapeClosesAndDeletes()
{
    QPointer<AnnotWindow> window = openNote(QStringLiteral("x"));
    // Sent as a ShortcutOverride, the event Qt delivers before the key press to let a widget claim
    // a key ahead of shortcuts.
    QKeyEvent escape(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window->textEdit(), &escape);
    // Closing a WA_DeleteOnClose widget only schedules its deletion. No event loop runs here, so
    // the deferred delete is delivered explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

void AnnotWindowTest::closeButton()
{
    QPointer<AnnotWindow> window = openNote(QStringLiteral("x"));
    auto *button = window->title()->findChild<CloseButton *>();
    QVERIFY(button);
    // The global strut is a minimum size for controls, so the button may be larger than 14 by 14
    // where one is set.
    QCOMPARE(button->size(), QSize(14, 14).expandedTo(QApplication::globalStrut()));
    QCOMPARE(button->toolTip(), QStringLiteral("Close this note"));
    QCOMPARE(button->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    button->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

void AnnotWindowTest::dragMovesWindow()
{
    AnnotWindow *window = openNote(QStringLiteral("x"));
    QLabel *label = window->title()->authorLabel();
    QCOMPARE(label->cursor().shape(), Qt::SizeAllCursor);
    const QPoint start = window->pos();

    // Only local positions are given; Qt fills in the global one from the real mouse cursor. The
    // expected shift comes from the local ones: (24, 13) minus (4, 3) is (20, 10).
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(4, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QMouseEvent move(QEvent::MouseMove, QPoint(24, 13), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QCOMPARE(window->pos(), start + QPoint(20, 10));
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(24, 13), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &release);
    // Releasing at the same point must not apply the shift a second time.
    QCOMPARE(window->pos(), start + QPoint(20, 10));
    delete window;
}

void AnnotWindowTest::latexButtonFollowsText()
{
    AnnotWindow *window = openNote(QStringLiteral("plain"));
    QToolButton *button = window->title()->latexButton();
    QCOMPARE(button->text(), QStringLiteral("This annotation may contain LaTeX code.\nClick here to render."));
    QVERIFY(button->isCheckable());
    // isHidden() reports the button's own state, whereas isVisible() would also depend on its
    // parents being shown.
    QVERIFY(button->isHidden());

    QTextCursor cursor = window->textEdit()->textCursor();
    cursor.movePosition(QTextCursor::End);
    window->textEdit()->setTextCursor(cursor);
    QTest::keyClicks(window->textEdit(), QStringLiteral(" $$x^2$$"));
    QVERIFY(!button->isHidden());

    QTest::keyClick(window->textEdit(), Qt::Key_Backspace);
    QCOMPARE(m_note->contents(), QStringLiteral("plain $$x^2$"));
    // One backspace leaves "$$x^2$", whose closing pair is broken, so the text no longer counts as
    // a formula.
    QVERIFY(button->isHidden());
    delete window;

    // A note that holds a formula from the start shows the button at once.
    window = openNote(QStringLiteral("$$a$$"));
    QVERIFY(!window->title()->latexButton()->isHidden());
    delete window;
}

void AnnotWindowTest::renderLatex_data()
{
    // The code travels as an int, which spares registering the enum as a metatype. An empty
    // message marks the row that succeeds and must raise no dialog.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("message");

    QTest::newRow("rendered") << int(GuiUtils::LatexRenderer::Ok) << QString() << QString();
    QTest::newRow("no latex") << int(GuiUtils::LatexRenderer::LatexMissing) << QStringLiteral("sorry")
                              << QStringLiteral("Cannot find latex executable.");
    QTest::newRow("no dvipng") << int(GuiUtils::LatexRenderer::DvipngMissing) << QStringLiteral("sorry")
                               << QStringLiteral("Cannot find dvipng executable.");
    QTest::newRow("latex fails") << int(GuiUtils::LatexRenderer::LatexError) << QStringLiteral("detailedError")
                                 << QStringLiteral("A problem occurred during the execution of the 'latex' command.");
    QTest::newRow("no confinement") << int(GuiUtils::LatexRenderer::ConfinementMissing)
                                    << QStringLiteral("detailedError")
                                    << QStringLiteral("The formulas were not rendered: latex and dvipng cannot be "
                                                      "confined on this system.");
    QTest::newRow("dvipng fails") << int(GuiUtils::LatexRenderer::DvipngError) << QStringLiteral("sorry")
                                  << QStringLiteral("A problem occurred during the execution of the 'dvipng' command.");
}

void AnnotWindowTest::renderLatex()
{
    QFETCH(int, code);
    QFETCH(QString, variant);
    QFETCH(QString, message);

    AnnotWindow *window = openNote(QStringLiteral("$$x$$"));
    auto *renderer = new StandInRenderer(GuiUtils::LatexRenderer::Error(code));
    window->setLatexRenderer(renderer);
    QToolButton *button = window->title()->latexButton();
    VTextEdit *edit = window->textEdit();
    // Baseline for the check below that swapping rendered text in and out of the editor pushes no
    // edit.
    const int edits = undoCount();

    VScriptedDialogResponder responder;
    if (!message.isEmpty())
        responder.expect(VDialogResponder::MessageBox, 0);
    button->click();
    QCOMPARE(renderer->calls, 1);
    // The window answers while the formulas render, and shows the note as
    // it is until they are done.
    QVERIFY(button->isChecked());
    QVERIFY(edit->isReadOnly());
    QCOMPARE(edit->toPlainText(), QStringLiteral("$$x$$"));
    // Any dialog before this point would be premature, since the outcome is not known until
    // finish().
    QCOMPARE(responder.requests().size(), 0);
    renderer->finish();
    // The scripted answer has been used up, so exactly the expected message box appeared during
    // finish().
    QCOMPARE(responder.pendingAnswers(), 0);

    if (message.isEmpty()) {
        QVERIFY(button->isChecked());
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->toPlainText(), QStringLiteral("rendered"));
        // Nothing typed while rendering is saved; switching off brings the text back.
        button->click();
        QVERIFY(!button->isChecked());
    } else {
        const VDialogResponder::Request request = responder.requests().value(0);
        QCOMPARE(request.caption, QStringLiteral("LaTeX rendering failed"));
        QCOMPARE(request.text, message);
        QCOMPARE(request.variant, variant);
        if (variant == QLatin1String("detailedError"))
            QCOMPARE(request.details, QStringLiteral("! Undefined control sequence."));
        // After a failure the button must release itself without a second click, unlike the
        // successful case above.
        QVERIFY(!button->isChecked());
    }
    QVERIFY(!edit->isReadOnly());
    QVERIFY(!edit->acceptRichText());
    QCOMPARE(edit->toPlainText(), QStringLiteral("$$x$$"));
    QCOMPARE(m_note->contents(), QStringLiteral("$$x$$"));
    // From here both outcomes must look alike: source text back, editor writable, annotation and
    // undo stack untouched. Had the rendered text been saved, the formula would have been lost.
    QCOMPARE(undoCount(), edits);

    // Saving is back on.
    QTest::keyClicks(edit, QStringLiteral("y"));
    QCOMPARE(m_note->contents(), QStringLiteral("y$$x$$"));
    delete window;
}

// Switched off before the formulas are done, the window stops their
// rendering and takes the note back for typing.
void AnnotWindowTest::switchingOffStopsRendering()
{
    AnnotWindow *window = openNote(QStringLiteral("$$x$$"));
    auto *renderer = new StandInRenderer(GuiUtils::LatexRenderer::Ok);
    window->setLatexRenderer(renderer);
    QToolButton *button = window->title()->latexButton();
    button->click();
    QCOMPARE(renderer->calls, 1);
    // Starting may itself have called stopRendering(), so only the stop added by the second click
    // is counted. finish() is never called, which keeps the rendering pending.
    const int stops = renderer->stops;
    button->click();
    QCOMPARE(renderer->stops, stops + 1);
    QVERIFY(!window->textEdit()->isReadOnly());
    QTest::keyClicks(window->textEdit(), QStringLiteral("y"));
    QCOMPARE(m_note->contents(), QStringLiteral("y$$x$$"));
    delete window;
}

void AnnotWindowTest::readOnlyStaysReadOnly()
{
    AnnotWindow *window = openNote(QStringLiteral("$$x$$"), Annotation::DenyWrite);
    QVERIFY(window->textEdit()->isReadOnly());
    window->setLatexRenderer(new StandInRenderer(GuiUtils::LatexRenderer::Ok));
    window->title()->latexButton()->click();
    // Rendering makes the editor read-only for a while; switching it off must return to what the
    // annotation's flags allow and not simply make it writable.
    QVERIFY(window->textEdit()->isReadOnly());
    window->title()->latexButton()->click();
    QVERIFY(window->textEdit()->isReadOnly());
    QCOMPARE(m_note->contents(), QStringLiteral("$$x$$"));
    delete window;
}

void AnnotWindowTest::removedAnnotationClosesNote()
{
    // The window is opened through a PageView here, because it is the view, registered as
    // observer, that hears of removed annotations. openNote() would create a window the view knows
    // nothing of.
    auto *view = new PageView(m_parent, m_document);
    m_document->addObserver(view);
    m_note = new TextAnnotation;
    m_note->setContents(QStringLiteral("x"));
    m_note->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    m_document->addPageAnnotation(0, m_note);
    view->openAnnotationWindow(m_note, 0);
    QPointer<AnnotWindow> window = view->findChild<AnnotWindow *>();
    QVERIFY(window);

    // Removed while its note is open: the note goes with it and later
    // undo steps reach no window.
    m_document->removePageAnnotation(0, m_note);
    // Checked without processing events, so the window must be gone by the time
    // removePageAnnotation() returns.
    QVERIFY(window.isNull());
    m_document->undo();
    m_document->redo();
    // Undo restores the annotation, redo removes it, and this last undo restores it again, so
    // m_note is back on the page for the reopening below.
    m_document->undo();

    view->openAnnotationWindow(m_note, 0);
    window = view->findChild<AnnotWindow *>();
    QVERIFY(window);
    m_document->closeDocument();
    // Unlike removal, closing the document is given a pass of the event loop before the window has
    // to be gone.
    QCoreApplication::processEvents();
    QVERIFY(window.isNull());
    // The observer is taken off before it is deleted, as the document lives on until cleanup() and
    // would otherwise keep a dangling pointer.
    m_document->removeObserver(view);
    delete view;
}

int main(int argc, char **argv)
{
    // The locale must be set before QApplication exists, because Qt reads it from the environment
    // at startup; the date check in construction() depends on it.
    qputenv("LC_ALL", "en_US.UTF-8");
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Runs before the first init(), which uses Settings::self(), and names a configuration of the
    // test's own.
    Settings::instance(QStringLiteral("perusaannotwindowtestrc"));
    AnnotWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "annotwindowtest.moc"
