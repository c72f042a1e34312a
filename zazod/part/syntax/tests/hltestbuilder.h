#ifndef HLTESTBUILDER_H
#define HLTESTBUILDER_H

// Builds the contexts, rules and settings of a highlighting in memory, the way
// the build from definition files leaves them, for the syntax tests. Lines are
// highlighted and their runs written out as short texts to compare.

#include "orvikhighlight.h"
#include "orvikhighlight_p.h"
#include "orvikhighlighthelpers.h"
#include "orviktextline.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <utility>

namespace HlTest
{
inline ZazodHlContextModification stay()
{
    return ZazodHlContextModification();
}
inline ZazodHlContextModification push(int context)
{
    return ZazodHlContextModification(context, 0);
}
inline ZazodHlContextModification pop(int count = 1)
{
    return ZazodHlContextModification(-1, count);
}
inline ZazodHlContextModification popAndPush(int count, int context)
{
    return ZazodHlContextModification(context, count);
}

class Builder
{
public:
    explicit Builder(ZazodHighlighting *highlighting)
        : hl(highlighting)
        , d(ZazodHighlightingPrivate::get(highlighting))
    {
    }

    // A new context of definition "def" unless told otherwise; returns its number.
    int context(int attribute, const ZazodHlContextModification &lineEnd = stay(),
                const QString &definition = QStringLiteral("def"))
    {
        d->contexts.append(new ZazodHlContext(definition, attribute, lineEnd));
        return d->contexts.size() - 1;
    }

    ZazodHlContext *at(int n) const { return d->contexts.at(n); }

    // Makes a rule, lists it as the highlighting's and appends it to a context.
    template <class Rule, class... Args> Rule *rule(int context, Args &&...args)
    {
        Rule *r = new Rule(std::forward<Args>(args)...);
        d->allRules.append(r);
        d->contexts.at(context)->rules.append(r);
        return r;
    }

    ZazodHighlighting::HighlightPropertyBag *bag(const QString &definition)
    {
        ZazodHighlighting::HighlightPropertyBag *&b = d->propertyBags[definition];
        if (!b) {
            b = new ZazodHighlighting::HighlightPropertyBag;
            b->delimiters = ZazodHighlighting::stdDeliminator;
            b->wordWrapDelimiters = ZazodHighlighting::stdDeliminator;
        }
        return b;
    }

    void owners(int firstAttribute, int firstContext, const QString &definition)
    {
        bag(definition);
        d->attributeOwners[firstAttribute] = definition;
        d->contextOwners[firstContext] = definition;
    }

    void foldByIndentation(bool on = true) { d->foldingIndentationSensitive = on; }

    // Ends the build: every context so far is a static one.
    void finish()
    {
        if (d->attributeOwners.isEmpty())
            owners(0, 0, QStringLiteral("def"));
        d->staticContextCount = d->contexts.size();
        d->nextContext = d->contexts.size();
    }

    ZazodHighlighting *hl;
    ZazodHighlightingPrivate *d;
};

typedef QSharedPointer<Zazod::TextLineData> Line;

inline Line line(const QString &text)
{
    return Line::create(text);
}

// Highlights lines in order as a buffer does: the first with no previous
// line, the last with a fresh empty next line.
inline void highlightLines(ZazodHighlighting *hl, const QVector<Line> &lines, int tabWidth = 0)
{
    const Zazod::TextLineData empty;
    for (int i = 0; i < lines.size(); ++i) {
        bool changed = false;
        const Zazod::TextLineData *next = i + 1 < lines.size() ? lines.at(i + 1).data() : &empty;
        hl->doHighlight(i ? lines.at(i - 1).data() : nullptr, lines.at(i).data(), next, changed, tabWidth);
    }
}

// The texts made into lines and highlighted as above.
inline QVector<Line> highlightAll(ZazodHighlighting *hl, const QStringList &texts, int tabWidth = 0)
{
    QVector<Line> lines;
    for (const QString &t : texts)
        lines << line(t);
    highlightLines(hl, lines, tabWidth);
    return lines;
}

// The runs of a line as "offset+length:attribute" with "/folding" when set,
// separated by spaces.
inline QString runs(const Zazod::TextLineData &line)
{
    QStringList parts;
    for (const Zazod::TextLineData::Attribute &a : line.attributesList()) {
        QString part = QStringLiteral("%1+%2:%3").arg(a.offset).arg(a.length).arg(a.attributeValue);
        if (a.foldingValue)
            part += QStringLiteral("/%1").arg(a.foldingValue);
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

// A context stack as "a,b,c" bottom first.
inline QString stack(const Zazod::TextLineData &line)
{
    QStringList parts;
    for (short n : line.contextStack())
        parts << QString::number(n);
    return parts.join(QLatin1Char(','));
}
}

#endif
