// Writes the crafted images that once broke rebase into a folder, beside the
// compiled seeds of the fuzzer: rebase information on a load command's size,
// in the image's own __TEXT and in the next slice of a fat file, segments
// whose sizes reach the end of the address space, rebase information that
// names locations again, and fat files of many slices or with a slice over
// the fat header.

#include "machofixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QtEndian>

#include <cstdio>

namespace
{
constexpr quint32 Dylib = 6;
constexpr quint32 CpuX86_64 = 0x01000007;

// Two bytes of uleb128, so that the layout stays the same for any location.
QByteArray uleb2(quint64 v)
{
    QByteArray b(2, '\0');
    b[0] = char(0x80 | (v & 0x7F));
    b[1] = char(v >> 7);
    return b;
}

// One pointer at offset of __TEXT, then one in __DATA, which walks the load
// commands again.
QByteArray opcodes(quint64 offset)
{
    return QByteArray::fromHex("1120") + uleb2(offset) + QByteArray::fromHex("5121005100");
}

MachOFixture image(const QByteArray &rebase)
{
    MachOFixture f(MachOFixture::X86_64, Dylib);
    const int text = f.addSegment("__TEXT", 0x10000, 0x1000, 5);
    f.addSection(text, "__text", "__TEXT", 0x10800, QByteArray(16, '\x90'));
    const int data = f.addSegment("__DATA", 0x11000, 0x1000, 3);
    f.addSection(data, "__data", "__DATA", 0x11000, QByteArray(16, '\0'));
    f.addSymbol("_f", 0x0F, 1, 0, 0x10800);
    f.setRebaseOpcodes(rebase);
    return f;
}

QByteArray onCommandSize()
{
    MachOFixture f = image(opcodes(0));
    f.build();
    f.setRebaseOpcodes(opcodes(f.loadCommandOffset(1) + 4));
    return f.build();
}

QByteArray onNeighbourCommandSize()
{
    MachOFixture f = image(opcodes(0));
    const QByteArray probe = f.build();
    const quint64 distance = quint64(probe.size() + 4095) / 4096 * 4096;
    const quint64 target = distance + f.loadCommandOffset(1) + 4;
    f.setRebaseOpcodes(QByteArray());
    const QByteArray second = f.build();
    f.setRebaseOpcodes(opcodes(target));
    QByteArray first = f.build();
    // The first slice's __TEXT reaches over the second slice.
    f.writePointer(first, f.segmentCommandOffset(0) + 48, distance + 0x1000);
    QByteArray fat = machOFatFile({{CpuX86_64, first}, {CpuX86_64, second}});
    qToBigEndian<quint32>(quint32(fat.size() - 0x1000), reinterpret_cast<uchar *>(fat.data()) + 20);
    return fat;
}

QByteArray segmentAt(quint64 address, quint64 size)
{
    MachOFixture f = image(QByteArray());
    QByteArray bytes = f.build();
    const quint64 command = f.segmentCommandOffset(1);
    f.writePointer(bytes, command + 24, address);
    f.writePointer(bytes, command + 32, size);
    return bytes;
}
}

// Rebase information that names all the pointers of __DATA again and again:
// each time they were slid once more.
QByteArray repeatedRuns(int times)
{
    QByteArray stream = QByteArray::fromHex("11");
    for (int i = 0; i < times; ++i)
        stream += QByteArray::fromHex("2100608004");
    return image(stream + '\0').build();
}

// A fat file of many 32-byte slices of an unknown CPU type, whose headers
// were checked against each other pair by pair; the last one at offset
// 0, over the fat header, when overFatHeader.
QByteArray manySlices(quint32 count, bool overFatHeader)
{
    QByteArray bytes = machOFatFileOfStubs(count);
    if (overFatHeader)
        setMachOFatEntry(bytes, count - 1, CpuX86_64, 0);
    return bytes;
}

int main(int argc, char **argv)
{
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: rebasefuzzseeds FOLDER\n");
        return 1;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "rebasefuzzseeds: cannot create %s\n", argv[1]);
        return 1;
    }
    const QList<QPair<QString, QByteArray>> seeds{
        {QStringLiteral("crafted-command-size.dylib"), onCommandSize()},
        {QStringLiteral("crafted-neighbour-command-size.dylib"), onNeighbourCommandSize()},
        {QStringLiteral("crafted-segment-end-2p64.dylib"), segmentAt(0xFFFFFFFFFFFFF000ULL, 0x1000)},
        {QStringLiteral("crafted-segment-size-max.dylib"), segmentAt(0x11000, 0xFFFFFFFFFFFFFFFFULL)},
        {QStringLiteral("crafted-segment-size-signed-max.dylib"), segmentAt(0x11000, 0x7FFFFFFFFFFFFFFFULL)},
        {QStringLiteral("crafted-location-twice.dylib"), image(QByteArray::fromHex("1121005221005100")).build()},
        {QStringLiteral("crafted-repeated-runs.dylib"), repeatedRuns(1000)},
        {QStringLiteral("crafted-fat-many-slices.dylib"), manySlices(1000, false)},
        {QStringLiteral("crafted-fat-slice-over-fat-header.dylib"), manySlices(2, true)},
    };
    for (const auto &seed : seeds) {
        QFile f(dir.filePath(seed.first));
        if (!f.open(QIODevice::WriteOnly) || f.write(seed.second) != seed.second.size()) {
            std::fprintf(stderr, "rebasefuzzseeds: cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}
