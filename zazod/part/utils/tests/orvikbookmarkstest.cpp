// The bookmarks of a view: its actions, setting and clearing bookmarks
// beside marks of other types, going to the next and previous marked line,
// and the Bookmarks menu with its entries.

#include "viewfixture.h"

#include "orvikbookmarks.h"
#include "orvikviinputmodemanager.h"

#include <penna/mark.h>

#include <vaction.h>
#include <vactioncollection.h>
#include <vicon.h>
#include <vtoggleaction.h>

#include <colouricontheme.h>

#include <QFontMetrics>
#include <QMenu>
#include <QTemporaryDir>

using namespace ViewFixture;

namespace
{
// Mark types are bits, so one line can carry both: bookmark and breakpoint together read as 1 | 2
// = 3. Comparing mark() with a value checks the whole mask, while & picks out one type.
const uint Bookmark = 1;
const uint Breakpoint = 2;

// The menu as text: one entry a line, "-" for a separator.
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    // text() is the raw text with its mnemonic markers, so expected lists hold "&Next: ..." and
    // doubled ampersands, not what a user sees on the screen.
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// "line:type" pairs, lines counted from 0.
void addMarks(ZazodDocument *doc, const QStringList &marks)
{
    for (const QString &mark : marks)
        doc->addMark(mark.section(QLatin1Char(':'), 0, 0).toInt(), mark.section(QLatin1Char(':'), 1, 1).toUInt());
}
}

// Each test builds a fresh document and view in f and works through the actions, the menu or
// direct calls. The data-driven tests repeat this for each row, so no marks or cursor carry over
// from one row to the next.
class ZazodBookmarksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void actions_data();
    void actions();
    void toggleAndClearKeepOtherMarks();
    void clearActionFollowsMarks();
    void nextAndPrevious_data();
    void nextAndPrevious();
    void menu_data();
    void menu();
    void nextPreviousShowAmpersands_data();
    void nextPreviousShowAmpersands();
    void menuByCreation();
    void menuShowsViMarks();
    void menuElidesLongLines();
    void menuEntryGoesToLine();
    void oneEmptyLineAndLinesOutside();

private:
    // QTemporaryDir deletes its directory when destroyed. As a member it outlives all the tests,
    // so the theme's files stay there while icons are looked up.
    QTemporaryDir m_themeDir;
    // Holds the document and view of the running test. Resetting it destroys the previous Fixture,
    // so pointers to bookmarks, actions or the menu have to be fetched again afterwards.
    std::unique_ptr<Fixture> f;
    // A view on the lines, its bookmark actions made.
    ZazodBookmarks *bookmarksOn(const QStringList &lines);
};

void ZazodBookmarksTest::initTestCase()
{
    // These are the three icon names that actions_data() expects. A failure here ends the run
    // before the first test, because Qt Test runs no test function after a failed initTestCase().
    QVERIFY(VexaTest::installColourIconTheme(m_themeDir.path(), {{QStringLiteral("bookmark-new"), Qt::blue},
                                                                 {QStringLiteral("go-down-search"), Qt::green},
                                                                 {QStringLiteral("go-up-search"), Qt::red}}));
}

ZazodBookmarks *ZazodBookmarksTest::bookmarksOn(const QStringList &lines)
{
    // The new Fixture is complete before reset() destroys the old one, so for a moment two of them
    // exist side by side.
    f.reset(new Fixture(lines));
    ZazodBookmarks *bookmarks = f->view->bookmarks();
    // The view's own action table may have made them already.
    if (!f->view->actionCollection()->action(QStringLiteral("bookmarks_toggle")))
        bookmarks->createActions(f->view->actionCollection());
    return bookmarks;
}

void ZazodBookmarksTest::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("whatsThis");

    // The columns hold the text with its mnemonic marker, as text() returns it. An empty icon name
    // or key sequence is compared too, so a shortcut given to the Clear action would fail its row.
    QTest::newRow("toggle") << "bookmarks_toggle" << "Set &Bookmark" << "bookmark-new"
                            << QKeySequence(Qt::CTRL + Qt::Key_B)
                            << "If a line has no bookmark then add one, otherwise remove it.";
    QTest::newRow("clear") << "bookmarks_clear" << "Clear &All Bookmarks" << "" << QKeySequence()
                           << "Remove all bookmarks of the current document.";
    QTest::newRow("next") << "bookmarks_next" << "Next Bookmark" << "go-down-search"
                          << QKeySequence(Qt::ALT + Qt::Key_PageDown) << "Go to the next bookmark.";
    QTest::newRow("previous") << "bookmarks_previous" << "Previous Bookmark" << "go-up-search"
                              << QKeySequence(Qt::ALT + Qt::Key_PageUp) << "Go to the previous bookmark.";
    QTest::newRow("menu") << "bookmarks" << "&Bookmarks" << "" << QKeySequence() << "";
}

void ZazodBookmarksTest::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, whatsThis);

    ZazodBookmarks *bookmarks = bookmarksOn(numberedLines(3));
    QCOMPARE(bookmarks->objectName(), QStringLiteral("zazod bookmarks"));
    QCOMPARE(bookmarks->parent(), f->view);

    // The cast gives null both for a name missing from the collection and for an action of another
    // class. The check below catches either case before the pointer is used and prints the name.
    auto *action = qobject_cast<VAction *>(f->view->actionCollection()->action(name));
    QVERIFY2(action, qPrintable(name));
    QCOMPARE(action->parent(), bookmarks);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->icon().name(), icon);
    // Active and default shortcut are compared separately, so a key set for just one of the two
    // fails the row.
    QCOMPARE(action->shortcut(VAction::ActiveShortcut), shortcut);
    QCOMPARE(action->shortcut(VAction::DefaultShortcut), shortcut);
    QCOMPARE(action->whatsThis(), whatsThis);
    // The commands work while the view has the focus; the menu is no command.
    QCOMPARE(f->view->actions().contains(action), name != QLatin1String("bookmarks"));
    // Works in both directions: the toggle row must be a checkable VToggleAction, and the other
    // four rows must not be one.
    QCOMPARE(bool(qobject_cast<VToggleAction *>(action)), name == QLatin1String("bookmarks_toggle"));
}

void ZazodBookmarksTest::toggleAndClearKeepOtherMarks()
{
    ZazodBookmarks *bookmarks = bookmarksOn(numberedLines(5));
    QAction *clear = f->view->actionCollection()->action(QStringLiteral("bookmarks_clear"));
    // The breakpoint is there first, so toggling has to change a single bit of an occupied line
    // and leave the other bit alone.
    f->doc->addMark(2, Breakpoint);
    f->view->setCursorPosition(Penna::Cursor(2, 3));

    bookmarks->toggleBookmark();
    QCOMPARE(f->doc->mark(2), Bookmark | Breakpoint);
    // The second toggle goes through the action instead of a direct call. It takes bit 1 out of 3
    // and leaves 2, the breakpoint.
    f->view->actionCollection()->action(QStringLiteral("bookmarks_toggle"))->trigger();
    QCOMPARE(f->doc->mark(2), Breakpoint);
    bookmarks->toggleBookmark();

    f->view->setCursorPosition(Penna::Cursor(4, 0));
    bookmarks->toggleBookmark();
    QCOMPARE(f->doc->mark(4), Bookmark);

    clear->trigger();
    QCOMPARE(f->doc->mark(2), Breakpoint);
    QCOMPARE(f->doc->mark(4), 0u);
    QCOMPARE(f->doc->marks().size(), 1);
    // The breakpoint that is left keeps the action enabled: its state depends on marks of any
    // type, not on bookmarks alone.
    QVERIFY(clear->isEnabled());
}

void ZazodBookmarksTest::clearActionFollowsMarks()
{
    // Builds the Fixture directly instead of through bookmarksOn(), because marks have to be in
    // place before createActions() may be called.
    f.reset(new Fixture(numberedLines(3)));
    f->doc->addMark(1, Breakpoint);
    ZazodBookmarks *bookmarks = f->view->bookmarks();
    // Before the actions exist a change of the marks finds nothing to do.
    f->doc->addMark(0, Bookmark);
    if (!f->view->actionCollection()->action(QStringLiteral("bookmarks_toggle")))
        bookmarks->createActions(f->view->actionCollection());
    QAction *clear = f->view->actionCollection()->action(QStringLiteral("bookmarks_clear"));
    // Marks that were there before the actions must count as well, so the enabled state cannot
    // rest on later change signals alone.
    QVERIFY(clear->isEnabled());
    f->doc->removeMark(1, Breakpoint);
    QVERIFY(clear->isEnabled());
    clear->trigger();
    QCOMPARE(f->doc->marks().size(), 0);
    QVERIFY(!clear->isEnabled());
    // A breakpoint is enough to enable the action again, although clearing would leave that mark
    // in place.
    f->doc->addMark(2, Breakpoint);
    QVERIFY(clear->isEnabled());
}

void ZazodBookmarksTest::nextAndPrevious_data()
{
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");

    QTest::newRow("between bookmarks") << QStringList{"2:1", "8:1"} << 5 << 8 << 2;
    QTest::newRow("any mark type counts") << QStringList{"2:2", "6:1", "8:4"} << 4 << 6 << 2;
    QTest::newRow("own line not counted") << QStringList{"3:1", "5:1", "7:1"} << 5 << 7 << 3;
    QTest::newRow("last marked line, no wrap") << QStringList{"1:1", "9:1"} << 9 << 9 << 1;
    QTest::newRow("first marked line, no wrap") << QStringList{"1:1", "9:1"} << 1 << 9 << 1;
    QTest::newRow("no marks") << QStringList() << 4 << 4 << 4;
}

void ZazodBookmarksTest::nextAndPrevious()
{
    QFETCH(QStringList, marks);
    QFETCH(int, cursorLine);
    QFETCH(int, next);
    QFETCH(int, previous);

    bookmarksOn(numberedLines(10));
    addMarks(f->doc.get(), marks);

    f->view->setCursorPosition(Penna::Cursor(cursorLine, 3));
    f->view->actionCollection()->action(QStringLiteral("bookmarks_next"))->trigger();
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(next, next == cursorLine ? 3 : 0));

    // Next may have moved the cursor, so it is put back before Previous is tried from the same
    // place.
    f->view->setCursorPosition(Penna::Cursor(cursorLine, 3));
    f->view->actionCollection()->action(QStringLiteral("bookmarks_previous"))->trigger();
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(previous, previous == cursorLine ? 3 : 0));
}

void ZazodBookmarksTest::menu_data()
{
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<int>("cursorLine");
    QTest::addColumn<QStringList>("menu");

    const QString toggle = QStringLiteral("Set &Bookmark");
    const QString clear = QStringLiteral("Clear &All Bookmarks");
    const QString sep = QStringLiteral("-");

    QTest::newRow("no bookmarks") << QStringList{"3:2"} << 0 << QStringList{toggle, clear, sep};
    // A bookmark on the cursor's own line is listed but is neither next nor previous, so those two
    // entries and the second separator are missing.
    QTest::newRow("only on the cursor's line")
        << QStringList{"2:1"} << 2 << QStringList{toggle, clear, sep, "3    - \"two\""};
    QTest::newRow("bookmarks around the cursor") << QStringList{"4:1", "1:1", "3:3", "0:2"} << 2
                                                 << QStringList{toggle,
                                                                clear,
                                                                sep,
                                                                "&Previous: 2 - \"one &&&& one\"",
                                                                "&Next: 4 - \"three\tthree\"",
                                                                sep,
                                                                "2    - \"one &&&& one\"",
                                                                "4    - \"three three\"",
                                                                "5    - \"four\""};
    QTest::newRow("only below") << QStringList{"4:1"} << 0
                                << QStringList{toggle, clear, sep, "&Next: 5 - \"four\"", sep, "5    - \"four\""};
    QTest::newRow("only above") << QStringList{"0:1"} << 4
                                << QStringList{toggle, clear, sep, "&Previous: 1 - \"zero\"", sep, "1    - \"zero\""};
}

void ZazodBookmarksTest::menu()
{
    QFETCH(QStringList, marks);
    QFETCH(int, cursorLine);
    QFETCH(QStringList, menu);

    ZazodBookmarks *bookmarks = bookmarksOn(QStringList{"zero", "one && one", "two", "three\tthree", "four"});
    addMarks(f->doc.get(), marks);
    f->view->setCursorPosition(Penna::Cursor(cursorLine, 0));
    QVERIFY(bookmarks->menu());
    // The menu is filled in answer to this signal, so emitting it builds the entries without
    // opening a popup on the screen.
    emit bookmarks->menu()->aboutToShow();
    QCOMPARE(entries(bookmarks->menu()), menu);
    auto *toggle = f->view->actionCollection()->action(QStringLiteral("bookmarks_toggle"));
    // Showing the menu also brings the toggle's check mark in line with the cursor's line. The
    // mask ignores other types, so a breakpoint alone leaves it unchecked.
    QCOMPARE(toggle->isChecked(), bool(f->doc->mark(cursorLine) & Bookmark));

    // Shown again, the menu is built afresh, the actions' texts reset.
    f->view->setCursorPosition(Penna::Cursor(0, 0));
    f->doc->removeMark(0, Bookmark);
    bookmarks->bookmarkMenuAboutToShow();
    const QStringList shown = entries(bookmarks->menu());
    QVERIFY2(!shown.contains(QStringLiteral("1    - \"zero\"")), qPrintable(shown.join(QLatin1Char('|'))));
    QVERIFY2(!shown.contains(QStringLiteral("&Previous: 1 - \"zero\"")), qPrintable(shown.join(QLatin1Char('|'))));
    QCOMPARE(f->view->actionCollection()->action(QStringLiteral("bookmarks_previous"))->text(),
             QStringLiteral("Previous Bookmark"));
}

void ZazodBookmarksTest::nextPreviousShowAmpersands_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");

    QTest::newRow("one ampersand") << "a&b" << "a&b";
    QTest::newRow("at the start") << "&x" << "&x";
    QTest::newRow("at the end") << "x&" << "x&";
    QTest::newRow("two together") << "a&&b" << "a&&b";
    // The line has 20 + 1 + 20 = 41 characters and is cut to 24: its first 21, the ampersand among
    // them, and three dots. The ampersand counts once, so the cut comes before the doubling for
    // the menu.
    QTest::newRow("squeezed line") << QStringLiteral("%1&%1").arg(QString(20, 'w'))
                                   << QStringLiteral("%1&...").arg(QString(20, 'w'));
}

void ZazodBookmarksTest::nextPreviousShowAmpersands()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);

    // What a menu shows of an entry's text: "&&" is one "&", a lone "&"
    // underlines the next character and is not shown.
    const auto displayed = [](const QString &text) {
        QString result;
        for (int i = 0; i < text.size(); ++i) {
            // "&&" skips the first ampersand and adds the second, so "a&&b" gives "a&b", and
            // "&Next" gives "Next". A marker at the very end has nothing after it to underline and
            // is kept; the size check also keeps the index inside the text.
            if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
                ++i;
            }
            result += text.at(i);
        }
        return result;
    };
    // The same line stands above and below the cursor, so one expected text serves both Next and
    // Previous.
    ZazodBookmarks *bookmarks = bookmarksOn(QStringList{line, QStringLiteral("middle"), line});
    addMarks(f->doc.get(), {"0:1", "2:1"});
    f->view->setCursorPosition(Penna::Cursor(1, 0));
    emit bookmarks->menu()->aboutToShow();
    const QString next = f->view->actionCollection()->action(QStringLiteral("bookmarks_next"))->text();
    const QString previous = f->view->actionCollection()->action(QStringLiteral("bookmarks_previous"))->text();
    QCOMPARE(displayed(next), QStringLiteral("Next: 3 - \"%1\"").arg(shown));
    QCOMPARE(displayed(previous), QStringLiteral("Previous: 1 - \"%1\"").arg(shown));
}

void ZazodBookmarksTest::menuByCreation()
{
    ZazodBookmarks *bookmarks = bookmarksOn(numberedLines(40));
    for (int line : {30, 3, 17, 9, 25, 1})
        f->doc->addMark(line, Bookmark);
    f->doc->addMark(12, Breakpoint);

    // In the mark table's own order, the other types left out.
    QStringList expected;
    // The expected list is read from the table itself, so the test assumes no particular order,
    // just that the menu follows the same one.
    for (const Penna::Mark *mark : f->doc->marks()) {
        if (mark->type & Bookmark)
            expected.append(QStringLiteral("%1    - \"line %2\"").arg(mark->line + 1).arg(mark->line));
    }
    bookmarks->setSorting(ZazodBookmarks::Creation);
    QCOMPARE(bookmarks->sorting(), ZazodBookmarks::Creation);
    f->view->setCursorPosition(Penna::Cursor(0, 0));
    bookmarks->bookmarkMenuAboutToShow();
    const QStringList shown = entries(bookmarks->menu());
    // Compares the tail of the menu, so the entries in front of the bookmark list do not matter
    // here.
    QCOMPARE(shown.mid(shown.size() - expected.size()), expected);

    bookmarks->setSorting(ZazodBookmarks::Position);
    bookmarks->bookmarkMenuAboutToShow();
    QCOMPARE(entries(bookmarks->menu()).mid(5),
             (QStringList{"2    - \"line 1\"", "4    - \"line 3\"", "10    - \"line 9\"", "18    - \"line 17\"",
                          "26    - \"line 25\"", "31    - \"line 30\""}));
}

void ZazodBookmarksTest::menuShowsViMarks()
{
    ZazodBookmarks *bookmarks = bookmarksOn(numberedLines(20));
    f->view->config()->setViInputMode(true);
    QVERIFY(f->view->viInputMode());
    ZazodViInputModeManager *vi = f->view->getViInputModeManager();
    vi->addMark(f->doc.get(), QLatin1Char('a'), Penna::Cursor(11, 4));
    vi->addMark(f->doc.get(), QLatin1Char('b'), Penna::Cursor(11, 0));
    f->doc->addMark(11, Bookmark);
    f->view->setCursorPosition(Penna::Cursor(11, 0));
    bookmarks->bookmarkMenuAboutToShow();
    // The line is counted from 1 and the columns from 0. The vi marks come in the order of their
    // letters, not of their columns: a:4 stands before b:0.
    QCOMPARE(entries(bookmarks->menu()).last(), QStringLiteral("12  a:4 b:0   - \"line 11\""));
}

void ZazodBookmarksTest::menuElidesLongLines()
{
    const QString longLine = QString(400, QLatin1Char('w'));
    ZazodBookmarks *bookmarks = bookmarksOn(QStringList{longLine, longLine});
    f->doc->addMark(1, Bookmark);
    bookmarks->bookmarkMenuAboutToShow();
    // The width limit depends on the font, so the expected text is computed with the menu's own
    // font instead of being written down.
    const QFontMetrics metrics(bookmarks->menu()->font());
    const QString elided = metrics.elidedText(longLine, Qt::ElideRight, 32 * metrics.maxWidth());
    // Makes sure the line really is too long for the limit. If it fitted, the comparison below
    // would hold without any eliding.
    QVERIFY2(elided.size() < longLine.size(),
             qPrintable(QStringLiteral("%1 of %2 characters").arg(elided.size()).arg(longLine.size())));
    QCOMPARE(entries(bookmarks->menu()).last(), QStringLiteral("2    - \"%1\"").arg(elided));
    // The Next entry keeps 24 characters.
    QCOMPARE(entries(bookmarks->menu()).at(3), QStringLiteral("&Next: 2 - \"%1...\"").arg(QString(21, 'w')));
}

void ZazodBookmarksTest::menuEntryGoesToLine()
{
    ZazodBookmarks *bookmarks = bookmarksOn(numberedLines(10));
    f->doc->addMark(7, Bookmark);
    f->view->setCursorPosition(Penna::Cursor(2, 4));
    bookmarks->bookmarkMenuAboutToShow();
    QAction *entry = bookmarks->menu()->actions().last();
    // The entry carries its line counted from 0, while its text shows 8. Triggering it uses this
    // number and sets column 0, whatever the column was before.
    QCOMPARE(entry->data().toInt(), 7);
    entry->trigger();
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(7, 0));

    // Without an action behind the call nothing moves.
    bookmarks->gotoLine();
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(7, 0));
    bookmarks->gotoLine(3);
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(3, 0));
}

void ZazodBookmarksTest::oneEmptyLineAndLinesOutside()
{
    ZazodBookmarks *bookmarks = bookmarksOn(QStringList{QString()});
    bookmarks->toggleBookmark();
    QCOMPARE(f->doc->mark(0), Bookmark);
    bookmarks->bookmarkMenuAboutToShow();
    QCOMPARE(entries(bookmarks->menu()).last(), QStringLiteral("1    - \"\""));
    bookmarks->toggleBookmark();
    QCOMPARE(f->doc->marks().size(), 0);

    f->doc->addMark(5, Bookmark);
    f->doc->addMark(-1, Bookmark);
    QCOMPARE(f->doc->marks().size(), 0);
    // With an empty mark table all three commands have to be harmless, and the cursor stays at the
    // start.
    bookmarks->goNext();
    bookmarks->goPrevious();
    bookmarks->clearBookmarks();
    QCOMPARE(f->view->cursorPosition(), Penna::Cursor(0, 0));
}

// QTEST_MAIN supplies main() with the application object that widgets need. The .moc file has to
// be included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ZazodBookmarksTest)

#include "orvikbookmarkstest.moc"
