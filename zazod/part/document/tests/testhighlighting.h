#ifndef TESTHIGHLIGHTING_H
#define TESTHIGHLIGHTING_H

// A small highlighting for the buffer tests and benchmarks: "/*" opens a
// block comment (a context of its own, so it changes the context stack of
// every line it covers), "*/" closes it; "{" opens folding region 1 and "}"
// closes it. Optionally it folds by indentation.

#include "hltestbuilder.h"
#include "orvikhighlight.h"
#include "orviksyntaxmodelistitem.h"

#include <memory>

namespace BufferTest
{
class TestHighlighting
{
public:
    explicit TestHighlighting(bool foldByIndentation = false)
    {
        item.name = QStringLiteral("Test");
        item.translatedName = QStringLiteral("Test");
        item.section = QStringLiteral("Sources");
        hl.reset(new ZazodHighlighting(&item));
        hl->use();
        HlTest::Builder b(hl.get());
        const int normal = b.context(0);
        const int comment = b.context(1);
        b.rule<ZazodHlStringDetect>(normal, 1, HlTest::push(comment), 0, 0, QStringLiteral("/*"));
        b.rule<ZazodHlCharDetect>(normal, 0, HlTest::stay(), 1, 0, QLatin1Char('{'));
        b.rule<ZazodHlCharDetect>(normal, 0, HlTest::stay(), 0, -1, QLatin1Char('}'));
        b.rule<ZazodHlStringDetect>(comment, 1, HlTest::pop(), 0, 0, QStringLiteral("*/"));
        b.foldByIndentation(foldByIndentation);
        b.finish();
    }

    ZazodHighlighting *get() const { return hl.get(); }

private:
    ZazodSyntaxModeListItem item;
    std::unique_ptr<ZazodHighlighting> hl;
};
}

#endif
