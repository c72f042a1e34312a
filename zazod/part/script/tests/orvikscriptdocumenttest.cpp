// The "document" and "view" objects as scripts see them: each case is a
// script expression evaluated by a script on a small document of the
// style language, with the shipped Cursor and Range library.

#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikscript.h"
#include "orvikscriptdocument.h"
#include "orvikundomanager.h"
#include "orvikview.h"
#include "scripttestsupport.h"

#include "messagecapture.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QScriptEngine>
#include <QtTest>

#include <memory>

// Most tests are tables of a document text, a script expression and the text the expression must
// give, all run through evaluate(). init() makes a new document, view and script for every row, so
// no row sees the edits, variables or selection of another.
class ZazodScriptDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void reading_data();
    void reading();
    void styles_data();
    void styles();
    void searching_data();
    void searching();
    void anchorRejectsOtherCharacters();
    void virtualColumnsMatchExpand();
    void editing_data();
    void editing();
    void readOnlyRefusesEdits_data();
    void readOnlyRefusesEdits();
    void editTransactionsNest();
    void variables();
    void indentIsOneTransaction();
    void noActiveView();
    void view_data();
    void view();
    void blockSelection();

private:
    // Puts text into the document (every line highlighted) and evaluates
    // expression in the script for the view.
    QString evaluate(const QString &text, const QString &expression);

    // Made once and shared by all documents of the tests. The documents use it without owning it,
    // so it has to outlive them.
    std::unique_ptr<ScriptTest::StyleHighlighting> m_styles;
    // Holds a pointer to m_view between calls, and is therefore dropped before the document.
    std::unique_ptr<ZazodScript> m_script;
    ZazodDocument *m_doc = nullptr;
    // Not deleted by the tests; cleanup() only clears it after the document is gone.
    ZazodView *m_view = nullptr;
};

void ZazodScriptDocumentTest::initTestCase()
{
    // Turns on the debug output that anchorRejectsOtherCharacters() reads.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.*.debug=true"));
    m_styles.reset(new ScriptTest::StyleHighlighting);
}

void ZazodScriptDocumentTest::init()
{
    m_doc = new ZazodDocument;
    m_doc->buffer().setHighlighting(m_styles->get());
    // The virtual columns expected in the tables are counted with this width, so changing it
    // changes their numbers.
    m_doc->config()->setTabWidth(4);
    m_view = static_cast<ZazodView *>(m_doc->createView(nullptr));
    // Some calls depend on the active view: without one, align() does nothing and defStyleNum()
    // gives -1, as noActiveView() checks.
    m_doc->setActiveView(m_view);
    // The script turns any result into a text with String(). An array becomes its items joined by
    // commas, so [1, 2] gives "1,2", and a call that returns nothing gives "undefined". Since
    // eval() takes a whole expression, several calls can be joined by the comma operator, and the
    // last value counts. positions.js supplies the Cursor and Range that the expressions use.
    m_script.reset(
        new ZazodScript(QStringLiteral("require('positions.js');\n"
                                       "function evaluateForTest(expression) { return String(eval(expression)); }\n"),
                        ZazodScript::InputText));
    QVERIFY(m_script->load());
}

void ZazodScriptDocumentTest::cleanup()
{
    // The script goes first, as it still points at the view and the document.
    m_script.reset();
    delete m_doc;
    m_doc = nullptr;
    m_view = nullptr;
}

QString ZazodScriptDocumentTest::evaluate(const QString &text, const QString &expression)
{
    // A null text leaves the document as it is, for tests that prepare it themselves or evaluate
    // several times in a row. An empty text that is not null does replace the content.
    if (!text.isNull()) {
        m_doc->setText(text);
        // Asking for a line is what gets it highlighted. Without this loop, checks of styles and
        // attributes could meet lines that have none yet.
        for (int i = 0; i < m_doc->lines(); ++i)
            m_doc->zazodTextLine(i);
    }
    // No table expects this answer, so a failure here shows up in the comparison. The thrown value
    // below is put into the answer for the same reason.
    if (!m_script->setView(m_view))
        return QStringLiteral("<no view>");
    // The engine is shared by all calls of a test, and an old exception would be taken for one of
    // this expression.
    m_script->clearExceptions();
    const QScriptValue result = m_script->function(QStringLiteral("evaluateForTest"))
                                    .call(QScriptValue(), QScriptValueList() << QScriptValue(expression));
    if (m_script->engine()->hasUncaughtException())
        return QStringLiteral("<throws ") + result.toString() + QLatin1Char('>');
    return result.toString();
}

void ZazodScriptDocumentTest::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << "ab\ncd" << "document.text()" << "ab\ncd";
    QTest::newRow("text of a range") << "ab\ncd" << "document.text(new Range(0, 1, 1, 1))" << "b\nc";
    QTest::newRow("text of four numbers") << "ab\ncd" << "document.text(0, 1, 1, 1)" << "b\nc";
    QTest::newRow("text of two cursors") << "ab\ncd" << "document.text(new Cursor(0, 1), new Cursor(1, 1))" << "b\nc";
    QTest::newRow("line") << "ab\ncd" << "document.line(1)" << "cd";
    // A line outside the document gives an empty text and no exception.
    QTest::newRow("line outside") << "ab\ncd" << "document.line(2)" << "";
    // Numbers arrive by the script engine's conversion to int, which turns NaN into 0 and the
    // string '1' into 1.
    QTest::newRow("line of NaN") << "ab\ncd" << "document.line(NaN)" << "ab";
    QTest::newRow("line of a string") << "ab\ncd" << "document.line('1')" << "cd";
    QTest::newRow("lines") << "ab\ncd" << "document.lines()" << "2";
    // Line breaks are not counted: 2 characters and 3 characters make 5.
    QTest::newRow("length") << "ab\ncde" << "document.length()" << "5";
    // An empty line has length 0, so -1 tells a line that does not exist from an empty one.
    QTest::newRow("line length") << "ab\ncde" << "[document.lineLength(1), document.lineLength(2)]" << "3,-1";
    QTest::newRow("document end") << "ab\ncde" << "document.documentEnd()" << "Cursor(1, 3)";
    QTest::newRow("document range") << "ab\ncde" << "document.documentRange()"
                                    << "Range(Cursor(0, 0), Cursor(1, 3))";
    QTest::newRow("word") << "foo bar" << "document.wordAt(0, 5)" << "bar";
    QTest::newRow("word range") << "foo bar" << "document.wordRangeAt(new Cursor(0, 5))"
                                << "Range(Cursor(0, 4), Cursor(0, 7))";
    // The text ends at column 3. Column 4 lies beyond even the end position, and the range is
    // invalid.
    QTest::newRow("word range past the end") << "foo" << "document.wordRangeAt(0, 4).isValid()" << "false";
    QTest::newRow("char") << "abc" << "document.charAt(0, 1)" << "b";
    QTest::newRow("char of a cursor") << "abc" << "document.charAt(new Cursor(0, 2))" << "c";
    QTest::newRow("char past the end") << "abc" << "document.charAt(0, 3)" << "";
    QTest::newRow("char outside") << "abc" << "document.charAt(4, 0)" << "";
    // Column 2 holds the trailing space. Column 3 has no character, and that does not count as a
    // space.
    QTest::newRow("space past the end") << "ab " << "[document.isSpace(0, 2), document.isSpace(0, 3)]" << "true,false";
    QTest::newRow("first and last char") << "  ab c  " << "document.firstChar(0) + document.lastChar(0)" << "ac";
    QTest::newRow("first char of spaces") << "   " << "document.firstChar(0)" << "";
    QTest::newRow("matches at") << "abc" << "[document.matchesAt(0, 1, 'bc'), document.matchesAt(0, 2, 'cd')]"
                                << "true,false";
    // The empty text matches at column 3, the end of the line, but not at a negative column.
    QTest::newRow("empty matches up to the end") << "abc"
                                                 << "[document.matchesAt(0, 3, ''), document.matchesAt(0, -1, '')]"
                                                 << "true,false";
    QTest::newRow("starts with after spaces") << "    // x" << "document.startsWith(0, '//', true)" << "true";
    QTest::newRow("starts with, not skipping") << "    // x" << "document.startsWith(0, '//', false)" << "false";
    QTest::newRow("starts with, not first") << "x // y" << "document.startsWith(0, '//', true)" << "false";
    QTest::newRow("ends with before spaces") << "if (a) {   " << "document.endsWith(0, '{', true)" << "true";
    QTest::newRow("ends with, not skipping") << "if (a) {   " << "document.endsWith(0, '{', false)" << "false";
    // With skipping on, a line of spaces has no first character to start from, so even the empty
    // text is not found at its start. At its end the empty text is found.
    QTest::newRow("only spaces") << "    "
                                 << "[document.startsWith(0, '', true), document.endsWith(0, 'x', true), "
                                    "document.endsWith(0, '', true)]"
                                 << "false,false,true";
    // Columns count from 0 with the spaces included: a stands at 2 and c at 5. The next row shows
    // -1 for a line that has only spaces.
    QTest::newRow("first and last column") << "  ab c  " << "[document.firstColumn(0), document.lastColumn(0)]"
                                           << "2,5";
    QTest::newRow("columns of spaces") << "   " << "[document.firstColumn(0), document.lastColumn(0)]" << "-1,-1";
    // The search includes the given column and goes left. 99 is cut to the line, where b is found
    // at 2; column 1 is a space and leads to a at 0; -1 finds nothing.
    QTest::newRow("previous non-space") << "a b  "
                                        << "[document.prevNonSpaceColumn(0, 99), "
                                           "document.prevNonSpaceColumn(0, 1), "
                                           "document.prevNonSpaceColumn(0, -1)]"
                                        << "2,0,-1";
    // The mirror of the row above: -3 is raised to the line's start and finds x at 2, column 3 is
    // a space and leads to y at 4, and column 5 is past the end.
    QTest::newRow("next non-space") << "  x y"
                                    << "[document.nextNonSpaceColumn(0, -3), "
                                       "document.nextNonSpaceColumn(new Cursor(0, 3)), "
                                       "document.nextNonSpaceColumn(0, 5)]"
                                    << "2,4,-1";
    QTest::newRow("previous non-empty line") << "a\n  \n\t\nb"
                                             << "[document.prevNonEmptyLine(2), document.prevNonEmptyLine(3), "
                                                "document.prevNonEmptyLine(-1), document.prevNonEmptyLine(4)]"
                                             << "0,3,-1,-1";
    QTest::newRow("next non-empty line") << "a\n  \n\t\nb"
                                         << "[document.nextNonEmptyLine(1), document.nextNonEmptyLine(3), "
                                            "document.nextNonEmptyLine(document.lines())]"
                                         << "3,3,-1";
    QTest::newRow("no non-empty line below") << "a\n  " << "document.nextNonEmptyLine(1)" << "-1";
    // With tab width 4 the first tab ends at 4, a at 5, the second tab at 8 and b at 9. Column 2
    // stands after a and gives 5. Column 5 is past the line's end, which is column 4.
    QTest::newRow("to virtual") << "\ta\tb" << "[document.toVirtualColumn(0, 2), document.toVirtualColumn(0, 5)]"
                                << "5,-1";
    // The way back through the same line: virtual 5 is column 2 and virtual 8 is column 3. The
    // line ends at virtual 9, so 10 has no column and gives -1.
    QTest::newRow("from virtual") << "\ta\tb"
                                  << "[document.fromVirtualColumn(0, 5), document.fromVirtualColumn(0, 8), "
                                     "document.fromVirtualColumn(0, -1), document.fromVirtualColumn(0, 10)]"
                                  << "2,3,-1,-1";
    // The first character that is no space is a, at virtual column 4 behind the tab. The last is
    // b, at 8, where the second tab ends.
    QTest::newRow("first and last virtual") << "\ta\tb"
                                            << "[document.firstVirtualColumn(0), document.lastVirtualColumn(0)]"
                                            << "4,8";
    QTest::newRow("virtual cursors") << "\ta\tb"
                                     << "[document.toVirtualCursor(new Cursor(0, 2)), "
                                        "document.fromVirtualCursor(new Cursor(0, 8))]"
                                     << "Cursor(0, 5),Cursor(0, 3)";
    QTest::newRow("virtual outside") << "\ta" << "[document.toVirtualColumn(1, 0), document.firstVirtualColumn(1)]"
                                     << "-1,-1";
    // These come from the highlighting set in init(), by the attribute passed in, and not from the
    // document's text.
    QTest::newRow("comment markers") << "x"
                                     << "[document.commentMarker(0), document.commentStart(0), document.commentEnd(0)]"
                                     << "//,/*,*/";
    QTest::newRow("word characters") << "x" << "[document.isInWord('a', 0), document.isInWord(' ', 0)]"
                                     << "true,false";
    QTest::newRow("can comment") << "x" << "document.canComment(0, 1)" << "true";
}

void ZazodScriptDocumentTest::reading()
{
    QFETCH(QString, text);
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(evaluate(text, expression), expected);
}

void ZazodScriptDocumentTest::styles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    // Attributes: 0 Normal, 1 String, 2 Comment, 3 Char, 4 Others, 5 Alert,
    // 6 Function, 7 Region Marker.
    const QString line = QStringLiteral("x \"s\" 'c' @!$# // k");
    // Columns in this line: the s of the string is at 3, the c of the character at 7, then come @
    // at 10, ! at 11, $ at 12 and # at 13, and the k of the comment is at 18. The line has 19
    // characters.
    QTest::newRow("code") << line << "[document.isCode(0, 0), document.defStyleNum(0, 0)]" << "true,0";
    QTest::newRow("string") << line << "[document.isCode(0, 3), document.isString(0, 3)]" << "false,true";
    QTest::newRow("character") << line << "[document.isCode(0, 7), document.isChar(0, 7)]" << "false,true";
    QTest::newRow("others") << line << "[document.isCode(0, 10), document.isOthers(0, 10)]" << "false,true";
    // Attribute and default style are separate numbers: the alert has attribute 5 but default
    // style 10, and the function below has attribute 6 and default style 11. Both count as code.
    QTest::newRow("alert") << line << "[document.isCode(0, 11), document.defStyleNum(0, 11)]" << "true,10";
    QTest::newRow("function") << line << "[document.isCode(0, 12), document.defStyleNum(0, 12)]" << "true,11";
    QTest::newRow("region marker") << line << "[document.isCode(0, 13), document.isRegionMarker(0, 13)]"
                                   << "false,true";
    QTest::newRow("comment") << line << "[document.isCode(0, 18), document.isComment(new Cursor(0, 18))]"
                             << "false,true";
    // Column 19 is the end of the line and holds no character. A comment that runs to the line's
    // end still counts there.
    QTest::newRow("comment open at the line end") << line << "document.isComment(0, 19)" << "true";
    // Outside the document there is no style, hence -1, yet the position counts as code.
    QTest::newRow("outside the document") << line << "[document.isCode(5, 0), document.defStyleNum(5, 0)]"
                                          << "true,-1";
    // Outside the document the attribute is 0, the same as for plain text. A script cannot tell
    // the two apart by this call.
    QTest::newRow("attribute") << line
                               << "[document.attribute(0, 3), document.attribute(new Cursor(0, 18)), "
                                  "document.attribute(3, 0)]"
                               << "1,2,0";
    QTest::newRow("is attribute") << line << "[document.isAttribute(0, 3, 1), document.isAttribute(0, 3, 2)]"
                                  << "true,false";
    QTest::newRow("attribute name") << line
                                    << "[document.attributeName(0, 3), document.attributeName(0, 12), "
                                       "document.attributeName(3, 0)]"
                                    << "String,Function,Normal";
    QTest::newRow("is attribute name") << line << "document.isAttributeName(0, 18, 'Comment')" << "true";
}

void ZazodScriptDocumentTest::styles()
{
    QFETCH(QString, text);
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(evaluate(text, expression), expected);
}

void ZazodScriptDocumentTest::searching_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    // The search looks only at characters before the given column: from column 2 it finds the
    // bracket at 1.
    QTest::newRow("anchor right after the bracket") << "f(a" << "document.anchor(0, 2, '(')" << "Cursor(0, 1)";
    // Going left, the closing bracket at 7 cancels the opening one at 5, so the bracket at 1 is
    // the first that is still open. Either bracket of a pair may be passed to name the pair.
    QTest::newRow("anchor skips a closed pair") << "f(a, (b), c" << "document.anchor(0, 11, ')')" << "Cursor(0, 1)";
    // The bracket at column 3 stands inside the string and is not counted.
    QTest::newRow("anchor skips a string") << "f(\"(\", a" << "document.anchor(0, 8, '(')" << "Cursor(0, 1)";
    QTest::newRow("anchor skips a comment") << "f(\n// (\nx" << "document.anchor(new Cursor(2, 1), '(')"
                                            << "Cursor(0, 1)";
    QTest::newRow("anchor across lines") << "{ a\n  [b]\n  c" << "document.anchor(2, 3, '}')" << "Cursor(0, 0)";
    QTest::newRow("anchor of square brackets") << "[ ( [x] " << "document.anchor(0, 8, ']')" << "Cursor(0, 0)";
    // The start of the document is reached with one closing bracket still unmatched, so there is
    // no anchor.
    QTest::newRow("anchor without an opening") << "a)b" << "document.anchor(0, 3, '(').isValid()" << "false";
    QTest::newRow("rfind the last one") << "ab ab ab" << "document.rfind(0, 8, 'ab')" << "Cursor(0, 6)";
    // A match has to end at or before the column. The last "ab" covers columns 6 and 7 and so ends
    // at 8, which is past 7; the one at 3 ends at 5 and is taken. From column 4 that one is too
    // long as well, and the match at 0 remains.
    QTest::newRow("rfind ends at the column") << "ab ab ab" << "document.rfind(0, 7, 'ab')" << "Cursor(0, 3)";
    QTest::newRow("rfind ends before the column") << "ab ab ab" << "document.rfind(0, 4, 'ab')" << "Cursor(0, 0)";
    // A column past the end is cut to the line's length.
    QTest::newRow("rfind past the line end") << "ab ab" << "document.rfind(new Cursor(0, 99), 'ab')"
                                             << "Cursor(0, 3)";
    QTest::newRow("rfind upwards") << "ab\nxx" << "document.rfind(1, 2, 'ab')" << "Cursor(0, 0)";
    QTest::newRow("rfind nothing up to line 0") << "ab\nxx" << "document.rfind(1, 2, 'zz').isValid()" << "false";
    QTest::newRow("rfind outside") << "ab" << "document.rfind(3, 0, 'ab').isValid()" << "false";
    // The fourth argument restricts matches to one default style. Style 7 is the one the quoted
    // "ab" has, so the plain one at column 8 is passed over, although it lies nearer.
    QTest::newRow("rfind in a string") << "ab \"ab\" ab" << "document.rfind(0, 10, 'ab', 7)" << "Cursor(0, 4)";
    // The quoted "ab" at 4 would be the first match to the left of column 8. It does not have
    // style 0, and the search goes on to column 0.
    QTest::newRow("rfind skips a string") << "ab \"ab\" ab" << "document.rfind(0, 8, 'ab', 0)" << "Cursor(0, 0)";
    QTest::newRow("rfind by style upwards") << "\"ab\"\nab ab" << "document.rfind(1, 5, 'ab', 7)" << "Cursor(0, 1)";
    // Of the two overlapping matches the right one, at 1, wins. With a style that no match has,
    // the search steps through both and still comes to an end.
    QTest::newRow("rfind overlapping") << "aaa"
                                       << "[document.rfind(0, 3, 'aa'), document.rfind(0, 3, 'aa', 7).isValid()]"
                                       << "Cursor(0, 1),false";
    // An empty text would fit at any position, so it counts as not found, with a style and without
    // one.
    QTest::newRow("rfind an empty text") << "ab"
                                         << "[document.rfind(0, 2, '').isValid(), "
                                            "document.rfind(0, 2, '', 0).isValid()]"
                                         << "false,false";
}

void ZazodScriptDocumentTest::searching()
{
    QFETCH(QString, text);
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(evaluate(text, expression), expected);
}

void ZazodScriptDocumentTest::anchorRejectsOtherCharacters()
{
    // Captures the debug messages of the call. The check below filters them by their text, since
    // others may arrive too.
    VexaTest::MessageCapture messages;
    QCOMPARE(evaluate(QStringLiteral("f(x"), QStringLiteral("document.anchor(0, 3, 'x')")),
             QStringLiteral("Cursor(-1, -1)"));
    QCOMPARE(messages.texts(QtDebugMsg).filter(QStringLiteral("invalid anchor character:")),
             QStringList{QStringLiteral("invalid anchor character: 'x' allowed are: (){}[]")});
}

// What "expand -t N" makes of the first c characters, counted.
static int expandedLength(const QString &text, int tabWidth)
{
    // A separate count to compare the document object with. A tab moves to the next multiple of
    // the width: with width 4, column 5 becomes (5 / 4 + 1) * 4 = 8. From column 4 it also goes to
    // 8, so a tab always takes at least one column.
    int column = 0;
    for (const QChar c : text)
        column = c == QLatin1Char('\t') ? (column / tabWidth + 1) * tabWidth : column + 1;
    return column;
}

void ZazodScriptDocumentTest::virtualColumnsMatchExpand()
{
    // The fixed seed makes every run test the same lines, so a failure can be repeated.
    QRandomGenerator random(4711);
    // Tabs and spaces are listed twice, which makes each a third of the characters on average, so
    // tabs often follow text and other tabs.
    const QString alphabet = QStringLiteral("\t\t  ab");
    // A width of 1 makes a tab as wide as any character, and 3 is a width that is no power of two.
    for (int tabWidth : {1, 3, 4, 8}) {
        m_doc->config()->setTabWidth(tabWidth);
        QStringList lines;
        for (int i = 0; i < 20; ++i) {
            QString line;
            // Gives 0 to 11, so empty lines occur as well.
            const int length = random.bounded(12);
            for (int j = 0; j < length; ++j)
                line += alphabet.at(random.bounded(alphabet.size()));
            lines << line;
        }
        m_doc->setText(lines.join(QLatin1Char('\n')));
        // Used directly from C++, with no script engine between, so only the column counting is
        // tested.
        ZazodScriptDocument document;
        document.setDocument(m_doc);
        for (int l = 0; l < lines.size(); ++l) {
            // Includes the position after the last character, which is a valid column too.
            for (int c = 0; c <= lines.at(l).size(); ++c) {
                const int expected = expandedLength(lines.at(l).left(c), tabWidth);
                QCOMPARE(document.toVirtualColumn(l, c), expected);
                // The way back is exact because every character takes at least one column, so no
                // two positions in a line share a virtual column.
                QCOMPARE(document.fromVirtualColumn(l, expected), c);
            }
        }
    }
}

// Each row has the answer of the call and the text afterwards. A refused edit must both say false
// and leave the text alone.
void ZazodScriptDocumentTest::editing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("after");
    // The line number may equal the number of lines, which appends. The row with one more than
    // that is refused.
    QTest::newRow("append a line") << "a\nb" << "document.insertLine(document.lines(), 'x')" << "true" << "a\nb\nx";
    QTest::newRow("insert a line") << "a\nb" << "document.insertLine(0, 'x')" << "true" << "x\na\nb";
    QTest::newRow("insert a line past the end") << "a\nb" << "document.insertLine(document.lines() + 1, 'x')"
                                                << "false" << "a\nb";
    QTest::newRow("remove a line") << "a\nb" << "document.removeLine(0)" << "true" << "b";
    QTest::newRow("remove a line outside") << "a\nb" << "document.removeLine(document.lines())" << "false"
                                           << "a\nb";
    QTest::newRow("truncate") << "abcdef\nx" << "document.truncate(0, 2)" << "true" << "ab\nx";
    QTest::newRow("truncate a cursor") << "abcdef" << "document.truncate(new Cursor(0, 4))" << "true" << "abcd";
    // Column 4 is past the end of a line of three characters; the line is refused and not padded.
    QTest::newRow("truncate past the end") << "abc" << "document.truncate(0, 4)" << "false" << "abc";
    QTest::newRow("truncate outside") << "abc" << "document.truncate(1, 0)" << "false" << "abc";
    // The doubled backslash leaves the escape for the script's own string, so the script passes a
    // real line break, which splits the line.
    QTest::newRow("insert text") << "ab" << "document.insertText(0, 1, 'x\\ny')" << "true" << "ax\nyb";
    QTest::newRow("insert text at a cursor") << "ab" << "document.insertText(new Cursor(0, 2), 'c')" << "true"
                                             << "abc";
    // Takes out "c", the line break and "d", so that the two lines become one.
    QTest::newRow("remove text") << "abc\ndef" << "document.removeText(0, 2, 1, 1)" << "true" << "abef";
    QTest::newRow("remove a range") << "abc\ndef" << "document.removeText(new Range(0, 1, 0, 2))" << "true"
                                    << "ac\ndef";
    QTest::newRow("remove between cursors") << "abc" << "document.removeText(new Cursor(0, 0), new Cursor(0, 2))"
                                            << "true" << "c";
    QTest::newRow("wrap") << "abcd" << "document.wrapLine(0, 2)" << "true" << "ab\ncd";
    // Wrapping at the end of a line is allowed and adds an empty line after it.
    QTest::newRow("wrap a cursor") << "abcd" << "document.wrapLine(new Cursor(0, 4))" << "true" << "abcd\n";
    // The three leading spaces of the second line shrink to one between the joined parts. The call
    // returns nothing, hence "undefined".
    QTest::newRow("join") << "a\n   b\nc" << "document.joinLines(0, 2)" << "undefined" << "a b c";
    QTest::newRow("set text") << "a" << "document.setText('x\\ny')" << "true" << "x\ny";
    QTest::newRow("clear") << "a\nb" << "document.clear()" << "true" << "";
}

void ZazodScriptDocumentTest::editing()
{
    QFETCH(QString, text);
    QFETCH(QString, expression);
    QFETCH(QString, result);
    QFETCH(QString, after);
    QCOMPARE(evaluate(text, expression), result);
    QCOMPARE(m_doc->text(), after);
}

void ZazodScriptDocumentTest::readOnlyRefusesEdits_data()
{
    QTest::addColumn<QString>("expression");
    QTest::newRow("setText") << "document.setText('x')";
    QTest::newRow("clear") << "document.clear()";
    QTest::newRow("truncate") << "document.truncate(0, 1)";
    QTest::newRow("insertText") << "document.insertText(0, 0, 'x')";
    QTest::newRow("removeText") << "document.removeText(0, 0, 0, 1)";
    QTest::newRow("insertLine") << "document.insertLine(0, 'x')";
    QTest::newRow("removeLine") << "document.removeLine(0)";
    QTest::newRow("wrapLine") << "document.wrapLine(0, 1)";
    // joinLines() and indent() return nothing, so the expression supplies the false itself. For
    // these two rows it is the unchanged text that tells whether the edit was refused.
    QTest::newRow("joinLines") << "document.joinLines(0, 1) === undefined && false";
    QTest::newRow("indent") << "document.indent(new Range(0, 0, 1, 0), 1) === undefined && false";
}

void ZazodScriptDocumentTest::readOnlyRefusesEdits()
{
    QFETCH(QString, expression);
    // The text has to be set before the document is made read-only, because setText() is refused
    // from then on. The null text passed to evaluate() keeps it from trying to set one.
    m_doc->setText(QStringLiteral("ab\ncd"));
    m_doc->setReadWrite(false);
    QCOMPARE(evaluate(QString(), expression), QStringLiteral("false"));
    QCOMPARE(m_doc->text(), QStringLiteral("ab\ncd"));
    m_doc->setReadWrite(true);
}

void ZazodScriptDocumentTest::editTransactionsNest()
{
    m_doc->setText(QStringLiteral("ab"));
    // Starts from a known undo state, so that the count at the end shows just the steps of this
    // test.
    m_doc->undoManager()->clearUndo();
    const int before = m_doc->undoCount();
    QCOMPARE(evaluate(QString(), QStringLiteral("document.editBegin(), document.editBegin(), "
                                                "document.insertText(0, 0, 'x'), document.editEnd(), "
                                                "document.insertText(0, 0, 'y'), document.isModified()")),
             QStringLiteral("true"));
    // Two transactions were begun and one was ended, so the outer one is still open, even after
    // the script call has returned. It must be closed by a second call.
    QVERIFY(m_doc->isEditRunning());
    QCOMPARE(evaluate(QString(), QStringLiteral("document.editEnd()")), QStringLiteral("undefined"));
    QVERIFY(!m_doc->isEditRunning());
    // x goes in front of "ab", then y in front of x. The second insertion comes after the inner
    // end, yet both are one undo step, since the outer transaction encloses them.
    QCOMPARE(m_doc->text(), QStringLiteral("yxab"));
    QCOMPARE(m_doc->undoCount(), before + 1);
}

void ZazodScriptDocumentTest::variables()
{
    m_doc->setText(QStringLiteral("x"));
    // An unknown name is simply stored with its value, and the call answers with what is now
    // stored.
    QCOMPARE(evaluate(QString(), QStringLiteral("document.setVariable('my-var', 'v1')")), QStringLiteral("v1"));
    QCOMPARE(evaluate(QString(), QStringLiteral("document.variable('my-var')")), QStringLiteral("v1"));
    QCOMPARE(evaluate(QString(), QStringLiteral("document.variable('unset-var')")), QString());
    // A name the document knows as a setting is applied to the configuration and not stored as a
    // variable, so both this call and the later reading give an empty text.
    QCOMPARE(evaluate(QString(), QStringLiteral("document.setVariable('indent-width', '3')")), QString());
    QCOMPARE(m_doc->config()->indentationWidth(), 3);
    QCOMPARE(evaluate(QString(), QStringLiteral("document.variable('indent-width')")), QString());
}

void ZazodScriptDocumentTest::indentIsOneTransaction()
{
    m_doc->setText(QStringLiteral("a\nb\nc"));
    // One level of width 2, with tabs replaced, puts two spaces before each line.
    m_doc->config()->setIndentationWidth(2);
    m_doc->config()->setReplaceTabsDyn(true);
    m_doc->undoManager()->clearUndo();
    const int before = m_doc->undoCount();
    evaluate(QString(), QStringLiteral("document.indent(new Range(0, 0, 2, 1), 1)"));
    QCOMPARE(m_doc->text(), QStringLiteral("  a\n  b\n  c"));
    QCOMPARE(m_doc->undoCount(), before + 1);
}

void ZazodScriptDocumentTest::noActiveView()
{
    // The view still exists; it is only no longer the active one, so this is the middle case
    // between an active view and no view at all.
    m_doc->setActiveView(nullptr);
    QVERIFY(!m_doc->activeView());
    const QString line = QStringLiteral("ab \"ab\" (x");
    // The first view's schema serves the attribute lists.
    QCOMPARE(evaluate(line, QStringLiteral("[document.rfind(0, 10, 'ab', 7), document.anchor(0, 10, ')'), "
                                           "document.attributeName(0, 4)]")),
             QStringLiteral("Cursor(0, 4),Cursor(0, 8),String"));
    // align() needs an active view and does nothing without one; the text is compared to show it.
    QCOMPARE(evaluate(QString(), QStringLiteral("document.align(new Range(0, 0, 0, 3))")), QStringLiteral("undefined"));
    QCOMPARE(m_doc->text(), line);

    // With no view at all the default schema serves; defStyleNum has none.
    ZazodDocument lonely;
    // Has the same highlighting as the other document, so the same positions are expected: the
    // quoted "ab" at column 4 and the open bracket at 8.
    lonely.buffer().setHighlighting(m_styles->get());
    lonely.setText(line);
    lonely.zazodTextLine(0);
    ZazodScriptDocument document;
    document.setDocument(&lonely);
    QCOMPARE(document.rfind(0, 10, QStringLiteral("ab"), 7), Penna::Cursor(0, 4));
    QCOMPARE(document.anchor(0, 10, QLatin1Char(')')), Penna::Cursor(0, 8));
    QCOMPARE(document.attributeName(0, 4), QStringLiteral("String"));
    QCOMPARE(document.defStyleNum(0, 4), -1);
    document.align(Penna::Range(0, 0, 0, 3));
    QCOMPARE(lonely.text(), line);

    // A document object pointed at nothing answers without a crash.
    ZazodScriptDocument empty;
    QCOMPARE(empty.line(0), QString());
    QCOMPARE(empty.lines(), 0);
    // Without a document the searches give an invalid cursor, and edits are refused with false.
    QVERIFY(!empty.rfind(0, 0, QStringLiteral("x")).isValid());
    QVERIFY(!empty.anchor(0, 0, QLatin1Char('(')).isValid());
    QVERIFY(!empty.insertText(0, 0, QStringLiteral("x")));
}

// All rows start from the text that view() sets, "ab" and a second line of a tab and "cd". The
// last column is the text after the expression has run.
void ZazodScriptDocumentTest::view_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("after");
    // Without a selection the range is invalid and the selected text empty, which is why the
    // expected text ends in a comma.
    QTest::newRow("no selection") << "[view.hasSelection(), view.selection().isValid(), view.selectedText()]"
                                  << "false,false," << "ab\n\tcd";
    QTest::newRow("removing no selection") << "view.removeSelectedText()" << "undefined" << "ab\n\tcd";
    QTest::newRow("cursor round trip") << "view.setCursorPosition(1, 2), view.cursorPosition()" << "Cursor(1, 2)"
                                       << "ab\n\tcd";
    QTest::newRow("cursor of a cursor") << "view.setCursorPosition(new Cursor(0, 1)), view.cursorPosition()"
                                        << "Cursor(0, 1)" << "ab\n\tcd";
    // Column 2 stands after the tab and the c. The tab reaches 4 and the c one further, which
    // makes 5.
    QTest::newRow("virtual cursor") << "view.setCursorPosition(1, 2), view.virtualCursorPosition()"
                                    << "Cursor(1, 5)" << "ab\n\tcd";
    // The view recounts the given column with the tab expanded.
    QTest::newRow("set the virtual cursor") << "view.setVirtualCursorPosition(new Cursor(1, 1)), view.cursorPosition()"
                                            << "Cursor(1, 4)" << "ab\n\tcd";
    QTest::newRow("selection") << "view.setSelection(new Range(0, 1, 1, 2)), [view.hasSelection(), view.selection(), "
                                  "view.selectedText()]"
                               << "true,Range(Cursor(0, 1), Cursor(1, 2)),b\n\tc" << "ab\n\tcd";
    // The selection runs from behind the a to behind the c, across the line break, so the a and
    // the d are left on one line.
    QTest::newRow("remove the selection") << "view.setSelection(new Range(0, 1, 1, 2)), view.removeSelectedText()"
                                          << "undefined" << "ad";
    QTest::newRow("select all") << "view.selectAll(), view.selectedText()" << "ab\n\tcd" << "ab\n\tcd";
    QTest::newRow("clear the selection") << "view.selectAll(), view.clearSelection(), view.hasSelection()"
                                         << "false" << "ab\n\tcd";
}

void ZazodScriptDocumentTest::view()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QFETCH(QString, after);
    QCOMPARE(evaluate(QStringLiteral("ab\n\tcd"), expression), expected);
    QCOMPARE(m_doc->text(), after);
}

void ZazodScriptDocumentTest::blockSelection()
{
    m_doc->setText(QStringLiteral("abcd\nefgh\nijkl"));
    // In block mode the selection is a rectangle: columns 1 and 2 of each of the three lines. As a
    // normal selection the same range would give "bcd", "efgh" and "ijk".
    m_view->setBlockSelection(true);
    QCOMPARE(evaluate(QString(), QStringLiteral("view.setSelection(new Range(0, 1, 2, 3)), view.selectedText()")),
             QStringLiteral("bc\nfg\njk"));
}

QTEST_MAIN(ZazodScriptDocumentTest)
#include "orvikscriptdocumenttest.moc"
