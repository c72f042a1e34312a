/*
 * Turns a definition into numbered contexts and rules, runs them over text one line at a time, and
 * makes the attribute lists the resulting runs refer to. use() builds through makeContextList and
 * the last release() frees the result. doHighlight starts from the context stack stored in the
 * previous line and stores its own in the line, so lines are done from the top down. Attribute and
 * context numbers run on across embedded definitions, and owner maps lead from one back to its
 * definition's property bag. The work buffers are static and shared.
 */
#include "orvikhighlight.h"

#include "orvikdebugareas.h"
#include "orvikdefaultcolors.h"
#include "orvikhighlight_p.h"
#include "orvikhighlighthelpers.h"
#include "orvikhlmanager.h"
#include "orvikstyleform_p.h"
#include "orviksyntaxdocument.h"
#include "orviksyntaxmodelistitem.h"
#include "orviktextline.h"

#include "vdebug.h"
#include "vconfig.h"
#include "vconfiggroup.h"
#include "vlocalizedstring.h"
#include "vmessagebox.h"

#include <QApplication>
#include <QMap>
#include <QPointer>

#include <QVarLengthArray>

#include <algorithm>
#include <array>

// StdDelimiterTable indexes a 128-entry array with these characters, so one outside ASCII must not
// be added. Each character stands here once, which lets readGlobalKeywordConfig drop a weak
// delimiter by removing a single occurrence.
const QString ZazodHighlighting::stdDeliminator = QStringLiteral(" \t.():!+,-<=>%&*/;?[]^{|}~\\");

namespace
{
// The largest context number a stored stack can hold.
const int maxContextNumber = 32767;

// The deepest context stack: a push beyond it is not made, so that a
// definition pushing on every character or every empty line cannot make each
// line hold a longer copy than the last. A thousand nested substitutions of
// a shell script still nest.
const int maxStackDepth = 1024;

// Takes the place of the previous line when doHighlight gets none, so that the stack and the
// continue flag can be read without null tests.
const Zazod::TextLineData &dummyData()
{
    static const Zazod::TextLineData empty;
    return empty;
}

// One buffer serves all highlightings, so doHighlight must not be entered again while a line is in
// work, nor run on two threads at once. cachingItems is shared in the same way.
QVector<short> &workingStack()
{
    static QVector<short> stack;
    return stack;
}

// The rules whose match cache was filled during the current line.
QVarLengthArray<ZazodHlItem *, 256> &cachingItems()
{
    static QVarLengthArray<ZazodHlItem *, 256> items;
    return items;
}

// Membership in stdDeliminator, whose characters are all ASCII.
class StdDelimiterTable
{
public:
    StdDelimiterTable()
    {
        // The array's elements start uninitialized, so they are cleared before the delimiters are
        // set.
        bits.fill(false);
        for (const QChar c : ZazodHighlighting::stdDeliminator)
            bits[c.unicode()] = true;
    }
    // The range test comes first: a character such as U+00E9, 233, would otherwise read past the
    // 128 entries.
    bool contains(QChar c) const { return c.unicode() < 128 && bits[c.unicode()]; }

private:
    std::array<bool, 128> bits;
};

const StdDelimiterTable &stdDelimiters()
{
    static const StdDelimiterTable table;
    return table;
}

const ZazodHighlighting::HighlightPropertyBag &emptyBag()
{
    // Not const itself, because isEmptyLine casts the const away from the pattern list of
    // whichever bag it gets, and changing an object defined const is undefined.
    static ZazodHighlighting::HighlightPropertyBag bag;
    return bag;
}

// The owner of a number: the entry with the greatest key not above it, or
// the first entry when the number lies below every key.
QString ownerOf(const QMap<int, QString> &owners, int n)
{
    if (owners.isEmpty())
        return QString();
    // Walks back from the greatest key. With keys 0, 12 and 40 the number 15 passes over 40 and
    // gets the owner stored at 12; -1 passes over all three and gets the one at 0.
    auto it = owners.constEnd();
    while (it != owners.constBegin()) {
        --it;
        if (it.key() <= n)
            return it.value();
    }
    return owners.constBegin().value();
}

// How many regions a line has opened and not yet closed, by region number.
// Made on the first region rule that matches on a line.
class FoldingCounts
{
public:
    void end(int region)
    {
        // An end without an earlier begin on this line closes a region of some line above and is
        // not counted. So "} {" with region 1 leaves it open, as the end is ignored and the begin
        // counts 1, while "{ }" counts 1 and then 0.
        if (!created || region <= 0 || region >= int(counts.size()) || counts[region] == 0)
            return;
        if (--counts[region] == 0)
            --openRegions;
    }
    void begin(int region)
    {
        if (region <= 0 || region >= int(counts.size()))
            return;
        if (!created) {
            counts.fill(0);
            created = true;
        }
        // openRegions counts the region numbers in use, not the nesting: two begins of region 3
        // raise counts[3] to 2 but openRegions only to 1.
        if (counts[region]++ == 0)
            ++openRegions;
    }
    bool anyOpen() const { return openRegions > 0; }

private:
    // Holds no usable values until created is true, which spares the clearing on lines without
    // regions. Entry 0 stays unused, as 0 means no region.
    std::array<int, 128> counts;
    bool created = false;
    int openRegions = 0;
};
}

const QVector<short> &ZazodHighlightingPrivate::onlyDefaulContext()
{
    // Lines whose stack is just context 0 can all refer to this one buffer through Qt's implicit
    // sharing.
    static const QVector<short> stack(1, 0);
    return stack;
}

// ---------------------------------------------------------------------------

ZazodHighlighting::ZazodHighlighting(const ZazodSyntaxModeListItem *definition)
    : d(new ZazodHighlightingPrivate)
{
    // Nothing is read from a file here: the header fields come from the list item, and the
    // contexts follow with use() or ensureBuilt(). Without a list item the highlighting is None,
    // and its single context is made at once.
    d->delimiters = stdDeliminator;
    if (definition) {
        d->name = definition->name;
        d->translatedName = definition->translatedName;
        d->section = definition->section;
        d->hidden = definition->hidden;
        d->identifier = definition->identifier;
        d->version = definition->version;
        d->style = definition->style;
        d->author = definition->author;
        d->license = definition->license;
    } else {
        d->noHighlighting = true;
        d->name = QStringLiteral("None");
        d->translatedName = i18nc("Syntax highlighting", "None");
        makeNoneContext();
    }
}

ZazodHighlighting::~ZazodHighlighting()
{
    // cleanup() works through d and leaves the property bags alone, so it runs first, the bags are
    // deleted next and d goes last.
    cleanup();
    qDeleteAll(d->propertyBags);
    delete d;
}

void ZazodHighlighting::cleanup()
{
    qDeleteAll(d->contexts);
    d->contexts.clear();
    // The cache is keyed by context pointers and must go with the contexts; a later context at the
    // same address would otherwise find a stale number.
    d->dynamicContextCache.clear();
    // Including contexts hold the same rule pointers as the included ones, so rules are deleted
    // through allRules, where createZazodHlItem enters each one once.
    qDeleteAll(d->allRules);
    d->allRules.clear();
    d->attributeArrays.clear();
    d->itemDataAttributes.clear();
    // builtItemStyles, the owner maps and the property bags stay as they are; makeContextList
    // clears or refills them in the next build.
    d->nextContext = 0;
    d->staticContextCount = 0;
}

void ZazodHighlighting::makeNoneContext()
{
    d->hidden = false;
    auto *bag = new HighlightPropertyBag;
    bag->delimiters = stdDeliminator;
    bag->wordWrapDelimiters = stdDeliminator;
    // insert() replaces the pointer without deleting the old bag, so an earlier one is deleted
    // first; with none there, value() gives null and the delete does nothing.
    delete d->propertyBags.value(QStringLiteral("none"));
    d->propertyBags.insert(QStringLiteral("none"), bag);
    // Number 0 is the only key at this point, so ownerOf leads from whatever attribute or context
    // number to this bag.
    d->attributeOwners[0] = QStringLiteral("none");
    d->contextOwners[0] = QStringLiteral("none");
    d->contexts.append(new ZazodHlContext(QStringLiteral("None"), 0));
    d->nextContext = d->contexts.size();
    d->staticContextCount = d->contexts.size();
}

void ZazodHighlighting::init()
{
    if (d->noHighlighting)
        return;
    // ensureBuilt may have built the contexts before the first user came. makeContextList appends,
    // so contexts and attributes left over would shift the numbers of the new build.
    cleanup();
    makeContextList();
    // makeContextList sets noHighlighting when a definition cannot be loaded or has no contexts;
    // the highlighting then works on as None.
    if (d->noHighlighting)
        makeNoneContext();
}

void ZazodHighlighting::done()
{
    // None keeps its context after the last user, since init() returns early for it and would not
    // make it again.
    if (d->noHighlighting)
        return;
    cleanup();
}

void ZazodHighlighting::use()
{
    // Each use() needs one release(). The first builds and the last release() deletes, so context
    // pointers must not be kept past it.
    if (d->refCount == 0)
        init();
    ++d->refCount;
}

void ZazodHighlighting::release()
{
    // An extra release() is ignored: a count of -1 would keep the next use() from building, as
    // that happens at 0.
    if (d->refCount <= 0)
        return;
    --d->refCount;
    if (d->refCount == 0)
        done();
}

ZazodHlContext *ZazodHighlighting::contextNum(int n) const
{
    // Null comes back only when nothing is built. A number outside the list gives context 0, since
    // a stack stored in a line may still name a dynamic context that dropDynamicContexts has
    // deleted. With 40 contexts, both -1 and 57 give context 0.
    if (d->contexts.isEmpty())
        return nullptr;
    if (n < 0 || n >= d->contexts.size())
        return d->contexts.at(0);
    return d->contexts.at(n);
}

// ---------------------------------------------------------------------------

ZazodHlContext *ZazodHighlighting::generateContextStack(QVector<short> &stack,
                                                        const ZazodHlContextModification &modification, int &carriedTop)
{
    // Applies one switch to the stack and gives the context that is then current. carriedTop is
    // the highest stack position counted as carried over from the line before. When a pop uncovers
    // such a position, that context's own line-end switch, held back while it was covered, is
    // applied in the next round of the loop; a context entered on this line is returned as it is.
    ZazodHlContextModification current = modification;
    bool first = true;
    for (;;) {
        switch (current.kind) {
        case ZazodHlContextModification::Push:
        case ZazodHlContextModification::PopAndPush: {
            // A count larger than the stack empties it. With stack 0, 4 and one pop before target
            // 6 the result is 0, 6; context 0, uncovered for a moment, is not asked for its
            // line-end switch.
            const int pops =
                current.kind == ZazodHlContextModification::Push ? 0 : qBound(0, current.popCount, stack.size());
            stack.resize(stack.size() - pops);
            // The pops have been made by now, and the context left on top stays current. The bound
            // is above zero, so the stack has entries and last() is valid.
            if (stack.size() >= maxStackDepth) {
                reportOnce(d->depthReported, contextNum(stack.last()),
                           QStringLiteral("pushes contexts deeper than %1; the deeper ones are not entered")
                               .arg(maxStackDepth));
                return contextNum(stack.last());
            }
            stack.append(short(current.target));
            return contextNum(current.target);
        }
        // With stack 0, 5, 7 and carriedTop 2, one pop uncovers 5 at position 1 and carriedTop
        // becomes 1. If the line-end switch of 5 is a pop too, the next round leaves 0 alone on
        // the stack, and if context 0 stays at a line's end, it is returned.
        case ZazodHlContextModification::Pop: {
            const int pops = qBound(0, current.popCount, stack.size());
            stack.resize(stack.size() - pops);
            const int top = stack.size() - 1;
            if (carriedTop < top)
                return contextNum(stack.last());
            // Lowered along with the stack, so that a context pushed later at a higher position is
            // not taken for a carried one.
            carriedTop = top;
            if (stack.isEmpty())
                return contextNum(0);
            // A pop of nothing that keeps uncovering the same context would
            // never end.
            if (pops == 0 && !first)
                return contextNum(stack.last());
            ZazodHlContext *uncovered = contextNum(stack.last());
            current = uncovered->lineEndContext;
            first = false;
            continue;
        }
        default:
            return contextNum(stack.isEmpty() ? 0 : stack.last());
        }
    }
}

void ZazodHighlighting::reportOnce(bool &reported, const ZazodHlContext *context, const QString &what)
{
    if (reported)
        return;
    // The flag belongs to the highlighting, so a definition that reaches a bound on thousands of
    // lines logs one message. The context tells which definition it was, as that may be an
    // embedded one.
    reported = true;
    vWarning(ZazodDebugArea::General) << "syntax definition" << (context ? context->definitionId : d->identifier)
                                      << "of highlighting" << d->name << what;
}

int ZazodHighlighting::makeDynamicContext(ZazodHlContext *source, const QStringList &captures)
{
    // Clones are shared per source context and first capture: a second match with the same first
    // capture gets the number of the first clone, so the contexts do not grow with each match.
    const QPair<ZazodHlContext *, QString> key(source, captures.isEmpty() ? QString() : captures.first());
    const auto cached = d->dynamicContextCache.constFind(key);
    if (cached != d->dynamicContextCache.constEnd())
        return cached.value();

    const int number = d->contexts.size();
    // Stacks store numbers as short, and 32767 is the last that fits. On -1 the caller stays in
    // the source context.
    if (number > maxContextNumber) {
        vWarning(ZazodDebugArea::General) << "no context number left for another dynamic context in" << d->name;
        return -1;
    }
    d->contexts.append(source->clone(captures));
    d->nextContext = number + 1;
    d->dynamicContextCache.insert(key, short(number));
    if (ZazodHlManager *manager = ZazodHlManager::self())
        manager->incrementDynamicContexts();
    return number;
}

void ZazodHighlighting::dropDynamicContexts()
{
    // Deletes the clones and keeps the definitions' own contexts. The freed numbers are given out
    // again to later clones, so a line highlighted before must be highlighted anew before its
    // stored stack means anything.
    if (d->refCount == 0 || d->noHighlighting)
        return;
    for (int i = d->staticContextCount; i < d->contexts.size(); ++i)
        delete d->contexts.at(i);
    // The test keeps this from growing the list, which would fill it with null contexts.
    if (d->contexts.size() > d->staticContextCount)
        d->contexts.resize(d->staticContextCount);
    d->dynamicContextCache.clear();
    d->nextContext = d->staticContextCount;
}

// ---------------------------------------------------------------------------

void ZazodHighlighting::doHighlight(const Zazod::TextLineData *previous, Zazod::TextLineData *line,
                                    const Zazod::TextLineData *next, bool &stackChanged, int tabWidth,
                                    QVector<ContextChange> *changes)
{
    if (!line)
        return;
    // Cleared before the early return, so that a line keeps no runs from another highlighting when
    // this one has no contexts. stackChanged is left as the caller set it in that case.
    line->clearAttributes();
    line->clearMarkedAsFoldingStart();
    if (d->noHighlighting || d->contexts.isEmpty())
        return;

    const Zazod::TextLineData *prev = previous ? previous : &dummyData();
    // The working stack reuses one buffer from line to line; it is never
    // handed out, so pushes and pops do not allocate once it is big enough.
    QVector<short> &stack = workingStack();
    const QVector<short> &previousStack = prev->contextStack();
    // The elements are copied, as assigning the vector would share the previous line's buffer and
    // the first push or pop would have to detach from it.
    stack.resize(previousStack.size());
    std::copy(previousStack.constBegin(), previousStack.constEnd(), stack.begin());
    int carriedTop = -1;
    ZazodHlContext *context = nullptr;
    // An empty stack means context 0. On the first line it is entered fresh; after a real line its
    // line-end switch is due, because that line has ended.
    if (stack.isEmpty()) {
        if (!previous)
            context = contextNum(0);
        else
            context = generateContextStack(stack, contextNum(0)->lineEndContext, carriedTop);
    } else {
        context = contextNum(stack.last());
        carriedTop = stack.size() - 1;
        // The previous line ended in a line-continue rule, so the top context goes on without its
        // line-end switch. Putting carriedTop below it keeps the switch from being applied when a
        // later pop returns to it; the contexts underneath still get theirs.
        if (prev->hlLineContinue())
            carriedTop = stack.size() - 2;
        else
            context = generateContextStack(stack, context->lineEndContext, carriedTop);
    }

    const QString &text = line->text();
    const int len = text.length();
    // endLine() at the bottom is the counterpart, so no return may be added in between.
    ZazodHlBudget::startLine(len);
    // The line start counts as following a delimiter: the space is in stdDeliminator, so rules
    // that need a standard delimiter before them can match at column 0.
    QChar lastChar = QLatin1Char(' ');
    int firstChar = line->firstChar();
    // A negative answer becomes len, which offset does not exceed, so firstNonSpace rules are then
    // tried at each column.
    if (firstChar < 0)
        firstChar = len;

    // The delimiters of the definition that owns the current context.
    const ZazodHlContext *bagContext = nullptr;
    const QString *ownDelimiters = &stdDeliminator;
    auto updateDelimiters = [&]() {
        if (context == bagContext)
            return;
        // The contexts of one definition share its bag: only a switch into
        // another definition looks the bag up again.
        const bool sameDefinition = bagContext && context->definitionId == bagContext->definitionId;
        bagContext = context;
        if (sameDefinition)
            return;
        const HighlightPropertyBag *bag = d->propertyBags.value(context->definitionId);
        ownDelimiters = bag ? &bag->delimiters : &stdDeliminator;
    };
    updateDelimiters();

    // The delimiter tests are answered again only when the character before
    // the position or the definition changes.
    QChar stdTestedChar = QChar(0xFFFF);
    bool stdIsDelimiter = false;
    QChar ownTestedChar = QChar(0xFFFF);
    const QString *ownTestedDelimiters = nullptr;
    bool ownIsDelimiter = false;

    ZazodHlItem *lastMatched = nullptr;
    FoldingCounts folding;
    QVarLengthArray<ZazodHlItem *, 256> &caching = cachingItems();

    // Steps that consume nothing and do not shrink the stack are counted at
    // each position; past this bound one character is taken as it is, so
    // that rules switching back and forth without consuming cannot hold the
    // line forever.
    const int idleBound = qMax(1, d->contexts.size());
    int idleSteps = 0;

    // An empty line does not enter the loop below, so its own switch is made here, after the
    // line-end switch of the line above.
    if (len == 0 && context->hasLineEmptyContext)
        context = generateContextStack(stack, context->lineEmptyContext, carriedTop);

    ZazodHlContext *lastRecorded = nullptr;
    int offset = 0;
    // Counted so that the clock is asked on each 256th step only: steps & 255 is zero at 256, 512
    // and so on.
    unsigned steps = 0;
    while (offset < len) {
        // Past the line's budget the rest of the line takes the context's
        // attribute; the next line starts with a budget of its own.
        if (ZazodHlBudget::spent() || ((++steps & 255) == 0 && ZazodHlBudget::checkClock())) {
            reportOnce(d->budgetReported, context,
                       QStringLiteral("took longer than a line's budget; the rest of such a line is left plain"));
            // Attribute 0 gets no run of its own: text that no run covers counts as 0, which is
            // how isEmptyLine reads it.
            if (context->attribute > 0)
                line->addAttribute(Zazod::TextLineData::Attribute(offset, len - offset, short(context->attribute), 0));
            // The line was broken off, so no rule has ended it and it must not be marked as
            // continued.
            lastMatched = nullptr;
            break;
        }

        // Every step at column 0 is recorded, so that a reader sees each
        // context the line passes through before its first character.
        if (changes && (offset == 0 || context != lastRecorded)) {
            // The entry points at the context itself, so the list must not be read after the
            // contexts are deleted, dynamic ones included.
            changes->append(ContextChange{context, offset});
            lastRecorded = context;
        }

        // Compared after the step to tell a pop, which cannot go on forever, from a step that gets
        // nowhere.
        const int stackSizeBefore = stack.size();
        bool matched = false;
        // The first rule that matches wins, so the order in the context is the priority. context
        // may change inside the loop, but the loop is left right after, and the list being walked
        // is still that of the context before the switch.
        for (ZazodHlItem *rule : qAsConst(context->rules)) {
            // An offset equal to firstChar is allowed: in "  #if" such a rule is tried at 0, 1 and
            // 2 but not at 3.
            if (rule->firstNonSpace && offset > firstChar)
                continue;
            if (rule->column != -1 && rule->column != offset)
                continue;
            // Such a rule needs a delimiter in front of it, from the current definition's set or
            // from the standard one. With the standard set it is not tried at the i of "xif",
            // since x is no delimiter.
            if (!rule->startsAnywhere) {
                if (rule->startsAfterOwnDelimiter) {
                    // Comparing the pointers is enough, because ownDelimiters moves only when
                    // another definition's bag is chosen.
                    if (lastChar != ownTestedChar || ownDelimiters != ownTestedDelimiters) {
                        ownTestedChar = lastChar;
                        ownTestedDelimiters = ownDelimiters;
                        ownIsDelimiter = ownDelimiters->contains(lastChar);
                    }
                    if (!ownIsDelimiter)
                        continue;
                } else {
                    if (lastChar != stdTestedChar) {
                        stdTestedChar = lastChar;
                        stdIsDelimiter = stdDelimiters().contains(lastChar);
                    }
                    if (!stdIsDelimiter)
                        continue;
                }
            }

            // The answer is the offset behind the match. One not above offset means no match, so a
            // look-ahead rule too has to match at least one character.
            int end = rule->checkHgl(text, offset, len - offset);
            // Checked whatever the result, as cacheValid alone says whether there is something to
            // reset at the end of the line. cacheRegistered keeps a rule tried at many offsets
            // from being listed more than once.
            if (rule->cacheValid && !rule->cacheRegistered) {
                caching.append(rule);
                rule->cacheRegistered = true;
            }
            if (end <= offset)
                continue;

            if (!rule->lookAhead) {
                // The run and text.at(end - 1) below must stay inside the line, even if a rule
                // answers len + 1.
                end = qMin(end, len);
            } else {
                // Looking ahead consumes nothing, so offset stays. A switch to the context already
                // on top, after at most one pop, is passed over: the same rules would be tried at
                // the same place again.
                end = offset;
                const int top = stack.isEmpty() ? 0 : stack.last();
                if (rule->contextSwitch.popCount <= 1 && rule->contextSwitch.target == top)
                    continue;
            }

            // The switch comes before the choice of the attribute, so a rule without one of its
            // own takes that of the context it leads to: an opening quote looks like the string, a
            // closing quote like the context it returns to.
            context = generateContextStack(stack, rule->contextSwitch, carriedTop);
            if (context->dynamic) {
                // A dynamic context is a template: a clone made with the captures takes its place,
                // and the number on top of the stack is changed to match, so that the next line
                // starts in the clone. Without captures, or with no number left, the template
                // itself stays current.
                QStringList captures;
                rule->capturedTexts(captures);
                if (!captures.isEmpty()) {
                    const int number = makeDynamicContext(context, captures);
                    if (number >= 0) {
                        if (!stack.isEmpty())
                            stack.last() = short(number);
                        context = contextNum(number);
                    }
                }
            }
            updateDelimiters();

            // The end is counted before the begin, so that a rule carrying both, as for "} else
            // {", closes the region of an earlier line and leaves the new one open. In the other
            // order the begin would be cancelled at once.
            if (rule->endRegion)
                folding.end(-rule->endRegion);
            if (rule->beginRegion)
                folding.begin(rule->beginRegion);

            const int attribute = rule->usesContextAttribute ? context->attribute : rule->attribute;
            // An end region is recorded even with attribute 0 or for a look-ahead rule, where the
            // run has length 0, because the run carries the folding mark.
            if ((attribute > 0 && !rule->lookAhead) || rule->endRegion)
                line->addAttribute(
                    Zazod::TextLineData::Attribute(offset, end - offset, short(attribute), rule->endRegion));
            // The begin mark is an empty run behind the match, so it covers no text; coming after
            // the end mark, it keeps the runs in order of offset.
            if (rule->beginRegion)
                line->addAttribute(Zazod::TextLineData::Attribute(end, 0, short(attribute), rule->beginRegion));

            if (!rule->lookAhead) {
                lastChar = text.at(end - 1);
                offset = end;
            }
            lastMatched = rule;
            matched = true;
            break;
        }

        if (!matched) {
            lastMatched = nullptr;
            // A fallthrough switches the context without taking a character, so the new context's
            // rules see the same position. It counts as an idle step below unless it shrank the
            // stack.
            if (context->fallthrough) {
                context = generateContextStack(stack, context->fallthroughContext, carriedTop);
                updateDelimiters();
            } else {
                if (context->attribute > 0)
                    line->addAttribute(Zazod::TextLineData::Attribute(offset, 1, short(context->attribute), 0));
                lastChar = text.at(offset);
                ++offset;
                idleSteps = 0;
                continue;
            }
        }

        // A rule that took text starts the count anew. A step that shrank the stack is left out,
        // since pops run out by themselves. With three contexts the bound is 3, and the fourth
        // idle step at one place takes a character.
        if (matched && !lastMatched->lookAhead) {
            idleSteps = 0;
        } else if (stack.size() >= stackSizeBefore && ++idleSteps > idleBound) {
            if (context->attribute > 0)
                line->addAttribute(Zazod::TextLineData::Attribute(offset, 1, short(context->attribute), 0));
            lastChar = text.at(offset);
            ++offset;
            idleSteps = 0;
            lastMatched = nullptr;
        }
    }

    // Regions opened and closed within the line cancel out and do not make it a folding start.
    if (folding.anyOpen())
        line->markAsFoldingStartAttribute();

    // The next line starts from this stack, so stackChanged tells the caller whether the ground
    // the next line was built on has moved.
    const QVector<short> &stored = line->contextStack();
    if (stored == stack) {
        stackChanged = false;
    } else {
        stackChanged = true;
        // Reusing the shared vector or the previous line's lets many lines hold one buffer between
        // them. A new stack is copied from its elements, since the working buffer is overwritten
        // by the next line.
        const QVector<short> &onlyDefault = ZazodHighlightingPrivate::onlyDefaulContext();
        if (stack == onlyDefault)
            line->setContextStack(onlyDefault);
        else if (stack == prev->contextStack())
            line->setContextStack(prev->contextStack());
        else
            line->setContextStack(QVector<short>(stack.constBegin(), stack.constEnd()));
    }

    // Only the rule that took the end of the line counts: lastMatched is cleared whenever plain
    // text is taken. An empty line has none and so ends a continuation.
    line->setHlLineContinue(lastMatched && lastMatched->lineContinue());

    // Indentation decides only where no region was left open, and only if the own definition asks
    // for it; a tabWidth of 0 or less turns it off.
    if (tabWidth > 0 && d->foldingIndentationSensitive && !line->markedAsFoldingStartAttribute()) {
        bool forbidden = false;
        // A context anywhere on the stack can forbid it, not just the one on top.
        for (int i = stack.size() - 1; i >= 0; --i) {
            if (contextNum(stack.at(i))->noIndentationBasedFolding) {
                forbidden = true;
                break;
            }
        }
        // Both lines must have content. With depths 4 and 8 this line becomes a folding start;
        // with 4 and 4, or without a next line, it does not.
        if (!forbidden && next && !isEmptyLine(line) && !isEmptyLine(next)
            && line->indentDepth(tabWidth) < next->indentDepth(tabWidth))
            line->markAsFoldingStartIndentation();
    }

    // The caches hold for this line's text only. The list is static and outlives the highlighting,
    // so no rule may stay in it: cleanup() could delete that rule before another line is done.
    for (ZazodHlItem *rule : caching) {
        rule->cacheValid = false;
        rule->cacheRegistered = false;
    }
    caching.resize(0);
    ZazodHlBudget::endLine();
}

bool ZazodHighlighting::isEmptyLine(const Zazod::TextLineData *line) const
{
    const QString &text = line->text();
    if (text.isEmpty())
        return true;

    // Finds the attribute at column 0, which decides whose patterns apply. The runs are in order
    // of offset, so one starting later ends the search; empty runs, such as begin marks, cover no
    // column and are passed over.
    int attribute = 0;
    for (const Zazod::TextLineData::Attribute &run : line->attributesList()) {
        if (run.offset > 0)
            break;
        if (run.offset + run.length > 0) {
            attribute = run.attributeValue;
            break;
        }
    }

    // Matching only updates a pattern's last-match state; the bag itself is
    // the highlighting's own, so matching in place spares a copy per line.
    auto &patterns = const_cast<QLinkedList<QRegExp> &>(bagForAttribute(attribute).emptyLinePatterns);
    for (QRegExp &pattern : patterns) {
        // The pattern has to match the whole text: a pattern "#" does not make the line "# note"
        // empty.
        if (pattern.exactMatch(text))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------

const ZazodHighlighting::HighlightPropertyBag &ZazodHighlighting::bagForAttribute(int attribute) const
{
    // Falls back to the shared empty bag when no definition owns the number, so callers need no
    // null test. The reference is to the stored bag, and a rebuild refills that same object.
    const HighlightPropertyBag *bag = d->propertyBags.value(hlKeyForAttrib(attribute));
    return bag ? *bag : emptyBag();
}

QString ZazodHighlighting::hlKeyForAttrib(int attribute) const
{
    // A definition's attribute numbers are consecutive, and attributeOwners holds only the first
    // of them.
    return ownerOf(d->attributeOwners, attribute);
}

QString ZazodHighlighting::hlKeyForContext(int context) const
{
    return ownerOf(d->contextOwners, context);
}

int ZazodHighlighting::attribute(int context) const
{
    const ZazodHlContext *c = contextNum(context);
    return c ? c->attribute : 0;
}

QString ZazodHighlighting::getCommentStart(int attribute) const
{
    return bagForAttribute(attribute).multiLineStart;
}

QString ZazodHighlighting::getCommentEnd(int attribute) const
{
    return bagForAttribute(attribute).multiLineEnd;
}

QString ZazodHighlighting::getCommentSingleLineStart(int attribute) const
{
    return bagForAttribute(attribute).singleLineStart;
}

int ZazodHighlighting::getCommentSingleLinePosition(int attribute) const
{
    // 1 when the definition says "afterwhitespace", else 0.
    return bagForAttribute(attribute).singleLinePosition;
}

signed char ZazodHighlighting::commentRegion(int attribute) const
{
    // addToContextList has replaced the region's name by its number, so "3" gives 3. An empty text
    // does not convert and gives 0, no region. The numbers end at 127, so the cast keeps the
    // value.
    bool ok = false;
    const short region = bagForAttribute(attribute).multiLineRegion.toShort(&ok);
    return ok ? static_cast<signed char>(region) : 0;
}

bool ZazodHighlighting::canComment(int startAttribute, int endAttribute) const
{
    // Both ends must lie in the same definition, as the markers come from its bag. A single-line
    // marker is enough, or a complete multi-line pair; a start marker without an end marker is
    // not.
    const QString owner = hlKeyForAttrib(startAttribute);
    if (owner != hlKeyForAttrib(endAttribute))
        return false;
    const HighlightPropertyBag *bag = d->propertyBags.value(owner);
    if (!bag)
        return false;
    return (!bag->multiLineStart.isEmpty() && !bag->multiLineEnd.isEmpty()) || !bag->singleLineStart.isEmpty();
}

bool ZazodHighlighting::isInWord(QChar c, int attribute) const
{
    // Whitespace and quotes do not belong to a word, even if a definition has taken them out of
    // its delimiters.
    if (c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`'))
        return false;
    return !bagForAttribute(attribute).delimiters.contains(c);
}

bool ZazodHighlighting::canBreakAt(QChar c, int attribute) const
{
    // Quotes are refused even when the definition lists them among its wrap delimiters.
    if (c == QLatin1Char('"') || c == QLatin1Char('\''))
        return false;
    return bagForAttribute(attribute).wordWrapDelimiters.contains(c);
}

QLinkedList<QRegExp> ZazodHighlighting::emptyLines(int attribute) const
{
    return bagForAttribute(attribute).emptyLinePatterns;
}

const QHash<QString, QChar> &ZazodHighlighting::getCharacterEncodings(int attribute) const
{
    return bagForAttribute(attribute).encodedToChar;
}

const QHash<QString, QChar> &ZazodHighlighting::characterEncodings(int attribute) const
{
    return bagForAttribute(attribute).encodedToChar;
}

const ZazodPrefixStore &ZazodHighlighting::getCharacterEncodingsPrefixStore(int attribute) const
{
    return bagForAttribute(attribute).encodingPrefixes;
}

const QHash<QChar, QString> &ZazodHighlighting::getReverseCharacterEncodings(int attribute) const
{
    return bagForAttribute(attribute).charToEncoded;
}

int ZazodHighlighting::getEncodedCharactersInsertionPolicy(int attribute) const
{
    return bagForAttribute(attribute).encodingInsertionPolicy;
}

void ZazodHighlighting::addCharacterEncoding(const QString &key, const QString &encoding, QChar c)
{
    // The key is a definition's identifier, and one without a bag is ignored. All three stores
    // have to be filled together, as readSpellCheckingConfig does.
    HighlightPropertyBag *bag = d->propertyBags.value(key);
    if (!bag)
        return;
    bag->encodingPrefixes.addPrefix(encoding);
    bag->encodedToChar[encoding] = c;
    bag->charToEncoded[c] = encoding;
}

QStringList ZazodHighlighting::getEmbeddedHighlightingModes() const
{
    QStringList modes = d->embeddedModes;
    modes.removeAll(d->name);
    return modes;
}

// ---------------------------------------------------------------------------

bool ZazodHighlighting::noHighlighting() const
{
    return d->noHighlighting;
}

QString ZazodHighlighting::name() const
{
    return d->name;
}

QString ZazodHighlighting::nameTranslated() const
{
    return d->translatedName;
}

QString ZazodHighlighting::section() const
{
    return d->section;
}

bool ZazodHighlighting::hidden() const
{
    return d->hidden;
}

QString ZazodHighlighting::version() const
{
    return d->version;
}

QString ZazodHighlighting::style() const
{
    return d->style;
}

QString ZazodHighlighting::author() const
{
    return d->author;
}

QString ZazodHighlighting::license() const
{
    return d->license;
}

QString ZazodHighlighting::getIdentifier() const
{
    return d->identifier;
}

// ---------------------------------------------------------------------------
// The general section of a definition.

ZazodHighlighting::HighlightPropertyBag *ZazodHighlightingPrivate::currentBag()
{
    // A reference to the map's slot, which is null when new, so the assignment below stores the
    // bag; the destructor deletes it.
    HighlightPropertyBag *&bag = propertyBags[currentDefinition];
    if (!bag)
        bag = new HighlightPropertyBag;
    return bag;
}

namespace
{
// The shared reader with the current definition loaded; null when it cannot be.
ZazodSyntaxDocument *loadedReader(const QString &definition)
{
    // All highlightings share one reader, which holds one definition at a time, so each read
    // function loads its definition again instead of relying on what was loaded last.
    ZazodHlManager *manager = ZazodHlManager::self();
    ZazodSyntaxDocument *reader = manager ? manager->syntaxReader() : nullptr;
    if (!reader || !reader->setIdentifier(definition))
        return nullptr;
    return reader;
}
}

void ZazodHighlighting::readCommentConfig()
{
    HighlightPropertyBag *bag = d->currentBag();
    QString singleLineStart;
    int singleLinePosition = 0;
    QString multiLineStart;
    QString multiLineEnd;
    QString multiLineRegion;

    if (ZazodSyntaxDocument *reader = loadedReader(d->currentDefinition)) {
        ZazodSyntaxContextData *data = reader->getGroupInfo(QStringLiteral("general"), QStringLiteral("comment"));
        while (reader->nextGroup(data)) {
            const QString name = reader->groupData(data, QStringLiteral("name"));
            if (name == QLatin1String("singleLine")) {
                singleLineStart = reader->groupData(data, QStringLiteral("start"));
                singleLinePosition = reader->groupData(data, QStringLiteral("position"))
                                             == QLatin1String("afterwhitespace")
                                         ? 1
                                         : 0;
            } else if (name == QLatin1String("multiLine")) {
                multiLineStart = reader->groupData(data, QStringLiteral("start"));
                multiLineEnd = reader->groupData(data, QStringLiteral("end"));
                multiLineRegion = reader->groupData(data, QStringLiteral("region"));
            }
        }
        reader->freeGroupInfo(data);
    }

    // Stored even if the definition could not be loaded, so nothing from an earlier read stays in
    // the bag. multiLineRegion is still the region's name here; addToContextList turns it into a
    // number once the rules are read.
    bag->singleLineStart = singleLineStart;
    bag->singleLinePosition = singleLinePosition;
    bag->multiLineStart = multiLineStart;
    bag->multiLineEnd = multiLineEnd;
    bag->multiLineRegion = multiLineRegion;
}

void ZazodHighlighting::readEmptyLineConfig()
{
    QLinkedList<QRegExp> patterns;
    if (ZazodSyntaxDocument *reader = loadedReader(d->currentDefinition)) {
        ZazodSyntaxContextData *data = reader->getGroupInfo(QStringLiteral("general"), QStringLiteral("emptyLine"));
        while (reader->nextGroup(data)) {
            const QString pattern = reader->groupData(data, QStringLiteral("regexpr"));
            // The word "true", in upper or lower case, makes the match case-sensitive; with the
            // attribute missing it is not.
            const bool sensitive = reader->groupData(data, QStringLiteral("casesensitive")).toUpper()
                                   == QLatin1String("TRUE");
            patterns.append(QRegExp(pattern, sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive));
        }
        reader->freeGroupInfo(data);
    }
    d->currentBag()->emptyLinePatterns = patterns;
}

void ZazodHighlighting::readGlobalKeywordConfig()
{
    // Starts from the standard set, takes the weak delimiters out and then appends the additional
    // ones, so a character listed as both ends up a delimiter. Weak "-" and additional "#" give
    // the standard set without the minus, followed by the number sign. Must run before
    // readWordWrapConfig and before the rules are made, as both use the result.
    d->delimiters = stdDeliminator;
    ZazodSyntaxDocument *reader = loadedReader(d->currentDefinition);
    ZazodSyntaxContextData *data = reader ? reader->getConfig(QStringLiteral("general"), QStringLiteral("keywords"))
                                          : nullptr;
    if (!data) {
        // Without the element keywords are case-sensitive and the standard delimiters stay whole.
        d->keywordsCaseSensitive = true;
        d->weakDelimiters.clear();
    } else {
        d->keywordsCaseSensitive = ZazodSyntaxDocument::readFlag(
            reader->groupItemData(data, QStringLiteral("casesensitive")));
        d->weakDelimiters = reader->groupItemData(data, QStringLiteral("weakDeliminator"));
        for (const QChar c : qAsConst(d->weakDelimiters)) {
            const int at = d->delimiters.indexOf(c);
            if (at >= 0)
                d->delimiters.remove(at, 1);
        }
        const QString additional = reader->groupItemData(data, QStringLiteral("additionalDeliminator"));
        if (!additional.isEmpty())
            d->delimiters += additional;
        reader->freeGroupInfo(data);
    }
    d->currentBag()->delimiters = d->delimiters;
}

void ZazodHighlighting::readWordWrapConfig()
{
    // Without a keywords element the standard set stays. An element without the attribute gives
    // the definition's own delimiters, and a given attribute replaces the set entirely.
    QString wordWrap = stdDeliminator;
    ZazodSyntaxDocument *reader = loadedReader(d->currentDefinition);
    ZazodSyntaxContextData *data = reader ? reader->getConfig(QStringLiteral("general"), QStringLiteral("keywords"))
                                          : nullptr;
    if (data) {
        wordWrap = reader->groupItemData(data, QStringLiteral("wordWrapDeliminator"));
        if (wordWrap.isEmpty())
            wordWrap = d->delimiters;
        reader->freeGroupInfo(data);
    }
    d->currentBag()->wordWrapDelimiters = wordWrap;
}

void ZazodHighlighting::readIndentationConfig()
{
    // Cleared first, because nothing below sets it when the element is missing.
    d->indentationMode.clear();
    ZazodSyntaxDocument *reader = loadedReader(d->currentDefinition);
    ZazodSyntaxContextData *data = reader ? reader->getConfig(QStringLiteral("general"), QStringLiteral("indentation"))
                                          : nullptr;
    if (data) {
        d->indentationMode = reader->groupItemData(data, QStringLiteral("mode"));
        reader->freeGroupInfo(data);
    }
}

void ZazodHighlighting::readFoldingConfig()
{
    d->foldingIndentationSensitive = false;
    ZazodSyntaxDocument *reader = loadedReader(d->currentDefinition);
    ZazodSyntaxContextData *data = reader ? reader->getConfig(QStringLiteral("general"), QStringLiteral("folding"))
                                          : nullptr;
    if (data) {
        d->foldingIndentationSensitive = ZazodSyntaxDocument::readFlag(
            reader->groupItemData(data, QStringLiteral("indentationsensitive")));
        reader->freeGroupInfo(data);
    }
}

// Without a configuration element the policy stays what a fresh bag holds:
// 0, encode always.
void ZazodHighlighting::readSpellCheckingConfig()
{
    HighlightPropertyBag *bag = d->currentBag();
    ZazodSyntaxDocument *reader = loadedReader(d->currentDefinition);
    if (!reader)
        return;

    static const QRegExp lineBreak(QStringLiteral("[\\n\\r]"));
    ZazodSyntaxContextData *data = reader->getGroupInfo(QStringLiteral("spellchecking"), QStringLiteral("encoding"));
    while (reader->nextGroup(data)) {
        QString encoded = reader->groupData(data, QStringLiteral("string"));
        const QString character = reader->groupData(data, QStringLiteral("char"));
        const bool ignored = ZazodSyntaxDocument::readFlag(reader->groupData(data, QStringLiteral("ignored")));
        // An entry needs an encoded form, and also a character unless it is marked as ignored.
        if (encoded.isEmpty() || (character.isEmpty() && !ignored))
            continue;
        encoded.replace(lineBreak, QStringLiteral("<\\n|\\r>"));
        // QChar(0) marks a form that stands for no character. All ignored entries share it, so
        // charToEncoded keeps just the last of them.
        const QChar c = (!character.isEmpty() && !ignored) ? character.at(0) : QChar(0);
        bag->encodingPrefixes.addPrefix(encoded);
        // A later entry with the same form, or the same character, wins.
        bag->encodedToChar[encoded] = c;
        bag->charToEncoded[c] = encoded;
    }
    reader->freeGroupInfo(data);

    if (ZazodSyntaxContextData *config = reader->getConfig(QStringLiteral("spellchecking"),
                                                           QStringLiteral("configuration"))) {
        // An element whose policy is missing or unknown gives 2, unlike a missing element.
        const QString policy = reader->groupItemData(config, QStringLiteral("encodingReplacementPolicy")).toLower();
        if (policy == QLatin1String("encodewhenpresent"))
            bag->encodingInsertionPolicy = 1;
        else if (policy == QLatin1String("encodealways"))
            bag->encodingInsertionPolicy = 0;
        else
            bag->encodingInsertionPolicy = 2;
        reader->freeGroupInfo(config);
    }
}

QString ZazodHighlighting::indentation() const
{
    return d->indentationMode;
}

bool ZazodHighlighting::foldingIndentationSensitive() const
{
    return d->foldingIndentationSensitive;
}

bool ZazodHighlighting::keywordsCaseSensitive() const
{
    return d->keywordsCaseSensitive;
}

QString ZazodHighlighting::weakDeliminator() const
{
    return d->weakDelimiters;
}

QString ZazodHighlighting::deliminator() const
{
    return d->delimiters;
}

// ---------------------------------------------------------------------------
// The build from definition files.

namespace
{
// Entered into regionNames for each definition before its rules are read. In the first definition
// it takes position 0 and thus number 1, so the first region a rule names gets 2.
const QString topLevelRegion = QStringLiteral("!ZazodInternal_TopLevel!");

// Region numbers are signed 8-bit values: position + 1 must stay below 128.
const int maxRegionNames = 127;

// Whether text is a decimal integer that reads back unchanged ("07" is not).
bool isCanonicalInteger(const QString &text, int *value)
{
    // value is written on success only, so the caller's start value survives a failure. "+7" is
    // refused as well.
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || QString::number(v) != text)
        return false;
    *value = v;
    return true;
}

// Shows the messages of a finished build. Boxes are modal and run an event
// loop, so they wait for the next turn of the event loop, when no build is
// half done; they carry their texts only.
void showBuildMessages(const QList<ZazodHlBuildMessage> &messages)
{
    if (messages.isEmpty())
        return;
    // The lambda holds its own copy of the list, as it may run after the caller has returned.
    auto show = [messages]() {
        for (const ZazodHlBuildMessage &m : messages) {
            switch (m.kind) {
            case ZazodHlBuildMessage::Error:
                VMessageBox::error(QApplication::activeWindow(), m.text);
                break;
            case ZazodHlBuildMessage::Information:
                VMessageBox::information(QApplication::activeWindow(), m.text, QString(), QString());
                break;
            case ZazodHlBuildMessage::DetailedSorry:
                VMessageBox::detailedSorry(QApplication::activeWindow(), m.text, m.details, m.caption);
                break;
            }
        }
    };
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
    else
        show();
}
}

void ZazodHighlighting::addWarning(const QString &warning)
{
    // Collects the warnings of a whole build, which makeContextList shows together as the details
    // of one message.
    d->buildWarnings += warning;
}

void ZazodHighlighting::makeContextList()
{
    // A highlighting made from a header without a file (never one of the
    // registry's) has nothing to read; whoever made it gives it contexts.
    if (d->noHighlighting || d->identifier.isEmpty())
        return;

    // Works in two stages. First the own definition and each one reached from it are read into
    // contexts, with references to other definitions noted; when none is left unbuilt, the
    // references are resolved and included rules are copied. The lists needed only in between are
    // cleared at the end.
    ZazodHlManager *manager = ZazodHlManager::self();
    ZazodSyntaxDocument *reader = manager->syntaxReader();
    QStringList readerErrors;
    // Points at a local list, so it must be taken back before this method ends; no return may be
    // added on the way.
    reader->setErrorSink(&readerErrors);

    d->embeddedDefinitions.clear();
    d->embeddedModes.clear();
    d->unresolvedReferences.clear();
    d->regionNames.clear();
    d->contextNames.clear();
    d->buildWarnings.clear();
    d->regionLimitWarned = false;
    d->pendingMessages.clear();
    d->attributeOwners.clear();
    d->contextOwners.clear();
    d->builtItemStyles.clear();
    // The own definition is the only entry at first, so it is built first and its contexts and
    // attributes start at 0, the number contextNum falls back on.
    d->embeddedDefinitions.insert(d->name, ZazodEmbeddedHlInfo());
    d->nextContext = 0;
    d->staticContextCount = 0;

    bool failed = false;
    bool builtSomething = true;
    while (builtSomething && !failed) {
        builtSomething = false;
        // Definitions added while one is built are met in this pass when
        // their names sort after it, else in the next one.
        auto it = d->embeddedDefinitions.begin();
        while (it != d->embeddedDefinitions.end()) {
            // Kept as a copy, since the build may add definitions and the search then goes on from
            // this name.
            const QString name = it.key();
            if (!it.value().built) {
                QString path = name == d->name ? d->identifier : manager->identifierForName(name);
                if (path.isEmpty())
                    vDebug(ZazodDebugArea::Highlighting)
                        << "Unknown highlighting description referenced:" << name << "in" << d->identifier;
                // Context and attribute names are stored as "Definition:name", so equal names in
                // two definitions stay apart.
                d->namePrefix = name + QLatin1Char(':');
                // Set before the build, so a definition that refers back to itself, directly or
                // through another one, is not read twice.
                it.value().built = true;
                it.value().firstContext = d->nextContext;
                d->nextContext = addToContextList(path, d->nextContext);
                if (d->noHighlighting) {
                    failed = true;
                    break;
                }
                // The contexts so far come from definitions; the clones of makeDynamicContext
                // start at this number.
                d->staticContextCount = d->nextContext;
                builtSomething = true;
            }
            it = d->embeddedDefinitions.upperBound(name);
        }
    }

    // The reader's boxes come first, in the order it met the problems.
    QList<ZazodHlBuildMessage> readerMessages;
    for (const QString &error : qAsConst(readerErrors))
        readerMessages.append(ZazodHlBuildMessage{ZazodHlBuildMessage::Error, error, QString(), QString()});
    d->pendingMessages = readerMessages + d->pendingMessages;
    reader->setErrorSink(nullptr);

    if (!failed) {
        // The keys are addresses of switches inside contexts, rules and include rules, so this
        // must run while all of them are alive. A reference to a whole definition is the kind that
        // ends in a colon: "##Alerts" was noted as "Alerts:" and gets the first context of Alerts.
        for (auto it = d->unresolvedReferences.constBegin(); it != d->unresolvedReferences.constEnd(); ++it) {
            if (!it.value().endsWith(QLatin1Char(':')))
                continue;
            const auto target = d->embeddedDefinitions.constFind(it.value().left(it.value().size() - 1));
            if (target != d->embeddedDefinitions.constEnd())
                *it.key() = ZazodHlContextModification(target.value().firstContext, 0);
        }
        // Needs the targets set just above and the contexts of all definitions, as it copies rules
        // from one to another.
        handleZazodHlIncludeRules();
        d->embeddedModes = d->embeddedDefinitions.keys();
        d->embeddedModes.removeAll(d->name);
    }

    // After a successful build the list is empty already; after a failed one this frees the
    // include rules.
    qDeleteAll(d->includeRules);
    d->includeRules.clear();
    d->embeddedDefinitions.clear();
    d->unresolvedReferences.clear();
    d->regionNames.clear();
    d->contextNames.clear();

    if (failed) {
        // Nothing half built stays behind; the caller gives the highlighting
        // the single context of None.
        cleanup();
        d->attributeOwners.clear();
        d->contextOwners.clear();
        d->builtItemStyles.clear();
    } else if (!d->buildWarnings.isEmpty()) {
        d->pendingMessages.append(ZazodHlBuildMessage{
            ZazodHlBuildMessage::DetailedSorry,
            i18n("There were warning(s) and/or error(s) while parsing the syntax highlighting configuration."),
            d->buildWarnings, i18n("Zazod Syntax Highlighting Parser")});
    }

    // Taken out of d before they are shown, so that no message is left over for the next build.
    const QList<ZazodHlBuildMessage> messages = d->pendingMessages;
    d->pendingMessages.clear();
    showBuildMessages(messages);
}

int ZazodHighlighting::addToContextList(const QString &identifier, int firstContext)
{
    ZazodSyntaxDocument *reader = ZazodHlManager::self()->syntaxReader();
    // The read functions, the warnings and the keyword rules go by this, so it is set before
    // anything is read.
    d->currentDefinition = identifier;
    if (!reader->setIdentifier(identifier)) {
        d->noHighlighting = true;
        d->pendingMessages.append(ZazodHlBuildMessage{
            ZazodHlBuildMessage::Information,
            i18n("Since there has been an error parsing the highlighting description, this highlighting will be "
                 "disabled"),
            QString(), QString()});
        // Not a context number: makeContextList sees noHighlighting and drops the whole build.
        return 0;
    }

    // The indentation mode and folding by indentation belong to the highlighting as a whole, so
    // embedded definitions do not set them.
    const bool own = identifier == d->identifier;
    if (own)
        readIndentationConfig();

    d->regionNames.append(topLevelRegion);
    // The counts reached so far are the first numbers of this definition. If the own one has 12
    // item styles, those of the next start at 12, and ownerOf finds it from there up to the
    // following key.
    d->attributeOwners[d->itemDataAttributes.size()] = identifier;
    d->contextOwners[firstContext] = identifier;

    // An existing bag is reset in place. This matters because readSpellCheckingConfig adds to the
    // encodings and, without a configuration element, leaves the policy alone.
    if (HighlightPropertyBag *bag = d->propertyBags.value(identifier))
        *bag = HighlightPropertyBag();
    else
        d->propertyBags.insert(identifier, new HighlightPropertyBag);

    readCommentConfig();
    readEmptyLineConfig();
    readGlobalKeywordConfig();
    readWordWrapConfig();
    if (own)
        readFoldingConfig();
    readSpellCheckingConfig();

    addToZazodExtendedAttributeList();
    // Holds the item styles of all definitions read so far, so a position in it is the attribute
    // number used in the runs.
    const QList<ZazodExtendedAttribute::Ptr> attributes = d->itemDataAttributes;

    // The names are collected before a context is read, so that a switch can name a context
    // further down.
    createContextNameList(d->contextNames, firstContext);

    reader->setIdentifier(identifier);
    // The number of the context being read. It rises in step with d->contexts and d->contextNames,
    // whose positions are the context numbers.
    int n = firstContext;
    ZazodSyntaxContextData *data = reader->getGroupInfo(QStringLiteral("highlighting"), QStringLiteral("context"));
    if (!data) {
        d->noHighlighting = true;
        vDebug(ZazodDebugArea::General) << "There is no \"context\" in the highlighting file:" << identifier;
    }
    while (data && reader->nextGroup(data)) {
        int attribute = 0;
        const QString attributeText = ZazodSyntaxDocument::readTrimmed(
            reader->groupData(data, QStringLiteral("attribute")));
        if (!isCanonicalInteger(attributeText, &attribute))
            attribute = lookupAttrName(attributeText, attributes);

        QString unresolvedLineEnd;
        const ZazodHlContextModification lineEnd = getContextModificationFromString(
            d->contextNames, reader->groupData(data, QStringLiteral("lineEndContext")).simplified(), unresolvedLineEnd);

        const bool noIndentationFolding = ZazodSyntaxDocument::readFlag(
            reader->groupData(data, QStringLiteral("noIndentationBasedFolding")));
        const bool fallthrough = ZazodSyntaxDocument::readFlag(reader->groupData(data, QStringLiteral("fallthrough")));
        QString unresolvedFallthrough;
        ZazodHlContextModification fallthroughSwitch(0, 0);
        if (fallthrough) {
            fallthroughSwitch = getContextModificationFromString(
                d->contextNames, reader->groupData(data, QStringLiteral("fallthroughContext")), unresolvedFallthrough);
            // A switch that changes nothing would leave the same context at the same character, so
            // a fallthrough of this kind leads to context 0.
            if (fallthroughSwitch.kind == ZazodHlContextModification::NoChange)
                fallthroughSwitch = ZazodHlContextModification(0, 0);
        }

        const QString lineEmptyText = reader->groupData(data, QStringLiteral("lineEmptyContext"));
        QString unresolvedLineEmpty;
        ZazodHlContextModification lineEmpty;
        const bool hasLineEmpty = !lineEmptyText.isEmpty();
        if (hasLineEmpty)
            lineEmpty = getContextModificationFromString(d->contextNames, lineEmptyText, unresolvedLineEmpty);

        const bool dynamic = ZazodSyntaxDocument::readFlag(reader->groupData(data, QStringLiteral("dynamic")));

        auto *context = new ZazodHlContext(identifier, attribute, lineEnd, fallthrough, fallthroughSwitch, dynamic,
                                           noIndentationFolding, hasLineEmpty, lineEmpty);
        d->contexts.append(context);
        // The address of the member is noted; the context is on the heap, so the address holds
        // while d->contexts grows.
        if (!unresolvedLineEnd.isEmpty())
            d->unresolvedReferences.insert(&context->lineEndContext, unresolvedLineEnd);
        if (!unresolvedFallthrough.isEmpty())
            d->unresolvedReferences.insert(&context->fallthroughContext, unresolvedFallthrough);
        if (!unresolvedLineEmpty.isEmpty())
            d->unresolvedReferences.insert(&context->lineEmptyContext, unresolvedLineEmpty);

        while (reader->nextItem(data)) {
            const QString tag = reader->groupItemData(data, QString());
            if (tag == QLatin1String("IncludeRules")) {
                const QString target = reader->groupItemData(data, QStringLiteral("context"));
                // A target with a single number sign, such as "#stay", names no context to
                // include; "##Definition" goes on.
                if (target.startsWith(QLatin1Char('#')) && !target.startsWith(QLatin1String("##")))
                    continue;
                auto *rule = new ZazodHlIncludeRule;
                rule->holdingContext = n;
                // Order is priority, so the place counts: an include that follows two rules gets
                // position 2, and its rules are later put behind those two.
                rule->insertPosition = context->rules.size();
                rule->includeAttribute = ZazodSyntaxDocument::readFlag(
                    reader->groupItemData(data, QStringLiteral("includeAttrib")));
                // Without "##" the target is a context of the same definition. "Find##Shell" gives
                // "Shell:Find", and "##Shell" gives "Shell:", the form makeContextList resolves to
                // the first context.
                const int split = target.indexOf(QLatin1String("##"));
                if (split < 0) {
                    rule->targetName = d->namePrefix + target.simplified();
                } else {
                    const QString definition = target.mid(split + 2);
                    rule->targetName = definition + QLatin1Char(':') + target.left(split);
                    // Entering the name is what makes makeContextList build the definition, in
                    // this pass or the next.
                    if (!d->embeddedDefinitions.contains(definition))
                        d->embeddedDefinitions.insert(definition, ZazodEmbeddedHlInfo());
                    d->unresolvedReferences.insert(&rule->targetSwitch, rule->targetName);
                }
                d->includeRules.append(rule);
                continue;
            }

            ZazodHlItem *rule = createZazodHlItem(data, attributes, d->regionNames, d->contextNames);
            if (!rule)
                continue;
            context->rules.append(rule);
            // Nested rules go into children; like their parent they are deleted through allRules.
            ZazodSyntaxContextData *sub = reader->getSubItems(data);
            while (reader->nextItem(sub)) {
                if (ZazodHlItem *child = createZazodHlItem(sub, attributes, d->regionNames, d->contextNames))
                    rule->children.append(child);
            }
            reader->freeGroupInfo(sub);
        }
        ++n;
    }
    reader->freeGroupInfo(data);

    HighlightPropertyBag *bag = d->propertyBags.value(identifier);
    if (!bag->multiLineRegion.isEmpty()) {
        // The region names are known only after the rules have been read. A name at position 2
        // becomes "3", the number the rules use for it; one that is not found is reported and
        // cleared.
        const int k = d->regionNames.indexOf(bag->multiLineRegion);
        if (k >= 0 && k < maxRegionNames) {
            bag->multiLineRegion = QString::number(k + 1);
        } else {
            addWarning(i18n("<b>%1</b>: Specified multiline comment region (%2) could not be resolved<br />",
                            identifier.toHtmlEscaped(), bag->multiLineRegion.toHtmlEscaped()));
            bag->multiLineRegion.clear();
        }
    }
    return n;
}

void ZazodHighlighting::createContextNameList(QStringList &contextNameList, int firstContext)
{
    ZazodSyntaxDocument *reader = ZazodHlManager::self()->syntaxReader();
    // The first definition starts a new list and later ones append, so that a position in it
    // remains the context's number.
    if (firstContext == 0)
        contextNameList.clear();
    reader->setIdentifier(d->currentDefinition);
    ZazodSyntaxContextData *data = reader->getGroupInfo(QStringLiteral("highlighting"), QStringLiteral("context"));
    int k = 0;
    while (data && reader->nextGroup(data)) {
        const QString name = ZazodSyntaxDocument::readTrimmed(reader->groupData(data, QStringLiteral("name")));
        if (name.isEmpty()) {
            // A nameless context still takes a place in the list, or the numbers of those after it
            // would be off by one.
            contextNameList.append(QStringLiteral("!ZAZOD_INTERNAL_DUMMY! %1").arg(firstContext + k));
            addWarning(i18n("<b>%1</b>: Deprecated syntax. Context %2 has no symbolic name<br />",
                            d->currentDefinition.toHtmlEscaped(), k));
        } else {
            contextNameList.append(d->namePrefix + name);
        }
        ++k;
    }
    reader->freeGroupInfo(data);
}

ZazodHlContextModification ZazodHighlighting::getContextModificationFromString(const QStringList &contextNameList,
                                                                               const QString &text, QString &unresolved)
{
    unresolved.clear();
    QString rest = text;
    int pops = 0;
    bool removed = false;
    // Strips the leading "#pop" and "#stay" parts: "#pop#pop!String" leaves two pops and
    // "!String", whose exclamation mark goes next.
    for (;;) {
        if (rest.startsWith(QLatin1String("#stay"))) {
            rest.remove(0, 5);
        } else if (rest.startsWith(QLatin1String("#pop"))) {
            rest.remove(0, 4);
            ++pops;
        } else {
            break;
        }
        removed = true;
    }
    if (removed && rest.startsWith(QLatin1Char('!')))
        rest.remove(0, 1);

    // Nothing is left to enter: pops alone give a pop, and "#stay" or an empty text gives no
    // change.
    if (rest.isEmpty())
        return pops ? ZazodHlContextModification(-1, pops) : ZazodHlContextModification();

    const int split = rest.indexOf(QLatin1String("##"));
    if (split < 0) {
        // The list holds prefixed names, and a position in it is the context number. A text not
        // found is read as a number, so "3" gives context 3 and a word gives 0.
        int context = contextNameList.indexOf(d->namePrefix + rest);
        if (context < 0) {
            context = rest.toInt();
            addWarning(i18n("<B>%1</B>:Deprecated syntax. Context %2 not addressed by a symbolic name",
                            d->currentDefinition.toHtmlEscaped(), rest.toHtmlEscaped()));
        }
        return ZazodHlContextModification(context, pops);
    }

    // A context of another definition may have no number yet. "Find##Shell" returns 0 as a
    // placeholder target and sets unresolved to "Shell:Find", which the caller notes with the
    // address of the switch.
    const QString contextPart = rest.left(split);
    const QString definition = rest.mid(split + 2);
    if (!d->embeddedDefinitions.contains(definition))
        d->embeddedDefinitions.insert(definition, ZazodEmbeddedHlInfo());
    unresolved = definition + QLatin1Char(':') + contextPart;
    return ZazodHlContextModification(0, pops);
}

ZazodHlItem *ZazodHighlighting::createZazodHlItem(ZazodSyntaxContextData *data,
                                                  const QList<ZazodExtendedAttribute::Ptr> &attributes,
                                                  QStringList &regionNames, const QStringList &contextNames)
{
    if (d->noHighlighting)
        return nullptr;
    ZazodSyntaxDocument *reader = ZazodHlManager::self()->syntaxReader();

    const QString tag = reader->groupItemData(data, QString());

    auto regionNumber = [&](const QString &name) -> int {
        if (name.isEmpty())
            return 0;
        // A name gets its position plus 1, leaving 0 for no region, so a new name at position 4
        // becomes region 5. The list is shared by the definitions of the build, so the same name
        // gives the same number in each.
        int position = regionNames.indexOf(name);
        if (position < 0) {
            regionNames.append(name);
            position = regionNames.size() - 1;
        }
        // Position 126 gives 127, the largest number that fits; names from position 127 on are
        // dropped, with one warning per build.
        if (position + 1 > maxRegionNames) {
            // Past the signed 8-bit numbers: such a region is left out.
            if (!d->regionLimitWarned) {
                d->regionLimitWarned = true;
                addWarning(i18n("<b>%1</b>: Too many folding regions; region %2 and later ones are ignored<br />",
                                d->currentDefinition.toHtmlEscaped(), name.toHtmlEscaped()));
            }
            return 0;
        }
        return position + 1;
    };
    const signed char beginRegion = static_cast<signed char>(
        regionNumber(reader->groupItemData(data, QStringLiteral("beginRegion"))));
    const int endNumber = regionNumber(reader->groupItemData(data, QStringLiteral("endRegion")));
    // The sign tells the two marks apart in a run: region 5 is opened as 5 and closed as -5.
    const signed char endRegion = static_cast<signed char>(-endNumber);

    int attribute = 0;
    const QString attributeText = ZazodSyntaxDocument::readTrimmed(
        reader->groupItemData(data, QStringLiteral("attribute")));
    // A missing attribute is not the same as attribute 0: such a rule takes the attribute of the
    // context that is current after its switch.
    const bool usesContextAttribute = attributeText.isEmpty();
    if (!usesContextAttribute) {
        if (isCanonicalInteger(attributeText, &attribute))
            addWarning(i18n("<b>%1</b>: Deprecated syntax. Attribute (%2) not addressed by symbolic name<br />",
                            d->currentDefinition.toHtmlEscaped(), attributeText.toHtmlEscaped()));
        else
            attribute = lookupAttrName(attributeText, attributes);
    }

    const QString switchText = reader->groupItemData(data, QStringLiteral("context"));
    QString unresolved;
    const ZazodHlContextModification contextSwitch = switchText.isEmpty() ? ZazodHlContextModification()
                                                                          : getContextModificationFromString(
                                                                                contextNames, switchText, unresolved);

    const QChar chr = ZazodSyntaxDocument::readChar(reader->groupItemData(data, QStringLiteral("char")));
    const QChar chr1 = ZazodSyntaxDocument::readChar(reader->groupItemData(data, QStringLiteral("char1")));
    const QString string = reader->groupItemData(data, QStringLiteral("String"));
    const QString insensitiveText = reader->groupItemData(data, QStringLiteral("insensitive"));
    const bool insensitive = ZazodSyntaxDocument::readFlag(insensitiveText);
    const bool minimal = ZazodSyntaxDocument::readFlag(reader->groupItemData(data, QStringLiteral("minimal")));
    const bool lookAhead = ZazodSyntaxDocument::readFlag(reader->groupItemData(data, QStringLiteral("lookAhead")));
    const bool dynamic = ZazodSyntaxDocument::readFlag(reader->groupItemData(data, QStringLiteral("dynamic")));
    const bool firstNonSpace = ZazodSyntaxDocument::readFlag(
        reader->groupItemData(data, QStringLiteral("firstNonSpace")));
    const QString columnText = reader->groupItemData(data, QStringLiteral("column"));
    // -1 sets no condition on the column, while 0 is a real one, the line's first.
    const int column = columnText.isEmpty() ? -1 : ZazodSyntaxDocument::readInt(columnText);

    ZazodHlItem *rule = nullptr;
    if (tag == QLatin1String("keyword")) {
        // The rule's own flag wins; without one the definition's setting from
        // readGlobalKeywordConfig applies.
        const bool keywordInsensitive = insensitiveText.isEmpty() ? !d->keywordsCaseSensitive : insensitive;
        const HighlightPropertyBag *bag = d->propertyBags.value(d->currentDefinition);
        auto *keyword = new ZazodHlKeyword(attribute, contextSwitch, beginRegion, endRegion, keywordInsensitive,
                                           bag ? bag->delimiters : d->delimiters);
        // In a keyword rule String is the name of a list in the definition, not a text to match.
        keyword->addList(reader->finddata(QStringLiteral("highlighting"), string, true));
        rule = keyword;
    } else if (tag == QLatin1String("Float")) {
        rule = new ZazodHlFloat(attribute, contextSwitch, beginRegion, endRegion);
    } else if (tag == QLatin1String("Int")) {
        rule = new ZazodHlInt(attribute, contextSwitch, beginRegion, endRegion);
    } else if (tag == QLatin1String("DetectChar")) {
        rule = new ZazodHlCharDetect(attribute, contextSwitch, beginRegion, endRegion, chr);
    } else if (tag == QLatin1String("Detect2Chars")) {
        rule = new ZazodHl2CharDetect(attribute, contextSwitch, beginRegion, endRegion, chr, chr1);
    } else if (tag == QLatin1String("RangeDetect")) {
        rule = new ZazodHlRangeDetect(attribute, contextSwitch, beginRegion, endRegion, chr, chr1);
    } else if (tag == QLatin1String("LineContinue")) {
        rule = new ZazodHlLineContinue(attribute, contextSwitch, beginRegion, endRegion, chr);
    } else if (tag == QLatin1String("StringDetect")) {
        rule = new ZazodHlStringDetect(attribute, contextSwitch, beginRegion, endRegion, string, insensitive);
    } else if (tag == QLatin1String("WordDetect")) {
        rule = new ZazodHlWordDetect(attribute, contextSwitch, beginRegion, endRegion, string, insensitive);
    } else if (tag == QLatin1String("AnyChar")) {
        rule = new ZazodHlAnyChar(attribute, contextSwitch, beginRegion, endRegion, string);
    } else if (tag == QLatin1String("RegExpr")) {
        auto *expression =
            new ZazodHlRegExpr(attribute, contextSwitch, beginRegion, endRegion, string, insensitive, minimal);
        // A refused expression is logged and reported with its line, but the rule is still made
        // and takes its place among the others.
        if (expression->refused()) {
            const QString where =
                QStringLiteral("%1, line %2").arg(d->currentDefinition).arg(data->itemElement.lineNumber());
            vWarning(ZazodDebugArea::General) << "regular expression refused in" << where << ":"
                                              << expression->refusalReason();
            addWarning(QStringLiteral("<b>%1</b>: Regular expression refused (%2)<br />")
                           .arg(where.toHtmlEscaped(), expression->refusalReason().toHtmlEscaped()));
        }
        rule = expression;
    } else if (tag == QLatin1String("HlCChar")) {
        rule = new ZazodHlCChar(attribute, contextSwitch, beginRegion, endRegion);
    } else if (tag == QLatin1String("HlCHex")) {
        rule = new ZazodHlCHex(attribute, contextSwitch, beginRegion, endRegion);
    } else if (tag == QLatin1String("HlCOct")) {
        rule = new ZazodHlCOct(attribute, contextSwitch, beginRegion, endRegion);
    } else if (tag == QLatin1String("HlCFloat")) {
        rule = new ZazodHlCFloat(attribute, contextSwitch, beginRegion, endRegion);
    } else if (tag == QLatin1String("HlCStringChar")) {
        rule = new ZazodHlCStringChar(attribute, contextSwitch, beginRegion, endRegion);
    } else if (tag == QLatin1String("DetectSpaces")) {
        rule = new ZazodHlDetectSpaces(attribute, contextSwitch, beginRegion, endRegion);
    } else if (tag == QLatin1String("DetectIdentifier")) {
        rule = new ZazodHlDetectIdentifier(attribute, contextSwitch, beginRegion, endRegion);
        // With this the rule is tried only after a delimiter: not at the a of "9abc", as 9 is no
        // standard delimiter.
        rule->startsAnywhere = false;
    } else {
        return nullptr;
    }

    rule->lookAhead = lookAhead;
    rule->dynamic = dynamic;
    rule->firstNonSpace = firstNonSpace;
    rule->column = column;
    rule->usesContextAttribute = usesContextAttribute;
    if (!unresolved.isEmpty())
        d->unresolvedReferences.insert(&rule->contextSwitch, unresolved);
    // allRules owns the rule from here on; contexts and parent rules hold plain pointers.
    d->allRules.append(rule);
    return rule;
}

void ZazodHighlighting::addToZazodExtendedAttributeList()
{
    ZazodSyntaxDocument *reader = ZazodHlManager::self()->syntaxReader();
    reader->setIdentifier(d->currentDefinition);
    const ZazodDefaultColors colors;
    ZazodSyntaxContextData *data = reader->getGroupInfo(QStringLiteral("highlighting"), QStringLiteral("itemData"));
    while (data && reader->nextGroup(data)) {
        auto value = [&](const char *name) { return reader->groupData(data, QLatin1String(name)); };
        // lookupAttrName adds the same prefix when it searches, and the full name is also the key
        // of a stored item style.
        ZazodExtendedAttribute::Ptr item(
            new ZazodExtendedAttribute(d->namePrefix + ZazodSyntaxDocument::readTrimmed(value("name")),
                                       ZazodExtendedAttribute::indexForStyleName(value("defStyleNum"))));

        // A missing or invalid colour sets no property, so that the default style's colour shows
        // through when buildAttributeList merges the two.
        auto colour = [&](const char *name, ZazodDefaultColors::ColorType type, auto setter) {
            const QString text = value(name);
            if (text.isEmpty())
                return;
            const QColor c(text);
            if (c.isValid())
                setter(colors.adaptToScheme(c, type));
        };
        colour("color", ZazodDefaultColors::ForegroundColor, [&](const QColor &c) { item->setForeground(c); });
        colour("selColor", ZazodDefaultColors::ForegroundColor,
               [&](const QColor &c) { item->setSelectedForeground(c); });
        colour("backgroundColor", ZazodDefaultColors::BackgroundColor,
               [&](const QColor &c) { item->setBackground(c); });
        colour("selBackgroundColor", ZazodDefaultColors::BackgroundColor,
               [&](const QColor &c) { item->setSelectedBackground(c); });
        // Each flag is set only when given: an explicit false turns off the bold of the default
        // style, while a missing attribute leaves it as it is.
        if (!value("bold").isEmpty())
            item->setFontBold(ZazodSyntaxDocument::readFlag(value("bold")));
        if (!value("italic").isEmpty())
            item->setFontItalic(ZazodSyntaxDocument::readFlag(value("italic")));
        if (!value("underline").isEmpty())
            item->setUnderlineStyle(ZazodSyntaxDocument::readFlag(value("underline")) ? QTextCharFormat::SingleUnderline
                                                                                      : QTextCharFormat::NoUnderline);
        if (!value("strikeOut").isEmpty())
            item->setFontStrikeOut(ZazodSyntaxDocument::readFlag(value("strikeOut")));
        if (!value("spellChecking").isEmpty())
            item->setPerformSpellchecking(ZazodSyntaxDocument::readFlag(value("spellChecking")));
        if (!value("fontFamily").isEmpty())
            item->setFontFamily(value("fontFamily"));

        // The two lists grow in step. The first holds the shared items that loading a schema
        // writes into, the second the copies they are put back from.
        d->itemDataAttributes.append(item);
        d->builtItemStyles.append(*item);
    }
    reader->freeGroupInfo(data);
}

int ZazodHighlighting::lookupAttrName(const QString &name, const QList<ZazodExtendedAttribute::Ptr> &attributes) const
{
    // The list also holds item styles of other definitions, so the prefixed name is compared. A
    // name not found gives 0, the first item style of the whole build.
    const QString wanted = d->namePrefix + name;
    for (int i = 0; i < attributes.size(); ++i) {
        if (attributes.at(i)->name() == wanted)
            return i;
    }
    return 0;
}

void ZazodHighlighting::handleZazodHlIncludeRules()
{
    if (d->includeRules.isEmpty())
        return;

    d->namePrefix.clear();
    for (ZazodHlIncludeRule *rule : qAsConst(d->includeRules)) {
        // A target already set is one that makeContextList resolved to a definition's first
        // context. The rest are found by their prefixed names, with context 0 for an unknown one.
        if (rule->targetSwitch.target != -1)
            continue;
        int context = d->contextNames.indexOf(rule->targetName);
        if (context < 0) {
            context = 0;
            addWarning(i18n("<B>%1</B>:Deprecated syntax. Context %2 not addressed by a symbolic name",
                            d->currentDefinition.toHtmlEscaped(), rule->targetName.toHtmlEscaped()));
        }
        rule->targetSwitch = ZazodHlContextModification(context, 0);
    }

    QSet<int> inProgress;
    // One call handles the includes of a whole context and marks them with -1, so later indexes of
    // the same context return at once.
    for (int i = 0; i < d->includeRules.size(); ++i)
        handleZazodHlIncludeRulesRecursive(i, inProgress);

    qDeleteAll(d->includeRules);
    d->includeRules.clear();
}

// A context's includes are copied after the contexts they include are
// complete. A context whose includes are being copied is marked, so that a
// cycle of includes takes the rules gathered so far instead of recursing.
void ZazodHighlighting::handleZazodHlIncludeRulesRecursive(int index, QSet<int> &inProgress)
{
    QList<ZazodHlIncludeRule *> &list = d->includeRules;
    if (index < 0 || index >= list.size() || list.at(index)->holdingContext == -1)
        return;

    const int holding = list.at(index)->holdingContext;
    // Finds the last include of the same context, from which the loop below works back to index.
    int last = index;
    for (int j = list.size() - 1; j >= index; --j) {
        if (list.at(j)->holdingContext == holding) {
            last = j;
            break;
        }
    }

    inProgress.insert(holding);
    // Backwards, so that insert positions stay right: with includes at positions 1 and 3 of a
    // context, copying at 3 first does not shift position 1.
    for (int k = last; k >= index; --k) {
        ZazodHlIncludeRule *rule = list.at(k);
        if (rule->holdingContext != holding)
            continue;
        int source = rule->targetSwitch.target;
        if (source < 0 || source >= d->contexts.size())
            source = 0;

        // Looks for an include still waiting in the source context and handles it first, so that
        // the source's rules are complete when they are copied. One call does all of that
        // context's includes, so the search stops at the first hit.
        for (int m = 0; m < list.size(); ++m) {
            if (list.at(m)->holdingContext != source)
                continue;
            if (m == k || inProgress.contains(source))
                vDebug(ZazodDebugArea::General) << "infinite recursion in IncludeRules in language file for " << d->name
                                                << "in context" << rule->targetName;
            else
                handleZazodHlIncludeRulesRecursive(m, inProgress);
            break;
        }

        ZazodHlContext *dest = d->contexts.at(holding);
        ZazodHlContext *src = d->contexts.at(source);
        // If several includes of a context ask for this, the first in the definition wins, as it
        // is handled last.
        if (rule->includeAttribute)
            dest->attribute = src->attribute;
        // A copy of the list, because a context that includes itself would otherwise be read while
        // it grows. The rules are shared, not cloned.
        const QVector<ZazodHlItem *> copied = src->rules;
        const int at = qBound(0, rule->insertPosition, dest->rules.size());
        // Inserting from the last rule to the first at one fixed place keeps their order: a, b put
        // at position 1 of x, y give x, a, b, y.
        for (int r = copied.size() - 1; r >= 0; --r)
            dest->rules.insert(at, copied.at(r));
        rule->holdingContext = -1;
    }
    inProgress.remove(holding);
}

// ---------------------------------------------------------------------------
// Item styles and attribute lists of a schema.

namespace
{
int boundedStyle(int index)
{
    // The number comes from definitions and stored settings and is used as an index into the
    // default styles, so one out of range becomes 0.
    return index >= 0 && index < ZazodHlManager::defaultStyles() ? index : 0;
}

QString itemGroup(const QString &highlighting, const QString &schema)
{
    // Reading and writing go through this name, so styles already stored would no longer be found
    // if its form changed.
    return QLatin1String("Highlighting ") + highlighting + QLatin1String(" - Schema ") + schema;
}

// An attribute list as last built for a highlighting's name and a schema,
// with what it was built from. Every editor object builds its highlightings
// anew, and the first view of each asks for the same list again; it is the
// same while the definition's own item styles, the platform colours and
// the schema's stored default and item styles are.
struct AttributeListMemo {
    qint64 paletteKey = 0;
    QMap<QString, QString> storedDefaults;
    QMap<QString, QString> storedItems;
    // Without highlighting the one item is made anew with this name.
    QString plainName;
    // Compared by value, so that a highlighting built anew from the same definition still matches.
    QList<Penna::Attribute> itemStyles;
    QList<Penna::Attribute> list;
};

QHash<QString, AttributeListMemo> &attributeListMemos()
{
    // Outlives the highlightings, so a new one of the same name can use what an earlier one built.
    static QHash<QString, AttributeListMemo> memos;
    return memos;
}
}

void ZazodHighlighting::ensureBuilt()
{
    // Builds without counting a user: the result stays until the first use() replaces it or the
    // destructor deletes it.
    if (d->noHighlighting || !d->contexts.isEmpty())
        return;
    makeContextList();
    if (d->noHighlighting)
        makeNoneContext();
}

void ZazodHighlighting::createZazodExtendedAttribute(QList<ZazodExtendedAttribute::Ptr> &list)
{
    ensureBuilt();
    // The plain item is new on each call, whereas a real highlighting hands out its own shared
    // items, and writing to them changes the highlighting.
    if (d->noHighlighting || d->itemDataAttributes.isEmpty()) {
        list.append(ZazodExtendedAttribute::Ptr(new ZazodExtendedAttribute(i18n("Normal Text"), 0)));
        return;
    }
    list = d->itemDataAttributes;
}

void ZazodHighlighting::getZazodExtendedAttributeList(const QString &schema, QList<ZazodExtendedAttribute::Ptr> &list,
                                                      VConfig *config)
{
    VConfig *cfg = config ? config : ZazodHlManager::self()->config();
    const VConfigGroup group(cfg, itemGroup(d->name, schema));

    list.clear();
    createZazodExtendedAttribute(list);

    for (int i = 0; i < list.size(); ++i) {
        ZazodExtendedAttribute &item = *list[i];
        // Every load starts from the definition's own style of the item, so
        // that what another schema or a file wrote into it does not stay.
        if (i < d->builtItemStyles.size() && list.at(i) == d->itemDataAttributes.value(i))
            static_cast<Penna::Attribute &>(item) = d->builtItemStyles.at(i);

        // A stored entry replaces the item's style instead of adding to it. The entry "5,,,1"
        // gives default style 5 and bold, and leaves the rest to that default style.
        QStringList fields = group.readEntry(item.name(), QStringList());
        if (fields.isEmpty())
            continue;
        // Padding lets fields 0 to 9 be read below without range tests.
        while (fields.size() < 10)
            fields << QString();

        // Name and spell-checking flag are properties too and would be lost with clear(), while
        // the stored fields do not hold them.
        const QString name = item.name();
        const bool spellchecking = item.performSpellchecking();
        item.clear();
        item.setName(name);
        item.setPerformSpellchecking(spellchecking);

        if (!fields.at(0).isEmpty())
            item.setDefaultStyleIndex(boundedStyle(fields.at(0).toInt()));
        if (!fields.at(1).isEmpty())
            item.setForeground(ZazodStyleForm::colorFromText(fields.at(1)));
        if (!fields.at(2).isEmpty())
            item.setSelectedForeground(ZazodStyleForm::colorFromText(fields.at(2)));
        if (!fields.at(3).isEmpty())
            item.setFontBold(fields.at(3) != QLatin1String("0"));
        if (!fields.at(4).isEmpty())
            item.setFontItalic(fields.at(4) != QLatin1String("0"));
        if (!fields.at(5).isEmpty())
            item.setFontStrikeOut(fields.at(5) != QLatin1String("0"));
        if (!fields.at(6).isEmpty())
            ZazodStyleForm::setUnderline(item, fields.at(6));
        if (!fields.at(7).isEmpty())
            item.setBackground(ZazodStyleForm::colorFromText(fields.at(7)));
        if (!fields.at(8).isEmpty())
            item.setSelectedBackground(ZazodStyleForm::colorFromText(fields.at(8)));
        if (!fields.at(9).isEmpty() && fields.at(9) != QLatin1String("---"))
            item.setFontFamily(fields.at(9));
    }
}

void ZazodHighlighting::getZazodExtendedAttributeListCopy(const QString &schema,
                                                          QList<ZazodExtendedAttribute::Ptr> &list, VConfig *config)
{
    // The load still goes through the shared items, which take on this schema's styles; the copies
    // alone are the caller's to change freely.
    QList<ZazodExtendedAttribute::Ptr> own;
    getZazodExtendedAttributeList(schema, own, config);
    list.clear();
    for (const ZazodExtendedAttribute::Ptr &item : qAsConst(own))
        list.append(ZazodExtendedAttribute::Ptr(new ZazodExtendedAttribute(*item)));
}

void ZazodHighlighting::setZazodExtendedAttributeList(const QString &schema, QList<ZazodExtendedAttribute::Ptr> &list,
                                                      VConfig *config, bool writeDefaults)
{
    ZazodHlManager *manager = ZazodHlManager::self();
    VConfigGroup group(config ? config : manager->config(), itemGroup(d->name, schema));
    QList<VSharedPtr<Penna::Attribute>> defaults;
    manager->getDefaults(schema, defaults);

    for (const ZazodExtendedAttribute::Ptr &item : qAsConst(list)) {
        const Penna::Attribute &style = *defaults.at(boundedStyle(item->defaultStyleIndex()));
        // An empty field means not set. With writeDefaults the default style's value is put there
        // instead, so the entry is complete by itself.
        auto field = [&](const QString &own, const QString &fromDefault) {
            return !own.isEmpty() || !writeDefaults ? own : fromDefault;
        };
        auto flag = [](bool on) { return QString(QLatin1String(on ? "1" : "0")); };
        // The order must agree with the field numbers in getZazodExtendedAttributeList, which
        // reads the first ten; the eleventh is the fixed "---".
        const QStringList fields{
            QString::number(item->defaultStyleIndex()),
            field(ZazodStyleForm::brushText(*item, QTextFormat::ForegroundBrush),
                  ZazodStyleForm::brushText(style, QTextFormat::ForegroundBrush)),
            field(ZazodStyleForm::brushText(*item, Penna::Attribute::SelectedForeground),
                  ZazodStyleForm::brushText(style, Penna::Attribute::SelectedForeground)),
            field(ZazodStyleForm::boldText(*item), flag(style.fontBold())),
            field(ZazodStyleForm::flagText(*item, QTextFormat::FontItalic), flag(style.fontItalic())),
            field(ZazodStyleForm::flagText(*item, QTextFormat::FontStrikeOut), flag(style.fontStrikeOut())),
            field(ZazodStyleForm::underlineText(*item),
                  flag(style.underlineStyle() == QTextCharFormat::SingleUnderline)),
            field(ZazodStyleForm::brushText(*item, QTextFormat::BackgroundBrush),
                  ZazodStyleForm::brushText(style, QTextFormat::BackgroundBrush)),
            field(ZazodStyleForm::brushText(*item, Penna::Attribute::SelectedBackground),
                  ZazodStyleForm::brushText(style, Penna::Attribute::SelectedBackground)),
            field(item->hasProperty(QTextFormat::FontFamily) ? item->fontFamily() : QString(),
                  style.hasProperty(QTextFormat::FontFamily) ? style.fontFamily() : QString()),
            QStringLiteral("---")};
        group.writeEntry(item->name(), fields);
    }
}

QList<VSharedPtr<Penna::Attribute>> ZazodHighlighting::buildAttributeList(const QString &schema)
{
    ++d->attributeListBuilds;
    // Must come before plain is worked out, as a failed build turns the highlighting into None.
    ensureBuilt();
    VConfig *config = ZazodHlManager::self()->config();
    const bool plain = d->noHighlighting || d->itemDataAttributes.isEmpty();
    const QMap<QString, QString> storedItems = VConfigGroup(config, itemGroup(d->name, schema)).entryMap();
    // The stored item styles of a real highlighting are loaded into its
    // shared items, and items that were never all built have no own style
    // to go back to: such a list is built as it stands.
    const bool memoable = plain || (d->builtItemStyles.size() == d->itemDataAttributes.size() && storedItems.isEmpty());
    QString plainName;
    QList<Penna::Attribute> itemStyles;
    AttributeListMemo *memo = nullptr;
    qint64 paletteKey = 0;
    QMap<QString, QString> storedDefaults;
    if (memoable) {
        if (plain)
            plainName = i18n("Normal Text");
        else
            for (const ZazodExtendedAttribute &style : qAsConst(d->builtItemStyles))
                itemStyles.append(style);
        // Changing the palette changes this key, so a list built under other platform colours is
        // not reused.
        paletteKey = QApplication::palette().cacheKey();
        storedDefaults = VConfigGroup(config, QLatin1String("Default Item Styles - Schema ") + schema).entryMap();
        // operator[] makes a memo when there is none, and an empty list marks it as unfilled. The
        // pointer is used again at the end, so nothing in between may add or remove memos.
        memo = &attributeListMemos()[d->name + QLatin1Char('\n') + schema];
        if (!memo->list.isEmpty() && memo->paletteKey == paletteKey && memo->storedDefaults == storedDefaults
            && memo->storedItems == storedItems && memo->plainName == plainName && memo->itemStyles == itemStyles) {
            // Loading the schema's item styles would have put the shared
            // items back to the definition's own styles.
            if (!plain) {
                for (int i = 0; i < d->itemDataAttributes.size(); ++i)
                    static_cast<Penna::Attribute &>(*d->itemDataAttributes[i]) = d->builtItemStyles.at(i);
            }
            // New objects for each call: changing one reaches neither the memo nor another
            // highlighting.
            QList<VSharedPtr<Penna::Attribute>> result;
            result.reserve(memo->list.size());
            for (const Penna::Attribute &attribute : qAsConst(memo->list))
                result.append(VSharedPtr<Penna::Attribute>(new Penna::Attribute(attribute)));
            return result;
        }
    }

    QList<VSharedPtr<Penna::Attribute>> defaults;
    ZazodHlManager::self()->getDefaults(schema, defaults);
    QList<ZazodExtendedAttribute::Ptr> items;
    getZazodExtendedAttributeList(schema, items);

    QList<VSharedPtr<Penna::Attribute>> result;
    result.reserve(items.size());
    for (const ZazodExtendedAttribute::Ptr &item : qAsConst(items)) {
        // Starts from a copy of the default style and lays the item's own properties over it: a
        // bold default style and an item with just a foreground give bold text in that colour. The
        // spell-checking flag comes along, and attributeRequiresSpellchecking reads it from the
        // result.
        VSharedPtr<Penna::Attribute> attribute(
            new Penna::Attribute(*defaults.at(boundedStyle(item->defaultStyleIndex()))));
        if (!item->properties().isEmpty())
            *attribute += *item;
        result.append(attribute);
    }
    // Filled by value, so later changes to the returned attributes do not get into the memo.
    if (memo) {
        memo->paletteKey = paletteKey;
        memo->storedDefaults = storedDefaults;
        memo->storedItems = storedItems;
        memo->plainName = plainName;
        memo->itemStyles = itemStyles;
        memo->list.clear();
        for (const VSharedPtr<Penna::Attribute> &attribute : qAsConst(result))
            memo->list.append(*attribute);
    }
    return result;
}

QList<VSharedPtr<Penna::Attribute>> ZazodHighlighting::attributes(const QString &schema)
{
    // Built once per schema and then shared: callers get the same attribute objects until
    // clearAttributeArrays or cleanup.
    const auto cached = d->attributeArrays.constFind(schema);
    if (cached != d->attributeArrays.constEnd())
        return cached.value();
    const QList<VSharedPtr<Penna::Attribute>> list = buildAttributeList(schema);
    d->attributeArrays.insert(schema, list);
    return list;
}

bool ZazodHighlighting::attributeRequiresSpellchecking(int attribute)
{
    const QList<VSharedPtr<Penna::Attribute>> list = attributes(QString());
    // A number outside the list, like an attribute without the flag, counts as text to be checked.
    if (attribute < 0 || attribute >= list.size())
        return true;
    const Penna::Attribute &a = *list.at(attribute);
    if (!a.hasProperty(ZazodExtendedAttribute::Spellchecking))
        return true;
    return a.boolProperty(ZazodExtendedAttribute::Spellchecking);
}

void ZazodHighlighting::clearAttributeArrays()
{
    // The entries are rebuilt in place, not removed: each schema asked for so far gets a new list
    // at once, while lists already handed out keep the old attributes.
    for (auto it = d->attributeArrays.begin(); it != d->attributeArrays.end(); ++it)
        it.value() = buildAttributeList(it.key());
}
