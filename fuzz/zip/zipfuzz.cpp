// libFuzzer harness of the zip reader: every input is an archive whose
// directory is read and whose members (those at the top level and the names
// document archives use) are read to the end in blocks.

#include "fuzzcommon.h"

#include <vzip.h>

#include <QIODevice>
#include <QStringList>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication();
    const QString path = VexaFuzz::writeInput(data, size, QStringLiteral("fuzz.zip"));
    VZip zip(path);
    if (!zip.open(QIODevice::ReadOnly))
        return 0;
    QStringList names = zip.topLevelEntries();
    names << QStringLiteral("content.xml") << QStringLiteral("manifest.xml") << QStringLiteral("metadata.xml")
          << QStringLiteral("a/b.txt");
    for (int i = 0; i < names.size() && i < 20; ++i) {
        (void)zip.entry(names.at(i));
        std::unique_ptr<QIODevice> device(zip.createDevice(names.at(i)));
        if (!device)
            continue;
        char block[16384];
        while (device->read(block, sizeof block) > 0) {
        }
    }
    zip.close();
    return 0;
}
