// libFuzzer harness of the snippet repository reader: every input is a
// repository file, parsed the way the store reads it when the event loop runs.

#include "fuzzcommon.h"
#include "fuzzresponder.h"

#include "orvikglobal.h"
#include "snippetrepository.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication(true);
    VexaFuzz::installCancelResponder();
    // The editor object's snippet root makes the store the repository uses.
    (void)ZazodGlobal::self()->snippetGlobal();
    const QString path = VexaFuzz::writeInput(data, size, QStringLiteral("fuzz.xml"));
    auto *repository = new SnippetRepository(path);
    repository->slotParseFile();
    (void)repository->fileTypes();
    (void)repository->rowCount();
    delete repository;
    QCoreApplication::processEvents();
    return 0;
}
