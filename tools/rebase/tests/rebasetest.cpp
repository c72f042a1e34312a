// The rebase program as a whole: command line, address plans, and the rewrite
// of each file through a temporary copy.

#include "machofixture.h"
#include "machotesttools.h"
#include "vexatest.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Mach-O file type values as they stand in the header. The tool moves images of type Dylib and
// Bundle, while one of type Execute gets a warning and is left alone.
constexpr quint32 Dylib = 6, Execute = 2, Bundle = 8;

// A dylib or bundle of one segment of size bytes at base (only its first page
// is in the file), with a symbol table and an empty rebase opcode stream.
QByteArray image(MachOFixture::Arch arch, quint64 base, quint64 size, quint32 fileType = Dylib)
{
    // The layout is the same for every architecture: 16 bytes of code at base + 0x800 and one
    // symbol that points at them, so a slide has a section address and a symbol value to change as
    // well as the segment address.
    MachOFixture f(arch, fileType);
    const int text = f.addSegment("__TEXT", base, size, 5);
    // Rows ask for segments as large as 0x80000000 bytes. Capping the file size at one page keeps
    // the test files small, while the tool plans with the full memory size.
    f.setSegmentFileSize(text, 0x1000);
    f.addSection(text, "__text", "__TEXT", base + 0x800, QByteArray(16, '\x90'));
    f.addSymbol("_f", 0x0F, 1, 0, base + 0x800);
    f.setRebaseOpcodes(QByteArray());
    return f.build();
}

// The address of the first segment of the slice at offset.
quint64 baseOf(const QByteArray &file, quint64 offset = 0)
{
    // The magic is read as big-endian whatever the file is, so its four byte patterns tell both
    // word size and byte order. The address sits after the header (28 bytes, or 32 for 64-bit) and
    // 24 bytes into the first load command, behind cmd, cmdsize and the 16-byte segment name. This
    // needs the first load command to be a segment.
    const uchar *p = reinterpret_cast<const uchar *>(file.constData()) + offset;
    const quint32 magic = qFromBigEndian<quint32>(p);
    if (magic == 0xFEEDFACE)
        return qFromBigEndian<quint32>(p + 28 + 24);
    if (magic == 0xFEEDFACF)
        return qFromBigEndian<quint64>(p + 32 + 24);
    if (magic == 0xCEFAEDFE)
        return qFromLittleEndian<quint32>(p + 28 + 24);
    // Little-endian 64-bit is the fallback for any other magic, so a wrong offset shows up as an
    // odd address and not as an error.
    return qFromLittleEndian<quint64>(p + 32 + 24);
}

// The file offset of a slice, counted from 0, to be passed to baseOf. The slice index is not
// checked against the number of slices in the file.
quint64 fatSliceOffset(const QByteArray &file, int slice)
{
    // The fat header takes 8 bytes and each entry 20, with the offset field 8 bytes into the
    // entry, all big-endian. For slice 1 that is 8 + 20 + 8 = 36.
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(file.constData()) + 8 + 20 * slice + 8);
}

// Lets data rows name architectures as text. A name outside this table yields the enum's zero
// value without any error, so a misspelt row would build the wrong kind of image.
MachOFixture::Arch archNamed(const QString &name)
{
    static const QHash<QString, MachOFixture::Arch> archs{
        {QStringLiteral("ppc"), MachOFixture::PPC},   {QStringLiteral("ppc64"), MachOFixture::PPC64},
        {QStringLiteral("i386"), MachOFixture::I386}, {QStringLiteral("x86_64"), MachOFixture::X86_64},
        {QStringLiteral("arm"), MachOFixture::ARM},   {QStringLiteral("arm64"), MachOFixture::ARM64}};
    return archs.value(name);
}

// Names, without the directory, of temporary copies that a run left behind. System and Hidden
// widen the listing to entries such as dangling links that a plain file listing would pass over.
QStringList leftovers(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral("*_rebase*")}, QDir::Files | QDir::System | QDir::Hidden);
}
}

// Each test builds images with MachOFixture, runs the rebase tool on them through MachOTest::run,
// and then judges exit status, messages and the bytes on disk. Qt Test calls a "_data" function
// for its rows and then the test of the same name once for each row, with init() before each, so
// no row sees the files of another. Most failure tests also check that the input kept its bytes
// and that no temporary copy remains.
class RebaseTest : public QObject
{
    Q_OBJECT

private:
    // Writes into the current temporary directory and returns the full path. It ends the program
    // on failure because QVERIFY expands to a plain return, which a function with a result cannot
    // use.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir->filePath(name);
        if (!VexaTest::writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Owns the directory that write() and the tests use. Replacing or destroying the object also
    // deletes the directory with its files, so paths from an earlier row are no longer valid.
    QScopedPointer<QTemporaryDir> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    // In the rows, %1 stands for a valid i386 dylib, %2 for a path that does not exist and %3 for
    // a file of 19 bytes. The test fills them in, since the temporary directory is not known here.
    void commandLineErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("no arguments") << QStringList() << QByteArray("rebase failed: no files specified\n");
        QTest::newRow("only options") << QStringList{"-v"} << QByteArray("rebase failed: no files specified\n");
        QTest::newRow("unknown option") << QStringList{"-x", "%1"}
                                        << QByteArray("rebase [-low_address] [-high_address] [-v] [-arch <arch>] "
                                                      "files...\nrebase failed: unknown option: -x\n\n");
        // Images for ppc and ppc64 are still moved when no -arch is given, as the rows of plans
        // show. Only the option refuses these names.
        QTest::newRow("ppc is no -arch name")
            << QStringList{"-arch", "ppc", "%1"} << QByteArray("rebase failed: unknown architecture ppc\n");
        QTest::newRow("ppc64 is no -arch name")
            << QStringList{"-arch", "ppc64", "%1"} << QByteArray("rebase failed: unknown architecture ppc64\n");
        QTest::newRow("-arch without name")
            << QStringList{"%1", "-arch"} << QByteArray("rebase failed: -arch missing architecture name\n");
        QTest::newRow("-low_address without value")
            << QStringList{"%1", "-low_address"} << QByteArray("rebase failed: -low_address missing address\n");
        QTest::newRow("-high_address without value")
            << QStringList{"%1", "-high_address"} << QByteArray("rebase failed: -high_address missing address\n");
        // The name arm64 is accepted, but there is no default address range for it. With
        // -low_address the same choice gets past this point, as a row of untouchedFiles shows.
        QTest::newRow("arm64 needs an address")
            << QStringList{"-arch", "arm64", "%1"} << QByteArray("rebase failed: unknown architecture\n");
        QTest::newRow("missing file") << QStringList{"%2"}
                                      << QByteArray("rebase failed: can't open file %2, errno=2\n");
        QTest::newRow("19-byte file") << QStringList{"%3"} << QByteArray("rebase failed: file too small %3\n");
    }

    void commandLineErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        const QByteArray original = image(MachOFixture::I386, 0x10000, 0x3000);
        const QString path = write(QStringLiteral("lib.dylib"), original);
        const QString missing = m_dir->filePath(QStringLiteral("missing.dylib"));
        const QString tiny = write(QStringLiteral("tiny.dylib"), original.left(19));
        // Replaces the placeholders in place, so the loop needs a non-const reference. Arguments
        // without a placeholder pass through unchanged.
        for (QString &a : arguments)
            a.replace(QLatin1String("%1"), path)
                .replace(QLatin1String("%2"), missing)
                .replace(QLatin1String("%3"), tiny);
        // Only %2 and %3 occur in the expected messages, so %1 needs no replacement here.
        expected.replace("%2", missing.toLocal8Bit()).replace("%3", tiny.toLocal8Bit());

        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), arguments);
        QCOMPARE(r.err, expected);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QByteArray());
        // Several rows name the valid dylib next to the faulty option. Its bytes must be the same
        // afterwards, which shows that the command line is judged before a file is rewritten.
        QCOMPARE(VexaTest::readFile(path), original);
        QVERIFY2(leftovers(m_dir->path()).isEmpty(), qPrintable(leftovers(m_dir->path()).join(' ')));
    }

    // Each row gives the segment sizes of a set of files of one architecture and the base address
    // planned for each, in the order of the arguments.
    void plans_data()
    {
        QTest::addColumn<QString>("arch");
        QTest::addColumn<QVector<quint64>>("sizes");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QVector<quint64>>("expected");

        // Together 0x8000 bytes. Below 0x8FE00000 the block starts at 0x8FE00000 - 0x8000 =
        // 0x8FDF8000, and the second image follows at 0x8FDF8000 + 0x3000 = 0x8FDFB000, so that
        // the last one ends exactly at the limit.
        const QVector<quint64> two{0x3000, 0x5000};
        QTest::newRow("i386 below 0x8FE00000")
            << "i386" << two << QStringList() << QVector<quint64>{0x8FDF8000, 0x8FDFB000};
        QTest::newRow("ppc below 0x8FE00000")
            << "ppc" << two << QStringList() << QVector<quint64>{0x8FDF8000, 0x8FDFB000};
        QTest::newRow("arm below 0x2FE00000")
            << "arm" << two << QStringList() << QVector<quint64>{0x2FDF8000, 0x2FDFB000};
        // The 64-bit plan grows upwards from a fixed start instead: 0x200000000, then + 0x3000,
        // then + 0x2000. The size of the last image has no effect on the addresses.
        QTest::newRow("x86_64 from 0x200000000")
            << "x86_64" << QVector<quint64>{0x3000, 0x2000, 0x1000} << QStringList()
            << QVector<quint64>{0x200000000, 0x200003000, 0x200005000};
        QTest::newRow("ppc64 from 0x200000000")
            << "ppc64" << two << QStringList() << QVector<quint64>{0x200000000, 0x200003000};
        QTest::newRow("low address") << "i386" << two << QStringList{"-low_address", "0x10000000"}
                                     << QVector<quint64>{0x10000000, 0x10003000};
        // The address is read as hexadecimal with or without the prefix.
        QTest::newRow("low address without 0x") << "x86_64" << two << QStringList{"-low_address", "7f0000000"}
                                                << QVector<quint64>{0x7F0000000, 0x7F0003000};
        QTest::newRow("low address stops at a non-digit")
            << "i386" << two << QStringList{"-low_address", "0x10000000zz"} << QVector<quint64>{0x10000000, 0x10003000};
        // Zero cannot be told from an absent option, so the default plan for i386 applies.
        QTest::newRow("low address 0 means none")
            << "i386" << two << QStringList{"-low_address", "0"} << QVector<quint64>{0x8FDF8000, 0x8FDFB000};
        // Were the high address used, the images would land at 0x3FFF8000 and 0x3FFFB000, as in
        // the next row.
        QTest::newRow("low address wins over high")
            << "i386" << two << QStringList{"-high_address", "0x40000000", "-low_address", "0x10000000"}
            << QVector<quint64>{0x10000000, 0x10003000};
        // The high address is the end of the whole block, not the address of the last image:
        // 0x40000000 - 0x8000 = 0x3FFF8000. Within the block the files keep their order, with the
        // first one lowest.
        QTest::newRow("high address packs downwards")
            << "i386" << two << QStringList{"-high_address", "0x40000000"} << QVector<quint64>{0x3FFF8000, 0x3FFFB000};
        QTest::newRow("high address on x86_64") << "x86_64" << two << QStringList{"-high_address", "0x300000000"}
                                                << QVector<quint64>{0x2FFFF8000, 0x2FFFFB000};
        // 0x2800 counts as 0x3000, which puts the second image at 0x10003000 and not at
        // 0x10002800.
        QTest::newRow("sizes round up to pages")
            << "i386" << QVector<quint64>{0x2800, 0x1000} << QStringList{"-low_address", "0x10000000"}
            << QVector<quint64>{0x10000000, 0x10003000};
        // The given start is used as it is, but the next address is rounded: 0x10000800 + 0x3000 =
        // 0x10003800, which becomes 0x10004000.
        QTest::newRow("an unaligned start stays")
            << "i386" << two << QStringList{"-low_address", "0x10000800"} << QVector<quint64>{0x10000800, 0x10004000};
        // The option names one arm variant, yet images built as plain arm get the normal arm plan.
        QTest::newRow("armv7s moves every arm slice")
            << "arm" << two << QStringList{"-arch", "armv7s"} << QVector<quint64>{0x2FDF8000, 0x2FDFB000};
        QTest::newRow("x86_64h selects x86_64")
            << "x86_64" << two << QStringList{"-arch", "x86_64h"} << QVector<quint64>{0x200000000, 0x200003000};
    }

    // Checks each plan twice: in the lines that -v prints and in the addresses found in the
    // rewritten files.
    void plans()
    {
        QFETCH(QString, arch);
        QFETCH(QVector<quint64>, sizes);
        QFETCH(QStringList, options);
        QFETCH(QVector<quint64>, expected);
        // Names as the tool prints them, kept apart from those in archNamed because the output is
        // compared byte for byte. An architecture added to the rows needs an entry here too, or an
        // empty name is expected.
        static const QHash<QString, QString> verboseNames{
            {"i386", "i386"}, {"arm", "arm"}, {"ppc", "ppc"}, {"x86_64", "x86_64"}, {"ppc64", "ppca64"}};
        QStringList arguments = options;
        arguments << QStringLiteral("-v");
        QStringList paths;
        QByteArray expectedOut;
        for (int i = 0; i < sizes.size(); ++i) {
            // A non-zero current address, so that the slide is visible.
            const quint64 base = 0x1000 * (i + 1);
            paths << write(QStringLiteral("lib%1.dylib").arg(i), image(archNamed(arch), base, sizes[i]));
            // The name is padded on the left to 8 characters and the addresses are in upper-case
            // hexadecimal without leading zeros. The first i386 line reads "    i386 0x1000 ->
            // 0x8FDF8000" followed by two spaces and the path.
            expectedOut += QString::asprintf("%8s 0x%0llX -> 0x%0llX  %s\n", qPrintable(verboseNames.value(arch)), base,
                                             expected[i], qPrintable(paths.last()))
                               .toLocal8Bit();
        }
        arguments += paths;
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), arguments);
        QVERIFY2(r.status == 0, r.err.constData());
        QCOMPARE(r.out, expectedOut);
        // Compared as hexadecimal text, so that a failure prints addresses in the form used in the
        // rows.
        for (int i = 0; i < paths.size(); ++i)
            QCOMPARE(QString::number(baseOf(VexaTest::readFile(paths[i])), 16), QString::number(expected[i], 16));
    }

    // Each row asks for a plan that cannot be met. %1 in a message stands for the last file of the
    // row.
    void planErrors_data()
    {
        QTest::addColumn<QString>("arch");
        QTest::addColumn<QVector<quint64>>("sizes");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("expected");

        // The block would have to start at 0x2000 - 0x3000, which is below zero.
        QTest::newRow("high address below the total")
            << "i386" << QVector<quint64>{0x3000} << QStringList{"-high_address", "0x2000"}
            << QByteArray("rebase failed: cannot use -high_address 0x2000 because total size of images is greater: "
                          "0x3000\n");
        // Each image fits alone, but 0x80000000 + 0x10000000 = 0x90000000 is more than the
        // 0x8FE00000 available.
        QTest::newRow("i386 total too big") << "i386" << QVector<quint64>{0x80000000, 0x10000000} << QStringList()
                                            << QByteArray("rebase failed: total size of images (0x90000000) does not "
                                                          "fit below 0x8FE00000\n");
        QTest::newRow("arm total too big") << "arm" << QVector<quint64>{0x30000000} << QStringList()
                                           << QByteArray("rebase failed: total size of images (0x30000000) does not "
                                                         "fit below 0x2FE00000\n");
        // 0xFFFFF000 + 0x3000 = 0x100002000. The start still fits in 32 bits and the end does not,
        // so a check of the start alone would miss it.
        QTest::newRow("i386 plan past 4 GiB")
            << "i386" << QVector<quint64>{0x3000} << QStringList{"-low_address", "0xFFFFF000"}
            << QByteArray("rebase failed: images of i386 do not fit below 4 GiB: the image of %1 would end at "
                          "0x100002000\n");
        // Counting down from 0x100003000 puts the image at 0x100000000, so here even the start is
        // out of reach for a 32-bit segment address.
        QTest::newRow("arm high address past 4 GiB")
            << "arm" << QVector<quint64>{0x3000} << QStringList{"-high_address", "0x100003000"}
            << QByteArray("rebase failed: images of arm do not fit below 4 GiB: the image of %1 would end at "
                          "0x100003000\n");
        // The end would wrap in 64 bits: 0xFFFFFFFFFFFFF000 + 0x3000 leaves 0x2000. The message
        // therefore gives no end address, unlike the 4 GiB ones.
        QTest::newRow("x86_64 past the address space")
            << "x86_64" << QVector<quint64>{0x3000} << QStringList{"-low_address", "0xFFFFFFFFFFFFF000"}
            << QByteArray("rebase failed: images of x86_64 do not fit below the end of the address space\n");
    }

    // Runs without a check of the output addresses: what counts is the exact message, status 1,
    // and that every input file keeps its bytes because the plan fails before any rewrite.
    void planErrors()
    {
        QFETCH(QString, arch);
        QFETCH(QVector<quint64>, sizes);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, expected);
        QStringList arguments = options;
        QVector<QByteArray> originals;
        for (int i = 0; i < sizes.size(); ++i) {
            originals << image(archNamed(arch), 0x1000, sizes[i]);
            arguments << write(QStringLiteral("lib%1.dylib").arg(i), originals.last());
        }
        expected.replace("%1", arguments.last().toLocal8Bit());
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), arguments);
        QCOMPARE(r.err, expected);
        QCOMPARE(r.status, 1);
        // The options come first in the arguments, so file i is found at options.size() + i.
        for (int i = 0; i < sizes.size(); ++i)
            QCOMPARE(VexaTest::readFile(arguments[options.size() + i]), originals[i]);
    }

    // These rows aim at the 64-bit sums behind a plan: the end of a segment, the rounding to
    // pages, the total of all images, and the packing from a start address. Each must be refused
    // at its own step, since a wrapped sum would look like a small, valid size.
    void sizesThatOverflow_data()
    {
        QTest::addColumn<quint64>("address");
        QTest::addColumn<quint64>("size");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("expected");

        // Two x86_64 images whose one segment is at address with size bytes.
        QTest::newRow("segment ending at 2^64")
            << quint64(0xFFFFFFFFFFFFF000) << quint64(0x1000) << QStringList()
            << QByteArray("rebase failed: segment at 0xFFFFFFFFFFFFF000 of size 0x1000 ends beyond the end of the "
                          "address space in %1\n");
        QTest::newRow("segment ending past 2^64")
            << quint64(0xFFFFFFFFFFFFF000) << quint64(0x2000) << QStringList()
            << QByteArray("rebase failed: segment at 0xFFFFFFFFFFFFF000 of size 0x2000 ends beyond the end of the "
                          "address space in %1\n");
        // 0x1000 + 0xFFFFFFFFFFFFFFFF wraps to 0xFFF, an end below the start.
        QTest::newRow("unsigned maximum size")
            << quint64(0x1000) << quint64(0xFFFFFFFFFFFFFFFF) << QStringList()
            << QByteArray("rebase failed: segment at 0x1000 of size 0xFFFFFFFFFFFFFFFF ends beyond the end of the "
                          "address space in %1\n");
        // From 0 the end still fits in 64 bits, so the segment check lets it pass and the rounding
        // to a page has to catch it.
        QTest::newRow("unsigned maximum size from 0")
            << quint64(0) << quint64(0xFFFFFFFFFFFFFFFF) << QStringList()
            << QByteArray(
                   "rebase failed: image size 0xFFFFFFFFFFFFFFFF from 0x0 cannot be rounded up to a page in %1\n");
        // The smallest size that cannot be rounded: the next page boundary after
        // 0xFFFFFFFFFFFFF000 is 2^64 itself.
        QTest::newRow("one byte into the last page")
            << quint64(0) << quint64(0xFFFFFFFFFFFFF001) << QStringList()
            << QByteArray(
                   "rebase failed: image size 0xFFFFFFFFFFFFF001 from 0x0 cannot be rounded up to a page in %1\n");
        // One image rounds up to 0x8000000000000000, which is fine, but two of them add up to
        // 2^64. This is why the test uses two files.
        QTest::newRow("signed maximum size")
            << quint64(0x1000) << quint64(0x7FFFFFFFFFFFFFFF) << QStringList()
            << QByteArray("rebase failed: total size of images of x86_64 passes the end of the address space\n");
        // The total, 0xFFFFFFFFFFFFC000, still fits in 64 bits. Only adding the start address
        // 0x200000000 passes the end.
        QTest::newRow("two sizes that add up, packed past the end")
            << quint64(0x1000) << quint64(0x7FFFFFFFFFFFE000) << QStringList()
            << QByteArray("rebase failed: images of x86_64 do not fit below the end of the address space\n");
        // The total is checked before it is compared with the high address. If it wrapped to 0
        // first, it would seem to fit below 0x400000000.
        QTest::newRow("signed maximum size below a high address")
            << quint64(0x1000) << quint64(0x7FFFFFFFFFFFFFFF) << QStringList{"-high_address", "0x400000000"}
            << QByteArray("rebase failed: total size of images of x86_64 passes the end of the address space\n");
    }

    void sizesThatOverflow()
    {
        QFETCH(quint64, address);
        QFETCH(quint64, size);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, expected);

        QStringList arguments = options;
        QVector<QByteArray> originals;
        for (int i = 0; i < 2; ++i) {
            // The fixture is built with ordinary values, and the extreme ones are patched in
            // afterwards, so the rest of the file stays well formed.
            MachOFixture f(MachOFixture::X86_64, Dylib);
            const int text = f.addSegment("__TEXT", 0x1000, 0x1000, 5);
            f.addSection(text, "__text", "__TEXT", 0x1800, QByteArray(16, '\x90'));
            f.setRebaseOpcodes(QByteArray());
            QByteArray bytes = f.build();
            const quint64 command = f.segmentCommandOffset(text);
            // In a 64-bit segment command the address is at byte 24 and the size at byte 32. Only
            // these two fields change; the section inside keeps its address 0x1800.
            qToLittleEndian<quint64>(address, reinterpret_cast<uchar *>(bytes.data()) + command + 24);
            qToLittleEndian<quint64>(size, reinterpret_cast<uchar *>(bytes.data()) + command + 32);
            originals << bytes;
            arguments << write(QStringLiteral("lib%1.dylib").arg(i), bytes);
        }
        // Both files have the same fault, and the message names the first one. In planErrors it is
        // the last file that is named.
        expected.replace("%1", arguments[options.size()].toLocal8Bit());
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), arguments);
        QCOMPARE(r.err, expected);
        QCOMPARE(r.status, 1);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(VexaTest::readFile(arguments[options.size() + i]), originals[i]);
        QVERIFY2(leftovers(m_dir->path()).isEmpty(), qPrintable(leftovers(m_dir->path()).join(' ')));
    }

    // Expected addresses are listed by slice. The warnings column counts the slices that the tool
    // does not know, not the lines it prints.
    void fatFiles_data()
    {
        QTest::addColumn<QStringList>("archs");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QVector<quint64>>("expected");
        QTest::addColumn<int>("warnings");

        // Each architecture has its own plan: i386 ends at 0x8FE00000, giving 0x8FDFD000, and
        // x86_64 starts at 0x200000000.
        QTest::newRow("i386 and x86_64 planned per architecture")
            << QStringList{"i386", "x86_64"} << QStringList() << QVector<quint64>{0x8FDFD000, 0x200000000} << 0;
        // An unknown slice keeps its address 0x1000 and causes a warning, but does not stop the
        // others from being moved.
        QTest::newRow("x86_64 moves beside an arm64 slice")
            << QStringList{"x86_64", "arm64"} << QStringList() << QVector<quint64>{0x200000000, 0x1000} << 1;
        QTest::newRow("only the chosen architecture") << QStringList{"i386", "x86_64"} << QStringList{"-arch", "x86_64"}
                                                      << QVector<quint64>{0x1000, 0x200000000} << 0;
        // The two plans are 0x2FE00000 - 0x6000 = 0x2FDFA000 and then 0x2FDFD000. Both slices take
        // each in turn and so end at the second.
        QTest::newRow("two arm slices get the later plan")
            << QStringList{"arm", "arm"} << QStringList() << QVector<quint64>{0x2FDFD000, 0x2FDFD000} << 0;
    }

    void fatFiles()
    {
        QFETCH(QStringList, archs);
        QFETCH(QStringList, options);
        QFETCH(QVector<quint64>, expected);
        QFETCH(int, warnings);
        QVector<QPair<quint32, QByteArray>> slices;
        for (const QString &arch : archs)
            slices.append({MachOFixture::cpuType(archNamed(arch)), image(archNamed(arch), 0x1000, 0x3000)});
        // The second of two arm slices is planned after the first.
        const QString path = write(QStringLiteral("fat.dylib"), machOFatFile(slices));
        // A plain dylib before it shows that the fat file is planned in line.
        struct stat before;
        // The inode number is noted now to tell a replaced file from one changed in place. The old
        // file exists until the rename, so its replacement cannot carry the same number.
        QCOMPARE(stat(QFile::encodeName(path).constData(), &before), 0);
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), options + QStringList{"-v", path});
        QVERIFY2(r.status == 0, r.err.constData());
        const QByteArray file = VexaTest::readFile(path);
        for (int i = 0; i < archs.size(); ++i)
            QCOMPARE(QString::number(baseOf(file, fatSliceOffset(file, i)), 16), QString::number(expected[i], 16));
        struct stat after;
        QCOMPARE(stat(QFile::encodeName(path).constData(), &after), 0);
        QVERIFY2(before.st_ino != after.st_ino, "the rebased copy replaces the file");
        const QByteArray warning = "rebase warning: unknown file format for ";
        // An unknown slice is reported twice: while the original file is surveyed and again while
        // its temporary copy is rewritten.
        QCOMPARE(r.err.count(warning), warnings * 2);
        if (warnings) {
            const QList<QByteArray> lines = r.err.split('\n');
            QCOMPARE(lines.value(0), warning + path.toLocal8Bit());
            const QByteArray resolved = QFileInfo(path).canonicalFilePath().toLocal8Bit();
            // The first warning uses the path as given, the second the resolved path with a
            // suffix. The six last characters differ from run to run, so only the start and the
            // length are compared.
            QVERIFY2(lines.value(1).startsWith(warning + resolved + "_rebase."), lines.value(1).constData());
            QCOMPARE(lines.value(1).size(), (warning + resolved + "_rebase.XXXXXX").size());
        }
        // Two planned addresses, each applied to two slices, print four lines.
        if (archs == QStringList{"arm", "arm"})
            QCOMPARE(r.out.count("\n"), 4);
        QCOMPARE(leftovers(m_dir->path()), QStringList());
    }

    // Files that the tool passes over with exit status 0. An empty warning means that it must be
    // silent as well.
    void untouchedFiles_data()
    {
        QTest::addColumn<QString>("arch");
        QTest::addColumn<quint32>("fileType");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("warning");

        QTest::newRow("thin executable") << "i386" << Execute << 0u << QStringList()
                                         << QByteArray("rebase warning: file is not a dylib or bundle for %1\n");
        QTest::newRow("split-seg dylib") << "i386" << Dylib << 0x20u << QStringList()
                                         << QByteArray("rebase warning: split-seg dylibs cannot be rebased for %1\n");
        QTest::newRow("thin arm64") << "arm64" << Dylib << 0u << QStringList()
                                    << QByteArray("rebase warning: unknown file format for %1\n");
        // Giving an address gets arm64 past the command line check, but the image itself is still
        // not moved.
        QTest::newRow("arm64 with an address")
            << "arm64" << Dylib << 0u << QStringList{"-arch", "arm64", "-low_address", "0x1000000"}
            << QByteArray("rebase warning: unknown file format for %1\n");
        QTest::newRow("architecture not chosen")
            << "x86_64" << Dylib << 0u << QStringList{"-arch", "i386"} << QByteArray();
    }

    void untouchedFiles()
    {
        QFETCH(QString, arch);
        QFETCH(quint32, fileType);
        QFETCH(quint32, flags);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, warning);
        MachOFixture f(archNamed(arch), fileType, flags);
        const int text = f.addSegment("__TEXT", 0x1000, 0x1000, 5);
        f.addSection(text, "__text", "__TEXT", 0x1800, QByteArray(4, '\x90'));
        const QByteArray original = f.build();
        const QString path = write(QStringLiteral("image"), original);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        struct stat before;
        QCOMPARE(stat(QFile::encodeName(path).constData(), &before), 0);
        QTest::qSleep(20); // a rewrite would show in the modification time
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), options + QStringList{path});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, warning.replace("%1", path.toLocal8Bit()));
        struct stat after;
        QCOMPARE(stat(QFile::encodeName(path).constData(), &after), 0);
        // Same inode and same modification time to the nanosecond: the file was neither replaced
        // by a copy nor written in place, even with identical bytes.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        QCOMPARE(VexaTest::readFile(path), original);
    }

    // The setuid and setgid rows matter for the order of steps in the tool, because a change of
    // owner or a write can clear these bits on the copy after its mode was set.
    void keepsModeAndOwner_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("0755") << 0755;
        QTest::newRow("0640") << 0640;
        QTest::newRow("setgid 02750") << 02750;
        QTest::newRow("setuid 04755") << 04755;
    }

    void keepsModeAndOwner()
    {
        QFETCH(int, mode);
        const QString path = write(QStringLiteral("lib.dylib"), image(MachOFixture::X86_64, 0, 0x3000, Bundle));
        const QByteArray name = QFile::encodeName(path);
        QCOMPARE(chmod(name.constData(), mode_t(mode)), 0);
        struct stat before;
        QCOMPARE(stat(name.constData(), &before), 0);
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {path});
        QVERIFY2(r.status == 0, r.err.constData());
        struct stat after;
        QCOMPARE(stat(name.constData(), &after), 0);
        // Compared with the mode read back after chmod and not with the row's value, since the
        // system may drop a bit such as setgid that the user may not set.
        QCOMPARE(int(after.st_mode & 07777), int(before.st_mode & 07777));
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QVERIFY2(before.st_ino != after.st_ino, qPrintable(QStringLiteral("the file kept inode %1").arg(after.st_ino)));
        QCOMPARE(baseOf(VexaTest::readFile(path)), quint64(0x200000000));
    }

    void plantedLinkIsNotFollowed_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("old fixed name") << "%1_rebase";
        QTest::newRow("name with a suffix") << "%1_rebase.XXXXXX";
    }

    // A link to another file waits at a name like those of the temporary copies. If the tool
    // opened that name and followed the link, it would overwrite the other file instead of making
    // a copy of its own.
    void plantedLinkIsNotFollowed()
    {
        QFETCH(QString, planted);
        const QString path = write(QStringLiteral("lib.dylib"), image(MachOFixture::I386, 0x1000, 0x3000));
        const QByteArray victimBytes("precious\n");
        const QString victim = write(QStringLiteral("victim"), victimBytes);
        const QString link = planted.arg(path);
        QVERIFY(QFile::link(victim, link));
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {path});
        QVERIFY2(r.status == 0, r.err.constData());
        QCOMPARE(VexaTest::readFile(victim), victimBytes);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(baseOf(VexaTest::readFile(path)), quint64(0x8FDFD000));
        // The link itself matches the pattern of leftovers, so exactly one entry is expected: the
        // link is still there and the tool's own copy is gone.
        QCOMPARE(leftovers(m_dir->path()), QStringList{QFileInfo(link).fileName()});
    }

    void longPaths()
    {
        // Longer than 1024 bytes once resolved, well within the system's limit.
        QString dir = m_dir->path();
        for (int i = 0; i < 6; ++i) {
            // 200 characters stay below the usual limit of 255 for one name. Six levels add 6 *
            // 201 = 1206 characters, so the length comes from the depth.
            dir += QLatin1Char('/') + QString(200, QLatin1Char('a' + i));
            QVERIFY(QDir().mkpath(dir));
        }
        const QString path = dir + QStringLiteral("/lib.dylib");
        QVERIFY(VexaTest::writeFile(path, image(MachOFixture::X86_64, 0, 0x2000)));
        QVERIFY2(path.size() > 1100, qPrintable(QString::number(path.size())));
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {path});
        QVERIFY2(r.status == 0, r.err.constData());
        QCOMPARE(baseOf(VexaTest::readFile(path)), quint64(0x200000000));
        QCOMPARE(leftovers(dir), QStringList());
    }

    // The new image takes the place of the link, which becomes a regular file, and the file it
    // pointed to keeps its old bytes. The rename goes onto the path as given, not onto the
    // resolved one.
    void symbolicLinkIsReplaced()
    {
        const QByteArray original = image(MachOFixture::I386, 0x1000, 0x3000);
        const QString target = write(QStringLiteral("real.dylib"), original);
        const QString link = m_dir->filePath(QStringLiteral("link.dylib"));
        QVERIFY(QFile::link(target, link));
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {link});
        QVERIFY2(r.status == 0, r.err.constData());
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(baseOf(VexaTest::readFile(link)), quint64(0x8FDFD000));
        QCOMPARE(VexaTest::readFile(target), original);
    }

    void failedSwapRemovesTheCopy()
    {
        // A link on another file system: the copy beside the real file cannot be
        // renamed onto it.
        const QString other = QStringLiteral("/dev/shm");
        struct stat here, there;
        // The rename can fail in the wanted way only if the two directories are on different
        // devices and the link can be created there, so the test is skipped otherwise.
        if (stat(QFile::encodeName(m_dir->path()).constData(), &here) != 0
            || stat(QFile::encodeName(other).constData(), &there) != 0 || here.st_dev == there.st_dev
            || access(QFile::encodeName(other).constData(), W_OK) != 0)
            QSKIP("needs a writable /dev/shm on another file system");
        const QByteArray original = image(MachOFixture::I386, 0x1000, 0x3000);
        const QString target = write(QStringLiteral("real.dylib"), original);
        QTemporaryDir linkDir(other + QStringLiteral("/rebasetest-XXXXXX"));
        QVERIFY(linkDir.isValid());
        const QString link = linkDir.filePath(QStringLiteral("link.dylib"));
        QVERIFY(QFile::link(target, link));
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {link});
        QCOMPARE(r.status, 1);
        // The copy is named after the resolved target and the rename goal is the link. errno 18 is
        // EXDEV on Linux, a rename across file systems. Both paths are escaped because they may
        // hold characters that mean something in a pattern.
        const QRegularExpression expected(
            QStringLiteral(
                "^rebase failed: can't swap temporary rebased file: rename\\(%1_rebase\\.[A-Za-z0-9]{6},%2\\) "
                "returned errno=18 for file %2\n$")
                .arg(QRegularExpression::escape(QFileInfo(target).canonicalFilePath()),
                     QRegularExpression::escape(link)));
        QVERIFY2(expected.match(QString::fromLocal8Bit(r.err)).hasMatch(), r.err.constData());
        // A failed rename must leave both ends as they were: the link is still a link and its
        // target has its old bytes.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(VexaTest::readFile(target), original);
        QVERIFY2(leftovers(m_dir->path()).isEmpty(), qPrintable(leftovers(m_dir->path()).join(' ')));
    }

    void fileSizeLimit()
    {
        // More than the 8 KB that "ulimit -f 8" lets a program write.
        MachOFixture f(MachOFixture::X86_64, Dylib);
        // image() would give a file with one page of segment data, too little for this test. A
        // section of 0x4000 bytes takes the file well past the limit of 8192.
        const int text = f.addSegment("__TEXT", 0, 0x5000, 5);
        f.addSection(text, "__text", "__TEXT", 0x800, QByteArray(0x4000, '\x90'));
        f.addSymbol("_f", 0x0F, 1, 0, 0x800);
        f.setRebaseOpcodes(QByteArray());
        const QByteArray original = f.build();
        QVERIFY(original.size() > 8 * 1024);
        const QString path = write(QStringLiteral("a.dylib"), original);

        // The last two arguments are the time limit in milliseconds and the largest file in bytes
        // that the tool may write. The expected error is EFBIG, which a write past that limit
        // returns when the signal sent with it does not end the process.
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {path}, 60000, 8 * 1024);
        QCOMPARE(r.status, 1);
        const QRegularExpression expected(
            QStringLiteral("^rebase failed: write failure copying feil %1_rebase\\.[A-Za-z0-9]{6}, errno=%2\n$")
                .arg(QRegularExpression::escape(QFileInfo(path).canonicalFilePath()))
                .arg(EFBIG));
        QVERIFY2(expected.match(QString::fromLocal8Bit(r.err)).hasMatch(), r.err.constData());
        QCOMPARE(VexaTest::readFile(path), original);
        QVERIFY2(leftovers(m_dir->path()).isEmpty(), qPrintable(leftovers(m_dir->path()).join(' ')));

        // Without the limit the same file is moved.
        const MachOTest::Result moved = MachOTest::run(MachOTest::rebaseTool(), {path});
        QVERIFY2(moved.status == 0, moved.err.constData());
        QCOMPARE(baseOf(VexaTest::readFile(path)), quint64(0x200000000));
    }

    // The largest number of slices that is accepted and the first that is refused. An empty
    // message means that the file is moved.
    void slicesOfOneArchitecture_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("64") << 64 << QByteArray();
        QTest::newRow("65") << 65
                            << QByteArray("rebase failed: fat file holds 65 slices of i386, more than the 64 of "
                                          "one architecture that can be moved in %1\n");
    }

    void slicesOfOneArchitecture()
    {
        QFETCH(int, count);
        QFETCH(QByteArray, expected);
        // Each planned address is applied to every slice of the architecture
        // in turn, so that the work grows with the square of their number.
        const QByteArray slice = image(MachOFixture::I386, 0x1000, 0x3000);
        QVector<QPair<quint32, QByteArray>> slices;
        for (int i = 0; i < count; ++i)
            slices.append({7, slice});
        const QByteArray original = machOFatFile(slices);
        const QString path = write(QStringLiteral("fat.dylib"), original);
        // With 64 slices there are 64 * 64 = 4096 moves, hence the time limit of a minute.
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {path}, 60000);
        QCOMPARE(r.err, expected.replace("%1", path.toLocal8Bit()));
        QCOMPARE(r.status, expected.isEmpty() ? 0 : 1);
        if (expected.isEmpty()) {
            // Every slice ends at the address planned for the last one.
            const QByteArray after = VexaTest::readFile(path);
            // The 64 plans fill 64 * 0x3000 = 0xC0000 bytes from 0x8FD40000 up to 0x8FE00000. The
            // last one starts at 0x8FDFD000, and the first and last slices both end there.
            QCOMPARE(baseOf(after, fatSliceOffset(after, 0)), quint64(0x8FE00000 - 0x3000));
            QCOMPARE(baseOf(after, fatSliceOffset(after, count - 1)), quint64(0x8FE00000 - 0x3000));
        } else {
            QCOMPARE(VexaTest::readFile(path), original);
        }
        QCOMPARE(leftovers(m_dir->path()), QStringList());
    }

    void specialFiles_data() { MachOTest::addSpecialFileRows(); }

    void specialFiles()
    {
        QFETCH(QString, kind);
        const QString special = m_dir->filePath(QStringLiteral("special.dylib"));
        if (!MachOTest::makeSpecialFile(kind, special))
            QSKIP("the machine does not let the test make it");
        // The ordinary file comes first in the arguments. That it stays unchanged shows that all
        // files are surveyed before the first is rewritten.
        const QByteArray original = image(MachOFixture::X86_64, 0, 0x2000);
        const QString path = write(QStringLiteral("a.dylib"), original);
        // The survey refuses it before anything is written. A FIFO once made
        // rebase wait for ever: the run is killed after 20 seconds.
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {path, special}, 20000);
        QCOMPARE(r.err, "rebase failed: " + special.toLocal8Bit() + " is not a regular file\n");
        QCOMPARE(r.status, 1);
        QCOMPARE(VexaTest::readFile(path), original);
        QCOMPARE(leftovers(m_dir->path()), QStringList());

        // Moved on its own, the same file succeeds, so it was the special file beside it that
        // stopped the first run.
        const MachOTest::Result moved = MachOTest::run(MachOTest::rebaseTool(), {path});
        QVERIFY2(moved.status == 0, moved.err.constData());
        QCOMPARE(baseOf(VexaTest::readFile(path)), quint64(0x200000000));
    }

    // Files are replaced one after the other and nothing is rolled back: the one before the
    // failure stays moved, the failing one keeps its bytes, and the one after it is not reached.
    // The fault lies in the rebase opcodes, which the survey lets pass, so it appears only during
    // the rewrite.
    void stopsAtTheFirstFailingFile()
    {
        const QString first = write(QStringLiteral("a.dylib"), image(MachOFixture::X86_64, 0, 0x2000));
        MachOFixture bad(MachOFixture::X86_64, Dylib);
        const int text = bad.addSegment("__TEXT", 0, 0x1000, 5);
        bad.addSection(text, "__text", "__TEXT", 0x800, QByteArray(4, '\x90'));
        bad.addSegment("__DATA", 0x1000, 0x1000, 3);
        // The fourth byte, 0x90, is the 144 that the message reports in decimal.
        bad.setRebaseOpcodes(QByteArray::fromHex("1121009000"));
        const QByteArray badBytes = bad.build();
        const QString second = write(QStringLiteral("b.dylib"), badBytes);
        const QByteArray thirdBytes = image(MachOFixture::X86_64, 0, 0x2000);
        const QString third = write(QStringLiteral("c.dylib"), thirdBytes);
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {first, second, third});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, "rebase failed: bad rebase opcode 144 for file " + second.toLocal8Bit() + "\n");
        QCOMPARE(baseOf(VexaTest::readFile(first)), quint64(0x200000000));
        QCOMPARE(VexaTest::readFile(second), badBytes);
        QCOMPARE(VexaTest::readFile(third), thirdBytes);
        QVERIFY2(leftovers(m_dir->path()).isEmpty(), qPrintable(leftovers(m_dir->path()).join(' ')));
    }
};

// Runs the tests with a core application, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(RebaseTest)
#include "rebasetest.moc"
