/*
 * Drives the search bar: reads pattern and options from the form that is up, runs the searches and
 * shows their outcome as a selection, highlights, a field colour and messages. Either the
 * incremental or the power form exists, and the accessors find out which by testing its pointer;
 * switching saves the old form's options in members and builds the new one from them. Typing in
 * the incremental form searches at once from a remembered caret position, while the power form
 * waits for its buttons or Return. Code that moves the selection or caret itself first disconnects
 * the view's signals, or the bar would take its own moves for the user's.
 */
#include "orviksearchbar.h"

#include "orvikdocument.h"
#include "orvikincrementalsearchbar.h"
#include "orviklongoperation.h"
#include "orvikmatch.h"
#include "orvikmatchwalk.h"
#include "orvikpowersearchbar.h"
#include "orvikregexp.h"
#include "orvikregexpsearch.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikundomanager.h"
#include "orvikview.h"
#include "orvikviewconfig.h"

#include <vactioncollection.h>
#include <vcolorscheme.h>
#include <vcompletion.h>
#include <vguiitem.h>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vmenu.h>
#include <vmessagebox.h>

#include <penna/movingcursor.h>
#include <penna/movingrange.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QSet>
#include <QShowEvent>
#include <QStack>
#include <QStringListModel>
#include <QVBoxLayout>

#include <memory>

namespace
{
// How many matches find all highlights at a time.
constexpr int HighlightBatch = 4096;

// The entries of the "Add..." sub-menu of one context-menu request: what
// each inserts before and after the cursor.
class AddMenuManager
{
public:
    // Room for 37 entries is set aside and addEntry ignores what goes beyond it; the longest menu
    // built below, for a regular-expression pattern, has 27. The sub-menu belongs to the parent
    // menu, so it must not be used after that is gone.
    AddMenuManager(QMenu *parent, QLineEdit *lineEdit)
        : m_insertBefore(37)
        , m_insertAfter(37)
        , m_lineEdit(lineEdit)
    {
        m_menu = parent->addMenu(i18n("Add..."));
        if (!m_menu)
            return;
        m_menu->setIcon(VIcon(QStringLiteral("list-add")));
    }

    void enableMenu(bool enabled)
    {
        if (m_menu)
            m_menu->setEnabled(enabled);
    }

    void addEntry(const QString &before, const QString &after, const QString &description,
                  const QString &realBefore = QString(), const QString &realAfter = QString())
    {
        if (!m_menu || m_indexWalker >= uint(m_insertBefore.size()))
            return;
        QAction *const action = m_menu->addAction(before + after + QLatin1Char('\t') + description);
        m_insertBefore[int(m_indexWalker)] = realBefore.isEmpty() ? before : realBefore;
        m_insertAfter[int(m_indexWalker)] = realAfter.isEmpty() ? after : realAfter;
        // The action carries its index into both vectors, which is all handle needs to find its
        // texts again.
        action->setData(QVariant(m_indexWalker++));
        m_actionPointers.insert(action);
    }

    void addSeparator()
    {
        if (m_menu)
            m_menu->addSeparator();
    }

    // Inserts the entry's texts with the cursor between them.
    void handle(QAction *action) const
    {
        // The menu also holds the line edit's standard actions, such as copy and paste. They carry
        // no index of this class and do their own work, so they are passed over.
        if (!m_actionPointers.contains(action))
            return;
        const int index = action->data().toInt();
        const QString &before = m_insertBefore.at(index);
        const QString &after = m_insertAfter.at(index);
        // Over a selection the insertion starts where the selection starts,
        // wherever the cursor stood in it.
        const int start = m_lineEdit->hasSelectedText() ? m_lineEdit->selectionStart() : m_lineEdit->cursorPosition();
        m_lineEdit->insert(before + after);
        // The cursor ends up between the two parts: inserting "(" and ")" at position 4 leaves it
        // at 5, ready for the group's content.
        m_lineEdit->setCursorPosition(start + before.length());
        m_lineEdit->setFocus(Qt::OtherFocusReason);
    }

private:
    QVector<QString> m_insertBefore;
    QVector<QString> m_insertAfter;
    QSet<QAction *> m_actionPointers;
    uint m_indexWalker = 0;
    QMenu *m_menu = nullptr;
    QLineEdit *m_lineEdit;
};

// The number of characters of a group's text shown beside its reference in the replacement field's
// menu; longer ones are cut.
const int maxCaptureNoteLength = 30;

// A box over a shared history: newest first, no duplicates, at most max entries.
void setUpHistory(QComboBox *box, QStringListModel *history, int max)
{
    box->setDuplicatesEnabled(false);
    box->setInsertPolicy(QComboBox::InsertAtTop);
    box->setMaxCount(max);
    box->setModel(history);
}
}

// The saved options are read before a form is entered, because the new form fills its boxes from
// these members. The form in turn comes before the selection signal, whose slot works on its
// widgets.
ZazodSearchBar::ZazodSearchBar(bool initHintAsPower, ZazodView *view, ZazodViewConfig *config)
    : ZazodViewBarWidget(true, view)
    , m_view(view)
    , m_config(config)
    , m_layout(new QVBoxLayout())
    , m_incInitCursor(view->cursorPosition())
    , m_highlightMatchAttribute(new Penna::Attribute())
    , m_highlightReplacementAttribute(new Penna::Attribute())
{
    // The match shows in bold while the mouse is in it, in italic while
    // the caret is.
    Penna::Attribute::Ptr mouseInAttribute(new Penna::Attribute());
    mouseInAttribute->setFontBold(true);
    m_highlightMatchAttribute->setDynamicAttribute(Penna::Attribute::ActivateMouseIn, mouseInAttribute);
    Penna::Attribute::Ptr caretInAttribute(new Penna::Attribute());
    caretInAttribute->setFontItalic(true);
    m_highlightMatchAttribute->setDynamicAttribute(Penna::Attribute::ActivateCaretIn, caretInAttribute);
    // Needs both dynamic attributes in place, since it sets their backgrounds as well.
    updateHighlightColors();

    connectCursorPositionChanged(true);

    m_layout->setContentsMargins(0, 0, 0, 0);
    centralWidget()->setLayout(m_layout);
    setMinimumWidth(100);

    const qint64 flags = m_config->searchFlags();
    // One number holds the options of both forms: bits 1, 2 and 4 for the incremental form, 8, 16
    // and 32 for the power form, and the bits from 128 up for its mode. sendConfig writes the same
    // layout, so the two must change together.
    m_incMatchCase = flags & 1;
    m_incHighlightAll = flags & 2;
    m_incFromCursor = flags & 4;
    m_powerMatchCase = flags & 8;
    m_powerHighlightAll = flags & 16;
    m_powerFromCursor = flags & 32;
    // The highest mode bit that is set wins. Plain text is what remains when none of the three is
    // set, so its own bit, 128, need not be tested.
    m_powerMode = (flags & 1024)  ? MODE_REGEX
                  : (flags & 512) ? MODE_ESCAPE_SEQUENCES
                  : (flags & 256) ? MODE_WHOLE_WORDS
                                  : MODE_PLAIN_TEXT;

    if (initHintAsPower)
        enterPowerMode();
    else
        enterIncrementalMode();

    if (m_powerUi)
        updateSelectionOnly();

    connectSelectionChanged(true);
}

// The highlights are moving ranges that this bar owns; deleting them takes them out of the
// document, which can live on without the bar. The form objects just hold pointers to the widgets,
// which go with m_widget.
ZazodSearchBar::~ZazodSearchBar()
{
    delete m_infoMessage;
    qDeleteAll(m_hlRanges);
    m_hlRanges.clear();
    delete m_layout;
    delete m_widget;
    delete m_incUi;
    delete m_powerUi;
}

// Turned off around selections made by the bar, as updateSelectionOnly would otherwise untick
// "selection only" when a single-line match gets selected. The calls are not counted: one with
// true switches the signal on again, however many with false came before, and a second one with
// true adds no second connection.
void ZazodSearchBar::connectSelectionChanged(bool on)
{
    if (on)
        connect(m_view, &Penna::View::selectionChanged, this, &ZazodSearchBar::updateSelectionOnly,
                Qt::UniqueConnection);
    else
        disconnect(m_view, &Penna::View::selectionChanged, this, &ZazodSearchBar::updateSelectionOnly);
}

// Turned off while an incremental search moves the caret, so that m_incInitCursor keeps the place
// where the user left it.
void ZazodSearchBar::connectCursorPositionChanged(bool on)
{
    if (on)
        connect(m_view, &Penna::View::cursorPositionChanged, this, &ZazodSearchBar::updateIncInitCursor,
                Qt::UniqueConnection);
    else
        disconnect(m_view, &Penna::View::cursorPositionChanged, this, &ZazodSearchBar::updateIncInitCursor);
}

// Besides leaving the view bar, closing takes away the highlights and the message with their
// count, so nothing of the search stays marked in the text.
void ZazodSearchBar::closed()
{
    if (viewBar())
        viewBar()->removeBarWidget(this);
    clearHighlights();
}

// ---------------------------------------------------------------- fields

QString ZazodSearchBar::searchPattern() const
{
    // newFormWidget deletes the old form before another is made, so one pointer at most is set
    // here. Without a form the pattern is empty, which the operations treat as nothing to search
    // for.
    if (m_incUi)
        return m_incUi->pattern->currentText();
    if (m_powerUi)
        return m_powerUi->pattern->currentText();
    return QString();
}

QString ZazodSearchBar::replacementPattern() const
{
    return m_powerUi ? m_powerUi->replacement->currentText() : QString();
}

bool ZazodSearchBar::matchCase() const
{
    if (m_incUi)
        return m_incUi->matchCase->isChecked();
    return m_powerUi && m_powerUi->matchCase->isChecked();
}

bool ZazodSearchBar::selectionOnly() const
{
    return m_powerUi && m_powerUi->selectionOnly->isChecked();
}

int ZazodSearchBar::searchModeIndex() const
{
    // The incremental form has no mode box, so it counts as plain text and its pattern is not
    // checked as a regular expression.
    return m_powerUi ? m_powerUi->searchMode->currentIndex() : int(MODE_PLAIN_TEXT);
}

void ZazodSearchBar::setSearchPattern(const QString &pattern)
{
    if (pattern == searchPattern())
        return;
    // The edit signal is left connected, so in the incremental form a new text starts a search at
    // once; presetSearchPattern sets it without one.
    if (m_incUi)
        m_incUi->pattern->setEditText(pattern);
    else if (m_powerUi)
        m_powerUi->pattern->setEditText(pattern);
}

// Puts a pattern into the field without searching for it. As the slot is disconnected meanwhile,
// the button states it would have set are set here by hand.
void ZazodSearchBar::presetSearchPattern(const QString &pattern)
{
    if (!m_incUi) {
        // The power form only checks the pattern when it changes.
        setSearchPattern(pattern);
        return;
    }
    if (pattern == searchPattern())
        return;
    disconnect(m_incUi->pattern, &QComboBox::editTextChanged, this, &ZazodSearchBar::onIncPatternChanged);
    m_incUi->pattern->setEditText(pattern);
    connect(m_incUi->pattern, &QComboBox::editTextChanged, this, &ZazodSearchBar::onIncPatternChanged);
    m_incUi->next->setDisabled(pattern.isEmpty());
    m_incUi->prev->setDisabled(pattern.isEmpty());
}

void ZazodSearchBar::setReplacementPattern(const QString &replacementPattern)
{
    if (!m_powerUi || replacementPattern == this->replacementPattern())
        return;
    m_powerUi->replacement->setEditText(replacementPattern);
}

void ZazodSearchBar::setSearchMode(ZazodSearchBar::SearchMode mode)
{
    if (m_powerUi)
        m_powerUi->searchMode->setCurrentIndex(int(mode));
}

void ZazodSearchBar::setSelectionOnly(bool selectionOnly)
{
    if (m_powerUi && m_powerUi->selectionOnly->isChecked() != selectionOnly)
        m_powerUi->selectionOnly->setChecked(selectionOnly);
}

// Changing the box emits toggled, so onMatchCaseToggled stores the option and, in the incremental
// form, searches again.
void ZazodSearchBar::setMatchCase(bool matchCase)
{
    if (this->matchCase() == matchCase)
        return;
    if (m_incUi)
        m_incUi->matchCase->setChecked(matchCase);
    else if (m_powerUi)
        m_powerUi->matchCase->setChecked(matchCase);
}

// Translates the form into search options. Only the power form adds a mode; the incremental form
// and an index without a case of its own leave a plain-text search. The direction comes from the
// caller, as no field holds it.
Penna::Search::SearchOptions ZazodSearchBar::searchOptions(SearchDirection searchDirection) const
{
    Penna::Search::SearchOptions options;
    if (!matchCase())
        options |= Penna::Search::CaseInsensitive;
    if (searchDirection == SearchBackward)
        options |= Penna::Search::Backwards;
    if (m_powerUi) {
        switch (m_powerUi->searchMode->currentIndex()) {
        case MODE_WHOLE_WORDS:
            options |= Penna::Search::WholeWords;
            break;
        case MODE_ESCAPE_SEQUENCES:
            options |= Penna::Search::EscapeSequences;
            break;
        case MODE_REGEX:
            options |= Penna::Search::Regex;
            break;
        default:
            break;
        }
    }
    return options;
}

// ---------------------------------------------------------------- forms

void ZazodSearchBar::newFormWidget()
{
    // The form that is up keeps its options for when it comes back.
    if (m_incUi || m_powerUi) {
        // Has to come before the deletes, because it reads the option boxes through the form's
        // pointers.
        backupConfig(m_powerUi != nullptr);
        delete m_incUi;
        m_incUi = nullptr;
        delete m_powerUi;
        m_powerUi = nullptr;
        m_layout->removeWidget(m_widget);
        // The switch is usually made by a click on a button inside this widget, so its signal is
        // still being delivered. Deleting the widget at once would destroy the sender under that
        // call; deleteLater waits for the event loop.
        m_widget->deleteLater();
    }
    m_widget = new QWidget(this);
}

// The field's first text comes from the first source that applies: a single-line selection, the
// text already in a visible incremental form, the pattern of a visible power form, or the word at
// the caret. A selection over several lines is passed over, as the field holds one line.
void ZazodSearchBar::enterIncrementalMode()
{
    QString initialPattern;

    if (m_view->selection() && m_view->selectionRange().onSingleLine()) {
        initialPattern = m_view->selectionText();
    } else if (m_incUi && m_widget && m_widget->isVisible()) {
        // The form is up and shown already: only offer its text again.
        m_incUi->pattern->lineEdit()->selectAll();
        m_incUi->pattern->setFocus(Qt::OtherFocusReason);
        return;
    } else if (m_powerUi && m_widget && m_widget->isVisible()) {
        initialPattern = m_powerUi->pattern->currentText();
    } else {
        initialPattern = m_view->doc()->getWord(m_view->cursorPosition());
    }

    const bool create = !m_incUi;
    if (create) {
        newFormWidget();
        m_incUi = new Ui_IncrementalSearchBar;
        m_incUi->setupUi(m_widget);
        m_layout->addWidget(m_widget);

        m_incUi->mutate->setIcon(VIcon(QStringLiteral("arrow-up-double")));
        m_incUi->next->setIcon(VIcon(QStringLiteral("go-down-search")));
        m_incUi->prev->setIcon(VIcon(QStringLiteral("go-up-search")));

        m_incUi->pattern->setMinimumWidth(12 * m_incUi->pattern->fontMetrics().height());
        // Focus given to the bar's central widget lands in the pattern field, so whoever shows the
        // bar need not know which form is up.
        centralWidget()->setFocusProxy(m_incUi->pattern);

        setUpHistory(m_incUi->pattern, m_config->patternHistoryModel(), m_config->maxHistorySize());
        m_incUi->pattern->setTrapReturnKey(false);

        // Set before toggled is connected further down, so restoring the option neither saves the
        // configuration nor starts a search.
        m_incUi->matchCase->setChecked(m_incMatchCase);
    }

    // Filling the box must not start a search (emptying it would, too).
    disconnect(m_incUi->pattern, &QComboBox::editTextChanged, this, &ZazodSearchBar::onIncPatternChanged);
    m_incUi->pattern->setCurrentIndex(-1);
    m_incUi->pattern->setEditText(initialPattern);
    connect(m_incUi->pattern, &QComboBox::editTextChanged, this, &ZazodSearchBar::onIncPatternChanged);
    m_incUi->pattern->lineEdit()->selectAll();

    if (initialPattern.isEmpty())
        indicateMatch(MatchNothing);
    // The slot that keeps these buttons in step with the text was disconnected while the box was
    // filled, so their state is set here.
    m_incUi->next->setDisabled(initialPattern.isEmpty());
    m_incUi->prev->setDisabled(initialPattern.isEmpty());

    // A form that is entered again still has its connections; making them a second time would run
    // each slot twice per signal.
    if (create) {
        connect(m_incUi->mutate, &QToolButton::clicked, this, &ZazodSearchBar::enterPowerMode);
        connect(m_incUi->pattern->lineEdit(), &QLineEdit::returnPressed, this, &ZazodSearchBar::onReturnPressed);
        connect(m_incUi->next, &QPushButton::clicked, this, &ZazodSearchBar::findNext);
        connect(m_incUi->prev, &QPushButton::clicked, this, &ZazodSearchBar::findPrevious);
        connect(m_incUi->matchCase, &QCheckBox::toggled, this, &ZazodSearchBar::onMatchCaseToggled);
    }

    if (m_widget->isVisible())
        m_incUi->pattern->setFocus(Qt::OtherFocusReason);
}

// A single-line selection becomes the pattern, while one over several lines is taken as the area
// to search and ticks "selection only". A form that is reused keeps its mode and case; the pattern
// and the replacement are filled anew.
void ZazodSearchBar::enterPowerMode()
{
    QString initialPattern;
    bool selectionOnlyOn = false;

    if (m_view->selection()) {
        if (m_view->selectionRange().onSingleLine())
            initialPattern = m_view->selectionText();
        else
            selectionOnlyOn = true;
    }

    // A null pattern means that no selected text was taken. A visible power form then keeps what
    // it has and just gets the focus; a visible incremental form hands over its text.
    if (initialPattern.isNull()) {
        if (m_powerUi && m_widget && m_widget->isVisible()) {
            m_powerUi->pattern->lineEdit()->selectAll();
            m_powerUi->pattern->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (m_incUi && m_widget && m_widget->isVisible())
            initialPattern = m_incUi->pattern->currentText();
    }

    const bool create = !m_powerUi;
    if (create) {
        newFormWidget();
        m_powerUi = new Ui_PowerSearchBar;
        m_powerUi->setupUi(m_widget);
        m_layout->addWidget(m_widget);

        // Both forms use the same history model for patterns, so a pattern searched for in one is
        // offered in the other. Replacements have a model of their own.
        setUpHistory(m_powerUi->pattern, m_config->patternHistoryModel(), m_config->maxHistorySize());
        setUpHistory(m_powerUi->replacement, m_config->replacementHistoryModel(), m_config->maxHistorySize());

        m_powerUi->mutate->setIcon(VIcon(QStringLiteral("arrow-down-double")));
        m_powerUi->findNext->setIcon(VIcon(QStringLiteral("go-down-search")));
        m_powerUi->findPrev->setIcon(VIcon(QStringLiteral("go-up-search")));
        m_powerUi->findAll->setIcon(VIcon(QStringLiteral("edit-find")));

        centralWidget()->setFocusProxy(m_powerUi->pattern);

        m_powerUi->pattern->completionObject()->setIgnoreCase(false);
        m_powerUi->replacement->completionObject()->setIgnoreCase(false);
    }

    m_powerUi->selectionOnly->setChecked(selectionOnlyOn);

    if (create) {
        // These two are restored before their signals are connected. Otherwise setting the
        // regular-expression mode would run onPowerModeChanged, which ticks match case and would
        // override the saved choice.
        m_powerUi->matchCase->setChecked(m_powerMatchCase);
        m_powerUi->searchMode->setCurrentIndex(int(m_powerMode));
    }

    m_powerUi->pattern->setCurrentIndex(-1);
    m_powerUi->pattern->lineEdit()->setText(initialPattern);
    m_powerUi->pattern->lineEdit()->selectAll();
    m_powerUi->replacement->setCurrentIndex(-1);
    m_powerUi->replacement->lineEdit()->setText(QString());

    // Called by hand because a new form has no connection to this slot yet, and a reused one emits
    // nothing when the text stays the same. The buttons would otherwise not match the pattern.
    onPowerPatternChanged(initialPattern);
    givePatternFeedback();

    if (create) {
        connect(m_powerUi->mutate, &QToolButton::clicked, this, &ZazodSearchBar::enterIncrementalMode);
        connect(m_powerUi->pattern->lineEdit(), &QLineEdit::textChanged, this, &ZazodSearchBar::onPowerPatternChanged);
        connect(m_powerUi->findNext, &QPushButton::clicked, this, &ZazodSearchBar::findNext);
        connect(m_powerUi->findPrev, &QPushButton::clicked, this, &ZazodSearchBar::findPrevious);
        connect(m_powerUi->replaceNext, &QPushButton::clicked, this, &ZazodSearchBar::replaceNext);
        connect(m_powerUi->replaceAll, &QPushButton::clicked, this, &ZazodSearchBar::replaceAll);
        connect(m_powerUi->searchMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &ZazodSearchBar::onPowerModeChanged);
        connect(m_powerUi->matchCase, &QCheckBox::toggled, this, &ZazodSearchBar::onMatchCaseToggled);
        connect(m_powerUi->findAll, &QPushButton::clicked, this, QOverload<>::of(&ZazodSearchBar::findAll));
        connect(m_powerUi->pattern->lineEdit(), &QLineEdit::returnPressed, this, &ZazodSearchBar::onReturnPressed);
        // Return in the replacement field replaces and goes on, whereas in the pattern field it
        // searches.
        connect(m_powerUi->replacement->lineEdit(), &QLineEdit::returnPressed, this, &ZazodSearchBar::replaceNext);

        // With a custom policy the boxes emit a request instead of opening their own menu;
        // showExtendedContextMenu then builds the standard menu plus the "Add..." entries.
        m_powerUi->pattern->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_powerUi->pattern, &QWidget::customContextMenuRequested, this,
                QOverload<const QPoint &>::of(&ZazodSearchBar::onPowerPatternContextMenuRequest));
        m_powerUi->replacement->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_powerUi->replacement, &QWidget::customContextMenuRequested, this,
                QOverload<const QPoint &>::of(&ZazodSearchBar::onPowerReplacmentContextMenuRequest));
    }

    if (m_widget->isVisible())
        m_powerUi->pattern->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- following the view

void ZazodSearchBar::updateIncInitCursor()
{
    // This position is where each change of the incremental pattern starts to search. After "fo"
    // was found further down, typing the next "o" searches from the original caret again and not
    // from that match.
    if (m_incUi)
        m_incInitCursor = m_view->cursorPosition();
}

// Follows the view in both directions: a selection over several lines ticks the box, and a
// single-line one or none unticks it, whatever the user had set before.
void ZazodSearchBar::updateSelectionOnly()
{
    if (!m_powerUi)
        return;
    const bool multiLine = m_view->selection() && !m_view->selectionRange().onSingleLine();
    m_powerUi->selectionOnly->setChecked(multiLine);
}

void ZazodSearchBar::showEvent(QShowEvent *event)
{
    // The caret may have moved while the bar was hidden, so the starting point and the selection
    // box are brought up to date each time it is shown.
    if (m_incUi)
        m_incInitCursor = m_view->cursorPosition();
    else if (m_powerUi)
        updateSelectionOnly();
    // The document's undo and redo keys work from the bar as from the text:
    // the view limits its actions to the text area, which the bar is not in.
    // The bar's fields keep the keys for their own text. (Asked for while
    // the view makes the bar, the actions would make a second one.)
    const VActionCollection *const actions = m_view->actionCollection();
    // Adding an action that the widget already has does not duplicate it, so this may run at each
    // show. An action missing from the collection is skipped.
    for (const char *name : {"edit_undo", "edit_redo"}) {
        if (QAction *action = actions->action(QLatin1String(name)))
            addAction(action);
    }
    ZazodViewBarWidget::showEvent(event);
}

// ---------------------------------------------------------------- reactions

void ZazodSearchBar::onIncPatternChanged(const QString &pattern)
{
    if (!m_incUi)
        return;

    // The old highlights and their count belong to the previous pattern, so they go before
    // anything is searched.
    clearHighlights();
    m_incUi->next->setDisabled(pattern.isEmpty());
    m_incUi->prev->setDisabled(pattern.isEmpty());

    Penna::Search::SearchOptions options;
    if (!m_incUi->matchCase->isChecked())
        options |= Penna::Search::CaseInsensitive;

    ZazodMatch match(m_view->doc(), options);
    bool wrapped = false;
    if (!pattern.isEmpty()) {
        // The text after the starting caret is tried first, then the whole document and not just
        // the part above. A match that spans the caret is found that way: with the caret at column
        // 1 of "foo", "foo" is missed from there and found from the top.
        match.searchText(Penna::Range(m_incInitCursor, m_view->doc()->documentEnd()), pattern);
        if (!match.isValid()) {
            match.searchText(Penna::Range(Penna::Cursor(0, 0), m_view->doc()->documentEnd()), pattern);
            wrapped = match.isValid();
        }
    }

    // An emptied field leads back to the starting caret with an empty selection there. A pattern
    // without a match yields an invalid range.
    const Penna::Range selection = pattern.isEmpty() ? Penna::Range(m_incInitCursor, m_incInitCursor)
                                   : match.isValid() ? match.range()
                                                     : Penna::Range::invalid();

    // The caret is about to move to the match. With the signal on, that would become the new
    // starting point, and the next key would search from the match instead of from the user's
    // caret.
    connectCursorPositionChanged(false);
    selectRange2(selection);
    connectCursorPositionChanged(true);

    if (match.isValid())
        indicateMatch(wrapped ? MatchWrappedForward : MatchFound);
    else
        indicateMatch(pattern.isEmpty() ? MatchNothing : MatchMismatch);
}

// The incremental form repeats its search with the new setting. The power form waits for a button,
// so just the colour and the messages of the old result are taken back.
void ZazodSearchBar::onMatchCaseToggled(bool)
{
    sendConfig();
    if (m_incUi)
        onIncPatternChanged(m_incUi->pattern->currentText());
    else
        indicateMatch(MatchNothing);
}

void ZazodSearchBar::onReturnPressed()
{
    // Read before find runs, as that may open a question dialog and the keys may be up by the time
    // it returns.
    const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
    // In vi input mode Return just closes the bar, without another search and without an entry in
    // the history.
    if (m_view->viInputMode()) {
        emit hideMe();
        return;
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    // find reports whether a search was made, not whether it had a hit, so a pattern that was not
    // found enters the history as well. An empty or invalid one does not.
    if (find(shift ? SearchBackward : SearchForward))
        addCurrentTextToHistory(m_incUi ? m_incUi->pattern : m_powerUi->pattern);
    if (modifiers & Qt::ControlModifier)
        emit hideMe();
}

void ZazodSearchBar::onPowerPatternChanged(const QString &)
{
    // Validity depends on the text, so the buttons are set again on each change; the colour of an
    // earlier result no longer applies.
    givePatternFeedback();
    indicateMatch(MatchNothing);
    // It spoke of a pattern that is no longer in the field.
    delete m_invalidPatternMessage;
}

void ZazodSearchBar::onPowerModeChanged(int index)
{
    // Choosing the regular-expression mode ticks match case. As this runs on a change of mode
    // alone, the user can untick it afterwards and it stays so.
    if (index == MODE_REGEX)
        m_powerUi->matchCase->setChecked(true);
    sendConfig();
    indicateMatch(MatchNothing);
    // The same text can be valid in one mode and invalid in another, such as "(" in plain text and
    // as a regular expression, so the buttons are set again.
    givePatternFeedback();
}

void ZazodSearchBar::onPowerPatternContextMenuRequest()
{
    // Without a position from an event, the mouse's place is used, converted to the box's
    // coordinates as showExtendedContextMenu expects them.
    onPowerPatternContextMenuRequest(m_powerUi->pattern->mapFromGlobal(QCursor::pos()));
}

void ZazodSearchBar::onPowerPatternContextMenuRequest(const QPoint &pos)
{
    showExtendedContextMenu(true, pos);
}

void ZazodSearchBar::onPowerReplacmentContextMenuRequest()
{
    onPowerReplacmentContextMenuRequest(m_powerUi->replacement->mapFromGlobal(QCursor::pos()));
}

void ZazodSearchBar::onPowerReplacmentContextMenuRequest(const QPoint &pos)
{
    showExtendedContextMenu(false, pos);
}

// ---------------------------------------------------------------- pattern validity

bool ZazodSearchBar::isPatternValid() const
{
    return patternCheck().valid;
}

// Keeps the verdict for the last pattern and mode, so that repeated questions do not compile the
// same expression again. The result is a reference to that one record: a call after a change of
// field or mode overwrites it, so it should be read at once and not held on to.
const ZazodSearchBar::PatternCheck &ZazodSearchBar::patternCheck() const
{
    const QString pattern = searchPattern();
    const int mode = searchModeIndex();
    if (m_patternCheck.mode == mode && m_patternCheck.pattern == pattern)
        return m_patternCheck;
    // Cleared first, so that the error text of an earlier expression does not stay beside a new
    // verdict.
    m_patternCheck = PatternCheck();
    m_patternCheck.pattern = pattern;
    m_patternCheck.mode = mode;
    if (pattern.isEmpty())
        return m_patternCheck;
    switch (mode) {
    case MODE_WHOLE_WORDS:
        // A pattern with white space at either end is refused here: " foo" differs from its
        // trimmed "foo", while "foo bar" passes.
        m_patternCheck.valid = pattern.trimmed() == pattern;
        break;
    case MODE_REGEX: {
        // Greedy or not, the same patterns are valid: the syntax the search
        // runs with serves for the check, too.
        const ZazodRegExp regExp(pattern, Qt::CaseSensitive, QRegExp::RegExp2);
        m_patternCheck.valid = regExp.isValid();
        if (!m_patternCheck.valid)
            m_patternCheck.error = regExp.errorString();
        break;
    }
    default:
        m_patternCheck.valid = true;
        break;
    }
    return m_patternCheck;
}

// Returns true when the caller has to stop. It also runs its message update for a usable pattern,
// which takes down a complaint left from an earlier one. Other modes and an empty field are not
// refused here.
bool ZazodSearchBar::refuseInvalidRegExp()
{
    // In regular-expression mode with a pattern in the field, this also brings m_patternCheck up
    // to date, whose error text goes into the message that follows.
    const bool invalid = searchModeIndex() == MODE_REGEX && !searchPattern().isEmpty() && !patternCheck().valid;
    // Searched, such a pattern would only find nothing: say why instead.
    updateMessage(m_invalidPatternMessage, invalid, i18n("Invalid regular expression: %1", m_patternCheck.error),
                  Penna::Message::Error, Penna::Message::BottomInView, Penna::Message::Immediate, 3000, true);
    if (!invalid)
        return false;
    clearHighlights();
    // This posts "Not found" too, which the next call takes down again; in the other order the
    // message would stay up.
    indicateMatch(MatchMismatch);
    // The field's colour says it; "Not found" would be wrong.
    updateMessage(m_notFoundMessage, false, QString(), Penna::Message::Warning, Penna::Message::BottomInView,
                  Penna::Message::Immediate, 0, false);
    return true;
}

void ZazodSearchBar::givePatternFeedback()
{
    if (!m_powerUi)
        return;
    // An invalid pattern disables the buttons for finding and replacing, so a click cannot start a
    // search that has no meaning.
    const bool valid = isPatternValid();
    m_powerUi->findNext->setEnabled(valid);
    m_powerUi->findPrev->setEnabled(valid);
    m_powerUi->replaceNext->setEnabled(valid);
    m_powerUi->replaceAll->setEnabled(valid);
}

void ZazodSearchBar::slotReadWriteChanged()
{
    if (!m_powerUi)
        return;
    // Searching needs no write access, so just the two replace buttons follow the document's
    // state; they also need a valid pattern.
    const bool enabled = m_view->doc()->isReadWrite() && isPatternValid();
    m_powerUi->replaceNext->setEnabled(enabled);
    m_powerUi->replaceAll->setEnabled(enabled);
}

// ---------------------------------------------------------------- options

void ZazodSearchBar::sendConfig()
{
    // The stored number carries the options of both forms. The bits of the form that is not up are
    // kept from the old value, and just those of the visible one are built anew.
    const qint64 oldFlags = m_config->searchFlags();
    qint64 newFlags = 0;
    if (m_powerUi) {
        m_powerMatchCase = m_powerUi->matchCase->isChecked();
        // The index is -1 when no mode is selected, which would turn into a huge unsigned value;
        // it is raised to 0 first.
        m_powerMode = unsigned(qMax(0, m_powerUi->searchMode->currentIndex()));
        newFlags = oldFlags & (1 | 2 | 4);
        if (m_powerMatchCase)
            newFlags |= 8;
        if (m_powerHighlightAll)
            newFlags |= 16;
        if (m_powerFromCursor)
            newFlags |= 32;
        // Index 0 sets bit 128 and index 3 sets 1024. The cap at 3 keeps the shift within the four
        // mode bits that the constructor knows.
        newFlags |= qint64(128) << qMin(m_powerMode, 3u);
    } else {
        if (m_incUi)
            m_incMatchCase = m_incUi->matchCase->isChecked();
        // Keeps the power form's options and its mode, since nothing on screen can have changed
        // them.
        newFlags = oldFlags & (8 | 16 | 32 | 128 | 256 | 512 | 1024);
        if (m_incMatchCase)
            newFlags |= 1;
        if (m_incHighlightAll)
            newFlags |= 2;
        if (m_incFromCursor)
            newFlags |= 4;
    }
    m_config->setSearchFlags(newFlags);
}

// Saves the visible form's boxes in members and not in the configuration: it is for a form about
// to be deleted, whose successor of the same kind is filled from them.
void ZazodSearchBar::backupConfig(bool ofPower)
{
    if (ofPower && m_powerUi) {
        m_powerMatchCase = m_powerUi->matchCase->isChecked();
        m_powerMode = unsigned(qMax(0, m_powerUi->searchMode->currentIndex()));
    } else if (!ofPower && m_incUi) {
        m_incMatchCase = m_incUi->matchCase->isChecked();
    }
}

// ---------------------------------------------------------------- history

void ZazodSearchBar::addCurrentTextToHistory(QComboBox *combo)
{
    // Moves the text to the top of the history. At index 0 nothing changes; at index 3 the old
    // entry is removed and inserted anew in front; a text not yet there is just inserted.
    const QString text = combo->currentText();
    // The comparison takes the whole text and its case into account, so "Foo" and "foo" are two
    // entries.
    const int index = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index > 0)
        combo->removeItem(index);
    if (index != 0) {
        combo->insertItem(0, text);
        combo->setCurrentIndex(0);
    }
}

// ---------------------------------------------------------------- highlights

void ZazodSearchBar::highlight(const Penna::Range &range, const Penna::Attribute::Ptr &attribute)
{
    // A moving range follows later edits, so the mark stays on its text. It is tied to this view,
    // so other views of the document do not show it. The bar owns it through m_hlRanges until
    // clearHighlights or the destructor deletes it.
    Penna::MovingRange *const movingRange = m_view->doc()->newMovingRange(range);
    movingRange->setView(m_view);
    movingRange->setAttributeOnlyForViews(true);
    movingRange->setZDepth(-10000.0);
    movingRange->setAttribute(attribute);
    m_hlRanges.append(movingRange);
}

void ZazodSearchBar::highlightMatch(const Penna::Range &range)
{
    highlight(range, m_highlightMatchAttribute);
}

void ZazodSearchBar::highlightReplacement(const Penna::Range &range)
{
    highlight(range, m_highlightReplacementAttribute);
}

// Also removes the info message, because its count speaks of the highlights that go now. The
// result tells whether there were any highlights; the message does not count for it.
bool ZazodSearchBar::clearHighlights()
{
    delete m_infoMessage;
    if (m_hlRanges.isEmpty())
        return false;
    qDeleteAll(m_hlRanges);
    m_hlRanges.clear();
    return true;
}

void ZazodSearchBar::updateHighlightColors()
{
    // The ranges share the two attribute objects instead of having copies, so the colours set here
    // are those of highlights made earlier, too. The match attribute has three backgrounds to set,
    // since the states for mouse and caret have their own.
    const QColor searchColor = m_view->renderer()->config()->searchHighlightColor();
    const QColor replaceColor = m_view->renderer()->config()->replaceHighlightColor();

    m_highlightMatchAttribute->setBackground(searchColor);
    m_highlightMatchAttribute->dynamicAttribute(Penna::Attribute::ActivateMouseIn)->setBackground(searchColor);
    m_highlightMatchAttribute->dynamicAttribute(Penna::Attribute::ActivateCaretIn)->setBackground(searchColor);
    m_highlightReplacementAttribute->setBackground(replaceColor);
}

// ---------------------------------------------------------------- feedback

void ZazodSearchBar::updateMessage(QPointer<Penna::Message> &message, bool show, const QString &text,
                                   Penna::Message::MessageType type, Penna::Message::MessagePosition position,
                                   Penna::Message::AutoHideMode autoHideMode, int durationMs, bool blink)
{
    // Without blink a message that is still up stays as it is, old text included. With blink it is
    // deleted and posted anew, so that the user notices a repeated event.
    if (message && show && !blink)
        return;
    // The pointer is a QPointer and turns null when the message is gone, for instance after hiding
    // itself, so deleting here is right in either case.
    delete message;
    if (!show)
        return;
    message = new Penna::Message(text, type);
    message->setPosition(position);
    message->setAutoHide(durationMs);
    message->setAutoHideMode(autoHideMode);
    // A message that the document does not take would belong to nobody, so it is deleted at once,
    // which also clears the caller's pointer.
    if (!m_view->doc()->postMessage(message))
        delete message;
}

void ZazodSearchBar::showInfoMessage(const QString &text)
{
    // As blink is off, a new text would not replace a message that is still up. findAll and
    // replaceAll therefore call clearHighlights first, which deletes the old one.
    updateMessage(m_infoMessage, true, text, Penna::Message::Positive, Penna::Message::BottomInView,
                  Penna::Message::AfterUserInteraction, 3000, false);
}

// Colours the field of the form that is up and brings all three result messages in line with the
// result: the one that fits is shown, the others are taken down. Without a form nothing happens.
void ZazodSearchBar::indicateMatch(MatchResult matchResult)
{
    QLineEdit *const lineEdit = m_incUi     ? m_incUi->pattern->lineEdit()
                                : m_powerUi ? m_powerUi->pattern->lineEdit()
                                            : nullptr;
    if (!lineEdit)
        return;
    QPalette background(lineEdit->palette());

    switch (matchResult) {
    case MatchMismatch:
        VColorScheme::adjustBackground(background, VColorScheme::NegativeBackground);
        break;
    case MatchNothing:
        // A default palette takes the colour of an earlier result back out of the field.
        background = QPalette();
        break;
    case MatchNeutral:
        VColorScheme::adjustBackground(background, VColorScheme::NeutralBackground);
        break;
    case MatchFound:
    case MatchWrappedForward:
    case MatchWrappedBackward:
        VColorScheme::adjustBackground(background, VColorScheme::PositiveBackground);
        break;
    }

    // The two wrap messages blink, so going round the end twice in a row is announced twice. "Not
    // found" does not, so repeated failures leave the same message up without flicker.
    updateMessage(m_wrappedTopMessage, matchResult == MatchWrappedForward, i18n("Continuing search from top"),
                  Penna::Message::Information, Penna::Message::TopInView, Penna::Message::Immediate, 2000, true);
    updateMessage(m_wrappedBottomMessage, matchResult == MatchWrappedBackward, i18n("Continuing search from bottom"),
                  Penna::Message::Information, Penna::Message::BottomInView, Penna::Message::Immediate, 2000, true);
    updateMessage(m_notFoundMessage, matchResult == MatchMismatch, i18n("Not found"), Penna::Message::Warning,
                  Penna::Message::BottomInView, Penna::Message::Immediate, 2000, false);

    lineEdit->setPalette(background);
}

// ---------------------------------------------------------------- selecting

void ZazodSearchBar::selectRange(ZazodView *view, const Penna::Range &range)
{
    // The caret goes to the end of the match. In vi input mode that is all; no selection is made
    // there.
    view->setCursorPositionInternal(range.end(), 1, false);
    if (!view->viInputMode())
        view->setSelection(range);
}

// Selects with the selection signal off, because a match on a single line would otherwise untick
// "selection only". The signal is on afterwards, even if the caller had turned it off.
void ZazodSearchBar::selectRange2(const Penna::Range &range)
{
    connectSelectionChanged(false);
    selectRange(m_view, range);
    connectSelectionChanged(true);
}

// ---------------------------------------------------------------- pattern assistant

QVector<QString> ZazodSearchBar::getCapturePatterns(const QString &pattern) const
{
    // An open parenthesis waiting for its partner. Non-capturing ones are kept as well, since each
    // closing parenthesis must take the right one off the stack.
    struct ParInfo {
        int openIndex;
        bool capturing;
        int captureNumber;
    };

    QVector<QString> capturePatterns;
    capturePatterns.reserve(9);
    QStack<ParInfo> parInfos;

    const int inputLen = pattern.length();
    int input = 0;
    bool insideClass = false;
    int captureCount = 0;

    while (input < inputLen) {
        const QChar c = pattern.at(input);
        if (insideClass) {
            // Inside a character class parentheses are ordinary characters, so nothing is counted
            // until the closing bracket.
            if (c == QLatin1Char(']'))
                insideClass = false;
            ++input;
            continue;
        }
        switch (c.unicode()) {
        case '[':
            insideClass = true;
            ++input;
            break;
        case '\\':
            // The character after a backslash is skipped with it, so "\(" and "\[" open nothing.
            input += 2;
            break;
        case '(': {
            // "(?" introduces a group or look-ahead that captures nothing, so it gets no number.
            const bool capturing = !(input + 1 < inputLen && pattern.at(input + 1) == QLatin1Char('?'));
            if (capturing)
                ++captureCount;
            // Numbers are given when a group opens, as back-references count them. In "(a(b))" the
            // outer group gets 1 and the inner one 2, though the inner one closes first.
            parInfos.push(ParInfo{input, capturing, captureCount});
            ++input;
            break;
        }
        case ')':
            if (!parInfos.isEmpty()) {
                const ParInfo top = parInfos.pop();
                if (top.capturing && top.captureNumber <= 9) {
                    // For "(a(b))" the inner group closes first: the vector grows to two entries
                    // and the second becomes "b". Then the outer one fills the first with "a(b)".
                    // A group past the ninth is left out, as a reference has one digit; one that
                    // does not close gets no text.
                    if (capturePatterns.size() < top.captureNumber)
                        capturePatterns.resize(top.captureNumber);
                    capturePatterns[top.captureNumber - 1] = pattern.mid(top.openIndex + 1, input - top.openIndex - 1);
                }
            }
            ++input;
            break;
        default:
            ++input;
            break;
        }
    }
    return capturePatterns;
}

void ZazodSearchBar::showExtendedContextMenu(bool forPattern, const QPoint &pos)
{
    if (!m_powerUi)
        return;
    QComboBox *const combo = forPattern ? m_powerUi->pattern : m_powerUi->replacement;
    QLineEdit *const lineEdit = combo->lineEdit();
    // The caller owns the standard menu, so it is held here until the end of the function. The
    // "Add..." sub-menu and its actions live in it and stay valid while handle uses them.
    std::unique_ptr<QMenu> contextMenu(lineEdit->createStandardContextMenu());
    if (!contextMenu)
        return;

    const int mode = m_powerUi->searchMode->currentIndex();
    const bool extendedMenu = mode == MODE_ESCAPE_SEQUENCES || mode == MODE_REGEX;
    const bool regexMode = mode == MODE_REGEX;

    AddMenuManager addMenuManager(contextMenu.get(), lineEdit);
    // In plain-text and whole-word mode the sub-menu is shown but disabled, and nothing is put
    // into it.
    if (!extendedMenu)
        addMenuManager.enableMenu(false);

    if (extendedMenu) {
        if (forPattern && regexMode) {
            addMenuManager.addEntry(QStringLiteral("^"), QString(), i18n("Beginning of line"));
            addMenuManager.addEntry(QStringLiteral("$"), QString(), i18n("End of line"));
            addMenuManager.addSeparator();
            addMenuManager.addEntry(QStringLiteral("."), QString(),
                                    i18n("Any single character (excluding line breaks)"));
            addMenuManager.addSeparator();
            addMenuManager.addEntry(QStringLiteral("+"), QString(), i18n("One or more occurrences"));
            addMenuManager.addEntry(QStringLiteral("*"), QString(), i18n("Zero or more occurrences"));
            addMenuManager.addEntry(QStringLiteral("?"), QString(), i18n("Zero or one occurrences"));
            addMenuManager.addEntry(QStringLiteral("{a"), QStringLiteral(",b}"), i18n("<a> through <b> occurrences"),
                                    QStringLiteral("{"), QStringLiteral(",}"));
            addMenuManager.addSeparator();
            addMenuManager.addEntry(QStringLiteral("("), QStringLiteral(")"), i18n("Group, capturing"));
            addMenuManager.addEntry(QStringLiteral("|"), QString(), i18n("Or"));
            addMenuManager.addEntry(QStringLiteral("["), QStringLiteral("]"), i18n("Set of characters"));
            addMenuManager.addEntry(QStringLiteral("[^"), QStringLiteral("]"), i18n("Negative set of characters"));
            addMenuManager.addSeparator();
        } else if (!forPattern) {
            addMenuManager.addEntry(QStringLiteral("\\0"), QString(), i18n("Whole match reference"));
            addMenuManager.addSeparator();
            if (regexMode) {
                const QString pattern = m_powerUi->pattern->currentText();
                const QVector<QString> capturePatterns = getCapturePatterns(pattern);
                const int captureCount = capturePatterns.count();
                // All nine references are offered, whether the pattern has that many groups or
                // not. Those with a group show its text: for the pattern "(abc)x", entry 1 ends in
                // " = (abc)" and entry 2 has no note.
                for (int i = 1; i <= 9; ++i) {
                    const QString number = QString::number(i);
                    const QString captureDetails = (i <= captureCount)
                                                       ? QStringLiteral(" = (")
                                                             + capturePatterns[i - 1].left(maxCaptureNoteLength)
                                                             + QLatin1Char(')')
                                                       : QString();
                    addMenuManager.addEntry(QLatin1Char('\\') + number, QString(),
                                            i18n("Reference") + QLatin1Char(' ') + number + captureDetails);
                }
                addMenuManager.addSeparator();
            }
        }

        addMenuManager.addEntry(QStringLiteral("\\n"), QString(), i18n("Line break"));
        addMenuManager.addEntry(QStringLiteral("\\t"), QString(), i18n("Tab"));

        if (forPattern && regexMode) {
            addMenuManager.addEntry(QStringLiteral("\\b"), QString(), i18n("Word boundary"));
            addMenuManager.addEntry(QStringLiteral("\\B"), QString(), i18n("Not word boundary"));
            addMenuManager.addEntry(QStringLiteral("\\d"), QString(), i18n("Digit"));
            addMenuManager.addEntry(QStringLiteral("\\D"), QString(), i18n("Non-digit"));
            addMenuManager.addEntry(QStringLiteral("\\s"), QString(), i18n("Whitespace (excluding line breaks)"));
            addMenuManager.addEntry(QStringLiteral("\\S"), QString(), i18n("Non-whitespace (excluding line breaks)"));
            addMenuManager.addEntry(QStringLiteral("\\w"), QString(), i18n("Word character (alphanumerics plus '_')"));
            addMenuManager.addEntry(QStringLiteral("\\W"), QString(), i18n("Non-word character"));
        }

        addMenuManager.addEntry(QStringLiteral("\\0???"), QString(), i18n("Octal character 000 to 377 (2^8-1)"),
                                QStringLiteral("\\0"));
        addMenuManager.addEntry(QStringLiteral("\\x????"), QString(), i18n("Hex character 0000 to FFFF (2^16-1)"),
                                QStringLiteral("\\x"));
        addMenuManager.addEntry(QStringLiteral("\\\\"), QString(), i18n("Backslash"));

        if (forPattern && regexMode) {
            addMenuManager.addSeparator();
            addMenuManager.addEntry(QStringLiteral("(?:E"), QStringLiteral(")"), i18n("Group, non-capturing"),
                                    QStringLiteral("(?:"));
            addMenuManager.addEntry(QStringLiteral("(?=E"), QStringLiteral(")"), i18n("Lookahead"),
                                    QStringLiteral("(?="));
            addMenuManager.addEntry(QStringLiteral("(?!E"), QStringLiteral(")"), i18n("Negative lookahead"),
                                    QStringLiteral("(?!"));
        }

        // The case conversions and the counter are offered in the escape-sequence mode as well,
        // not just for regular expressions.
        if (!forPattern) {
            addMenuManager.addSeparator();
            addMenuManager.addEntry(QStringLiteral("\\L"), QString(), i18n("Begin lowercase conversion"));
            addMenuManager.addEntry(QStringLiteral("\\U"), QString(), i18n("Begin uppercase conversion"));
            addMenuManager.addEntry(QStringLiteral("\\E"), QString(), i18n("End case conversion"));
            addMenuManager.addEntry(QStringLiteral("\\l"), QString(), i18n("Lowercase first character conversion"));
            addMenuManager.addEntry(QStringLiteral("\\u"), QString(), i18n("Uppercase first character conversion"));
            addMenuManager.addEntry(QStringLiteral("\\#[#..]"), QString(),
                                    i18n("Replacement counter (for Replace All)"), QStringLiteral("\\#"));
        }
    }

    // pos is relative to the combo box, so the box has to map it to the screen. The popup returns
    // when the user has chosen, or with null when it was closed without a choice.
    QAction *const result = VMenu::execPopup(contextMenu.get(), combo->mapToGlobal(pos));
    if (result)
        addMenuManager.handle(result);
}

// ---------------------------------------------------------------- operations

void ZazodSearchBar::findNext()
{
    // The history grows for any search that was run, found or not; the pattern then stands on top.
    if (find(SearchForward))
        addCurrentTextToHistory(m_incUi ? m_incUi->pattern : m_powerUi->pattern);
}

void ZazodSearchBar::findPrevious()
{
    if (find(SearchBackward))
        addCurrentTextToHistory(m_incUi ? m_incUi->pattern : m_powerUi->pattern);
}

void ZazodSearchBar::replaceNext()
{
    if (!m_powerUi)
        return;
    const QString replacement = m_powerUi->replacement->currentText();
    // Replaces the selection if that is a match of the pattern, and goes on to the next one.
    // Without such a selection, the first call just finds and selects a match, which the next call
    // replaces.
    if (find(SearchForward, &replacement)) {
        m_view->doc()->undoManager()->undoSafePoint();
        addCurrentTextToHistory(m_powerUi->pattern);
        addCurrentTextToHistory(m_powerUi->replacement);
    }
}

void ZazodSearchBar::fixForSingleLine(Penna::Range &range, SearchDirection searchDirection)
{
    if (searchDirection == SearchBackward) {
        if (range.end().column() == 0) {
            const int line = range.end().line();
            if (line > 0)
                range.setEnd(Penna::Cursor(line - 1, m_view->doc()->lineLength(line - 1)));
            else
                range = Penna::Range::invalid();
        }
        return;
    }
    const int line = range.start().line();
    if (range.start().column() == m_view->doc()->lineLength(line) + 1) {
        if (line < m_view->doc()->lines() - 1)
            range.setStart(Penna::Cursor(line + 1, 0));
        else
            range = Penna::Range::invalid();
    }
}

// Returns false only when no search was made, for an empty pattern or a refused expression; a
// search without a hit returns true. With a replacement given, a selection that is itself a match
// is replaced before the search goes on.
bool ZazodSearchBar::find(SearchDirection searchDirection, const QString *replacement)
{
    const QString pattern = searchPattern();
    if (pattern.isEmpty())
        return false;
    if (refuseInvalidRegExp())
        return false;

    ZazodDocument *const doc = m_view->doc();
    connectSelectionChanged(false);
    clearHighlights();

    const Penna::Search::SearchOptions options = searchOptions(searchDirection);
    const bool backwards = searchDirection == SearchBackward;
    // Taken before anything is searched or replaced, since it decides the range and is compared
    // with the first match below.
    const Penna::Range selection = m_view->selection() ? m_view->selectionRange() : Penna::Range::invalid();
    const bool confined = selection.isValid() && selectionOnly();

    Penna::Range inputRange;
    if (selection.isValid()) {
        if (confined)
            inputRange = selection;
        else if (backwards)
            inputRange = Penna::Range(Penna::Cursor(0, 0), selection.end());
        else
            inputRange = Penna::Range(selection.start(), doc->documentEnd());
    } else {
        const Penna::Cursor cursor = m_view->cursorPosition();
        if (backwards)
            inputRange = Penna::Range(Penna::Cursor(0, 0), cursor);
        else if (m_view->viInputMode())
            inputRange = Penna::Range(Penna::Cursor(cursor.line(), cursor.column() + 1), doc->documentEnd());
        else
            inputRange = Penna::Range(cursor, doc->documentEnd());
    }

    const bool regexMode = options.testFlag(Penna::Search::Regex);
    // A pattern that can match a line break may have its match right at a line's end, so its range
    // is left as it is.
    if (regexMode && !ZazodRegExp::isMultiLine(pattern))
        fixForSingleLine(inputRange, searchDirection);

    ZazodMatch match(doc, options);
    Penna::Range afterReplace = Penna::Range::invalid();

    if (backwards && m_view->viInputMode() && inputRange.isValid())
        inputRange.setEnd(Penna::Cursor(inputRange.end().line(), inputRange.end().column() - 1));

    match.searchText(inputRange, pattern);

    bool wrap = false;
    // The first match is just what is selected, so staying there would get nowhere: it is
    // replaced, if asked for, and then the search is run a second time.
    if (match.isValid() && match.range() == selection) {
        // The selected text is a match: replace it and go on after it.
        if (replacement) {
            // The range must follow the replacement, which may be longer or shorter than the
            // match. Expanding on both sides keeps inserted text inside even when the match
            // touches the range's edge.
            std::unique_ptr<Penna::MovingRange> smartInputRange(
                doc->newMovingRange(inputRange, Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight));
            // A single replacement passes 1 as the counter, so "\#" gives 1 each time here;
            // running numbers come from replace all.
            afterReplace = match.replace(*replacement, m_view->blockSelection(), 1);
            inputRange = smartInputRange->toRange();
        }

        // The next search starts behind the inserted text, or ends before it when going backwards,
        // so the replacement is not searched itself.
        if (!confined) {
            if (backwards)
                inputRange.setEnd(replacement ? afterReplace.start() : selection.start());
            else
                inputRange.setStart(replacement ? afterReplace.end() : selection.end());
        }

        fixForSingleLine(inputRange, searchDirection);
        match.searchText(inputRange, pattern);
    }

    // The whole document is searched before the question is put, so the user is not asked when
    // there is nothing to find. A search confined to the selection does not go round.
    if (!match.isValid() && !confined) {
        ZazodMatch wrappedMatch(doc, options);
        // The range is the whole document, not just the part left out before, so a match that is
        // the only one is found again after the wrap.
        wrappedMatch.searchText(Penna::Range(Penna::Cursor(0, 0), doc->documentEnd()), pattern);
        if (wrappedMatch.isValid()) {
            const QString question = backwards ? i18n("Top of file reached. Continue from bottom?")
                                               : i18n("Bottom of file reached. Continue from top?");
            const int answer = VMessageBox::questionYesNo(
                nullptr, question, i18n("Continue search?"), VStandardGuiItem::yes(), VStandardGuiItem::no(),
                QStringLiteral("DoNotShowAgainContinueSearchDialog"), VMessageBox::Notify);
            if (answer == VMessageBox::Yes) {
                match = wrappedMatch;
                wrap = true;
            }
        }
    }

    if (match.isValid())
        selectRange2(match.range());

    if (wrap)
        indicateMatch(backwards ? MatchWrappedBackward : MatchWrappedForward);
    else
        indicateMatch(match.isValid() ? MatchFound : MatchMismatch);

    // Done last, as clearHighlights ran before the replacement was made and would have nothing to
    // do with this mark until the next search.
    if (afterReplace.isValid())
        highlightReplacement(afterReplace);

    connectSelectionChanged(true);
    return true;
}

void ZazodSearchBar::findAll()
{
    if (refuseInvalidRegExp())
        return;
    // This also deletes the info message of the last run, without which showInfoMessage would
    // leave the old count up.
    clearHighlights();
    // The caret plays no part: unless confined to the selection, the walk covers the document from
    // its first position.
    const Penna::Range inputRange = (m_view->selection() && selectionOnly())
                                        ? m_view->selectionRange()
                                        : Penna::Range(Penna::Cursor(0, 0), m_view->doc()->documentEnd());
    bool cancelled = false;
    // Without a replacement the walk counts and highlights and leaves the text alone.
    const int occurrences = findAll(inputRange, nullptr, &cancelled);

    if (cancelled) {
        // What was found so far is highlighted; the rest was not looked at,
        // so finding nothing says nothing either.
        showInfoMessage(
            ki18ncp("short translation", "Search cancelled: 1 match found", "Search cancelled: %1 matches found")
                .subsCount(occurrences)
                .toString());
        indicateMatch(occurrences > 0 ? MatchFound : MatchNeutral);
        return;
    }
    showInfoMessage(
        ki18ncp("short translation", "1 match found", "%1 matches found").subsCount(occurrences).toString());
    indicateMatch(occurrences > 0 ? MatchFound : MatchMismatch);
}

void ZazodSearchBar::replaceAll()
{
    if (!m_powerUi || refuseInvalidRegExp())
        return;
    // Has to precede the walk, which adds the new highlights, and the info message, which would
    // not be replaced while an old one is up.
    clearHighlights();
    const QString replacement = m_powerUi->replacement->currentText();
    const Penna::Range inputRange = (m_view->selection() && selectionOnly())
                                        ? m_view->selectionRange()
                                        : Penna::Range(Penna::Cursor(0, 0), m_view->doc()->documentEnd());
    bool cancelled = false;
    const int replacements = findAll(inputRange, &replacement, &cancelled);

    // A cancelled replace all keeps the replacements made so far, one edit
    // that one undo takes back.
    if (cancelled)
        showInfoMessage(ki18ncp("short translation", "Replace cancelled: 1 replacement made",
                                "Replace cancelled: %1 replacements made")
                            .subsCount(replacements)
                            .toString());
    else
        showInfoMessage(ki18ncp("short translation", "1 replacement made", "%1 replacements made")
                            .subsCount(replacements)
                            .toString());

    ZazodUndoManager *undoManager = m_view->doc()->undoManager();
    undoManager->undoSafePoint();
    // The message speaks of a change; once that change is undone it is gone too.
    disconnect(m_replaceUndoWatch);
    if (replacements > 0 && m_infoMessage) {
        // The number of undo steps with the replacement in it. If it is 5, an edit typed later and
        // undone brings the count back to 5 and the message stays; one more undo gives 4, and the
        // message goes.
        const int steps = undoManager->undoCount();
        // A pointer of its own, because m_infoMessage may hold a later message by the time
        // something is undone, and that one must not be deleted.
        QPointer<Penna::Message> message = m_infoMessage;
        m_replaceUndoWatch = connect(undoManager, &ZazodUndoManager::undoEnd, this,
                                     [this, undoManager, steps, message]() {
                                         // Goes on when the replacement is undone or the message
                                         // is already gone. In both cases the watch has no more
                                         // use and ends itself; deleting a null pointer does
                                         // nothing.
                                         if (undoManager->undoCount() >= steps && message)
                                             return;
                                         delete message.data();
                                         disconnect(m_replaceUndoWatch);
                                     });
    }
    addCurrentTextToHistory(m_powerUi->pattern);
    addCurrentTextToHistory(m_powerUi->replacement);
}

// Walks forward through the range and highlights or replaces each match, returning how many were
// dealt with. Each round searches what is left between two moving cursors, then moves the first
// one past the match or the inserted text. A cancel ends the walk early with the count so far and
// is reported through cancelled, which may be null.
int ZazodSearchBar::findAll(Penna::Range inputRange, const QString *replacement, bool *cancelled)
{
    ZazodDocument *const doc = m_view->doc();
    connectSelectionChanged(false);
    // A long walk lets the window answer and stops at Escape.
    ZazodLongOperation operation(doc);

    // Case and mode as the form gives them; never backwards.
    const Penna::Search::SearchOptions options = searchOptions(SearchForward);
    // Read once for the whole walk: the window answers while it runs, so the field could change in
    // between.
    const QString pattern = searchPattern();
    const bool regexMode = options.testFlag(Penna::Search::Regex);
    const bool multiLinePattern = regexMode && ZazodRegExp::isMultiLine(pattern);
    const bool singleLineRegex = regexMode && !multiLinePattern;

    // The working range is kept as two moving cursors: its start does not
    // take text inserted at it, its end stays before text inserted at it.
    // Unlike a moving range over many lines, moving a cursor costs the same
    // wherever the range ends, so that a million steps stay linear.
    const std::unique_ptr<Penna::MovingCursor> workingStart(
        doc->newMovingCursor(inputRange.start(), Penna::MovingCursor::MoveOnInsert));
    const std::unique_ptr<Penna::MovingCursor> workingEnd(
        doc->newMovingCursor(inputRange.end(), Penna::MovingCursor::StayOnInsert));
    const bool block = m_view->selection() && m_view->blockSelection();

    // A multi-line expression runs on the joined lines of what is left of
    // the range; one engine for the whole walk joins them once, not once
    // per match.
    std::unique_ptr<ZazodRegExpSearch> multiLineEngine;
    // The engine is given its case rule here; it has to agree with the options that the matches
    // are made with.
    if (multiLinePattern)
        multiLineEngine.reset(new ZazodRegExpSearch(
            doc, options.testFlag(Penna::Search::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive));

    // The ranges of the inserted texts, highlighted once all edits are done:
    // a highlight made before would have to follow every later edit.
    QList<Penna::Range> replacedRanges;
    // Matches found and not highlighted yet. They are highlighted a few
    // thousand at a time, so that a cancelled find all shows what it found;
    // one by one between the searches, a highlight costs more.
    QVector<Penna::Range> foundRanges;
    const auto highlightFound = [this, &foundRanges]() {
        for (const Penna::Range &range : qAsConst(foundRanges))
            highlightMatch(range);
        foundRanges.clear();
    };
    int matchCounter = 0;
    // The edit is opened at the first replacement, so a walk that finds nothing leaves no edit
    // behind. The flag tells the end of the walk whether there is one to close.
    bool editing = false;
    ZazodMatchWalk walk(doc);

    // A search of a pattern that cannot cross lines looks at the operation
    // itself while it runs through the lines, so that a step to its next
    // match is short; a multi-line expression runs through all of the rest
    // in one go, and the clock is looked at after each.
    const auto proceed = [&operation, multiLinePattern]() {
        return multiLinePattern ? operation.proceed() : operation.proceedSmallStep();
    };

    // A block selection is handled line by line, each with its own stretch of columns. Otherwise
    // maxLine equals the first line and the loop runs once, with the cursors spanning the whole
    // range.
    const int maxLine = block ? inputRange.end().line() : inputRange.start().line();
    for (int line = inputRange.start().line(); line <= maxLine && !operation.isCancelled(); ++line) {
        if (block) {
            const Penna::Range onLine = doc->rangeOnLine(inputRange, line);
            workingStart->setPosition(onLine.start());
            workingEnd->setPosition(onLine.end());
        }

        while (proceed()) {
            // Built afresh from the cursors in each round, since the replacements may have moved
            // the range's end.
            const Penna::Range working(workingStart->toCursor(), workingEnd->toCursor());
            ZazodMatch match(doc, options);
            if (multiLineEngine)
                match.searchText(working, pattern, *multiLineEngine);
            else
                match.searchText(working, pattern);
            if (!match.isValid())
                break;
            const Penna::Range matched = match.range();
            // A match that the walk takes for a continuation of the last one is neither counted
            // nor replaced nor highlighted; the search merely moves on behind it.
            if (walk.continuesLastMatch(matched)) {
                const Penna::Cursor next = walk.nextStart(matched, matched.end());
                if (next >= doc->documentEnd() || next > workingEnd->toCursor())
                    break;
                workingStart->setPosition(next);
                continue;
            }

            if (replacement) {
                if (!editing) {
                    doc->startEditing();
                    editing = true;
                }
                // Raised before the replacement, so that "\#" gives 1 for the first match, 2 for
                // the second and so on.
                ++matchCounter;
                replacedRanges << match.replace(*replacement, false, matchCounter);
                // Without this the revision changed by the edit would make the engine join the
                // remaining lines again for each match. It gets the match as it was and the end of
                // the inserted text.
                if (multiLineEngine)
                    multiLineEngine->matchReplaced(matched, replacedRanges.last().end());
            } else {
                foundRanges << matched;
                if (foundRanges.size() == HighlightBatch)
                    highlightFound();
                ++matchCounter;
            }

            // Go on after the last match (or the inserted text), stepping over
            // a line end that a single-line pattern cannot cross, too.
            const Penna::Cursor end = replacement ? replacedRanges.last().end() : matched.end();
            Penna::Cursor next = walk.nextStart(matched, end);
            // Compared with the moving end, which has followed the edits. A match or inserted text
            // that reaches it leaves nothing to search.
            if (end >= workingEnd->toCursor())
                break;
            // On a line of 8 characters, a match that ends at column 8 leaves just the line break,
            // which such a pattern cannot match, so the walk steps over it. An empty match is left
            // to nextStart.
            if (!matched.isEmpty() && singleLineRegex && end.column() >= doc->lineLength(end.line()))
                next = walk.pastEmptyMatch(end);
            if (next >= doc->documentEnd() || next > workingEnd->toCursor())
                break;
            workingStart->setPosition(next);
        }
    }

    // Closes the edit opened at the first replacement, after a cancel as well: both ways out of
    // the loops lead here.
    if (editing)
        doc->endEditing();
    // The last batch is usually not full, so what it holds is highlighted now; after a replace all
    // the list is empty.
    highlightFound();

    // After a cancel every replacement made is highlighted; otherwise Escape
    // during the highlighting (which takes a while for a million) stops only
    // that, all replacements being made.
    const bool walkCancelled = operation.isCancelled();
    for (const Penna::Range &range : qAsConst(replacedRanges)) {
        if (!walkCancelled && !operation.proceedSmallStep())
            break;
        highlightReplacement(range);
    }

    connectSelectionChanged(true);
    if (cancelled)
        *cancelled = walkCancelled;
    return matchCounter;
}

// Selects the next or previous occurrence of the selected text, using the view alone and none of
// the bar's fields. Without a selection the first call selects the word at the caret, which a
// further call then looks for.
void ZazodSearchBar::nextMatchForSelection(ZazodView *view, SearchDirection searchDirection)
{
    if (!view->selection()) {
        view->selectWord(view->cursorPosition());
        return;
    }

    const QString pattern = view->selectionText();
    const Penna::Range selection = view->selectionRange();
    ZazodDocument *const doc = view->doc();
    const bool backwards = searchDirection == SearchBackward;
    // Case-insensitivity is not asked for and no mode is set, so the selected text is looked for
    // literally and in its own case.
    const Penna::Search::SearchOptions options = backwards ? Penna::Search::Backwards : Penna::Search::Default;

    ZazodMatch match(doc, options);
    // The search starts right behind the selection, or ends right before it, so the selected
    // occurrence is not found again.
    const Penna::Range first = backwards ? Penna::Range(Penna::Cursor(0, 0), selection.start())
                                         : Penna::Range(selection.end(), doc->documentEnd());
    match.searchText(first, pattern);
    if (match.isValid()) {
        selectRange(view, match.range());
        return;
    }

    // Round the end of the document, silently.
    const Penna::Range rest = backwards ? Penna::Range(selection.end(), doc->documentEnd())
                                        : Penna::Range(Penna::Cursor(0, 0), selection.start());
    // The rest lies on the other side of the selection, so the two searches together cover the
    // document except for the selected text and what overlaps it. If nothing is found there
    // either, the selection stays as it is.
    match.searchText(rest, pattern);
    if (match.isValid())
        selectRange(view, match.range());
}
