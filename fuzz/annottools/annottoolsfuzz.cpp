// libFuzzer harness of the annotation tool readers: every input is a tools
// file ("annotatingTools" with "tool" elements, as the shipped tools.xml and
// the users' tool list hold them). Each tool is given to the tool list
// editor as the users' setting is, named and drawn as its icon, and its
// engine is made and fed one drawing on a page.

#include "fuzzcommon.h"

#include "page.h"
#include "pageviewannotator.h"
#include "pickpointengine.h"
#include "polylineengine.h"
#include "smoothpathengine.h"
#include "widgetannottools.h"

#include <QDomDocument>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace
{
void draw(AnnotatorEngine *engine)
{
    static const Perusa::Page page(0, 600, 800, Perusa::Rotation0);
    const double points[][2] = {{0.1, 0.1}, {0.5, 0.6}, {0.9, 0.2}};
    engine->event(AnnotatorEngine::Press, AnnotatorEngine::Left, points[0][0], points[0][1], 600, 800, &page);
    engine->event(AnnotatorEngine::Move, AnnotatorEngine::Left, points[1][0], points[1][1], 600, 800, &page);
    engine->event(AnnotatorEngine::Release, AnnotatorEngine::Left, points[2][0], points[2][1], 600, 800, &page);
    engine->event(AnnotatorEngine::Press, AnnotatorEngine::Left, points[2][0], points[2][1], 600, 800, &page);
    engine->event(AnnotatorEngine::Release, AnnotatorEngine::Left, points[2][0], points[2][1], 600, 800, &page);
    QPixmap canvas(60, 80);
    QPainter painter(&canvas);
    engine->paint(&painter, 60, 80, QRect(0, 0, 60, 80));
    painter.end();
    qDeleteAll(engine->end());
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication(true);
    QDomDocument document;
    if (!document.setContent(VexaFuzz::bytes(data, size)))
        return 0;
    QStringList tools;
    int budget = 20;
    for (QDomElement tool = document.documentElement().firstChildElement(); !tool.isNull() && budget-- > 0;
         tool = tool.nextSiblingElement()) {
        QDomDocument one;
        one.appendChild(one.importNode(tool, true));
        tools.append(one.toString(-1));
        (void)PageViewAnnotator::defaultToolName(tool);
        (void)PageViewAnnotator::makeToolPixmap(tool);
        const QDomElement engineElement = tool.firstChildElement(QStringLiteral("engine"));
        const QString type = engineElement.attribute(QStringLiteral("type"));
        std::unique_ptr<AnnotatorEngine> engine;
        if (type == QLatin1String("PickPoint"))
            engine.reset(new PickPointEngine(engineElement));
        else if (type == QLatin1String("PolyLine"))
            engine.reset(new PolyLineEngine(engineElement));
        else if (type == QLatin1String("SmoothLine"))
            engine.reset(new SmoothPathEngine(engineElement));
        if (engine)
            draw(engine.get());
    }
    WidgetAnnotTools editor;
    editor.setTools(tools);
    (void)editor.tools();
    return 0;
}
