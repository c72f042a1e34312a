#ifndef EDITINGHIGHLIGHTING_H
#define EDITINGHIGHLIGHTING_H

// A small language for the editing tests: code (attribute 0), strings in
// double quotes (attribute 1) and "//" comments to the line end (attribute
// 2); comment markers "//" (single line, at column 0 or after the
// indentation), "/*" and "*/"; encoded characters "&a" (a-umlaut), "&o"
// (o-umlaut) and "&-" (ignored).

#include "hltestbuilder.h"
#include "orvikhighlight.h"
#include "orviksyntaxmodelistitem.h"

#include <memory>

namespace EditingTest
{
class EditingHighlighting
{
public:
    explicit EditingHighlighting(int singleLinePosition = 0)
    {
        item.name = QStringLiteral("EditingTest");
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
        bag->singleLineStart = QStringLiteral("//");
        bag->singleLinePosition = singleLinePosition;
        bag->multiLineStart = QStringLiteral("/*");
        bag->multiLineEnd = QStringLiteral("*/");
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
