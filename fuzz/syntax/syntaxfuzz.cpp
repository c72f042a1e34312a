// libFuzzer harness of the syntax-definition reader: every input is a
// definition file in the user's syntax folder, indexed by a new registry;
// each highlighting it yields is built and run over a few lines.

#include "fuzzcommon.h"
#include "fuzzresponder.h"

#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "orviktextline.h"

#include <QDir>
#include <QFile>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication(true);
    VexaFuzz::installCancelResponder();
    // The two static paths are built on the first run and kept for all later ones, so both
    // environment variables must already be set when the first input arrives.
    static const QString folder = QDir(qEnvironmentVariable("XDG_DATA_HOME"))
                                      .filePath(QStringLiteral("revuvidur/syntax"));
    static const QString cache = QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
                                     .filePath(QStringLiteral("orviksyntaxhighlightingrc"));
    QDir().mkpath(folder);
    // Deleted before the registry is built, so that no index left from the previous input stands
    // in for the file written below.
    QFile::remove(cache);
    const QString path = folder + QStringLiteral("/fuzz.xml");
    VexaFuzz::writeInputAt(data, size, path);

    std::unique_ptr<ZazodHlManager> registry(new ZazodHlManager);
    for (int n = 0; n < registry->highlights(); ++n) {
        // Definitions found elsewhere are passed over; only one whose identifier is this input's
        // path is built.
        if (registry->identifierForName(registry->hlName(n)) != path)
            continue;
        ZazodHighlighting *hl = registry->getHl(n);
        hl->use();
        QCoreApplication::processEvents();
        Zazod::TextLineData first(QStringLiteral("int x = 0x1f; // \"str\\\" 'c' #include <a> \t end"));
        Zazod::TextLineData second(QStringLiteral("  def f(a, b): return a+b  # comment"));
        Zazod::TextLineData third{QString()};
        bool changed = false;
        // The lines go from top to bottom, each with its neighbours, because a line continues from
        // the state stored in the one before. Null marks the missing neighbour at either end.
        hl->doHighlight(nullptr, &first, &second, changed, 4);
        hl->doHighlight(&first, &second, &third, changed, 4);
        hl->doHighlight(&second, &third, nullptr, changed, 4);
        hl->release();
    }
    QCoreApplication::processEvents();
    QFile::remove(path);
    return 0;
}
