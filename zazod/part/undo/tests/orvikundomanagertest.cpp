// The undo manager: steps from transactions, merging and safe points, undo
// and redo with cursor and selection, the saved state and the line markers.

#include "documentfixture.h"
#include "orvikundogroup.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace DocumentFixture;

// Drives a document and its view through scripts of typed keys or direct edit calls and compares
// step counts, line texts, line markers and the modified state with the expected ones. play turns
// a script into key actions, each _data function feeds rows to the test of the same name, and each
// test builds its own document, so no history passes from one to the next. QTest::ignoreMessage
// serves as a check as well: a test fails when the announced message does not come, so the debug
// lines of updateModified show how it judged the saved state.
class ZazodUndoManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void steps_data();
    void steps();
    void typedItems();
    void backspacesAndDeletes();
    void refusedEditLeavesHistory_data();
    void refusedEditLeavesHistory();
    void newEditDropsRedo();
    void cursorAndSelection_data();
    void cursorAndSelection();
    void savedState_data();
    void savedState();
    void reusedGroupIdentity();
    void lineMarkers_data();
    void lineMarkers();
    void markersAfterSave();
    void mergeAllEdits_data();
    void mergeAllEdits();
    void inactiveWithOpenGroup();
    void undoRedoRoundTrip_data();
    void undoRedoRoundTrip();
    void exclusiveEditSignals();
    void readOnlyKeepsHistory();
};

void ZazodUndoManagerTest::initTestCase()
{
    // The debug output has to be on: tests below wait for the Pattern lines of updateModified and
    // fail when they do not arrive.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13020.debug=true"));
}

// Runs a little script on a view: letters are typed, '>' is Enter, '<' is
// Backspace, '#' moves the cursor one column left and back (a plain cursor
// movement between edits).
static void play(ZazodView *view, const QString &script)
{
    for (const QChar c : script) {
        if (c == QLatin1Char('>')) {
            enter(view);
        } else if (c == QLatin1Char('<')) {
            backspace(view);
        } else if (c == QLatin1Char('#')) {
            // Both moves happen outside a transaction, so undoCancel makes the last step a safe
            // point and the next letter starts a new step. At column 0 qMax keeps the target on
            // the line and the cursor stays where it is.
            const Penna::Cursor at = view->cursorPosition();
            view->setCursorPosition(Penna::Cursor(at.line(), qMax(0, at.column() - 1)));
            view->setCursorPosition(at);
        } else {
            type(view, QString(c));
        }
    }
}

void ZazodUndoManagerTest::steps_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("steps");

    // The counts follow from merge: steps of one kind join until a safe point or another kind
    // comes between. "ab>cd" gives insert, wrap, insert, so 3; in "a>>" the two wraps join, so 2;
    // "abc<<" is one insert step and one remove step.
    QTest::newRow("a word") << "hello" << 1;
    QTest::newRow("cursor move between") << "hel#lo" << 2;
    QTest::newRow("line break between") << "ab>cd" << 3;
    QTest::newRow("two line breaks") << "a>>" << 2;
    QTest::newRow("typing then backspaces") << "abc<<" << 2;
}

void ZazodUndoManagerTest::steps()
{
    QFETCH(QString, script);
    QFETCH(int, steps);

    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    play(view, script);
    QCOMPARE(doc.undoCount(), steps);

    // Undoing every step brings back the empty document.
    for (int i = 0; i < steps; ++i)
        doc.undo();
    QCOMPARE(linesOf(doc), QStringList{QString()});
    // Undone steps are kept for redo one by one, so their number matches the steps taken back.
    QCOMPARE(doc.redoCount(), steps);
}

void ZazodUndoManagerTest::typedItems()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("0123456789ab")});
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    view->setCursorPosition(Penna::Cursor(0, 5));
    play(view, QStringLiteral("abc"));
    QCOMPARE(doc.undoCount(), 1);
    const ZazodUndoGroup *group = doc.undoManager()->undoGroups().last();
    // Merging works on two levels: the three letters are three transactions joined into one group,
    // and their items, at columns 5, 6 and 7, are joined into a single one that starts at 5.
    QCOMPARE(group->items().size(), 1);
    auto *item = dynamic_cast<ZazodEditInsertTextUndo *>(group->items().first());
    QVERIFY(item);
    QCOMPARE(item->col(), 5);
    QCOMPARE(item->text(), QStringLiteral("abc"));

    // Typing at column 9 next (no cursor movement signal reaches the
    // manager inside the transaction) lands in the same step but its own item.
    doc.editStart();
    doc.editInsertText(0, 9, QStringLiteral("x"));
    doc.editEnd();
    QCOMPARE(doc.undoCount(), 1);
    // "abc" ends at column 8, so an insert at 9 does not continue it. The group still takes it,
    // since both are inserts, but the items stay apart.
    QCOMPARE(doc.undoManager()->undoGroups().last()->items().size(), 2);
}

void ZazodUndoManagerTest::backspacesAndDeletes()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("01234567890")});
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    view->setCursorPosition(Penna::Cursor(0, 8));
    play(view, QStringLiteral("<<<"));
    QCOMPARE(doc.undoCount(), 1);
    const ZazodUndoGroup *group = doc.undoManager()->undoGroups().last();
    QCOMPARE(group->items().size(), 1);
    auto *item = dynamic_cast<ZazodEditRemoveTextUndo *>(group->items().first());
    QVERIFY(item);
    // Backspace from column 8 removes "7", "6" and "5" in turn. The merged item has to move its
    // column down to 5 and put each new character in front, or undo would insert the text reversed
    // or in the wrong place.
    QCOMPARE(item->col(), 5);
    QCOMPARE(item->text(), QStringLiteral("567"));

    // Deletes at one column stay separate items.
    doc.undoManager()->undoSafePoint();
    // After the safe point these deletes open a new step; without it they would join the
    // backspaces, being removals as well. The line is now "01234890" with the cursor at 5, so they
    // take "8" and "9", both at column 5.
    del(view);
    del(view);
    const ZazodUndoGroup *deletes = doc.undoManager()->undoGroups().last();
    QCOMPARE(deletes->items().size(), 2);
    QCOMPARE(doc.line(0), QStringLiteral("012340"));
}

void ZazodUndoManagerTest::refusedEditLeavesHistory_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("insert on a missing line") << 0;
    QTest::newRow("remove at the line end") << 1;
    QTest::newRow("unwrap of the last line") << 2;
    QTest::newRow("remove lines beyond the end") << 3;
    QTest::newRow("negative column") << 4;
    QTest::newRow("read-only document") << 5;
}

void ZazodUndoManagerTest::refusedEditLeavesHistory()
{
    QFETCH(int, kind);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc"), QStringLiteral("def")});
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    play(view, QStringLiteral("x"));
    // Leaves one step to redo and none to undo. That is the sensitive state, because recording
    // even one item would discard the redo list.
    doc.undo();
    QCOMPARE(doc.undoCount(), 0);
    QCOMPARE(doc.redoCount(), 1);

    // Created after the setup, so it counts only signals caused by the refused edit.
    QSignalSpy undoChanged(&doc, &ZazodDocument::undoChanged);
    doc.editStart();
    bool ok = true;
    switch (kind) {
    case 0:
        ok = doc.editInsertText(7, 0, QStringLiteral("x"));
        break;
    case 1:
        // Column 3 is the end of "abc", so there is nothing to remove.
        ok = doc.editRemoveText(0, 3, 1);
        break;
    case 2:
        ok = doc.editUnWrapLine(1);
        break;
    case 3:
        ok = doc.editRemoveLines(1, 2);
        break;
    case 4:
        ok = doc.editInsertText(0, -1, QStringLiteral("x"));
        break;
    case 5:
        // Switched inside the open transaction, so the group is already there and has to be
        // dropped as empty by editEnd.
        doc.setReadWrite(false);
        ok = doc.editWrapLine(0, 1);
        break;
    }
    doc.editEnd();
    QVERIFY(!ok);
    QCOMPARE(doc.undoCount(), 0);
    QCOMPARE(doc.redoCount(), 1);
    // An empty group is deleted without touching the undo list, so no undoChanged may be seen.
    QCOMPARE(undoChanged.count(), 0);
    QCOMPARE(linesOf(doc), (QStringList{QStringLiteral("abc"), QStringLiteral("def")}));
}

void ZazodUndoManagerTest::newEditDropsRedo()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    play(view, QStringLiteral("ab>cd"));
    doc.undo();
    doc.undo();
    // The script makes three steps; undoing "cd" and the line break leaves "ab" and two steps to
    // redo.
    QCOMPARE(doc.redoCount(), 2);
    play(view, QStringLiteral("z"));
    QCOMPARE(doc.redoCount(), 0);
    // With the redo list empty this returns at once, so the text stays "abz".
    doc.redo();
    QCOMPARE(linesOf(doc), QStringList{QStringLiteral("abz")});
}

void ZazodUndoManagerTest::cursorAndSelection_data()
{
    QTest::addColumn<Penna::Range>("selection");
    QTest::newRow("no selection") << Penna::Range::invalid();
    QTest::newRow("a selection") << Penna::Range(0, 1, 0, 3);
}

void ZazodUndoManagerTest::cursorAndSelection()
{
    QFETCH(Penna::Range, selection);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abcdef")});
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    view->setCursorPosition(Penna::Cursor(0, 3));
    // The manager reads cursor and selection when the group opens, so both must be set before
    // editStart to become the state that undo restores.
    view->setSelection(selection);

    // The step removes the selection and leaves the cursor elsewhere.
    doc.editStart();
    doc.editInsertText(0, 6, QStringLiteral("gh"));
    view->removeSelection();
    view->setCursorPosition(Penna::Cursor(0, 8));
    // Still inside the transaction: editEnd stores this cursor and selection as the state after
    // the step, which redo brings back.
    view->setSelection(Penna::Range(0, 6, 0, 8));
    doc.editEnd();

    // Moves the view away from both stored states, so that the comparisons below can only hold if
    // undo and redo really set them.
    view->setCursorPosition(Penna::Cursor(0, 0));
    view->removeSelection();
    doc.undo();
    QCOMPARE(view->cursorPosition(), Penna::Cursor(0, 3));
    QCOMPARE(view->selectionRange(), selection);

    doc.redo();
    QCOMPARE(view->cursorPosition(), Penna::Cursor(0, 8));
    QCOMPARE(view->selectionRange(), Penna::Range(0, 6, 0, 8));
}

void ZazodUndoManagerTest::savedState_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<bool>("modified");

    // t types a step, s saves, u undoes, r redoes.
    QTest::newRow("new, type, undo") << "tu" << 93 << false;
    // The second step is undone and the saved one is last again: 8 for the redo list empty at the
    // save plus 16 for the matching undo serial gives 24.
    QTest::newRow("type, save, type, undo") << "tstu" << 24 << false;
    QTest::newRow("type, save, undo") << "tsu" << 105 << true;
    // Undo gives 105 as in the row above; redo puts the saved step back with an empty redo list,
    // so 2 + 8 + 16 + 128 = 154.
    QTest::newRow("type, save, undo, redo") << "tsur" << 154 << false;
    // Nothing was saved but the empty start, and one step is left in each list. Only the two flags
    // from that start are set, and 12 is not among the listed patterns.
    QTest::newRow("type, type, undo") << "ttu" << 4 + 8 << true;
}

void ZazodUndoManagerTest::savedState()
{
    QFETCH(QString, script);
    QFETCH(int, pattern);
    QFETCH(bool, modified);

    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        const bool last = i == script.size() - 1;
        if (last) {
            // For the last letter the exact pattern is expected; earlier undos and redos only have
            // to print some pattern, which keeps the rows short.
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Pattern: %1").arg(pattern)));
            if (!modified)
                QTest::ignoreMessage(QtDebugMsg, "setting modified to false!");
        } else if (c == QLatin1Char('u') || c == QLatin1Char('r')) {
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
        }
        switch (c.toLatin1()) {
        case 't':
            // The cursor movement makes each t a step of its own; plain typing would merge into
            // the step before and spoil the patterns.
            play(view, QStringLiteral("#x"));
            break;
        case 's':
            save(doc);
            break;
        case 'u':
            doc.undo();
            break;
        case 'r':
            doc.redo();
            break;
        }
    }
    QCOMPARE(doc.isModified(), modified);
}

void ZazodUndoManagerTest::reusedGroupIdentity()
{
    // The saved step is discarded by a new edit; the groups made later must
    // never count as the saved one, whatever memory they reuse.
    for (int round = 0; round < 8; ++round) {
        // Several rounds give the allocator chances to hand the new group the memory of the
        // deleted one.
        ZazodDocument doc;
        auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
        play(view, QStringLiteral("a"));
        save(doc);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
        doc.undo();
        play(view, QStringLiteral("#b"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
        doc.undo();
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
        doc.redo();
        // After the redo the undo list ends in the step for "b" and the saved serial is that of
        // "a", so the pattern is 2 + 8 + 128 = 138. If the two groups counted as the same, 16
        // would be added and 154 would wrongly mark the document unmodified.
        QVERIFY2(doc.isModified(), "the text \"b\" differs from the saved \"a\"");
    }
}

void ZazodUndoManagerTest::lineMarkers_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("afterUndo");

    // The document is "abcdef" / "ghi", freshly loaded.
    QTest::newRow("insert into an untouched line") << "insert" << "S";
    QTest::newRow("split at column 0") << "wrap0" << "";
    QTest::newRow("split at column 3") << "wrap3" << "S";
    QTest::newRow("join with the next line") << "unwrap" << "S";
}

void ZazodUndoManagerTest::lineMarkers()
{
    QFETCH(QString, edit);
    QFETCH(QString, afterUndo);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abcdef"), QStringLiteral("ghi")});
    doc.editStart();
    if (edit == QLatin1String("insert"))
        doc.editInsertText(0, 2, QStringLiteral("x"));
    else if (edit == QLatin1String("wrap0"))
        doc.editWrapLine(0, 0);
    else if (edit == QLatin1String("wrap3"))
        doc.editWrapLine(0, 3);
    else if (edit == QLatin1String("unwrap"))
        doc.editUnWrapLine(0);
    doc.editEnd();
    QCOMPARE(lineState(doc, 0), QStringLiteral("M"));

    // The undo returns to the freshly filled document, which was never changed before this step,
    // so updateModified has to report it as unmodified.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    QTest::ignoreMessage(QtDebugMsg, "setting modified to false!");
    doc.undo();
    QCOMPARE(linesOf(doc), (QStringList{QStringLiteral("abcdef"), QStringLiteral("ghi")}));
    QCOMPARE(lineState(doc, 0), afterUndo);
}

void ZazodUndoManagerTest::markersAfterSave()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc"), QStringLiteral("def")});
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    view->setCursorPosition(Penna::Cursor(1, 3));
    play(view, QStringLiteral("x"));
    save(doc);
    QCOMPARE(lineState(doc, 1), QStringLiteral("S"));

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    doc.undo();
    QCOMPARE(lineState(doc, 1), QStringLiteral("M"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    QTest::ignoreMessage(QtDebugMsg, "setting modified to false!");
    doc.redo();
    QCOMPARE(lineState(doc, 1), QStringLiteral("S"));
    QCOMPARE(lineState(doc, 0), QString());
}

void ZazodUndoManagerTest::mergeAllEdits_data()
{
    QTest::addColumn<bool>("moveCursor");
    QTest::addColumn<int>("steps");
    QTest::newRow("cursor still") << false << 1;
    QTest::newRow("cursor moved between") << true << 2;
}

void ZazodUndoManagerTest::mergeAllEdits()
{
    QFETCH(bool, moveCursor);
    QFETCH(int, steps);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc"), QStringLiteral("def")});
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    play(view, QStringLiteral("1"));
    QCOMPARE(doc.undoCount(), 1);

    doc.setUndoMergeAllEdits(true);
    doc.editStart();
    doc.editInsertText(0, 0, QStringLiteral("x"));
    doc.editEnd();
    doc.editStart();
    doc.editWrapLine(1, 1);
    doc.editEnd();
    // A move outside a transaction sets a safe point, and merge honours it even with all edits
    // allowed to merge, so the removal becomes a second step.
    if (moveCursor)
        view->setCursorPosition(Penna::Cursor(1, 0));
    doc.editStart();
    doc.editRemoveText(0, 0, 2);
    doc.editEnd();
    doc.setUndoMergeAllEdits(false);

    // One step for the typed "1" plus those made in merge mode. The insert of "x" is of the same
    // kind as the "1" and would join its step, so the count also requires that switching the mode
    // on ends that step.
    QCOMPARE(doc.undoCount(), 1 + steps);
    // The step after it stays apart.
    play(view, QStringLiteral("z"));
    QCOMPARE(doc.undoCount(), 2 + steps);
}

void ZazodUndoManagerTest::inactiveWithOpenGroup()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc")});
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));

    doc.editStart();
    doc.editInsertText(0, 0, QStringLiteral("x"));
    // Only stops new groups from opening. The group of this transaction stays open, so "y" is
    // recorded into it, and editEnd returns without closing it.
    doc.undoManager()->setActive(false);
    doc.editInsertText(0, 0, QStringLiteral("y"));
    doc.editEnd();
    QVERIFY(doc.undoManager()->openGroup());

    // With recording off this opens no group, yet the old one still collects "z".
    doc.editStart();
    doc.editInsertText(0, 0, QStringLiteral("z"));
    doc.editEnd();
    doc.undoManager()->setActive(true);
    // The cursor moved along with the inserts at it; type at the start again.
    view->setCursorPosition(Penna::Cursor(0, 0));
    // Recording is on again, so the editStart of this letter first closes the group with "x", "y"
    // and "z" as a step and then opens its own.
    play(view, QStringLiteral("#w"));
    QCOMPARE(doc.line(0), QStringLiteral("wzyxabc"));

    // Undoing every step restores the text: nothing was lost on the way.
    while (doc.undoCount() > 0) {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
        // Only the undo of the oldest step gets back to the unmodified start; expecting the
        // message earlier would fail the test.
        if (doc.undoCount() == 1)
            QTest::ignoreMessage(QtDebugMsg, "setting modified to false!");
        doc.undo();
    }
    QCOMPARE(doc.line(0), QStringLiteral("abc"));
    QVERIFY(!doc.undoManager()->openGroup());
}

void ZazodUndoManagerTest::undoRedoRoundTrip_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("insert past the end") << "insert";
    QTest::newRow("remove") << "remove";
    QTest::newRow("wrap") << "wrap";
    QTest::newRow("wrap onto the next line") << "wrapjoin";
    QTest::newRow("unwrap") << "unwrap";
    QTest::newRow("insert line") << "insertline";
    QTest::newRow("remove lines") << "removelines";
    QTest::newRow("remove the last lines") << "removelast";
    QTest::newRow("remove all lines") << "removeall";
}

void ZazodUndoManagerTest::undoRedoRoundTrip()
{
    QFETCH(QString, operation);

    const QStringList original{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                               QStringLiteral("four")};
    ZazodDocument doc;
    fill(doc, original);
    doc.editStart();
    // Column 6 lies past the end of "two", which has 3 characters, so undo must also take back
    // whatever fills the gap.
    if (operation == QLatin1String("insert"))
        doc.editInsertText(1, 6, QStringLiteral("x"));
    else if (operation == QLatin1String("remove"))
        doc.editRemoveText(2, 1, 3);
    else if (operation == QLatin1String("wrap"))
        doc.editWrapLine(2, 2);
    else if (operation == QLatin1String("wrapjoin"))
        doc.editWrapLine(1, 1, false);
    else if (operation == QLatin1String("unwrap"))
        doc.editUnWrapLine(1);
    else if (operation == QLatin1String("insertline"))
        doc.editInsertLine(4, QStringLiteral("five"));
    else if (operation == QLatin1String("removelines"))
        doc.editRemoveLines(1, 2);
    else if (operation == QLatin1String("removelast"))
        doc.editRemoveLines(2, 3);
    else if (operation == QLatin1String("removeall"))
        doc.editRemoveLines(0, 3);
    doc.editEnd();
    const QStringList edited = linesOf(doc);
    // An edit that was refused would make the comparison after undo hold without testing anything.
    QVERIFY2(edited != original,
             qPrintable(QStringLiteral("the edit left the lines as they were: %1").arg(edited.join(QLatin1Char('|')))));

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    QTest::ignoreMessage(QtDebugMsg, "setting modified to false!");
    doc.undo();
    QCOMPARE(linesOf(doc), original);
    // The text alone is not enough: the history must also see that it is back at its unmodified
    // start.
    QVERIFY(!doc.isModified());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    doc.redo();
    QCOMPARE(linesOf(doc), edited);
    QVERIFY(doc.isModified());
}

void ZazodUndoManagerTest::exclusiveEditSignals()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    play(view, QStringLiteral("ab"));

    QSignalSpy start(&doc, &ZazodDocument::exclusiveEditStart);
    QSignalSpy end(&doc, &ZazodDocument::exclusiveEditEnd);
    QSignalSpy undoChanged(&doc, &ZazodDocument::undoChanged);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    QTest::ignoreMessage(QtDebugMsg, "setting modified to false!");
    doc.undo();
    QCOMPARE(start.count(), 1);
    QCOMPARE(end.count(), 1);
    // One signal for each undo, although the replay opens and closes a document transaction of its
    // own: undoChanged comes from undoEnd, and with recording off no group is appended.
    QCOMPARE(undoChanged.count(), 1);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    doc.redo();
    QCOMPARE(start.count(), 2);
    QCOMPARE(end.count(), 2);
    QCOMPARE(undoChanged.count(), 2);
    // Undo and redo left no steps of their own.
    QCOMPARE(doc.undoCount(), 1);
    QCOMPARE(doc.redoCount(), 0);
}

void ZazodUndoManagerTest::readOnlyKeepsHistory()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    play(view, QStringLiteral("ab>c"));
    doc.undo();
    // "ab", the line break and "c" are three steps; one is undone, so both lists hold something
    // that a refused call could wrongly move.
    QCOMPARE(doc.undoCount(), 2);
    QCOMPARE(doc.redoCount(), 1);

    doc.setReadWrite(false);
    QSignalSpy start(&doc, &ZazodDocument::exclusiveEditStart);
    doc.undo();
    doc.redo();
    // undo and redo return before they send their start signals, so no exclusive edit may begin.
    QCOMPARE(start.count(), 0);
    QCOMPARE(doc.undoCount(), 2);
    QCOMPARE(doc.redoCount(), 1);

    // Writable again, the history still fits the text.
    doc.setReadWrite(true);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    doc.redo();
    QCOMPARE(linesOf(doc), (QStringList{QStringLiteral("ab"), QStringLiteral("c")}));
    // Three undos print three patterns, but only the last one reaches the empty start and reports
    // it as unmodified.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    QTest::ignoreMessage(QtDebugMsg, "setting modified to false!");
    doc.undo();
    doc.undo();
    doc.undo();
    QCOMPARE(linesOf(doc), QStringList{QString()});
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it for the meta-object to be linked.
QTEST_MAIN(ZazodUndoManagerTest)
#include "orvikundomanagertest.moc"
