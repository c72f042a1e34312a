// libFuzzer harness of the template engine's lexer and parser: every input
// is a template compiled by an engine whose one tag library is the test
// library (a block tag with an end tag, a tag that splits its arguments,
// tags that fail, a few filters), and rendered against a small context.
// The library is linked into the target; its file is put where the engine
// looks for libraries.

#include "fuzzcommon.h"

#include "context.h"
#include "engine.h"
#include "template.h"

#include <QDir>
#include <QFile>
#include <QVariantHash>
#include <QVariantList>

#include <dlfcn.h>

// The entry point of the test tag library linked into the target.
extern "C" QObject *qt_plugin_instance();

namespace
{
// The file of the test tag library this process has loaded.
QString loadedTestTags()
{
    Dl_info info;
    if (!dladdr(reinterpret_cast<void *>(&qt_plugin_instance), &info) || !info.dli_fname)
        return QString();
    return QFile::decodeName(info.dli_fname);
}

Vorlage::Engine *makeEngine()
{
    auto *e = new Vorlage::Engine;
    const QString dir = VexaFuzz::workDir() + QStringLiteral("/vorlage/0.3");
    const QString library = loadedTestTags();
    // Without the library every block tag is unknown: the run would not
    // reach the tags' parsing at all.
    if (library.isEmpty() || !QDir().mkpath(dir) || !QFile::link(library, dir + QStringLiteral("/vorlagetesttags.so")))
        std::abort();
    e->setPluginPaths({VexaFuzz::workDir()});
    for (const QString &name : e->defaultLibraries())
        e->removeDefaultLibrary(name);
    e->addDefaultLibrary(QStringLiteral("vorlagetesttags"));
    return e;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication();
    static Vorlage::Engine *engine = makeEngine();
    const Vorlage::Template t = engine->newTemplate(VexaFuzz::text(data, size), QStringLiteral("fuzz"));
    if (t->error() == Vorlage::NoError) {
        QVariantHash values;
        values.insert(QStringLiteral("name"), QStringLiteral("<b>x</b>"));
        values.insert(QStringLiteral("list"), QVariantList{1, QStringLiteral("two"), 3.5, QVariantList{4}});
        values.insert(QStringLiteral("map"), QVariantHash{{QStringLiteral("a"), 1}});
        Vorlage::Context context(values);
        (void)t->render(&context);
    }
    return 0;
}
