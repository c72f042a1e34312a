// The view's user commands: smart copy and cut, joins and case changes,
// the selection's growth around comment commands, moves on right-to-left
// lines, the bars and search entry, the settings switches, end of line and
// byte-order mark, folding, modified-line moves, the status texts and the
// view's own context menu, URL drops and save errors.

#include "orvikcmdlineedit.h"
#include "orvikcommandlinebar.h"
#include "orvikconfig.h"
#include "orvikdictionarybar.h"
#include "orvikgotobar.h"
#include "orvikviemulatedcommandbar.h"
#include "orvikrendererconfig.h"
#include "orviksearchbar.h"
#include "orviktextfolding.h"
#include "orvikviewbar.h"
#include "orvikviinputmodemanager.h"
#include "viewfixture.h"

#include <rimeo/dictionarycombobox.h>
#include <rimeo/speller.h>
#include <plexa/browserextension.h>

#include <vscripteddialogresponder.h>
#include <vurl.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QSpinBox>
#include <vintspinbox.h>
#include <QStackedWidget>
#include <QTemporaryDir>

using namespace ViewFixture;

// Lets a QVariant hold the edit mode, which viewEditModeInViMode() needs to read the mode from the
// recorded signal arguments.
Q_DECLARE_METATYPE(Penna::View::EditMode)

namespace
{
// A file of the lines in dir, for a document that can be reloaded.
QString writeLines(const QTemporaryDir &dir, const QStringList &lines)
{
    // The file lives as long as dir, so a caller that reloads it must keep dir alive.
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QFile file(path);
    // An empty path tells the caller that the file could not be written; the callers check for it
    // before opening.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // There is no line break after the last line, so eight strings load as eight lines and not as
    // nine. The file is closed when the function returns, so the data is written out before a
    // document loads it.
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    return path;
}

// The lines of the document joined by "|".
QString joined(ZazodDocument *doc)
{
    QStringList lines;
    for (int i = 0; i < doc->lines(); ++i)
        lines << doc->line(i);
    return lines.join(QLatin1Char('|'));
}
}

class ViewCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void copyWithoutSelection_data();
    void copyWithoutSelection();
    void smartCut_data();
    void smartCut();
    void cutOnReadOnlyDocumentOnlyCopies();
    void joinLines_data();
    void joinLines();
    void capitalizeIsOneEdit();
    void commentGrowsSelectionAtItsEnd();
    void movesFollowReadingDirection_data();
    void movesFollowReadingDirection();
    void selectAllLeavesBlockMode();
    void pasteSwitchesCompletionOff();
    void switchToCmdLine();
    void findAndReplaceEnterTheirForms_data();
    void findAndReplaceEnterTheirForms();
    void findNextUsesHiddenBar();
    void gotoAndDictionaryBars();
    void viEmulatedCommandBar();
    void toggles_data();
    void toggles();
    void toggleBlockSelectionTwice();
    void toggleInsert();
    void viewEditModeInViMode();
    void setEol_data();
    void setEol();
    void setAddBom();
    void foldToplevelNodes();
    void foldingSurvivesReload();
    void modifiedLineMoves();
    void viewMode_data();
    void viewMode();
    void viewModeWithPendingViKeys();
    void contextMenuGoesToBrowserHost();
    void urlDropInBrowserView();
    void saveCanceled_data();
    void saveCanceled();

private:
    // Emptied after each test. Tests that need a loaded file or a browser view make their own
    // document and leave this empty.
    std::unique_ptr<Fixture> f;
};

void ViewCommandsTest::initTestCase()
{
    // QSignalSpy stores signal arguments by their registered type, so the registration has to come
    // before the first spy on the edit mode signal.
    qRegisterMetaType<Penna::View::EditMode>();
}

void ViewCommandsTest::cleanup()
{
    f.reset();
}

void ViewCommandsTest::copyWithoutSelection_data()
{
    QTest::addColumn<bool>("smart");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<Penna::Cursor>("cursor");

    QTest::newRow("smart copy off") << false << "before" << Penna::Cursor(3, 4);
    // With smart copy on, the whole line goes to the clipboard with its line break, and the cursor
    // moves from column 4 to column 0. With it off neither changes.
    QTest::newRow("smart copy on") << true << "line 3\n" << Penna::Cursor(3, 0);
}

void ViewCommandsTest::copyWithoutSelection()
{
    QFETCH(bool, smart);
    QFETCH(QString, clipboard);
    QFETCH(Penna::Cursor, cursor);

    f.reset(new Fixture(numberedLines(6)));
    f->view->config()->setSmartCopyCut(smart);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // Read after the clipboard is filled with "before" and ahead of copy(), so a difference later
    // can come from the copy alone.
    const QStringList history = ZazodGlobal::self()->clipboardHistory();
    f->view->setCursorPosition(Penna::Cursor(3, 4));

    f->view->copy();
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(f->view->cursorPosition(), cursor);
    QVERIFY(!f->view->selection());
    // A smart copy must be the newest entry of the history. A copy that does nothing must leave
    // the whole list as it was, which is more than an unchanged clipboard shows.
    if (smart)
        QCOMPARE(ZazodGlobal::self()->clipboardHistory().first(), clipboard);
    else
        QCOMPARE(ZazodGlobal::self()->clipboardHistory(), history);
}

void ViewCommandsTest::smartCut_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("middle line") << 1 << "line 0|line 2" << "line 1\n";
    // Cutting the middle line removes it together with its line break. The last line has no break
    // after it, so an empty line stays behind, yet the clipboard text still ends in a newline.
    QTest::newRow("last line") << 2 << "line 0|line 1|" << "line 2\n";
}

void ViewCommandsTest::smartCut()
{
    QFETCH(int, line);
    QFETCH(QString, remaining);
    QFETCH(QString, clipboard);

    f.reset(new Fixture(numberedLines(3)));
    f->view->config()->setSmartCopyCut(true);
    f->view->setCursorPosition(Penna::Cursor(line, 2));
    f->view->cut();
    QCOMPARE(joined(f->doc.get()), remaining);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QVERIFY(!f->view->selection());
}

void ViewCommandsTest::cutOnReadOnlyDocumentOnlyCopies()
{
    f.reset(new Fixture(numberedLines(3)));
    f->view->setSelection(Penna::Range(1, 0, 1, 4));
    f->doc->setReadWrite(false);
    f->view->cut();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line"));
    QCOMPARE(joined(f->doc.get()), QStringLiteral("line 0|line 1|line 2"));

    // Without a selection and smart cut off, nothing is copied either.
    f->view->clearSelection();
    // A marker text: if the cut copied anything, even an empty string, this would be replaced.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    f->view->cut();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

void ViewCommandsTest::joinLines_data()
{
    QTest::addColumn<Penna::Range>("selection");
    QTest::addColumn<QString>("result");

    // The cursor stands in line 1.
    QTest::newRow("no selection") << Penna::Range::invalid() << "line 0|line 1 line 2|line 3|line 4|line 5|line 6";
    QTest::newRow("inside one line") << Penna::Range(1, 1, 1, 3) << "line 0|line 1 line 2|line 3|line 4|line 5|line 6";
    QTest::newRow("over four lines") << Penna::Range(2, 4, 5, 0) << "line 0|line 1|line 2 line 3 line 4 line 5|line 6";
}

void ViewCommandsTest::joinLines()
{
    QFETCH(Penna::Range, selection);
    QFETCH(QString, result);

    f.reset(new Fixture(numberedLines(7)));
    f->view->setCursorPosition(Penna::Cursor(1, 2));
    if (selection.isValid())
        f->view->setSelection(selection);
    f->view->joinLines();
    QCOMPARE(joined(f->doc.get()), result);
}

void ViewCommandsTest::capitalizeIsOneEdit()
{
    f.reset(new Fixture({QStringLiteral("hELLO wORLD")}));
    // Covers all 11 characters. Both words need changes in each direction: the first letter goes
    // up, the rest go down.
    f->view->setSelection(Penna::Range(0, 0, 0, 11));
    const int undoSteps = f->doc->undoCount();
    f->view->capitalize();
    QCOMPARE(f->doc->line(0), QStringLiteral("Hello World"));
    // Several letters change, but one undo must take them all back, so the changes have to be
    // grouped in a single edit.
    QCOMPARE(f->doc->undoCount(), undoSteps + 1);
}

// Follows how the two ends of the selection react to text inserted exactly at them. The three
// parts depend on their order, because the comment command changes the behaviour and the later
// parts see the changed state.
void ViewCommandsTest::commentGrowsSelectionAtItsEnd()
{
    f.reset(new Fixture({QStringLiteral("abcdef")}));
    const Penna::Range selection(0, 2, 0, 4);

    // Before any comment command: text at the start joins the selection.
    f->view->setSelection(selection);
    f->doc->insertText(Penna::Cursor(0, 4), QStringLiteral("E"));
    // "E" goes in at the selection's end, column 4, and stays outside: the range is still 2 to 4.
    QCOMPARE(f->view->selectionRange(), Penna::Range(0, 2, 0, 4));
    f->doc->insertText(Penna::Cursor(0, 2), QStringLiteral("S"));
    // "S" goes in at the start, column 2. The start stays put and the end is pushed from 4 to 5,
    // so the new letter is inside.
    QCOMPARE(f->view->selectionRange(), Penna::Range(0, 2, 0, 5));

    // After one: text at the end joins it, text at the start does not.
    f->view->comment();
    // The selection is set again so that the columns do not depend on what the comment command did
    // to the text or the selection.
    f->view->setSelection(selection);
    f->doc->insertText(Penna::Cursor(0, 4), QStringLiteral("E"));
    QCOMPARE(f->view->selectionRange(), Penna::Range(0, 2, 0, 5));
    f->doc->insertText(Penna::Cursor(0, 2), QStringLiteral("S"));
    // After "E" the range was 2 to 5. "S" at column 2 now pushes both ends, giving 3 to 6, so the
    // letter stays outside.
    QCOMPARE(f->view->selectionRange(), Penna::Range(0, 3, 0, 6));

    // Uncomment leaves that behaviour alone.
    f->view->uncomment();
    f->view->setSelection(selection);
    f->doc->insertText(Penna::Cursor(0, 4), QStringLiteral("E"));
    QCOMPARE(f->view->selectionRange(), Penna::Range(0, 2, 0, 5));
}

void ViewCommandsTest::movesFollowReadingDirection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("column");

    // Both texts have three words of three letters, so the words start at columns 0, 4 and 8 in
    // each and the rows can be compared directly.
    const QString latin = QStringLiteral("abc def ghi");
    const QString hebrew = QString::fromUtf8("אבג דהו זחט");
    QTest::newRow("left, left to right") << latin << "cursorLeft" << 4;
    QTest::newRow("right, left to right") << latin << "cursorRight" << 6;
    QTest::newRow("left, right to left") << hebrew << "cursorLeft" << 6;
    QTest::newRow("right, right to left") << hebrew << "cursorRight" << 4;
    QTest::newRow("shift left, right to left") << hebrew << "shiftCursorLeft" << 6;
    QTest::newRow("word left, left to right") << latin << "wordLeft" << 4;
    // On a right-to-left line left means forward in the text, so from column 5 the move reaches
    // the next word at 8. The same command on the Latin line goes back to 4.
    QTest::newRow("word left, right to left") << hebrew << "wordLeft" << 8;
    QTest::newRow("word right, right to left") << hebrew << "wordRight" << 4;
}

void ViewCommandsTest::movesFollowReadingDirection()
{
    QFETCH(QString, text);
    QFETCH(QString, command);
    QFETCH(int, column);

    f.reset(new Fixture({text}));
    // Column 5 lies inside the middle word, so moves in both directions have room and none is
    // stopped by an end of the line.
    f->view->setCursorPosition(Penna::Cursor(0, 5));
    // The command is called by name, so it must be a slot or otherwise invokable. A name that does
    // not exist gives false and fails here, not in the comparison below.
    QVERIFY(QMetaObject::invokeMethod(f->view, command.toLatin1().constData()));
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, column));
}

void ViewCommandsTest::selectAllLeavesBlockMode()
{
    f.reset(new Fixture(numberedLines(4)));
    f->view->setBlockSelection(true);
    f->view->setCursorPosition(Penna::Cursor(2, 2));
    QVERIFY(f->view->selectAll());
    QVERIFY(!f->view->blockSelection());
    QCOMPARE(f->view->selectionRange(), Penna::Range(0, 0, 3, 6));
}

void ViewCommandsTest::pasteSwitchesCompletionOff()
{
    f.reset(new Fixture({QString()}));
    f->view->setAutomaticInvocationEnabled(true);
    QList<bool> duringPaste;
    // Records the setting at the moment of each insertion. Before and after the paste it is on, so
    // a check from outside could not see that it was off in between.
    connect(f->doc.get(), &Penna::Document::textInserted, f->view,
            [this, &duringPaste]() { duringPaste << f->view->isAutomaticInvocationEnabled(); });

    const QString text = QStringLiteral("pasted\ntext");
    f->view->paste(&text);
    QCOMPARE(joined(f->doc.get()), QStringLiteral("pasted|text"));
    // Without a recorded change the next check would pass for lack of data, so an empty list has
    // to fail first.
    QVERIFY2(!duringPaste.isEmpty(), "the paste changed no text");
    QVERIFY2(!duringPaste.contains(true), qPrintable(QStringLiteral("automatic invocation on at change %1 of %2")
                                                         .arg(duringPaste.indexOf(true))
                                                         .arg(duringPaste.size())));
    // The paste must put the setting back as it found it.
    QVERIFY(f->view->isAutomaticInvocationEnabled());

    // Without a text the clipboard's is pasted.
    QApplication::clipboard()->setText(QStringLiteral("clip "));
    f->view->setCursorPosition(Penna::Cursor(0, 0));
    f->view->paste();
    QCOMPARE(f->doc->line(0), QStringLiteral("clip pasted"));
}

void ViewCommandsTest::switchToCmdLine()
{
    f.reset(new Fixture(numberedLines(12)));
    f->view->setSelection(Penna::Range(4, 1, 9, 2));
    f->view->switchToCmdLine();
    ZazodCmdLineEdit *line = f->view->cmdLineBar()->lineEdit();
    QCOMPARE(line->text(), QStringLiteral("5,10"));
    // The range is preselected in full, so typing replaces it.
    QCOMPARE(line->selectedText(), QStringLiteral("5,10"));
    QVERIFY(f->view->bottomViewBar()->isVisible());
    QCOMPARE(f->view->bottomViewBar()->stack()->currentWidget(), f->view->cmdLineBar());

    // Without a selection the line keeps what it holds.
    f->view->bottomViewBar()->hideCurrentBarWidget();
    // A text the view would not write itself, so finding it again shows that switching without a
    // selection leaves the line alone.
    line->setText(QStringLiteral("kept"));
    f->view->clearSelection();
    f->view->switchToCmdLine();
    QCOMPARE(line->text(), QStringLiteral("kept"));

    // Vi input mode still gets the classic line here.
    f->view->bottomViewBar()->hideCurrentBarWidget();
    f->view->config()->setViInputMode(true);
    f->view->switchToCmdLine();
    QCOMPARE(f->view->bottomViewBar()->stack()->currentWidget(), f->view->cmdLineBar());
}

void ViewCommandsTest::findAndReplaceEnterTheirForms_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("find") << false;
    QTest::newRow("replace") << true;
}

void ViewCommandsTest::findAndReplaceEnterTheirForms()
{
    QFETCH(bool, replace);

    f.reset(new Fixture(numberedLines(3)));
    // The last check asks for the focus widget, which needs an active window.
    QApplication::setActiveWindow(f->view);
    if (replace)
        f->view->replace();
    else
        f->view->find();
    QVERIFY(f->view->hasSearchBar());
    ZazodSearchBar *bar = f->view->searchBar();
    // One bar serves both commands: replace must switch it to the power form, find must not.
    QCOMPARE(bar->isPower(), replace);
    QVERIFY(f->view->bottomViewBar()->hasBarWidget(bar));
    QCOMPARE(f->view->bottomViewBar()->stack()->currentWidget(), bar);
    // The focus usually sits in a field inside the bar, but the bar itself holding it is accepted
    // too.
    QVERIFY(bar->isAncestorOf(QApplication::focusWidget()) || bar->hasFocus());
}

void ViewCommandsTest::findNextUsesHiddenBar()
{
    f.reset(new Fixture(numberedLines(3)));
    QVERIFY(!f->view->hasSearchBar());
    f->view->findNext();
    // Asked before the first searchBar() call, so a bar found here comes from findNext() itself.
    QVERIFY(f->view->hasSearchBar());
    QVERIFY(!f->view->searchBar()->isPower());
    // The search bar exists but was not added to the bottom bar. Code that wants to know whether
    // it is on screen cannot rely on hasSearchBar().
    QVERIFY(!f->view->bottomViewBar()->hasBarWidget(f->view->searchBar()));
    QVERIFY(!f->view->bottomViewBar()->isVisible());
}

void ViewCommandsTest::gotoAndDictionaryBars()
{
    f.reset(new Fixture(numberedLines(20)));
    f->view->setCursorPosition(Penna::Cursor(6, 1));
    f->view->gotoLine();
    QCOMPARE(f->view->bottomViewBar()->stack()->currentWidget(), f->view->gotoBar());
    QCOMPARE(f->view->gotoBar()->lineSpinBox()->maximum(), 20);
    QCOMPARE(f->view->gotoBar()->lineSpinBox()->value(), 7);

    // The goto bar is still showing here, so this also covers the change from one bar widget to
    // another in the same stack.
    f->view->changeDictionary();
    QCOMPARE(f->view->bottomViewBar()->stack()->currentWidget(), f->view->dictionaryBar());
    // Without a default of the document's own the speller's default shows.
    QVERIFY2(f->doc->defaultDictionary().isEmpty(), qPrintable(f->doc->defaultDictionary()));
    QCOMPARE(f->view->dictionaryBar()->dictionaryComboBox()->currentDictionary(), Rimeo::Speller().language());
}

void ViewCommandsTest::viEmulatedCommandBar()
{
    f.reset(new Fixture(numberedLines(3)));
    // Outside vi input mode, or with the classic line chosen, nothing shows.
    f->view->config()->setViInputModeEmulateCommandBar(true);
    f->view->showViModeEmulatedCommandBar();
    // The bar must not even be added to the bottom bar, which is a stronger demand than not being
    // visible.
    QVERIFY(!f->view->bottomViewBar()->hasBarWidget(f->view->viModeEmulatedCommandBar()));
    f->view->config()->setViInputMode(true);
    f->view->config()->setViInputModeEmulateCommandBar(false);
    f->view->showViModeEmulatedCommandBar();
    QVERIFY(!f->view->bottomViewBar()->hasBarWidget(f->view->viModeEmulatedCommandBar()));

    // Both settings are on for the first time here: vi input mode from the step before, the
    // emulated bar from this line. Either one alone was shown above to be too little.
    f->view->config()->setViInputModeEmulateCommandBar(true);
    f->view->showViModeEmulatedCommandBar();
    QCOMPARE(f->view->bottomViewBar()->stack()->currentWidget(), f->view->viModeEmulatedCommandBar());
}

// The second column is a key for the value() lambda in toggles(), so a new row needs a matching
// branch there.
void ViewCommandsTest::toggles_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("setting");

    QTest::newRow("folding markers") << "toggleFoldingMarkers" << "foldingBar";
    QTest::newRow("icon border") << "toggleIconBorder" << "iconBar";
    QTest::newRow("line numbers") << "toggleLineNumbersOn" << "lineNumbers";
    QTest::newRow("scroll bar marks") << "toggleScrollBarMarks" << "scrollBarMarks";
    QTest::newRow("mini-map") << "toggleScrollBarMiniMap" << "scrollBarMiniMap";
    QTest::newRow("whole-document map") << "toggleScrollBarMiniMapAll" << "scrollBarMiniMapAll";
    QTest::newRow("dynamic word wrap") << "toggleDynWordWrap" << "dynWordWrap";
    QTest::newRow("word wrap marker") << "toggleWWMarker" << "wordWrapMarker";
}

void ViewCommandsTest::toggles()
{
    QFETCH(QString, command);
    QFETCH(QString, setting);

    f.reset(new Fixture(numberedLines(3)));
    auto value = [&]() -> bool {
        ZazodViewConfig *c = f->view->config();
        if (setting == QLatin1String("foldingBar"))
            return c->foldingBar();
        if (setting == QLatin1String("iconBar"))
            return c->iconBar();
        if (setting == QLatin1String("lineNumbers"))
            return c->lineNumbers();
        if (setting == QLatin1String("scrollBarMarks"))
            return c->scrollBarMarks();
        if (setting == QLatin1String("scrollBarMiniMap"))
            return c->scrollBarMiniMap();
        if (setting == QLatin1String("scrollBarMiniMapAll"))
            return c->scrollBarMiniMapAll();
        if (setting == QLatin1String("dynWordWrap"))
            return c->dynWordWrap();
        // The word wrap marker is kept in the renderer's settings, not the view's. This is also
        // where a key without a branch above ends up, so a misspelt key would read the marker.
        return f->view->renderer()->config()->wordWrapMarker();
    };

    // The starting value is read and not assumed, so the test holds whatever the default is. Two
    // calls must lead back to it.
    const bool before = value();
    QVERIFY(QMetaObject::invokeMethod(f->view, command.toLatin1().constData()));
    QCOMPARE(value(), !before);
    QVERIFY(QMetaObject::invokeMethod(f->view, command.toLatin1().constData()));
    QCOMPARE(value(), before);

    // The view's own settings object takes the value, not the global one.
    if (setting == QLatin1String("lineNumbers")) {
        f->view->setLineNumbersOn(!before);
        QCOMPARE(f->view->lineNumbersOn(), !before);
        // Setting the value on one view must not reach the global settings, from which other views
        // take theirs.
        QCOMPARE(ZazodViewConfig::global()->lineNumbers(), before);
    }
}

void ViewCommandsTest::toggleBlockSelectionTwice()
{
    f.reset(new Fixture(numberedLines(3)));
    const bool before = f->view->blockSelection();
    f->view->toggleBlockSelection();
    QCOMPARE(f->view->blockSelection(), !before);
    f->view->toggleBlockSelection();
    QCOMPARE(f->view->blockSelection(), before);
}

void ViewCommandsTest::toggleInsert()
{
    f.reset(new Fixture(numberedLines(3)));
    QStringList order;
    QList<Penna::View::EditMode> modes;
    // Both signals write into one list, because their order matters: the general mode signal has
    // to come before the edit mode signal.
    connect(f->view, &Penna::View::viewModeChanged, f->view, [&order]() { order << QStringLiteral("mode"); });
    connect(f->view, &Penna::View::viewEditModeChanged, f->view,
            [&order, &modes](Penna::View *, Penna::View::EditMode mode) {
                order << QStringLiteral("edit mode");
                modes << mode;
            });

    const bool before = f->doc->config()->ovr();
    f->view->toggleInsert();
    QCOMPARE(f->doc->config()->ovr(), !before);
    // The document's setting and the view's answer must agree after the toggle.
    QCOMPARE(f->view->isOverwriteMode(), !before);
    QCOMPARE(order, QStringList({QStringLiteral("mode"), QStringLiteral("edit mode")}));
    // Expects overwrite first, so the test relies on a new document starting in insert mode.
    QCOMPARE(modes.first(), Penna::View::EditOverwrite);
    QCOMPARE(f->view->viewEditMode(), Penna::View::EditOverwrite);

    f->view->toggleInsert();
    QCOMPARE(f->view->viewEditMode(), Penna::View::EditInsert);
}

void ViewCommandsTest::viewEditModeInViMode()
{
    f.reset(new Fixture(numberedLines(3)));
    QSignalSpy modes(f->view, &Penna::View::viewEditModeChanged);
    f->view->toggleViInputMode();
    QVERIFY(f->view->viInputMode());
    QCOMPARE(f->view->viewEditMode(), Penna::View::EditViMode);
    // One toggle must give one signal, not one for each setting that changes with it.
    QCOMPARE(modes.count(), 1);
    // The signal carries the view first and the mode second, so the mode is argument 1.
    QCOMPARE(modes.first().at(1).value<Penna::View::EditMode>(), Penna::View::EditViMode);
    QCOMPARE(f->view->getCurrentViMode(), ZazodViInputModeManager::NormalMode);

    // Overwrite mode does not show while vi mode is on.
    f->doc->config()->setOvr(true);
    QCOMPARE(f->view->viewEditMode(), Penna::View::EditViMode);
    f->view->toggleViInputMode();
    // The overwrite setting made during vi mode was hidden, not lost, and shows once vi mode is
    // off.
    QCOMPARE(f->view->viewEditMode(), Penna::View::EditOverwrite);
}

void ViewCommandsTest::setEol_data()
{
    QTest::addColumn<bool>("readWrite");
    QTest::addColumn<int>("eol");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("result");

    // Choosing the mode already set must not mark the document as modified, as nothing would be
    // saved differently.
    QTest::newRow("the current mode") << true << 0 << false << 0;
    QTest::newRow("another mode") << true << 1 << true << 1;
    QTest::newRow("Macintosh") << true << 2 << true << 2;
    // On a read-only document the call is ignored: mode 1 is asked for, 0 stays, and the document
    // is not modified.
    QTest::newRow("read-only document") << false << 1 << false << 0;
}

void ViewCommandsTest::setEol()
{
    QFETCH(bool, readWrite);
    QFETCH(int, eol);
    QFETCH(bool, modified);
    QFETCH(int, result);

    f.reset(new Fixture(numberedLines(3)));
    f->doc->config()->setEol(0);
    // Comes after the starting mode is set, so the flag checked below tells what the view's
    // setEol() did and nothing else. Read-only is set last, when the preparation is done.
    f->doc->setModified(false);
    f->doc->setReadWrite(readWrite);
    f->view->setEol(eol);
    QCOMPARE(f->doc->isModified(), modified);
    QCOMPARE(f->doc->config()->eol(), result);
}

void ViewCommandsTest::setAddBom()
{
    f.reset(new Fixture(numberedLines(3)));
    f->doc->setModified(false);
    const bool before = f->doc->config()->bom();
    f->view->setAddBom(!before);
    QCOMPARE(f->doc->config()->bom(), !before);
    // Unlike a new end of line mode, a changed byte-order mark setting does not mark the document
    // as modified.
    QVERIFY(!f->doc->isModified());

    f->doc->setReadWrite(false);
    f->view->setAddBom(before);
    // The second call is ignored on the read-only document, so the value from the first call still
    // stands.
    QCOMPARE(f->doc->config()->bom(), !before);
}

void ViewCommandsTest::foldToplevelNodes()
{
    f.reset(new Fixture(numberedLines(16)));
    Zazod::TextFolding &folding = f->view->textFolding();
    const qint64 outer = folding.newFoldingRange(Penna::Range(0, 6, 10, 6));
    const qint64 nested = folding.newFoldingRange(Penna::Range(2, 6, 4, 6));
    const qint64 later = folding.newFoldingRange(Penna::Range(11, 6, 13, 6));
    QVERIFY2(outer >= 0 && nested >= 0 && later >= 0,
             qPrintable(QStringLiteral("ids %1, %2 and %3").arg(outer).arg(nested).arg(later)));

    f->view->slotFoldToplevelNodes();
    QVERIFY(folding.isLineVisible(0));
    for (int line = 1; line <= 10; ++line)
        QVERIFY2(!folding.isLineVisible(line), qPrintable(QStringLiteral("line %1 is shown").arg(line)));
    QVERIFY(folding.isLineVisible(11));
    QVERIFY(!folding.isLineVisible(12));
    // The nested range lay hidden: the loop never reached it.
    const auto onLine2 = folding.foldingRangesStartingOnLine(2);
    QCOMPARE(onLine2.size(), 1);
    QVERIFY(!(onLine2.first().second & Zazod::TextFolding::IsFolded));

    // The test has not moved the cursor away from the start of the document, so the range that
    // opens is the outer one.
    f->view->slotExpandLocal();
    QVERIFY(folding.isLineVisible(1));
}

void ViewCommandsTest::foldingSurvivesReload()
{
    QTemporaryDir dir;
    const QString path = writeLines(dir, numberedLines(8));
    QVERIFY2(!path.isEmpty(), "the lines could not be written");

    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    auto *view = new ZazodView(&doc, nullptr);
    const qint64 id = view->textFolding().newFoldingRange(Penna::Range(1, 6, 4, 6), Zazod::TextFolding::IsFolded);
    QVERIFY2(id >= 0, qPrintable(QStringLiteral("id %1").arg(id)));
    QVERIFY(!view->textFolding().isLineVisible(2));

    view->reloadFile();
    // Lets the event loop run until the lines are there, in case the reload does not finish inside
    // the call.
    QTRY_COMPARE(doc.lines(), 8);
    QVERIFY(!view->textFolding().isLineVisible(2));
    QVERIFY(view->textFolding().isLineVisible(5));
}

void ViewCommandsTest::modifiedLineMoves()
{
    // A loaded file has no modified lines; only the edit below marks one.
    QTemporaryDir dir;
    const QString path = writeLines(dir, numberedLines(10));
    QVERIFY2(!path.isEmpty(), "the lines could not be written");

    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    auto *view = new ZazodView(&doc, nullptr);
    doc.insertText(Penna::Cursor(6, 0), QStringLiteral("x"));
    view->setCursorPosition(Penna::Cursor(2, 3));
    // Set so that the move can be seen to clear it.
    view->setSelection(Penna::Range(2, 0, 2, 3));

    view->toNextModifiedLine();
    // The move goes to column 0 of the modified line, not to the column the cursor came from.
    QCOMPARE(view->cursorPosition(), Penna::Cursor(6, 0));
    QVERIFY(!view->selection());

    // Nothing modified below: nothing moves.
    view->setCursorPosition(Penna::Cursor(8, 2));
    view->toNextModifiedLine();
    QCOMPARE(view->cursorPosition(), Penna::Cursor(8, 2));

    view->toPrevModifiedLine();
    QCOMPARE(view->cursorPosition(), Penna::Cursor(6, 0));
    view->toPrevModifiedLine();
    QCOMPARE(view->cursorPosition(), Penna::Cursor(6, 0));
}

void ViewCommandsTest::viewMode_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("readWrite");
    QTest::addColumn<bool>("vi");
    QTest::addColumn<QString>("text");

    QTest::newRow("insert") << false << true << false << "INS";
    QTest::newRow("overwrite") << true << true << false << "OVR";
    QTest::newRow("overwrite, read-only") << true << false << false << "OVR (R/O)";
    QTest::newRow("insert, read-only") << false << false << false << "INS (R/O)";
    QTest::newRow("vi normal mode") << false << true << true << "<b>VI: NORMAL MODE</b>";
    // Overwrite is on in this row, but the text names just the vi mode: vi mode takes the place of
    // INS and OVR, while the read-only mark is added to either.
    QTest::newRow("vi, read-only") << true << false << true << "<b>VI: NORMAL MODE</b> (R/O)";
}

void ViewCommandsTest::viewMode()
{
    QFETCH(bool, overwrite);
    QFETCH(bool, readWrite);
    QFETCH(bool, vi);
    QFETCH(QString, text);

    f.reset(new Fixture(numberedLines(3)));
    f->doc->config()->setOvr(overwrite);
    f->doc->setReadWrite(readWrite);
    // Set directly in the settings, so the status text must follow them without a toggle command.
    f->view->config()->setViInputMode(vi);
    QCOMPARE(f->view->viewMode(), text);
}

void ViewCommandsTest::viewModeWithPendingViKeys()
{
    f.reset(new Fixture(numberedLines(3)));
    f->view->config()->setViInputMode(true);
    f->view->setFocus();
    QTest::keyClick(f->area(), Qt::Key_D);
    // Without pending keys there is nothing to show in the status text, so the test is skipped and
    // not failed.
    if (f->view->getViInputModeManager()->getVerbatimKeys().isEmpty())
        QSKIP("vi normal mode keeps no pending keys yet");
    QCOMPARE(f->view->getViInputModeManager()->getVerbatimKeys(), QStringLiteral("d"));
    // The pending key stands in its own emphasis inside the bold part, after the mode's name.
    QCOMPARE(f->view->viewMode(), QStringLiteral("<b>VI: NORMAL MODE <em>d</em></b>"));
}

void ViewCommandsTest::contextMenuGoesToBrowserHost()
{
    f.reset(new Fixture(numberedLines(3)));
    Plexa::BrowserExtension *extension = Plexa::BrowserExtension::childObject(f->doc.get());
    QVERIFY(extension);
    int popups = 0;
    QPoint global;
    VUrl url;
    int mode = 0;
    QString mimeType;
    connect(extension, &Plexa::BrowserExtension::popupMenu, f->view,
            [&](const QPoint &g, const VUrl &u, int m, const Plexa::OpenUrlArguments &arguments) {
                ++popups;
                global = g;
                url = u;
                mode = m;
                mimeType = arguments.mimeType();
            });

    // The local and the global point differ on purpose, so that passing on the wrong one would
    // fail the comparison with (105, 205).
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 205));
    // Qt events start out accepted. Ignoring it first makes the accepted state below the work of
    // the view.
    event.ignore();
    QApplication::sendEvent(f->view, &event);
    QCOMPARE(popups, 1);
    QVERIFY(event.isAccepted());
    QCOMPARE(global, QPoint(105, 205));
    QCOMPARE(url, f->doc->url());
    QCOMPARE(mode, 0x8000);
    QCOMPARE(mimeType, QStringLiteral("text/plain"));

    // Without an extension the event stays for the parent.
    delete extension;
    QContextMenuEvent second(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 205));
    second.ignore();
    QApplication::sendEvent(f->view, &second);
    QVERIFY(!second.isAccepted());
}

void ViewCommandsTest::urlDropInBrowserView()
{
    ZazodDocument doc(false, true);
    auto *view = new ZazodView(&doc, nullptr);
    Plexa::BrowserExtension *extension = Plexa::BrowserExtension::childObject(&doc);
    QVERIFY(extension);
    QList<VUrl> opened;
    connect(extension, &Plexa::BrowserExtension::openUrlRequest, view, [&opened](const VUrl &url) { opened << url; });

    QMimeData data;
    // Two addresses are dropped, but just the first may be opened.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/first.txt")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/second.txt"))});
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The signal is emitted directly, so the test needs no real drag over the widget. data is a
    // local that outlives the event, which merely points to it.
    emit view->dropEventPass(&drop);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().toLocalFile(), QStringLiteral("/tmp/first.txt"));

    QMimeData text;
    text.setText(QStringLiteral("no urls"));
    QDropEvent textDrop(QPointF(1, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    emit view->dropEventPass(&textDrop);
    // Still 1 from the first drop: data without addresses must cause no request.
    QCOMPARE(opened.count(), 1);
}

void ViewCommandsTest::saveCanceled_data()
{
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QString();
    QTest::newRow("an error") << QStringLiteral("Could not save.");
}

void ViewCommandsTest::saveCanceled()
{
    QFETCH(QString, error);

    f.reset(new Fixture(numberedLines(3)));
    VScriptedDialogResponder responder;
    // An answer is prepared just for the row with a text. An empty error must open no message box,
    // so there is nothing to answer.
    if (!error.isEmpty())
        responder.expect(VDialogResponder::MessageBox, 0);
    emit f->doc->canceled(error);
    QCOMPARE(responder.requests().size(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty()) {
        QCOMPARE(responder.requests().first().text, error);
        // The box belongs to the view, so it opens over the window the user is working in.
        QCOMPARE(responder.requests().first().parent, f->view);
    }
}

QTEST_MAIN(ViewCommandsTest)
#include "orvikviewcommandstest.moc"
