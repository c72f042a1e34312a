// The search bar: its two forms, options and histories shared through the
// global view settings, incremental search, pattern validity, highlights,
// messages, the pattern assistant and the search and replace operations.

#include "orvikincrementalsearchbar.h"
#include "orviklongoperation.h"
#include "orvikpowersearchbar.h"
#include "orviksearchbar.h"
#include "orvikundomanager.h"
#include "orvikrendererconfig.h"
#include "orvikviewbar.h"
#include "viewfixture.h"

#include <vcolorscheme.h>
#include <vcompletion.h>
#include <vmenu.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>

#include <penna/message.h>
#include <penna/movingrange.h>

#include <QClipboard>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>

using namespace ViewFixture;
using R = Penna::Range;
using C = Penna::Cursor;

// Drives the search bar through its two forms and checks what comes out: the document's text, the
// view's selection and cursor, highlights, messages, field colours and the shared histories. A
// typical test builds a document and view into the fixture, takes the bar from the view, sets mode
// and patterns, runs an operation and reads the result back through the helpers below. Settings,
// histories and the remembered dialog answer are global, so init() resets them before a test, and
// cleanup() drops the fixture and the pacing. Dialogs are answered by a scripted responder that
// has to exist, with its answers queued, before the call that opens them. The tests of cancelling
// post key events that the running operation meets when it turns the event loop.
Q_DECLARE_METATYPE(ZazodSearchBar::SearchMode)

namespace
{
// The key under which the answer to the wrap-around question is remembered. init() enables the
// question again, findNextAndWrap() checks that the dialog uses this key, and
// storedAnswerAsksNothing() stores an answer under it.
const char *const continueName = "DoNotShowAgainContinueSearchDialog";

// The messages the bar has posted to the document and not withdrawn.
QList<Penna::Message *> messages(ZazodDocument *doc)
{
    // Relies on a posted message being a QObject child of the document. A message that is deleted
    // leaves its parent's children at once, so the tests can take its absence from this list as
    // proof that it was withdrawn.
    return doc->findChildren<Penna::Message *>();
}

// Compares the whole text, so asking for "3 matches found" does not hit "Search cancelled: 3
// matches found". The first match is returned, or null when there is none, which lets the checks
// use the result as a truth value. The caller does not own the message.
Penna::Message *message(ZazodDocument *doc, const QString &text)
{
    const QList<Penna::Message *> all = messages(doc);
    for (Penna::Message *m : all) {
        if (m->text() == text)
            return m;
    }
    return nullptr;
}

// What a failed check for no messages prints: the texts of those shown.
QString messageTexts(ZazodDocument *doc)
{
    QStringList texts;
    for (const Penna::Message *m : messages(doc))
        texts << m->text();
    return texts.join(QLatin1Char('|'));
}

// Copies the live ranges into plain ones, which later edits or a cleared bar no longer change. The
// bar's order is kept, so comparing with a literal list also checks the order in which the matches
// were found.
QList<R> highlighted(ZazodSearchBar *bar)
{
    QList<R> ranges;
    for (Penna::MovingRange *range : bar->highlightRanges())
        ranges << range->toRange();
    return ranges;
}

// The bar shows the outcome of a search through the background of the pattern field. The tests
// read that colour here and compare it with adjusted().
QColor baseOf(QLineEdit *edit)
{
    return edit->palette().color(QPalette::Base);
}

// Works out the expected background by letting the colour scheme adjust a default palette, so no
// colour value is fixed in the tests and the comparison follows whatever scheme is active.
QColor adjusted(VColorScheme::BackgroundRole role)
{
    QPalette palette;
    VColorScheme::adjustBackground(palette, role);
    return palette.color(QPalette::Base);
}

// The entries of the "Add..." sub-menu of a popup-menu request.
QStringList addEntries(const VDialogResponder::Request &request)
{
    QStringList entries;
    // A request names the entries of a sub-menu by their path, so "Add.../()" becomes "()" here.
    // Entries of the menu itself do not carry this prefix and are left out. An answer that picks
    // an entry needs the path with the prefix again.
    const QString prefix = QStringLiteral("Add.../");
    for (const QString &text : request.buttons) {
        if (text.startsWith(prefix))
            entries << text.mid(prefix.length());
    }
    return entries;
}

// Lines of words and punctuation, the same for every run.
QStringList generatedLines()
{
    // The words are near misses of "foo": other case, letters before or behind it, an underscore,
    // one "o" more or less. That makes the counts for substrings, whole words and ignored case
    // differ, and "food" and "foo_bar" give the sed comparison something to replace.
    const QStringList words{QStringLiteral("foo"),  QStringLiteral("Foo"),    QStringLiteral("food"),
                            QStringLiteral("FOO"),  QStringLiteral("barfoo"), QStringLiteral("foo_bar"),
                            QStringLiteral("fooo"), QStringLiteral("fo"),     QStringLiteral("x"),
                            QStringLiteral(","),    QStringLiteral("."),      QStringLiteral("-")};
    // The seed fixes the sequence of numbers, and each draw below advances it. Adding, removing or
    // reordering a draw therefore changes the lines that follow.
    QRandomGenerator random(4711);
    QStringList lines;
    for (int i = 0; i < 400; ++i) {
        QString line;
        // Gives 0 to 11 words, so empty lines can occur among the lines.
        const int count = int(random.bounded(12));
        for (int j = 0; j < count; ++j) {
            line += words.at(int(random.bounded(words.size())));
            // A blank follows in about two of three cases. The other words run into their
            // neighbour, as "foo" and "x" do in "foox", which contains "foo" but not as a whole
            // word.
            if (random.bounded(3) != 0)
                line += QLatin1Char(' ');
        }
        lines << line;
    }
    return lines;
}

// The output of a tool run on the lines written to a file, or a null text.
QString runOn(const QStringList &lines, const QString &program, QStringList arguments)
{
    // Declared before the process and so destroyed after it. When the wait below gives up, the
    // QProcess destructor ends the tool before the directory with its input is removed.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("text")));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The last line gets a line end too, as the line tools expect. The output of sed then ends
    // with one as well, which is why replaceAllAgainstSed() adds a line end to the document's text
    // before comparing.
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // Closing flushes what the file object has buffered; without it the tool could read a file
    // that is still empty or cut short.
    file.close();
    // The file name goes behind the options. The list was passed by value, so the caller's
    // arguments stay as they were.
    arguments << file.fileName();
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot be started fails here just as one that runs for more than 30 seconds
    // does. In both cases the caller gets a null text and has to test for it before using the
    // output.
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The same, each cut before its tab: what the entries show.
QStringList addEntriesShown(const VDialogResponder::Request &request)
{
    QStringList shown;
    // For example "{a,b}\t<a> through <b> occurrences" is shortened to "{a,b}". An entry without a
    // tab passes through whole.
    for (const QString &entry : addEntries(request))
        shown << entry.section(QLatin1Char('\t'), 0, 0);
    return shown;
}

// Names the menu entry to pick by its path, such as "Add.../()". Tests that just want to read the
// entries of the menu pass a null text, and then look at the recorded request.
VDialogResponder::Answer choose(const QString &entry)
{
    VDialogResponder::Answer answer;
    answer.value = entry;
    return answer;
}

// count lines, each of them line.
QStringList repeated(const QString &line, int count)
{
    return QVector<QString>(count, line).toList();
}

// There is no line end behind the last line: two lines of "a" give "a\na", the form in which the
// document's text is compared.
QString repeatedLines(const QString &line, int count)
{
    return repeated(line, count).join(QLatin1Char('\n'));
}

// Queues the events instead of sending them, so nothing happens until an event loop turns or the
// posted events are sent explicitly. That is how a key can arrive in the middle of a running
// operation. The event queue takes ownership of the two events.
void postKey(QObject *receiver, int key, const QString &text)
{
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// Posts Escape to the text area when the document takes its count-th
// insertion: a long replace all sees it at its next turn of the event loop.
QMetaObject::Connection escapeAfterInsertions(ZazodDocument *doc, QWidget *area, int count)
{
    // The counter has to outlive this function, since the lambda goes on counting after the
    // return. The lambda's copy of the shared pointer keeps it alive as long as the connection
    // exists.
    auto insertions = std::make_shared<int>(0);
    // The area is the context object, so the connection also ends if the area is destroyed.
    // Otherwise the caller ends it through the returned handle, before an undo inserts text again.
    return QObject::connect(doc, &Penna::Document::textInserted, area, [insertions, area, count]() {
        // Equality, and not "at least", posts the key once, although more insertions may follow
        // before the event loop turns and delivers it.
        if (++*insertions == count)
            postKey(area, Qt::Key_Escape, QStringLiteral("\x1b"));
    });
}
}

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for the slot named by the rest, and init() and cleanup() run around each row.
// A test that is defined below but not declared in this section would not be run.
class ZazodSearchBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void formsStartFromTheDefaultFlags();
    void regularExpressionModeIsShared();
    void incrementalFormWritesItsFlags();
    void histories();
    void incrementalFormTakesTheSelection();
    void powerFormWithMultiLineSelection();
    void findAgainOnlySelectsThePattern();
    void formTrees();
    void incrementalSearch();
    void incrementalWrapAndMiss();
    void incrementalStartFollowsTheUser();
    void patternValidity_data();
    void patternValidity();
    void readOnlyDisablesReplace();
    void highlights();
    void capturePatterns_data();
    void capturePatterns();
    void assistantDisabledForPlainModes_data();
    void assistantDisabledForPlainModes();
    void assistantPatternMenu();
    void assistantInserts_data();
    void assistantInserts();
    void assistantReplacementReferences();
    void assistantReplacesSelection();
    void findNextAndWrap_data();
    void findNextAndWrap();
    void storedAnswerAsksNothing();
    void selectionOnlyWithoutMatch();
    void replaceSteps();
    void replaceWithCaptures();
    void replaceAll_data();
    void replaceAll();
    void replaceAllEmptyMatchAfterMatch_data();
    void replaceAllEmptyMatchAfterMatch();
    void findAll_data();
    void findAll();
    void findAllAgainstGrep_data();
    void findAllAgainstGrep();
    void replaceAllAgainstSed();
    void replaceMessageStaysForLaterUndo();
    void backwardRegExpStopsAtLineEnd();
    void findSelected();
    void emptyPattern();
    void invalidRegExpReturn_data();
    void invalidRegExpReturn();
    void patternFromACommand();
    void findAllInvalidRegExp_data();
    void findAllInvalidRegExp();
    void undoKeysFromTheBar_data();
    void undoKeysFromTheBar();
    void returnOnEmptyPattern_data();
    void returnOnEmptyPattern();
    void longPatternsInTheField_data();
    void longPatternsInTheField();
    void cancelledReplaceAll_data();
    void cancelledReplaceAll();
    void cancelledFindAll_data();
    void cancelledFindAll();
    void inputDuringReplaceAll();
    void escapeWhileHighlightingReplacements();

private:
    // The two helpers differ in visibility, and that matters: entering the incremental form fills
    // its field afresh when the form is hidden, but keeps the pattern when it is shown. Tests that
    // send keys to the bar or look at its visibility take showBar().
    ZazodSearchBar *makeBar(const QStringList &lines, bool power);
    ZazodSearchBar *showBar(const QStringList &lines, bool power);

    // Owns the document and the view of the running test. The bar has the view as its parent
    // widget, so pointers to the bar, its forms and its highlights are dead once this is reset.
    std::unique_ptr<Fixture> f;
};

// Runs before each test and each data row. The settings are one object for the whole process, so a
// mode or history left by one test would show up in the next. It has to come before the bar is
// made, because a new bar starts from these flags.
void ZazodSearchBarTest::init()
{
    ZazodViewConfig *config = ZazodGlobal::self()->viewConfig();
    // 140 is 128 + 8 + 4. A bar made with it starts in plain text with case matching on in the
    // power form and off in the incremental form, which formsStartFromTheDefaultFlags() checks.
    config->setSearchFlags(140);
    config->patternHistoryModel()->setStringList(QStringList());
    config->replacementHistoryModel()->setStringList(QStringList());
    // Forgets a stored answer to the wrap-around question. Without this, the Yes saved by
    // storedAnswerAsksNothing() would keep findNextAndWrap() from seeing any dialog.
    VMessageBox::enableMessage(QString::fromLatin1(continueName));
}

void ZazodSearchBarTest::cleanup()
{
    f.reset();
    // The pacing is static state which the tests of cancelling set to 0, 0. It is put back here
    // and not at the end of those tests, because a failed check returns from the test function
    // early while cleanup() still runs.
    ZazodLongOperation::setPacing(-1, -1);
}

// Builds a new fixture around the lines and asks its view for the bar in the wanted form. The bar
// is not placed in the view bar here, so it exists and works but is not shown.
ZazodSearchBar *ZazodSearchBarTest::makeBar(const QStringList &lines, bool power)
{
    f.reset(new Fixture(lines, 700));
    return f->view->searchBar(power);
}

// Does what makeBar() does and then puts the bar into the view bar at the bottom, as in normal
// use. Needed wherever the behaviour depends on a visible form or on keys sent to its widgets.
ZazodSearchBar *ZazodSearchBarTest::showBar(const QStringList &lines, bool power)
{
    ZazodSearchBar *bar = makeBar(lines, power);
    f->view->bottomViewBar()->addBarWidget(bar);
    f->view->bottomViewBar()->showBarWidget(bar);
    // Lets the pending show and layout events run, so the caller gets a bar whose widgets already
    // count as visible.
    QCoreApplication::processEvents();
    return bar;
}

// ---------------------------------------------------------------- options

void ZazodSearchBarTest::formsStartFromTheDefaultFlags()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, true);
    QCOMPARE(bar->parentWidget(), f->view);
    QVERIFY(bar->isPower());
    QCOMPARE(bar->powerForm()->searchMode->currentIndex(), 0);
    QVERIFY(bar->matchCase());
    // A case-sensitive forward search in plain text is the state without any option set: options
    // are added for ignoring case or searching backwards.
    QCOMPARE(bar->searchOptions(ZazodSearchBar::SearchForward), Penna::Search::SearchOptions());

    bar->enterIncrementalMode();
    QVERIFY(!bar->isPower());
    QVERIFY(!bar->matchCase());
    // Both differences from the default appear together here: this form ignores case, and the
    // direction adds its own flag.
    QCOMPARE(bar->searchOptions(ZazodSearchBar::SearchBackward),
             Penna::Search::CaseInsensitive | Penna::Search::Backwards);

    // Back in the power form its options are restored.
    bar->enterPowerMode();
    QVERIFY(bar->matchCase());
}

void ZazodSearchBarTest::regularExpressionModeIsShared()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, true);
    // Case matching is switched off first to show that the regular expression mode brings its own
    // setting: after the change of mode matchCase() is true again.
    bar->setMatchCase(false);
    bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
    QVERIFY(bar->matchCase());
    // Compared with the 140 set by init(), 128 has given way to 1024, while 8 and 4 are still set.
    // The change is written to the shared settings at once, without closing the bar.
    QCOMPARE(ZazodGlobal::self()->viewConfig()->searchFlags(), qint64(1024 + 8 + 4));
    QCOMPARE(bar->searchOptions(ZazodSearchBar::SearchForward), Penna::Search::SearchOptions(Penna::Search::Regex));

    // A second view on the same document, made after the change, so its bar has to pick the mode
    // up from the settings. It has no parent and is deleted by hand below.
    ZazodView *other = new ZazodView(f->doc.get(), nullptr);
    ZazodSearchBar *otherBar = other->searchBar(true);
    QCOMPARE(otherBar->powerForm()->searchMode->currentIndex(), int(ZazodSearchBar::MODE_REGEX));
    QVERIFY(otherBar->matchCase());
    delete other;
}

void ZazodSearchBarTest::incrementalFormWritesItsFlags()
{
    ZazodViewConfig *config = ZazodGlobal::self()->viewConfig();
    // More bits are set than the incremental form deals with, to show which ones survive when it
    // writes its own.
    config->setSearchFlags(1 | 8 | 16 | 32 | 64 | 128 | 256 | 512 | 1024 | 2048 | 4096);
    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, false);
    QVERIFY(bar->matchCase());
    bar->setMatchCase(false);
    // Bit 1 follows the case box: it is gone now and comes back in the next comparison. 64, 2048
    // and 4096 are dropped by the first write and do not return, and the other bits, among them
    // 1024, pass through untouched.
    QCOMPARE(config->searchFlags(), qint64(8 | 16 | 32 | 128 | 256 | 512 | 1024));
    bar->setMatchCase(true);
    QCOMPARE(config->searchFlags(), qint64(1 | 8 | 16 | 32 | 128 | 256 | 512 | 1024));
}

void ZazodSearchBarTest::histories()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, true);
    ZazodViewConfig *config = ZazodGlobal::self()->viewConfig();
    // The boxes work on the models of the settings and not on copies, so an entry added through
    // one bar is at once in the history of the others.
    QCOMPARE(bar->powerForm()->pattern->model(), config->patternHistoryModel());
    QCOMPARE(bar->powerForm()->replacement->model(), config->replacementHistoryModel());
    QCOMPARE(bar->powerForm()->pattern->maxCount(), config->maxHistorySize());
    QCOMPARE(config->maxHistorySize(), 100);
    // Completion heeds case, so "Foo" in the history is not offered as the completion of a typed
    // "foo".
    QVERIFY(!bar->powerForm()->pattern->completionObject()->ignoreCase());

    config->patternHistoryModel()->setStringList(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    QComboBox *box = bar->powerForm()->pattern;
    // The text is already the last entry. Adding it moves it to the front instead of storing it
    // twice: a, b, c, d becomes d, a, b, c.
    box->setEditText(QStringLiteral("d"));
    ZazodSearchBar::addCurrentTextToHistory(box);
    QCOMPARE(config->patternHistoryModel()->stringList(),
             QStringList({QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // Adding the text that already stands first changes nothing, so repeated searches for one
    // pattern do not fill the history.
    ZazodSearchBar::addCurrentTextToHistory(box);
    QCOMPARE(config->patternHistoryModel()->stringList(),
             QStringList({QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    box->setEditText(QStringLiteral("new"));
    ZazodSearchBar::addCurrentTextToHistory(box);
    QCOMPARE(config->patternHistoryModel()->stringList().first(), QStringLiteral("new"));
    QCOMPARE(config->patternHistoryModel()->rowCount(), 5);

    // The history is full at its maximum: the oldest entry goes.
    QStringList full;
    // With a maximum of 100 the entries are "0" to "99". "latest" goes in at the front and "99",
    // the last one, falls out, so the count stays at 100.
    for (int i = 0; i < config->maxHistorySize(); ++i)
        full << QString::number(i);
    config->patternHistoryModel()->setStringList(full);
    box->setEditText(QStringLiteral("latest"));
    ZazodSearchBar::addCurrentTextToHistory(box);
    QCOMPARE(config->patternHistoryModel()->rowCount(), config->maxHistorySize());
    QCOMPARE(config->patternHistoryModel()->stringList().first(), QStringLiteral("latest"));
    QVERIFY2(!config->patternHistoryModel()->stringList().contains(QString::number(config->maxHistorySize() - 1)),
             qPrintable(config->patternHistoryModel()->stringList().join(QLatin1Char('|'))));
}

// ---------------------------------------------------------------- entering the forms

void ZazodSearchBarTest::incrementalFormTakesTheSelection()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("foo bar"), QStringLiteral("baz")}, true);
    f->view->setSelection(R(0, 0, 0, 3));
    // Taking the selection into the field is not a search. The colour is kept to show that the
    // field is not marked as found or missed, and selection, highlights and messages are checked
    // for the same reason.
    const QColor before = baseOf(bar->powerForm()->pattern->lineEdit());
    bar->enterIncrementalMode();
    QCOMPARE(bar->searchPattern(), QStringLiteral("foo"));
    QCOMPARE(f->view->selectionRange(), R(0, 0, 0, 3));
    QCOMPARE(baseOf(bar->incrementalForm()->pattern->lineEdit()), before);
    QCOMPARE(bar->highlightRanges().size(), 0);
    QVERIFY2(messages(f->doc.get()).isEmpty(), qPrintable(messageTexts(f->doc.get())));

    // Without a selection the word at the cursor; the form is not shown, so
    // it is filled again.
    f->view->clearSelection();
    // Column 5 lies inside "bar", which covers columns 4 to 7. The word is taken into the field
    // but not selected in the view.
    f->view->setCursorPosition(C(0, 5));
    bar->enterIncrementalMode();
    QCOMPARE(bar->searchPattern(), QStringLiteral("bar"));
    QVERIFY(!f->view->selection());
}

void ZazodSearchBarTest::powerFormWithMultiLineSelection()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}, false);
    // A selection over several lines is read as the area to search and not as the text to find:
    // the pattern stays empty and the "Selection only" box is ticked.
    f->view->setSelection(R(0, 1, 2, 2));
    bar->enterPowerMode();
    QVERIFY(bar->isPower());
    QCOMPARE(bar->searchPattern(), QString());
    QVERIFY(bar->selectionOnly());
    QCOMPARE(bar->replacementPattern(), QString());

    // Following the view: a one-line selection clears the box.
    f->view->setSelection(R(0, 0, 0, 2));
    QVERIFY(!bar->selectionOnly());
}

void ZazodSearchBarTest::findAgainOnlySelectsThePattern()
{
    ZazodSearchBar *bar = showBar({QStringLiteral("alpha beta")}, false);
    QVERIFY(bar->incrementalForm()->pattern->isVisible());
    // Setting the pattern on the shown incremental form searches at once, as typing does, and
    // selects "beta" at columns 6 to 10. patternFromACommand() shows the way to set it without a
    // search.
    bar->setSearchPattern(QStringLiteral("beta"));
    QCOMPARE(f->view->selectionRange(), R(0, 6, 0, 10));
    // The traces of that search are removed here, from the view and from the field. If entering
    // the form again started a search, the checks below would see a selection or a moved cursor.
    f->view->clearSelection();
    f->view->setCursorPosition(C(0, 0));
    QLineEdit *edit = bar->incrementalForm()->pattern->lineEdit();
    edit->deselect();

    bar->enterIncrementalMode();
    QCOMPARE(bar->searchPattern(), QStringLiteral("beta"));
    // The text of the field is selected, so the next key typed replaces the old pattern.
    QCOMPARE(edit->selectedText(), QStringLiteral("beta"));
    QVERIFY(!f->view->selection());
    QCOMPARE(f->view->cursorPosition(), C(0, 0));

    // A one-line selection in the view replaces the pattern, without a search.
    f->view->setSelection(R(0, 0, 0, 5));
    bar->enterIncrementalMode();
    QCOMPARE(bar->searchPattern(), QStringLiteral("alpha"));
    QCOMPARE(f->view->selectionRange(), R(0, 0, 0, 5));
}

void ZazodSearchBarTest::formTrees()
{
    {
        // The form structures are tested on bare widgets, without a view or a document. setupUi()
        // makes its widgets children of the form, which deletes them at the end of the block.
        QWidget form;
        Ui_IncrementalSearchBar ui;
        ui.setupUi(&form);
        QCOMPARE(form.objectName(), QStringLiteral("IncrementalSearchBar"));
        const QList<QObject *> named{ui.label, ui.pattern, ui.next, ui.prev, ui.matchCase, ui.mutate};
        const QStringList names{QStringLiteral("label"), QStringLiteral("pattern"),   QStringLiteral("next"),
                                QStringLiteral("prev"),  QStringLiteral("matchCase"), QStringLiteral("mutate")};
        for (int i = 0; i < named.size(); ++i)
            QCOMPARE(named.at(i)->objectName(), names.at(i));
        QCOMPARE(form.size(), QSize(100, 31));
        QCOMPARE(ui.label->text(), QStringLiteral("F&ind:"));
        QCOMPARE(ui.label->buddy(), ui.pattern);
        QCOMPARE(ui.pattern->toolTip(), QStringLiteral("Text to search for"));
        QVERIFY(ui.pattern->isEditable());
        QCOMPARE(ui.pattern->focusPolicy(), Qt::WheelFocus);
        QCOMPARE(ui.next->text(), QStringLiteral("&Next"));
        QCOMPARE(ui.next->toolTip(), QStringLiteral("Jump to next match"));
        QCOMPARE(ui.prev->text(), QStringLiteral("&Previous"));
        QCOMPARE(ui.prev->toolTip(), QStringLiteral("Jump to previous match"));
        QCOMPARE(ui.matchCase->text(), QStringLiteral("&Match case"));
        QVERIFY(ui.mutate->autoRaise());
        QCOMPARE(ui.mutate->toolTip(), QStringLiteral("Switch to power search and replace bar"));
        const QList<QWidget *> order{ui.label, ui.pattern, ui.next, ui.prev, ui.matchCase, ui.mutate};
        // The spacer takes index 4 of the layout. The four widgets before it sit at their own
        // position in the list, the two behind it one further: the case box at 5 and the mode
        // button at 6.
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(ui.hboxLayout->indexOf(order.at(i)), i < 4 ? i : i + 1);
        QVERIFY(ui.hboxLayout->itemAt(4)->spacerItem());
    }
    {
        QWidget form;
        Ui_PowerSearchBar ui;
        ui.setupUi(&form);
        QCOMPARE(form.objectName(), QStringLiteral("PowerSearchBar"));
        QCOMPARE(form.size(), QSize(100, 99));
        // A null text means that the text is not compared, as for the three combo boxes, while an
        // empty one demands an empty text, as for the mode button. The tool tip is compared for
        // each row, so an empty string there demands that there is none.
        struct Named {
            QWidget *widget;
            const char *name;
            const char *text;
            const char *toolTip;
        };
        const QList<Named> widgets{
            {ui.pattern, "pattern", nullptr, "Text to search for"},
            {ui.findNext, "findNext", "&Next", "Jump to next match"},
            {ui.findPrev, "findPrev", "&Previous", "Jump to previous match"},
            {ui.label_3, "label_3", "Rep&lace:", ""},
            {ui.replacement, "replacement", nullptr, "Text to replace with"},
            {ui.replaceNext, "replaceNext", "&Replace", "Replace next match"},
            {ui.replaceAll, "replaceAll", "Replace &All", "Replace all matches"},
            {ui.searchMode, "searchMode", nullptr, "Search mode"},
            {ui.matchCase, "matchCase", "&Match case", "Case-sensitive searching"},
            {ui.selectionOnly, "selectionOnly", "Selection &only", ""},
            {ui.label_2, "label_2", "Mo&de:", ""},
            {ui.findAll, "findAll", "&Find All", ""},
            {ui.mutate, "mutate", "", "Switch to incremental search bar"},
        };
        for (const Named &w : widgets) {
            QCOMPARE(w.widget->objectName(), QString::fromLatin1(w.name));
            QCOMPARE(w.widget->toolTip(), QString::fromLatin1(w.toolTip));
            if (w.text) {
                // Labels, buttons and check boxes have no common base class with a text() method.
                // Reading the property by its name lets one loop handle them.
                const QVariant text = w.widget->property("text");
                QCOMPARE(text.toString(), QString::fromLatin1(w.text));
            }
        }
        QCOMPARE(ui.label_2->buddy(), ui.searchMode);
        QCOMPARE(ui.label_3->buddy(), ui.replacement);
        QCOMPARE(ui.searchMode->count(), 4);
        QCOMPARE(ui.searchMode->itemText(0), QStringLiteral("Plain text"));
        QCOMPARE(ui.searchMode->itemText(1), QStringLiteral("Whole words"));
        QCOMPARE(ui.searchMode->itemText(2), QStringLiteral("Escape sequences"));
        QCOMPARE(ui.searchMode->itemText(3), QStringLiteral("Regular expression"));
        QCOMPARE(ui.searchMode->maxVisibleItems(), 4);

        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        ui.gridLayout->getItemPosition(ui.gridLayout->indexOf(ui.line_2), &row, &column, &rowSpan, &columnSpan);
        // Row 2 from column 0, one row high and four columns wide: the line runs across the whole
        // grid above the row that holds "Find All" in column 3.
        QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({2, 0, 1, 4}));
        ui.gridLayout->getItemPosition(ui.gridLayout->indexOf(ui.findAll), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QList<int>({row, column}), QList<int>({3, 3}));

        // The tab order runs through the widgets in the table's order.
        const QList<QWidget *> order{ui.pattern,       ui.replacement, ui.findNext,   ui.findPrev,
                                     ui.replaceNext,   ui.replaceAll,  ui.searchMode, ui.matchCase,
                                     ui.selectionOnly, ui.findAll,     ui.mutate};
        QList<QWidget *> chain;
        QWidget *w = ui.pattern;
        // The focus chain is a ring that also holds widgets outside the list, such as labels. The
        // walk starts at the pattern, notes the listed widgets at their first appearance and ends
        // when it is back at the start, so the comparison checks their relative order.
        do {
            if (order.contains(w) && !chain.contains(w))
                chain << w;
            w = w->nextInFocusChain();
        } while (w && w != ui.pattern);
        QCOMPARE(chain, order);
    }
}

// ---------------------------------------------------------------- incremental search

void ZazodSearchBarTest::incrementalSearch()
{
    const QStringList lines{QStringLiteral("ab"), QStringLiteral("x"),      QStringLiteral("x"), QStringLiteral("x"),
                            QStringLiteral("x"),  QStringLiteral("cab ab"), QStringLiteral("ab")};
    ZazodSearchBar *bar = showBar(lines, false);
    f->view->setCursorPosition(C(5, 0));
    // Each key searches again from the same start. After "a" the match ends at column 2; a search
    // for "ab" going on from there would find columns 4 to 6 of "cab ab", while the right one
    // starts again at column 0 and finds 1 to 3.
    QTest::keyClicks(bar->incrementalForm()->pattern->lineEdit(), QStringLiteral("ab"));
    QCOMPARE(f->view->selectionRange(), R(5, 1, 5, 3));
    QCOMPARE(f->view->cursorPosition(), C(5, 3));
    QCOMPARE(baseOf(bar->incrementalForm()->pattern->lineEdit()), adjusted(VColorScheme::PositiveBackground));
    QVERIFY(bar->incrementalForm()->next->isEnabled());
    // The bar's own selection left the start where the user put the cursor.
    QCOMPARE(bar->incrementalStart(), C(5, 0));
}

void ZazodSearchBarTest::incrementalWrapAndMiss()
{
    const QStringList lines{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("zab"),
                            QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")};
    ZazodSearchBar *bar = showBar(lines, false);
    QLineEdit *edit = bar->incrementalForm()->pattern->lineEdit();
    f->view->setCursorPosition(C(4, 0));
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QCOMPARE(f->view->selectionRange(), R(2, 1, 2, 3));
    Penna::Message *wrapped = message(f->doc.get(), QStringLiteral("Continuing search from top"));
    QVERIFY(wrapped);
    QCOMPARE(wrapped->position(), Penna::Message::TopInView);
    QCOMPARE(wrapped->autoHide(), 2000);
    QCOMPARE(wrapped->autoHideMode(), Penna::Message::Immediate);
    QCOMPARE(wrapped->messageType(), Penna::Message::Information);
    QCOMPARE(baseOf(edit), adjusted(VColorScheme::PositiveBackground));

    // A miss: negative field, no selection, the cursor stays.
    const C cursor = f->view->cursorPosition();
    // The field now holds "abq", which occurs nowhere. The wrap message of the earlier hit has to
    // be withdrawn when "Not found" takes over.
    QTest::keyClicks(edit, QStringLiteral("q"));
    QVERIFY(!f->view->selection());
    QCOMPARE(f->view->cursorPosition(), cursor);
    QCOMPARE(baseOf(edit), adjusted(VColorScheme::NegativeBackground));
    Penna::Message *notFound = message(f->doc.get(), QStringLiteral("Not found"));
    QVERIFY(notFound);
    QCOMPARE(notFound->position(), Penna::Message::BottomInView);
    QCOMPARE(notFound->messageType(), Penna::Message::Warning);
    QVERIFY(!message(f->doc.get(), QStringLiteral("Continuing search from top")));

    // Another miss keeps the shown message.
    QTest::keyClicks(edit, QStringLiteral("q"));
    // The comparison is by pointer: the message already shown is kept and not replaced by a new
    // one with the same text.
    QCOMPARE(message(f->doc.get(), QStringLiteral("Not found")), notFound);

    // A message closed from outside leaves a null slot; the next one is new.
    delete notFound;
    QTest::keyClicks(edit, QStringLiteral("q"));
    QVERIFY(message(f->doc.get(), QStringLiteral("Not found")));

    // Clearing the field: back to the start, default palette, no message.
    edit->clear();
    QCOMPARE(f->view->cursorPosition(), C(4, 0));
    QCOMPARE(baseOf(edit), QPalette().color(QPalette::Base));
    QVERIFY2(messages(f->doc.get()).isEmpty(), qPrintable(messageTexts(f->doc.get())));
    QVERIFY(!bar->incrementalForm()->next->isEnabled());
    QVERIFY(!bar->incrementalForm()->prev->isEnabled());
}

void ZazodSearchBarTest::incrementalStartFollowsTheUser()
{
    ZazodSearchBar *bar = showBar({QStringLiteral("ab ab ab"), QStringLiteral("ab")}, false);
    f->view->setCursorPosition(C(0, 1));
    QCOMPARE(bar->incrementalStart(), C(0, 1));
    // From column 1 the next "a" is at column 3; the one at column 0 lies before the start. The
    // start stays at (0, 1), although the hit has moved the cursor.
    QTest::keyClicks(bar->incrementalForm()->pattern->lineEdit(), QStringLiteral("a"));
    QCOMPARE(f->view->selectionRange(), R(0, 3, 0, 4));
    QCOMPARE(bar->incrementalStart(), C(0, 1));

    f->view->setCursorPosition(C(1, 0));
    QCOMPARE(bar->incrementalStart(), C(1, 0));
    QTest::keyClicks(bar->incrementalForm()->pattern->lineEdit(), QStringLiteral("b"));
    QCOMPARE(f->view->selectionRange(), R(1, 0, 1, 2));
}

// ---------------------------------------------------------------- validity

void ZazodSearchBarTest::patternValidity_data()
{
    QTest::addColumn<ZazodSearchBar::SearchMode>("mode");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("valid");

    // Each row gives a mode, a pattern and whether it can be searched. An empty pattern cannot be,
    // although Find All has its own answers for it, which findAll_data() lists.
    QTest::newRow("empty") << ZazodSearchBar::MODE_PLAIN_TEXT << "" << false;
    QTest::newRow("plain with blanks") << ZazodSearchBar::MODE_PLAIN_TEXT << " foo " << true;
    // A blank at either end makes a whole-word pattern invalid, but one in the middle, as in "foo
    // bar", does not. In plain text blanks at the ends are allowed.
    QTest::newRow("whole words, trailing blank") << ZazodSearchBar::MODE_WHOLE_WORDS << "foo " << false;
    QTest::newRow("whole words, leading tab") << ZazodSearchBar::MODE_WHOLE_WORDS << "\tfoo" << false;
    QTest::newRow("whole words") << ZazodSearchBar::MODE_WHOLE_WORDS << "foo bar" << true;
    QTest::newRow("invalid regular expression") << ZazodSearchBar::MODE_REGEX << "a(" << false;
    QTest::newRow("regular expression") << ZazodSearchBar::MODE_REGEX << "a(b)" << true;
    // The same "a(" that is refused as a regular expression is fine here, because in this mode the
    // bracket stands for itself.
    QTest::newRow("escape sequences") << ZazodSearchBar::MODE_ESCAPE_SEQUENCES << "a(" << true;
}

void ZazodSearchBarTest::patternValidity()
{
    QFETCH(ZazodSearchBar::SearchMode, mode);
    QFETCH(QString, pattern);
    QFETCH(bool, valid);

    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, true);
    bar->setSearchMode(mode);
    bar->setSearchPattern(pattern);
    const Ui_PowerSearchBar *ui = bar->powerForm();
    QCOMPARE(ui->findNext->isEnabled(), valid);
    QCOMPARE(ui->findPrev->isEnabled(), valid);
    // The document is writable in this test, so the replace buttons follow the validity of the
    // pattern alone. readOnlyDisablesReplace() covers the other condition.
    QCOMPARE(ui->replaceNext->isEnabled(), valid);
    QCOMPARE(ui->replaceAll->isEnabled(), valid);
}

void ZazodSearchBarTest::readOnlyDisablesReplace()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, true);
    bar->setSearchPattern(QStringLiteral("b"));
    f->doc->setReadWrite(false);
    // The slot takes no argument, so the document's state has to be set before the call. A valid
    // pattern was set earlier, which leaves the read-only state as the one reason for the replace
    // buttons to be disabled.
    bar->slotReadWriteChanged();
    QVERIFY(!bar->powerForm()->replaceNext->isEnabled());
    QVERIFY(!bar->powerForm()->replaceAll->isEnabled());
    QVERIFY(bar->powerForm()->findNext->isEnabled());
    f->doc->setReadWrite(true);
    bar->slotReadWriteChanged();
    QVERIFY(bar->powerForm()->replaceNext->isEnabled());
}

// ---------------------------------------------------------------- highlights

void ZazodSearchBarTest::highlights()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("ab ab"), QStringLiteral("b")}, true);
    bar->setSearchPattern(QStringLiteral("b"));
    bar->findAll();
    QCOMPARE(highlighted(bar), QList<R>({R(0, 1, 0, 2), R(0, 4, 0, 5), R(1, 0, 1, 1)}));
    ZazodRendererConfig *colors = f->view->renderer()->config();
    // The ranges belong to this view, so another view of the same document does not show them.
    // They share one attribute object, the one the bar hands out for matches, instead of having a
    // copy each.
    for (Penna::MovingRange *range : bar->highlightRanges()) {
        QCOMPARE(range->view(), f->view->pennaView());
        QVERIFY(range->attributeOnlyForViews());
        QCOMPARE(range->zDepth(), -10000.0);
        QCOMPARE(range->attribute(), bar->highlightMatchAttribute());
    }
    const Penna::Attribute::Ptr match = bar->highlightMatchAttribute();
    QCOMPARE(match->background().color(), colors->searchHighlightColor());
    // The attribute carries two variants for the moment the pointer or the caret is inside a
    // match: bold for the pointer, italic for the caret. The caret variant keeps the highlight
    // colour.
    QVERIFY(match->dynamicAttribute(Penna::Attribute::ActivateMouseIn)->fontBold());
    QVERIFY(match->dynamicAttribute(Penna::Attribute::ActivateCaretIn)->fontItalic());
    QCOMPARE(match->dynamicAttribute(Penna::Attribute::ActivateCaretIn)->background().color(),
             colors->searchHighlightColor());
    QCOMPARE(bar->highlightReplacementAttribute()->background().color(), colors->replaceHighlightColor());

    // The return value says whether there were highlights to remove: true now, false at the second
    // call below. The message with the count goes together with the highlights it counted.
    QVERIFY(bar->clearHighlights());
    QCOMPARE(bar->highlightRanges().size(), 0);
    QVERIFY(!message(f->doc.get(), QStringLiteral("3 matches found")));
    QVERIFY(!bar->clearHighlights());

    bar->setReplacementPattern(QStringLiteral("X"));
    bar->replaceAll();
    QCOMPARE(f->doc->text(), QStringLiteral("aX aX\nX"));
    QCOMPARE(bar->highlightRanges().size(), 3);
    // After a replace all the highlights mark the new text, and carry the replacement attribute
    // instead of the one for matches.
    QCOMPARE(bar->highlightRanges().first()->attribute(), bar->highlightReplacementAttribute());

    // Closing the bar removes them.
    bar->closed();
    QCOMPARE(bar->highlightRanges().size(), 0);
}

// ---------------------------------------------------------------- pattern assistant

void ZazodSearchBarTest::capturePatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVector<QString>>("captures");

    // The captures are numbered by their opening bracket, so the outer group comes first and keeps
    // the inner brackets in its text. The group starting with "(?:" takes no number, which makes
    // "d" the third and not the fourth.
    QTest::newRow("nested and non-capturing")
        << "(a(b))(?:c)(d)" << QVector<QString>{QStringLiteral("a(b)"), QStringLiteral("b"), QStringLiteral("d")};
    QTest::newRow("bracket in a class") << "[(]x(y)" << QVector<QString>{QStringLiteral("y")};
    QTest::newRow("escaped bracket") << "\\(x(y)" << QVector<QString>{QStringLiteral("y")};
    QTest::newRow("unbalanced closing") << "a)(b)" << QVector<QString>{QStringLiteral("b")};
    // The first group is never closed, so it has no text, but it still takes its number. Without
    // the empty entry "b" would move up to reference 1.
    QTest::newRow("unclosed group") << "(a(b)" << QVector<QString>{QString(), QStringLiteral("b")};
    QTest::newRow("a tenth group is not reported")
        << "(1)(2)(3)(4)(5)(6)(7)(8)(9)(10)"
        << QVector<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                            QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")};
}

void ZazodSearchBarTest::capturePatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QVector<QString>, captures);
    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, true);
    QCOMPARE(bar->getCapturePatterns(pattern), captures);
}

void ZazodSearchBarTest::assistantDisabledForPlainModes_data()
{
    QTest::addColumn<ZazodSearchBar::SearchMode>("mode");
    QTest::addColumn<bool>("forPattern");
    QTest::newRow("plain text, pattern") << ZazodSearchBar::MODE_PLAIN_TEXT << true;
    QTest::newRow("whole words, replacement") << ZazodSearchBar::MODE_WHOLE_WORDS << false;
}

void ZazodSearchBarTest::assistantDisabledForPlainModes()
{
    QFETCH(ZazodSearchBar::SearchMode, mode);
    QFETCH(bool, forPattern);
    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, true);
    bar->setSearchMode(mode);

    bool addShownDisabled = false;
    bool addEmpty = false;
    VDialogResponder::Answer answer;
    // Called with the menu while it is open. The recorded request lists the texts of the entries,
    // but whether they can be used has to be read from the actions themselves. The lambda writes
    // to the locals above, which outlive the call that opens the menu.
    answer.interact = [&](QWidget *dialog) {
        auto *menu = qobject_cast<QMenu *>(dialog);
        for (QAction *action : menu->actions()) {
            if (action->menu() && action->text() == QStringLiteral("Add...")) {
                // The sub-menu counts as disabled if either its entry or the menu behind it is.
                addShownDisabled = !action->isEnabled() || !action->menu()->isEnabled();
                addEmpty = action->menu()->actions().isEmpty();
            }
        }
        return 0;
    };
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::PopupMenu, answer);
    bar->showExtendedContextMenu(forPattern, QPoint(2, 2));
    // No answer left over means that the menu really came up and that the lambda ran; the flags
    // below would otherwise say nothing about the menu.
    QCOMPARE(responder.pendingAnswers(), 0);
    QVERIFY(addShownDisabled);
    QVERIFY(addEmpty);
    // The standard editing entries are there.
    QVERIFY2(responder.requests().first().buttons.size() > 1,
             qPrintable(QStringLiteral("%1 entries").arg(responder.requests().first().buttons.size())));
}

void ZazodSearchBarTest::assistantPatternMenu()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, true);
    bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
    VScriptedDialogResponder responder;
    // Nothing is picked from the menu. The responder records the request, and the test reads the
    // entries from there.
    responder.expect(VDialogResponder::PopupMenu, choose(QString()));
    bar->showExtendedContextMenu(true, QPoint(2, 2));
    QStringList shown = addEntriesShown(responder.requests().first());
    // The order is compared as well, so a new entry has to be added here at the position where it
    // appears in the menu.
    const QStringList expected{
        QStringLiteral("^"),     QStringLiteral("$"),      QStringLiteral("."),       QStringLiteral("+"),
        QStringLiteral("*"),     QStringLiteral("?"),      QStringLiteral("{a,b}"),   QStringLiteral("()"),
        QStringLiteral("|"),     QStringLiteral("[]"),     QStringLiteral("[^]"),     QStringLiteral("\\n"),
        QStringLiteral("\\t"),   QStringLiteral("\\b"),    QStringLiteral("\\B"),     QStringLiteral("\\d"),
        QStringLiteral("\\D"),   QStringLiteral("\\s"),    QStringLiteral("\\S"),     QStringLiteral("\\w"),
        QStringLiteral("\\W"),   QStringLiteral("\\0???"), QStringLiteral("\\x????"), QStringLiteral("\\\\"),
        QStringLiteral("(?:E)"), QStringLiteral("(?=E)"),  QStringLiteral("(?!E)")};
    QCOMPARE(shown, expected);
    // The full entry has two parts, divided by a tab: the symbol on the left and its explanation
    // on the right.
    QCOMPARE(addEntries(responder.requests().first()).at(6), QStringLiteral("{a,b}\t<a> through <b> occurrences"));

    // In escape-sequence mode the pattern gets only the characters.
    bar->setSearchMode(ZazodSearchBar::MODE_ESCAPE_SEQUENCES);
    // Drops the request already recorded, so that first() below means the menu of the new mode.
    responder.clear();
    responder.expect(VDialogResponder::PopupMenu, choose(QString()));
    bar->showExtendedContextMenu(true, QPoint(2, 2));
    shown = addEntriesShown(responder.requests().first());
    QCOMPARE(shown, QStringList({QStringLiteral("\\n"), QStringLiteral("\\t"), QStringLiteral("\\0???"),
                                 QStringLiteral("\\x????"), QStringLiteral("\\\\")}));
}

void ZazodSearchBarTest::assistantInserts_data()
{
    QTest::addColumn<bool>("forPattern");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("cursor");

    // The letters "a" and "b" in the entry are placeholders and are not inserted. Added behind
    // "x", the text becomes "x{,}", and the cursor stands at 2, right behind the opening brace,
    // where the first number goes.
    QTest::newRow("repeat count") << true << "{a,b}"
                                  << "x{,}" << 2;
    // The cursor ends at 4: one for the "x" already there and three for "(?:", which puts it in
    // front of the closing bracket.
    QTest::newRow("non-capturing group") << true << "(?:E)"
                                         << "x(?:)" << 4;
    QTest::newRow("octal code") << true << "\\0???"
                                << "x\\0" << 3;
    // The part in brackets only explains the entry. What goes into the field is the backslash and
    // one "#".
    QTest::newRow("counter") << false << "\\#[#..]"
                             << "x\\#" << 3;
    QTest::newRow("upper case") << false << "\\U"
                                << "x\\U" << 3;
}

void ZazodSearchBarTest::assistantInserts()
{
    QFETCH(bool, forPattern);
    QFETCH(QString, entry);
    QFETCH(QString, result);
    QFETCH(int, cursor);

    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, true);
    bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
    // The same entry can act on either field. forPattern picks the one whose menu is opened, and
    // the other is left alone.
    QComboBox *box = forPattern ? bar->powerForm()->pattern : bar->powerForm()->replacement;
    box->lineEdit()->setText(QStringLiteral("x"));
    box->lineEdit()->setCursorPosition(1);

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::PopupMenu, choose(QStringLiteral("Add.../") + entry));
    bar->showExtendedContextMenu(forPattern, QPoint(2, 2));
    QCOMPARE(box->lineEdit()->text(), result);
    QCOMPARE(box->lineEdit()->cursorPosition(), cursor);
}

void ZazodSearchBarTest::assistantReplacementReferences()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, true);
    bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
    // Ten characters longer than what the menu shows of a group: the entry for reference 3 below
    // holds the first 30.
    const QString longGroup(40, QLatin1Char('q'));
    bar->setSearchPattern(QStringLiteral("(ab)(c)(") + longGroup + QLatin1Char(')'));

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::PopupMenu, choose(QString()));
    bar->showExtendedContextMenu(false, QPoint(2, 2));
    const QStringList entries = addEntries(responder.requests().first());
    QCOMPARE(entries.first(), QStringLiteral("\\0\tWhole match reference"));
    QCOMPARE(entries.at(1), QStringLiteral("\\1\tReference 1 = (ab)"));
    QCOMPARE(entries.at(2), QStringLiteral("\\2\tReference 2 = (c)"));
    QCOMPARE(entries.at(3), QStringLiteral("\\3\tReference 3 = (") + longGroup.left(30) + QLatin1Char(')'));
    // The pattern has just three groups, yet the fourth reference is listed too, without a text
    // behind it.
    QCOMPARE(entries.at(4), QStringLiteral("\\4\tReference 4"));
    QCOMPARE(entries.last(), QStringLiteral("\\#[#..]\tReplacement counter (for Replace All)"));

    // In escape-sequence mode there are no references.
    bar->setSearchMode(ZazodSearchBar::MODE_ESCAPE_SEQUENCES);
    responder.clear();
    responder.expect(VDialogResponder::PopupMenu, choose(QString()));
    bar->showExtendedContextMenu(false, QPoint(2, 2));
    QStringList shown = addEntriesShown(responder.requests().first());
    // The entry \0 still stands at the head of the list. What is missing compared with the regular
    // expression mode are the numbered entries from \1 on.
    QCOMPARE(shown, QStringList({QStringLiteral("\\0"), QStringLiteral("\\n"), QStringLiteral("\\t"),
                                 QStringLiteral("\\0???"), QStringLiteral("\\x????"), QStringLiteral("\\\\"),
                                 QStringLiteral("\\L"), QStringLiteral("\\U"), QStringLiteral("\\E"),
                                 QStringLiteral("\\l"), QStringLiteral("\\u"), QStringLiteral("\\#[#..]")}));
}

void ZazodSearchBarTest::assistantReplacesSelection()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, true);
    bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
    QLineEdit *edit = bar->powerForm()->pattern->lineEdit();
    edit->setText(QStringLiteral("aXYb"));
    // The selection "XY" made from right to left: the cursor stands at its end.
    edit->setSelection(1, 2);
    QCOMPARE(edit->cursorPosition(), 3);

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::PopupMenu, choose(QStringLiteral("Add.../()")));
    bar->showExtendedContextMenu(true, QPoint(2, 2));
    // The selection is removed before the brackets go in. The new cursor therefore counts from the
    // start of the selection, 1 + 1 = 2, which is between the brackets. Counted from the old
    // cursor at 3 it would come out too far to the right.
    QCOMPARE(edit->text(), QStringLiteral("a()b"));
    QCOMPARE(edit->cursorPosition(), 2);
}

// ---------------------------------------------------------------- operations

void ZazodSearchBarTest::findNextAndWrap_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<R>("selection");
    QTest::addColumn<QString>("shown");

    QTest::newRow("forwards, yes") << false << int(VMessageBox::Yes) << "Bottom of file reached. Continue from top?"
                                   << R(0, 0, 0, 3) << "Continuing search from top";
    // With No the last match stays selected and the cursor does not jump, but the bar still
    // reports "Not found".
    QTest::newRow("forwards, no") << false << int(VMessageBox::No) << "Bottom of file reached. Continue from top?"
                                  << R(0, 8, 0, 11) << "Not found";
    QTest::newRow("backwards, yes") << true << int(VMessageBox::Yes) << "Top of file reached. Continue from bottom?"
                                    << R(0, 8, 0, 11) << "Continuing search from bottom";
}

void ZazodSearchBarTest::findNextAndWrap()
{
    QFETCH(bool, backwards);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(R, selection);
    QFETCH(QString, shown);

    ZazodSearchBar *bar = makeBar({QStringLiteral("foo bar foo")}, true);
    bar->setSearchPattern(QStringLiteral("foo"));
    f->view->setCursorPosition(C(0, 0));
    // Going forwards, two searches select both matches, so the third one runs into the end. Going
    // backwards, selecting the first match by hand is enough, as nothing comes before it.
    if (!backwards) {
        bar->findNext();
        QCOMPARE(f->view->selectionRange(), R(0, 0, 0, 3));
        bar->findNext();
        QCOMPARE(f->view->selectionRange(), R(0, 8, 0, 11));
        // Two searches for the same pattern leave one entry in the history.
        QCOMPARE(ZazodGlobal::self()->viewConfig()->patternHistoryModel()->stringList(),
                 QStringList{QStringLiteral("foo")});
    } else {
        f->view->setSelection(R(0, 0, 0, 3));
    }

    VScriptedDialogResponder responder;
    // Queued after the searches above, which must not ask anything, and before the one that
    // reaches the end of the file. The last argument ties the answer to the kind of dialog.
    responder.expect(VDialogResponder::MessageBox, answer, QStringLiteral("questionYesNo"));
    if (backwards)
        bar->findPrevious();
    else
        bar->findNext();
    QCOMPARE(responder.pendingAnswers(), 0);
    const VDialogResponder::Request request = responder.requests().first();
    QCOMPARE(request.text, question);
    QCOMPARE(request.caption, QStringLiteral("Continue search?"));
    QCOMPARE(request.dontAskAgainName, QString::fromLatin1(continueName));
    QCOMPARE(request.parent, nullptr);
    QVERIFY(request.options & VMessageBox::Notify);
    QCOMPARE(f->view->selectionRange(), selection);
    QVERIFY(message(f->doc.get(), shown));
}

void ZazodSearchBarTest::storedAnswerAsksNothing()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("foo bar foo")}, true);
    // Stored as if the user had ticked the box that stops the question. init() removes it again
    // before the next test.
    VMessageBox::saveDontShowAgainYesNo(QString::fromLatin1(continueName), VMessageBox::Yes);
    bar->setSearchPattern(QStringLiteral("foo"));
    // The last match is selected, so the next search forwards has to wrap to the one at the start
    // of the line.
    f->view->setSelection(R(0, 8, 0, 11));
    VScriptedDialogResponder responder; // any question would stop the test
    bar->findNext();
    QCOMPARE(f->view->selectionRange(), R(0, 0, 0, 3));
    QVERIFY2(responder.requests().isEmpty(), qPrintable(responder.requests().value(0).text));
}

void ZazodSearchBarTest::selectionOnlyWithoutMatch()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("one foo"), QStringLiteral("two"), QStringLiteral("three")}, true);
    f->view->setSelection(R(1, 0, 2, 5));
    QVERIFY(bar->selectionOnly());
    bar->setSearchPattern(QStringLiteral("foo"));
    VScriptedDialogResponder responder;
    // The result is true although nothing was found: it says that a search took place. For an
    // empty pattern, as in emptyPattern(), it is false. Limited to a selection, the search does
    // not offer to continue from the top either.
    QVERIFY(bar->find(ZazodSearchBar::SearchForward));
    QVERIFY2(responder.requests().isEmpty(), qPrintable(responder.requests().value(0).text));
    QCOMPARE(f->view->selectionRange(), R(1, 0, 2, 5));
    QVERIFY(message(f->doc.get(), QStringLiteral("Not found")));
}

void ZazodSearchBarTest::replaceSteps()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("a x a x a")}, true);
    bar->setSearchPattern(QStringLiteral("x"));
    bar->setReplacementPattern(QStringLiteral("YY"));
    f->view->setCursorPosition(C(0, 0));

    // The selection is no match yet, so the first call changes nothing and just selects the next
    // one. The replacing happens in the second call.
    bar->replaceNext();
    QCOMPARE(f->doc->text(), QStringLiteral("a x a x a"));
    QCOMPARE(f->view->selectionRange(), R(0, 2, 0, 3));

    bar->replaceNext();
    QCOMPARE(f->doc->text(), QStringLiteral("a YY a x a"));
    QCOMPARE(highlighted(bar), QList<R>{R(0, 2, 0, 4)});
    QCOMPARE(bar->highlightRanges().first()->attribute(), bar->highlightReplacementAttribute());
    // The second "x" stood at column 6. "YY" is one character longer than the "x" it replaced, so
    // the next match is now found at column 7.
    QCOMPARE(f->view->selectionRange(), R(0, 7, 0, 8));
    QCOMPARE(ZazodGlobal::self()->viewConfig()->replacementHistoryModel()->stringList(),
             QStringList{QStringLiteral("YY")});

    // Undo takes back one replacement.
    f->doc->undo();
    QCOMPARE(f->doc->text(), QStringLiteral("a x a x a"));
}

void ZazodSearchBarTest::replaceWithCaptures()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("x=1")}, true);
    bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
    bar->setSearchPattern(QStringLiteral("(\\w+)="));
    bar->setReplacementPattern(QStringLiteral("\\1 is "));
    // "x=" is a complete match of the pattern, so the first call already replaces it. The capture
    // is taken from the selected text: \1 is "x", which gives "x is " in front of the "1".
    f->view->setSelection(R(0, 0, 0, 2));
    bar->replaceNext();
    QCOMPARE(f->doc->text(), QStringLiteral("x is 1"));
}

void ZazodSearchBarTest::replaceAll_data()
{
    QTest::addColumn<ZazodSearchBar::SearchMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("shown");

    QTest::newRow("counter, regular expression") << ZazodSearchBar::MODE_REGEX << "a a a"
                                                 << "a"
                                                 << "\\#"
                                                 << "1 2 3"
                                                 << "3 replacements made";
    // The counter also works in the escape-sequence mode, whereas plain text, in the next row,
    // inserts the backslash and "#" as they stand.
    QTest::newRow("counter, escape sequences") << ZazodSearchBar::MODE_ESCAPE_SEQUENCES << "a a a"
                                               << "a"
                                               << "\\#"
                                               << "1 2 3"
                                               << "3 replacements made";
    QTest::newRow("plain text is literal") << ZazodSearchBar::MODE_PLAIN_TEXT << "a a a"
                                           << "a"
                                           << "\\#"
                                           << "\\# \\# \\#"
                                           << "3 replacements made";
    // The search goes on behind the inserted text. If it looked at the new "aa" again, it would
    // find "a" in it each time and not come to an end.
    QTest::newRow("replacements are skipped") << ZazodSearchBar::MODE_PLAIN_TEXT << "aaa"
                                              << "a"
                                              << "aa"
                                              << "aaaaaa"
                                              << "3 replacements made";
    QTest::newRow("one") << ZazodSearchBar::MODE_PLAIN_TEXT << "abc"
                         << "b"
                         << ""
                         << "ac"
                         << "1 replacement made";
    // Without a match the text stays as it is, but the count is still reported, as a positive
    // message like the others.
    QTest::newRow("none") << ZazodSearchBar::MODE_PLAIN_TEXT << "abc"
                          << "z"
                          << "y"
                          << "abc"
                          << "0 replacements made";
    // One match covers two lines, and \0 puts it back whole, with its line break, between the
    // angle brackets.
    QTest::newRow("multi-line regular expression") << ZazodSearchBar::MODE_REGEX << "a\nb\na\nb"
                                                   << "a\\nb"
                                                   << "<\\0>"
                                                   << "<a\nb>\n<a\nb>"
                                                   << "2 replacements made";
    // The "$" matches at the end of each line and not just at the end of the document. The "b"
    // alone on its line counts too, and "c" does not match.
    QTest::newRow("line ends") << ZazodSearchBar::MODE_REGEX << "ab\nb\nc"
                               << "b$"
                               << "X"
                               << "aX\nX\nc"
                               << "2 replacements made";
    // Figures in the locale's format, as the status bar shows them.
    QTest::newRow("thousands") << ZazodSearchBar::MODE_PLAIN_TEXT << QString(1234, QLatin1Char('a')) << "a"
                               << "b" << QString(1234, QLatin1Char('b')) << "1,234 replacements made";
}

void ZazodSearchBarTest::replaceAll()
{
    QFETCH(ZazodSearchBar::SearchMode, mode);
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, result);
    QFETCH(QString, shown);

    ZazodSearchBar *bar = makeBar(text.split(QLatin1Char('\n')), true);
    bar->setSearchMode(mode);
    bar->setSearchPattern(pattern);
    bar->setReplacementPattern(replacement);
    bar->replaceAll();
    QCOMPARE(f->doc->text(), result);
    Penna::Message *info = message(f->doc.get(), shown);
    QVERIFY2(info, qPrintable(shown));
    QCOMPARE(info->messageType(), Penna::Message::Positive);
    QCOMPARE(info->position(), Penna::Message::BottomInView);
    QCOMPARE(info->autoHide(), 3000);
    QCOMPARE(info->autoHideMode(), Penna::Message::AfterUserInteraction);

    // One undo step restores the text, and the message of the change goes with it.
    if (result != text) {
        // The row without a match made no edit, so it has nothing to take back and skips this
        // part.
        f->doc->undo();
        QCOMPARE(f->doc->text(), text);
        QVERIFY(!message(f->doc.get(), shown));
    }
}

void ZazodSearchBarTest::replaceAllEmptyMatchAfterMatch_data()
{
    QTest::addColumn<ZazodSearchBar::SearchMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<R>("selection");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QList<R>>("found");

    // An empty match where the match before it ended belongs to that match,
    // as in sed: s/x*/-/g on "xxa" gives "-a-". The end of the searched
    // range (the document's or the selection's) is not searched after a
    // match, so there the trailing "-" is missing.
    const R whole = R::invalid();
    const ZazodSearchBar::SearchMode regex = ZazodSearchBar::MODE_REGEX;
    QTest::newRow("x* on xxa") << regex << "xxa\nxb"
                               << "x*" << whole << "-a-\n-b" << QList<R>{R(0, 0, 0, 2), R(0, 3, 0, 3), R(1, 0, 1, 1)};
    // The empty match at column 0 counts, as no match comes before it. "bb" is taken as one match,
    // the empty one at column 3 touches it and is skipped, and the one at column 4 counts:
    // "-a-a-".
    QTest::newRow("b* on abba") << regex << "abba\nc"
                                << "b*" << whole << "-a-a-\n-c"
                                << QList<R>{R(0, 0, 0, 0), R(0, 1, 0, 3), R(0, 4, 0, 4), R(1, 0, 1, 0)};
    QTest::newRow(".* on lines") << regex << "ab\n\ncd"
                                 << ".*" << whole << "-\n-\n-" << QList<R>{R(0, 0, 0, 2), R(1, 0, 1, 0), R(2, 0, 2, 2)};
    QTest::newRow("^") << regex << "ab\ncd"
                       << "^" << whole << "-ab\n-cd" << QList<R>{R(0, 0, 0, 0), R(1, 0, 1, 0)};
    // The end of the document is found here, unlike in the rows above, because the search that
    // reaches it starts at the beginning of the last line and not at the end itself.
    QTest::newRow("$") << regex << "ab\ncd"
                       << "$" << whole << "ab-\ncd-" << QList<R>{R(0, 2, 0, 2), R(1, 2, 1, 2)};
    // The first match takes "a" and the line break and ends at (1, 0), so the empty match there
    // touches it although it is on another line. The next one that counts is at (1, 1), behind the
    // "b".
    QTest::newRow("match reaching into the next line")
        << regex << "a\nb\na\nb"
        << "(a\\n)?" << whole << "-b-\n-b" << QList<R>{R(0, 0, 1, 0), R(1, 1, 1, 1), R(2, 0, 3, 0)};
    QTest::newRow("selection only") << regex << "xxa xxa"
                                    << "x*" << R(0, 0, 0, 3) << "-a xxa" << QList<R>{R(0, 0, 0, 2)};
    QTest::newRow("selection only, many lines")
        << regex << "axx\nxxb\nxx"
        << "x*" << R(0, 1, 1, 3) << "a-\n-b\nxx" << QList<R>{R(0, 1, 0, 3), R(1, 0, 1, 2)};
    QTest::newRow("plain text") << ZazodSearchBar::MODE_PLAIN_TEXT << "xxa\nxx"
                                << "xx" << whole << "-a\n-" << QList<R>{R(0, 0, 0, 2), R(1, 0, 1, 2)};
}

void ZazodSearchBarTest::replaceAllEmptyMatchAfterMatch()
{
    QFETCH(ZazodSearchBar::SearchMode, mode);
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(R, selection);
    QFETCH(QString, result);
    QFETCH(QList<R>, found);

    // Find all counts what replace all replaces.
    ZazodSearchBar *bar = makeBar(text.split(QLatin1Char('\n')), true);
    bar->setSearchMode(mode);
    bar->setSearchPattern(pattern);
    bar->setReplacementPattern(QStringLiteral("-"));
    if (selection.isValid()) {
        f->view->setSelection(selection);
        // Set by hand after the selection, because a selection within one line clears the box in
        // the power form.
        bar->setSelectionOnly(true);
    }
    // Runs first and leaves the text alone, so the replace all below meets the same matches. The
    // positions are checked here, the number once more through the message after replacing.
    bar->findAll();
    QCOMPARE(highlighted(bar), found);

    bar->replaceAll();
    QCOMPARE(f->doc->text(), result);
    const QString shown = found.size() == 1 ? QStringLiteral("1 replacement made")
                                            : QStringLiteral("%1 replacements made").arg(found.size());
    QVERIFY2(message(f->doc.get(), shown), qPrintable(messageTexts(f->doc.get())));
    f->doc->undo();
    QCOMPARE(f->doc->text(), text);
}

void ZazodSearchBarTest::replaceMessageStaysForLaterUndo()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("a a a")}, true);
    bar->setSearchMode(ZazodSearchBar::MODE_PLAIN_TEXT);
    bar->setSearchPattern(QStringLiteral("a"));
    bar->setReplacementPattern(QStringLiteral("b"));
    bar->replaceAll();
    const QString shown = QStringLiteral("3 replacements made");
    QVERIFY(message(f->doc.get(), shown));

    // An edit made after the replacement is undone: the replacement stands.
    f->doc->insertText(Penna::Cursor(0, 5), QStringLiteral("!"));
    // Marks a boundary in the undo history. The test relies on the insertion and the replacement
    // being two steps, so that the first undo below takes back the "!" alone.
    f->doc->undoManager()->undoSafePoint();
    f->doc->undo();
    QCOMPARE(f->doc->text(), QStringLiteral("b b b"));
    QVERIFY(message(f->doc.get(), shown));
    // This step is the replacement itself, so now the message that reported it has to go.
    f->doc->undo();
    QCOMPARE(f->doc->text(), QStringLiteral("a a a"));
    QVERIFY(!message(f->doc.get(), shown));
    // Redone, the text is back; the message said its piece already.
    f->doc->redo();
    QCOMPARE(f->doc->text(), QStringLiteral("b b b"));
}

void ZazodSearchBarTest::findAll_data()
{
    QTest::addColumn<ZazodSearchBar::SearchMode>("mode");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<R>("blockSelection");
    QTest::addColumn<QList<R>>("found");
    QTest::addColumn<QString>("shown");

    const R none = R::invalid();
    // After an empty match the search moves on by one column; it would otherwise find the same
    // place for ever. It gives columns 0 and 1, while column 2, the end of the document, is not
    // searched after a match.
    QTest::newRow("empty matches step on") << ZazodSearchBar::MODE_REGEX << QStringList{QStringLiteral("ab")} << "x*"
                                           << none << QList<R>{R(0, 0, 0, 0), R(0, 1, 0, 1)} << "2 matches found";
    QTest::newRow("line ends") << ZazodSearchBar::MODE_REGEX
                               << QStringList{QStringLiteral("a"), QStringLiteral("bb"), QStringLiteral("c")} << "$"
                               << none << QList<R>{R(0, 1, 0, 1), R(1, 2, 1, 2), R(2, 1, 2, 1)} << "3 matches found";
    QTest::newRow("block selection") << ZazodSearchBar::MODE_PLAIN_TEXT
                                     << QStringList{QStringLiteral("aaaaaa"), QStringLiteral("aaaaaa"),
                                                    QStringLiteral("aaaaaa")}
                                     << "a" << R(0, 2, 2, 4) << QList<R>{R(0, 2, 0, 3), R(0, 3, 0, 4), R(1, 2, 1, 3),
                                                                         R(1, 3, 1, 4), R(2, 2, 2, 3), R(2, 3, 2, 4)}
                                     << "6 matches found";
    QTest::newRow("one") << ZazodSearchBar::MODE_PLAIN_TEXT << QStringList{QStringLiteral("abc")} << "b" << none
                         << QList<R>{R(0, 1, 0, 2)} << "1 match found";
    QTest::newRow("none") << ZazodSearchBar::MODE_PLAIN_TEXT << QStringList{QStringLiteral("abc")} << "z" << none
                          << QList<R>() << "0 matches found";
    // An empty pattern in this mode matches where a word begins or ends: columns 0 and 2 for "ab",
    // 3 and 5 for "cd". In plain text, in the next row, it finds nothing.
    QTest::newRow("whole words: an empty pattern finds boundaries")
        << ZazodSearchBar::MODE_WHOLE_WORDS << QStringList{QStringLiteral("ab cd")} << "" << none
        << QList<R>{R(0, 0, 0, 0), R(0, 2, 0, 2), R(0, 3, 0, 3), R(0, 5, 0, 5)} << "4 matches found";
    QTest::newRow("empty plain pattern") << ZazodSearchBar::MODE_PLAIN_TEXT << QStringList{QStringLiteral("ab")} << ""
                                         << none << QList<R>() << "0 matches found";
    QList<R> thousands;
    for (int i = 0; i < 1001; ++i)
        thousands << R(0, i, 0, i + 1);
    QTest::newRow("thousands") << ZazodSearchBar::MODE_PLAIN_TEXT << QStringList{QString(1001, QLatin1Char('a'))} << "a"
                               << none << thousands << "1,001 matches found";
}

void ZazodSearchBarTest::findAll()
{
    QFETCH(ZazodSearchBar::SearchMode, mode);
    QFETCH(QStringList, lines);
    QFETCH(QString, pattern);
    QFETCH(R, blockSelection);
    QFETCH(QList<R>, found);
    QFETCH(QString, shown);

    ZazodSearchBar *bar = makeBar(lines, true);
    bar->setSearchMode(mode);
    bar->setSearchPattern(pattern);
    if (blockSelection.isValid()) {
        f->view->setBlockSelection(true);
        f->view->setSelection(blockSelection);
        // The block mode, the selection and this option are set in that order before the search,
        // which takes its area from them.
        bar->setSelectionOnly(true);
    }
    bar->findAll();
    QCOMPARE(highlighted(bar), found);
    QVERIFY2(message(f->doc.get(), shown), qPrintable(shown));
    QLineEdit *edit = bar->powerForm()->pattern->lineEdit();
    if (found.isEmpty()) {
        // Two messages are up at once: the count of zero and the "Not found".
        QVERIFY(message(f->doc.get(), QStringLiteral("Not found")));
        QCOMPARE(baseOf(edit), adjusted(VColorScheme::NegativeBackground));
        // Nothing to clear but the count: it goes, and the answer is still no.
        QVERIFY(!bar->clearHighlights());
        QVERIFY(!message(f->doc.get(), shown));
    } else {
        QCOMPARE(baseOf(edit), adjusted(VColorScheme::PositiveBackground));
    }
    // Find all alone leaves the history empty, unlike findNext(), which adds its pattern.
    QVERIFY2(ZazodGlobal::self()->viewConfig()->patternHistoryModel()->stringList().isEmpty(),
             qPrintable(ZazodGlobal::self()->viewConfig()->patternHistoryModel()->stringList().join(QLatin1Char('|'))));
}

void ZazodSearchBarTest::findAllAgainstGrep_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("wholeWords");

    QTest::newRow("substring") << "foo" << false << false;
    QTest::newRow("ignoring case") << "foo" << true << false;
    QTest::newRow("whole words") << "foo" << false << true;
    QTest::newRow("whole words ignoring case") << "foo" << true << true;
    QTest::newRow("punctuation") << ", " << false << false;
}

void ZazodSearchBarTest::findAllAgainstGrep()
{
    QFETCH(QString, word);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, wholeWords);

    const QStringList lines = generatedLines();
    // With -o grep prints each match on a line of its own, so counting line ends counts matches
    // and not lines. With -F the word is taken literally, as the plain modes of the bar take it.
    QStringList arguments{QStringLiteral("-o"), QStringLiteral("-F")};
    if (ignoreCase)
        arguments << QStringLiteral("-i");
    if (wholeWords)
        arguments << QStringLiteral("-w");
    // Marks the word as the pattern, whatever characters it starts with. The file name that
    // runOn() appends is then read as the input.
    arguments << QStringLiteral("-e") << word;
    const QString output = runOn(lines, QStringLiteral("grep"), arguments);
    QVERIFY2(!output.isNull(), "grep did not run");
    const int expected = output.count(QLatin1Char('\n'));
    // Guards against an empty comparison: zero matches on both sides would agree without showing
    // anything.
    QVERIFY2(expected > 0, qPrintable(QStringLiteral("grep found no %1 in the lines").arg(word)));

    ZazodSearchBar *bar = makeBar(lines, true);
    bar->setSearchMode(wholeWords ? ZazodSearchBar::MODE_WHOLE_WORDS : ZazodSearchBar::MODE_PLAIN_TEXT);
    bar->setMatchCase(!ignoreCase);
    bar->setSearchPattern(word);
    bar->findAll();
    QCOMPARE(bar->highlightRanges().size(), expected);
}

void ZazodSearchBarTest::replaceAllAgainstSed()
{
    const QStringList lines = generatedLines();
    // Swaps the two groups inside angle brackets: "food" becomes "<dfoo>" and "foo_bar" becomes
    // "<_foo>bar". The bar is given the same expression and the same replacement below.
    const QString expected = runOn(lines, QStringLiteral("sed"),
                                   {QStringLiteral("-E"), QStringLiteral("s/(fo+)(d|_)/<\\2\\1>/g")});
    QVERIFY2(!expected.isNull(), "sed did not run");

    ZazodSearchBar *bar = makeBar(lines, true);
    bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
    bar->setSearchPattern(QStringLiteral("(fo+)(d|_)"));
    bar->setReplacementPattern(QStringLiteral("<\\2\\1>"));
    bar->replaceAll();
    QCOMPARE(f->doc->text() + QLatin1Char('\n'), expected);
    // Makes sure that something was replaced at all; two unchanged texts would be equal as well.
    QVERIFY2(f->doc->text() != lines.join(QLatin1Char('\n')), qPrintable(f->doc->text()));
}

void ZazodSearchBarTest::backwardRegExpStopsAtLineEnd()
{
    // The match at (3,0) itself lies outside the range (0,0) to the end of line 2.
    ZazodSearchBar *bar = makeBar({QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("")},
                                  true);
    bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
    bar->setSearchPattern(QStringLiteral("^"));
    f->view->setCursorPosition(C(3, 0));
    VScriptedDialogResponder responder;
    bar->findPrevious();
    QCOMPARE(f->view->cursorPosition(), C(2, 0));
}

void ZazodSearchBarTest::findSelected()
{
    f.reset(new Fixture({QStringLiteral("ab cd ab"), QStringLiteral("xx ab")}));
    ZazodView *view = f->view;
    view->setSelection(R(1, 3, 1, 5));
    // Starts at the last "ab" and goes to the first one, past the end of the document. This search
    // wraps without a question and without a message, and it works on the view alone, without
    // making a bar.
    ZazodSearchBar::nextMatchForSelection(view, ZazodSearchBar::SearchForward);
    QCOMPARE(view->selectionRange(), R(0, 0, 0, 2));
    ZazodSearchBar::nextMatchForSelection(view, ZazodSearchBar::SearchBackward);
    QCOMPARE(view->selectionRange(), R(1, 3, 1, 5));
    ZazodSearchBar::nextMatchForSelection(view, ZazodSearchBar::SearchBackward);
    QCOMPARE(view->selectionRange(), R(0, 6, 0, 8));
    QVERIFY2(messages(f->doc.get()).isEmpty(), qPrintable(messageTexts(f->doc.get())));
    QVERIFY(!view->hasSearchBar());

    view->clearSelection();
    view->setCursorPosition(C(0, 4));
    // With no selection the word around the cursor is taken, here "cd". It occurs once, so the
    // search comes round to that same word and selects it from its first column.
    ZazodSearchBar::nextMatchForSelection(view, ZazodSearchBar::SearchForward);
    QCOMPARE(view->selectionRange(), R(0, 3, 0, 5));
}

void ZazodSearchBarTest::emptyPattern()
{
    ZazodSearchBar *bar = makeBar({QStringLiteral("abc")}, true);
    f->view->setCursorPosition(C(0, 1));
    // The false result says that no search took place, which is why neither the cursor nor a
    // message changes. Replace all answers the same empty pattern differently: it reports zero
    // replacements.
    QVERIFY(!bar->find(ZazodSearchBar::SearchForward));
    QCOMPARE(f->view->cursorPosition(), C(0, 1));
    QVERIFY2(messages(f->doc.get()).isEmpty(), qPrintable(messageTexts(f->doc.get())));
    bar->setReplacementPattern(QStringLiteral("x"));
    bar->replaceAll();
    QCOMPARE(f->doc->text(), QStringLiteral("abc"));
    QVERIFY(message(f->doc.get(), QStringLiteral("0 replacements made")));
}

void ZazodSearchBarTest::invalidRegExpReturn_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("reason");
    QTest::newRow("open group") << "a("
                                << "unexpected end";
    QTest::newRow("open bracket") << "["
                                  << "unexpected end";
    QTest::newRow("lone backslash at the end") << "a\\"
                                               << "unexpected end";
    // One open bracket gives "unexpected end", but here the limit on nesting is reported instead.
    // In the next row a "[" inside a class is an ordinary character, so nothing nests and the
    // reason is the usual one.
    QTest::newRow("100,000 open groups") << QString(100000, QLatin1Char('(')) << "groups nested more than 500 deep";
    QTest::newRow("100,000 open brackets") << QString(100000, QLatin1Char('[')) << "unexpected end";
}

// Return on a pattern the engine cannot compile says so, with the engine's
// reason, instead of "Not found"; the buttons stay greyed.
void ZazodSearchBarTest::invalidRegExpReturn()
{
    QFETCH(QString, pattern);
    QFETCH(QString, reason);
    ZazodSearchBar *bar = showBar({QStringLiteral("a(b")}, true);
    bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
    bar->setSearchPattern(pattern);
    QVERIFY(!bar->powerForm()->findNext->isEnabled());
    // The key goes to the field and works although the button is disabled; otherwise the user
    // would get no reason for the grey buttons.
    QTest::keyClick(bar->powerForm()->pattern->lineEdit(), Qt::Key_Return);
    QVERIFY(!f->view->selection());
    QVERIFY(!message(f->doc.get(), QStringLiteral("Not found")));
    Penna::Message *shown = message(f->doc.get(), QStringLiteral("Invalid regular expression: ") + reason);
    QVERIFY2(shown, qPrintable(messages(f->doc.get()).isEmpty() ? QString() : messages(f->doc.get()).last()->text()));
    QCOMPARE(shown->messageType(), Penna::Message::Error);

    // Made valid, the next Return searches and the message goes.
    VScriptedDialogResponder responder;
    // An answer is ready in case the search asks whether to continue from the top. The test does
    // not check that it was used.
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Yes, QStringLiteral("questionYesNo"));
    bar->setSearchPattern(QStringLiteral("a\\("));
    QTest::keyClick(bar->powerForm()->pattern->lineEdit(), Qt::Key_Return);
    QCOMPARE(f->view->selectionRange(), R(0, 0, 0, 2));
    QVERIFY(!message(f->doc.get(), QStringLiteral("Invalid regular expression: ") + reason));
}

// A command handing its pattern to the bar (as "s" does) moves nothing,
// while typing into the field still searches as you type.
void ZazodSearchBarTest::patternFromACommand()
{
    ZazodSearchBar *bar = showBar({QStringLiteral("alpha beta"), QStringLiteral("beta")}, false);
    f->view->setCursorPosition(C(1, 2));
    // Goes through the view and not through the bar. The bar's own setSearchPattern() would search
    // at once on the shown form and select a match.
    f->view->setSearchPattern(QStringLiteral("beta"));
    QCOMPARE(bar->searchPattern(), QStringLiteral("beta"));
    QCOMPARE(f->view->cursorPosition(), C(1, 2));
    QVERIFY(!f->view->selection());
    QVERIFY(bar->incrementalForm()->next->isEnabled());
    QVERIFY2(messages(f->doc.get()).isEmpty(), qPrintable(messageTexts(f->doc.get())));
    // A pattern that occurs nowhere shows the same from the other side: a search would have
    // reported "Not found".
    f->view->setSearchPattern(QStringLiteral("nowhere"));
    QVERIFY2(messages(f->doc.get()).isEmpty(), qPrintable(messageTexts(f->doc.get())));
    QCOMPARE(f->view->cursorPosition(), C(1, 2));
}

void ZazodSearchBarTest::findAllInvalidRegExp_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("reason");
    QTest::newRow("find all, open group") << false << "a("
                                          << "unexpected end";
    QTest::newRow("find all, open bracket") << false << "["
                                            << "unexpected end";
    // These are 8,000 characters, refused as too long, while longPatternsInTheField_data() has
    // 32,767 plain letters that are accepted. So what counts is not simply the number of
    // characters.
    QTest::newRow("find all, 4,000 a*") << false << QStringLiteral("a*").repeated(4000) << "pattern too long";
    QTest::newRow("replace all, open group") << true << "a("
                                             << "unexpected end";
    QTest::newRow("replace all, 33,334 groups") << true << QStringLiteral("(a)").repeated(33334) << "pattern too long";
}

// Find all and replace all say why a pattern cannot be searched, as Return
// does; "0 matches found" in green would read as a search that ran.
void ZazodSearchBarTest::findAllInvalidRegExp()
{
    QFETCH(bool, replace);
    QFETCH(QString, pattern);
    QFETCH(QString, reason);
    ZazodSearchBar *bar = showBar({QStringLiteral("a(b a")}, true);
    bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
    bar->setSearchPattern(pattern);
    bar->setReplacementPattern(QStringLiteral("x"));
    if (replace)
        bar->replaceAll();
    else
        bar->findAll();

    // The replacement was set in both kinds of row, so an unchanged text shows that nothing was
    // replaced where replace all ran.
    QCOMPARE(f->doc->text(), QStringLiteral("a(b a"));
    QVERIFY(bar->highlightRanges().isEmpty());
    QVERIFY2(!message(f->doc.get(), QStringLiteral("0 matches found")), qPrintable(messageTexts(f->doc.get())));
    QVERIFY2(!message(f->doc.get(), QStringLiteral("0 replacements made")), qPrintable(messageTexts(f->doc.get())));
    QVERIFY2(!message(f->doc.get(), QStringLiteral("Not found")), qPrintable(messageTexts(f->doc.get())));
    Penna::Message *shown = message(f->doc.get(), QStringLiteral("Invalid regular expression: ") + reason);
    QVERIFY2(shown, qPrintable(messageTexts(f->doc.get())));
    QCOMPARE(shown->messageType(), Penna::Message::Error);
    QCOMPARE(baseOf(bar->powerForm()->pattern->lineEdit()), adjusted(VColorScheme::NegativeBackground));
    // A pattern that could not be searched does not enter the history.
    QCOMPARE(bar->powerForm()->pattern->count(), 0);

    // Made valid, find all runs and the message goes.
    bar->setSearchPattern(QStringLiteral("a"));
    bar->findAll();
    QVERIFY(message(f->doc.get(), QStringLiteral("2 matches found")));
    QVERIFY(!message(f->doc.get(), QStringLiteral("Invalid regular expression: ") + reason));
}

void ZazodSearchBarTest::undoKeysFromTheBar_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("replace all") << "replaceAll";
    QTest::newRow("replace") << "replaceNext";
}

// Right after a click on a replace button the focus is on the button: the
// document's undo and redo keys work there as they do in the text.
void ZazodSearchBarTest::undoKeysFromTheBar()
{
    QFETCH(QString, button);
    ZazodSearchBar *bar = showBar({QStringLiteral("a a a")}, true);
    // The keyboard focus and the shortcuts need an active window; without this wait the check of
    // the focus widget below could fail on timing.
    QVERIFY(QTest::qWaitForWindowActive(f->view));
    bar->setSearchMode(ZazodSearchBar::MODE_PLAIN_TEXT);
    bar->setSearchPattern(QStringLiteral("a"));
    bar->setReplacementPattern(QStringLiteral("b"));
    QPushButton *pushButton = button == QLatin1String("replaceAll") ? bar->powerForm()->replaceAll
                                                                    : bar->powerForm()->replaceNext;
    QString replaced = QStringLiteral("b b b");
    if (button == QLatin1String("replaceNext")) {
        // The first step selects, the second replaces.
        pushButton->click();
        // Selects the first "a" explicitly, so that the click further down replaces just this one
        // and the result is "b a a".
        f->view->setSelection(R(0, 0, 0, 1));
        replaced = QStringLiteral("b a a");
    }
    // A click does not give a button the focus on each platform, so the test sets it itself.
    pushButton->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(pushButton, Qt::LeftButton);
    QCOMPARE(f->doc->text(), replaced);
    // The keys below mean something only if the button still has the focus after the click.
    QCOMPARE(QApplication::focusWidget(), pushButton);

    // The button itself has no use for this key, so it reaches the document's undo. One step takes
    // back the whole operation, for one replacement as for three.
    QTest::keyClick(pushButton, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->doc->text(), QStringLiteral("a a a"));
    QTest::keyClick(pushButton, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f->doc->text(), replaced);

    // In the pattern field the keys still edit the field's own text.
    QLineEdit *field = bar->powerForm()->pattern->lineEdit();
    field->setFocus(Qt::OtherFocusReason);
    // Puts the cursor at the end and drops any selection, so the "x" is added to "a" and does not
    // replace it. The undo then takes back the "x" in the field, while the document keeps its
    // replaced text.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, QStringLiteral("x"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("a"));
    QCOMPARE(f->doc->text(), replaced);
}

void ZazodSearchBarTest::returnOnEmptyPattern_data()
{
    QTest::addColumn<bool>("power");
    QTest::addColumn<ZazodSearchBar::SearchMode>("mode");
    // What was searched with Return before the field was emptied.
    QTest::addColumn<QString>("before");
    QTest::newRow("incremental form") << false << ZazodSearchBar::MODE_PLAIN_TEXT << "";
    QTest::newRow("power form") << true << ZazodSearchBar::MODE_PLAIN_TEXT << "";
    QTest::newRow("incremental form, after a miss") << false << ZazodSearchBar::MODE_PLAIN_TEXT << "nowhere";
    QTest::newRow("power form, after a miss") << true << ZazodSearchBar::MODE_PLAIN_TEXT << "nowhere";
    QTest::newRow("power form, after an invalid expression") << true << ZazodSearchBar::MODE_REGEX << "a(";
}

// Return on an empty field does nothing: no search, no selection, no
// message (none left from the pattern before either) and no history entry.
void ZazodSearchBarTest::returnOnEmptyPattern()
{
    QFETCH(bool, power);
    QFETCH(ZazodSearchBar::SearchMode, mode);
    QFETCH(QString, before);
    ZazodSearchBar *bar = showBar({QStringLiteral("abc abc"), QStringLiteral("abc")}, power);
    bar->setSearchMode(mode);
    QComboBox *box = power ? bar->powerForm()->pattern : bar->incrementalForm()->pattern;
    QLineEdit *field = box->lineEdit();
    field->setFocus(Qt::OtherFocusReason);
    if (!before.isEmpty()) {
        field->setText(before);
        QTest::keyClick(field, Qt::Key_Return);
        // A message has to be there before the field is emptied. Otherwise the later check that
        // none is left would hold without showing anything.
        QVERIFY2(!messages(f->doc.get()).isEmpty(), qPrintable(before));
        // Empties the field with keys, as a user does, so the bar's reaction to edits in the field
        // takes place as well.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
    } else {
        field->clear();
    }
    QCOMPARE(field->text(), QString());
    // Column 2 is neither the start nor the end of an "abc", so a search would move the cursor or
    // select something.
    f->view->setCursorPosition(C(0, 2));
    // The count and the colour are taken after the field was emptied, so they show what the last
    // Return alone does and not what the earlier search left.
    const int historyEntries = box->count();
    const QColor colour = baseOf(field);

    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(f->view->cursorPosition(), C(0, 2));
    QVERIFY(!f->view->selection());
    QVERIFY(bar->highlightRanges().isEmpty());
    QVERIFY2(messages(f->doc.get()).isEmpty(), qPrintable(messageTexts(f->doc.get())));
    QCOMPARE(box->count(), historyEntries);
    QCOMPARE(baseOf(field), colour);
    QVERIFY(bar->isVisible());
}

void ZazodSearchBarTest::longPatternsInTheField_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("valid");
    QTest::newRow("4,000 a*") << QStringLiteral("a*").repeated(4000) << false;
    // This is 100,002 characters, more than the field takes, so just the beginning arrives; that
    // part is refused too.
    QTest::newRow("33,334 groups") << QStringLiteral("(a)").repeated(33334) << false;
    QTest::newRow("as many letters as the field takes") << QString(32767, QLatin1Char('a')) << true;
    // The field cuts the pasted text to its maximum length, and what remains is the same kind of
    // pattern as in the row above, so it is valid.
    QTest::newRow("more letters than the field takes") << QString(100000, QLatin1Char('a')) << true;
    // A short text that asks for a thousand times a thousand, a million, repetitions. It is
    // refused although the field holds few characters.
    QTest::newRow("a repetition of repetitions") << QStringLiteral("(?:x{1000}){1000}") << false;
    QTest::newRow("one letter") << QStringLiteral("a") << true;
}

// A long expression pasted into the field is checked once, at once: the
// buttons follow, and Return says why it is not searched.
void ZazodSearchBarTest::longPatternsInTheField()
{
    QFETCH(QString, pattern);
    QFETCH(bool, valid);
    ZazodSearchBar *bar = showBar({QStringLiteral("aaa")}, true);
    bar->setSearchMode(ZazodSearchBar::MODE_REGEX);
    QLineEdit *field = bar->powerForm()->pattern->lineEdit();
    QApplication::clipboard()->setText(pattern);
    field->setFocus(Qt::OtherFocusReason);
    // Pasting brings the text in as one change, where typing would make one change for each
    // character.
    field->paste();
    QCOMPARE(field->text().length(), qMin(pattern.length(), field->maxLength()));
    QCOMPARE(bar->powerForm()->findNext->isEnabled(), valid);
    QCOMPARE(bar->powerForm()->replaceAll->isEnabled(), valid);

    VScriptedDialogResponder responder;
    // A valid pattern longer than the text "aaa" has no match, and the search may then ask whether
    // to continue. The answer No ends it there.
    responder.expect(VDialogResponder::MessageBox, VMessageBox::No, QStringLiteral("questionYesNo"));
    QTest::keyClick(field, Qt::Key_Return);
    const bool refused = message(f->doc.get(), QStringLiteral("Invalid regular expression: pattern too long"));
    // Exactly one of the two has to hold: a pattern is valid or refused with this message. A
    // pattern that is disabled without a reason fails here as well.
    QVERIFY2(refused != valid, qPrintable(messageTexts(f->doc.get())));
}

// ---------------------------------------------------------------- cancelling

// Escape during a long replace all stops it within a few steps: the
// replacements made so far stay, one edit that one undo takes back, and the
// message says how far it got.
void ZazodSearchBarTest::cancelledReplaceAll_data()
{
    QTest::addColumn<ZazodSearchBar::SearchMode>("mode");
    QTest::addColumn<QString>("pattern");
    // How many of the lines "a" one match takes.
    QTest::addColumn<int>("linesTaken");

    QTest::newRow("plain text") << ZazodSearchBar::MODE_PLAIN_TEXT << "a" << 1;
    QTest::newRow("whole words") << ZazodSearchBar::MODE_WHOLE_WORDS << "a" << 1;
    QTest::newRow("regular expression") << ZazodSearchBar::MODE_REGEX << "a+" << 1;
    // One match joins two lines, so 200 lines give at most 100 replacements, and each one makes
    // the document a line shorter.
    QTest::newRow("multi-line regular expression") << ZazodSearchBar::MODE_REGEX << "a\\na" << 2;
}

void ZazodSearchBarTest::cancelledReplaceAll()
{
    QFETCH(ZazodSearchBar::SearchMode, mode);
    QFETCH(QString, pattern);
    QFETCH(int, linesTaken);

    const QStringList lines = repeated(QStringLiteral("a"), 200);
    ZazodSearchBar *bar = makeBar(lines, true);
    bar->setSearchMode(mode);
    bar->setSearchPattern(pattern);
    bar->setReplacementPattern(QStringLiteral("b"));
    // The test depends on this pacing for the Escape to be noticed while just 200 short lines are
    // worked on. cleanup() puts it back.
    ZazodLongOperation::setPacing(0, 0);
    const QMetaObject::Connection hook = escapeAfterInsertions(f->doc.get(), f->area(), 5);
    bar->replaceAll();
    // Has to come before the undo below, which inserts text again and would run the hook.
    disconnect(hook);

    const int replaced = highlighted(bar).size();
    // The key is posted at the fifth insertion, so at least five are made. The upper bound, 200 or
    // 100 by the lines a match takes, shows that the operation stopped before its end.
    QVERIFY2(replaced >= 5 && replaced < 200 / linesTaken, qPrintable(QString::number(replaced)));
    // The replaced lines, then the untouched rest. If five matches took two lines each, there
    // would be five lines "b" followed by the 190 lines from index 10 on.
    QCOMPARE(f->doc->text(),
             (repeated(QStringLiteral("b"), replaced) + lines.mid(replaced * linesTaken)).join(QLatin1Char('\n')));
    // A cancelled operation has to close its edit as well, or later changes would end up in the
    // same step.
    QVERIFY(!f->doc->isEditRunning());
    const QString shown = QStringLiteral("Replace cancelled: %1 replacements made").arg(replaced);
    QVERIFY2(message(f->doc.get(), shown), qPrintable(messageTexts(f->doc.get())));
    // The cancel key was the replace's: it reaches nothing afterwards.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(highlighted(bar).size(), replaced);

    f->doc->undo();
    QCOMPARE(f->doc->text(), lines.join(QLatin1Char('\n')));
}

// Escape during a long find all: what it found so far is highlighted and
// counted; not finding the rest is no "not found". A search that runs long
// without a match stops too.
void ZazodSearchBarTest::cancelledFindAll_data()
{
    QTest::addColumn<ZazodSearchBar::SearchMode>("mode");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<R>>("matches");

    QList<R> everyLine;
    for (int i = 0; i < 300; ++i)
        everyLine << R(i, 0, i, 1);
    // The one match is on the last line, index 299. The search has to pass 299 lines without a
    // hit, so it must look for the Escape between matches and not just after one.
    const QStringList endOnly = repeated(QStringLiteral("b"), 299) << QStringLiteral("a");
    QTest::newRow("a match on every line")
        << ZazodSearchBar::MODE_PLAIN_TEXT << repeated(QStringLiteral("a"), 300) << everyLine;
    QTest::newRow("one match at the end") << ZazodSearchBar::MODE_PLAIN_TEXT << endOnly << QList<R>{R(299, 0, 299, 1)};
    QTest::newRow("one match at the end, regular expression")
        << ZazodSearchBar::MODE_REGEX << endOnly << QList<R>{R(299, 0, 299, 1)};
}

void ZazodSearchBarTest::cancelledFindAll()
{
    QFETCH(ZazodSearchBar::SearchMode, mode);
    QFETCH(QStringList, lines);
    QFETCH(QList<R>, matches);

    ZazodSearchBar *bar = makeBar(lines, true);
    bar->setSearchMode(mode);
    bar->setSearchPattern(QStringLiteral("a"));
    // A place away from the start and from the matches reached first, so the checks at the end can
    // tell that the cancelled search did not move the cursor.
    f->view->setCursorPosition(C(7, 1));
    ZazodLongOperation::setPacing(0, 0);
    // Every turn of the event loop runs the timer once: the fourth one
    // presses Escape, which the next turn sees.
    QTimer turns;
    turns.setInterval(0);
    int turnCount = 0;
    connect(&turns, &QTimer::timeout, [&]() {
        if (++turnCount == 4)
            postKey(f->area(), Qt::Key_Escape, QStringLiteral("\x1b"));
    });
    turns.start();
    bar->findAll();
    turns.stop();

    const QList<R> found = highlighted(bar);
    // Fewer than the whole, which for the rows with a single match means none. The next check says
    // that those found are the first ones, without a gap.
    QVERIFY2(found.size() < matches.size(), qPrintable(QString::number(found.size())));
    QCOMPARE(found, matches.mid(0, found.size()));
    const QString shown = QStringLiteral("Search cancelled: %1 matches found").arg(found.size());
    QVERIFY2(message(f->doc.get(), shown), qPrintable(messageTexts(f->doc.get())));
    QVERIFY(!message(f->doc.get(), QStringLiteral("Not found")));
    // With no match so far the field turns neutral and not negative, since the rest of the text
    // was not searched. With at least one match it is positive, as after a complete search.
    QCOMPARE(baseOf(bar->powerForm()->pattern->lineEdit()),
             adjusted(found.isEmpty() ? VColorScheme::NeutralBackground : VColorScheme::PositiveBackground));
    QCOMPARE(f->view->cursorPosition(), C(7, 1));
    QVERIFY(!f->view->selection());
}

// While a replace all runs, a key typed waits for its end, and a click or
// a request to close the window does nothing.
void ZazodSearchBarTest::inputDuringReplaceAll()
{
    const QStringList lines = repeated(QStringLiteral("a"), 200);
    ZazodSearchBar *bar = makeBar(lines, true);
    bar->setSearchPattern(QStringLiteral("a"));
    bar->setReplacementPattern(QStringLiteral("b"));
    // The middle of the line with index 3, at 3.5 line heights. If the click got through, the
    // cursor would move to that line.
    const QPoint onLine3(5, 3 * f->lineHeight() + f->lineHeight() / 2);
    // The key, the click and the close request are queued before the operation starts, so it meets
    // them when it first turns the event loop. The Escape is posted much later and still has to
    // take effect, although the "x" waits in front of it.
    postKey(f->area(), Qt::Key_X, QStringLiteral("x"));
    QCoreApplication::postEvent(
        f->area(), new QMouseEvent(QEvent::MouseButtonPress, onLine3, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        f->area(), new QMouseEvent(QEvent::MouseButtonRelease, onLine3, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    // Sent to the native window, the way a request from the window system arrives.
    QCoreApplication::postEvent(f->view->windowHandle(), new QCloseEvent);
    ZazodLongOperation::setPacing(0, 0);
    const QMetaObject::Connection hook = escapeAfterInsertions(f->doc.get(), f->area(), 5);
    bar->replaceAll();
    disconnect(hook);

    const int replaced = highlighted(bar).size();
    QVERIFY2(replaced >= 5 && replaced < 200, qPrintable(QString::number(replaced)));
    const QString result = (repeated(QStringLiteral("b"), replaced) + lines.mid(replaced)).join(QLatin1Char('\n'));
    QCOMPARE(f->doc->text(), result);
    QVERIFY(f->view->isVisible());
    QCOMPARE(f->view->cursorPosition().line(), 0);

    // The key comes now, where it was typed.
    QCoreApplication::sendPostedEvents();
    // The "x" arrives once: it was neither lost nor entered twice. Taking it out of the text again
    // gives the result from before, so it changed nothing else.
    QCOMPARE(f->doc->text().count(QLatin1Char('x')), 1);
    QCOMPARE(f->doc->text().remove(QLatin1Char('x')), result);
    QCOMPARE(f->view->cursorPosition().line(), 0);
    QVERIFY(f->view->isVisible());
}

// Escape after the replacements of a long replace all, while their
// highlights are made, stops only the highlighting: every replacement is
// made and counted.
void ZazodSearchBarTest::escapeWhileHighlightingReplacements()
{
    ZazodSearchBar *bar = makeBar(repeated(QStringLiteral("a a"), 200), true);
    bar->setSearchPattern(QStringLiteral("a"));
    bar->setReplacementPattern(QStringLiteral("b"));
    ZazodLongOperation::setPacing(0, 0);
    // The edit of all replacements ends before their highlights are made.
    const QMetaObject::Connection hook = connect(f->doc.get(), &Penna::Document::textChanged, f->area(), [this]() {
        postKey(f->area(), Qt::Key_Escape, QStringLiteral("\x1b"));
    });
    bar->replaceAll();
    disconnect(hook);

    QCOMPARE(f->doc->text(), repeatedLines(QStringLiteral("b b"), 200));
    // Two replacements on each of 200 lines make 400. The text is the one of a completed operation
    // and not of a cancelled one, although fewer than 400 highlights exist.
    QVERIFY2(message(f->doc.get(), QStringLiteral("400 replacements made")), qPrintable(messageTexts(f->doc.get())));
    const int highlights = highlighted(bar).size();
    QVERIFY2(highlights < 400, qPrintable(QString::number(highlights)));
    f->doc->undo();
    QCOMPARE(f->doc->text(), repeatedLines(QStringLiteral("a a"), 200));
}

// Supplies main(), which creates the application object that the widgets need and runs the slots
// of the class. The include behind it brings in the generated meta-object code, which a class
// declared in a source file needs in that same file.
QTEST_MAIN(ZazodSearchBarTest)

#include "orviksearchbartest.moc"
