// The spelling submenu of a view over the on-the-fly checker's marks: its
// entries, which mark it acts on, enabling, and what its entries do.

#include "orvikdocument.h"
#include "orvikonthefly.h"
#include "orvikspellingmenu.h"
#include "orvikview.h"
#include "spellviewfixture.h"

#include <penna/movingrange.h>
#include <rimeo/speller.h>

#include <vactioncollection.h>
#include <vactionmenu.h>
#include <vmenu.h>

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Opens a one-line text, lets the on-the-fly checker mark its misspelled words, and then tells the
// spelling menu by hand that the caret or the mouse has entered or left a mark. The menu remembers
// one mark for each of the two, and a flag says which of them its entries and its enabled state go
// by. Tests fill the menu with populateSuggestionsMenu(), read its entries and trigger them, then
// look at the document text or the marks that remain. start() must come first, as it sets the view
// and menu pointers.
class ZazodSpellingMenuTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void harmlessBeforeCreateActions();
    void entries();
    void mouseOrCaret();
    void secondRangeWithoutExit();
    void deletionClearsPointers();
    void suggestionReplacesWord();
    void addToDictionaryClearsEveryMark();

private:
    ZazodOnTheFlyChecker *start(const QString &text);
    // Looks at the column only, which is enough for texts of one line. The result is null if no
    // mark starts there, and it is good only as long as the checker keeps that mark.
    Penna::MovingRange *markAt(int column) const;
    QStringList entryTexts() const;

    QTemporaryDir m_config;
    std::unique_ptr<ZazodDocument> m_doc;
    ZazodView *m_view = nullptr;
    ZazodSpellingMenu *m_menu = nullptr;
};

void ZazodSpellingMenuTest::initTestCase()
{
    // Words added by a test go to the temporary directory, so the user's own Enchant word lists
    // are neither read nor changed.
    qunsetenv("ENCHANT_CONFIG_DIR");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void ZazodSpellingMenuTest::cleanup()
{
    m_doc.reset();
}

ZazodOnTheFlyChecker *ZazodSpellingMenuTest::start(const QString &text)
{
    m_view = SpellTest::openDocument(m_doc, {text});
    if (!m_view)
        return nullptr;
    m_menu = m_view->spellingMenu();
    m_doc->onTheFlySpellCheckingEnabled(true);
    ZazodOnTheFlyChecker *checker = m_doc->onTheFlyChecker();
    // The marks must be complete before a test looks them up, so start() returns only after the
    // checker has settled.
    SpellTest::settle(checker);
    return checker;
}

Penna::MovingRange *ZazodSpellingMenuTest::markAt(int column) const
{
    for (Penna::MovingRange *mark : m_doc->onTheFlyChecker()->misspellingMarks()) {
        if (mark->start().column() == column)
            return mark;
    }
    return nullptr;
}

QStringList ZazodSpellingMenuTest::entryTexts() const
{
    QStringList texts;
    // Separators have no text to compare, so they appear as "--" and keep their place in the
    // order.
    for (QAction *action : m_menu->spellingAction()->menu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    return texts;
}

void ZazodSpellingMenuTest::harmlessBeforeCreateActions()
{
    ZazodDocument doc;
    ZazodView *view = new ZazodView(&doc, nullptr);
    // A menu built directly, without its actions, as opposed to the view's own. Each call must
    // cope with that, and switching it on has no effect: it still reports itself disabled and
    // hidden.
    ZazodSpellingMenu menu(view);
    menu.setEnabled(true);
    menu.setVisible(true);
    menu.setUseMouseForMisspelledRange(true);
    menu.populateSuggestionsMenu();
    menu.ignoreCurrentWord();
    QVERIFY(!menu.isEnabled());
    QVERIFY(!menu.isVisible());
}

void ZazodSpellingMenuTest::entries()
{
    QVERIFY(start(QStringLiteral("a tset b")));
    QVERIFY(m_menu->isVisible());
    // Both sides of QCOMPARE need the same type, hence the cast to the base class.
    QCOMPARE(m_view->actionCollection()->action(QStringLiteral("spelling_suggestions")),
             static_cast<QAction *>(m_menu->spellingAction()));
    // There is a mark, but neither the caret nor the mouse is in it yet.
    QVERIFY(!m_menu->isEnabled());
    Penna::MovingRange *mark = markAt(2);
    QVERIFY(mark);
    m_menu->caretEnteredMisspelledRange(mark);
    QVERIFY(m_menu->isEnabled());
    m_menu->setUseMouseForMisspelledRange(false);
    // Fills the menu as opening it would, without a popup on the screen.
    emit m_menu->spellingAction()->menu()->aboutToShow();
    const QStringList texts = entryTexts();
    QCOMPARE(texts.mid(0, 3),
             (QStringList{QStringLiteral("Ignore Word"), QStringLiteral("Add to Dictionary"), QStringLiteral("--")}));
    const QStringList all = Rimeo::Speller(QStringLiteral("en_US")).suggest(QStringLiteral("tset"));
    QCOMPARE(m_menu->lastSuggestions(), all);
    // The menu offers at most ten suggestions, while lastSuggestions() keeps the full list.
    QCOMPARE(texts.mid(3), all.mid(0, 10));
    m_menu->caretExitedMisspelledRange(mark);
    QVERIFY(!m_menu->isEnabled());
}

void ZazodSpellingMenuTest::mouseOrCaret()
{
    QVERIFY(start(QStringLiteral("tset and teh")));
    Penna::MovingRange *atCaret = markAt(0);
    Penna::MovingRange *underMouse = markAt(9);
    QVERIFY(atCaret && underMouse);
    // Both marks are set at the same time, "tset" for the caret and "teh" for the mouse, so the
    // suggestions show which of them the flag selects.
    m_menu->caretEnteredMisspelledRange(atCaret);
    m_menu->mouseEnteredMisspelledRange(underMouse);

    m_menu->setUseMouseForMisspelledRange(true);
    m_menu->populateSuggestionsMenu();
    QCOMPARE(m_menu->lastSuggestions(), Rimeo::Speller(QStringLiteral("en_US")).suggest(QStringLiteral("teh")));

    m_menu->setUseMouseForMisspelledRange(false);
    m_menu->populateSuggestionsMenu();
    QCOMPARE(m_menu->lastSuggestions(), Rimeo::Speller(QStringLiteral("en_US")).suggest(QStringLiteral("tset")));

    // Without a range under the mouse a mouse menu is disabled and empty.
    m_menu->mouseExitedMisspelledRange(underMouse);
    // The caret is still in "tset", but a menu opened by mouse must not fall back on it.
    m_menu->setUseMouseForMisspelledRange(true);
    QVERIFY(!m_menu->isEnabled());
    m_menu->populateSuggestionsMenu();
    QVERIFY2(entryTexts().isEmpty(), qPrintable(entryTexts().join(QLatin1Char('|'))));
}

void ZazodSpellingMenuTest::secondRangeWithoutExit()
{
    QVERIFY(start(QStringLiteral("tset and teh")));
    m_menu->caretEnteredMisspelledRange(markAt(0));
    m_menu->caretEnteredMisspelledRange(markAt(9));
    QVERIFY(m_menu->isEnabled());
    // The exit for "tset" arrives after "teh" was entered. Only an exit from the remembered mark
    // may clear it, so the menu stays enabled and offers suggestions for "teh".
    m_menu->caretExitedMisspelledRange(markAt(0)); // not the caret's range any more
    QVERIFY(m_menu->isEnabled());
    m_menu->populateSuggestionsMenu();
    QCOMPARE(m_menu->lastSuggestions(), Rimeo::Speller(QStringLiteral("en_US")).suggest(QStringLiteral("teh")));
}

void ZazodSpellingMenuTest::deletionClearsPointers()
{
    ZazodOnTheFlyChecker *checker = start(QStringLiteral("tset and teh"));
    QVERIFY(checker);
    // Caret and mouse both point at the same mark, so its removal has to clear two pointers. The
    // disabled menu shows the first is gone, and the empty mouse menu shows the second.
    m_menu->caretEnteredMisspelledRange(markAt(0));
    m_menu->mouseEnteredMisspelledRange(markAt(0));
    checker->clearMisspellingForWord(QStringLiteral("tset"));
    QVERIFY(!m_menu->isEnabled());
    m_menu->setUseMouseForMisspelledRange(true);
    m_menu->populateSuggestionsMenu();
    QVERIFY2(entryTexts().isEmpty(), qPrintable(entryTexts().join(QLatin1Char('|'))));
}

void ZazodSpellingMenuTest::suggestionReplacesWord()
{
    QVERIFY(start(QStringLiteral("a tset b")));
    m_menu->caretEnteredMisspelledRange(markAt(2));
    m_menu->populateSuggestionsMenu();
    const QList<QAction *> actions = m_menu->spellingAction()->menu()->actions();
    // Guards the index below: entries 0 to 2 are the two word actions and the separator, so the
    // first suggestion is entry 3.
    QVERIFY2(actions.size() > 3, qPrintable(QStringLiteral("%1 entries").arg(actions.size())));
    // Read before triggering, so the check needs nothing from the action once the word has been
    // replaced.
    const QString suggestion = actions.at(3)->text();
    actions.at(3)->trigger();
    QCOMPARE(m_doc->text(), QStringLiteral("a %1 b").arg(suggestion));
}

void ZazodSpellingMenuTest::addToDictionaryClearsEveryMark()
{
    ZazodOnTheFlyChecker *checker = start(QStringLiteral("zibbly teh zibbly"));
    QVERIFY(checker);
    // "zibbly" is marked at columns 0 and 11 and "teh" at 7.
    QCOMPARE(checker->misspellingMarks().size(), 3);
    m_menu->caretEnteredMisspelledRange(markAt(0));
    m_menu->populateSuggestionsMenu();
    m_menu->addWordAction()->trigger();
    // Adding the word at the caret also clears its second occurrence, which the menu was not told
    // about. Only "teh" at column 7 is left.
    QCOMPARE(checker->misspellingMarks().size(), 1);
    QCOMPARE(checker->misspellingMarks().first()->start().column(), 7);
    // The word stays known for the rest of the program, so no other test should rely on "zibbly"
    // being marked.
    QVERIFY(Rimeo::Speller(QStringLiteral("en_US")).isCorrect(QStringLiteral("zibbly")));
    QVERIFY(!m_menu->isEnabled());
}

QTEST_MAIN(ZazodSpellingMenuTest)
#include "orvikspellingmenutest.moc"
