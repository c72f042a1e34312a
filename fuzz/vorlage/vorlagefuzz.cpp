// libFuzzer harness of the template engine's lexer and parser: every input
// is a template compiled by an engine without tag libraries and rendered
// against a small context.

#include "fuzzcommon.h"

#include "context.h"
#include "engine.h"
#include "template.h"

#include <QVariantHash>
#include <QVariantList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication();
    static Vorlage::Engine *engine = [] {
        auto *e = new Vorlage::Engine;
        e->setPluginPaths({});
        return e;
    }();
    const Vorlage::Template t = engine->newTemplate(VexaFuzz::text(data, size), QStringLiteral("fuzz"));
    if (t->error() == Vorlage::NoError) {
        QVariantHash values;
        values.insert(QStringLiteral("name"), QStringLiteral("<b>x</b>"));
        values.insert(QStringLiteral("list"), QVariantList{1, QStringLiteral("two"), 3.5});
        values.insert(QStringLiteral("map"), QVariantHash{{QStringLiteral("a"), 1}});
        Vorlage::Context context(values);
        (void)t->render(&context);
    }
    return 0;
}
