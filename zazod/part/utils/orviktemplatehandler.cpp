/*
 * Inserts a template into a document, turns its fields, opened by "${" or "%{", into text and
 * tracked ranges, and keeps repeated fields in step while the user types. The constructor does the
 * setup in a fixed order: insert and align the raw text, scan and replace it, build the ranges,
 * and connect the change signals and key filters last. From then on events drive it:
 * slotTextChanged finds the edited field and syncMirroredRanges rewrites its other occurrences,
 * while eventFilter moves between fields. Editing ends in cleanupAndExit, which deletes the
 * handler once construction is over, so callers must return without touching a member.
 */
#include "orviktemplatehandler.h"

#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikregexpsearch.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikscriptmanager.h"
#include "orviktemplatescript.h"
#include "orvikundomanager.h"
#include "orvikview.h"

#include <penna/attribute.h>
#include <penna/movingcursor.h>
#include <penna/movingrange.h>

#include <vdebug.h>

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace
{
// Text typed at either edge of a field still belongs to the field. Two fields that touch can
// therefore both grow over the same insertion, which slotTextChanged has to sort out.
const Penna::MovingRange::InsertBehaviors ExpandBoth = Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight;

// The number of backslashes directly before position, not looking before from.
int backslashesBefore(const QString &text, int position, int from = 0)
{
    // An odd count means that the character at position is escaped. The bound from keeps the count
    // within text that still has template meaning.
    int count = 0;
    while (position - count - 1 >= from && text.at(position - count - 1) == QLatin1Char('\\'))
        ++count;
    return count;
}

Penna::Attribute::Ptr getAttribute(QColor color, int alpha)
{
    // The colour comes by value, so setting its alpha leaves the caller's colour alone.
    Penna::Attribute::Ptr attribute(new Penna::Attribute());
    color.setAlpha(alpha);
    attribute->setBackground(QBrush(color));
    return attribute;
}

// Start and end both count as inside.
bool customContains(const Penna::MovingRange *range, const Penna::Cursor &cursor)
{
    // A field at columns 4 to 7 contains a cursor at 7, so a change just behind the last character
    // is still found as one in this field.
    return range->start().toCursor() <= cursor && cursor <= range->end().toCursor();
}

// Where text ends that starts at start.
Penna::Cursor endOfText(const Penna::Cursor &start, const QString &text)
{
    // With start (3, 4), "ab" ends at (3, 6), while "ab\ncde" ends at (4, 3): after a line break
    // the column counts from the start of the last line, not from start.
    const int lastBreak = text.lastIndexOf(QLatin1Char('\n'));
    if (lastBreak < 0)
        return Penna::Cursor(start.line(), start.column() + text.length());
    return Penna::Cursor(start.line() + text.count(QLatin1Char('\n')), text.length() - lastBreak - 1);
}

// The regular-expression part of a field after the name's slash:
// search/replace/flags, where an escaped slash belongs to the search.
ZazodTemplateHandler::MirrorBehaviour regExpBehaviour(QString expression)
{
    // For "a\/b/c/g" the first slash is escaped, so "a\/" goes to search and the loop goes on with
    // "b/c/g"; the next slash ends the search as "a\/b", and the rest splits at its last slash
    // into the replacement "c" and the flags "g". When a slash is missing the result is a Clone
    // behaviour, which the scan reads as no expression.
    QString search;
    while (!expression.isEmpty()) {
        const int slash = expression.indexOf(QLatin1Char('/'));
        if (slash >= 1 && backslashesBefore(expression, slash) % 2 == 1) {
            search += expression.left(slash + 1);
            expression = expression.mid(slash + 1);
            continue;
        }
        if (slash < 0)
            return ZazodTemplateHandler::MirrorBehaviour();
        search += expression.left(slash);
        const QString rest = expression.mid(slash + 1);
        // Splitting at the last slash leaves earlier ones in the replacement: a rest of "b/c/g"
        // gives "b/c" and "g".
        const int last = rest.lastIndexOf(QLatin1Char('/'));
        if (last < 0)
            return ZazodTemplateHandler::MirrorBehaviour();
        return ZazodTemplateHandler::MirrorBehaviour(search, rest.left(last), rest.mid(last + 1));
    }
    return ZazodTemplateHandler::MirrorBehaviour();
}
}

// ---------------------------------------------------------------- mirror behaviour

ZazodTemplateHandler::MirrorBehaviour::MirrorBehaviour()
    : m_kind(Clone)
{
}

// Flags are looked up by letter, so their order does not matter and letters other than "i" and "g"
// have no effect.
ZazodTemplateHandler::MirrorBehaviour::MirrorBehaviour(const QString &search, const QString &replace,
                                                       const QString &flags)
    : m_kind(RegExp)
    , m_search(search)
    , m_replace(replace)
    , m_expression(search, flags.contains(QLatin1Char('i')) ? Qt::CaseInsensitive : Qt::CaseSensitive, QRegExp::RegExp2)
    , m_global(flags.contains(QLatin1Char('g')))
{
}

// Keeps pointers only. The handler is needed later for its view, which the script function is
// called with.
ZazodTemplateHandler::MirrorBehaviour::MirrorBehaviour(ZazodTemplateScript *templateScript, const QString &functionName,
                                                       ZazodTemplateHandler *handler)
    : m_kind(Scripted)
    , m_templateScript(templateScript)
    , m_functionName(functionName)
    , m_handler(handler)
{
}

// Derives the text of one occurrence from source without changing this object. It serves the scan,
// which passes the initial value, and syncMirroredRanges, which passes the current text of the
// editable occurrence.
QString ZazodTemplateHandler::MirrorBehaviour::getMirrorString(const QString &source) const
{
    switch (m_kind) {
    case Clone:
        return source;

    case RegExp: {
        // The expression keeps the captures of its last match: work on a copy.
        QRegExp expression = m_expression;
        // Without "g" only the first match is replaced; the text before and after it is copied as
        // it is.
        if (!m_global) {
            const int position = expression.indexIn(source, 0);
            if (position < 0)
                return source;
            return source.left(position)
                   + ZazodRegExpSearch::buildReplacement(m_replace, expression.capturedTexts(), 1, true)
                   + source.mid(position + expression.matchedLength());
        }
        // With "g" an empty source stays empty, even for a pattern that could match an empty text.
        // The branch above, without "g", does try the pattern on it.
        if (source.isEmpty())
            return QString();
        QString rest = source;
        QString result;
        // Numbers the matches from 1, so the second replacement is built with 2.
        int counter = 1;
        while (true) {
            const int position = expression.indexIn(rest, 0);
            if (position < 0) {
                result += rest;
                break;
            }
            const int length = expression.matchedLength();
            result += rest.left(position);
            result += ZazodRegExpSearch::buildReplacement(m_replace, expression.capturedTexts(), counter++, true);
            // Replacing "a*" by "x" in "baa": the empty match before "b" gives "x", "b" is copied
            // and the rest is "aa"; that matches as a whole and gives another "x", so the result
            // is "xbx". Without the copied character the loop would find the same empty match
            // forever.
            if (length == 0) {
                // An empty match makes no progress: copy one character past it.
                if (position >= rest.length())
                    break;
                result += rest.at(position);
                rest = rest.mid(position + 1);
            } else {
                rest = rest.mid(position + length);
            }
            if (rest.isEmpty())
                break;
        }
        return result;
    }

    case Scripted: {
        // Looked up again: the script may have been unregistered meanwhile.
        ZazodTemplateScript *script = m_templateScript ? ZazodGlobal::self()->scriptManager()->templateScript(
                                                             static_cast<Penna::TemplateScript *>(m_templateScript))
                                                       : nullptr;
        if (!script || !m_handler)
            return source;
        const QString result = script->invoke(m_handler->view(), m_functionName, source);
        // A null result falls back to the source, whereas an empty string that is not null is a
        // valid result and empties the occurrence.
        return result.isNull() ? source : result;
    }
    }
    return QString();
}

// ---------------------------------------------------------------- construction

ZazodTemplateHandler::ZazodTemplateHandler(ZazodView *view, const Penna::Cursor &position,
                                           const QString &templateString, const QMap<QString, QString> &initialValues,
                                           ZazodUndoManager *undoManager, ZazodTemplateScript *templateScript)
    : QObject(view)
    , m_view(view)
    , m_document(view->doc())
    , m_undoManager(undoManager)
    , m_lastCaretPosition(position)
    , m_templateScript(templateScript)
{
    ZazodDocument *document = doc();

    // A "selection" key with an empty value stands for the text selected now. It must be read
    // before the selection is removed below.
    QMap<QString, QString> values = initialValues;
    const QString selectionKey = QStringLiteral("selection");
    if (values.contains(selectionKey) && values.value(selectionKey).isEmpty())
        values.insert(selectionKey, view->selectionText());

    // With a selection the template takes its place, and the position passed in is not used for
    // the insertion.
    Penna::Cursor insertPosition = position;
    if (view->selection()) {
        insertPosition = view->selectionRange().start();
        view->removeSelectionText();
    }

    connect(document, &Penna::Document::aboutToReload, this, &ZazodTemplateHandler::cleanupAndExit);
    connect(document, &Penna::Document::textInserted, this, &ZazodTemplateHandler::slotTemplateInserted);
    // Once this flag is set, releaseRanges still deletes the ranges but no longer edits the
    // document.
    connect(document, &ZazodDocument::aboutToDeleteMovingInterfaceContent, this, [this] { m_documentGoing = true; });

    // The merging spans both edit transactions below, the raw insertion and the filled-in text, so
    // that they do not become separate undo steps. Each way out of this stretch has to switch it
    // off again, the failed insertion included.
    document->setUndoMergeAllEdits(true);
    document->editStart();
    if (!document->insertText(insertPosition, templateString, false)) {
        disconnect(document, &Penna::Document::textInserted, this, &ZazodTemplateHandler::slotTemplateInserted);
        document->editEnd();
        document->setUndoMergeAllEdits(false);
        cleanupAndExit();
        return;
    }
    // The first report of the insertion made the whole range; it has grown
    // over the rest since.
    disconnect(document, &Penna::Document::textInserted, this, &ZazodTemplateHandler::slotTemplateInserted);
    document->editEnd();
    // If the insertion was not reported, an empty range at the insertion point stands in, because
    // the code from here on uses the range without a check.
    if (!m_wholeTemplateRange)
        m_wholeTemplateRange = document->newMovingRange(Penna::Range(insertPosition, insertPosition), ExpandBoth,
                                                        Penna::MovingRange::AllowEmpty);
    // Aligning can change the text, so it has to come before the scan, which reads the text back
    // from the document and records line and column of each field.
    document->align(view, m_wholeTemplateRange->toRange());

    document->editStart();
    handleTemplateString(values);
    m_undoManager->undoSafePoint();
    document->editEnd();
    document->setUndoMergeAllEdits(false);

    // Tests the caller's map, not the local copy. Without values no name is known to the scan, so
    // there is no field to edit and the handler ends at once.
    if (initialValues.isEmpty()) {
        cleanupAndExit();
        return;
    }
    // No field became editable. The jump comes first because cleanupAndExit deletes the final
    // cursor it needs.
    if (m_templateRanges.isEmpty()) {
        jumpToFinalCursorPosition();
        cleanupAndExit();
        return;
    }

    // Existing views get the key filter here, and later ones through slotViewCreated.
    for (Penna::View *documentView : document->views())
        setupEventHandler(documentView);
    connect(document, &Penna::Document::viewCreated, this, &ZazodTemplateHandler::slotViewCreated);
    // Connected only after the handler's own edits are done; otherwise the filling in of the
    // template would be taken for the user's typing.
    connect(document, &Penna::Document::textInserted, this, &ZazodTemplateHandler::slotTextChanged);
    connect(document, qOverload<Penna::Document *, const Penna::Range &>(&Penna::Document::textRemoved), this,
            &ZazodTemplateHandler::slotTextChanged);
    // The signal reports changes only, so the present state is read once by hand.
    setEditWithUndo(m_undoManager->isActive());
    connect(m_undoManager, &ZazodUndoManager::isActiveChanged, this, &ZazodTemplateHandler::setEditWithUndo);
    // Up to this line an ending only releases the ranges and sets m_ended. From here on
    // cleanupAndExit deletes the handler.
    m_constructing = false;
}

ZazodTemplateHandler::~ZazodTemplateHandler()
{
    // The view went while a template was being edited: nothing may stay
    // behind for the document's other views.
    releaseRanges();
}

ZazodDocument *ZazodTemplateHandler::doc() const
{
    return m_document;
}

QList<Penna::MovingRange *> ZazodTemplateHandler::mirrorRanges() const
{
    // A name that occurs once has no children and adds nothing; of the others, each occurrence but
    // the editable one is a mirror.
    QList<Penna::MovingRange *> mirrors;
    for (Penna::MovingRange *parent : m_templateRanges) {
        for (Penna::MovingRange *child : m_templateRangesChildren.value(parent)) {
            if (!m_masterRanges.contains(child))
                mirrors.append(child);
        }
    }
    return mirrors;
}

Penna::Cursor ZazodTemplateHandler::finalCursorPosition() const
{
    // Invalid before the scan has placed the cursor and after releaseRanges has deleted it.
    return m_finalCursor ? m_finalCursor->toCursor() : Penna::Cursor::invalid();
}

void ZazodTemplateHandler::slotTemplateInserted(Penna::Document *document, const Penna::Range &range)
{
    // Works for one report only. Each further report would otherwise make a new range over its own
    // piece of text and lose the pointer to the first; instead the first range expands over what
    // follows.
    disconnect(document, &Penna::Document::textInserted, this, &ZazodTemplateHandler::slotTemplateInserted);
    m_wholeTemplateRange = doc()->newMovingRange(range, ExpandBoth, Penna::MovingRange::AllowEmpty);
}

// ---------------------------------------------------------------- the scan

void ZazodTemplateHandler::handleTemplateString(const QMap<QString, QString> &initialValues)
{
    // A single pass with three positions kept in step: i in the local text, and line and column
    // where that character will stand in the finished document. Whatever removes or inserts text
    // must adjust all of them, since the recorded ranges are used unchanged after the text has
    // been put back. The document is not touched until the scan is over.
    QString text = doc()->text(m_wholeTemplateRange->toRange());
    int line = m_wholeTemplateRange->start().line();
    int column = m_wholeTemplateRange->start().column();

    // The open field: its index in the text, its place in the document and
    // whether it opened with "$".
    int fieldStart = -1;
    Penna::Cursor fieldCursor;
    bool dollarField = false;
    bool fieldJustEnded = false;
    // Shown texts put in for fields are not scanned again, not even for the
    // backslashes in front of an opening.
    int literalStart = 0;

    QVector<Penna::Range> spacers;
    QStringList names;
    QHash<QString, QVector<Occurrence>> occurrences;
    Penna::Cursor finalCursor = Penna::Cursor::invalid();

    // A line break ends an open field without result, and what was read of it stays as plain text.
    // The lambda moves line and column only; the caller steps i past the break.
    auto abandonField = [&] {
        ++line;
        column = 0;
        fieldStart = -1;
        fieldJustEnded = false;
    };

    int i = 0;
    while (i < text.length()) {
        const QChar c = text.at(i);

        if (c == QLatin1Char('\n')) {
            abandonField();
            ++i;
            continue;
        }

        if ((c == QLatin1Char('$') || c == QLatin1Char('%')) && i + 1 < text.length()
            && text.at(i + 1) == QLatin1Char('{')) {
            const int backslashes = backslashesBefore(text, i, literalStart);
            // Backslashes before an opening are halved, and an odd one out escapes it. One
            // backslash: 1 is removed and "${" stays as text. Two: 1 is removed, 1 stays and the
            // field opens. Three: 2 are removed, 1 stays and "${" is text.
            if (backslashes > 0) {
                const int removed = (backslashes + 1) / 2;
                text.remove(i - removed, removed);
                i -= removed;
                column -= removed;
            }
            if (backslashes % 2 == 1) {
                column += 2;
                i += 2;
                fieldJustEnded = false;
                continue;
            }
            // Two fields side by side get a space between them, so that their ranges do not touch
            // and each edge belongs to one field. It is recorded as a spacer and removed again in
            // releaseRanges.
            if (fieldJustEnded) {
                text.insert(i, QLatin1Char(' '));
                spacers.append(Penna::Range(line, column, line, column + 1));
                ++i;
                ++column;
            }
            // An opening inside an open field starts over from here: the earlier opening stays as
            // text and only the inner field counts.
            fieldStart = i;
            fieldCursor = Penna::Cursor(line, column);
            dollarField = c == QLatin1Char('$');
            column += 2;
            i += 2;
            fieldJustEnded = false;
            continue;
        }

        if (c == QLatin1Char(':') && fieldStart >= 0) {
            // The default text: up to a closing brace that is not escaped.
            while (i < text.length()) {
                const QChar d = text.at(i);
                // The brace is left for the main loop, which then closes the field. The default
                // text is only stepped over: the field shows the value from initialValues.
                if (d == QLatin1Char('}') && backslashesBefore(text, i, fieldStart) % 2 == 0)
                    break;
                if (d == QLatin1Char('\n')) {
                    abandonField();
                    ++i;
                    break;
                }
                ++i;
                ++column;
            }
            continue;
        }

        // Braces up to the third slash do not close the field, so an expression such as "x{2}" can
        // stand in it. The flags after that slash go through the main loop, where the closing
        // brace is found.
        if (c == QLatin1Char('/') && fieldStart >= 0) {
            // The regular-expression part: up to its third unescaped slash.
            int slashes = 0;
            while (i < text.length()) {
                const QChar d = text.at(i);
                if (d == QLatin1Char('\n')) {
                    abandonField();
                    ++i;
                    break;
                }
                // The slash behind the name counts even with a backslash before it; the later ones
                // count only when not escaped.
                if (d == QLatin1Char('/') && (slashes == 0 || backslashesBefore(text, i, fieldStart) % 2 == 0))
                    ++slashes;
                ++i;
                ++column;
                if (slashes == 3)
                    break;
            }
            continue;
        }

        if (c == QLatin1Char('}') && fieldStart >= 0) {
            const QString content = text.mid(fieldStart + 2, i - fieldStart - 2);
            const int slash = content.indexOf(QLatin1Char('/'));
            const int colon = content.indexOf(QLatin1Char(':'));
            const int backtick = content.indexOf(QLatin1Char('`'));

            QString name = content;
            QString regExpPart;
            QString functionName;
            bool regExpForm = false;
            // Whichever of slash and colon comes first decides the form, so a slash inside a
            // default text starts no expression. For "a:b/c" the name is "a" and there is no
            // expression.
            if (slash >= 0 && (colon < 0 || slash < colon)) {
                regExpForm = true;
                name = content.left(slash);
                regExpPart = content.mid(slash + 1);
            } else if (colon >= 0) {
                name = content.left(colon);
            } else if (backtick >= 0) {
                name = content.left(backtick);
                const int closing = content.indexOf(QLatin1Char('`'), backtick + 1);
                functionName = closing < 0 ? content.mid(backtick + 1)
                                           : content.mid(backtick + 1, closing - backtick - 1);
            }

            bool marked = false;
            const int at = name.indexOf(QLatin1Char('@'));
            if (at >= 0) {
                name = name.left(at);
                marked = true;
            }

            // A field with an unknown name stays in the text as written. It still counts as a
            // field just ended, so an opening right behind it gets a spacer. This test comes
            // first, so "cursor" too has to be a key of the map.
            if (!initialValues.contains(name)) {
                vDebug(ZazodDebugArea::General) << "unknown variable key:" << name;
                ++column;
                ++i;
                fieldStart = -1;
                fieldJustEnded = true;
                continue;
            }

            if (name == QLatin1String("cursor")) {
                // The field leaves no text behind, only a position. With several such fields the
                // last one wins.
                text.remove(fieldStart, i - fieldStart + 1);
                finalCursor = fieldCursor;
                i = fieldStart;
                literalStart = i;
                line = fieldCursor.line();
                column = fieldCursor.column();
                fieldStart = -1;
                fieldJustEnded = true;
                continue;
            }

            MirrorBehaviour behaviour;
            if (regExpForm)
                behaviour = regExpBehaviour(regExpPart);
            // A function is used only when no expression came out of the field, as an expression
            // takes precedence.
            if (behaviour.kind() == MirrorBehaviour::Clone && !functionName.isEmpty())
                behaviour = MirrorBehaviour(m_templateScript, functionName, this);

            const QString value = initialValues.value(name);
            const QString shown = behaviour.getMirrorString(value);
            // The field shrinks or grows to the shown text. A shown text with line breaks moves
            // line as well, which is why the end is computed from the field's start.
            text.replace(fieldStart, i - fieldStart + 1, shown);
            const Penna::Cursor shownEnd = endOfText(fieldCursor, shown);
            i = fieldStart + shown.length();
            literalStart = i;
            line = shownEnd.line();
            column = shownEnd.column();

            // A "%{" field whose value differs from its name is finished here as plain text, with
            // no range and no mirroring. It becomes editable only when the value is the name
            // itself, as in "%{type}" with the value "type"; a "${" field is kept in either case.
            if (dollarField || value == name) {
                if (!names.contains(name))
                    names.append(name);
                // The editable occurrence is the first of the list: the first
                // in the text, or the last one marked with "@".
                QVector<Occurrence> &list = occurrences[name];
                // The behaviour is kept for each occurrence, as the same name may be shown in a
                // different form in different places.
                const Occurrence occurrence{Penna::Range(fieldCursor, shownEnd), behaviour};
                if (marked)
                    list.prepend(occurrence);
                else
                    list.append(occurrence);
            }
            fieldStart = -1;
            fieldJustEnded = true;
            continue;
        }

        ++column;
        ++i;
        fieldJustEnded = false;
    }

    Penna::Cursor finalPosition(line, column);
    // A template that ends in a field would have its final position at the field's end. Typing
    // there would then count as typing at the final position, which ends editing in
    // slotTextChanged, so a space keeps the two apart.
    if (fieldJustEnded && !finalCursor.isValid()) {
        text.append(QLatin1Char(' '));
        spacers.append(Penna::Range(line, column, line, column + 1));
        finalPosition = Penna::Cursor(line, column + 1);
    }

    doc()->replaceText(m_wholeTemplateRange->toRange(), text, false);
    m_view->updateView(true);
    // Created after the replacement, so that the replacement cannot shift it. It moves behind text
    // typed at it, which slotTextChanged relies on to notice such typing.
    m_finalCursor = doc()->newMovingCursor(finalCursor.isValid() ? finalCursor : finalPosition,
                                           Penna::MovingCursor::MoveOnInsert);

    buildRanges(names, occurrences, spacers);
}

void ZazodTemplateHandler::buildRanges(const QStringList &names, const QHash<QString, QVector<Occurrence>> &occurrences,
                                       const QVector<Penna::Range> &spacers)
{
    ZazodDocument *document = doc();

    if (!names.isEmpty()) {
        ZazodRendererConfig *config = m_view->renderer()->config();
        Penna::Attribute::Ptr editable = getAttribute(config->templateEditablePlaceholderColor(), 255);
        // The caret being inside the range switches the field to the focused colour, without any
        // work in this class.
        editable->setDynamicAttribute(Penna::Attribute::ActivateCaretIn,
                                      getAttribute(config->templateFocusedEditablePlaceholderColor(), 255));
        Penna::Attribute::Ptr mirror = getAttribute(config->templateNotEditablePlaceholderColor(), 255);
        m_wholeTemplateRange->setAttribute(getAttribute(config->templateBackgroundColor(), 200));

        for (const QString &name : names) {
            const QVector<Occurrence> &list = occurrences.value(name);
            // The parent lies over the editable occurrence. With a single occurrence it is the
            // field itself; with several it serves to look the name up, and the children carry the
            // attributes.
            Penna::MovingRange *parent = document->newMovingRange(list.first().range, ExpandBoth,
                                                                  Penna::MovingRange::AllowEmpty);
            if (list.size() == 1) {
                parent->setAttribute(editable);
                m_uneditedRanges.append(parent);
                m_masterRanges.append(parent);
            } else {
                QList<Penna::MovingRange *> &children = m_templateRangesChildren[parent];
                // Runs from last to first, so the editable occurrence ends up last among the
                // children. Code that needs it must look in m_masterRanges and not take the first
                // child.
                for (int k = list.size() - 1; k >= 0; --k) {
                    Penna::MovingRange *child = document->newMovingRange(list.at(k).range, ExpandBoth,
                                                                         Penna::MovingRange::AllowEmpty);
                    children.append(child);
                    m_templateRangesChildToParent.insert(child, parent);
                    if (k == 0) {
                        child->setAttribute(editable);
                        m_uneditedRanges.append(child);
                        m_masterRanges.append(child);
                    } else {
                        child->setAttribute(mirror);
                        // Only mirrors get a behaviour here; the editable occurrence holds what
                        // the user types.
                        m_mirrorBehaviours.insert(child, list.at(k).behaviour);
                    }
                }
            }
            m_templateRanges.append(parent);
        }
    }

    Penna::Attribute::Ptr spacer(new Penna::Attribute());
    spacer->setFontFamily(QStringLiteral("fixed"));
    spacer->setFontPointSize(1);
    spacer->setFontStrikeOut(true);
    spacer->setFontOverline(true);
    spacer->setUnderlineStyle(QTextCharFormat::SingleUnderline);
    for (const Penna::Range &range : spacers) {
        // Spacers do not expand, so text typed next to one is not removed along with it.
        Penna::MovingRange *spacerRange = document->newMovingRange(range, Penna::MovingRange::DoNotExpand,
                                                                   Penna::MovingRange::AllowEmpty);
        spacerRange->setAttribute(spacer);
        m_spacers.append(spacerRange);
    }

    if (names.isEmpty())
        return;

    // Names stand in order of first appearance, but an occurrence marked "@" may lie further down.
    // In "${a} ${b} ${a@}" the list is built as a, b while the editable places follow as b, a.
    // Wrapping in jumpToRange takes the first and last entry and needs document order.
    std::stable_sort(m_masterRanges.begin(), m_masterRanges.end(),
                     [](const Penna::MovingRange *a, const Penna::MovingRange *b) {
                         return a->start().toCursor() < b->start().toCursor();
                     });

    setCurrentRange(m_templateRanges.first());

    // Runs each editable field through the normal change path once, so the mirrors start out
    // derived from its shown text. The flag skips the checks that could end editing and keeps the
    // fields marked as unedited.
    m_initialPass = true;
    for (Penna::MovingRange *master : qAsConst(m_masterRanges))
        slotTextChanged(document, master->toRange());
    m_initialPass = false;
}

// ---------------------------------------------------------------- navigation

bool ZazodTemplateHandler::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        // The work was done on the shortcut override that came first.
        if ((keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) && !m_view->isCompletionActive())
            return true;
    } else if (event->type() == QEvent::ShortcutOverride) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Return && (keyEvent->modifiers() & Qt::AltModifier)) {
            keyEvent->accept();
            // The jump needs the final cursor and so comes before the cleanup. The cleanup deletes
            // this handler, so nothing but the return may follow.
            jumpToFinalCursorPosition();
            cleanupAndExit();
            return true;
        }
        if (key == Qt::Key_Tab && !m_view->isCompletionActive()) {
            keyEvent->accept();
            if (keyEvent->modifiers() & Qt::ShiftModifier)
                jumpToPreviousRange();
            else
                jumpToNextRange();
            return true;
        }
        // With a selection, Escape is passed on, and only an Escape without one leaves the
        // template.
        if (key == Qt::Key_Escape && !m_view->selection()) {
            keyEvent->accept();
            jumpToFinalCursorPosition();
            cleanupAndExit();
            return true;
        }
        if (key == Qt::Key_Backtab && !m_view->isCompletionActive()) {
            keyEvent->accept();
            jumpToPreviousRange();
            return true;
        }
    }
    return QObject::eventFilter(object, event);
}

void ZazodTemplateHandler::jumpToNextRange()
{
    jumpToRange(true);
}

void ZazodTemplateHandler::jumpToPreviousRange()
{
    jumpToRange(false);
}

void ZazodTemplateHandler::jumpToRange(bool forward)
{
    if (m_masterRanges.isEmpty())
        return;
    // Fields starting at columns 2 and 10, cursor at 12: forward finds nothing and goes to the
    // final position, backward goes to 10, the start of the field the cursor is in. From 10
    // backward goes to 2, and from 2 to the final position.
    const Penna::Cursor cursor = m_view->cursorPosition();
    // From the final position Tab wraps to the first field, Shift+Tab to the last.
    if (m_finalCursor && cursor == m_finalCursor->toCursor()) {
        setCurrentRange(forward ? m_masterRanges.first() : m_masterRanges.last());
        return;
    }
    // The nearest field start strictly after (or before) the cursor; of
    // equal starts the first in the list.
    Penna::MovingRange *found = nullptr;
    for (Penna::MovingRange *range : qAsConst(m_masterRanges)) {
        const Penna::Cursor start = range->start().toCursor();
        const bool beyond = forward ? start > cursor : start < cursor;
        if (beyond && (!found || (forward ? start < found->start().toCursor() : start > found->start().toCursor())))
            found = range;
    }
    if (!found) {
        jumpToFinalCursorPosition();
        return;
    }
    // Hands over the parent where there is one, and setCurrentRange finds the editable child
    // again. A field with one occurrence has no parent and is passed itself.
    setCurrentRange(m_templateRangesChildToParent.value(found, found));
}

void ZazodTemplateHandler::setCurrentRange(Penna::MovingRange *range)
{
    // Takes a parent or a field with one occurrence. For a parent the editable child is used,
    // since m_uneditedRanges holds that child and not the parent.
    const auto children = m_templateRangesChildren.constFind(range);
    if (children != m_templateRangesChildren.constEnd() && !children->isEmpty()) {
        Penna::MovingRange *editable = nullptr;
        for (Penna::MovingRange *child : *children) {
            if (m_masterRanges.contains(child)) {
                editable = child;
                break;
            }
        }
        range = editable ? editable : children->first();
    }
    // An edited field only gets the cursor; what was selected before goes.
    if (m_uneditedRanges.contains(range))
        m_view->setSelection(range->toRange());
    else if (m_view->selection())
        m_view->setSelection(Penna::Range::invalid());
    m_view->setCursorPosition(range->start().toCursor());
    m_lastCaretPosition = range->start().toCursor();
}

void ZazodTemplateHandler::jumpToFinalCursorPosition()
{
    // A user who has moved the cursor out of the template is not pulled back into it.
    if (m_wholeTemplateRange && !customContains(m_wholeTemplateRange, m_view->cursorPosition()))
        return;
    if (!m_finalCursor)
        return;
    m_view->setSelection(Penna::Range::invalid());
    m_view->setCursorPosition(m_finalCursor->toCursor());
}

void ZazodTemplateHandler::setupEventHandler(Penna::View *view)
{
    // Key events go to the widget that holds the focus, so the filter must sit on the proxy where
    // there is one. Qt drops the filter itself when the handler is destroyed.
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    target->installEventFilter(this);
}

void ZazodTemplateHandler::slotViewCreated(Penna::Document *, Penna::View *view)
{
    setupEventHandler(view);
}

void ZazodTemplateHandler::setEditWithUndo(bool enabled)
{
    // Read by slotTextChanged, which ignores changes of a running edit while this is false.
    m_editWithUndo = enabled;
}

// ---------------------------------------------------------------- mirroring

void ZazodTemplateHandler::slotTextChanged(Penna::Document *, const Penna::Range &oldRange)
{
    // The replacements in syncMirroredRanges are reported here too; without this test they would
    // start another round of mirroring.
    if (m_isMirroring)
        return;
    if (!m_initialPass) {
        // Input-method composition runs with the undo manager inactive.
        if (!m_editWithUndo && doc()->isEditRunning())
            return;
        if (oldRange.isEmpty())
            return;

        // The setup pass is no edit of the user's: it never ends editing.
        if (m_wholeTemplateRange->isEmpty() || oldRange.end() == m_finalCursor->toCursor()
            || !m_wholeTemplateRange->toRange().contains(oldRange.start())) {
            cleanupAndExit();
            return;
        }
    }

    // Looks for the occurrence that was changed. It usually is the first child that contains the
    // start of the change; the search goes on only where that child ends exactly with the change,
    // since a touching neighbour may then own the new text.
    Penna::MovingRange *baseRange = nullptr;
    Penna::MovingRange *leftAdjacentRange = nullptr;
    for (Penna::MovingRange *parent : qAsConst(m_templateRanges)) {
        if (customContains(parent, oldRange.start())) {
            const auto children = m_templateRangesChildren.constFind(parent);
            if (children == m_templateRangesChildren.constEnd()) {
                // A field with one occurrence has nothing to mirror; the change only marks it as
                // edited, so that a later jump no longer selects it.
                if (!m_initialPass)
                    m_uneditedRanges.removeOne(parent);
                continue;
            }
            if (!baseRange) {
                for (Penna::MovingRange *child : *children) {
                    if (customContains(child, oldRange.start())) {
                        baseRange = child;
                        break;
                    }
                }
                if (!baseRange)
                    continue;
                if (baseRange->end().toCursor() != oldRange.end())
                    break;
                if (baseRange->isEmpty() || baseRange->toRange() == oldRange)
                    break;
                // The change may also have reached an occurrence that starts
                // where the change starts.
                continue;
            }
            // Left field 4 to 7, right field 7 to 9, one character typed at 7: both expand, to 4
            // to 8 and 7 to 10. The right one starts where the change starts and covers it, so it
            // becomes the base.
            for (Penna::MovingRange *child : *children) {
                if (child->start().toCursor() == oldRange.start() && child->end().toCursor() >= oldRange.end()) {
                    leftAdjacentRange = baseRange;
                    baseRange = child;
                    break;
                }
            }
            break;
        } else if (baseRange) {
            break;
        }
    }

    if (!baseRange)
        return;
    if (!m_initialPass)
        m_uneditedRanges.removeOne(baseRange);
    // Gives the shared text to the right field alone: in the example above the left one goes back
    // to 4 to 7. Otherwise it would carry the foreign character into its next mirroring.
    if (leftAdjacentRange)
        leftAdjacentRange->setRange(leftAdjacentRange->start().toCursor(), oldRange.start());
    syncMirroredRanges(baseRange);
}

void ZazodTemplateHandler::syncMirroredRanges(Penna::MovingRange *range)
{
    // A field with one occurrence has no parent, and the call ends here.
    Penna::MovingRange *parent = m_templateRangesChildToParent.value(range);
    if (!parent)
        return;

    ZazodDocument *document = doc();
    m_isMirroring = true;
    document->editStart();
    // Read once before the loop, so that every mirror is derived from the same text.
    const QString newText = document->text(range->toRange());
    for (Penna::MovingRange *child : m_templateRangesChildren.value(parent)) {
        if (child == range)
            continue;
        const auto behaviour = m_mirrorBehaviours.constFind(child);
        const QString mirrorText = behaviour == m_mirrorBehaviours.constEnd() ? newText
                                                                              : behaviour->getMirrorString(newText);
        // A mirror that already shows the right text is left alone, which saves a needless edit.
        if (document->text(child->toRange()) != mirrorText)
            document->replaceText(child->toRange(), mirrorText, false);
    }
    document->editEnd();
    m_isMirroring = false;
}

// ---------------------------------------------------------------- ending

void ZazodTemplateHandler::releaseRanges()
{
    // Called by cleanupAndExit and again by the destructor that follows it. The lists are cleared
    // and the pointers set to null, so the second run finds nothing to delete or remove.
    ZazodDocument *document = m_document;
    // The change signals go first: removing the spacers below edits the document and would
    // otherwise come back through slotTextChanged while the ranges are being deleted.
    disconnect(document, &Penna::Document::viewCreated, this, &ZazodTemplateHandler::slotViewCreated);
    disconnect(document, &Penna::Document::textInserted, this, &ZazodTemplateHandler::slotTextChanged);
    disconnect(document, qOverload<Penna::Document *, const Penna::Range &>(&Penna::Document::textRemoved), this,
               &ZazodTemplateHandler::slotTextChanged);

    for (Penna::MovingRange *parent : qAsConst(m_templateRanges)) {
        // Names with one occurrence have no entry here, and value gives an empty list for them.
        // The other lists cleared below hold the same pointers and own nothing more.
        qDeleteAll(m_templateRangesChildren.value(parent));
        delete parent;
    }
    m_templateRanges.clear();
    m_templateRangesChildren.clear();
    m_templateRangesChildToParent.clear();
    m_mirrorBehaviours.clear();
    m_masterRanges.clear();
    m_uneditedRanges.clear();

    if (!m_spacers.isEmpty()) {
        // The spaces can only be taken out of a document that still exists and can be written to;
        // otherwise just their ranges are deleted.
        const bool editable = !m_documentGoing && document->isReadWrite();
        if (editable)
            document->editStart();
        for (Penna::MovingRange *spacer : qAsConst(m_spacers)) {
            if (editable)
                document->removeText(spacer->toRange(), false);
            delete spacer;
        }
        if (editable)
            document->editEnd();
        m_spacers.clear();
    }

    delete m_wholeTemplateRange;
    m_wholeTemplateRange = nullptr;
    delete m_finalCursor;
    m_finalCursor = nullptr;
}

void ZazodTemplateHandler::cleanupAndExit()
{
    // Released before the test, so that an ending during construction also removes the spacers and
    // ranges at once.
    releaseRanges();
    if (m_constructing) {
        // The one who constructs the handler deletes it.
        m_ended = true;
        return;
    }
    delete this;
}
