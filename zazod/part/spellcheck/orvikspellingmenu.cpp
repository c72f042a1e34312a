/*
 * Keeps track of the misspelled word at the caret and the one under the pointer, and fills the
 * spelling submenu for one of them when it opens. Caret and pointer reports set two range
 * pointers; opening the submenu copies the chosen one to m_currentMisspelledRange, on which
 * replacing, ignoring and adding then work. The ranges are borrowed, so rangeDeleted() has to be
 * called before one of them goes. Enabled and visible states are remembered in members, so they
 * can be set before createActions() has run.
 */
#include "orvikspellingmenu.h"

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikspellcheckmanager.h"
#include "orvikview.h"

#include <penna/movingrange.h>

#include <vaction.h>
#include <vactioncollection.h>
#include <vactionmenu.h>
#include <vlocalizedstring.h>
#include <vmenu.h>

namespace
{
// Suggestions shown at most, the best first.
const int MaxSuggestions = 10;
}

ZazodSpellingMenu::ZazodSpellingMenu(ZazodView *view)
    : QObject(view)
    , m_view(view)
{
}

// The ranges are let go without being deleted, as they belong to the checker.
ZazodSpellingMenu::~ZazodSpellingMenu()
{
    m_currentMisspelledRange = nullptr;
    m_currentMouseMisspelledRange = nullptr;
    m_currentCaretMisspelledRange = nullptr;
}

// The three actions are children of this object, not of the submenu, so they outlive each clearing
// of it.
void ZazodSpellingMenu::createActions(VActionCollection *collection)
{
    m_spellingAction = new VActionMenu(i18n("Spelling"), this);
    collection->addAction(QStringLiteral("spelling_suggestions"), m_spellingAction);
    m_spellingMenu = m_spellingAction->menu();
    // Suggestions are looked up when the submenu opens, so a word whose submenu stays closed costs
    // no speller request.
    connect(m_spellingMenu, &QMenu::aboutToShow, this, &ZazodSpellingMenu::populateSuggestionsMenu);

    m_ignoreAction = new VAction(i18n("Ignore Word"), this);
    connect(m_ignoreAction, &QAction::triggered, this, &ZazodSpellingMenu::ignoreCurrentWord);
    m_addWordAction = new VAction(i18n("Add to Dictionary"), this);
    connect(m_addWordAction, &QAction::triggered, this, &ZazodSpellingMenu::addCurrentWordToDictionary);

    // States set before the actions existed reached no action; they are applied here.
    setEnabled(m_enabled);
    setVisible(m_visible);
}

// False until createActions() has run, even if m_enabled is already true.
bool ZazodSpellingMenu::isEnabled() const
{
    return m_spellingAction && m_spellingAction->isEnabled();
}

bool ZazodSpellingMenu::isVisible() const
{
    return m_spellingAction && m_spellingAction->isVisible();
}

// Leaves out actions not made yet, so setEnabled() and setVisible() can loop over the result at
// any time.
QList<QAction *> ZazodSpellingMenu::actions() const
{
    QList<QAction *> list;
    for (QAction *action : {static_cast<QAction *>(m_spellingAction), static_cast<QAction *>(m_ignoreAction),
                            static_cast<QAction *>(m_addWordAction)}) {
        if (action)
            list.append(action);
    }
    return list;
}

void ZazodSpellingMenu::setEnabled(bool enabled)
{
    m_enabled = enabled;
    for (QAction *action : actions())
        action->setEnabled(enabled);
}

void ZazodSpellingMenu::setVisible(bool visible)
{
    m_visible = visible;
    for (QAction *action : actions())
        action->setVisible(visible);
}

// The enabled state is worked out anew, because the newly chosen source may have no misspelling
// while the other has one.
void ZazodSpellingMenu::setUseMouseForMisspelledRange(bool useMouse)
{
    m_useMouseForMisspelledRange = useMouse;
    setEnabled((useMouse ? m_currentMouseMisspelledRange : m_currentCaretMisspelledRange) != nullptr);
}

void ZazodSpellingMenu::caretEnteredMisspelledRange(Penna::MovingRange *range)
{
    if (m_currentCaretMisspelledRange == range)
        return;
    setEnabled(true);
    m_currentCaretMisspelledRange = range;
}

// An exit for a range that is no longer the current one is ignored: if the caret enters B before A
// reports its exit, B stays current and the actions stay enabled.
void ZazodSpellingMenu::caretExitedMisspelledRange(Penna::MovingRange *range)
{
    if (range != m_currentCaretMisspelledRange)
        return;
    setEnabled(false);
    m_currentCaretMisspelledRange = nullptr;
}

void ZazodSpellingMenu::mouseEnteredMisspelledRange(Penna::MovingRange *range)
{
    m_currentMouseMisspelledRange = range;
}

void ZazodSpellingMenu::mouseExitedMisspelledRange(Penna::MovingRange *range)
{
    if (range == m_currentMouseMisspelledRange)
        m_currentMouseMisspelledRange = nullptr;
}

// Compares addresses without reading the range, and clears each of the three pointers that holds
// it, since one range can be under caret and pointer at once and also be the submenu's word.
void ZazodSpellingMenu::rangeDeleted(Penna::MovingRange *range)
{
    if (m_currentCaretMisspelledRange == range)
        m_currentCaretMisspelledRange = nullptr;
    if (m_currentMouseMisspelledRange == range)
        m_currentMouseMisspelledRange = nullptr;
    if (m_currentMisspelledRange == range)
        m_currentMisspelledRange = nullptr;
    setEnabled(m_currentCaretMisspelledRange != nullptr);
}

void ZazodSpellingMenu::populateSuggestionsMenu()
{
    if (!m_spellingMenu)
        return;
    // Deletes the suggestion actions of the last filling, which the menu owns, and merely takes
    // out the ignore and add actions.
    m_spellingMenu->clear();
    Penna::MovingRange *range = m_useMouseForMisspelledRange ? m_currentMouseMisspelledRange
                                                             : m_currentCaretMisspelledRange;
    if (!range)
        return;
    // Fixes the word the entries act on, so a pointer leaving it while the submenu is open does
    // not change the target.
    m_currentMisspelledRange = range;
    m_spellingMenu->addAction(m_ignoreAction);
    m_spellingMenu->addAction(m_addWordAction);
    m_spellingMenu->addSeparator();

    ZazodDocument *document = m_view->doc();
    const QString word = document->text(range->toRange());
    const QString dictionary = document->dictionaryForMisspelledRange(range->toRange());
    m_currentSuggestions = ZazodGlobal::self()->spellCheckManager()->suggestions(word, dictionary);
    // With 14 suggestions 10 are shown, with 3 all 3; m_currentSuggestions keeps the uncut list.
    const int count = qMin(m_currentSuggestions.size(), MaxSuggestions);
    for (int i = 0; i < count; ++i) {
        const QString suggestion = m_currentSuggestions.at(i);
        QAction *action = new QAction(suggestion, m_spellingMenu);
        // The suggestion is captured by value, as the list is replaced at the next filling.
        connect(action, &QAction::triggered, this, [this, suggestion] { replaceWordBySuggestion(suggestion); });
        m_spellingMenu->addAction(action);
    }
}

void ZazodSpellingMenu::replaceWordBySuggestion(const QString &suggestion)
{
    if (!m_currentMisspelledRange)
        return;
    // The range moves with edits, so its position is read at the moment of replacing.
    ZazodGlobal::self()->spellCheckManager()->replaceCharactersEncodedIfNecessary(suggestion, m_view->doc(),
                                                                                  m_currentMisspelledRange->toRange());
}

void ZazodSpellingMenu::ignoreCurrentWord()
{
    acceptCurrentWord(false);
}

void ZazodSpellingMenu::addCurrentWordToDictionary()
{
    acceptCurrentWord(true);
}

// The word of the open submenu is ignored for the session or added to the
// personal word list; its marks go everywhere in the document.
void ZazodSpellingMenu::acceptCurrentWord(bool personal)
{
    if (!m_currentMisspelledRange)
        return;
    ZazodDocument *document = m_view->doc();
    const QString word = document->text(m_currentMisspelledRange->toRange());
    const QString dictionary = document->dictionaryForMisspelledRange(m_currentMisspelledRange->toRange());
    ZazodSpellCheckManager *manager = ZazodGlobal::self()->spellCheckManager();
    if (personal)
        manager->addToDictionary(word, dictionary);
    else
        manager->ignoreWord(word, dictionary);
    // Comes last because it removes the marks of this word, the current range among them; word and
    // dictionary were read from that range before.
    document->clearMisspellingForWord(word);
}
