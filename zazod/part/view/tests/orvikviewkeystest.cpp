// Keys in the text area: the completion navigation row, Return with and
// without completion, vi input mode's routing, read-only documents, Tab and
// Backtab by the tab-handling setting, AltGr text, Escape through the
// shortcut override, the Shift release, and the event filter's share
// (scroll-bar wheel, keys before shortcuts, drag edge timer, children).

#include "inputfixture.h"

#include "orvikcompletionwidget.h"
#include "orvikglobal.h"

#include <vdirwatch.h>
#include "orvikconfig.h"
#include "orvikviewbar.h"
#include "orvikviinputmodemanager.h"

#include <vscripteddialogresponder.h>
#include <vurl.h>

#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace ViewFixture;
using namespace InputFixture;

namespace
{
// Counts the key presses a widget receives.
class KeyCounter : public QObject
{
public:
    // The filter sits in front of the watched object, so a press is recorded whether or not that
    // object later accepts it. Qt drops the filter by itself when the counter is destroyed, so a
    // counter on the stack may go before the widget it watches.
    explicit KeyCounter(QObject *watched) { watched->installEventFilter(this); }
    QList<QPair<int, Qt::KeyboardModifiers>> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            keys.append(qMakePair(k->key(), k->modifiers()));
        }
        // Returning false lets the event go on to the watched object, so counting does not change
        // how the key is handled.
        return false;
    }
};

// Sends the event that Qt uses to ask a widget whether it wants a key before shortcuts get it, and
// reports the answer: true means the target took the key, false means a shortcut may have it.
bool shortcutOverride(QObject *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::ShortcutOverride, key, modifiers);
    // A key event is constructed as accepted, so without this call an override that nobody handles
    // would be reported as taken.
    event.ignore();
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

void startCompletion(Fixture &f)
{
    // The range is empty, starting and ending at the cursor, so callers must place the cursor
    // before they call this.
    f.view->completionWidget()->startCompletion(Penna::Range(f.view->cursorPosition(), f.view->cursorPosition()),
                                                nullptr);
    // QVERIFY returns from this helper alone: a failure here is recorded, but the calling test
    // goes on with its next statement.
    QVERIFY(f.view->isCompletionActive());
}
}

class ZazodViewKeysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data
    // is not a test of its own but supplies the rows for the slot it is named after, so the two
    // names must be changed together.
    void navigationRow_data();
    void navigationRow();
    void returnRunsCompletion();
    void shiftReturnMakesNewLine();
    void viModeRouting_data();
    void viModeRouting();
    void readOnlyIgnoresEditingKeys();
    void tabHandling_data();
    void tabHandling();
    void backtabWithoutIndentationIsIgnored();
    void altGrTextIsTyped();
    void refusedTextTravelsOn();
    void escapeOrder();
    void escapeInViModeKeepsSelection();
    void shiftReleaseFillsSelectionClipboard();
    void wheelOnScrollBar();
    void plainKeysBeforeFocusChange();
    void dragEdgeTimer();
    void childrenGetTheFilter();
    void windowBlockedSkipsNextCheck_data();
    void windowBlockedSkipsNextCheck();
};

void ZazodViewKeysTest::navigationRow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Holds the name of the one signal the row expects; an empty string means that none of the six
    // may be emitted.
    QTest::addColumn<QString>("signal");

    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier) << QStringLiteral("navigateLeft");
    QTest::newRow("Alt+Right") << int(Qt::Key_Right) << int(Qt::AltModifier) << QStringLiteral("navigateRight");
    QTest::newRow("Alt+Up") << int(Qt::Key_Up) << int(Qt::AltModifier) << QStringLiteral("navigateUp");
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << QStringLiteral("navigateDown");
    QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << QStringLiteral("navigateAccept");
    QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << int(Qt::AltModifier) << QStringLiteral("navigateBack");
    QTest::newRow("Alt+Shift+Left is not in the row")
        << int(Qt::Key_Left) << int(Qt::AltModifier | Qt::ShiftModifier) << QString();
    QTest::newRow("Alt+Enter is not in the row") << int(Qt::Key_Enter) << int(Qt::AltModifier) << QString();
}

void ZazodViewKeysTest::navigationRow()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, signal);

    Fixture f(QStringList{QStringLiteral("text")});
    QSignalSpy left(f.view, &ZazodView::navigateLeft);
    QSignalSpy right(f.view, &ZazodView::navigateRight);
    QSignalSpy up(f.view, &ZazodView::navigateUp);
    QSignalSpy down(f.view, &ZazodView::navigateDown);
    QSignalSpy accept(f.view, &ZazodView::navigateAccept);
    QSignalSpy back(f.view, &ZazodView::navigateBack);
    // Maps the names used in the rows to the spies, so that one loop can check the expected signal
    // and the silence of the other five. The names must match the strings in the data slot
    // exactly, or a row would expect no signal at all.
    const QMap<QString, QSignalSpy *> spies{
        {QStringLiteral("navigateLeft"), &left},     {QStringLiteral("navigateRight"), &right},
        {QStringLiteral("navigateUp"), &up},         {QStringLiteral("navigateDown"), &down},
        {QStringLiteral("navigateAccept"), &accept}, {QStringLiteral("navigateBack"), &back}};

    // The qualified name is needed because the fetched variable key hides the helper function of
    // the same name.
    const bool accepted = InputFixture::key(f.area(), key, Qt::KeyboardModifiers(modifiers));
    // For Alt+Left the spy navigateLeft must count 1 and the others 0. An empty signal name equals
    // no key of the map, so each count must then be 0.
    for (auto it = spies.cbegin(); it != spies.cend(); ++it)
        QCOMPARE(it.value()->count(), it.key() == signal ? 1 : 0);
    // Rows without a signal leave the acceptance open, because such a key may still be used by
    // something other than the navigation row.
    if (!signal.isEmpty())
        QVERIFY2(accepted, "a navigation key is consumed even without a popup");
}

void ZazodViewKeysTest::returnRunsCompletion()
{
    // The same press is tried in both input modes, each with a fresh fixture so that no popup or
    // setting carries over.
    for (bool vi : {false, true}) {
        Fixture f(QStringList{QStringLiteral("text")});
        f.view->config()->setViInputMode(vi);
        startCompletion(f);
        InputFixture::key(f.area(), Qt::Key_Return);
        // Outside vi input mode Return ends the completion, so the expected value is false; in vi
        // input mode the popup stays open. In neither case may Return split the line.
        QCOMPARE(f.view->isCompletionActive(), vi);
        QCOMPARE(f.doc->lines(), 1);
    }
}

void ZazodViewKeysTest::shiftReturnMakesNewLine()
{
    Fixture f(QStringList{QStringLiteral("abcd")});
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, 2)));
    QVERIFY(InputFixture::key(f.area(), Qt::Key_Return, Qt::ShiftModifier));
    QCOMPARE(f.doc->text(), QStringLiteral("ab\ncd"));
    // The keypad's Enter carries KeypadModifier as well, and that extra flag must not keep it from
    // matching Shift+Return. The document goes from two lines to three.
    QVERIFY(InputFixture::key(f.area(), Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier));
    QCOMPARE(f.doc->lines(), 3);
}

void ZazodViewKeysTest::viModeRouting_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("modifiers");
    // True when the press must reach the view a second time through the event queue instead of
    // being typed as text.
    QTest::addColumn<bool>("posted");
    QTest::addColumn<QString>("typed");

    QTest::newRow("insert, plain key is typed")
        << int(ZazodViInputModeManager::InsertMode) << int(Qt::NoModifier) << false << QStringLiteral("\\");
    QTest::newRow("insert, Control key is posted")
        << int(ZazodViInputModeManager::InsertMode) << int(Qt::ControlModifier) << true << QString();
    QTest::newRow("replace, Shift key is typed")
        << int(ZazodViInputModeManager::ReplaceMode) << int(Qt::ShiftModifier) << false << QStringLiteral("\\");
    QTest::newRow("normal, plain key is posted")
        << int(ZazodViInputModeManager::NormalMode) << int(Qt::NoModifier) << true << QString();
    QTest::newRow("visual, Control key is posted")
        << int(ZazodViInputModeManager::VisualMode) << int(Qt::ControlModifier) << true << QString();
}

void ZazodViewKeysTest::viModeRouting()
{
    QFETCH(int, mode);
    QFETCH(int, modifiers);
    QFETCH(bool, posted);
    QFETCH(QString, typed);

    // The document starts empty, so its whole text can be compared with what the key typed.
    Fixture f(QStringList{QString()});
    f.view->config()->setViInputMode(true);
    f.area()->getViInputModeManager()->changeViMode(ZazodViInputModeManager::ViMode(mode));
    // The counter watches the view and not the text area, so it sees just the presses that get as
    // far as the view.
    KeyCounter counter(f.view);

    // A key that no vi table binds, with or without Control.
    InputFixture::key(f.area(), Qt::Key_Backslash, Qt::KeyboardModifiers(modifiers), QStringLiteral("\\"));
    QCOMPARE(f.doc->text(), typed);
    // An ignored key reaches the view at once as it travels to the parents;
    // the copy comes later.
    const int during = counter.keys.size();
    // Posted events wait in the queue until the event loop runs; without this call the copy would
    // not have arrived when the count is compared.
    QCoreApplication::processEvents();
    // The comparison is relative to the count taken before. If the press had already travelled up
    // once, during is 1, so a posted row needs 2 and a typed row must stay at 1.
    QCOMPARE(counter.keys.size(), during + (posted ? 1 : 0));
    if (posted) {
        // The copy is the newest entry, and it must carry the original key and modifiers
        // unchanged.
        QCOMPARE(counter.keys.last().first, int(Qt::Key_Backslash));
        QCOMPARE(counter.keys.last().second, Qt::KeyboardModifiers(modifiers));
    }
}

void ZazodViewKeysTest::readOnlyIgnoresEditingKeys()
{
    Fixture f(QStringList{QStringLiteral("text")});
    // The fixture fills the document first; the editing keys below must then come back unaccepted
    // and leave the text as it was.
    f.doc->setReadWrite(false);
    QSignalSpy left(f.view, &ZazodView::navigateLeft);

    QVERIFY(!InputFixture::key(f.area(), Qt::Key_Return));
    QVERIFY(!InputFixture::key(f.area(), Qt::Key_Tab));
    QVERIFY(!InputFixture::key(f.area(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QCOMPARE(f.doc->text(), QStringLiteral("text"));

    // Navigation changes no text, so its keys are still consumed and still emit their signal in a
    // read-only document.
    QVERIFY(InputFixture::key(f.area(), Qt::Key_Left, Qt::AltModifier));
    QCOMPARE(left.count(), 1);

    startCompletion(f);
    InputFixture::key(f.area(), Qt::Key_Return);
    QVERIFY2(!f.view->isCompletionActive(), "completion still runs in a read-only document");
}

void ZazodViewKeysTest::tabHandling_data()
{
    QTest::addColumn<uint>("handling");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Penna::Range>("selection");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");

    // An invalid range marks the rows without a selection; the test checks isValid() before it
    // uses the range.
    const Penna::Range none = Penna::Range::invalid();
    const uint smart = ZazodDocumentConfig::tabSmart;
    const uint tab = ZazodDocumentConfig::tabInsertsTab;
    const uint indents = ZazodDocumentConfig::tabIndents;
    // With an indentation width of 2, Tab among the leading blanks adds two more in front of the
    // x.
    QTest::newRow("smart, in the leading blanks")
        << smart << QStringLiteral("  x") << none << 1 << QStringLiteral("    x");
    QTest::newRow("smart, on a blank line") << smart << QStringLiteral("  ") << none << 2 << QStringLiteral("    ");
    QTest::newRow("smart, after the first non-blank")
        << smart << QStringLiteral("ab") << none << 1 << QStringLiteral("a\tb");
    // The selection outweighs the cursor's place in the text: both touched lines are indented by
    // two, and no selected text is replaced by a tab.
    QTest::newRow("smart, selection over lines, cursor in the text")
        << smart << QStringLiteral("ab\ncd") << Penna::Range(0, 1, 1, 1) << 1 << QStringLiteral("  ab\n  cd");
    // The tab goes in at column 1, between the two blanks, although this is the spot where the
    // smart setting would indent.
    QTest::newRow("always a tab") << tab << QStringLiteral("  x") << none << 1 << QStringLiteral(" \t x");
    // The cursor stands between a and b, yet the blanks go to the start of the line and not to the
    // cursor.
    QTest::newRow("always indents") << indents << QStringLiteral("ab") << none << 1 << QStringLiteral("  ab");
}

void ZazodViewKeysTest::tabHandling()
{
    QFETCH(uint, handling);
    QFETCH(QString, text);
    QFETCH(Penna::Range, selection);
    QFETCH(int, column);
    QFETCH(QString, expected);

    Fixture f(text.split(QLatin1Char('\n')));
    // Tab handling is a setting of every document.
    ZazodDocumentConfig::global()->setTabHandling(handling);
    ZazodDocumentConfig *config = f.doc->config();
    // With tab replacement on, the rows that expect a real tab character would get spaces instead.
    config->setReplaceTabsDyn(false);
    config->setIndentationWidth(2);
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(selection.isValid() ? selection.end().line() : 0, column)));
    if (selection.isValid())
        f.view->setSelection(selection);

    QVERIFY2(InputFixture::key(f.area(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")), "Tab is consumed");
    QCOMPARE(f.doc->text(), expected);
}

void ZazodViewKeysTest::backtabWithoutIndentationIsIgnored()
{
    Fixture f(QStringList{QStringLiteral("  ab")});
    ZazodDocumentConfig::global()->setTabHandling(ZazodDocumentConfig::tabInsertsTab);
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, 3)));
    // When Tab just inserts a tab, Backtab has nothing to undo, so the key must come back
    // unaccepted for others to use.
    QVERIFY(!InputFixture::key(f.area(), Qt::Key_Backtab, Qt::ShiftModifier));
    QCOMPARE(f.doc->text(), QStringLiteral("  ab"));

    ZazodDocumentConfig::global()->setTabHandling(ZazodDocumentConfig::tabIndents);
    // With a width of 2, one step back removes both leading blanks.
    f.doc->config()->setIndentationWidth(2);
    QVERIFY(InputFixture::key(f.area(), Qt::Key_Backtab, Qt::ShiftModifier));
    QCOMPARE(f.doc->text(), QStringLiteral("ab"));
}

void ZazodViewKeysTest::altGrTextIsTyped()
{
    Fixture f(QStringList{QString()});
    // Windows reports AltGr as Control and Alt together, so this pair must count as typing when
    // the key brings text.
    QVERIFY(InputFixture::key(f.area(), Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@")));
    QCOMPARE(f.doc->text(), QStringLiteral("@"));
    // Control alone never types (Ctrl+Q is no shortcut of the view's actions).
    QVERIFY(!InputFixture::key(f.area(), Qt::Key_Q, Qt::ControlModifier, QStringLiteral("q")));
    QCOMPARE(f.doc->text(), QStringLiteral("@"));
}

void ZazodViewKeysTest::refusedTextTravelsOn()
{
    Fixture f(QStringList{QString()});
    // A control character is no printable text.
    QVERIFY(!InputFixture::key(f.area(), Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x07))));
    QCOMPARE(f.doc->text(), QString());
}

// Each Escape undoes one layer and is accepted for it: first the completion, then the bottom bar,
// then the selection. The selection is set at the start so that the first two steps can show that
// they leave it alone.
void ZazodViewKeysTest::escapeOrder()
{
    Fixture f(QStringList{QStringLiteral("some text")});
    f.view->config()->setPersistentSelection(false);
    const Penna::Range selection(0, 0, 0, 4);
    f.view->setSelection(selection);

    startCompletion(f);
    QVERIFY(shortcutOverride(f.area(), Qt::Key_Escape));
    QVERIFY(!f.view->isCompletionActive());
    QCOMPARE(f.view->selectionRange(), selection);

    auto *barWidget = new ZazodViewBarWidget(false);
    f.view->bottomViewBar()->addBarWidget(barWidget);
    f.view->bottomViewBar()->showBarWidget(barWidget);
    // Makes sure the bar was really shown, or the check after the next Escape would pass without
    // having hidden anything.
    QVERIFY(f.view->bottomViewBar()->isVisible());
    QVERIFY(shortcutOverride(f.area(), Qt::Key_Escape));
    QVERIFY(!f.view->bottomViewBar()->isVisible());
    QCOMPARE(f.view->selectionRange(), selection);

    QVERIFY(shortcutOverride(f.area(), Qt::Key_Escape));
    QVERIFY(!f.view->selection());

    QVERIFY2(!shortcutOverride(f.area(), Qt::Key_Escape), "with nothing to do the host's shortcut runs");

    // A persistent selection is not Escape's to clear, so the key is left for the host and the
    // selection stays.
    f.view->config()->setPersistentSelection(true);
    f.view->setSelection(selection);
    QVERIFY(!shortcutOverride(f.area(), Qt::Key_Escape));
    QVERIFY(f.view->selection());
}

void ZazodViewKeysTest::escapeInViModeKeepsSelection()
{
    Fixture f(QStringList{QStringLiteral("some text")});
    f.view->config()->setViInputMode(true);
    f.view->setSelection(Penna::Range(0, 0, 0, 4));
    // In vi input mode the key is claimed from the shortcuts, but the selection is not cleared on
    // the way as it is in the other mode.
    QVERIFY(shortcutOverride(f.area(), Qt::Key_Escape));
    QVERIFY(f.view->selection());
}

void ZazodViewKeysTest::shiftReleaseFillsSelectionClipboard()
{
    if (!QApplication::clipboard()->supportsSelection())
        QSKIP("no selection clipboard on this platform (the run on an X server checks it)");

    Fixture f(QStringList{QStringLiteral("hello world")});
    // Two selecting steps from the start of the line cover "he", the text expected in the
    // selection clipboard at the end.
    f.area()->cursorNextChar(true);
    f.area()->cursorNextChar(true);
    InputFixture::key(f.area(), Qt::Key_Right, Qt::ShiftModifier, QString(), QEvent::KeyRelease);
    // The release of Shift itself comes with Shift still in its state, as
    // the window system reports it; the event's modifiers() then leave it out.
    InputFixture::key(f.area(), Qt::Key_Shift, Qt::ShiftModifier, QString(), QEvent::KeyRelease);
    QCOMPARE(QApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("he"));
}

void ZazodViewKeysTest::wheelOnScrollBar()
{
    Fixture f(numberedLines(200));
    // Ten rows for 200 lines give the scroll bar a range; without one the wheel would have nothing
    // to move.
    f.setRows(10);
    QScrollBar *bar = f.area()->verticalScrollBar();
    QVERIFY2(bar->maximum() > bar->minimum(),
             qPrintable(QStringLiteral("range %1 to %2").arg(bar->minimum()).arg(bar->maximum())));

    // An angle delta of 120 is one notch of a common wheel, and the negative sign turns it towards
    // the end of the document.
    QWheelEvent wheel(QPointF(2, 2), bar->mapToGlobal(QPoint(2, 2)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    QCOMPARE(f.area()->startLine(), QApplication::wheelScrollLines());
}

void ZazodViewKeysTest::plainKeysBeforeFocusChange()
{
    Fixture f(QStringList{QString()});
    ZazodDocumentConfig::global()->setTabHandling(ZazodDocumentConfig::tabInsertsTab);
    f.doc->config()->setReplaceTabsDyn(false);
    // Gives Tab another widget to move the focus to; without one, the last check would prove
    // nothing.
    auto *edit = new QLineEdit(f.view);
    edit->show();
    f.area()->setFocus();
    QApplication::setActiveWindow(f.view);
    QVERIFY(QTest::qWaitForWindowActive(f.view));
    // The focus is set again because activating the window may have handed it to another widget.
    f.area()->setFocus();

    // QWidget treats Tab as a focus change before keyPressEvent is called, so the text area has to
    // catch the key earlier for it to be typed.
    QTest::keyClick(f.area(), Qt::Key_Tab);
    QCOMPARE(f.doc->text(), QStringLiteral("\t"));
    QVERIFY2(!edit->hasFocus(), "Tab reached the text area instead of moving the focus");
}

void ZazodViewKeysTest::dragEdgeTimer()
{
    Fixture f(numberedLines(50));
    // The drag events keep just a pointer to this data, so it must outlive them.
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    const auto moveTo = [&](const QPoint &p) {
        QDragMoveEvent move(p, Qt::CopyAction | Qt::MoveAction, &mime, Qt::NoButton, Qt::NoModifier);
        // The toolkit delivers drag events only while it runs a drag; the
        // filter sees them first.
        f.area()->eventFilter(f.area(), &move);
    };

    const QPoint middle(f.area()->width() / 2, f.area()->height() / 2);
    moveTo(middle);
    QVERIFY(!f.area()->dragScrollTimer().isActive());
    moveTo(QPoint(16, 16));
    QVERIFY2(!f.area()->dragScrollTimer().isActive(), "16 pixels in is still inside");
    // Five pixels from the bottom is within the scrolling margin, while x stays in the middle so
    // that no side edge can be the cause.
    moveTo(QPoint(middle.x(), f.area()->height() - 5));
    QVERIFY(f.area()->dragScrollTimer().isActive());
    QCOMPARE(f.area()->dragScrollTimer().interval(), 30);

    // Leaving has to stop the timer, or the text would go on scrolling with no drag over it.
    QDragLeaveEvent leave;
    f.area()->eventFilter(f.area(), &leave);
    QVERIFY(!f.area()->dragScrollTimer().isActive());
}

void ZazodViewKeysTest::childrenGetTheFilter()
{
    Fixture f(QStringList{QStringLiteral("some text")});
    f.view->config()->setPersistentSelection(false);
    // The child is created after the text area is complete, so Escape sent to it must work for
    // widgets that are added later.
    auto *child = new QWidget(f.area());
    f.view->setSelection(Penna::Range(0, 0, 0, 4));
    QVERIFY(shortcutOverride(child, Qt::Key_Escape));
    QVERIFY(!f.view->selection());

    // Taking the child out of the text area must end that handling. It also leaves the child
    // without an owner, which is why the test deletes it.
    child->setParent(nullptr);
    // The first Escape cleared the selection, so it is set again; otherwise the last check would
    // have nothing to find.
    f.view->setSelection(Penna::Range(0, 0, 0, 4));
    QVERIFY(!shortcutOverride(child, Qt::Key_Escape));
    QVERIFY(f.view->selection());
    delete child;
}

void ZazodViewKeysTest::windowBlockedSkipsNextCheck_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("visible text area") << true;
    QTest::newRow("hidden text area") << false;
}

void ZazodViewKeysTest::windowBlockedSkipsNextCheck()
{
    QFETCH(bool, visible);

    // The directory watch is paused so that the state set by hand below is what the check works
    // with, and not a report about the new file.
    ZazodGlobal::self()->dirWatch()->stopScan();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("blocked.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("text\n");
    file.close();

    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    auto *view = new ZazodView(&doc, nullptr);
    if (visible) {
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }
    doc.setModifiedOnDiskWarning(true);
    doc.setModifiedOnDisk(Penna::ModificationInterface::OnDiskModified);

    // A modal dialog opens: the focus that comes back comes from it.
    QEvent blocked(QEvent::WindowBlocked);
    // The event is sent straight to the text area, so no real dialog has to open.
    QApplication::sendEvent(view->viewInternal(), &blocked);

    VScriptedDialogResponder responder;
    if (!visible)
        responder.expect(VDialogResponder::Dialog, 4, QStringLiteral("ZazodModOnHdPrompt"));
    doc.slotModifiedOnDisk();
    // While the text area is visible, the block makes the next check pass without a prompt, so 0
    // requests are expected. While it is hidden, the block has no such effect and the one expected
    // prompt comes.
    QCOMPARE(responder.requests().size(), visible ? 0 : 1);
    ZazodGlobal::self()->dirWatch()->startScan(false);
}

QTEST_MAIN(ZazodViewKeysTest)

#include "orvikviewkeystest.moc"
