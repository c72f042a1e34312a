// What assistive tools see of a view: the document as one text with offsets,
// lines and selection, editing through the document, and the caret child
// with its moves. (The events the text area sends reach nobody unless the
// platform's accessibility is active, which a test cannot switch on.)

#include "orvikviewaccessible.h"
#include "viewfixture.h"

#include <QAccessible>
#include <QTemporaryDir>

#include <vurl.h>

#include <climits>

using namespace ViewFixture;

namespace
{
// The view on the lines "ab" and "cde" with its text interface.
struct TwoLines : Fixture {
    TwoLines()
        : Fixture({QStringLiteral("ab"), QStringLiteral("cde")})
        , accessible(QAccessible::queryAccessibleInterface(area()))
    {
    }
    QAccessibleTextInterface *text() const { return accessible->textInterface(); }
    // Qt's accessibility cache owns the interface; the tests must not delete it.
    QAccessibleInterface *accessible;
};
}

class ViewAccessibleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void interfaces();
    void offsets_data();
    void offsets();
    void offsetsFollowEdits_data();
    void offsetsFollowEdits();
    void characterCount();
    void textSlices_data();
    void textSlices();
    void lineBoundary_data();
    void lineBoundary();
    void otherBoundaries();
    void selection();
    void cursorPosition();
    void characterRect();
    void editing();
    void editingReadOnlyIsRefused();
    void wholeText();

    void caretChild();
    void caretActions_data();
    void caretActions();
    void caretActionInterface();
};

// The dynamic_cast shows that the query for the text area yields our own class. The caret tests
// rely on this when they use a static_cast on the same interface.
void ViewAccessibleTest::interfaces()
{
    TwoLines f;
    QVERIFY(dynamic_cast<ZazodViewAccessible *>(f.accessible));
    QCOMPARE(f.accessible->role(), QAccessible::EditableText);
    QVERIFY(f.accessible->textInterface());
    QVERIFY(f.accessible->editableTextInterface());
    QVERIFY(!f.accessible->tableInterface());
    QCOMPARE(f.accessible->childCount(), 1);
    QVERIFY(!f.accessible->childAt(1, 1));
    QVERIFY(f.accessible->state().editable);
    QVERIFY(f.accessible->state().focusable);
}

// The column "back" differs from "offset" only where the offset is clamped. Offset 7 lies past the
// end, so it gives (1, 3), and that position is offset 6 again; negative offsets become 0.
void ViewAccessibleTest::offsets_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<Penna::Cursor>("position");
    QTest::addColumn<int>("back"); // the offset of that position
    QTest::newRow("start") << 0 << Penna::Cursor(0, 0) << 0;
    QTest::newRow("end of the first line") << 2 << Penna::Cursor(0, 2) << 2;
    QTest::newRow("start of the second") << 3 << Penna::Cursor(1, 0) << 3;
    QTest::newRow("inside the second") << 5 << Penna::Cursor(1, 2) << 5;
    QTest::newRow("end") << 6 << Penna::Cursor(1, 3) << 6;
    QTest::newRow("past the end") << 7 << Penna::Cursor(1, 3) << 6;
    QTest::newRow("INT_MAX") << INT_MAX << Penna::Cursor(1, 3) << 6;
    QTest::newRow("negative") << -4 << Penna::Cursor(0, 0) << 0;
    QTest::newRow("INT_MIN") << INT_MIN << Penna::Cursor(0, 0) << 0;
}

void ViewAccessibleTest::offsets()
{
    QFETCH(int, offset);
    QFETCH(Penna::Cursor, position);
    QFETCH(int, back);
    TwoLines f;
    QCOMPARE(ZazodViewAccessible::cursorFromInt(f.doc.get(), offset), position);
    QCOMPARE(ZazodViewAccessible::positionFromCursor(f.doc.get(), position), back);
}

// The offsets count whole blocks of lines by the characters each block
// keeps; after every kind of edit, in one block or across blocks, they are
// still those of the document's text.
void ViewAccessibleTest::offsetsFollowEdits_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("edit");
    // Each edit runs on a text set by setText() and on one loaded from a file, as the two fill the
    // buffer in different ways: nine edits, eighteen rows.
    for (const bool loaded : {false, true}) {
        const char *from = loaded ? "loaded: " : "set: ";
        for (const char *edit : {"none", "type", "delete", "wrap", "unwrap across blocks", "paste lines",
                                 "remove lines", "remove everything", "undo and redo"})
            QTest::newRow(qPrintable(QLatin1String(from) + QLatin1String(edit))) << loaded << QString::fromLatin1(edit);
    }
}

void ViewAccessibleTest::offsetsFollowEdits()
{
    QFETCH(bool, loaded);
    QFETCH(QString, edit);

    // 700 lines of different lengths: eleven blocks of the buffer.
    QStringList lines;
    for (int i = 0; i < 700; ++i)
        lines << QString(i % 23, QLatin1Char('a' + i % 26));
    Fixture f({QString()});
    QTemporaryDir dir;
    if (loaded) {
        QFile file(dir.filePath(QStringLiteral("lines.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join(QLatin1Char('\n')).toUtf8());
        // Closing writes out what QFile still buffers; the document reads the file right after.
        file.close();
        QVERIFY(f.doc->openUrl(VUrl::fromLocalFile(file.fileName())));
    } else {
        QVERIFY(f.doc->setText(lines));
    }
    QCOMPARE(f.doc->lines(), 700);
    // Counted once before the edit, so that a count kept too long shows.
    QCOMPARE(ZazodViewAccessible::positionFromCursor(f.doc.get(), Penna::Cursor(699, 0)),
             lines.mid(0, 699).join(QLatin1Char('\n')).length() + 1);

    ZazodDocument &doc = *f.doc;
    if (edit == QLatin1String("type")) {
        QVERIFY(doc.insertText(Penna::Cursor(300, 3), QStringLiteral("xyz")));
    } else if (edit == QLatin1String("delete")) {
        QVERIFY(doc.removeText(Penna::Range(301, 1, 301, 4)));
    } else if (edit == QLatin1String("wrap")) {
        QVERIFY(doc.insertText(Penna::Cursor(127, 2), QStringLiteral("\n")));
    } else if (edit == QLatin1String("unwrap across blocks")) {
        QVERIFY(doc.removeText(Penna::Range(63, doc.lineLength(63), 64, 0)));
        QVERIFY(doc.removeText(Penna::Range(127, doc.lineLength(127), 128, 0)));
    } else if (edit == QLatin1String("paste lines")) {
        QVERIFY(doc.insertText(Penna::Cursor(200, 1), QStringLiteral("pasted\n").repeated(150)));
    } else if (edit == QLatin1String("remove lines")) {
        QVERIFY(doc.removeText(Penna::Range(100, 2, 400, 1)));
    } else if (edit == QLatin1String("remove everything")) {
        QVERIFY(doc.removeText(Penna::Range(Penna::Cursor(0, 0), doc.documentEnd())));
    } else if (edit == QLatin1String("undo and redo")) {
        // Several edits before the undo steps, so that the counts have to follow changes in both
        // directions. The checks below read the text from the document itself and so fit whatever
        // state this ends in.
        QVERIFY(doc.removeText(Penna::Range(100, 2, 400, 1)));
        QVERIFY(doc.insertText(Penna::Cursor(50, 0), QStringLiteral("a\nb\nc")));
        doc.undo();
        doc.undo();
        doc.redo();
    }

    // Walks through the document and adds up the offsets anew, independent of the counts under
    // test. At the top of the loop "offset" is that of the line's first character; start, middle
    // and end of the line are then converted both ways. On an empty line the three columns are all
    // 0.
    const QString text = doc.text();
    int offset = 0;
    for (int line = 0; line < doc.lines(); ++line) {
        const int length = doc.lineLength(line);
        for (const int column : {0, length / 2, length}) {
            const Penna::Cursor position(line, column);
            QCOMPARE(ZazodViewAccessible::positionFromCursor(&doc, position), offset + column);
            QCOMPARE(ZazodViewAccessible::cursorFromInt(&doc, offset + column), position);
        }
        // The extra one is the line break.
        offset += length + 1;
    }
    // The loop has also added a break after the last line, which the text does not have. An
    // emptied document is one empty line: offset 1, text length 0.
    QCOMPARE(offset - 1, text.length());
    QCOMPARE(ZazodViewAccessible::cursorFromInt(&doc, text.length() + 1), doc.documentEnd());
}

// Line breaks count as characters, so "ab" and "cde" give 2 + 1 + 3 = 6, and three empty lines
// give 2.
void ViewAccessibleTest::characterCount()
{
    TwoLines f;
    QCOMPARE(f.text()->characterCount(), 6);
    f.doc->setText(QString());
    QCOMPARE(f.text()->characterCount(), 0);
    f.doc->setText(QStringLiteral("\n\n"));
    QCOMPARE(f.text()->characterCount(), 2);
}

// The end offset is exclusive: 1 to 4 takes b, the line break and c. A start after the end gives
// an empty text, the two are not swapped, and offsets out of range are clamped.
void ViewAccessibleTest::textSlices_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first line") << 0 << 2 << QStringLiteral("ab");
    QTest::newRow("over the break") << 1 << 4 << QStringLiteral("b\nc");
    QTest::newRow("empty") << 3 << 3 << QString();
    QTest::newRow("start after end") << 3 << 2 << QString();
    QTest::newRow("everything, clamped") << -10 << INT_MAX << QStringLiteral("ab\ncde");
}

void ViewAccessibleTest::textSlices()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, expected);
    TwoLines f;
    QCOMPARE(f.text()->text(start, end), expected);
}

// A line is given with its line break, and the last one gets a break too although the document has
// none there. That is why "cde\n" ends at 7 while the text has only 6 characters. Where no line
// exists before or after, the answer is empty and both offsets are the near end of the text, 0 or
// 6.
void ViewAccessibleTest::lineBoundary_data()
{
    QTest::addColumn<int>("kind"); // 0 at, -1 before, 1 after
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("at 4") << 0 << 4 << QStringLiteral("cde\n") << 3 << 7;
    QTest::newRow("at 0") << 0 << 0 << QStringLiteral("ab\n") << 0 << 3;
    QTest::newRow("before 4") << -1 << 4 << QStringLiteral("ab\n") << 0 << 3;
    QTest::newRow("after 1") << 1 << 1 << QStringLiteral("cde\n") << 3 << 7;
    QTest::newRow("before the first line") << -1 << 1 << QString() << 0 << 0;
    QTest::newRow("after the last line") << 1 << 4 << QString() << 6 << 6;
    QTest::newRow("at INT_MAX") << 0 << INT_MAX << QStringLiteral("cde\n") << 3 << 7;
}

void ViewAccessibleTest::lineBoundary()
{
    QFETCH(int, kind);
    QFETCH(int, offset);
    QFETCH(QString, expected);
    QFETCH(int, start);
    QFETCH(int, end);
    TwoLines f;
    // No row expects -1, so a call that leaves the offsets unset fails.
    int s = -1;
    int e = -1;
    QString answer;
    if (kind == 0)
        answer = f.text()->textAtOffset(offset, QAccessible::LineBoundary, &s, &e);
    else if (kind < 0)
        answer = f.text()->textBeforeOffset(offset, QAccessible::LineBoundary, &s, &e);
    else
        answer = f.text()->textAfterOffset(offset, QAccessible::LineBoundary, &s, &e);
    QCOMPARE(answer, expected);
    QCOMPARE(s, start);
    QCOMPARE(e, end);
}

// In "one two\nthree" the line break is offset 7. Offset 5 is the w of "two", a word from 4 to 7,
// and offset 9 is the h of "three".
void ViewAccessibleTest::otherBoundaries()
{
    Fixture f({QStringLiteral("one two"), QStringLiteral("three")});
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(f.area())->textInterface();
    int s = -1;
    int e = -1;
    QCOMPARE(text->textAtOffset(5, QAccessible::WordBoundary, &s, &e), QStringLiteral("two"));
    QCOMPARE(s, 4);
    QCOMPARE(e, 7);
    QCOMPARE(text->textAtOffset(9, QAccessible::CharBoundary, &s, &e), QStringLiteral("h"));
    QCOMPARE(s, 9);
}

// There is at most one selection, with index 0. Asking for a missing one sets both offsets to 0
// rather than leaving them alone.
void ViewAccessibleTest::selection()
{
    TwoLines f;
    int s = -1;
    int e = -1;
    QCOMPARE(f.text()->selectionCount(), 0);
    f.text()->selection(0, &s, &e);
    QCOMPARE(s, 0);
    QCOMPARE(e, 0);

    f.text()->setSelection(0, 1, 5);
    QCOMPARE(f.view->selectionRange(), Penna::Range(0, 1, 1, 2));
    QCOMPARE(f.text()->selectionCount(), 1);
    f.text()->selection(0, &s, &e);
    QCOMPARE(s, 1);
    QCOMPARE(e, 5);
    // The variables still hold 1 and 5 from the call before, so the zeros below show that they are
    // really reset for an index that does not exist.
    f.text()->selection(1, &s, &e);
    QCOMPARE(s, 0);
    QCOMPARE(e, 0);

    // Removing an index that does not exist must leave the real selection in place.
    f.text()->removeSelection(1);
    QCOMPARE(f.text()->selectionCount(), 1);
    f.text()->removeSelection(0);
    QCOMPARE(f.text()->selectionCount(), 0);

    // Far-off offsets are clamped at once.
    f.text()->addSelection(-3, INT_MAX);
    QCOMPARE(f.view->selectionRange(), Penna::Range(0, 0, 1, 3));
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(1, 3));
}

// The cursor is converted both ways: (1, 1) is 3 + 1 = 4, offset 2 is the end of the first line,
// and INT_MAX is clamped to the end of the text.
void ViewAccessibleTest::cursorPosition()
{
    TwoLines f;
    f.view->setCursorPosition(Penna::Cursor(1, 1));
    QCOMPARE(f.text()->cursorPosition(), 4);
    f.text()->setCursorPosition(2);
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(0, 2));
    f.text()->setCursorPosition(INT_MAX);
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(1, 3));
    QCOMPARE(f.text()->offsetAtPoint(QPoint(5, 5)), 0);
    int s = -1;
    int e = -1;
    // Without attributes to report, the whole text is one run from 0 to 6.
    QCOMPARE(f.text()->attributes(1, &s, &e), QString());
    QCOMPARE(s, 0);
    QCOMPARE(e, 6);
}

// The rectangle is in screen coordinates, hence the mapToGlobal(). It has the width of the
// character but height 0, and the next character starts where it ends.
void ViewAccessibleTest::characterRect()
{
    TwoLines f;
    const QRect first = f.text()->characterRect(0);
    const QRect second = f.text()->characterRect(1);
    QVERIFY2(first.width() > 0, "a character is as wide as its glyph");
    QCOMPARE(first.height(), 0);
    QCOMPARE(second.left(), first.left() + first.width());
    QCOMPARE(first.topLeft(), f.area()->mapToGlobal(f.area()->cursorToCoordinate(Penna::Cursor(0, 0), true, false)));
    // An offset far beyond the end is the end of the text.
    QCOMPARE(f.text()->characterRect(INT_MAX).topLeft(), f.text()->characterRect(6).topLeft());
}

// The steps build on each other, so their order matters. Deleting 1 to 4 takes b, the line break
// and X, which joins the lines to "acde"; replacing 1 to 3 then swaps "cd" for "--". An insertion
// offset past the end appends.
void ViewAccessibleTest::editing()
{
    TwoLines f;
    QAccessibleEditableTextInterface *edit = f.accessible->editableTextInterface();
    edit->insertText(3, QStringLiteral("X"));
    QCOMPARE(f.doc->text(), QStringLiteral("ab\nXcde"));
    edit->deleteText(1, 4);
    QCOMPARE(f.doc->text(), QStringLiteral("acde"));
    edit->replaceText(1, 3, QStringLiteral("--"));
    QCOMPARE(f.doc->text(), QStringLiteral("a--e"));
    edit->insertText(INT_MAX, QStringLiteral("!"));
    QCOMPARE(f.doc->text(), QStringLiteral("a--e!"));
}

// All three ways to change the text are tried, and none may get past the read-only state of the
// document.
void ViewAccessibleTest::editingReadOnlyIsRefused()
{
    TwoLines f;
    f.doc->setReadWrite(false);
    f.accessible->editableTextInterface()->insertText(0, QStringLiteral("X"));
    f.accessible->editableTextInterface()->deleteText(0, 2);
    f.accessible->setText(QAccessible::Value, QStringLiteral("gone"));
    QCOMPARE(f.doc->text(), QStringLiteral("ab\ncde"));
}

// Only the value stands for the document's text. The name is the document's name, and setting it
// must not touch the text.
void ViewAccessibleTest::wholeText()
{
    TwoLines f;
    QCOMPARE(f.accessible->text(QAccessible::Value), QStringLiteral("ab\ncde"));
    QCOMPARE(f.accessible->text(QAccessible::Name), f.doc->documentName());
    QCOMPARE(f.accessible->text(QAccessible::Description), QString());
    f.accessible->setText(QAccessible::Name, QStringLiteral("ignored"));
    QCOMPARE(f.doc->text(), QStringLiteral("ab\ncde"));
    f.accessible->setText(QAccessible::Value, QStringLiteral("new"));
    QCOMPARE(f.doc->text(), QStringLiteral("new"));
}

// The caret is the only child of the view. Its rectangle is a mere point without size, in screen
// coordinates, and follows the view's cursor.
void ViewAccessibleTest::caretChild()
{
    TwoLines f;
    QAccessibleInterface *caret = f.accessible->child(0);
    QVERIFY(caret);
    QVERIFY(!f.accessible->child(1));
    QCOMPARE(f.accessible->indexOfChild(caret), 0);
    QCOMPARE(caret->role(), QAccessible::Cursor);
    QCOMPARE(caret->parent(), f.accessible);
    QCOMPARE(caret->childCount(), 0);
    QVERIFY(caret->isValid());
    QVERIFY(caret->state().focused);

    f.view->setCursorPosition(Penna::Cursor(1, 2));
    const QRect rect = caret->rect();
    QCOMPARE(rect.size(), QSize(0, 0));
    QCOMPARE(rect.topLeft(), f.area()->mapToGlobal(f.area()->cursorCoordinates(false)));
}

// Index 0 takes a line and a column as parameters, 1 to 4 take none. "done" tells whether the
// action was carried out, not whether the cursor moved: going down from the last line is done and
// stays at (1, 1). A refused call must leave the cursor where it was.
void ViewAccessibleTest::caretActions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QVariantList>("parameters");
    QTest::addColumn<bool>("done");
    QTest::addColumn<Penna::Cursor>("expected"); // from (1, 1)
    QTest::newRow("move to") << 0 << QVariantList{0, 2} << true << Penna::Cursor(0, 2);
    // Parameters may come as strings, as long as they can be read as integers.
    QTest::newRow("move to, numbers as text")
        << 0 << QVariantList{QStringLiteral("0"), QStringLiteral("1")} << true << Penna::Cursor(0, 1);
    QTest::newRow("move to, one parameter") << 0 << QVariantList{0} << false << Penna::Cursor(1, 1);
    QTest::newRow("move to, no integer") << 0 << QVariantList{QStringLiteral("x"), 1} << false << Penna::Cursor(1, 1);
    QTest::newRow("left") << 1 << QVariantList() << true << Penna::Cursor(1, 0);
    QTest::newRow("right") << 2 << QVariantList() << true << Penna::Cursor(1, 2);
    QTest::newRow("up") << 3 << QVariantList() << true << Penna::Cursor(0, 1);
    QTest::newRow("down past the end") << 4 << QVariantList() << true << Penna::Cursor(1, 1);
    QTest::newRow("index 5") << 5 << QVariantList() << false << Penna::Cursor(1, 1);
    QTest::newRow("negative index") << -1 << QVariantList() << false << Penna::Cursor(1, 1);
}

void ViewAccessibleTest::caretActions()
{
    QFETCH(int, action);
    QFETCH(QVariantList, parameters);
    QFETCH(bool, done);
    QFETCH(Penna::Cursor, expected);
    TwoLines f;
    // Starts at (1, 1), from where left, right and up each lead to a different position.
    f.view->setCursorPosition(Penna::Cursor(1, 1));
    auto *caret = static_cast<ZazodViewAccessible *>(f.accessible)->caret();
    QCOMPARE(caret->doAction(action, parameters), done);
    QCOMPARE(f.view->cursorPosition(), expected);
}

// The same moves by name instead of by index. The action interface passes no parameters, so it
// leaves out "Move To...", which cannot work without them; actionText() still lists it as index 0.
void ViewAccessibleTest::caretActionInterface()
{
    TwoLines f;
    auto *caret = static_cast<ZazodViewAccessible *>(f.accessible)->caret();
    QCOMPARE(caret->userActionCount(), 5);
    const QStringList texts = {QStringLiteral("Move To..."), QStringLiteral("Move Left"), QStringLiteral("Move Right"),
                               QStringLiteral("Move Up"), QStringLiteral("Move Down")};
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(caret->actionText(i), texts.at(i));
    // One past the last index gives an empty text.
    QCOMPARE(caret->actionText(5), QString());

    QAccessibleActionInterface *actions = caret->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), texts.mid(1));

    // "Move Left" at column 0: the view keeps the cursor at the line start.
    f.view->setCursorPosition(Penna::Cursor(1, 0));
    actions->doAction(QStringLiteral("Move Left"));
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(1, 0));
    actions->doAction(QStringLiteral("Move Right"));
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(1, 1));
    // The name is known to the caret but not offered here, so the call must leave the cursor
    // alone.
    actions->doAction(QStringLiteral("Move To..."));
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(1, 1));
}

QTEST_MAIN(ViewAccessibleTest)

#include "orvikviewaccessibletest.moc"
