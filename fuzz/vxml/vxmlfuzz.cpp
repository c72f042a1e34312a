// Fuzzes the bounded XML reader: whatever the bounds pass lets through, the
// DOM parser must read without crashing, overflowing its stack or growing
// without bound; and the pass itself must stay linear on any input.

#include <vxmlreader.h>

#include <QDomDocument>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    // A small bound, so that an accepted document is cheap to parse whole.
    VXmlReader reader(256 * 1024);
    QDomDocument document;
    if (reader.read(&document, bytes)) {
        // Within the bounds the tree is walked to its deepest element.
        QDomNode node = document.documentElement();
        int depth = 0;
        while (!node.firstChild().isNull()) {
            node = node.firstChild();
            ++depth;
        }
        if (depth > reader.maximumDepth() + 1)
            __builtin_trap();
    }
    // Text already decoded takes the same road.
    QDomDocument fromText;
    reader.read(&fromText, QString::fromUtf8(bytes));
    return 0;
}
