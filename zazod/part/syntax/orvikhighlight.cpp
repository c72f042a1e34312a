#include "orvikhighlight.h"

#include "orvikhighlight_p.h"
#include "orvikhighlighthelpers.h"
#include "orvikhlmanager.h"
#include "orviksyntaxdocument.h"
#include "orviksyntaxmodelistitem.h"
#include "orviktextline.h"

#include "vdebug.h"
#include "vlocalizedstring.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>

const QString ZazodHighlighting::stdDeliminator = QStringLiteral(" \t.():!+,-<=>%&*/;?[]^{|}~\\");

namespace
{
// The largest context number a stored stack can hold.
const int maxContextNumber = 32767;

const Zazod::TextLineData &dummyData()
{
    static const Zazod::TextLineData empty;
    return empty;
}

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
        bits.fill(false);
        for (const QChar c : ZazodHighlighting::stdDeliminator)
            bits[c.unicode()] = true;
    }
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
    static ZazodHighlighting::HighlightPropertyBag bag;
    return bag;
}

// The owner of a number: the entry with the greatest key not above it, or
// the first entry when the number lies below every key.
QString ownerOf(const QMap<int, QString> &owners, int n)
{
    if (owners.isEmpty())
        return QString();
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
        if (counts[region]++ == 0)
            ++openRegions;
    }
    bool anyOpen() const { return openRegions > 0; }

private:
    std::array<int, 128> counts;
    bool created = false;
    int openRegions = 0;
};
}

const QVector<short> &ZazodHighlightingPrivate::onlyDefaulContext()
{
    static const QVector<short> stack(1, 0);
    return stack;
}

// ---------------------------------------------------------------------------

ZazodHighlighting::ZazodHighlighting(const ZazodSyntaxModeListItem *definition)
    : d(new ZazodHighlightingPrivate)
{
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
    cleanup();
    qDeleteAll(d->propertyBags);
    delete d;
}

void ZazodHighlighting::cleanup()
{
    qDeleteAll(d->contexts);
    d->contexts.clear();
    d->dynamicContextCache.clear();
    qDeleteAll(d->allRules);
    d->allRules.clear();
    d->attributeArrays.clear();
    d->itemDataAttributes.clear();
    d->nextContext = 0;
    d->staticContextCount = 0;
}

void ZazodHighlighting::makeContextList()
{
    // Contexts and rules are made from the definition files by the build.
    if (d->noHighlighting)
        return;
}

void ZazodHighlighting::makeNoneContext()
{
    d->hidden = false;
    auto *bag = new HighlightPropertyBag;
    bag->delimiters = stdDeliminator;
    bag->wordWrapDelimiters = stdDeliminator;
    delete d->propertyBags.value(QStringLiteral("none"));
    d->propertyBags.insert(QStringLiteral("none"), bag);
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
    cleanup();
    makeContextList();
    if (d->noHighlighting)
        makeNoneContext();
}

void ZazodHighlighting::done()
{
    if (d->noHighlighting)
        return;
    cleanup();
}

void ZazodHighlighting::use()
{
    if (d->refCount == 0)
        init();
    ++d->refCount;
}

void ZazodHighlighting::release()
{
    if (d->refCount <= 0)
        return;
    --d->refCount;
    if (d->refCount == 0)
        done();
}

ZazodHlContext *ZazodHighlighting::contextNum(int n) const
{
    if (d->contexts.isEmpty())
        return nullptr;
    if (n < 0 || n >= d->contexts.size())
        return d->contexts.at(0);
    return d->contexts.at(n);
}

// ---------------------------------------------------------------------------

ZazodHlContext *ZazodHighlighting::generateContextStack(QVector<short> &stack,
                                                        const ZazodHlContextModification &modification,
                                                        int &carriedTop)
{
    ZazodHlContextModification current = modification;
    bool first = true;
    for (;;) {
        switch (current.kind) {
        case ZazodHlContextModification::Push:
            stack.append(short(current.target));
            return contextNum(current.target);
        case ZazodHlContextModification::PopAndPush: {
            const int pops = qBound(0, current.popCount, stack.size());
            stack.resize(stack.size() - pops);
            stack.append(short(current.target));
            return contextNum(current.target);
        }
        case ZazodHlContextModification::Pop: {
            const int pops = qBound(0, current.popCount, stack.size());
            stack.resize(stack.size() - pops);
            const int top = stack.size() - 1;
            if (carriedTop < top)
                return contextNum(stack.last());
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

int ZazodHighlighting::makeDynamicContext(ZazodHlContext *source, const QStringList &captures)
{
    const QPair<ZazodHlContext *, QString> key(source, captures.isEmpty() ? QString() : captures.first());
    const auto cached = d->dynamicContextCache.constFind(key);
    if (cached != d->dynamicContextCache.constEnd())
        return cached.value();

    const int number = d->contexts.size();
    if (number > maxContextNumber) {
        vWarning(13000) << "no context number left for another dynamic context in" << d->name;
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
    if (d->refCount == 0 || d->noHighlighting)
        return;
    for (int i = d->staticContextCount; i < d->contexts.size(); ++i)
        delete d->contexts.at(i);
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
    line->clearAttributes();
    line->clearMarkedAsFoldingStart();
    if (d->noHighlighting || d->contexts.isEmpty())
        return;

    const Zazod::TextLineData *prev = previous ? previous : &dummyData();
    // The working stack reuses one buffer from line to line; it is never
    // handed out, so pushes and pops do not allocate once it is big enough.
    QVector<short> &stack = workingStack();
    const QVector<short> &previousStack = prev->contextStack();
    stack.resize(previousStack.size());
    std::copy(previousStack.constBegin(), previousStack.constEnd(), stack.begin());
    int carriedTop = -1;
    ZazodHlContext *context = nullptr;
    if (stack.isEmpty()) {
        if (!previous)
            context = contextNum(0);
        else
            context = generateContextStack(stack, contextNum(0)->lineEndContext, carriedTop);
    } else {
        context = contextNum(stack.last());
        carriedTop = stack.size() - 1;
        if (prev->hlLineContinue())
            carriedTop = stack.size() - 2;
        else
            context = generateContextStack(stack, context->lineEndContext, carriedTop);
    }

    const QString &text = line->text();
    const int len = text.length();
    QChar lastChar = QLatin1Char(' ');
    int firstChar = line->firstChar();
    if (firstChar < 0)
        firstChar = len;

    // The delimiters of the definition that owns the current context.
    const ZazodHlContext *bagContext = nullptr;
    const QString *ownDelimiters = &stdDeliminator;
    auto updateDelimiters = [&]() {
        if (context == bagContext)
            return;
        bagContext = context;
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

    if (len == 0 && context->hasLineEmptyContext)
        context = generateContextStack(stack, context->lineEmptyContext, carriedTop);

    ZazodHlContext *lastRecorded = nullptr;
    int offset = 0;
    while (offset < len) {
        if (changes && (!lastRecorded || context != lastRecorded)) {
            changes->append(ContextChange{context, offset});
            lastRecorded = context;
        }

        const int stackSizeBefore = stack.size();
        bool matched = false;
        for (ZazodHlItem *rule : qAsConst(context->rules)) {
            if (rule->firstNonSpace && offset > firstChar)
                continue;
            if (rule->column != -1 && rule->column != offset)
                continue;
            if (!rule->startsAnywhere) {
                if (rule->startsAfterOwnDelimiter) {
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

            int end = rule->checkHgl(text, offset, len - offset);
            if (rule->cacheValid && !rule->cacheRegistered) {
                caching.append(rule);
                rule->cacheRegistered = true;
            }
            if (end <= offset)
                continue;

            if (!rule->lookAhead) {
                end = qMin(end, len);
            } else {
                end = offset;
                const int top = stack.isEmpty() ? 0 : stack.last();
                if (rule->contextSwitch.popCount <= 1 && rule->contextSwitch.target == top)
                    continue;
            }

            context = generateContextStack(stack, rule->contextSwitch, carriedTop);
            if (context->dynamic) {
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

            if (rule->endRegion)
                folding.end(-rule->endRegion);
            if (rule->beginRegion)
                folding.begin(rule->beginRegion);

            const int attribute = rule->usesContextAttribute ? context->attribute : rule->attribute;
            if ((attribute > 0 && !rule->lookAhead) || rule->endRegion)
                line->addAttribute(Zazod::TextLineData::Attribute(offset, end - offset, short(attribute),
                                                                  rule->endRegion));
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

    if (folding.anyOpen())
        line->markAsFoldingStartAttribute();

    const QVector<short> &stored = line->contextStack();
    if (stored == stack) {
        stackChanged = false;
    } else {
        stackChanged = true;
        const QVector<short> &onlyDefault = ZazodHighlightingPrivate::onlyDefaulContext();
        if (stack == onlyDefault)
            line->setContextStack(onlyDefault);
        else if (stack == prev->contextStack())
            line->setContextStack(prev->contextStack());
        else
            line->setContextStack(QVector<short>(stack.constBegin(), stack.constEnd()));
    }

    line->setHlLineContinue(lastMatched && lastMatched->lineContinue());

    if (tabWidth > 0 && d->foldingIndentationSensitive && !line->markedAsFoldingStartAttribute()) {
        bool forbidden = false;
        for (int i = stack.size() - 1; i >= 0; --i) {
            if (contextNum(stack.at(i))->noIndentationBasedFolding) {
                forbidden = true;
                break;
            }
        }
        if (!forbidden && next && !isEmptyLine(line) && !isEmptyLine(next)
            && line->indentDepth(tabWidth) < next->indentDepth(tabWidth))
            line->markAsFoldingStartIndentation();
    }

    for (ZazodHlItem *rule : caching) {
        rule->cacheValid = false;
        rule->cacheRegistered = false;
    }
    caching.resize(0);
}

bool ZazodHighlighting::isEmptyLine(const Zazod::TextLineData *line) const
{
    const QString &text = line->text();
    if (text.isEmpty())
        return true;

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
        if (pattern.exactMatch(text))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------

const ZazodHighlighting::HighlightPropertyBag &ZazodHighlighting::bagForAttribute(int attribute) const
{
    const HighlightPropertyBag *bag = d->propertyBags.value(hlKeyForAttrib(attribute));
    return bag ? *bag : emptyBag();
}

QString ZazodHighlighting::hlKeyForAttrib(int attribute) const
{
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
    return bagForAttribute(attribute).singleLinePosition;
}

signed char ZazodHighlighting::commentRegion(int attribute) const
{
    bool ok = false;
    const short region = bagForAttribute(attribute).multiLineRegion.toShort(&ok);
    return ok ? static_cast<signed char>(region) : 0;
}

bool ZazodHighlighting::canComment(int startAttribute, int endAttribute) const
{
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
    if (c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`'))
        return false;
    return !bagForAttribute(attribute).delimiters.contains(c);
}

bool ZazodHighlighting::canBreakAt(QChar c, int attribute) const
{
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
                singleLinePosition
                    = reader->groupData(data, QStringLiteral("position")) == QLatin1String("afterwhitespace") ? 1 : 0;
            } else if (name == QLatin1String("multiLine")) {
                multiLineStart = reader->groupData(data, QStringLiteral("start"));
                multiLineEnd = reader->groupData(data, QStringLiteral("end"));
                multiLineRegion = reader->groupData(data, QStringLiteral("region"));
            }
        }
        reader->freeGroupInfo(data);
    }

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
            const bool sensitive
                = reader->groupData(data, QStringLiteral("casesensitive")).toUpper() == QLatin1String("TRUE");
            patterns.append(QRegExp(pattern, sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive));
        }
        reader->freeGroupInfo(data);
    }
    d->currentBag()->emptyLinePatterns = patterns;
}

void ZazodHighlighting::readGlobalKeywordConfig()
{
    d->delimiters = stdDeliminator;
    ZazodSyntaxDocument *reader = loadedReader(d->currentDefinition);
    ZazodSyntaxContextData *data
        = reader ? reader->getConfig(QStringLiteral("general"), QStringLiteral("keywords")) : nullptr;
    if (!data) {
        d->keywordsCaseSensitive = true;
        d->weakDelimiters.clear();
    } else {
        d->keywordsCaseSensitive
            = ZazodSyntaxDocument::readFlag(reader->groupItemData(data, QStringLiteral("casesensitive")));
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
    QString wordWrap = stdDeliminator;
    ZazodSyntaxDocument *reader = loadedReader(d->currentDefinition);
    ZazodSyntaxContextData *data
        = reader ? reader->getConfig(QStringLiteral("general"), QStringLiteral("keywords")) : nullptr;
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
    d->indentationMode.clear();
    ZazodSyntaxDocument *reader = loadedReader(d->currentDefinition);
    ZazodSyntaxContextData *data
        = reader ? reader->getConfig(QStringLiteral("general"), QStringLiteral("indentation")) : nullptr;
    if (data) {
        d->indentationMode = reader->groupItemData(data, QStringLiteral("mode"));
        reader->freeGroupInfo(data);
    }
}

void ZazodHighlighting::readFoldingConfig()
{
    d->foldingIndentationSensitive = false;
    ZazodSyntaxDocument *reader = loadedReader(d->currentDefinition);
    ZazodSyntaxContextData *data
        = reader ? reader->getConfig(QStringLiteral("general"), QStringLiteral("folding")) : nullptr;
    if (data) {
        d->foldingIndentationSensitive
            = ZazodSyntaxDocument::readFlag(reader->groupItemData(data, QStringLiteral("indentationsensitive")));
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
        if (encoded.isEmpty() || (character.isEmpty() && !ignored))
            continue;
        encoded.replace(lineBreak, QStringLiteral("<\\n|\\r>"));
        const QChar c = (!character.isEmpty() && !ignored) ? character.at(0) : QChar(0);
        bag->encodingPrefixes.addPrefix(encoded);
        // A later entry with the same form, or the same character, wins.
        bag->encodedToChar[encoded] = c;
        bag->charToEncoded[c] = encoded;
    }
    reader->freeGroupInfo(data);

    if (ZazodSyntaxContextData *config
        = reader->getConfig(QStringLiteral("spellchecking"), QStringLiteral("configuration"))) {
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
