// libFuzzer harness of the viewer's per-document data file: every input is
// the data file of a fixture document of five pages, read when the document
// opens (annotations, form values, rotation, history, zoom) and written
// again when it closes.

#include "fuzzcommon.h"

#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "settingscore.h"

#include <vurl.h>

#include <QFile>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Perusa::Document *document = [] {
        FixtureHost::setUp();
        VexaFuzz::ensureApplication(true);
        Perusa::SettingsCore::instance(QStringLiteral("docdatafuzzrc"));
        return new Perusa::Document(nullptr);
    }();
    static const QString path = FixtureHost::writeDocument(VexaFuzz::workDir(), QStringLiteral("doc.pfixture"),
                                                           "pages 5 100 200\n");
    static const QString dataPath = CoreTestAccess::docDataFileName(VUrl::fromPath(path), QFileInfo(path).size());
    VexaFuzz::writeInputAt(data, size, dataPath);
    if (document->openDocument(path, VUrl::fromPath(path),
                               FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture")))
        == Perusa::Document::OpenSuccess)
        document->closeDocument();
    return 0;
}
