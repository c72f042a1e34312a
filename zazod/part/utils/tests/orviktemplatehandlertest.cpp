// Templates in a view: the fields the scan makes of a template text, the one
// undo step, the colours, script fields, the values the template interface
// fills in, and the field navigation with Tab while mirrors follow each
// keystroke, up to the ways template editing ends.

#include "inputfixture.h"

#include "orvikcompletionwidget.h"
#include "orvikglobal.h"
#include "orvikrendererconfig.h"
#include "orvikscriptmanager.h"
#include "orviktemplatehandler.h"
#include "orvikundomanager.h"

#include <messagecapture.h>

#include <penna/movingrange.h>
#include <penna/templateinterface2.h>

#include <vurl.h>

#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextFormat>

using namespace ViewFixture;
using namespace InputFixture;

namespace
{
// Coordinates are zero-based and written line first: a range over columns 3 to 5 of the first line
// gives "0,3-0,5", one reaching into the next line "0,0-1,1".
QString rangeText(const Penna::Range &range)
{
    return QStringLiteral("%1,%2-%3,%4")
        .arg(range.start().line())
        .arg(range.start().column())
        .arg(range.end().line())
        .arg(range.end().column());
}

// Keeps the order of the list and does not sort, so a comparison with this text also pins the
// order in which the handler hands out its ranges. An empty list gives an empty string.
QString rangesText(const QList<Penna::MovingRange *> &ranges)
{
    QStringList texts;
    for (const Penna::MovingRange *range : ranges)
        texts.append(rangeText(range->toRange()));
    return texts.join(QLatin1Char(' '));
}

QString cursorText(const Penna::Cursor &cursor)
{
    return QStringLiteral("%1,%2").arg(cursor.line()).arg(cursor.column());
}

// "name=value" pairs; "\n" in a value stands for a line feed.
QMap<QString, QString> valueMap(const QStringList &pairs)
{
    QMap<QString, QString> values;
    for (const QString &pair : pairs) {
        // The split is at the first equals sign, so a value may hold further ones. "cursor=" maps
        // the key to an empty value, which is not the same as leaving the key out. A name given
        // twice keeps its last value.
        const int equals = pair.indexOf(QLatin1Char('='));
        values.insert(pair.left(equals), pair.mid(equals + 1).replace(QLatin1String("\\n"), QLatin1String("\n")));
    }
    return values;
}

// Finds the handler through the view's object tree and returns null when there is none. The tests
// use that null as the sign that template editing never started or has ended.
ZazodTemplateHandler *handlerOf(ZazodView *view)
{
    return view->findChild<ZazodTemplateHandler *>();
}

// A key as the toolkit delivers it: the shortcut override to the focus
// widget of the target's window first, then the press to the target.
void sendKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The override goes to whichever widget has the focus while the press goes to the target, so
    // the focus has to be moved first for both to reach the same widget.
    target->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// Sends one click per character, so a longer text is several separate edits. Whatever is selected
// at the first character is replaced by it.
void type(QWidget *target, const QString &text)
{
    target->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(target, text);
}

// No selection gives an empty string, so one comparison can check either a given range or that
// nothing is selected.
QString selectionOf(ZazodView *view)
{
    return view->selection() ? rangeText(view->selectionRange()) : QString();
}
}

// The test runner calls the private slots in turn, feeding a slot the rows of its _data partner
// where there is one. Every test that needs a document puts a new fixture into f, so nothing
// carries over in the text. A plain handler pointer is good only until the template ends or f is
// replaced; tests that look at it after that hold a QPointer.
class ZazodTemplateHandlerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertion_data();
    void insertion();
    void unknownFieldIsTraced();
    void emptyValuesLeaveFieldsLiteral();
    void selectionFieldTakesSelectedText();
    void readOnlyDocumentRefuses();
    void emptyTemplateRefused();
    void blockSelectionInsertsNormalText();
    void oneUndoStep();
    void colours();
    void scriptFields_data();
    void scriptFields();
    void initialValuesFromTemplate_data();
    void initialValuesFromTemplate();
    void snippetGetsEveryFieldEditable();

    void tabWalksFields();
    void editedFieldIsNotSelectedAgain();
    void mirrorsFollowEachKeystroke();
    void completionPopupKeepsTab();
    void escapeAndAltReturn_data();
    void escapeAndAltReturn();
    void changesEndEditing_data();
    void changesEndEditing();
    void tabAfterLastField();
    void secondViewMovesFirstViewsCursor();
    void inactiveUndoManagerChangesIgnored();
    void destroyedViewReleasesEverything();
    void largeTemplateOneUndoStep();

private:
    // Owns the document and the view of the running test. It stays alive after a test returns and
    // goes when the next one resets it.
    std::unique_ptr<Fixture> f;
    // Inserts at (0, 0) of a document of one empty line.
    ZazodTemplateHandler *insert(const QString &templateString, const QMap<QString, QString> &values,
                                 Penna::TemplateScript *script = nullptr);
    // The view passes its focus on to this widget, so keys have to be sent here, and here is where
    // the handler's event filter sees them.
    QWidget *keys() const { return f->view->focusProxy(); }
};

// Null has two causes: the insertion was refused, or it went through but left no handler because
// the template had no usable field. Tests that must tell these apart call the view's insert
// function themselves.
ZazodTemplateHandler *ZazodTemplateHandlerTest::insert(const QString &templateString,
                                                       const QMap<QString, QString> &values,
                                                       Penna::TemplateScript *script)
{
    f.reset(new Fixture(QStringList{QString()}));
    f->view->setCursorPosition(Penna::Cursor(0, 0));
    if (!f->view->insertTemplateTextImplementation(Penna::Cursor(0, 0), templateString, values, script))
        return nullptr;
    return handlerOf(f->view);
}

// The text column holds the whole document, spacers included. A spacer is one blank put behind a
// field that is directly followed by another field or by the end of the template: "${a}${b}"
// becomes "x y ", while "${a} ${cursor}." needs none. With an empty editable column the row
// expects no handler, and its mirrors and final cursor are not looked at.
void ZazodTemplateHandlerTest::insertion_data()
{
    QTest::addColumn<QString>("templateString");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("editable");
    QTest::addColumn<QString>("mirrors");
    QTest::addColumn<QString>("finalCursor");

    const QStringList ax{QStringLiteral("a=x")};
    QTest::newRow("repeated name") << "${a} and ${a}" << ax << "x and x " << "0,0-0,1" << "0,6-0,7" << "0,8";
    // The @ makes its occurrence the editable one, so the earlier occurrence becomes the mirror.
    // Without a mark the first occurrence is the editable one.
    QTest::newRow("marked occurrence") << "${a} and ${a@}" << ax << "x and x " << "0,6-0,7" << "0,0-0,1"
                                       << "0,8";
    QTest::newRow("marked with default") << "${a} ${a@:d}" << ax << "x x " << "0,2-0,3" << "0,0-0,1" << "0,4";
    QTest::newRow("fields side by side") << "${a}${b}" << QStringList{"a=x", "b=y"} << "x y " << "0,0-0,1 0,2-0,3"
                                         << "" << "0,4";
    // The C++ literal doubles each backslash. In the template a pair stands for one backslash and
    // a single one left over escapes the field: two give a backslash and a live field at column 1,
    // three give a backslash and a literal "${a}".
    QTest::newRow("escaped opening") << "\\${a}" << ax << "${a}" << "" << "" << "";
    QTest::newRow("escaped backslash") << "\\\\${a}" << ax << "\\x " << "0,1-0,2" << "" << "0,3";
    QTest::newRow("three backslashes") << "\\\\\\${a}" << ax << "\\${a}" << "" << "" << "";
    QTest::newRow("default text unused") << "${a:default}" << QStringList{"a=v"} << "v " << "0,0-0,1" << ""
                                         << "0,2";
    QTest::newRow("escaped brace in default") << "${a:x\\}y}" << QStringList{"a=v"} << "v " << "0,0-0,1" << ""
                                              << "0,2";
    // The replacement runs for each match, turning "ab" into "[a][b]", six columns, with the
    // spacer at column 6 and the final position at 7. Without the g in the next row only the first
    // match changes.
    QTest::newRow("regexp global") << "${a/(.)/[\\1]/g}" << QStringList{"a=ab"} << "[a][b] " << "0,0-0,6" << ""
                                   << "0,7";
    QTest::newRow("regexp first match") << "${a/(.)/[\\1]/}" << QStringList{"a=ab"} << "[a]b " << "0,0-0,4" << ""
                                        << "0,5";
    QTest::newRow("regexp two slashes only") << "${a/x/y}" << ax << "${a/x/y}" << "" << "" << "";
    // x* matches the empty string before a and again before b, giving "yayb". The end of the value
    // is not matched once more, so no y follows the b, and the search must step on after an empty
    // match to finish at all.
    QTest::newRow("regexp empty match global") << "${a/x*/y/g}" << QStringList{"a=ab"} << "yayb " << "0,0-0,4"
                                               << "" << "0,5";
    // A pattern that does not compile leaves the value as it is; the field itself still counts and
    // can be edited.
    QTest::newRow("regexp not compiling") << "${a/(/y/}" << QStringList{"a=ab"} << "ab " << "0,0-0,2" << ""
                                          << "0,3";
    QTest::newRow("regexp escaped slash") << "${a/\\//-/g}" << QStringList{"a=a/b"} << "a-b " << "0,0-0,3" << ""
                                          << "0,4";
    // With a percent sign the value goes in as plain text, without field or spacer. The next row
    // shows the exception: a value equal to its own name makes an editable field.
    QTest::newRow("percent plain text") << "%{a}" << QStringList{"a=v"} << "v" << "" << "" << "";
    QTest::newRow("percent with own name") << "%{a}" << QStringList{"a=a"} << "a " << "0,0-0,1" << "" << "0,2";
    // A name missing from the values stays in the text as written. Its ten characters and the
    // blank put the field that follows at column 11.
    QTest::newRow("unknown name stays") << "${unknown} ${a}" << ax << "${unknown} x " << "0,11-0,12" << ""
                                        << "0,13";
    // A value may span lines. The field then runs from 0,0 to 1,1 and what follows on the
    // template's line is counted from the value's last line, so b sits at 1,2.
    QTest::newRow("line feed in value") << "${a} ${b}" << QStringList{"a=1\\n2", "b=y"} << "1\n2 y "
                                        << "0,0-1,1 1,2-1,3" << "" << "1,4";
    // The cursor field leaves no text and sets the final position, here column 2, in front of the
    // full stop and not at the end of the template.
    QTest::newRow("cursor field") << "${a} ${cursor}." << QStringList{"a=x", "cursor="} << "x ." << "0,0-0,1"
                                  << "" << "0,2";
    QTest::newRow("cursor right after a field") << "${a}${cursor}" << QStringList{"a=x", "cursor="} << "x "
                                                << "0,0-0,1" << "" << "0,2";
    // The backslash belongs to the value, not to the template, so it must not escape the field
    // behind it. Column 2 is the spacer, which puts y at column 3.
    QTest::newRow("value ending in a backslash") << "${a}${b}" << QStringList{"a=x\\", "b=y"} << "x\\ y "
                                                 << "0,0-0,2 0,3-0,4" << "" << "0,5";
    // The name cursor gets no special treatment unless the values contain it. Without the key it
    // is an unknown name and stays literal.
    QTest::newRow("cursor without key") << "${cursor}" << ax << "${cursor}" << "" << "" << "";
    QTest::newRow("unclosed at end") << "${a" << ax << "${a" << "" << "" << "";
    QTest::newRow("line feed in field") << "${a\n} ${a:x\ny}" << ax << "${a\n} ${a:x\ny}" << "" << "" << "";
    QTest::newRow("second line") << "if (${a}) {\n${a}\n}" << ax << "if (x) {\nx\n}" << "0,4-0,5" << "1,0-1,1"
                                 << "2,1";
}

void ZazodTemplateHandlerTest::insertion()
{
    QFETCH(QString, templateString);
    QFETCH(QStringList, values);
    QFETCH(QString, text);
    QFETCH(QString, editable);
    QFETCH(QString, mirrors);
    QFETCH(QString, finalCursor);

    ZazodTemplateHandler *handler = insert(templateString, valueMap(values));
    // Checked before the handler, because a template without fields still has to put its text into
    // the document.
    QCOMPARE(f->doc->text(), text);
    if (editable.isEmpty()) {
        QVERIFY2(!handler, "a template without fields leaves no handler");
        return;
    }
    QVERIFY(handler);
    QCOMPARE(rangesText(handler->masterRanges()), editable);
    QCOMPARE(rangesText(handler->mirrorRanges()), mirrors);
    QCOMPARE(cursorText(handler->finalCursorPosition()), finalCursor);
    // The first field is selected, the cursor at its start.
    const QString first = editable.section(QLatin1Char(' '), 0, 0);
    // A first field with an empty value would have the range 0,0-0,0, which cannot show as a
    // selection; in that case only the cursor is compared.
    if (first != QLatin1String("0,0-0,0"))
        QCOMPARE(selectionOf(f->view), first);
    QCOMPARE(cursorText(f->view->cursorPosition()), first.section(QLatin1Char('-'), 0, 0));
}

void ZazodTemplateHandlerTest::unknownFieldIsTraced()
{
    // The rule has to be in force before the insertion, since the trace is written while the
    // template text is scanned.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13000.debug=true"));
    VexaTest::MessageCapture capture;
    ZazodTemplateHandler *handler = insert(QStringLiteral("${unknown} ${a}"), valueMap({"a=x"}));
    QVERIFY(handler);
    const QStringList traces = capture.texts(QtDebugMsg);
    QVERIFY2(traces.contains(QStringLiteral("unknown variable key: \"unknown\"")), qPrintable(traces.join('|')));
    // Takes the rule back so that the tests after this one run without the debug output.
    QLoggingCategory::setFilterRules(QString());
}

void ZazodTemplateHandlerTest::emptyValuesLeaveFieldsLiteral()
{
    f.reset(new Fixture(QStringList{QStringLiteral("abc")}));
    // The cursor is placed away from the insertion point at column 3, so that any move of it would
    // show in the last check.
    f->view->setCursorPosition(Penna::Cursor(0, 1));
    // With no values at all the call still reports success: the text goes in unchanged, no spacer
    // is added and no handler stays behind.
    QVERIFY(f->view->insertTemplateTextImplementation(Penna::Cursor(0, 3), QStringLiteral("${a}${b}"), {}));
    QCOMPARE(f->doc->text(), QStringLiteral("abc${a}${b}"));
    QVERIFY(!handlerOf(f->view));
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 1));
}

void ZazodTemplateHandlerTest::selectionFieldTakesSelectedText()
{
    f.reset(new Fixture(QStringList{QStringLiteral("foo bar")}));
    f->view->setSelection(Penna::Range(0, 0, 0, 3));
    // The empty value under the key selection is filled with the selected "foo", and the selected
    // text itself is taken out of the document. If it were left in place the result would read
    // "(foo)foo bar".
    QVERIFY(f->view->insertTemplateTextImplementation(Penna::Cursor(0, 0), QStringLiteral("(${selection})"),
                                                      valueMap({"selection="})));
    QCOMPARE(f->doc->text(), QStringLiteral("(foo) bar"));
    ZazodTemplateHandler *handler = handlerOf(f->view);
    QVERIFY(handler);
    QCOMPARE(rangesText(handler->masterRanges()), QStringLiteral("0,1-0,4"));
}

void ZazodTemplateHandlerTest::readOnlyDocumentRefuses()
{
    f.reset(new Fixture(QStringList{QStringLiteral("abc")}));
    f->doc->setReadWrite(false);
    // The refusal has to show in the return value and leave no trace: neither text nor a handler.
    QVERIFY(!f->view->insertTemplateTextImplementation(Penna::Cursor(0, 0), QStringLiteral("${a}"), valueMap({"a=x"})));
    QCOMPARE(f->doc->text(), QStringLiteral("abc"));
    QVERIFY(!handlerOf(f->view));
}

void ZazodTemplateHandlerTest::emptyTemplateRefused()
{
    f.reset(new Fixture(QStringList{QStringLiteral("abc")}));
    // An empty template is a failure even though values are given, in contrast to a template whose
    // fields all stay literal, which succeeds.
    QVERIFY(!f->view->insertTemplateTextImplementation(Penna::Cursor(0, 0), QString(), valueMap({"a=x"})));
    QVERIFY(!handlerOf(f->view));
}

void ZazodTemplateHandlerTest::blockSelectionInsertsNormalText()
{
    f.reset(new Fixture(QStringList{QStringLiteral("ab"), QStringLiteral("cd")}));
    // In block mode a text of several lines could be laid out as a block, each line at the
    // insertion column. A template must go in as running text, so its second line starts at column
    // 0 and the old "b" follows its end.
    f->view->setBlockSelection(true);
    f->view->setCursorPosition(Penna::Cursor(0, 1));
    QVERIFY(f->view->insertTemplateTextImplementation(Penna::Cursor(0, 1), QStringLiteral("<${a}\n${a}>"),
                                                      valueMap({"a=x"})));
    QCOMPARE(f->doc->text(), QStringLiteral("a<x\nx>b\ncd"));
    ZazodTemplateHandler *handler = handlerOf(f->view);
    QVERIFY(handler);
    QCOMPARE(rangesText(handler->masterRanges()), QStringLiteral("0,2-0,3"));
    QCOMPARE(rangesText(handler->mirrorRanges()), QStringLiteral("1,0-1,1"));
}

void ZazodTemplateHandlerTest::oneUndoStep()
{
    f.reset(new Fixture(QStringList{QStringLiteral("start")}));
    f->view->setCursorPosition(Penna::Cursor(0, 5));
    // The plus sign and the slash separate the fields, so the only spacer is the blank behind the
    // last one.
    QVERIFY(f->view->insertTemplateTextImplementation(Penna::Cursor(0, 5), QStringLiteral(" ${a}+${a}/${b}"),
                                                      valueMap({"a=x", "b=y"})));
    QCOMPARE(f->doc->text(), QStringLiteral("start x+x/y "));
    QVERIFY(handlerOf(f->view));

    // An edit outside ends the template (its spacer goes with that edit)
    // and is a step of its own.
    f->doc->insertText(Penna::Cursor(0, 0), QStringLiteral(">"));
    // The handler is already gone when insertText returns; no event loop runs in between.
    QVERIFY(!handlerOf(f->view));
    QCOMPARE(f->doc->text(), QStringLiteral(">start x+x/y"));
    // One undo takes back the typed ">" and brings the removed spacer back with it, which shows
    // that both were in the same step. The second undo then removes fields, values and spacer
    // together and leaves "start".
    f->doc->undo();
    QCOMPARE(f->doc->text(), QStringLiteral("start x+x/y "));
    f->doc->undo();
    QCOMPARE(f->doc->text(), QStringLiteral("start"));
    f->doc->redo();
    QCOMPARE(f->doc->text(), QStringLiteral("start x+x/y "));
}

void ZazodTemplateHandlerTest::colours()
{
    // Gives "x y x ": two editable fields, one mirror, and two spacers, one between a and b and
    // one at the end. The blank after b is the template's own and is not counted among the
    // spacers.
    ZazodTemplateHandler *handler = insert(QStringLiteral("${a}${b} ${a}"), valueMap({"a=x", "b=y"}));
    QVERIFY(handler);
    ZazodRendererConfig *config = f->view->renderer()->config();
    auto colourOf = [](const Penna::MovingRange *range) { return range->attribute()->background().color(); };

    QColor background = config->templateBackgroundColor();
    // Colours compare with their alpha, so the configured colour has to be given the same
    // translucency before the comparison.
    background.setAlpha(200);
    QCOMPARE(colourOf(handler->wholeTemplateRange()), background);

    for (const Penna::MovingRange *range : handler->masterRanges()) {
        QCOMPARE(colourOf(range), config->templateEditablePlaceholderColor());
        // The focused colour hangs on the field's attribute as a dynamic one for the caret being
        // inside, so it is looked up there and not on the range.
        const Penna::Attribute::Ptr focused = range->attribute()->dynamicAttribute(Penna::Attribute::ActivateCaretIn);
        QVERIFY(focused);
        QCOMPARE(focused->background().color(), config->templateFocusedEditablePlaceholderColor());
    }
    QCOMPARE(handler->mirrorRanges().size(), 1);
    QCOMPARE(colourOf(handler->mirrorRanges().first()), config->templateNotEditablePlaceholderColor());

    QCOMPARE(handler->spacerRanges().size(), 2);
    for (const Penna::MovingRange *spacer : handler->spacerRanges()) {
        const Penna::Attribute::Ptr attribute = spacer->attribute();
        QCOMPARE(attribute->fontFamily(), QStringLiteral("fixed"));
        QCOMPARE(attribute->fontPointSize(), 1.0);
        QVERIFY(attribute->fontStrikeOut());
        QVERIFY(attribute->fontOverline());
        QCOMPARE(attribute->underlineStyle(), QTextCharFormat::SingleUnderline);
    }
}

// The value of a is "xy" in each row, so "XY" shows that the function ran. The rows that end in
// "xy xy " show the fallback: when no usable result comes back, the field takes the plain value.
void ZazodTemplateHandlerTest::scriptFields_data()
{
    QTest::addColumn<QString>("templateString");
    QTest::addColumn<int>("script");
    QTest::addColumn<QString>("text");

    // The test function cannot see this enum and compares with bare numbers: 1 is None and 2 is
    // Unregistered. Reordering the names would swap the cases without a compile error.
    enum { Registered, None, Unregistered };
    QTest::newRow("function result") << "${a} ${a`up`}" << int(Registered) << "xy XY ";
    QTest::newRow("single script field") << "${a`up`}" << int(Registered) << "XY ";
    QTest::newRow("missing closing back-tick") << "${a} ${a`up}" << int(Registered) << "xy XY ";
    QTest::newRow("unknown function") << "${a} ${a`nothing`}" << int(Registered) << "xy xy ";
    QTest::newRow("function throws") << "${a} ${a`fails`}" << int(Registered) << "xy xy ";
    QTest::newRow("null result") << "${a} ${a`none`}" << int(Registered) << "xy xy ";
    QTest::newRow("no script") << "${a} ${a`up`}" << int(None) << "xy xy ";
    QTest::newRow("unregistered script") << "${a} ${a`up`}" << int(Unregistered) << "xy xy ";
}

void ZazodTemplateHandlerTest::scriptFields()
{
    QFETCH(QString, templateString);
    QFETCH(int, script);
    QFETCH(QString, text);

    ZazodScriptManager *manager = ZazodGlobal::self()->scriptManager();
    QObject owner;
    // Stays null for the row without a script, and the insertion has to accept that.
    Penna::TemplateScript *handle = nullptr;
    if (script != 1) {
        handle = manager->registerTemplateScript(&owner, QStringLiteral("function up(t) { return t.toUpperCase(); }\n"
                                                                        "function fails(t) { throw 'broken'; }\n"
                                                                        "function none(t) { return null; }\n"));
        // The handle is still passed on after this and is not null, so the insertion must cope
        // with a handle the manager no longer knows.
        if (script == 2)
            manager->unregisterTemplateScript(handle);
    }
    QVERIFY(insert(templateString, valueMap({"a=xy"}), handle));
    QCOMPARE(f->doc->text(), text);
}

// A name without a default gets itself as its value, the first default found wins over later ones,
// and values from the caller are neither changed nor dropped. Escaped or malformed fields add no
// key, so the expected map has to match exactly in both directions.
void ZazodTemplateHandlerTest::initialValuesFromTemplate_data()
{
    QTest::addColumn<QString>("templateString");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plain names") << "${a} ${b}" << QStringList() << QStringList{"a=a", "b=b"};
    QTest::newRow("default of first occurrence with one")
        << "${a} ${a:one} ${a:two}" << QStringList() << QStringList{"a=one"};
    QTest::newRow("escaped brace in default") << "${a:x\\}y}" << QStringList() << QStringList{"a=x}y"};
    QTest::newRow("caller's value kept") << "${a:d} ${b}" << QStringList{"a=given"} << QStringList{"a=given", "b=b"};
    QTest::newRow("caller's extra key kept") << "${a}" << QStringList{"z=1"} << QStringList{"a=a", "z=1"};
    QTest::newRow("cursor and selection empty")
        << "${selection}${cursor}" << QStringList() << QStringList{"cursor=", "selection="};
    QTest::newRow("regexp, script and marked names")
        << "${a/x/y/g} ${b`f`} ${c@} %{d}" << QStringList() << QStringList{"a=a", "b=b", "c=c", "d=d"};
    QTest::newRow("escaped and broken fields") << "\\${a} ${b/x/y} ${c\n}" << QStringList() << QStringList();
    QTest::newRow("escaped backslash") << "\\\\${a}" << QStringList() << QStringList{"a=a"};
}

void ZazodTemplateHandlerTest::initialValuesFromTemplate()
{
    QFETCH(QString, templateString);
    QFETCH(QStringList, given);
    QFETCH(QStringList, expected);
    // Needs neither view nor document, since the function works on the template text alone. The
    // order of the pairs in a row does not matter, as both sides are maps sorted by key.
    QCOMPARE(Penna::TemplateInterface::templateInitialValues(templateString, valueMap(given)), valueMap(expected));
}

void ZazodTemplateHandlerTest::snippetGetsEveryFieldEditable()
{
    f.reset(new Fixture(QStringList{QString()}));
    // Goes through the public interface, unlike the other tests. The cast gives null if the view
    // does not offer that interface.
    auto *templates = qobject_cast<Penna::TemplateInterface2 *>(f->view);
    QVERIFY(templates);
    // The empty values are filled from the template: i gets its default "n" and max its own name,
    // so both become fields instead of staying literal as they do with the view's own insert
    // function.
    QVERIFY(templates->insertTemplateText(Penna::Cursor(0, 0), QStringLiteral("for (${i:n}; ${i} < ${max}; ++${i})"),
                                          {}, nullptr));
    QCOMPARE(f->doc->text(), QStringLiteral("for (n; n < max; ++n)"));
    ZazodTemplateHandler *handler = handlerOf(f->view);
    QVERIFY(handler);
    QCOMPARE(rangesText(handler->masterRanges()), QStringLiteral("0,5-0,6 0,12-0,15"));
    // The mirrors are not in text order: the one at column 19 comes before the one at column 8.
    // Code that walks this list must not rely on positions rising.
    QCOMPARE(rangesText(handler->mirrorRanges()), QStringLiteral("0,19-0,20 0,8-0,9"));
}

void ZazodTemplateHandlerTest::tabWalksFields()
{
    ZazodTemplateHandler *handler = insert(QStringLiteral("${first} ${second} ${third}."),
                                           valueMap({"first=aa", "second=bb", "third=cc"}));
    QVERIFY(handler);
    QCOMPARE(f->doc->text(), QStringLiteral("aa bb cc."));
    const QString first = QStringLiteral("0,0-0,2");
    const QString second = QStringLiteral("0,3-0,5");
    const QString third = QStringLiteral("0,6-0,8");
    QCOMPARE(selectionOf(f->view), first);

    sendKey(keys(), Qt::Key_Tab);
    QCOMPARE(selectionOf(f->view), second);
    // Although the whole field is selected, the cursor sits at its start.
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 3));
    sendKey(keys(), Qt::Key_Tab);
    QCOMPARE(selectionOf(f->view), third);
    // After the last field comes the final position, column 9 behind the full stop, as a stop of
    // its own without a selection. The next Tab wraps round to the first field.
    sendKey(keys(), Qt::Key_Tab);
    QCOMPARE(selectionOf(f->view), QString());
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 9));
    sendKey(keys(), Qt::Key_Tab);
    QCOMPARE(selectionOf(f->view), first);

    // Going back may arrive as Tab with Shift or as Backtab, depending on the platform. One step
    // is sent each way and both have to move backwards.
    sendKey(keys(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 9));
    QCOMPARE(selectionOf(f->view), QString());
    sendKey(keys(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(selectionOf(f->view), third);
    // No tab went into the text on the way.
    QCOMPARE(f->doc->text(), QStringLiteral("aa bb cc."));
}

void ZazodTemplateHandlerTest::editedFieldIsNotSelectedAgain()
{
    ZazodTemplateHandler *handler = insert(QStringLiteral("${first} ${second} ${second} ${third}"),
                                           valueMap({"first=aa", "second=bb", "third=cc"}));
    QVERIFY(handler);
    sendKey(keys(), Qt::Key_Tab);
    QCOMPARE(selectionOf(f->view), QStringLiteral("0,3-0,5"));
    // The selected "bb" is replaced and the mirror follows, giving "aa z z cc ". The field is now
    // 0,3-0,4 and the third one has moved to 0,7-0,9.
    type(keys(), QStringLiteral("z"));
    QCOMPARE(f->doc->text(), QStringLiteral("aa z z cc "));

    // The cursor stands behind the typed z, so the first step back goes to the start of the same
    // field, and the next one reaches the first field.
    sendKey(keys(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 3));
    QCOMPARE(selectionOf(f->view), QString());
    sendKey(keys(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(selectionOf(f->view), QStringLiteral("0,0-0,2"));
    // Coming back later, the edited field still is not selected. Selecting it would let the next
    // keystroke wipe out what was typed.
    sendKey(keys(), Qt::Key_Tab);
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 3));
    QCOMPARE(selectionOf(f->view), QString());
    // The mirror is never a stop; the unedited third field is selected.
    sendKey(keys(), Qt::Key_Tab);
    QCOMPARE(selectionOf(f->view), QStringLiteral("0,7-0,9"));
}

void ZazodTemplateHandlerTest::mirrorsFollowEachKeystroke()
{
    ZazodScriptManager *manager = ZazodGlobal::self()->scriptManager();
    QObject owner;
    Penna::TemplateScript *script = manager->registerTemplateScript(
        &owner, QStringLiteral("function up(t) { return t.toUpperCase(); }"));
    // One editable field with two mirrors that are worked out from its value and not copied: one
    // through a regular expression, one through the script function.
    ZazodTemplateHandler *handler = insert(QStringLiteral("${n} ${n/(.)/<\\1>/g} ${n`up`}"), valueMap({"n=ab"}),
                                           script);
    QVERIFY(handler);
    QCOMPARE(f->doc->text(), QStringLiteral("ab <a><b> AB "));
    QCOMPARE(selectionOf(f->view), QStringLiteral("0,0-0,2"));

    // Replaces the selected "ab", after which both mirrors are computed anew: "<c>" and "C". The d
    // then gives "<c><d>" and "CD", so a mirror may change its length with each keystroke.
    type(keys(), QStringLiteral("c"));
    QCOMPARE(f->doc->text(), QStringLiteral("c <c> C "));
    type(keys(), QStringLiteral("d"));
    QCOMPARE(f->doc->text(), QStringLiteral("cd <c><d> CD "));
    // Backspace is one of the view's commands.
    f->view->backspace();
    QCOMPARE(f->doc->text(), QStringLiteral("c <c> C "));

    // Tab goes past both mirrors to the final position.
    sendKey(keys(), Qt::Key_Tab);
    // Compared with the handler's current position and not a fixed column, since the edits have
    // moved the end of the template.
    QCOMPARE(f->view->cursorPosition(), handler->finalCursorPosition());
}

void ZazodTemplateHandlerTest::completionPopupKeepsTab()
{
    // The values are ordinary words so that the document has something for the completion to
    // offer.
    ZazodTemplateHandler *handler = insert(QStringLiteral("${a} ${b}"), valueMap({"a=alpha", "b=alphabet"}));
    QVERIFY(handler);
    // The popup lists the words of the document in the active window.
    QApplication::setActiveWindow(f->view);
    QVERIFY(QTest::qWaitForWindowActive(f->view));
    // The range is empty and lies at the cursor, which is still at the start of the first field.
    f->view->completionWidget()->startCompletion(Penna::Range(f->view->cursorPosition(), f->view->cursorPosition()),
                                                 nullptr);
    QVERIFY(f->view->isCompletionActive());

    // The events are handed to the filter directly so that its return value can be seen: false
    // leaves the key to the popup. New events start out accepted, while the toolkit delivers
    // overrides ignored, hence the ignore().
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Tab, Qt::NoModifier);
    override.ignore();
    QVERIFY(!handler->eventFilter(keys(), &override));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(!handler->eventFilter(keys(), &press));
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 0));

    // With the popup gone the handler has to take Tab again, which shows that the refusal above
    // came from the completion and not from some other state.
    f->view->abortCompletion();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QVERIFY(handler->eventFilter(keys(), &again));
}

// Escape with a selection is not taken and the template goes on; without one it ends the template.
// Alt with Return ends it even with a selection, but Alt with the keypad's Enter does not.
void ZazodTemplateHandlerTest::escapeAndAltReturn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("withSelection");
    QTest::addColumn<bool>("ends");

    QTest::newRow("escape without selection") << int(Qt::Key_Escape) << 0 << false << true;
    QTest::newRow("escape with selection") << int(Qt::Key_Escape) << 0 << true << false;
    QTest::newRow("alt return") << int(Qt::Key_Return) << int(Qt::AltModifier) << true << true;
    QTest::newRow("alt keypad enter") << int(Qt::Key_Enter) << int(Qt::AltModifier) << false << false;
}

void ZazodTemplateHandlerTest::escapeAndAltReturn()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, withSelection);
    QFETCH(bool, ends);

    // The handler can be destroyed inside its own eventFilter call, so a QPointer is used, which
    // turns null at that moment.
    QPointer<ZazodTemplateHandler> handler = insert(QStringLiteral("${a}${b}"), valueMap({"a=x", "b=y"}));
    QVERIFY(handler);
    // Inserting leaves the first field selected, so the rows without a selection have to clear it.
    if (!withSelection)
        f->view->clearSelection();
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
    override.ignore();
    // The decision falls at the override already, before any key press is sent. The filter's
    // result and the end of the handler have to agree, so one flag checks both.
    const bool consumed = handler->eventFilter(keys(), &override);
    QCOMPARE(consumed, ends);
    QCOMPARE(handler.isNull(), ends);
    if (ends) {
        // The spacers went; the cursor is where the template ends.
        QCOMPARE(f->doc->text(), QStringLiteral("xy"));
        // The end was column 4 in "x y "; with both spacers removed it has moved to column 2.
        QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 2));
        QVERIFY(!f->view->selection());
    } else {
        QCOMPARE(f->doc->text(), QStringLiteral("x y "));
    }
}

void ZazodTemplateHandlerTest::changesEndEditing_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("text");

    // The switch in the test uses the bare numbers 0 to 3 in this order, so a new case has to be
    // added at the end and in both places.
    enum { AtFinalPosition, OutsideTemplate, Reload, InsideField };
    QTest::newRow("typing at the final position") << int(AtFinalPosition) << "head x;z";
    QTest::newRow("typing outside the template") << int(OutsideTemplate) << "zhead x;";
    QTest::newRow("reload") << int(Reload) << "";
    QTest::newRow("typing in a field goes on") << int(InsideField) << "head zx;";
}

void ZazodTemplateHandlerTest::changesEndEditing()
{
    QFETCH(int, change);
    QFETCH(QString, text);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.txt"));
    {
        // The file closes at the end of this block, which gets the data to disk before the
        // document opens it. A real file is needed because the reload reads it again.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("head ");
    }
    f.reset(new Fixture(QStringList()));
    QVERIFY(f->doc->openUrl(VUrl::fromLocalFile(path)));
    QCOMPARE(f->doc->text(), QStringLiteral("head "));
    f->view->setCursorPosition(Penna::Cursor(0, 5));
    QVERIFY(f->view->insertTemplateTextImplementation(Penna::Cursor(0, 5), QStringLiteral("${a};"), valueMap({"a=x"})));
    QPointer<ZazodTemplateHandler> handler = handlerOf(f->view);
    QVERIFY(handler);
    QCOMPARE(f->doc->text(), QStringLiteral("head x;"));
    // Five columns of "head ", then "x;": the template covers columns 5 to 7. The semicolon
    // follows the field, so there is no spacer.
    QCOMPARE(handler->finalCursorPosition(), Penna::Cursor(0, 7));
    // Typed text would replace the selected field.
    f->view->clearSelection();

    switch (change) {
    case 0:
        // Text typed here touches the end of the template and still ends the editing.
        f->view->setCursorPosition(handler->finalCursorPosition());
        type(keys(), QStringLiteral("z"));
        break;
    case 1:
        f->view->setCursorPosition(Penna::Cursor(0, 0));
        type(keys(), QStringLiteral("z"));
        break;
    case 2:
        // Unmodified, the reload asks nothing.
        f->doc->setModified(false);
        QVERIFY(f->doc->documentReload());
        // Replaces the row's empty text: after the reload the document is back to what the file
        // holds, without the template.
        text = QStringLiteral("head ");
        break;
    case 3:
        // Column 5 is the front edge of the field. Text put there belongs to the field, giving
        // "zx", and editing goes on.
        f->view->setCursorPosition(Penna::Cursor(0, 5));
        type(keys(), QStringLiteral("z"));
        break;
    }
    QCOMPARE(f->doc->text(), text);
    QCOMPARE(handler.isNull(), change != 3);
}

void ZazodTemplateHandlerTest::tabAfterLastField()
{
    f.reset(new Fixture(QStringList{QString(), QStringLiteral("after")}));
    f->view->setCursorPosition(Penna::Cursor(0, 0));
    // The template becomes "<x> tail", with its only field at columns 1 to 2 and the final
    // position at column 8.
    QVERIFY(f->view->insertTemplateTextImplementation(Penna::Cursor(0, 0), QStringLiteral("<${a}> tail"),
                                                      valueMap({"a=x"})));
    ZazodTemplateHandler *handler = handlerOf(f->view);
    QVERIFY(handler);
    QCOMPARE(f->doc->line(0), QStringLiteral("<x> tail"));

    // Inside the template after the last field: the final position.
    f->view->setCursorPosition(Penna::Cursor(0, 5));
    sendKey(keys(), Qt::Key_Tab);
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 8));

    // Outside: the key is taken and nothing moves.
    f->view->setCursorPosition(Penna::Cursor(1, 2));
    sendKey(keys(), Qt::Key_Tab);
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(1, 2));
    QCOMPARE(f->doc->line(1), QStringLiteral("after"));
    // Moving the cursor out of the template does not end it; in these tests it takes a change to
    // the text or one of the ending keys.
    QVERIFY(handlerOf(f->view));
}

void ZazodTemplateHandlerTest::secondViewMovesFirstViewsCursor()
{
    ZazodTemplateHandler *handler = insert(QStringLiteral("${a} ${b}"), valueMap({"a=x", "b=y"}));
    QVERIFY(handler);
    // Created after the insertion, so the handler has to watch views that appear while it is at
    // work.
    auto *second = static_cast<ZazodView *>(f->doc->createView(nullptr));
    second->resize(300, 200);
    second->show();
    QVERIFY(QTest::qWaitForWindowExposed(second));
    second->setCursorPosition(Penna::Cursor(0, 0));
    // The key arrives in the second view, but the handler serves the view the template was
    // inserted in: that one goes from the first field to the second, and the second view's cursor
    // stays where it is.
    sendKey(second->focusProxy(), Qt::Key_Tab);
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 2));
    QCOMPARE(selectionOf(f->view), QStringLiteral("0,2-0,3"));
    QCOMPARE(second->cursorPosition(), Penna::Cursor(0, 0));
    delete second;
}

void ZazodTemplateHandlerTest::inactiveUndoManagerChangesIgnored()
{
    ZazodTemplateHandler *handler = insert(QStringLiteral("${a} ${a}"), valueMap({"a=x"}));
    QVERIFY(handler);
    ZazodUndoManager *undo = f->doc->undoManager();
    // Stands for changes that do not come from normal editing. The p goes into the field, but the
    // mirror must not be touched in answer to it.
    undo->setActive(false);
    f->doc->editStart();
    f->doc->insertText(Penna::Cursor(0, 1), QStringLiteral("p"));
    f->doc->editEnd();
    QCOMPARE(f->doc->text(), QStringLiteral("xp x "));
    undo->setActive(true);
    // The field's range has grown with the p, so column 2 is its end and the q still belongs to
    // it. The mirror takes the field's whole text, "xpq", and so catches up on the p it missed.
    f->doc->insertText(Penna::Cursor(0, 2), QStringLiteral("q"));
    QCOMPARE(f->doc->text(), QStringLiteral("xpq xpq "));
}

void ZazodTemplateHandlerTest::destroyedViewReleasesEverything()
{
    f.reset(new Fixture(QStringList{QString()}));
    // The template belongs to this extra view, while the fixture keeps the document alive, so the
    // text can be examined once the view is gone.
    auto *second = static_cast<ZazodView *>(f->doc->createView(nullptr));
    second->setCursorPosition(Penna::Cursor(0, 0));
    QVERIFY(second->insertTemplateTextImplementation(Penna::Cursor(0, 0), QStringLiteral("${a}${b} ${a}"),
                                                     valueMap({"a=x", "b=y"})));
    QPointer<ZazodTemplateHandler> handler = handlerOf(second);
    QVERIFY(handler);
    QCOMPARE(f->doc->text(), QStringLiteral("x y x "));
    delete second;
    QVERIFY(handler.isNull());
    // Both spacers are gone, the one between a and b and the one at the end; the blank in front of
    // the mirror is the template's own and stays.
    QCOMPARE(f->doc->text(), QStringLiteral("xy x"));
    // Nothing of the template reacts any more: the mirror stays as it is.
    f->doc->insertText(Penna::Cursor(0, 1), QStringLiteral("z"));
    QCOMPARE(f->doc->text(), QStringLiteral("xzy x"));

    // The document going first takes its views and their handlers along.
    f.reset(new Fixture(QStringList{QString()}));
    QVERIFY(f->view->insertTemplateTextImplementation(Penna::Cursor(0, 0), QStringLiteral("${a}${b}"),
                                                      valueMap({"a=x", "b=y"})));
    handler = handlerOf(f->view);
    QVERIFY(handler);
    f.reset();
    QVERIFY(handler.isNull());
}

// Checks that a large number of fields still makes a single undo step. Every third of 10000 lines
// has two fields, which makes 3334 lines with 6668 fields in all.
void ZazodTemplateHandlerTest::largeTemplateOneUndoStep()
{
    QString templateString;
    QStringList values;
    for (int name = 0; name < 50; ++name)
        values.append(QStringLiteral("n%1=v%1").arg(name));
    for (int line = 0; line < 10000; ++line) {
        if (line % 3 == 0)
            templateString += QStringLiteral("${n%1} = ${n%2/v/w/};\n").arg(line % 50).arg((line + 7) % 50);
        else
            templateString += QStringLiteral("plain line %1\n").arg(line);
    }
    ZazodTemplateHandler *handler = insert(templateString, valueMap(values));
    QVERIFY(handler);
    // The last line feed opens one more, empty line, hence one above the 10000 written.
    QCOMPARE(f->doc->lines(), 10001);
    QCOMPARE(f->doc->line(0), QStringLiteral("v0 = w7;"));
    // Line numbers divisible by 3 run through all remainders of 50, so each name occurs and has
    // one editable field. The other occurrences are mirrors.
    QCOMPARE(handler->masterRanges().size(), 50);
    // Ends the template first, so that the undo works on the finished text with no handler
    // reacting. The pointer must not be used after this call.
    handler->cleanupAndExit();
    f->doc->undo();
    QCOMPARE(f->doc->text(), QString());
}

// Supplies main() with an application object, which the views need. As the class is declared in a
// source file, its generated meta-object code has to be included at the end, or the test will not
// link.
QTEST_MAIN(ZazodTemplateHandlerTest)

#include "orviktemplatehandlertest.moc"
