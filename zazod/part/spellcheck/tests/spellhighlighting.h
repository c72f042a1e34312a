#ifndef SPELLHIGHLIGHTING_H
#define SPELLHIGHLIGHTING_H

// A small language for the spell-check tests: code (attribute 0, not spell
// checked), strings in double quotes (attribute 1) and "//" comments to the
// line end (attribute 2), both checked; encoded characters "&a" (a-umlaut),
// "&o" (o-umlaut) and "&-" (ignored), written back by the given policy.

#include "hltestbuilder.h"
#include "orvikextendedattribute.h"
#include "orvikhighlight.h"
#include "orviksyntaxmodelistitem.h"

#include <memory>

namespace SpellTest
{
class SpellHighlighting
{
public:
    explicit SpellHighlighting(int insertionPolicy = 2)
    {
        item.name = QStringLiteral("SpellTest");
        item.translatedName = item.name;
        item.section = QStringLiteral("Sources");
        hl.reset(new ZazodHighlighting(&item));
        hl->use();
        HlTest::Builder b(hl.get());
        const int code = b.context(0);
        const int string = b.context(1);
        const int comment = b.context(2, HlTest::pop());
        b.rule<ZazodHlCharDetect>(code, 1, HlTest::push(string), 0, 0, QLatin1Char('"'));
        b.rule<ZazodHlStringDetect>(code, 2, HlTest::push(comment), 0, 0, QStringLiteral("//"));
        b.rule<ZazodHlCharDetect>(string, 1, HlTest::pop(), 0, 0, QLatin1Char('"'));
        ZazodHighlighting::HighlightPropertyBag *bag = b.bag(QStringLiteral("def"));
        bag->encodingInsertionPolicy = insertionPolicy;
        const char *names[] = {"Code", "String", "Comment"};
        for (int i = 0; i < 3; ++i) {
            ZazodExtendedAttribute::Ptr attribute(new ZazodExtendedAttribute(QString::fromLatin1(names[i]), 0));
            attribute->setPerformSpellchecking(i != 0);
            b.d->itemDataAttributes.append(attribute);
        }
        b.finish();
        hl->addCharacterEncoding(QStringLiteral("def"), QStringLiteral("&a"), QChar(0xe4));
        hl->addCharacterEncoding(QStringLiteral("def"), QStringLiteral("&o"), QChar(0xf6));
        hl->addCharacterEncoding(QStringLiteral("def"), QStringLiteral("&-"), QChar(0));
    }

    ZazodHighlighting *get() const { return hl.get(); }

private:
    ZazodSyntaxModeListItem item;
    std::unique_ptr<ZazodHighlighting> hl;
};
}

#endif
