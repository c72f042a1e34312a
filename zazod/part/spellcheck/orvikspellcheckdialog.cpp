/*
 * Feeds the spelling dialog one checkable stretch of the document at a time. A check splits its
 * range by dictionary, then installNextSpellCheckRange() finds the next stretch, decodes its text
 * and puts it in the dialog. The dialog's signals drive the rest: a misspelling is selected in the
 * view, a replacement restarts the check at the replaced word, and the end of a buffer asks for
 * the next stretch. Positions from the dialog count in the decoded text, so they pass through the
 * offset list and locatePosition() before they are used in the document.
 */
#include "orvikspellcheckdialog.h"

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikspellcheckmanager.h"
#include "orvikview.h"

#include <penna/movingrange.h>
#include <rimeo/backgroundchecker.h>
#include <rimeo/dialog.h>
#include <rimeo/speller.h>

#include <vaction.h>
#include <vactioncollection.h>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vstandardaction.h>

ZazodSpellCheckDialog::ZazodSpellCheckDialog(ZazodView *view)
    : QObject(view)
    , m_view(view)
{
}

// The dialog was built on the background checker, and the checker on the speller, so they are
// deleted in the reverse order. The pointers may be null if no check has run.
ZazodSpellCheckDialog::~ZazodSpellCheckDialog()
{
    delete m_globalSpellCheckRange;
    delete m_spellDialog;
    delete m_backgroundChecker;
    delete m_speller;
}

void ZazodSpellCheckDialog::createActions(VActionCollection *collection)
{
    // The string form of the slot selects the overload without arguments.
    collection->addAction(VStandardAction::Spelling, this, SLOT(spellcheck()));

    // Made with their icon and text, which the constructor takes without the
    // change notice a setter sends, and owned by the collection as the
    // actions it makes itself.
    const VIcon icon(QStringLiteral("tools-check-spelling"));
    QAction *fromCursor = new VAction(icon, i18n("Spelling (from cursor)..."), collection);
    fromCursor->setWhatsThis(i18n("Check the document's spelling from the cursor and forward"));
    collection->addAction(QStringLiteral("tools_spelling_from_cursor"), fromCursor);
    connect(fromCursor, &QAction::triggered, this, &ZazodSpellCheckDialog::spellcheckFromCursor);

    m_selectionAction = new VAction(icon, i18n("Spellcheck Selection..."), collection);
    m_selectionAction->setWhatsThis(i18n("Check spelling of the selected text"));
    collection->addAction(QStringLiteral("tools_spelling_selection"), m_selectionAction);
    connect(m_selectionAction, &QAction::triggered, this, &ZazodSpellCheckDialog::spellcheckSelection);
}

// The action is null until createActions() has run.
void ZazodSpellCheckDialog::updateActions()
{
    if (m_selectionAction)
        m_selectionAction->setEnabled(m_view->selection());
}

void ZazodSpellCheckDialog::spellcheck()
{
    spellcheck(Penna::Cursor(0, 0));
}

void ZazodSpellCheckDialog::spellcheckFromCursor()
{
    spellcheck(m_view->cursorPosition());
}

void ZazodSpellCheckDialog::spellcheckSelection()
{
    const Penna::Range selection = m_view->selectionRange();
    spellcheck(selection.start(), selection.end());
}

// The speller, the checker and the dialog are created by the first check and kept for later ones.
// The dialog can vanish in between, see objectDestroyed(), and is then built and connected anew.
void ZazodSpellCheckDialog::spellcheck(const Penna::Cursor &from, const Penna::Cursor &to)
{
    ZazodDocument *document = m_view->doc();
    Penna::Cursor end = to;
    if (end == Penna::Cursor(0, 0))
        end = document->documentEnd();

    if (!m_speller)
        m_speller = new Rimeo::Speller(QString());
    m_speller->restore();
    if (!m_backgroundChecker)
        m_backgroundChecker = new Rimeo::BackgroundChecker(*m_speller);
    m_backgroundChecker->restore();

    if (!m_spellDialog) {
        m_spellDialog = new Rimeo::Dialog(m_backgroundChecker, m_view);
        m_spellDialog->showProgressDialog(200);
        m_spellDialog->showSpellCheckCompletionMessage(true);
        // corrected() starts a new pass with a fresh buffer after a replacement, so the dialog
        // must not go on by itself in the old text.
        m_spellDialog->setSpellCheckContinuedAfterReplacement(false);
        connect(m_spellDialog, &Rimeo::Dialog::done, this, &ZazodSpellCheckDialog::installNextSpellCheckRange);
        connect(m_spellDialog, &Rimeo::Dialog::replace, this, &ZazodSpellCheckDialog::corrected);
        connect(m_spellDialog, &Rimeo::Dialog::misspelling, this, &ZazodSpellCheckDialog::misspelling);
        connect(m_spellDialog, &Rimeo::Dialog::cancel, this, &ZazodSpellCheckDialog::cancelClicked);
        connect(m_spellDialog, &QObject::destroyed, this, &ZazodSpellCheckDialog::objectDestroyed);
        connect(m_spellDialog, &Rimeo::Dialog::languageChanged, this, &ZazodSpellCheckDialog::languageChanged);
    }

    // A language picked during an earlier check must not carry over into this one.
    m_userSpellCheckLanguage.clear();
    m_previousGivenSpellCheckLanguage.clear();
    delete m_globalSpellCheckRange;
    // The moving range follows the edits made during the check, and corrected() reads its end as
    // the place to stop. Expanding on both sides keeps a replacement at either edge inside it.
    m_globalSpellCheckRange = document->newMovingRange(Penna::Range(from, end), Penna::MovingRange::ExpandLeft
                                                                                    | Penna::MovingRange::ExpandRight);
    m_spellCheckCancelledByUser = false;
    performSpellCheck(m_globalSpellCheckRange->toRange());
}

// Runs at the start of a check and again after each replacement. It leaves the language choice
// alone, so what the user picked survives a replacement. The dictionary pieces are computed
// afresh, since an edit may have moved them.
void ZazodSpellCheckDialog::performSpellCheck(const Penna::Range &range)
{
    if (range.isEmpty())
        spellCheckDone();
    m_languagesInSpellCheckRange = ZazodGlobal::self()->spellCheckManager()->spellCheckLanguageRanges(m_view->doc(),
                                                                                                      range);
    m_currentLanguageRangeIndex = 0;
    m_currentSpellCheckRange = Penna::Range::invalid();
    installNextSpellCheckRange();
    // The range is still invalid here when nothing checkable was found, and then the dialog is not
    // brought up.
    if (m_currentSpellCheckRange.isValid() && m_spellDialog)
        m_spellDialog->show();
}

// Continues where the last stretch ended: with a dictionary piece from (10, 0) to (20, 0) and a
// stretch that ended at (12, 4), the search goes on in (12, 4) to (20, 0). An invalid current
// range means a new pass, which takes the piece from its start.
void ZazodSpellCheckDialog::installNextSpellCheckRange()
{
    if (m_spellCheckCancelledByUser || m_currentLanguageRangeIndex >= m_languagesInSpellCheckRange.size()) {
        spellCheckDone();
        return;
    }
    ZazodDocument *document = m_view->doc();
    ZazodSpellCheckManager *manager = ZazodGlobal::self()->spellCheckManager();
    Penna::Cursor nextRangeBegin = m_currentSpellCheckRange.isValid() ? m_currentSpellCheckRange.end()
                                                                      : Penna::Cursor::invalid();
    m_currentSpellCheckRange = Penna::Range::invalid();
    m_currentDecToEncOffsetList.clear();

    while (m_currentLanguageRangeIndex < m_languagesInSpellCheckRange.size()) {
        const QPair<Penna::Range, QString> &pair = m_languagesInSpellCheckRange.at(m_currentLanguageRangeIndex);
        const Penna::Range piece = nextRangeBegin.isValid() ? Penna::Range(nextRangeBegin, pair.first.end())
                                                            : pair.first;
        const ZazodSpellCheckManager::RangeDictionaryList first = manager->spellCheckWrtHighlightingRanges(
            document, piece, pair.second, false, true);
        // Nothing checkable is left in this piece, which is also the outcome when the last stretch
        // ended exactly at the piece's end. The search moves to the start of the next one.
        if (first.isEmpty()) {
            ++m_currentLanguageRangeIndex;
            if (m_currentLanguageRangeIndex < m_languagesInSpellCheckRange.size())
                nextRangeBegin = m_languagesInSpellCheckRange.at(m_currentLanguageRangeIndex).first.start();
            continue;
        }
        m_currentSpellCheckRange = first.first().first;
        QString dictionary = first.first().second;
        const QString givenDictionary = dictionary;
        // The comparison uses the dictionary the document gave, not the one in use. If the
        // document gives "en" and the user picks "de", later "en" stretches are checked as "de";
        // an "fr" stretch drops the choice, and "en" after it is "en" again.
        if (dictionary == m_previousGivenSpellCheckLanguage) {
            if (!m_userSpellCheckLanguage.isEmpty())
                dictionary = m_userSpellCheckLanguage;
        } else {
            // The user's choice holds within one stretch of one dictionary.
            m_userSpellCheckLanguage.clear();
        }
        m_previousGivenSpellCheckLanguage = givenDictionary;

        // locatePosition() walks on from this pair, so both have to be reset together whenever a
        // new text goes into the dialog.
        m_spellPosCursor = m_currentSpellCheckRange.start();
        m_spellLastPos = 0;
        m_currentDecToEncOffsetList.clear();
        ZazodDocument::OffsetList encToDec;
        const QString text = document->decodeCharacters(m_currentSpellCheckRange, m_currentDecToEncOffsetList,
                                                        encToDec);
        // Stepping to the end of the empty stretch is what moves the loop forward; the same
        // stretch would be found again otherwise.
        if (text.isEmpty()) {
            nextRangeBegin = m_currentSpellCheckRange.end();
            m_currentSpellCheckRange = Penna::Range::invalid();
            continue;
        }
        if (m_speller->language() != dictionary) {
            m_speller->setLanguage(dictionary);
            m_backgroundChecker->setSpeller(*m_speller);
        }
        m_spellDialog->setBuffer(text);
        break;
    }
    if (m_currentLanguageRangeIndex >= m_languagesInSpellCheckRange.size())
        spellCheckDone();
}

Penna::Cursor ZazodSpellCheckDialog::locatePosition(int pos)
{
    ZazodDocument *document = m_view->doc();
    uint remains;
    while (m_spellLastPos < uint(pos)) {
        remains = uint(pos) - m_spellLastPos;
        const uint l = uint(document->lineLength(m_spellPosCursor.line()) - m_spellPosCursor.column());
        if (l > remains) {
            m_spellPosCursor.setColumn(m_spellPosCursor.column() + int(remains));
            m_spellLastPos = uint(pos);
        } else {
            m_spellPosCursor.setLine(m_spellPosCursor.line() + 1);
            m_spellPosCursor.setColumn(0);
            m_spellLastPos += l + 1;
        }
    }
    return m_spellPosCursor;
}

void ZazodSpellCheckDialog::misspelling(const QString &word, int pos)
{
    // Both ends are converted, because an encoded character can take more columns in the document
    // than in the decoded word; word.length() alone would make the selection too short.
    const int start = ZazodDocument::computePositionWrtOffsets(m_currentDecToEncOffsetList, pos);
    const int end = ZazodDocument::computePositionWrtOffsets(m_currentDecToEncOffsetList, pos + word.length());
    const Penna::Cursor cursor = locatePosition(start);
    m_view->setCursorPositionInternal(cursor, 1);
    m_view->setSelection(Penna::Range(cursor, Penna::Cursor(cursor.line(), cursor.column() + end - start)));
}

void ZazodSpellCheckDialog::corrected(const QString &word, int pos, const QString &newWord)
{
    const int start = ZazodDocument::computePositionWrtOffsets(m_currentDecToEncOffsetList, pos);
    const int end = ZazodDocument::computePositionWrtOffsets(m_currentDecToEncOffsetList, pos + word.length());
    const Penna::Cursor cursor = locatePosition(start);
    const Penna::Range replaced(cursor, Penna::Cursor(cursor.line(), cursor.column() + end - start));
    ZazodGlobal::self()->spellCheckManager()->replaceCharactersEncodedIfNecessary(newWord, m_view->doc(), replaced);
    // The new pass begins at the start of the replaced word, so the replacement itself is checked
    // too.
    m_currentSpellCheckRange.setRange(Penna::Range(cursor, m_currentSpellCheckRange.end()));
    // The replacement may have moved text and line breaks: start again there.
    performSpellCheck(Penna::Range(cursor, m_globalSpellCheckRange->end().toCursor()));
}

// Also removes the selection that misspelling() left on the last word. The invalid range tells
// currentRange() that no text is being checked.
void ZazodSpellCheckDialog::spellCheckDone()
{
    m_currentSpellCheckRange = Penna::Range::invalid();
    m_currentDecToEncOffsetList.clear();
    m_view->clearSelection();
}

// Only sets the flag; the next call of installNextSpellCheckRange() sees it and ends the check. A
// new check clears it.
void ZazodSpellCheckDialog::cancelClicked()
{
    m_spellCheckCancelledByUser = true;
}

// Keeps the destructor from deleting the dialog a second time and lets the next check build a new
// one.
void ZazodSpellCheckDialog::objectDestroyed(QObject *object)
{
    Q_UNUSED(object);
    m_spellDialog = nullptr;
}

// Takes effect when the next stretch is installed, and only if the document gives that stretch the
// same dictionary as the one before.
void ZazodSpellCheckDialog::languageChanged(const QString &language)
{
    m_userSpellCheckLanguage = language;
}
