/*
 * Offers words found in the whole document as rows under one group header, leaving out the
 * occurrence being typed. completionInvoked scans the lines anew through saveMatches and
 * allMatches and replaces m_matches, which the item functions then read. m_automatic keeps the
 * kind of the latest invocation for shouldAbortCompletion, so completionInvoked has to run before
 * that test. The minimal word length from the settings governs starting, collecting and aborting
 * alike.
 */
#include "orvikwordcompletion.h"

#include "orvikcompletionlist_p.h"
#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikviewconfig.h"

#include <penna/document.h>
#include <penna/view.h>
#include <vicon.h>
#include <vlocalizedstring.h>

#include <QIcon>
#include <QPixmap>
#include <QSet>

#include <algorithm>

namespace
{
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The settings of the given view; the global view settings for anything
// that is not one of ours.
ZazodViewConfig *settingsOf(Penna::View *view)
{
    if (ZazodView *own = qobject_cast<ZazodView *>(view)) {
        if (own->config())
            return own->config();
    }
    return ZazodViewConfig::global();
}

int minimalWordLength(Penna::View *view)
{
    if (ZazodViewConfig *settings = settingsOf(view))
        return settings->wordCompletionMinimalWordLength();
    return 3;
}

// Execution follows the document's active view, else its first view.
ZazodViewConfig *executionSettings(Penna::Document *document)
{
    Penna::View *view = document->activeView();
    if (!view && !document->views().isEmpty())
        view = document->views().first();
    // Execution receives a document and no view; if the document has none, settingsOf gets null
    // and yields the global settings.
    return settingsOf(view);
}
}

ZazodWordCompletionModel::ZazodWordCompletionModel(QObject *parent)
    : Penna::CodeCompletionModel2(parent)
{
    setHasGroups(false);
}

ZazodWordCompletionModel::~ZazodWordCompletionModel() = default;

QModelIndex ZazodWordCompletionModel::index(int row, int column, const QModelIndex &parent) const
{
    return ZazodCompletionList::index(this, row, column, parent, m_matches.size());
}

QModelIndex ZazodWordCompletionModel::parent(const QModelIndex &index) const
{
    return ZazodCompletionList::parent(this, index);
}

int ZazodWordCompletionModel::rowCount(const QModelIndex &parent) const
{
    return ZazodCompletionList::rowCount(parent, m_matches.size());
}

QVariant ZazodWordCompletionModel::data(const QModelIndex &index, int role) const
{
    if (role == InheritanceDepthRole)
        return 10000;
    if (role == MinorItemRole)
        return true;
    if (!index.parent().isValid()) {
        if (role == GroupRole)
            return int(Qt::DisplayRole);
        if (role == Qt::DisplayRole)
            return i18n("Auto Word Completion");
    }
    if (index.column() == Name && role == Qt::DisplayRole && index.parent().isValid())
        return m_matches.value(index.row());
    if (index.column() == Icon && role == Qt::DecorationRole) {
        // Made once and kept by the model: a static pixmap would outlive the
        // application object.
        if (m_icon.isNull()) {
            m_icon = QIcon(VIcon(QStringLiteral("insert-text"))).pixmap(16, 16);
            // Without the icon theme: an empty pixmap of the same size.
            if (m_icon.isNull()) {
                // A new QPixmap has undefined content until it is filled. It is no longer null, so
                // later calls do not ask the theme again.
                m_icon = QPixmap(16, 16);
                m_icon.fill(Qt::transparent);
            }
        }
        return m_icon;
    }
    return QVariant();
}

void ZazodWordCompletionModel::completionInvoked(Penna::View *view, const Penna::Range &range,
                                                 InvocationType invocationType)
{
    m_automatic = invocationType == AutomaticInvocation;
    saveMatches(view, range);
}

QStringList ZazodWordCompletionModel::allMatches(Penna::View *view, const Penna::Range &range) const
{
    QSet<QString> words;
    if (!view || !view->document())
        return QStringList();
    // A word must be longer than this limit: with a minimal length of 3, "foo" is left out and
    // "food" taken. A setting of 0 still demands three characters.
    const int limit = qMax(2, minimalWordLength(view));
    Penna::Document *document = view->document();
    for (int line = 0; line < document->lines(); ++line) {
        const QString text = document->line(line);
        int start = 0;
        for (int pos = 0; pos < text.length(); ++pos) {
            const QChar c = text.at(pos);
            // Stays -1 inside a run and becomes the index just past it at a separator or at the
            // last character. In "foo barn" with a limit of 3, the space closes 0 to 3, which is
            // too short, and the final letter closes 4 to 8, which adds "barn".
            int end = -1;
            if (!isWordChar(c))
                end = pos;
            else if (pos == text.length() - 1)
                end = text.length();
            if (end < 0)
                continue;
            // A line of one character has no run.
            if (end == text.length() && text.length() == 1)
                break;
            // The run that ends where the range ends is the word under completion; the same word
            // elsewhere in the document is still taken.
            if (end - start > limit && !(line == range.end().line() && end == range.end().column()))
                words.insert(text.mid(start, end - start));
            start = end + 1;
        }
    }
    return words.values();
}

void ZazodWordCompletionModel::saveMatches(Penna::View *view, const Penna::Range &range)
{
    // allMatches returns its words in no fixed order, so they are sorted before the reset ends and
    // the rows become visible.
    beginResetModel();
    m_matches = allMatches(view, range);
    std::sort(m_matches.begin(), m_matches.end());
    endResetModel();
}

void ZazodWordCompletionModel::executeCompletionItem2(Penna::Document *document, const Penna::Range &word,
                                                      const QModelIndex &index) const
{
    const QString chosen = m_matches.value(index.row());
    ZazodViewConfig *settings = executionSettings(document);
    if (!settings || !settings->wordCompletionRemoveTail()) {
        document->replaceText(word, chosen);
        return;
    }
    // The tail is measured before the replacement and then shifted by the change in length. For
    // "prefix" with "pre" as the word and "prepare" chosen, delta is 4 and the tail 3 to 6 becomes
    // 7 to 10, the "fix" in "preparefix"; removing it leaves "prepare".
    const int col = word.end().column();
    const QString text = document->line(word.end().line());
    int tailEnd = col;
    while (tailEnd < text.length() && isWordChar(text.at(tailEnd)))
        ++tailEnd;
    const int delta = chosen.length() - (word.end().column() - word.start().column());
    const Penna::Range tail(Penna::Cursor(word.end().line(), col + delta),
                            Penna::Cursor(word.end().line(), tailEnd + delta));
    document->replaceText(word, chosen);
    // The popup runs every execution in a transaction of its own: the tail
    // goes in a step of its own.
    if (ZazodDocument *doc = qobject_cast<ZazodDocument *>(document)) {
        doc->editEnd();
        doc->editStart();
    }
    document->replaceText(tail, QString());
}

bool ZazodWordCompletionModel::shouldStartCompletion(Penna::View *view, const QString &insertedText, bool userInsertion,
                                                     const Penna::Cursor &position)
{
    if (!userInsertion || insertedText.isEmpty() || !view || !view->document())
        return false;
    // allMatches reads every line, so typing in a document above this size does not start it.
    if (view->document()->totalCharacters() > 1000000)
        return false;
    const int length = minimalWordLength(view);
    if (length == 0)
        return true;
    // The characters just before the cursor must all belong to a word: with length 3, "x = foo"
    // starts completion and "x=fo" does not, because "=" is among its last three.
    const QString text = view->document()->line(position.line()).left(position.column());
    if (text.length() < length)
        return false;
    for (int i = text.length() - length; i < text.length(); ++i) {
        if (!isWordChar(text.at(i)))
            return false;
    }
    return true;
}

bool ZazodWordCompletionModel::shouldAbortCompletion(Penna::View *view, const Penna::Range &range,
                                                     const QString &currentCompletion)
{
    // Only an automatic run ends because the text is shorter than the minimal length; after an
    // explicit request the base class test alone decides.
    if (m_automatic && currentCompletion.length() < minimalWordLength(view))
        return true;
    return CodeCompletionModelControllerInterface4::shouldAbortCompletion(view, range, currentCompletion);
}

Penna::Range ZazodWordCompletionModel::completionRange(Penna::View *view, const Penna::Cursor &position)
{
    int column = position.column();
    if (view && view->document()) {
        const QString text = view->document()->line(position.line());
        // A cursor beyond the end of the line fails the upper bound and gets an empty range.
        // Combining marks count as part of the word here.
        while (column > 0 && column <= text.length()) {
            const QChar c = text.at(column - 1);
            if (!(c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_')))
                break;
            --column;
        }
    }
    return Penna::Range(Penna::Cursor(position.line(), column), position);
}

Penna::CodeCompletionModelControllerInterface3::MatchReaction
ZazodWordCompletionModel::matchingItem(const QModelIndex &matched)
{
    Q_UNUSED(matched);
    return HideListIfAutomaticInvocation;
}

bool ZazodWordCompletionModel::shouldHideItemsWithEqualNames() const
{
    return true;
}
