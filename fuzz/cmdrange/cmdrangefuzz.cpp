// libFuzzer harness of the command-range parser of the command line and the
// vi command bar: every input is a command line read against one document
// of twelve lines with a mark, made once.

#include "fuzzcommon.h"

#include "orvikcommandrangeexpressionparser.h"
#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikviinputmodemanager.h"

#include <QStringList>

namespace
{
ZazodView *fixtureView()
{
    static ZazodView *view = [] {
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines.append(QStringLiteral("line %1").arg(i));
        lines << QStringLiteral("foo") << QStringLiteral("bar a-b");
        auto *doc = new ZazodDocument;
        doc->setText(lines.join(QLatin1Char('\n')));
        auto *v = new ZazodView(doc, nullptr);
        doc->setActiveView(v);
        v->setCursorPosition(Penna::Cursor(3, 0));
        v->getViInputModeManager()->addMark(doc, QLatin1Char('a'), Penna::Cursor(6, 2));
        return v;
    }();
    return view;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication(true);
    ZazodView *view = fixtureView();
    const QString command = VexaFuzz::text(data, size);
    QString rangeText;
    QString commandText;
    (void)CommandRangeExpressionParser::parseRangeExpression(command, view, rangeText, commandText);
    CommandRangeExpressionParser parser;
    (void)parser.calculatePosition(command, view);
    return 0;
}
