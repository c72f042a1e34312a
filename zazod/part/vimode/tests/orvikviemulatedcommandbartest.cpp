// The vi command bar: search as you type with its markers and colours,
// commit and abort, registers, the editing keys, ":" commands with their
// responses, s expressions, completion, the interactive s command and the
// search-completed key that ends an operator's search motion.

#include "pennatest.h"
#include "vifixture.h"

#include "orvikcmdlineedit.h"
#include "orviklongoperation.h"
#include "orvikviemulatedcommandbar.h"
#include "orvikvinormalmode.h"

#include <vcolorscheme.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

using ViewFixture::numberedLines;

namespace
{
// Gives a test a view whose vi bar is switched on and whose search, command and replace histories
// start empty, plus short ways to reach the bar's child widgets. Keys typed through the fixture
// reach the bar the way they reach the vi modes, so a test can mix normal mode commands with text
// for the bar in one string.
class BarFixture : public ViFixture::Fixture
{
public:
    explicit BarFixture(const QStringList &lines)
        : ViFixture::Fixture(lines)
    {
        // The setting lives in the global configuration, not in this view, so the destructor has
        // to take it back. Otherwise a fixture built later in the same process would start with
        // the bar already on.
        ZazodViewConfig::global()->setViInputModeEmulateCommandBar(true);
        ZazodViGlobal *vi = viGlobal();
        // Several tests compare a whole history with an exact list, for example one holding just
        // "abc" after one aborted search. An entry left over from an earlier test would break such
        // a comparison.
        vi->clearSearchHistory();
        vi->clearCommandHistory();
        vi->clearReplaceHistory();
        // Long enough that the response stays up while a test looks at it.
        // responseTimerFollowsFocus reads this 4000 back from the timer; tests that wait for the
        // bar to hide set 50 instead.
        bar()->setCommandResponseMessageTimeout(4000);
    }
    ~BarFixture()
    {
        // Gone with the editor object when the test closed the document.
        if (ZazodViewConfig *config = ZazodViewConfig::global())
            config->setViInputModeEmulateCommandBar(false);
    }

    ZazodViEmulatedCommandBar *bar() const { return view->viModeEmulatedCommandBar(); }
    // The child widgets are found by object name. findChild() gives null for a name that no longer
    // exists, and the tests use the result unchecked, so renaming a widget in the bar means
    // renaming it here and in widgets() too.
    QLineEdit *edit() const { return bar()->findChild<QLineEdit *>(QStringLiteral("commandtext")); }
    QLabel *label(const char *name) const { return bar()->findChild<QLabel *>(QLatin1String(name)); }
    QCompleter *completer() const { return bar()->findChild<QCompleter *>(QStringLiteral("completer")); }
    QString barText() const { return edit()->text(); }
    bool popupVisible() const { return completer()->popup()->isVisible(); }
    QStringList popupRows() const
    {
        // The popup's model is the completer's filtered one, so these rows are what the current
        // prefix lets through, in the order shown, and not the full list behind the completer.
        QStringList rows;
        QAbstractItemModel *model = completer()->popup()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            rows << model->index(i, 0).data().toString();
        return rows;
    }
    // The background the bar's text field shows: 0 normal, 1 found, 2 not.
    int background() const
    {
        const QColor base = edit()->palette().color(QPalette::Base);
        const VColorScheme scheme(QPalette::Active, VColorScheme::View);
        if (base == scheme.background(VColorScheme::PositiveBackground).color())
            return 1;
        if (base == scheme.background(VColorScheme::NegativeBackground).color())
            return 2;
        // A colour that is none of the three gives -1, which no test expects, so an unknown colour
        // fails a comparison instead of passing as normal.
        return base == QPalette().color(QPalette::Base) ? 0 : -1;
    }
    // Sends one key press with no text and no release, straight to the input area. It serves keys
    // that are awkward in a typed string, such as Shift alone or Control+Space. sendEvent()
    // returns after delivery, so the event can live on the stack.
    void pressKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(area(), &press);
    }
};

// The cursor positions expected in many tests come from this line: the first "abc" covers columns
// 3 to 5, the second 7 to 9, and the last "y" is at column 12. Changing the text means working
// those positions out again.
const QStringList s_abc = {QStringLiteral("xx abc abc yy")};
}

// Qt Test runs the private slots as tests and calls a slot once for each row of its "_data"
// partner. The test functions build their own BarFixture, so rows and tests share no document,
// cursor or bar text.
class OrvikViEmulatedCommandBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widgets();
    void typeIndicatorShown_data();
    void typeIndicatorShown();
    void escapeFromInsertMode_data();
    void escapeFromInsertMode();
    void searchAsYouType_data();
    void searchAsYouType();
    void slicedSearchAsYouType_data();
    void slicedSearchAsYouType();
    void slicedSearchCommitAbortAndEdits();
    void slicedSearchMatchesWholeSearch_data();
    void slicedSearchMatchesWholeSearch();
    void unslicedSearchWaitsForReturn_data();
    void unslicedSearchWaitsForReturn();
    void commitAndAbort();
    void caseMarkerIsNotStored();
    void backspace();
    void registers_data();
    void registers();
    void registerWaitsPastBareModifiers();
    void editingKeys_data();
    void editingKeys();
    void sedTermClearing_data();
    void sedTermClearing();
    void commandResponse();
    void substituteCursor_data();
    void substituteCursor();
    void commandWithoutResponseCloses();
    void responseTimerFollowsFocus();
    void sedCommandConvertedAndHistories();
    void escapeFromVisualMode();
    void countBecomesRange();
    void operatorWithSearch();
    void commandMappingMode();
    void searchHistoryCompletion();
    void sedHistoryCompletion();
    void sedFindCompletionEscapesDelimiter();
    void commandNameCompletion();
    void wordCompletion();
    void completionAbortAndTypingOn();
    void interactiveReplace_data();
    void interactiveReplace();
    void interactiveReplaceWithoutMatch();
    void interactiveReplaceOtherKeys();
    void initWithBusyTimer();
    void documentGoesWithHighlight();
    void substituteCancelled_data();
    void substituteCancelled();
};

void OrvikViEmulatedCommandBarTest::widgets()
{
    BarFixture f(s_abc);
    QStringList names;
    // Left to right as the layout holds them.
    QLayout *layout = f.bar()->centralWidget()->layout();
    for (int i = 0; i < layout->count(); ++i)
        names << layout->itemAt(i)->widget()->objectName();
    // The order matters beyond looks: typeIndicatorShown relies on the indicator standing left of
    // the text field. The comparison is exact, so a widget added to the layout has to be added
    // here as well.
    QCOMPARE(names,
             QStringList({QStringLiteral("bartypeindicator"), QStringLiteral("commandtext"),
                          QStringLiteral("commandresponsemessage"), QStringLiteral("waitingforregisterindicator"),
                          QStringLiteral("interactivesedreplace")}));
    QCOMPARE(f.label("waitingforregisterindicator")->text(), QStringLiteral("\""));
    QVERIFY(f.label("waitingforregisterindicator")->isHidden());
    QVERIFY(f.completer());

    // Active and visible are checked apart because they can differ: while a command's response
    // shows, the bar is visible but no longer active. Escape in an open bar has to end both.
    for (const auto &[keys, indicator] : {std::pair<const char *, const char *>{"/", "/"}, {"?", "?"}, {":", ":"}}) {
        f.type(QLatin1String(keys));
        QVERIFY(f.bar()->isActive());
        QVERIFY(f.bar()->isVisible());
        QCOMPARE(f.label("bartypeindicator")->text(), QLatin1String(indicator));
        f.type(QStringLiteral("<esc>"));
        QVERIFY(!f.bar()->isActive());
        QVERIFY(!f.bar()->isVisible());
    }
}

// A response or a step-by-step question hides the text field, and a response hides the type
// indicator too. The "before" keys bring the bar into such a state, and "opening" must then bring
// the indicator back.
void OrvikViEmulatedCommandBarTest::typeIndicatorShown_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("indicator");

    QTest::newRow("search forward") << "" << "/" << "/";
    QTest::newRow("search backward") << "" << "?" << "?";
    QTest::newRow("command line") << "" << ":" << ":";
    QTest::newRow("after a command's response") << ":s/a/b/<enter>" << ":" << ":";
    QTest::newRow("a search after a command") << ":s/b/a/<enter><esc>" << "/" << "/";
    // The line holds two matches: "y" replaces the first, "q" declines the second and ends the
    // run, which leaves the bar showing its report when ":" is typed.
    QTest::newRow("after a step-by-step replace") << ":s/abc/X/gc<enter>yq" << ":" << ":";
    QTest::newRow("from visual mode") << "vl" << ":" << ":";
}

void OrvikViEmulatedCommandBarTest::typeIndicatorShown()
{
    QFETCH(QString, before);
    QFETCH(QString, opening);
    QFETCH(QString, indicator);

    BarFixture f(s_abc);
    f.view->show();
    // Positions and sizes mean something once the window is on screen and the layout has run.
    // Before that, isVisible() on the label would be false as well, because it also depends on the
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(f.view));
    if (!before.isEmpty())
        f.type(before);
    f.type(opening);
    QVERIFY(f.bar()->isVisible());
    QLabel *label = f.label("bartypeindicator");
    QLineEdit *edit = f.edit();
    QCOMPARE(label->text(), indicator);
    // A user sees it: shown, wide enough for its character, left of the field.
    QVERIFY(label->isVisible());
    QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(indicator),
             qPrintable(QString::number(label->width())));
    QVERIFY2(label->height() > 0, qPrintable(QStringLiteral("height %1").arg(label->height())));
    // Both rectangles are brought into the bar's coordinates, since the widgets sit in the bar's
    // central widget. QRect::right() is the last column inside the rectangle, so a label at 0 with
    // width 10 ends at 9 and a field starting at 10 passes.
    const QRect labelRect(label->mapTo(f.bar(), QPoint(0, 0)), label->size());
    const QRect editRect(edit->mapTo(f.bar(), QPoint(0, 0)), edit->size());
    QVERIFY2(
        labelRect.right() < editRect.left(),
        qPrintable(
            QStringLiteral("label ends at %1, the line starts at %2").arg(labelRect.right()).arg(editRect.left())));
    QVERIFY2(f.bar()->rect().contains(labelRect), qPrintable(QStringLiteral("label at %1,%2 %3x%4 in a bar of %5x%6")
                                                                 .arg(labelRect.x())
                                                                 .arg(labelRect.y())
                                                                 .arg(labelRect.width())
                                                                 .arg(labelRect.height())
                                                                 .arg(f.bar()->width())
                                                                 .arg(f.bar()->height())));
    f.type(QStringLiteral("<esc>"));
}

// "lastPattern" is what the input mode remembers from an earlier search, and "background" uses the
// numbers of BarFixture::background(). A row with no match expects the cursor back at its start
// together with 2.
void OrvikViEmulatedCommandBarTest::searchAsYouType_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("start");
    QTest::addColumn<QString>("lastPattern");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<int>("background");

    const Penna::Cursor origin(0, 0);
    QTest::newRow("first match") << s_abc << origin << "" << "/abc" << Penna::Cursor(0, 3) << 1;
    QTest::newRow("while typing") << s_abc << origin << "" << "/ab" << Penna::Cursor(0, 3) << 1;
    // The end marker puts the cursor on the last character of the match, not behind it: the match
    // starts at column 3 and is 3 long, so 3 + 3 - 1 = 5.
    QTest::newRow("end marker") << s_abc << origin << "" << "/abc/e" << Penna::Cursor(0, 5) << 1;
    QTest::newRow("backward end marker") << s_abc << Penna::Cursor(0, 12) << "" << "?abc?e" << Penna::Cursor(0, 9) << 1;
    // A forward search ends its pattern at "/", so "?e" stays part of the pattern here. Nothing in
    // the line matches that, and the cursor stays where it was.
    QTest::newRow("question mark is no forward marker") << s_abc << origin << "" << "/abc?e" << origin << 2;
    // The match runs from column 3 over the line feed and ends at (1, 0). Its last character is
    // the line feed, so the cursor has to step back over the line start to (0, 4), the end of the
    // first line.
    QTest::newRow("match ending at a line start") << QStringList({"xabc", "def"}) << origin << ""
                                                  << "/c\\n/e" << Penna::Cursor(0, 4) << 1;
    // The bar's text is just the marker, with an empty pattern before it. The remembered pattern
    // "abc" is searched for instead.
    QTest::newRow("last pattern") << s_abc << origin << "abc" << "//" << Penna::Cursor(0, 3) << 1;
    QTest::newRow("last pattern, end marker") << s_abc << origin << "abc" << "//e" << Penna::Cursor(0, 5) << 1;
    QTest::newRow("no match") << s_abc << origin << "" << "/abd" << origin << 2;
    // Emptying the field takes the cursor back to the start and the colour back to normal. An
    // empty pattern counts as neither found nor not found.
    QTest::newRow("emptied again") << s_abc << origin << "" << "/a<backspace>" << origin << 0;
    QTest::newRow("odd trailing backslash") << s_abc << origin << "" << "/abc\\" << origin << 2;
    QTest::newRow("lower case ignores case")
        << QStringList({"xx Abc abc"}) << origin << "" << "/abc" << Penna::Cursor(0, 3) << 1;
    // "Abc" is at column 3 and "abc" at column 7. Without the marker the lower-case pattern would
    // stop at 3, as the row before shows; with it the search has to go on to 7.
    QTest::newRow("case marker") << QStringList({"xx Abc abc"}) << origin << "" << "/abc\\C" << Penna::Cursor(0, 7)
                                 << 1;
    QTest::newRow("upper case respects case")
        << QStringList({"xx abc Abc"}) << origin << "" << "/Abc" << Penna::Cursor(0, 7) << 1;
    QTest::newRow("vi group") << s_abc << origin << "" << "/\\(ab\\)\\+c" << Penna::Cursor(0, 3) << 1;

    // Backwards the match is the last one that starts before the origin, as
    // the whole text gives it.
    const QStringList two({"abc", "defg"});
    QTest::newRow("backward $ mid-line") << two << Penna::Cursor(1, 2) << "" << "?$" << Penna::Cursor(0, 3) << 1;
    QTest::newRow("backward $ at column 0") << two << Penna::Cursor(1, 0) << "" << "?$" << Penna::Cursor(0, 3) << 1;
    // No line end lies before (0, 1), so the search goes round to the last one in the text, behind
    // the "g" at (1, 4).
    QTest::newRow("backward $ on the first line: wrapped")
        << two << Penna::Cursor(0, 1) << "" << "?$" << Penna::Cursor(1, 4) << 1;
    QTest::newRow("backward ^ mid-line") << two << Penna::Cursor(1, 2) << "" << "?^" << Penna::Cursor(1, 0) << 1;
    QTest::newRow("backward word end inside a word")
        << QStringList({"abc def"}) << Penna::Cursor(0, 6) << "" << "?\\>" << Penna::Cursor(0, 4) << 1;
    // The match that starts before column 6 is the one at 0, and ".*" carries it past the origin
    // to the end of the line at column 10. Cutting the text off at the origin would give a shorter
    // match and a wrong end.
    QTest::newRow("backward greedy match, end marker: its whole extent")
        << QStringList({"foo a foo b"}) << Penna::Cursor(0, 6) << "" << "?foo.*?e" << Penna::Cursor(0, 10) << 1;
    // Matches are taken as a scan from the front finds them: "xx" from column 1 is one match, so
    // its end is 2. Trying each column backwards from the origin would find the lone "x" at 2 as a
    // match of its own.
    QTest::newRow("backward x*, end marker")
        << QStringList({"axxb"}) << Penna::Cursor(0, 3) << "" << "?x*?e" << Penna::Cursor(0, 2) << 1;
    // The line ends are (0, 3), (1, 4) and (2, 2). Counting back from (2, 1) gives (1, 4), then
    // (0, 3), and the third step wraps to (2, 2).
    QTest::newRow("backward $ with a count") << QStringList({"abc", "defg", "hi"}) << Penna::Cursor(2, 1) << ""
                                             << "3?$" << Penna::Cursor(2, 2) << 1;
    // The match starts at (1, 2), before the origin, but ends at (2, 0), behind it. What counts is
    // where a match starts, so it must not be skipped for reaching past the origin.
    QTest::newRow("backward multi-line, the origin right after a match")
        << QStringList({"abc", "abc", "x"}) << Penna::Cursor(1, 3) << "" << "?c\\n"
        << Penna::Cursor(1, 2) << 1;
}

void OrvikViEmulatedCommandBarTest::searchAsYouType()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, start);
    QFETCH(QString, lastPattern);
    QFETCH(QString, keys);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(int, background);

    BarFixture f(lines);
    f.view->setCursorPosition(start);
    // This has to be set before the keys are typed, since the rows with an empty pattern fall back
    // on it during the first search. Return is never pressed, so the cursor checked below is the
    // preview of a search that is still open.
    f.vi()->setLastSearchPattern(lastPattern);
    f.type(keys);
    QVERIFY(f.bar()->isActive());
    QCOMPARE(f.cursor(), cursor);
    QCOMPARE(f.background(), background);
}

// A long document is searched a block of lines at a time between events;
// with no time for a slice every event searches one block. What the search
// ends with is what one search over the whole document finds.
namespace
{
// 6000 numbered lines with a few of them replaced.
QStringList longDocument(const QMap<int, QString> &special)
{
    QStringList lines = numberedLines(6000);
    for (auto it = special.begin(); it != special.end(); ++it)
        lines[it.key()] = it.value();
    return lines;
}

// A line of 600,000 "z" (more than two slices of columns) with the given
// texts at the given columns.
constexpr int SliceColumns = 1 << 18;
QString veryLongLine(const QMap<int, QString> &texts)
{
    // With slices of 262,144 columns the bounds fall at 262,144 and 524,288, so 600,000 columns
    // make two full slices and a shorter third one. Each text overwrites as many characters as it
    // has, which keeps the length at 600,000 as long as the text fits before the end.
    QString line(600 * 1000, QLatin1Char('z'));
    for (auto it = texts.begin(); it != texts.end(); ++it)
        line.replace(it.key(), it.value().length(), it.value());
    return line;
}

// Lets the bar search on until it is through.
bool searchToEnd(BarFixture &f)
{
    // The limit on turns makes a search that never finishes return false and fail the caller's
    // check, instead of hanging the whole test run.
    for (int turn = 0; turn < 1000 && f.bar()->searchInProgress(); ++turn)
        QCoreApplication::processEvents();
    return !f.bar()->searchInProgress();
}
}

void OrvikViEmulatedCommandBarTest::slicedSearchAsYouType_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<int>("background");

    // "needle" covers columns 2 to 7 of this text. That is why most rows expect column 2 and the
    // rows with an end marker column 7.
    const QString needle = QStringLiteral("a needle here");
    QTest::newRow("far after the start") << longDocument({{5000, needle}}) << Penna::Cursor(10, 0) << "/needle"
                                         << Penna::Cursor(5000, 2) << 1;
    QTest::newRow("only before the start: wrapped")
        << longDocument({{100, needle}}) << Penna::Cursor(3000, 0) << "/needle" << Penna::Cursor(100, 2) << 1;
    QTest::newRow("on the start line before the start column")
        << longDocument({{3000, needle}}) << Penna::Cursor(3000, 5) << "/needle" << Penna::Cursor(3000, 2) << 1;
    QTest::newRow("the first of two, after the start")
        << longDocument({{2000, needle}, {4000, needle}}) << Penna::Cursor(2000, 2) << "/needle"
        << Penna::Cursor(4000, 2) << 1;
    QTest::newRow("end marker") << longDocument({{5000, needle}}) << Penna::Cursor(0, 0) << "/needle/e"
                                << Penna::Cursor(5000, 7) << 1;
    QTest::newRow("ignoring case") << longDocument({{5000, QStringLiteral("NeeDle")}}) << Penna::Cursor(0, 0)
                                   << "/needle" << Penna::Cursor(5000, 0) << 1;
    QTest::newRow("no match") << longDocument({}) << Penna::Cursor(2500, 3) << "/needle" << Penna::Cursor(2500, 3) << 2;
    QTest::newRow("an empty line matches ^$")
        << longDocument({{4500, QString()}}) << Penna::Cursor(10, 0) << "/^$" << Penna::Cursor(4500, 0) << 1;
    // The sole match is the start position itself. It counts once the search has gone all the way
    // round, so the cursor does not move but the colour is still the one for found.
    QTest::newRow("wrapped round to the empty start line")
        << longDocument({{2048, QString()}}) << Penna::Cursor(2048, 0) << "/^$" << Penna::Cursor(2048, 0) << 1;
    QTest::newRow("from the end of the document")
        << longDocument({{50, needle}}) << Penna::Cursor(5999, 9) << "/needle" << Penna::Cursor(50, 2) << 1;
    QTest::newRow("backwards: far before the start")
        << longDocument({{100, needle}}) << Penna::Cursor(5000, 0) << "?needle" << Penna::Cursor(100, 2) << 1;
    QTest::newRow("backwards: only after the start: wrapped")
        << longDocument({{5000, needle}}) << Penna::Cursor(100, 0) << "?needle" << Penna::Cursor(5000, 2) << 1;
    QTest::newRow("backwards: on the start line after the start column")
        << longDocument({{3000, needle}}) << Penna::Cursor(3000, 1) << "?needle" << Penna::Cursor(3000, 2) << 1;
    QTest::newRow("backwards: the nearer of two before the start")
        << longDocument({{1000, needle}, {3000, needle}}) << Penna::Cursor(4500, 0) << "?needle"
        << Penna::Cursor(3000, 2) << 1;
    // The line has matches at columns 0 and 7. Going backwards, the later one is nearer to the
    // start and wins, although a scan of the line meets column 0 first.
    QTest::newRow("backwards: the last of a line before the start")
        << longDocument({{2500, QStringLiteral("needle needle x")}}) << Penna::Cursor(5000, 0) << "?needle"
        << Penna::Cursor(2500, 7) << 1;
    QTest::newRow("backwards: a match at the start is passed over")
        << longDocument({{1000, needle}, {3000, needle}}) << Penna::Cursor(3000, 2) << "?needle"
        << Penna::Cursor(1000, 2) << 1;
    QTest::newRow("backwards: end marker")
        << longDocument({{100, needle}}) << Penna::Cursor(5000, 0) << "?needle?e" << Penna::Cursor(100, 7) << 1;
    QTest::newRow("backwards: no match") << longDocument({}) << Penna::Cursor(2500, 3) << "?needle"
                                         << Penna::Cursor(2500, 3) << 2;
    QTest::newRow("backwards: anchored at the line start")
        << longDocument({{10, QStringLiteral("needle x needle")}}) << Penna::Cursor(2000, 0) << "?^needle"
        << Penna::Cursor(10, 0) << 1;
}

// Each row is run three ways that must agree: with a whole second for a slice, with no time so
// that the work is spread over events, and through the mode handler's own search.
void OrvikViEmulatedCommandBarTest::slicedSearchAsYouType()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, start);
    QFETCH(QString, keys);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(int, background);

    // The whole search at once first, then in one-block slices.
    for (const int slice : {1000 * 1000, 0}) {
        BarFixture f(lines);
        f.bar()->setSearchSliceMicroseconds(slice);
        f.view->setCursorPosition(start);
        f.type(keys);
        // With no time for a slice the keystroke must return before the search is through, and the
        // cursor must not move until a result is known. So the rows have to place their match, or
        // the end of the search, beyond the first block.
        if (slice == 0) {
            QVERIFY(f.bar()->searchInProgress());
            QCOMPARE(f.cursor(), start);
            QVERIFY(searchToEnd(f));
        }
        QVERIFY(!f.bar()->searchInProgress());
        QCOMPARE(f.cursor(), cursor);
        QCOMPARE(f.background(), background);
        f.type(QStringLiteral("<esc>"));
    }

    // The same as the mode handler's search over the whole document.
    const bool backwards = keys.startsWith(QLatin1Char('?'));
    // The handler returns the match's range and the comparison uses its start, so rows with an end
    // marker are left out. The other patterns go in as typed: "needle", "^$" and "^needle" read
    // the same in vi and in Qt syntax, and being lower case they ignore case.
    QString pattern = keys.mid(1);
    if (pattern.endsWith(QLatin1String(backwards ? "?e" : "/e")))
        return;
    BarFixture f(lines);
    const Penna::Range whole = f.vi()->getCurrentViModeHandler()->findPattern(pattern, backwards, false, start, 1);
    QCOMPARE(whole.isValid() ? whole.start() : start, cursor);
}

void OrvikViEmulatedCommandBarTest::slicedSearchCommitAbortAndEdits()
{
    const QStringList lines = longDocument({{4000, QStringLiteral("needle")}, {5000, QStringLiteral("needles")}});
    {
        // Return while the search goes on: the motion lands on the match.
        BarFixture f(lines);
        f.bar()->setSearchSliceMicroseconds(0);
        f.type(QStringLiteral("/needle"));
        QVERIFY(f.bar()->searchInProgress());
        f.type(QStringLiteral("<return>"));
        QVERIFY(!f.bar()->isVisible());
        QVERIFY(!f.bar()->searchInProgress());
        QCOMPARE(f.cursor(), Penna::Cursor(4000, 0));
        QCOMPARE(f.vi()->getLastSearchPattern(), QStringLiteral("needle"));
        f.type(QStringLiteral("n"));
        QCOMPARE(f.cursor(), Penna::Cursor(5000, 0));
    }
    {
        // Escape drops it, and nothing moves the cursor afterwards.
        BarFixture f(lines);
        f.bar()->setSearchSliceMicroseconds(0);
        f.setCursor(20, 1);
        f.type(QStringLiteral("/needle<esc>"));
        QVERIFY(!f.bar()->searchInProgress());
        // A slice still queued after Escape would run here. Without this turn of the event loop
        // the next check would pass even if the abort had left work behind.
        QCoreApplication::processEvents();
        QCOMPARE(f.cursor(), Penna::Cursor(20, 1));
    }
    {
        // Another key while it goes on searches for the new text.
        BarFixture f(lines);
        f.bar()->setSearchSliceMicroseconds(0);
        f.type(QStringLiteral("/needle"));
        QVERIFY(f.bar()->searchInProgress());
        f.type(QStringLiteral("s"));
        QVERIFY(searchToEnd(f));
        QCOMPARE(f.cursor(), Penna::Cursor(5000, 0));
        QCOMPARE(f.background(), 1);
    }
    {
        // The text changes under the search: it starts again on the new text.
        BarFixture f(lines);
        f.bar()->setSearchSliceMicroseconds(0);
        f.type(QStringLiteral("/needles"));
        QVERIFY(f.bar()->searchInProgress());
        QVERIFY(f.doc->insertText(Penna::Cursor(3000, 0), QStringLiteral("needles ")));
        QVERIFY(searchToEnd(f));
        QCOMPARE(f.cursor(), Penna::Cursor(3000, 0));
    }
}

// Multi-line patterns and counts are searched in slices too: whatever the
// pattern, the slices end where one search over the whole document ends,
// with Return pressed after they are through or while they go on, and with
// the text typed on and taken back while they run.
void OrvikViEmulatedCommandBarTest::slicedSearchMatchesWholeSearch_data()
{
    // No row gives an expected position: the test gets it from the mode handler. "keys" may begin
    // with a count, and a false "sliced" asks for no check at all, so such a search may or may not
    // need further events.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("start");
    QTest::addColumn<QString>("keys");
    // Whether the document is long enough that the search must go on
    // between events after the keystroke.
    QTest::addColumn<bool>("sliced");

    const QString needle = QStringLiteral("a needle");
    const QString thread = QStringLiteral("thread b");
    const Penna::Cursor top(0, 0);
    const Penna::Cursor middle(3000, 0);
    // About 200,000 columns is long but still below the 262,144 of one column slice, so this line
    // is handled whole. The rows further down use lines that are longer than a slice.
    const QString longLine = QString(200 * 1000, QLatin1Char('z')) + QStringLiteral(" needle");

    QTest::newRow("plain") << longDocument({{4000, needle}}) << top << "/needle" << true;
    QTest::newRow("plain backwards, wrapped") << longDocument({{4000, needle}}) << middle << "?needle" << true;
    QTest::newRow("multi-line after the start")
        << longDocument({{5000, needle}, {5001, thread}}) << top << "/needle\\nthread" << true;
    QTest::newRow("multi-line across a block's last line")
        << longDocument({{1023, needle}, {1024, thread}}) << top << "/needle\\nthread" << false;
    QTest::newRow("multi-line over two line feeds across blocks")
        << longDocument({{2047, needle}, {2049, thread}}) << top << "/needle\\n.*\\nthread" << true;
    QTest::newRow("multi-line only before the start: wrapped")
        << longDocument({{100, needle}, {101, thread}}) << middle << "/needle\\nthread" << true;
    QTest::newRow("multi-line starting on the start line")
        << longDocument({{3000, needle}, {3001, thread}}) << middle << "/needle\\nthread" << false;
    QTest::newRow("multi-line caret only at the search's start")
        << longDocument({{0, QStringLiteral("needle")}, {1, thread}, {1024, QStringLiteral("needle")}, {1025, thread}})
        << top << "/^needle\\nthread" << true;
    // The first pair ends beside a block's bound, the second at the end of the document. The end
    // of a block must not pass for the end of the text, or "$" would match at the first pair as
    // well.
    QTest::newRow("multi-line dollar only at the document's end") << longDocument(
        {{1023, needle}, {1024, QStringLiteral("thread")}, {5998, needle}, {5999, QStringLiteral("thread")}})
                                                                  << top << "/needle\\nthread$" << true;
    QTest::newRow("multi-line backwards")
        << longDocument({{1023, needle}, {1024, thread}}) << middle << "?needle\\nthread" << true;
    QTest::newRow("multi-line backwards, wrapped")
        << longDocument({{5000, needle}, {5001, thread}}) << middle << "?needle\\nthread" << true;
    QTest::newRow("multi-line backwards across the start line")
        << longDocument({{2999, needle}, {3000, thread}, {4000, needle}, {4001, thread}}) << Penna::Cursor(3000, 3)
        << "?needle\\nthread" << false;
    QTest::newRow("multi-line, a line feed alone") << longDocument({}) << Penna::Cursor(2000, 5) << "?\\n" << false;
    QTest::newRow("multi-line, no match") << longDocument({{4000, needle}}) << middle << "/needle\\nthread" << true;
    QTest::newRow("multi-line, no match backwards")
        << longDocument({{4000, needle}}) << middle << "?needle\\nthread" << true;
    // A match of this pattern can span any number of lines, here 3000 of them. This document is
    // short enough to be searched whole; the same pattern in unslicedSearchWaitsForReturn meets a
    // larger one and has to wait.
    QTest::newRow("multi-line, any number of lines")
        << longDocument({{1000, needle}, {4000, thread}}) << top << "/needle\\n[^x]*thread" << false;
    QTest::newRow("count") << longDocument({{1000, needle}, {2500, needle}, {4000, needle}, {5500, needle}}) << top
                           << "3/needle" << true;
    QTest::newRow("count backwards") << longDocument({{1000, needle}, {2500, needle}, {4000, needle}, {5500, needle}})
                                     << middle << "3?needle" << true;
    QTest::newRow("count beyond the matches: round again")
        << longDocument({{1000, needle}, {2500, needle}, {4000, needle}}) << middle << "8/needle" << true;
    QTest::newRow("count, no match") << longDocument({}) << middle << "4/needle" << true;
    QTest::newRow("count, multi-line") << longDocument({{1023, needle}, {1024, thread}, {4000, needle}, {4001, thread}})
                                       << middle << "2/needle\\nthread" << true;
    QTest::newRow("count, multi-line backwards")
        << longDocument({{1023, needle}, {1024, thread}, {4000, needle}, {4001, thread}}) << middle
        << "3?needle\\nthread" << true;
    QTest::newRow("matching everywhere") << longDocument({}) << middle << "/.*" << false;
    QTest::newRow("matching everywhere, backwards with a count") << longDocument({}) << middle << "5?.*" << true;
    QTest::newRow("every line's start") << longDocument({}) << middle << "/^" << false;
    QTest::newRow("every line's start with a count") << longDocument({}) << middle << "3/^" << true;
    QTest::newRow("empty document") << QStringList({QString()}) << top << "/needle" << false;
    QTest::newRow("empty document, matching everywhere") << QStringList({QString()}) << top << "2/.*" << false;
    QTest::newRow("empty document, multi-line") << QStringList({QString()}) << top << "?a\\nb" << false;
    QTest::newRow("one very long line") << QStringList({QStringLiteral("x"), longLine, QStringLiteral("thread")}) << top
                                        << "/needle" << false;
    QTest::newRow("one very long line, multi-line")
        << QStringList({QStringLiteral("x"), longLine, QStringLiteral("thread")}) << top << "/needle\\nthread" << false;
    QTest::newRow("one very long line, count backwards")
        << QStringList({longLine, longLine}) << Penna::Cursor(1, 5) << "3?needle" << true;

    // Lines longer than a slice of columns, searched a slice at a time; the
    // search reaches line 1 at column 0, so the forward slices start at
    // multiples of SliceColumns.
    const QString x = QStringLiteral("x");
    // S is 262,144, the width of a column slice, and L has to stay equal to the length
    // veryLongLine() builds. The rows place their texts relative to both.
    const int S = SliceColumns;
    const int L = 600 * 1000;
    // The text begins with a blank, so a row that gives column c has its "needle" at c + 1. The
    // blanks also make it a word of its own among the "z".
    const QString n = QStringLiteral(" needle ");
    QTest::newRow("a very long line, the match in its last slice")
        << QStringList({x, veryLongLine({{2 * S + 100, n}})}) << top << "/needle" << true;
    // Here "needle" covers S - 3 to S + 2 and so lies across the first bound. If the slices did
    // not overlap, the search would pass over it and end at the second one, near 2 * S + 100.
    QTest::newRow("a very long line, a match across a slice's bound")
        << QStringList({x, veryLongLine({{S - 4, n}, {2 * S + 100, n}})}) << top << "/needle" << true;
    QTest::newRow("a very long line, a match at a slice's bound")
        << QStringList({x, veryLongLine({{S - 1, n}})}) << top << "/needle" << true;
    // The first "needle" follows directly on a "z", so no word starts there. A slice that saw
    // nothing of the column before S would take its own start for a word's start and stop too
    // early.
    QTest::newRow("a very long line, no word boundary at a slice's bound")
        << QStringList({x, veryLongLine({{S, QStringLiteral("needle")}, {2 * S + 100, n}})}) << top << "/\\<needle"
        << true;
    QTest::newRow("a very long line, $ only at its end")
        << QStringList({x, veryLongLine({{S - 3, QStringLiteral("needle")}, {L - 6, QStringLiteral("needle")}})}) << top
        << "/needle$" << true;
    QTest::newRow("a very long line, ^ only at its start: wrapped")
        << QStringList({x, veryLongLine({})}) << Penna::Cursor(1, 5) << "/^zz" << true;
    QTest::newRow("a very long line, no match") << QStringList({x, veryLongLine({}), x}) << top << "/needle" << true;
    // Backwards the slices count from the line's end, whose position is L, so the first bound is
    // at L + 1 - S = 337,857. "needle" covers 337,854 to 337,859 and lies across it; column 101 is
    // the wrong answer a gap between slices would give.
    QTest::newRow("a very long line backwards, a match across a slice's bound")
        << QStringList({x, veryLongLine({{100, n}, {L + 1 - S - 4, n}})}) << Penna::Cursor(1, L - 5) << "?needle"
        << true;
    // The match near L - 1000 is on the origin's line but behind the origin at L - 2000. It must
    // be passed over, which leaves the one at column 101.
    QTest::newRow("a very long line backwards, a later match on the origin's line first")
        << QStringList({x, veryLongLine({{100, n}, {L - 1000, n}})}) << Penna::Cursor(1, L - 2000) << "?needle" << true;
    QTest::newRow("a very long line backwards, wrapped")
        << QStringList({x, veryLongLine({{5, n}, {2 * S + 5, n}})}) << top << "?needle" << true;
    // The end of the long line lies behind the origin, so the nearest line end backwards is (0,
    // 1), after the single "x". The end of a column slice must not count as a line end on the way.
    QTest::newRow("a very long line backwards, $ from its middle: the line before")
        << QStringList({x, veryLongLine({})}) << Penna::Cursor(1, L - 5) << "?$" << true;
    QTest::newRow("a very long line backwards, $ from its middle: wrapped")
        << QStringList({veryLongLine({})}) << Penna::Cursor(0, L / 2) << "?$" << true;
    QTest::newRow("a very long line backwards, $ at the end")
        << QStringList({veryLongLine({}), x}) << Penna::Cursor(1, 0) << "?z$" << true;
    QTest::newRow("a very long line, over two lines from its end")
        << QStringList({x, veryLongLine({{L - 6, QStringLiteral("needle")}}), QStringLiteral("thread")}) << top
        << "/needle\\nthread" << true;
    // "needle" ends two columns before the line does. Two "z" stand between it and the line feed,
    // so the pattern matches nowhere although "thread" follows on the next line.
    QTest::newRow("a very long line, over two lines, no match")
        << QStringList({x, veryLongLine({{L - 8, QStringLiteral("needle")}}), QStringLiteral("thread")}) << top
        << "/needle\\nthread" << true;
    QTest::newRow("a very long line, a line-feed pattern across a slice's bound")
        << QStringList({x, veryLongLine({{S - 4, n}})}) << top << "/needle\\x0020" << true;
    QTest::newRow("a very long line, a line-feed pattern, no word boundary at a slice's bound")
        << QStringList({x, veryLongLine({{S, QStringLiteral("needle ")}, {2 * S + 100, n}})}) << top
        << "/\\<needle\\x0020" << true;
    QTest::newRow("a very long line, a line-feed pattern: the caret at the search's start")
        << QStringList({veryLongLine({}), x}) << Penna::Cursor(0, 5) << "/^z\\x007a" << false;
    // "needle" is an ordinary line and "thread" starts the very long line after it, so the match
    // needs just the first few columns of the long line. The next row moves "thread" to column 1,
    // and the "z" before it leaves no match.
    QTest::newRow("a very long line carried after a block, cut")
        << QStringList({x, QStringLiteral("needle"), veryLongLine({{0, QStringLiteral("thread")}})}) << top
        << "/needle\\nthread" << false;
    QTest::newRow("a very long line carried after a block, no match")
        << QStringList({x, QStringLiteral("needle"), veryLongLine({{1, QStringLiteral("thread")}})}) << top
        << "/needle\\nthread" << true;
    QTest::newRow("a very long line, count")
        << QStringList({x, veryLongLine({{10, n}, {S + 10, n}, {2 * S + 10, n}})}) << top << "3/needle" << true;
    QTest::newRow("a very long line, count backwards")
        << QStringList({x, veryLongLine({{10, n}, {S + 10, n}, {2 * S + 10, n}})}) << Penna::Cursor(1, L - 1)
        << "3?needle" << true;
}

void OrvikViEmulatedCommandBarTest::slicedSearchMatchesWholeSearch()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, start);
    QFETCH(QString, keys);
    QFETCH(bool, sliced);

    // The mode handler's search over the whole document, with the pattern
    // as the bar makes it of the keys.
    int typedCount = 0;
    // A leading number is the count, and the key after it gives the direction: "3?needle" is count
    // 3, backwards, pattern "needle". The loop needs no end check because each row has a "/" or
    // "?" after its digits. With no digits the count is 1.
    while (keys.at(typedCount).isDigit())
        ++typedCount;
    const int count = typedCount == 0 ? 1 : keys.left(typedCount).toInt();
    const bool backwards = keys.at(typedCount) == QLatin1Char('?');
    const QString pattern = vimRegexToQtRegexPattern(keys.mid(typedCount + 1));
    Penna::Cursor expected = start;
    bool found = false;
    {
        // The expected position comes from a fixture of its own, so this search cannot leave a
        // cursor, pattern or highlight behind for the runs below. An upper-case letter in the
        // pattern makes it respect case, as in the bar.
        BarFixture f(lines);
        const Penna::Range whole = f.vi()->getCurrentViModeHandler()->findPattern(
            withCaseSensitivityMarkersStripped(pattern), backwards, pattern.toLower() != pattern, start, count);
        found = whole.isValid();
        if (found)
            expected = whole.start();
    }

    // Where the search motion leaves the cursor after Return (normal mode
    // keeps it off a line's end), the first time after the search is through.
    Penna::Cursor afterReturn = Penna::Cursor::invalid();
    enum Run { ThroughThenReturn, ReturnWhileRunning, TypingWhileRunning };
    // ThroughThenReturn has to come first: it records where Return leaves the cursor, and the
    // other two runs are compared with that. Put later, they would be compared with an invalid
    // cursor.
    for (const Run run : {ThroughThenReturn, ReturnWhileRunning, TypingWhileRunning}) {
        BarFixture f(lines);
        f.bar()->setSearchSliceMicroseconds(0);
        f.view->setCursorPosition(start);
        f.type(keys);
        if (sliced)
            QVERIFY(f.bar()->searchInProgress());
        // Two changes that cancel each other out: each drops the running search and starts
        // another, and the last one searches for the same text as at first.
        if (run == TypingWhileRunning) {
            f.type(QStringLiteral("x"));
            f.type(QStringLiteral("<backspace>"));
        }
        if (run != ReturnWhileRunning) {
            QVERIFY(searchToEnd(f));
            QCOMPARE(f.cursor(), expected);
            QCOMPARE(f.background(), found ? 1 : 2);
        }
        f.type(QStringLiteral("<return>"));
        QVERIFY(!f.bar()->isVisible());
        QVERIFY(!f.bar()->searchInProgress());
        if (run == ThroughThenReturn)
            afterReturn = f.cursor();
        QCOMPARE(f.cursor(), afterReturn);
        // Just the line is compared with the handler's result, because normal mode may move the
        // cursor one column left of a match at a line's end. The full position was checked before
        // Return, or against the first run.
        QCOMPARE(f.cursor().line(), expected.line());
        QCOMPARE(f.mode(), ZazodViInputModeManager::NormalMode);
    }
}

// Patterns whose matches can take any number of lines, or any number of
// columns of a very long line, cannot be searched in slices with the whole
// search's result: search as you type searches the lines it can before, then
// stops with the cursor at its start and the bar in its normal colour, and
// Return runs the whole search.
void OrvikViEmulatedCommandBarTest::unslicedSearchWaitsForReturn_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("start");
    QTest::addColumn<QString>("keys");
    // Whether slices run before the search stops.
    QTest::addColumn<bool>("sliced");

    const Penna::Cursor top(0, 0);
    // More than the characters that are searched whole at once.
    QStringList large;
    // 20,000 lines of 60 characters make 1.2 million characters. The 6000-line documents of the
    // other tests stay below the limit, so the same kind of pattern gets its answer there while
    // typing.
    for (int i = 0; i < 20000; ++i)
        large << QString(60, QLatin1Char('y'));
    large[15000] = QStringLiteral("a needle");
    large[15005] = QStringLiteral("thread b");
    QStringList afterLong = numberedLines(3000);
    afterLong << veryLongLine({{400 * 1000, QStringLiteral(" needle and thread ")}});

    QTest::newRow("any number of lines") << large << top << "/needle\\n[^x]*thread" << false;
    QTest::newRow("any number of lines, backwards")
        << large << Penna::Cursor(10000, 0) << "?needle\\n[^x]*thread" << false;
    QTest::newRow("any number of lines, no match") << large << top << "/thread\\n[^x]*needle" << false;
    QTest::newRow("any number of columns of a very long line, after blocks")
        << afterLong << top << "/needle.*thread" << true;
    QTest::newRow("any number of columns, backwards, after blocks")
        << afterLong << Penna::Cursor(2000, 0) << "?needle.*thread" << true;
    QTest::newRow("matching everywhere on a very long line")
        << QStringList({veryLongLine({})}) << top << "/.*" << false;
    QTest::newRow("over two lines, backwards, beside a very long line")
        << QStringList({veryLongLine({}), QStringLiteral("thread")}) << Penna::Cursor(1, 3) << "?z\\nthread" << true;
    QTest::newRow("over two lines and any number of columns into a very long line")
        << QStringList({QStringLiteral("x"), QStringLiteral("needle"), veryLongLine({{0, QStringLiteral("thread")}})})
        << top << "/needle\\n.*thread" << false;
}

// The state checked here is a third one beside found and not found: nothing is running, the cursor
// is at the start, the colour is normal and the bar says that it waits for Return. Return must
// give the whole search's result and clear that state.
void OrvikViEmulatedCommandBarTest::unslicedSearchWaitsForReturn()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, start);
    QFETCH(QString, keys);
    QFETCH(bool, sliced);

    const bool backwards = keys.at(0) == QLatin1Char('?');
    Penna::Cursor expected = start;
    {
        BarFixture f(lines);
        const Penna::Range whole = f.vi()->getCurrentViModeHandler()->findPattern(vimRegexToQtRegexPattern(keys.mid(1)),
                                                                                  backwards, false, start, 1);
        if (whole.isValid())
            expected = whole.start();
    }

    Penna::Cursor afterReturn = Penna::Cursor::invalid();
    // The false run comes first because it sets afterReturn, which the second run is compared
    // with. For rows with a false "sliced" the second run simply presses Return on a search that
    // has already stopped.
    for (const bool returnWhileSlicing : {false, true}) {
        BarFixture f(lines);
        f.bar()->setSearchSliceMicroseconds(0);
        f.view->setCursorPosition(start);
        f.type(keys);
        QCOMPARE(f.bar()->searchInProgress(), sliced);
        if (!returnWhileSlicing) {
            QVERIFY(searchToEnd(f));
            QVERIFY(f.bar()->searchWaitsForCommit());
            QCOMPARE(f.cursor(), start);
            QCOMPARE(f.background(), 0);
        }
        f.type(QStringLiteral("<return>"));
        QVERIFY(!f.bar()->isVisible());
        QVERIFY(!f.bar()->searchInProgress());
        QVERIFY(!f.bar()->searchWaitsForCommit());
        if (!returnWhileSlicing)
            afterReturn = f.cursor();
        QCOMPARE(f.cursor(), afterReturn);
        QCOMPARE(f.cursor().line(), expected.line());
    }
}

// Escape and Return both end the search, but Escape takes the cursor back to where it was. The
// aborted pattern still goes into the search history.
void OrvikViEmulatedCommandBarTest::commitAndAbort()
{
    BarFixture f(s_abc);
    f.type(QStringLiteral("/abc<esc>"));
    QVERIFY(!f.bar()->isVisible());
    QCOMPARE(f.cursor(), Penna::Cursor(0, 0));
    QCOMPARE(f.viGlobal()->searchHistory(), QStringList({QStringLiteral("abc")}));

    // The remembered direction is set to backwards on purpose. The "/" has to overwrite it, or the
    // "n" below would go the wrong way instead of on to column 7.
    f.vi()->setLastSearchBackwards(true);
    f.type(QStringLiteral("/abc<return>"));
    QVERIFY(!f.bar()->isVisible());
    QCOMPARE(f.cursor(), Penna::Cursor(0, 3));
    QCOMPARE(f.vi()->getLastSearchPattern(), QStringLiteral("abc"));
    QVERIFY(!f.vi()->lastSearchBackwards());
    QCOMPARE(f.mode(), ZazodViInputModeManager::NormalMode);

    f.type(QStringLiteral("n"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 7));
}

// The marker is split off when the search is committed: the pattern is stored without it and the
// case rule in a flag of its own. A later repeat needs both to find the same matches.
void OrvikViEmulatedCommandBarTest::caseMarkerIsNotStored()
{
    BarFixture f({QStringLiteral("xx Abc abc")});
    f.type(QStringLiteral("/abc\\C<return>"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 7));
    QCOMPARE(f.vi()->getLastSearchPattern(), QStringLiteral("abc"));
    QVERIFY(f.vi()->lastSearchCaseSensitive());
    QVERIFY(!f.vi()->lastSearchPlacesCursorAtEndOfMatch());
}

void OrvikViEmulatedCommandBarTest::backspace()
{
    BarFixture f(s_abc);
    f.type(QStringLiteral("/a<backspace>"));
    QVERIFY(f.bar()->isActive());
    QVERIFY(f.bar()->isVisible());
    QCOMPARE(f.barText(), QString());

    // The first Backspace empties the field and leaves the bar open. One more on the empty field
    // closes the bar, as Escape would.
    f.type(QStringLiteral("<backspace>"));
    QVERIFY(!f.bar()->isActive());
    QVERIFY(!f.bar()->isVisible());
    QCOMPARE(f.cursor(), Penna::Cursor(0, 0));
}

// The rows use register "a" with the given content and register "z", which is always empty.
// Control+R inserts the content as it is, Control+G with the characters escaped that mean
// something in a pattern.
void OrvikViEmulatedCommandBarTest::registers_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("upper-case name") << "reg" << "/x<c-r>A" << "xreg";
    QTest::newRow("literally") << "a.b/c" << "/<c-g>a" << "a\\.b\\/c";
    // Each special character gets a backslash of its own, and the line feed becomes a backslash
    // and an "n", since the field holds a single line.
    QTest::newRow("literally, all specials") << "\\$^*[]\nz" << "/<c-g>a" << "\\\\\\$\\^\\*\\[\\]\\nz";
    QTest::newRow("word under the cursor") << "" << "/<c-r><c-w>" << "xx";
    // An empty register inserts nothing but still ends the wait for a name, so the "q" after it is
    // ordinary text.
    QTest::newRow("empty register") << "" << "/<c-r>zq" << "q";
    // The escaping holds for one register. The same register read again with Control+R gives "a.b"
    // unescaped.
    QTest::newRow("literal flag ends") << "a.b" << "/<c-g>a<c-r>a" << "a\\.ba.b";
}

void OrvikViEmulatedCommandBarTest::registers()
{
    QFETCH(QString, content);
    QFETCH(QString, keys);
    QFETCH(QString, text);

    BarFixture f(s_abc);
    f.viGlobal()->fillRegister(QLatin1Char('a'), content);
    f.viGlobal()->fillRegister(QLatin1Char('z'), QString());
    f.type(keys);
    QCOMPARE(f.barText(), text);
    QVERIFY(f.label("waitingforregisterindicator")->isHidden());
}

// Shift and Control arrive as key presses of their own before the key they modify. If they ended
// the wait, a register with an upper-case name could not be typed.
void OrvikViEmulatedCommandBarTest::registerWaitsPastBareModifiers()
{
    BarFixture f(s_abc);
    f.viGlobal()->fillRegister(QLatin1Char('a'), QStringLiteral("reg"));
    f.type(QStringLiteral("/<c-r>"));
    QVERIFY(f.label("waitingforregisterindicator")->isVisible());
    f.pressKey(Qt::Key_Shift, Qt::ShiftModifier);
    f.pressKey(Qt::Key_Control, Qt::ControlModifier);
    QVERIFY(f.label("waitingforregisterindicator")->isVisible());
    f.type(QStringLiteral("a"));
    QCOMPARE(f.barText(), QStringLiteral("reg"));
    QCOMPARE(f.edit()->cursorPosition(), 3);
}

void OrvikViEmulatedCommandBarTest::editingKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    // Control+W first takes the blanks before the cursor and then the word before them: from "foo
    // bar  " go the two blanks and "bar", and the blank after "foo" stays. In the next row the run
    // of dots counts as a word of its own.
    QTest::newRow("word and blanks") << "/foo bar  <c-w>" << "foo " << 4;
    QTest::newRow("non-word run only") << "/foo..<c-w>" << "foo" << 3;
    QTest::newRow("word only") << "/foo<c-w>" << "" << 0;
    QTest::newRow("at column 0") << "/<c-w>" << "" << 0;
    QTest::newRow("to column 0") << "/abc<c-b>" << "abc" << 0;
    QTest::newRow("control+h") << "/abc<c-h>" << "ab" << 2;
    QTest::newRow("other control keys pass") << "/abc<c-a>" << "abc" << 0;
}

void OrvikViEmulatedCommandBarTest::editingKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, cursor);

    BarFixture f(s_abc);
    f.type(keys);
    QVERIFY(f.bar()->isActive());
    QCOMPARE(f.barText(), text);
    // Control+A is left to the line edit, whose handling can differ between platforms. The cursor
    // is not compared for that row, so its 0 asserts nothing.
    if (!keys.endsWith(QLatin1String("<c-a>")))
        QCOMPARE(f.edit()->cursorPosition(), cursor);
}

// Control+D empties the find term and Control+F the replace term. The delimiter is whatever
// character follows the "s", and a range before it is skipped. Text that is no s expression, or
// that stands in a search bar, has to stay as it is.
void OrvikViEmulatedCommandBarTest::sedTermClearing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("find term") << ":s/abc/def/g<c-d>" << "s//def/g";
    QTest::newRow("replace term") << ":s/abc/def/g<c-f>" << "s/abc//g";
    QTest::newRow("with a range") << ":%s/abc/def/<c-d>" << "%s//def/";
    QTest::newRow("other delimiter") << ":2,3s#abc#def#<c-f>" << "2,3s#abc##";
    QTest::newRow("no s expression") << ":foo<c-d>" << "foo";
    QTest::newRow("search bar") << "/s/abc/def/<c-d>" << "s/abc/def/";
}

void OrvikViEmulatedCommandBarTest::sedTermClearing()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);

    BarFixture f(numberedLines(5));
    f.type(keys);
    QVERIFY(f.bar()->isActive());
    QCOMPARE(f.barText(), text);
}

void OrvikViEmulatedCommandBarTest::commandResponse()
{
    BarFixture f(numberedLines(5));
    // Short, so that the wait at the end of the test sees the bar close by itself.
    f.bar()->setCommandResponseMessageTimeout(50);
    f.type(QStringLiteral(":foo<return>"));
    // The bar gives up the keyboard at once and stays on screen just for the message. That is why
    // the "j" below moves the cursor instead of going into the field.
    QVERIFY(!f.bar()->isActive());
    QVERIFY(f.bar()->isVisible());
    QVERIFY(f.label("commandresponsemessage")->isVisible());
    QCOMPARE(f.label("commandresponsemessage")->text(), QStringLiteral("No such command: \"foo\""));
    QVERIFY(f.edit()->isHidden());
    QVERIFY(f.label("bartypeindicator")->isHidden());
    QCOMPARE(f.viGlobal()->commandHistory(), QStringList({QStringLiteral("foo")}));

    // Keys go to the vi modes while the response shows.
    f.type(QStringLiteral("j"));
    QCOMPARE(f.cursor(), Penna::Cursor(1, 0));

    QTRY_VERIFY(!f.bar()->isVisible());
}

// ":s" typed in the bar: the cursor ends where vi leaves it, not on the
// first occurrence the pattern would find from the start.
void OrvikViEmulatedCommandBarTest::substituteCursor_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<QString>("response");
    QTest::newRow("line 7 from line 4") << ":7s/foo/X/<return>" << Penna::Cursor(6, 3)
                                        << "1 replacement done on 1 line";
    // The letter "o" occurs 3 times in "  foo one", once in "two", 3 times in "  four foo" and
    // twice in "   foo seven": 9 on 4 lines. The cursor ends on the last line changed.
    QTest::newRow("whole document") << ":%s/o/0/g<return>" << Penna::Cursor(6, 3) << "9 replacements done on 4 lines";
    QTest::newRow("nothing replaced") << ":s/zzz/X/<return>" << Penna::Cursor(3, 4) << "0 replacements done on 0 lines";
    // A group as vi writes it, left open.
    QTest::newRow("invalid pattern") << ":s/a\\(/X/<return>" << Penna::Cursor(3, 4)
                                     << "Invalid regular expression: unexpected end";
}

void OrvikViEmulatedCommandBarTest::substituteCursor()
{
    QFETCH(QString, keys);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(QString, response);
    BarFixture f({"alpha", "  foo one", "two", "  four foo", "five", "six", "   foo seven", "eight"});
    f.setCursor(3, 4);
    f.type(keys);
    QCOMPARE(f.cursor(), cursor);
    QVERIFY2(f.label("commandresponsemessage")->text().endsWith(response),
             qPrintable(f.label("commandresponsemessage")->text()));
}

void OrvikViEmulatedCommandBarTest::commandWithoutResponseCloses()
{
    BarFixture f(numberedLines(5));
    // The number is a line as the user counts, so 3 is line index 2. With no message to show, the
    // bar closes right after Return.
    f.type(QStringLiteral(":3<return>"));
    QVERIFY(!f.bar()->isVisible());
    QCOMPARE(f.cursor().line(), 2);
}

void OrvikViEmulatedCommandBarTest::responseTimerFollowsFocus()
{
    BarFixture f(numberedLines(5));
    f.type(QStringLiteral(":foo<return>"));
    // findChild() returns the first timer it meets below the bar. The comparison with 4000
    // confirms that it is the one for the response, so a second timer in the bar could upset this
    // test.
    QTimer *timer = f.bar()->findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 4000);

    // The signals are emitted by hand, so the test does not depend on the window system moving the
    // focus. Losing focus stops the timer but keeps the message, and getting it back starts the
    // full 4 seconds again, hence more than 3000 ms left.
    emit f.view->focusOut(f.view);
    QVERIFY(!timer->isActive());
    QVERIFY(f.bar()->isVisible());
    emit f.view->focusIn(f.view);
    QVERIFY(timer->isActive());
    QVERIFY2(timer->remainingTime() > 3000, qPrintable(QStringLiteral("%1 ms left").arg(timer->remainingTime())));
}

// The vi group is converted for the replacement itself, while the histories keep the text as it
// was typed. With no "g" and no range, one "a" on the current line changes and the second line
// stays.
void OrvikViEmulatedCommandBarTest::sedCommandConvertedAndHistories()
{
    BarFixture f({QStringLiteral("a a"), QStringLiteral("aa")});
    f.type(QStringLiteral(":s/\\(a\\)/b/<return>"));
    QCOMPARE(f.text(), QStringLiteral("b a\naa"));
    QCOMPARE(f.label("commandresponsemessage")->text(), QStringLiteral("Success: 1 replacement done on 1 line"));
    QCOMPARE(f.viGlobal()->searchHistory(), QStringList({QStringLiteral("\\(a\\)")}));
    QCOMPARE(f.viGlobal()->replaceHistory(), QStringList({QStringLiteral("b")}));
    QCOMPARE(f.viGlobal()->commandHistory(), QStringList({QStringLiteral("s/\\(a\\)/b/")}));
}

void OrvikViEmulatedCommandBarTest::escapeFromVisualMode()
{
    BarFixture f(numberedLines(5));
    // The selection covers columns 0 and 1. Opening the bar stores its ends as the marks "<" and
    // ">" and puts a range naming them into the field. After Escape that text is in the command
    // history and the selection is gone.
    f.type(QStringLiteral("vl:"));
    QCOMPARE(f.barText(), QStringLiteral("'<,'>"));
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('<')), Penna::Cursor(0, 0));
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('>')), Penna::Cursor(0, 1));
    f.type(QStringLiteral("<esc>"));
    QVERIFY(!f.bar()->isVisible());
    QCOMPARE(f.viGlobal()->commandHistory(), QStringList({QStringLiteral("'<,'>")}));
    QVERIFY(!f.view->selection());
}

void OrvikViEmulatedCommandBarTest::countBecomesRange()
{
    BarFixture f(numberedLines(5));
    // A count of 3 means the current line and the 2 after it, hence ".+2". A count of 1 is just
    // the current line and leaves the field empty.
    f.type(QStringLiteral("3:"));
    QCOMPARE(f.barText(), QStringLiteral(".,.+2"));
    f.type(QStringLiteral("<esc>1:"));
    QCOMPARE(f.barText(), QString());
}

void OrvikViEmulatedCommandBarTest::operatorWithSearch()
{
    BarFixture f({QStringLiteral("one two foo three")});
    f.type(QStringLiteral("d/"));
    QCOMPARE(f.vi()->getVerbatimKeys(), QStringLiteral("d/"));
    // The bar's own key ends the pending "/" as the motion to the match.
    f.type(QStringLiteral("foo<return>"));
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());
    QVERIFY2(f.vi()->getLastChange().startsWith(QLatin1String("d/foo")), qPrintable(f.vi()->getLastChange()));
    // The key that ended the search is no key of the change.
    const QChar enter = ZazodViKeyParser::self()->encodeKeySequence(QStringLiteral("<enter>")).at(0);
    QVERIFY2(
        !f.vi()->getLastChange().contains(enter),
        qPrintable(QStringLiteral("the enter key at %1 of the change").arg(f.vi()->getLastChange().indexOf(enter))));

    // An aborted search drops the pending keys too.
    f.setCursor(0, 0);
    f.type(QStringLiteral("y/three<c-c>"));
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());
    QCOMPARE(f.cursor(), Penna::Cursor(0, 0));
    // If the "y" were still pending, "l" would be its motion and the cursor would stay. Moving to
    // column 1 shows that the key was taken as a command of its own.
    f.type(QStringLiteral("l"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 1));
}

// The bar opened by one command from insert mode: Escape in its field closes
// the bar and nothing more; typing goes on in insert mode.
void OrvikViEmulatedCommandBarTest::escapeFromInsertMode_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<bool>("toTheField");
    QTest::newRow("command bar, key in the field") << "<c-o>:" << true;
    QTest::newRow("search bar, key in the field") << "<c-o>/" << true;
    QTest::newRow("command bar, key through the view") << "<c-o>:" << false;
    QTest::newRow("search bar with a pattern typed") << "<c-o>/tw" << true;
}

void OrvikViEmulatedCommandBarTest::escapeFromInsertMode()
{
    QFETCH(QString, opening);
    // True sends Escape to the text field as a real focus widget would get it, false sends it
    // through the view like the other keys. Both ways have to end the same.
    QFETCH(bool, toTheField);
    BarFixture f(s_abc);
    f.type(QStringLiteral("ione "));
    const Penna::Cursor typedTo = f.cursor();
    f.type(opening);
    QVERIFY(f.bar()->isActive());
    if (toTheField)
        QTest::keyClick(f.edit(), Qt::Key_Escape);
    else
        f.type(QStringLiteral("<esc>"));
    QVERIFY(!f.bar()->isActive());
    QVERIFY(!f.bar()->isVisible());
    QCOMPARE(f.mode(), ZazodViInputModeManager::InsertMode);
    QCOMPARE(f.cursor(), typedTo);
    // The typed character proves the mode. In normal mode "x" would delete a character, while here
    // it has to land right after "one ".
    f.type(QStringLiteral("x"));
    QCOMPARE(f.view->doc()->line(0), QStringLiteral("one x") + s_abc.first());
}

void OrvikViEmulatedCommandBarTest::commandMappingMode()
{
    BarFixture f(numberedLines(3));
    QCOMPARE(ZazodViGlobal::mappingModeForCurrentViMode(f.view), ZazodViGlobal::NormalModeMapping);
    f.type(QStringLiteral(":"));
    QCOMPARE(ZazodViGlobal::mappingModeForCurrentViMode(f.view), ZazodViGlobal::CommandModeMapping);
    // While the bar is open its mapping mode wins over that of the vi mode underneath. The change
    // to insert mode shows up once Control+C has closed the bar.
    f.vi()->changeViMode(ZazodViInputModeManager::InsertMode);
    QCOMPARE(ZazodViGlobal::mappingModeForCurrentViMode(f.view), ZazodViGlobal::CommandModeMapping);
    f.type(QStringLiteral("<c-c>"));
    QCOMPARE(ZazodViGlobal::mappingModeForCurrentViMode(f.view), ZazodViGlobal::InsertModeMapping);
    f.vi()->changeViMode(ZazodViInputModeManager::ReplaceMode);
    QCOMPARE(ZazodViGlobal::mappingModeForCurrentViMode(f.view), ZazodViGlobal::InsertModeMapping);
    f.vi()->changeViMode(ZazodViInputModeManager::VisualBlockMode);
    QCOMPARE(ZazodViGlobal::mappingModeForCurrentViMode(f.view), ZazodViGlobal::VisualModeMapping);
    f.vi()->changeViMode(ZazodViInputModeManager::NormalMode);
}

void OrvikViEmulatedCommandBarTest::searchHistoryCompletion()
{
    BarFixture f(s_abc);
    // With nothing in the history the key opens no list, rather than an empty one.
    f.type(QStringLiteral("/<c-p>"));
    QVERIFY(!f.popupVisible());

    for (const char *item : {"one", "two", "three"})
        f.viGlobal()->appendSearchHistoryItem(QLatin1String(item));
    f.type(QStringLiteral("<esc>/<c-p>"));
    QVERIFY(f.popupVisible());
    // The newest entry comes first. Control+P starts there and goes to older ones; Control+N goes
    // back and wraps, so from "two" it passes "three" and ends at "one".
    QCOMPARE(f.popupRows(), QStringList({QStringLiteral("three"), QStringLiteral("two"), QStringLiteral("one")}));
    QCOMPARE(f.barText(), QStringLiteral("three"));
    f.type(QStringLiteral("<c-p>"));
    QCOMPARE(f.barText(), QStringLiteral("two"));
    f.type(QStringLiteral("<c-n><c-n>"));
    QCOMPARE(f.barText(), QStringLiteral("one"));

    // The aborted search went to the history; the list starts afresh.
    f.type(QStringLiteral("<esc>"));
    f.viGlobal()->clearSearchHistory();
    for (const char *item : {"one", "two", "three"})
        f.viGlobal()->appendSearchHistoryItem(QLatin1String(item));
    // As the first key, Control+N starts from the other end of the list, at the oldest entry.
    f.type(QStringLiteral("/<c-n>"));
    QCOMPARE(f.barText(), QStringLiteral("one"));

    // The bar text filters the list.
    f.type(QStringLiteral("<esc>"));
    f.viGlobal()->clearSearchHistory();
    for (const char *item : {"one", "two", "three"})
        f.viGlobal()->appendSearchHistoryItem(QLatin1String(item));
    f.type(QStringLiteral("/t<c-p>"));
    QCOMPARE(f.popupRows(), QStringList({QStringLiteral("three"), QStringLiteral("two")}));
}

void OrvikViEmulatedCommandBarTest::sedHistoryCompletion()
{
    BarFixture f(s_abc);
    f.viGlobal()->appendSearchHistoryItem(QStringLiteral("abz"));
    f.viGlobal()->appendSearchHistoryItem(QStringLiteral("xyz"));
    // Control+B and four steps to the right put the cursor at column 4, behind "ab" and so inside
    // the find term. The completion takes that term as its prefix, offers the search history and
    // replaces nothing but the term.
    f.type(QStringLiteral(":s/ab/cd/<c-b><right><right><right><right><c-p>"));
    QVERIFY(f.popupVisible());
    QCOMPARE(f.completer()->completionPrefix(), QStringLiteral("ab"));
    QCOMPARE(f.barText(), QStringLiteral("s/abz/cd/"));

    // Control+C puts back the text and cursor of the last change before
    // the completion; an empty replace history opens nothing.
    f.type(QStringLiteral("<c-c>"));
    QCOMPARE(f.barText(), QStringLiteral("s/ab/cd/"));
    QCOMPARE(f.edit()->cursorPosition(), 8);
    // One step left of the end is column 7, behind "cd" and so in the replace term. That term has
    // a history of its own, which is still empty.
    f.type(QStringLiteral("<left><c-p>"));
    QVERIFY(!f.popupVisible());

    f.viGlobal()->appendReplaceHistoryItem(QStringLiteral("cdef"));
    f.type(QStringLiteral("<c-p>"));
    QVERIFY(f.popupVisible());
    QCOMPARE(f.completer()->completionPrefix(), QStringLiteral("cd"));
    QCOMPARE(f.barText(), QStringLiteral("s/ab/cdef/"));
    // The term starts at column 5 and "cdef" is 4 long, so the cursor stands at 9, behind the
    // inserted text and before the last delimiter.
    QCOMPARE(f.edit()->cursorPosition(), 9);

    // Outside both terms the command history.
    f.viGlobal()->appendCommandHistoryItem(QStringLiteral("older"));
    f.type(QStringLiteral("<esc>:x<c-p>"));
    QCOMPARE(f.completer()->completionPrefix(), QStringLiteral("x"));
}

void OrvikViEmulatedCommandBarTest::sedFindCompletionEscapesDelimiter()
{
    BarFixture f(s_abc);
    f.viGlobal()->appendSearchHistoryItem(QStringLiteral("a/b\\C"));
    f.viGlobal()->appendSearchHistoryItem(QStringLiteral("zzz"));
    f.type(QStringLiteral(":s/a/y/<c-b><right><right><right><c-p>"));
    QCOMPARE(f.popupRows(), QStringList({QStringLiteral("a/b\\C")}));
    // The list shows the entry as it is stored. On insertion the case marker is dropped and the
    // "/" gets a backslash, as it would otherwise end the find term early. The cursor ends behind
    // the "b", at column 6.
    QCOMPARE(f.barText(), QStringLiteral("s/a\\/b/y/"));
    QCOMPARE(f.edit()->cursorPosition(), 6);
}

void OrvikViEmulatedCommandBarTest::commandNameCompletion()
{
    BarFixture f(s_abc);
    f.type(QStringLiteral(":se"));
    QVERIFY(f.popupVisible());
    const QStringList rows = f.popupRows();
    // The loop below would pass with no rows at all, so an empty popup has to be ruled out first.
    QVERIFY2(!rows.isEmpty(), "the completion popup has no rows");
    for (const QString &row : rows)
        QVERIFY2(row.startsWith(QLatin1String("se"), Qt::CaseInsensitive), qPrintable(row));
    QVERIFY2(rows.contains(QStringLiteral("set-tab-width")), qPrintable(rows.join(QLatin1Char('|'))));

    // A blank ends the command's name, so the popup closes. The blank is ordinary text and must
    // not take over a suggested name.
    f.type(QStringLiteral(" "));
    QVERIFY(!f.popupVisible());
    QCOMPARE(f.barText(), QStringLiteral("se "));

    // After a range the command word is completed.
    f.type(QStringLiteral("<esc>:2,3se"));
    QVERIFY(f.popupVisible());
    QCOMPARE(f.completer()->completionPrefix(), QStringLiteral("se"));
    f.type(QStringLiteral("<c-c>"));
    QVERIFY(f.bar()->isActive());
}

void OrvikViEmulatedCommandBarTest::wordCompletion()
{
    QStringList lines = {QStringLiteral("alpha beta alpha"), QStringLiteral("Gamma_1 alp")};
    for (int i = 2; i < 5000; ++i)
        lines << QString();
    lines << QStringLiteral("faraway alpine");
    BarFixture f(lines);
    f.type(QStringLiteral("/"));
    f.pressKey(Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(f.popupVisible());
    // "alpha" occurs twice and is listed once. The order ignores case, or "Gamma_1" would come
    // before the lower-case words.
    QCOMPARE(f.popupRows(), QStringList({QStringLiteral("alp"), QStringLiteral("alpha"), QStringLiteral("beta"),
                                         QStringLiteral("Gamma_1")}));

    // Just the word before the cursor is the prefix, so "al" filters the list and "xx " stays in
    // front of the completed word.
    f.type(QStringLiteral("<c-c>xx al"));
    f.pressKey(Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(f.popupRows(), QStringList({QStringLiteral("alp"), QStringLiteral("alpha")}));
    f.type(QStringLiteral("<c-n>"));
    QCOMPARE(f.barText(), QStringLiteral("xx alpha"));
    // Return only takes the word.
    f.type(QStringLiteral("<return>"));
    QVERIFY(f.bar()->isActive());
    QVERIFY(!f.popupVisible());
    QCOMPARE(f.barText(), QStringLiteral("xx alpha"));
}

void OrvikViEmulatedCommandBarTest::completionAbortAndTypingOn()
{
    BarFixture f(s_abc);
    for (const char *item : {"one", "two", "three"})
        f.viGlobal()->appendSearchHistoryItem(QLatin1String(item));
    f.type(QStringLiteral("/t<c-p><c-p>"));
    QCOMPARE(f.barText(), QStringLiteral("two"));
    f.type(QStringLiteral("<c-c>"));
    QVERIFY(f.bar()->isActive());
    QVERIFY(!f.popupVisible());
    QCOMPARE(f.barText(), QStringLiteral("t"));
    QCOMPARE(f.edit()->cursorPosition(), 1);

    // Typing on accepts the shown entry and closes the list, and the "x" goes behind "three".
    // Control+C above did the opposite and put back the typed "t".
    f.type(QStringLiteral("<c-p>x"));
    QCOMPARE(f.barText(), QStringLiteral("threex"));
    QVERIFY(!f.popupVisible());

    // Return with a history list commits the chosen entry.
    f.type(QStringLiteral("<backspace><backspace><backspace><backspace><backspace><backspace><c-p><c-p><c-p><return>"));
    QVERIFY(!f.bar()->isVisible());
    QCOMPARE(f.vi()->getLastSearchPattern(), QStringLiteral("one"));
}

// The matches stand at columns 0, 2 and 4. Of the answers, "l" replaces the current match and ends
// the run, "q" ends it without replacing, and "a" replaces the current match and the ones after
// it.
void OrvikViEmulatedCommandBarTest::interactiveReplace_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("report");
    QTest::addColumn<Penna::Cursor>("cursor");

    QTest::newRow("y n y") << "yny" << "b a b" << "2 replacements done on 1 line" << Penna::Cursor(0, 4);
    // The replaced text at the cursor takes the cursor behind it.
    QTest::newRow("all") << "a" << "b b b" << "3 replacements done on 1 line" << Penna::Cursor(0, 1);
    QTest::newRow("last") << "l" << "b a a" << "1 replacement done on 1 line" << Penna::Cursor(0, 1);
    QTest::newRow("quit") << "q" << "a a a" << "0 replacements done on 0 lines" << Penna::Cursor(0, 0);
    QTest::newRow("n n n") << "nnn" << "a a a" << "0 replacements done on 0 lines" << Penna::Cursor(0, 4);
}

void OrvikViEmulatedCommandBarTest::interactiveReplace()
{
    QFETCH(QString, answers);
    QFETCH(QString, text);
    QFETCH(QString, report);
    QFETCH(Penna::Cursor, cursor);

    BarFixture f({QStringLiteral("a a a")});
    f.type(QStringLiteral(":s/a/b/gc<return>"));
    QVERIFY(f.bar()->isActive());
    QVERIFY(f.label("interactivesedreplace")->isVisible());
    QVERIFY(f.edit()->isHidden());
    QCOMPARE(f.label("interactivesedreplace")->text(), QStringLiteral("replace with b? (y/n/a/q/l)"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 0));

    for (int i = 0; i < answers.length(); ++i) {
        f.type(answers.mid(i, 1));
        // After each answer but the last the cursor has to be on the next match, two columns on.
        // Neither "y" nor "n" shifts the later matches, because "b" is as long as "a".
        if (i + 1 < answers.length())
            QCOMPARE(f.cursor(), Penna::Cursor(0, 2 * (i + 1)));
    }
    QCOMPARE(f.text(), text);
    QCOMPARE(f.cursor().line(), cursor.line());
    QCOMPARE(f.cursor().column(), cursor.column());
    QVERIFY(!f.bar()->isActive());
    QVERIFY(f.label("interactivesedreplace")->isHidden());
    QCOMPARE(f.label("commandresponsemessage")->text(), report);
    QVERIFY(f.bar()->isVisible());
}

void OrvikViEmulatedCommandBarTest::interactiveReplaceWithoutMatch()
{
    // With no match there is nothing to ask about: the question never shows, and the bar goes
    // straight to its report and closes when the timeout is over.
    BarFixture f({QStringLiteral("a a a")});
    f.bar()->setCommandResponseMessageTimeout(50);
    f.type(QStringLiteral(":s/z/b/gc<return>"));
    QVERIFY(!f.bar()->isActive());
    QVERIFY(f.label("interactivesedreplace")->isHidden());
    QCOMPARE(f.label("commandresponsemessage")->text(), QStringLiteral("0 replacements done on 0 lines"));
    QTRY_VERIFY(!f.bar()->isVisible());
}

void OrvikViEmulatedCommandBarTest::interactiveReplaceOtherKeys()
{
    BarFixture f({QStringLiteral("a a a")});
    f.type(QStringLiteral(":s/a/b/gc<return>"));
    // The event goes to the bar directly so that its answer can be seen: an upper-case "Y" is no
    // answer, the bar returns false, and the question stays open with the text unchanged.
    const QKeyEvent upperY(QEvent::KeyPress, Qt::Key_Y, Qt::ShiftModifier, QStringLiteral("Y"));
    QVERIFY(!f.bar()->handleKeyPress(&upperY));
    QCOMPARE(f.text(), QStringLiteral("a a a"));
    QVERIFY(f.bar()->isActive());

    // Control+C hides the bar without a report, the cursor on the match.
    f.type(QStringLiteral("y<c-c>"));
    QVERIFY(!f.bar()->isVisible());
    QCOMPARE(f.text(), QStringLiteral("b a a"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 2));
    QVERIFY2(f.label("commandresponsemessage")->text().isEmpty(),
             qPrintable(f.label("commandresponsemessage")->text()));
}

void OrvikViEmulatedCommandBarTest::initWithBusyTimer()
{
    BarFixture f(s_abc);
    int ticks = 0;
    QTimer busy;
    // An interval of 0 makes the timer fire on every pass of the event loop, so there is always
    // another event to handle. init() must come back all the same; were it to wait for the queue
    // to run empty, the test would hang.
    busy.setInterval(0);
    connect(&busy, &QTimer::timeout, [&ticks] { ++ticks; });
    busy.start();
    f.view->showViModeEmulatedCommandBar();
    f.bar()->init(ZazodViEmulatedCommandBar::SearchForward);
    QVERIFY(f.bar()->isActive());
    busy.stop();
}

void OrvikViEmulatedCommandBarTest::documentGoesWithHighlight()
{
    // Built on the heap so that the document can go first and the rest of the fixture after it.
    // The test has no check at the end: it passes if neither step touches the range that was
    // deleted with the document.
    auto *f = new BarFixture(s_abc);
    f->type(QStringLiteral("/abc"));
    QCOMPARE(f->cursor(), Penna::Cursor(0, 3));
    // The document deletes every moving range, the bar's highlight too.
    f->doc.reset();
    delete f;
}

// Escape during a long ":s" (or the "a" of a step-by-step one) stops it:
// the lines replaced so far stay, one undo step, and the bar reports how
// far it got; the Escape was the substitution's, so the bar and the mode
// stay as a finished run leaves them.
void OrvikViEmulatedCommandBarTest::substituteCancelled_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("at once") << ":%s/a/b/<return>";
    QTest::newRow("all the rest of a step-by-step run") << ":%s/a/b/c<return>a";
}

void OrvikViEmulatedCommandBarTest::substituteCancelled()
{
    QFETCH(QString, keys);

    const QStringList lines = QVector<QString>(200, QStringLiteral("a")).toList();
    BarFixture f(lines);
    // The pacing is set through the class and so holds for the whole process. It is put back with
    // -1 right after the run, before any check can end the test early, so that later tests do not
    // inherit it.
    ZazodLongOperation::setPacing(0, 0);
    int insertions = 0;
    connect(f.doc.get(), &Penna::Document::textInserted, f.area(), [&]() {
        // Escape is posted and not sent: it waits in the queue, as a user's key would, until the
        // running substitution looks at its events. The queue takes ownership of the event, hence
        // the "new".
        if (++insertions == 5) {
            QCoreApplication::postEvent(
                f.area(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")));
        }
    });
    f.type(keys);
    ZazodLongOperation::setPacing(-1, -1);

    // The lines are replaced from the top, so the index of the first line that is still "a" is the
    // number replaced. Had the run finished, indexOf() would give -1 and the check below would
    // fail.
    const int replaced = f.text().split(QLatin1Char('\n')).indexOf(QStringLiteral("a"));
    QVERIFY2(replaced >= 5 && replaced < 200, qPrintable(QString::number(replaced)));
    QCOMPARE(f.text(),
             (QVector<QString>(replaced, QStringLiteral("b")).toList() + lines.mid(replaced)).join(QLatin1Char('\n')));
    QVERIFY(!f.doc->isEditRunning());
    // Each line holds one "a", so replacements and lines are the same number, and arg() fills both
    // places of %1 with it. Five lines replaced would read "5 replacements done on 5 lines".
    QVERIFY2(f.label("commandresponsemessage")
                 ->text()
                 .endsWith(QStringLiteral("cancelled: %1 replacements done on %1 lines").arg(replaced)),
             qPrintable(f.label("commandresponsemessage")->text()));
    QVERIFY(f.bar()->isVisible());
    QVERIFY(!f.bar()->isActive());
    QCOMPARE(f.mode(), ZazodViInputModeManager::NormalMode);

    // Delivers whatever is still queued, so that a leftover Escape would arrive before the "u" and
    // not after the comparison. A single "u" has to bring back the lines, however many had been
    // replaced.
    QCoreApplication::sendPostedEvents();
    f.type(QStringLiteral("u"));
    QCOMPARE(f.text(), lines.join(QLatin1Char('\n')));
}

QTEST_MAIN(OrvikViEmulatedCommandBarTest)
#include "orvikviemulatedcommandbartest.moc"
