// The text area's focus handling, text hint timer and input method:
// queries, composition with formats, commit and cancel.

#include "orvikrenderer.h"
#include "orvikundomanager.h"
#include "viewfixture.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextCharFormat>

using namespace ViewFixture;

namespace
{
// Builds one input method event and delivers it synchronously, so the caller can check the effect
// on its next line. With the defaults the event only composes. An empty preedit without a commit
// is how these tests end a composition.
void sendIm(QWidget *widget, const QString &preedit, const QList<QInputMethodEvent::Attribute> &attributes,
            const QString &commit = QString(), int replaceFrom = 0, int replaceLength = 0, bool *accepted = nullptr)
{
    QInputMethodEvent event(preedit, attributes);
    // A commit string is set when there is text to insert or text to remove. An empty commit with
    // a replaceLength therefore still goes through as a plain deletion.
    if (!commit.isEmpty() || replaceLength)
        event.setCommitString(commit, replaceFrom, replaceLength);
    // Qt events start out accepted. Clearing the flag first means that a true value afterwards was
    // set while the event was being handled.
    event.setAccepted(false);
    QCoreApplication::sendEvent(widget, &event);
    if (accepted)
        *accepted = event.isAccepted();
}

QTextCharFormat underlined()
{
    QTextCharFormat format;
    format.setFontUnderline(true);
    return format;
}

QTextCharFormat bold()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

// The formats the renderer would paint on a line.
QVector<QTextLayout::FormatRange> formatsOn(Fixture &f, int line)
{
    // Asks for the decorations of a document line, so the ranges count columns from the start of
    // that line and not from the start of the pre-edit text.
    return f.view->renderer()->decorationsForLine(f.doc->plainZazodTextLine(line), line);
}
}

class ViewInputTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, also after a failed check.
    void cleanup();

    void focusIn();
    void focusOut();
    void textHintTimer();
    void negativeTextHintDelay();

    void queries_data();
    void queries();
    void anchorOnOtherLine();
    void preeditShownWithFormats();
    void caretDuringComposition_data();
    void caretDuringComposition();
    void commitIsOneUndoStep();
    void cancelLeavesNoTrace();
    void replacementRange();
    void readOnlyDocumentIgnores();

private:
    // Held as a member because a failing QCOMPARE or QVERIFY returns from the test at once;
    // cleanup() then still destroys the fixture.
    std::unique_ptr<Fixture> f;
};

void ViewInputTest::cleanup()
{
    f.reset();
    // The flash time belongs to the whole application. It is put back here so that the 800 set by
    // focusIn() does not reach the tests that follow.
    QApplication::setCursorFlashTime(1000);
}

void ViewInputTest::focusIn()
{
    // The flash time covers a full on and off cycle and the caret timer fires once per half, so
    // 800 gives the interval of 400 checked below. It is set before the area gets the focus.
    QApplication::setCursorFlashTime(800);
    f.reset(new Fixture(numberedLines(3)));
    // A second view is made the active one, so that the focus event has something to change. With
    // a single view the check of activeZazodView() could pass without any switch.
    ZazodView *other = new ZazodView(f->doc.get(), nullptr);
    f->doc->setActiveView(other);
    QSignalSpy focused(f->view, &Penna::View::focusIn);

    QFocusEvent event(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->area(), &event);
    QVERIFY(f->area()->caretTimer().isActive());
    QCOMPARE(f->area()->caretTimer().interval(), 400);
    QCOMPARE(f->doc->activeZazodView(), f->view);
    QCOMPARE(focused.count(), 1);
    // The signal carries the pointer as the interface type. The cast gives both sides of QCOMPARE
    // the same type.
    QCOMPARE(focused.first().first().value<Penna::View *>(), static_cast<Penna::View *>(f->view));
}

void ViewInputTest::focusOut()
{
    f.reset(new Fixture(numberedLines(3)));
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->area(), &in);
    // Puts the caret in the hidden half of its blinking. Merely stopping the timer would leave it
    // invisible, so losing the focus has to turn drawing on again.
    f->area()->renderer()->setDrawCaret(false);
    // Gives the focus loss a running hint timer to stop; textHintTimer() shows that enabling
    // starts it.
    f->view->enableTextHints(300);
    QSignalSpy lost(f->view, &Penna::View::focusOut);

    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(f->area(), &out);
    QVERIFY(!f->area()->caretTimer().isActive());
    QVERIFY2(f->area()->renderer()->drawCaret(), "the caret stays drawn while the focus is elsewhere");
    QVERIFY(!f->area()->textHintTimer().isActive());
    QCOMPARE(lost.count(), 1);
}

void ViewInputTest::textHintTimer()
{
    f.reset(new Fixture(numberedLines(3)));
    // Enabling starts the timer at once; no mouse movement is needed first.
    f->view->enableTextHints(500);
    QVERIFY(f->area()->textHintsOn());
    QVERIFY(f->area()->textHintTimer().isActive());
    QCOMPARE(f->area()->textHintTimer().interval(), 500);
    f->view->disableTextHints();
    QVERIFY(!f->area()->textHintsOn());
    QVERIFY(!f->area()->textHintTimer().isActive());
}

void ViewInputTest::negativeTextHintDelay()
{
    f.reset(new Fixture(numberedLines(3)));
    f->view->enableTextHints(250);
    // The expected warning must be announced before the call that prints it. Qt Test fails the
    // test if it does not arrive, so this also checks that the warning is given.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Attempt to enable text hints with negative timeout: -1$")));
    // A negative delay is turned down as a whole: hints stay on and the interval keeps the 250 set
    // before.
    f->view->enableTextHints(-1);
    QVERIFY2(f->area()->textHintsOn(), "the earlier state stays");
    QCOMPARE(f->area()->textHintTimer().interval(), 250);

    // The same refusal from the other state: with hints off, a negative delay must not switch them
    // on or start the timer.
    f->view->disableTextHints();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("negative timeout: -5$")));
    f->view->enableTextHints(-5);
    QVERIFY(!f->area()->textHintsOn());
    QVERIFY(!f->area()->textHintTimer().isActive());
}

void ViewInputTest::queries_data()
{
    QTest::addColumn<int>("query");
    QTest::addColumn<QVariant>("expected");
    // Cursor at (1,4) on "second line", selection (1,2)-(1,4) with its anchor at (1,2).
    QTest::newRow("cursor position") << int(Qt::ImCursorPosition) << QVariant(4);
    // The surrounding text is the cursor's line alone, which is why the cursor and anchor
    // positions are plain columns in it.
    QTest::newRow("surrounding text") << int(Qt::ImSurroundingText) << QVariant(QStringLiteral("second line"));
    // The end column is exclusive: columns 2 and 3 of "second line" are "co".
    QTest::newRow("current selection") << int(Qt::ImCurrentSelection) << QVariant(QStringLiteral("co"));
    QTest::newRow("anchor on the cursor line") << int(Qt::ImAnchorPosition) << QVariant(2);
}

void ViewInputTest::queries()
{
    QFETCH(int, query);
    QFETCH(QVariant, expected);
    f.reset(new Fixture({QStringLiteral("first"), QStringLiteral("second line")}));
    // The selection is set first and must survive the cursor move after it. The cursor then sits
    // on the selection's end, which leaves the start, column 2, as the anchor.
    f->view->setSelection(Penna::Range(1, 2, 1, 4));
    f->view->setCursorPosition(Penna::Cursor(1, 4));
    QCOMPARE(f->area()->inputMethodQuery(Qt::InputMethodQuery(query)), expected);
}

// Covers the queries with nothing selected: the anchor falls back to the cursor's own column, 3,
// and the selected text is empty.
void ViewInputTest::anchorOnOtherLine()
{
    f.reset(new Fixture({QStringLiteral("first"), QStringLiteral("second line")}));
    f->view->setCursorPosition(Penna::Cursor(1, 3));
    QCOMPARE(f->area()->inputMethodQuery(Qt::ImAnchorPosition).toInt(), 3);
    QCOMPARE(f->area()->inputMethodQuery(Qt::ImCurrentSelection).toString(), QString());

    // The cursor rectangle has no width. It is one line high and starts where cursorToCoordinate()
    // places the cursor.
    const QRect rect = f->area()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QCOMPARE(rect.width(), 0);
    QCOMPARE(rect.height(), f->lineHeight());
    QCOMPARE(rect.topLeft(), f->area()->cursorToCoordinate(Penna::Cursor(1, 3), true, false));
    QCOMPARE(f->area()->inputMethodQuery(Qt::ImFont).value<QFont>(), f->view->renderer()->currentFont());
}

void ViewInputTest::preeditShownWithFormats()
{
    f.reset(new Fixture({QStringLiteral("ab"), QStringLiteral("x")}));
    f->view->setCursorPosition(Penna::Cursor(0, 1));
    const int undoSteps = f->doc->undoCount();
    // Attribute positions count from the start of the pre-edit text, which is inserted at column
    // 1. The underline 0 to 2 thus covers columns 1 to 3, the last bold format lands on column 4,
    // and the cursor offset 2 becomes column 3.
    QList<QInputMethodEvent::Attribute> attributes{
        QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, 3, underlined()),
        // Overlaps the first: skipped.
        QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 1, 1, bold()),
        QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 3, 1, bold()),
        QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 2, 1, QVariant())};
    sendIm(f->area(), QStringLiteral("wxyz"), attributes);

    // During composition the text is really in the document line, between "a" and "b", but it adds
    // no undo step.
    QCOMPARE(f->doc->line(0), QStringLiteral("awxyzb"));
    QCOMPARE(f->doc->undoCount(), undoSteps);
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 3));

    bool underlineSeen = false;
    // Columns are gathered one by one, so the result does not depend on how the renderer splits
    // its ranges. Had the overlapping format been applied, column 2 would be listed as well.
    QList<int> boldColumns;
    for (const QTextLayout::FormatRange &range : formatsOn(*f, 0)) {
        if (range.format.fontUnderline()) {
            underlineSeen = true;
            QCOMPARE(range.start, 1);
            QCOMPARE(range.length, 3);
        }
        if (range.format.fontWeight() == QFont::Bold) {
            for (int c = range.start; c < range.start + range.length; ++c)
                boldColumns << c;
        }
    }
    QVERIFY(underlineSeen);
    QCOMPARE(boldColumns, QList<int>{4});
}

void ViewInputTest::caretDuringComposition_data()
{
    QTest::addColumn<int>("cursorLength");
    QTest::addColumn<bool>("drawn");
    // The length of the cursor attribute decides whether the caret is drawn: 0 hides it, 1 shows
    // it. The colour is taken over in both cases.
    QTest::newRow("cursor attribute with length") << 1 << true;
    QTest::newRow("cursor attribute of length 0") << 0 << false;
}

void ViewInputTest::caretDuringComposition()
{
    QFETCH(int, cursorLength);
    QFETCH(bool, drawn);
    f.reset(new Fixture({QStringLiteral("ab"), QStringLiteral("x")}));
    const QColor caretColor(Qt::red);
    sendIm(f->area(), QStringLiteral("pq"),
           {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 1, cursorLength, caretColor)});
    QCOMPARE(f->view->renderer()->drawCaret(), drawn);
    QCOMPARE(f->view->renderer()->caretOverrideColor(), caretColor);

    // An empty event ends the composition, after which the override colour must be invalid again.
    sendIm(f->area(), QString(), {});
    QVERIFY2(!f->view->renderer()->caretOverrideColor().isValid(), "the end of a composition resets the colour");
}

void ViewInputTest::commitIsOneUndoStep()
{
    f.reset(new Fixture({QStringLiteral("ab"), QStringLiteral("x")}));
    f->view->setCursorPosition(Penna::Cursor(0, 1));
    const int undoSteps = f->doc->undoCount();
    sendIm(f->area(), QStringLiteral("ni"), {});
    // Each pre-edit replaces the one before it. If "nih" were added to "ni", the line would read
    // "aninihb".
    sendIm(f->area(), QStringLiteral("nih"), {});
    QCOMPARE(f->doc->line(0), QStringLiteral("anihb"));
    bool accepted = false;
    // The commit takes the place of the pre-edit text. One character goes in at column 1, so the
    // cursor ends at column 2.
    sendIm(f->area(), QString(), {}, QStringLiteral("\u4f60"), 0, 0, &accepted);
    QVERIFY(accepted);
    QCOMPARE(f->doc->line(0), QStringLiteral("a\u4f60b"));
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 2));
    // The two pre-edit updates do not count, only the commit does. A single undo therefore leads
    // straight back to "ab", with no half-composed text in between.
    QCOMPARE(f->doc->undoCount(), undoSteps + 1);
    f->doc->undo();
    QCOMPARE(f->doc->line(0), QStringLiteral("ab"));
}

void ViewInputTest::cancelLeavesNoTrace()
{
    f.reset(new Fixture({QStringLiteral("ab"), QStringLiteral("x")}));
    f->view->setCursorPosition(Penna::Cursor(0, 1));
    const int undoSteps = f->doc->undoCount();
    // Inserting and removing the pre-edit text touches the document, so the modified flag is
    // compared as well as the text and the undo count.
    const bool modified = f->doc->isModified();
    sendIm(f->area(), QStringLiteral("abc"), {});
    sendIm(f->area(), QString(), {});
    QCOMPARE(f->doc->line(0), QStringLiteral("ab"));
    QCOMPARE(f->doc->undoCount(), undoSteps);
    QCOMPARE(f->doc->isModified(), modified);
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 1));
}

void ViewInputTest::replacementRange()
{
    // The commit replaces text relative to the pre-edit start.
    f.reset(new Fixture({QStringLiteral("hello"), QStringLiteral("x")}));
    f->view->setCursorPosition(Penna::Cursor(0, 5));
    // The offset -2 counts back from the cursor at column 5, so columns 3 and 4, "lo", are
    // removed. "hel" and "p!" then make "help!".
    sendIm(f->area(), QString(), {}, QStringLiteral("p!"), -2, 2);
    QCOMPARE(f->doc->line(0), QStringLiteral("help!"));
}

void ViewInputTest::readOnlyDocumentIgnores()
{
    // The third argument creates the document read-only. setText() still fills it, so there is
    // content the event could have changed.
    ZazodDocument doc(false, false, true);
    doc.setText(QStringLiteral("fixed"));
    ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
    // Starts as true, so the false checked below has to come from the event. Pre-edit and commit
    // travel in one event and neither may reach the text.
    bool accepted = true;
    sendIm(view->viewInternal(), QStringLiteral("zz"), {}, QStringLiteral("y"), 0, 0, &accepted);
    QVERIFY(!accepted);
    QCOMPARE(doc.text(), QStringLiteral("fixed"));
}

// The Q_OBJECT class is defined in this source file, so the generated moc code has to be included
// here, after the class.
QTEST_MAIN(ViewInputTest)
#include "orvikviewinputtest.moc"
