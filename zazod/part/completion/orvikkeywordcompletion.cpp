/*
 * Collects the keywords that the highlighting accepts in the context at the end of the completion
 * range and offers them as rows under one group header. completionRange finds the word left of the
 * cursor, completionInvoked fills m_items, and the item functions read that list through helpers
 * shared with the word model. The range and the abort test both ask isInWord, so what counts as a
 * word follows the document's highlighting. m_items holds a single result, which the next
 * successful invocation replaces, whichever view asked.
 */
#include "orvikkeywordcompletion.h"

#include "orvikbuffer.h"
#include "orvikcompletionlist_p.h"
#include "orvikdocument.h"
#include "orvikhighlight.h"
#include "orvikhighlighthelpers.h"

#include <penna/view.h>
#include <vicon.h>
#include <vlocalizedstring.h>

#include <QIcon>
#include <QSet>

#include <algorithm>

ZazodKeywordCompletionModel::ZazodKeywordCompletionModel(QObject *parent)
    : Penna::CodeCompletionModel2(parent)
{
    setHasGroups(false);
}

ZazodKeywordCompletionModel::~ZazodKeywordCompletionModel() = default;

QModelIndex ZazodKeywordCompletionModel::index(int row, int column, const QModelIndex &parent) const
{
    return ZazodCompletionList::index(this, row, column, parent, m_items.size());
}

QModelIndex ZazodKeywordCompletionModel::parent(const QModelIndex &index) const
{
    return ZazodCompletionList::parent(this, index);
}

int ZazodKeywordCompletionModel::rowCount(const QModelIndex &parent) const
{
    return ZazodCompletionList::rowCount(parent, m_items.size());
}

// An index without a valid parent is the group header and gives the title; one with a parent is a
// keyword, found by its row in m_items.
QVariant ZazodKeywordCompletionModel::data(const QModelIndex &index, int role) const
{
    if (role == InheritanceDepthRole)
        return 9000;
    if (role == MinorItemRole)
        return true;
    if (!index.parent().isValid()) {
        if (role == GroupRole)
            return int(Qt::DisplayRole);
        if (role == Qt::DisplayRole)
            return i18n("Language keywords");
    }
    if (index.column() == Name && role == Qt::DisplayRole && index.parent().isValid())
        return m_items.value(index.row());
    if (index.column() == Icon && role == Qt::DecorationRole) {
        // Rendered once; the model lives as long as the editor object.
        if (!m_iconMade) {
            // The flag, not isNull(), marks the icon as made, so a theme that yields no picture is
            // asked only once.
            m_icon = QIcon(QIcon(VIcon(QStringLiteral("code-variable"))).pixmap(16, 16));
            m_iconMade = true;
        }
        return m_icon;
    }
    return QVariant();
}

void ZazodKeywordCompletionModel::completionInvoked(Penna::View *view, const Penna::Range &range,
                                                    InvocationType invocationType)
{
    Q_UNUSED(invocationType);
    ZazodDocument *doc = view ? qobject_cast<ZazodDocument *>(view->document()) : nullptr;
    ZazodHighlighting *highlighting = doc ? doc->buffer().highlighting() : nullptr;
    if (!highlighting || highlighting->noHighlighting())
        return;

    const int lineNumber = range.end().line();
    const Zazod::TextLine previous = doc->zazodTextLine(lineNumber - 1);
    const Zazod::TextLine line = doc->zazodTextLine(lineNumber);
    const Zazod::TextLine next = doc->zazodTextLine(lineNumber + 1);
    if (!line)
        return;
    // The line is highlighted again to learn where its contexts change.
    QVector<ZazodHighlighting::ContextChange> changes;
    bool stackChanged = false;
    highlighting->doHighlight(previous.data(), line.data(), next.data(), stackChanged, 0, &changes);

    ZazodHlContext *context = nullptr;
    const int column = range.end().column();
    if (line->length() > 0 && column >= line->length()) {
        // The highlighter lists no change at the line end, where a context
        // entered by look-ahead may already have been left again (a name
        // tried as a string prefix, say): the stack the line ends with tells
        // the context in force there.
        const QVector<short> &stack = line->contextStack();
        context = highlighting->contextNum(stack.isEmpty() ? 0 : stack.last());
    } else {
        // With changes at columns 0, 5 and 12 and the cursor at 7, the loop takes the context of
        // 0, then that of 5, and stops at 12.
        for (const ZazodHighlighting::ContextChange &change : qAsConst(changes)) {
            if (change.column == 0 || change.column <= column)
                context = change.context;
            if (change.column > column)
                break;
        }
    }
    // Still null when the loop found no change at or before the column, as on a line without
    // changes; context 0 is used then.
    if (!context)
        context = highlighting->contextNum(0);

    // A set, because several keyword rules of one context may list the same word. Its values come
    // in no fixed order, hence the sort below.
    QSet<QString> keywords;
    if (context) {
        for (ZazodHlItem *rule : qAsConst(context->rules)) {
            if (ZazodHlKeyword *keywordRule = dynamic_cast<ZazodHlKeyword *>(rule)) {
                for (const QString &keyword : keywordRule->allKeywords())
                    keywords.insert(keyword);
            }
        }
    }
    beginResetModel();
    m_items = keywords.values();
    std::sort(m_items.begin(), m_items.end());
    endResetModel();
}

// The attribute of the character before position selects the rules; column 0 or a missing line
// uses attribute 0. Without highlighting, letters, numbers and the underscore count.
bool ZazodKeywordCompletionModel::isInWord(Penna::View *view, const Penna::Cursor &position, QChar c) const
{
    ZazodDocument *doc = view ? qobject_cast<ZazodDocument *>(view->document()) : nullptr;
    ZazodHighlighting *highlighting = doc ? doc->buffer().highlighting() : nullptr;
    if (!highlighting)
        return c.isLetterOrNumber() || c == QLatin1Char('_');
    const Zazod::TextLine line = doc->zazodTextLine(position.line());
    const int attribute = line && position.column() > 0 ? line->attribute(position.column() - 1) : 0;
    return highlighting->isInWord(c, attribute);
}

// Walks left from the cursor while the characters belong to a word: in "int fo" with the cursor at
// column 6 the range is 4 to 6. Without a word character there, or without a view, it is empty.
Penna::Range ZazodKeywordCompletionModel::completionRange(Penna::View *view, const Penna::Cursor &position)
{
    if (!view || !view->document())
        return Penna::Range(position, position);
    const QString text = view->document()->text(Penna::Range(Penna::Cursor(position.line(), 0), position));
    int start = text.length();
    while (start > 0 && isInWord(view, position, text.at(start - 1)))
        --start;
    return Penna::Range(Penna::Cursor(position.line(), start), position);
}

// Needs at least four inserted characters without a space, the last one a letter: "retu" passes,
// "ret" and "ret1" do not. The length test comes first, so at() never meets an empty string.
bool ZazodKeywordCompletionModel::shouldStartCompletion(Penna::View *view, const QString &insertedText,
                                                        bool userInsertion, const Penna::Cursor &position)
{
    Q_UNUSED(view);
    Q_UNUSED(position);
    return userInsertion && insertedText.length() > 3 && !insertedText.contains(QLatin1Char(' '))
           && insertedText.at(insertedText.length() - 1).isLetter();
}

bool ZazodKeywordCompletionModel::shouldAbortCompletion(Penna::View *view, const Penna::Range &range,
                                                        const QString &currentCompletion)
{
    if (!view)
        return true;
    // Both ends of the range count as inside, so the cursor may stand directly behind the word.
    const Penna::Cursor cursor = view->cursorPosition();
    if (cursor < range.start() || cursor > range.end())
        return true;
    for (const QChar c : currentCompletion) {
        if (!isInWord(view, range.start(), c))
            return true;
    }
    return false;
}

Penna::CodeCompletionModelControllerInterface3::MatchReaction
ZazodKeywordCompletionModel::matchingItem(const QModelIndex &matched)
{
    Q_UNUSED(matched);
    return None;
}

bool ZazodKeywordCompletionModel::shouldHideItemsWithEqualNames() const
{
    return true;
}
