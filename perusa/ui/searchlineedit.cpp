/*
 * Drives one search of the document, known by m_id, from the text of the field. Typing arms a
 * single-shot timer that calls startSearch; Return and the find slots act at once and either start
 * anew or go on from the last match, depending on m_changed, which a changed query raises and
 * startSearch clears. The document answers through searchFinished, which tints the field, asks
 * whether to wrap at the end and reports the stop. Without an id and a valid colour startSearch
 * does nothing.
 */
#include "searchlineedit.h"

#include "vcolorscheme.h"
#include "vmessagebox.h"
#include "vstandardguiitem.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace
{
// The pause after the last keystroke before a search starts.
const int inputDelayMs = 700;
}

SearchLineEdit::SearchLineEdit(QWidget *parent, Perusa::Document *document)
    : VLineEdit(parent)
    , m_document(document)
    , m_inputDelayTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("SearchLineEdit"));
    setClearButtonShown(true);

    m_inputDelayTimer->setSingleShot(true);
    connect(m_inputDelayTimer, &QTimer::timeout, this, &SearchLineEdit::startSearch);
    connect(this, &QLineEdit::textChanged, this, &SearchLineEdit::slotTextChanged);
    connect(this, static_cast<void (VLineEdit::*)(const QString &)>(&VLineEdit::returnPressed), this,
            &SearchLineEdit::slotReturnPressed);
    // The document reports for whichever search ended, so the slot compares the id.
    connect(m_document, &Perusa::Document::searchFinished, this, &SearchLineEdit::searchFinished);
}

void SearchLineEdit::clearText()
{
    clear();
}

void SearchLineEdit::setSearchCaseSensitivity(Qt::CaseSensitivity cs)
{
    m_caseSensitivity = cs;
    m_changed = true;
}

void SearchLineEdit::setSearchMinimumLength(int length)
{
    m_minLength = length;
    m_changed = true;
}

void SearchLineEdit::setSearchType(Perusa::Document::SearchType type)
{
    if (type == m_searchType)
        return;
    m_searchType = type;
    // Between next and previous match the incremental search goes on from
    // its last match in the other direction.
    if (!m_changed)
        m_changed = m_searchType != Perusa::Document::FindNext && m_searchType != Perusa::Document::FindPrevious;
}

void SearchLineEdit::setSearchId(int id)
{
    m_id = id;
    m_changed = true;
}

void SearchLineEdit::setSearchColor(const QColor &color)
{
    m_color = color;
    m_changed = true;
}

// Does not mark the query as changed, so a new value counts from the next startSearch and a
// running sequence of matches goes on as before.
void SearchLineEdit::setSearchMoveViewport(bool move)
{
    m_moveViewport = move;
}

void SearchLineEdit::setSearchFromStart(bool fromStart)
{
    m_fromStart = fromStart;
}

// Each call pushes the start back: keystrokes at 0, 300 and 600 ms lead to one search at 1300 ms.
void SearchLineEdit::restartSearch()
{
    m_inputDelayTimer->stop();
    m_inputDelayTimer->start(inputDelayMs);
    m_changed = true;
}

void SearchLineEdit::stopSearch()
{
    if (m_id == -1 || !m_searchRunning)
        return;
    m_inputDelayTimer->stop();
    // The document has one cancel flag for all its searches: this stops
    // every one that runs. The finish report clears the running flag.
    m_document->cancelSearch();
    m_changed = true;
}

void SearchLineEdit::resetSearch()
{
    if (m_id != -1) {
        stopSearch();
        m_document->resetSearch(m_id);
    }
    m_changed = true;
    prepareLineEditForSearch();
}

// Does not turn the search round: the type must already be FindNext, or the call is ignored.
void SearchLineEdit::findNext()
{
    if (m_id == -1 || m_searchType != Perusa::Document::FindNext)
        return;
    if (m_changed)
        startSearch();
    else
        continueRunningSearch();
}

void SearchLineEdit::findPrev()
{
    if (m_id == -1 || m_searchType != Perusa::Document::FindPrevious)
        return;
    if (m_changed)
        startSearch();
    else
        continueRunningSearch();
}

// The flag goes up before the call, so a finish reported from inside it is not overwritten.
void SearchLineEdit::continueRunningSearch()
{
    emit searchStarted();
    m_searchRunning = true;
    m_document->continueSearch(m_id, m_searchType);
}

void SearchLineEdit::startSearch()
{
    if (m_id == -1 || !m_color.isValid())
        return;

    if (m_changed && (m_searchType == Perusa::Document::FindNext || m_searchType == Perusa::Document::FindPrevious))
        m_document->resetSearch(m_id);
    m_changed = false;

    const QString thistext = text();
    // An empty text is too short even with a minimum of 0, through qMax. With a minimum of 3, two
    // letters clear the old results and neither signal is sent.
    if (thistext.length() < qMax(1, m_minLength)) {
        // Too short: an empty field clears the results as well.
        m_document->resetSearch(m_id);
        return;
    }
    emit searchStarted();
    m_searchRunning = true;
    m_document->searchText(m_id, thistext, m_fromStart, m_caseSensitivity, m_searchType, m_moveViewport, m_color);
}

void SearchLineEdit::slotTextChanged(const QString &text)
{
    Q_UNUSED(text)
    prepareLineEditForSearch();
    restartSearch();
}

// Stopping the timer keeps the same text from being searched again after the pause. Shift must be
// the sole modifier to go backwards; with Ctrl and Shift the search goes forwards.
void SearchLineEdit::slotReturnPressed(const QString &text)
{
    Q_UNUSED(text)
    m_inputDelayTimer->stop();
    prepareLineEditForSearch();
    // Set directly: a change of direction on Return keeps the search going.
    m_searchType = QApplication::keyboardModifiers() == Qt::ShiftModifier ? Perusa::Document::FindPrevious
                                                                          : Perusa::Document::FindNext;
    if (m_id == -1)
        return;
    if (m_changed)
        startSearch();
    else
        continueRunningSearch();
}

// With a minimum of 3, one or two letters give the negative tint; an empty field counts as normal.
void SearchLineEdit::prepareLineEditForSearch()
{
    const int length = text().length();
    if (length > 0 && length < m_minLength)
        setNegativeColors();
    else
        setNormalColors();
}

void SearchLineEdit::setNegativeColors()
{
    QPalette pal = palette();
    const VColorScheme scheme(QPalette::Active, VColorScheme::View);
    pal.setBrush(QPalette::Base, scheme.background(VColorScheme::NegativeBackground));
    pal.setBrush(QPalette::Text, scheme.foreground(VColorScheme::NegativeText));
    setPalette(pal);
}

// Takes the two colours from the application palette, so nothing has to be remembered from before
// the tint.
void SearchLineEdit::setNormalColors()
{
    QPalette pal = palette();
    const QPalette app = QApplication::palette();
    pal.setBrush(QPalette::Base, QBrush(app.color(QPalette::Base)));
    pal.setBrush(QPalette::Text, QBrush(app.color(QPalette::Text)));
    setPalette(pal);
}

void SearchLineEdit::searchFinished(int id, Perusa::Document::SearchStatus endStatus)
{
    if (id != m_id)
        return;
    // The document follows its end-of-document report with a no-match
    // report of the same step; that one repeats what was answered already.
    if (m_endReported) {
        m_endReported = false;
        if (endStatus == Perusa::Document::SearchNoMatch)
            return;
    }

    if (endStatus == Perusa::Document::SearchNoMatch)
        setNegativeColors();
    else
        setNormalColors();

    if (endStatus == Perusa::Document::SearchAtDocumentEnd) {
        const QString question = m_searchType == Perusa::Document::FindNext
                                     ? tr("End of document reached.\nContinue from the beginning?")
                                     : tr("Beginning of document reached.\nContinue from the bottom?");
        // A real box runs an event loop, in which the field may go.
        QPointer<SearchLineEdit> guard(this);
        const int answer = VMessageBox::questionYesNo(window(), question, QString(), VStandardGuiItem::cont(),
                                                      VStandardGuiItem::cancel(), QString(), VMessageBox::Notify);
        if (!guard)
            return;
        // The repeat comes within the same report; anything queued is later.
        m_endReported = true;
        // If no repeat comes, the queued call drops the flag on return to the event loop, so it
        // cannot swallow a later no-match report. With the field as context, the call is dropped
        // if the field is gone.
        QMetaObject::invokeMethod(this, [this] { m_endReported = false; }, Qt::QueuedConnection);
        if (answer == VMessageBox::Yes) {
            // The running flag stays up and no stop is emitted, so listeners see the wrapped
            // search as one with the first.
            m_document->continueSearch(m_id, m_searchType);
            return;
        }
    }

    m_searchRunning = false;
    emit searchStopped();
}
