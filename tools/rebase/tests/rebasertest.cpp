// The rebaser on byte fixtures: which load-command fields, symbols and data
// pointers move, for every architecture and form of rebase information, and
// how malformed images fail.

#include "machofixture.h"
#include "machotesttools.h"
#include "vexatest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace
{
// The file type in the Mach-O header: 6 is a dylib.
constexpr quint32 Dylib = 6;
constexpr quint64 Base = 0x10000;
constexpr quint64 NewBase = 0x40000;
// 0x30000. The expected values below are built from it, so the two bases can be changed without
// touching most of them.
constexpr quint64 Slide = NewBase - Base;

using Words = QVector<QPair<quint32, quint32>>;

// __TEXT at Base and __DATA one page above it, whose section holds eight
// pointers of the image's width to __TEXT.
struct Image {
    // Sets up segment 0 (__TEXT, holding section 0) and segment 1 (__DATA, holding section 1). The
    // opcode streams and record offsets in the tests count on these indexes; a section added later
    // becomes number 2.
    explicit Image(MachOFixture::Arch arch, quint32 flags = 0, quint64 dataAddress = Base + 0x1000)
        : f(arch, Dylib, flags)
    {
        // The last argument is the protection: 5 is read and execute, while the 3 of __DATA is
        // read and write. x86_64 local relocations count from the first writable segment, so this
        // bit matters to the tests.
        text = f.addSegment("__TEXT", Base, 0x1000, 5);
        f.addSection(text, "__text", "__TEXT", Base + 0x800, QByteArray(32, '\x90'));
        data = f.addSegment("__DATA", dataAddress, 0x1000, 3);
        QByteArray pointers;
        // The values are four apart, 0x10800, 0x10804 and so on to 0x1081C. As they all differ, a
        // pointer that was slid in the wrong place cannot pass for its neighbour.
        for (int i = 0; i < 8; ++i) {
            const int at = pointers.size();
            pointers.resize(at + int(f.pointerSize()));
            f.writePointer(pointers, quint64(at), Base + 0x800 + 4 * quint64(i));
        }
        dataSection = f.addSection(data, "__data", "__DATA", dataAddress, pointers);
        this->dataAddress = dataAddress;
    }

    // Reads pointer i of __data from the bytes of a file, at the width and byte order of the
    // fixture. The place is found from the address before the move, since file offsets do not
    // change.
    quint64 pointer(const QByteArray &file, int i) const
    {
        return f.readPointer(file, f.fileOffsetOf(dataAddress) + quint64(i) * f.pointerSize());
    }
    // What pointer i held before the move; it must match the loop in the constructor.
    quint64 original(int i) const { return Base + 0x800 + 4 * quint64(i); }

    MachOFixture f;
    int text, data, dataSection;
    quint64 dataAddress;
};

// The address goes out in hexadecimal without a 0x prefix; other tests pass one with the prefix,
// so both spellings get used.
MachOTest::Result rebase(const QString &path, quint64 to = NewBase)
{
    return MachOTest::run(MachOTest::rebaseTool(), {QStringLiteral("-low_address"), QString::number(to, 16), path});
}
}

// Most tests build an Image, write it to a new directory, run the tool on it and read the same
// file back. The fixture that made the bytes also gives the offsets at which the result is
// checked, so it must not be altered between build() and those checks in a way that shifts the
// layout.
class RebaserTest : public QObject
{
    Q_OBJECT

private:
    // A second write under the same name replaces the first, which the tests that loop over
    // architectures use. Failure aborts the program, because a helper returning a path cannot
    // leave the test function as QVERIFY does.
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("lib.dylib"))
    {
        const QString path = m_dir->filePath(name);
        if (!VexaTest::writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Rebases the image to NewBase and returns the new bytes.
    QByteArray rebased(Image &image, QByteArray *original = nullptr)
    {
        // Built once, so that the bytes handed back through original are exactly those the tool
        // was given.
        const QByteArray bytes = image.f.build();
        if (original)
            *original = bytes;
        const QString path = write(bytes);
        const MachOTest::Result r = rebase(path);
        if (r.status != 0)
            qWarning("rebase failed: %s", r.err.constData());
        // An empty array stands for a failed run; callers check for it before reading at any
        // offset.
        return r.status == 0 ? VexaTest::readFile(path) : QByteArray();
    }

    // Replaced by init() before each test function and data row, so the directory listings in the
    // tests see only the files of their own row.
    QScopedPointer<QTemporaryDir> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void loadCommands_data()
    {
        // The architecture travels as an int, which QtTest can store without the enum being
        // registered as a metatype; the test casts it back.
        QTest::addColumn<int>("arch");
        QTest::newRow("ppc") << int(MachOFixture::PPC);
        QTest::newRow("ppc64") << int(MachOFixture::PPC64);
        QTest::newRow("i386") << int(MachOFixture::I386);
        QTest::newRow("x86_64") << int(MachOFixture::X86_64);
        QTest::newRow("arm") << int(MachOFixture::ARM);
    }

    void loadCommands()
    {
        QFETCH(int, arch);
        Image image(MachOFixture::Arch(arch), 0);
        image.f.addRoutines(Base + 0x810);
        // An empty stream still gives the image its dyld info, so the load commands can be checked
        // with the data pointers left alone.
        image.f.setRebaseOpcodes(QByteArray());
        QByteArray before;
        const QByteArray after = rebased(image, &before);
        QVERIFY2(!after.isEmpty(), "the rebase failed: its error is in the warning above");
        MachOFixture &f = image.f;
        // The offset of the address within a segment command comes from the fixture, as the 32-bit
        // and 64-bit commands differ in layout.
        const quint32 field = f.segmentAddressField();
        QCOMPARE(f.readPointer(after, f.segmentCommandOffset(image.text) + field), NewBase);
        QCOMPARE(f.readPointer(after, f.segmentCommandOffset(image.data) + field), NewBase + 0x1000);
        QCOMPARE(f.readPointer(after, f.sectionRecordOffset(0) + f.sectionAddressField()), NewBase + 0x800);
        QCOMPARE(f.readPointer(after, f.sectionRecordOffset(1) + f.sectionAddressField()), NewBase + 0x1000);
        // The routines command follows the two segments and the dyld info.
        QCOMPARE(f.readPointer(after, f.loadCommandOffset(2) + 8), Base + 0x810 + Slide);
        // File offsets and sizes stay.
        const quint32 seg = f.segmentCommandOffset(image.data);
        // The address is followed by the size in memory, the file offset and the file size, each
        // as wide as a pointer. Comparing three widths in one go covers them all: 12 bytes on a
        // 32-bit image, 24 on a 64-bit one.
        const quint32 width = f.pointerSize();
        QCOMPARE(after.mid(int(seg + field + width), int(3 * width)),
                 before.mid(int(seg + field + width), int(3 * width)));
        // With an empty rebase stream no data pointer moves.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(image.pointer(after, i), image.original(i));
    }

    void prebinding_data()
    {
        // 0x10 is the prebound flag of the header. With it, the rebase is expected to set the
        // stamp of the image's own id to 1 and those of its dependencies to 2; without it the
        // stamps stay as built.
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<quint32>("idStamp");
        QTest::addColumn<quint32>("dependencyStamp");
        QTest::newRow("prebound") << 0x10u << 1u << 2u;
        QTest::newRow("not prebound") << 0u << 0x1234u << 0x5678u;
    }

    void prebinding()
    {
        QFETCH(quint32, flags);
        QFETCH(quint32, idStamp);
        QFETCH(quint32, dependencyStamp);
        Image image(MachOFixture::I386, flags);
        image.f.setRebaseOpcodes(QByteArray());
        // 0xD is the command for the dylib's own id. The stamps differ between id (0x1234) and
        // dependencies (0x5678), so a mix-up of the two would show.
        image.f.addDylibCommand(0xD, "/usr/lib/libself.dylib", 0x1234);
        // The load command for a plain dependency, then those for a weak, a re-exported and an
        // upward one.
        const quint32 dependencies[] = {0xC, 0x80000018, 0x8000001F, 0x80000023};
        for (quint32 cmd : dependencies)
            image.f.addDylibCommand(cmd, "/usr/lib/libdep.dylib", 0x5678);
        // 0x20 is a lazily loaded dylib. Its stamp is expected to stay in both rows, the prebound
        // one included.
        image.f.addDylibCommand(0x20, "/usr/lib/liblazy.dylib", 0x5678);
        const QByteArray after = rebased(image);
        QVERIFY2(!after.isEmpty(), "the rebase failed: its error is in the warning above");
        // Commands: __TEXT, __DATA, dyld info, id, four dependencies, the lazy one.
        QCOMPARE(image.f.read32(after, image.f.loadCommandOffset(3) + 12), idStamp);
        // The stamp is the fourth word of a dylib command, after the command, its size and the
        // offset of the name.
        for (int i = 4; i < 8; ++i)
            QCOMPARE(image.f.read32(after, image.f.loadCommandOffset(i) + 12), dependencyStamp);
        // A fixed value and not a column, because the prebound flag makes no difference to this
        // command.
        QCOMPARE(image.f.read32(after, image.f.loadCommandOffset(8) + 12), 0x5678u);
    }

    void symbols_data()
    {
        QTest::addColumn<QByteArray>("name");
        // The type byte of the symbol. If any of the bits 0xE0 is set it is a debugging stab and
        // the whole byte is its kind, as with 0x24; otherwise the bits 0x0E give the kind (0x0E
        // for a section, 0x02 for absolute), 0x01 marks it external and 0x10 private external.
        QTest::addColumn<int>("type");
        // Chooses the range of the dynamic symbol table that holds the symbol under test. It is
        // separate from the type bits, which is how an undefined symbol can be put into the
        // defined range.
        QTest::addColumn<bool>("external");
        QTest::addColumn<bool>("moves");

        QTest::newRow("external section symbol") << QByteArray("_f") << 0x0F << true << true;
        QTest::newRow("private external section symbol") << QByteArray("_p") << 0x1E << true << true;
        QTest::newRow("external absolute symbol") << QByteArray("_abs") << 0x03 << true << false;
        QTest::newRow("external undefined in the defined range") << QByteArray("_u") << 0x01 << true << false;
        QTest::newRow("local section symbol") << QByteArray("_l") << 0x0E << false << true;
        QTest::newRow("local absolute symbol") << QByteArray("_a") << 0x02 << false << false;
        QTest::newRow("named function stab") << QByteArray("_fun") << 0x24 << false << true;
        QTest::newRow("unnamed function stab holds a size") << QByteArray() << 0x24 << false << false;
        QTest::newRow("static symbol stab") << QByteArray("_s") << 0x26 << false << true;
        QTest::newRow("bss symbol stab") << QByteArray("_b") << 0x28 << false << true;
        QTest::newRow("begin-section stab") << QByteArray() << 0x2E << false << true;
        QTest::newRow("global symbol stab") << QByteArray("_g") << 0x20 << false << false;
        QTest::newRow("source file stab") << QByteArray("a.c") << 0x64 << false << false;
    }

    void symbols()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, type);
        QFETCH(bool, external);
        QFETCH(bool, moves);
        // These three cover both pointer widths and both byte orders.
        for (int arch : {int(MachOFixture::I386), int(MachOFixture::X86_64), int(MachOFixture::PPC)}) {
            Image image{MachOFixture::Arch(arch)};
            image.f.setRebaseOpcodes(QByteArray());
            // Symbol 0 is the one under test, symbol 1 an undefined symbol with a
            // section-like type that must stay.
            image.f.addSymbol(name, quint8(type), 1, 0, Base + 0x820);
            // Section number 0 means that the symbol is in no section, in spite of its type. It
            // also has index 1, which neither of the ranges set below takes in.
            image.f.addSymbol("_undef", 0x0F, 0, 0, Base + 0x830);
            // The arguments are first local, number of locals, first external and number of
            // externals. Symbol 0 is thus either the sole external or the sole local symbol, and
            // the other range is empty.
            if (external)
                image.f.setSymbolRanges(0, 0, 0, 1);
            else
                image.f.setSymbolRanges(0, 1, 1, 0);
            const QByteArray after = rebased(image);
            QVERIFY2(!after.isEmpty(), "the rebase failed: its error is in the warning above");
            const MachOFixture &f = image.f;
            QCOMPARE(f.readPointer(after, f.symbolOffset(0) + f.symbolValueField()),
                     moves ? Base + 0x820 + Slide : Base + 0x820);
            QCOMPARE(f.readPointer(after, f.symbolOffset(1) + f.symbolValueField()), Base + 0x830);
        }
    }

    void rebaseOpcodes_data()
    {
        QTest::addColumn<int>("arch");
        QTest::addColumn<QByteArray>("opcodes");
        // The high four bits of an opcode byte say what to do and the low four hold a small
        // operand. In 11 21 00 53 00, 11 picks the pointer type, 21 00 picks segment 1 at offset
        // 0, 53 slides three pointers and 00 ends the stream.
        QTest::addColumn<QVector<int>>("moved");
        // Indexes of the __data pointers that must have moved. The remaining ones are checked as
        // well, and have to be unchanged.
        QTest::addColumn<bool>("absolute32");

        const int x64 = int(MachOFixture::X86_64);
        const int i386 = int(MachOFixture::I386);
        QTest::newRow("three pointers by immediate")
            << x64 << QByteArray::fromHex("1121005300") << QVector<int>{0, 1, 2} << false;
        QTest::newRow("immediate 0 does nothing") << x64 << QByteArray::fromHex("11210050") << QVector<int>() << false;
        QTest::newRow("count by uleb") << x64 << QByteArray::fromHex("1121006002") << QVector<int>{0, 1} << false;
        QTest::newRow("offset from the segment command")
            << x64 << QByteArray::fromHex("11211051") << QVector<int>{2} << false;
        // 30 08 adds eight bytes, which is one pointer on x86_64. In the next row 43 adds three
        // pointer widths, 24 bytes, and so reaches pointer 3.
        QTest::newRow("add uleb") << x64 << QByteArray::fromHex("112100300851") << QVector<int>{1} << false;
        QTest::newRow("add scaled immediate") << x64 << QByteArray::fromHex("1121004351") << QVector<int>{3} << false;
        QTest::newRow("rebase and add uleb")
            << x64 << QByteArray::fromHex("11210070085100") << QVector<int>{0, 2} << false;
        // A count of 3 and a skip of 8: after each pointer the location goes on by its own 8 bytes
        // and 8 more, which gives offsets 0, 0x10 and 0x20, or pointers 0, 2 and 4.
        QTest::newRow("count and skip") << x64 << QByteArray::fromHex("1121008003081000") << QVector<int>{0, 2, 4}
                                        << false;
        QTest::newRow("stops at done") << x64 << QByteArray::fromHex("1121000051") << QVector<int>() << false;
        QTest::newRow("stream ends without done") << x64 << QByteArray::fromHex("11210051") << QVector<int>{0} << false;
        QTest::newRow("absolute 32-bit on x86_64") << x64 << QByteArray::fromHex("12210051") << QVector<int>{0} << true;
        QTest::newRow("i386 pointers") << i386 << QByteArray::fromHex("1121005300") << QVector<int>{0, 1, 2} << false;
        // The same type byte 12 as in the 32-bit row above, but here the pointers are four bytes
        // wide: offset 4 with a count of 2 covers pointers 1 and 2.
        QTest::newRow("i386 absolute is a pointer")
            << i386 << QByteArray::fromHex("1221045200") << QVector<int>{1, 2} << false;
        QTest::newRow("arm count and skip")
            << int(MachOFixture::ARM) << QByteArray::fromHex("112100800204") << QVector<int>{0, 2} << false;
        // Offset 8 comes before offset 0. Locations that go backwards are the case for which
        // SlidLocations has its bitmap, and they must still be accepted when none repeats.
        QTest::newRow("locations out of order")
            << x64 << QByteArray::fromHex("1121085121005100") << QVector<int>{0, 1} << false;
        QTest::newRow("two runs in order")
            << x64 << QByteArray::fromHex("1121005221185200") << QVector<int>{0, 1, 3, 4} << false;
        // Offsets 0x20, 0 and 8: one step back, followed by one forward that lies before the end
        // of the first location. Neither may be taken for a repeat.
        QTest::newRow("out of order, then in order again")
            << x64 << QByteArray::fromHex("11212051210051210851") << QVector<int>{0, 1, 4} << false;
    }

    void rebaseOpcodes()
    {
        QFETCH(int, arch);
        QFETCH(QByteArray, opcodes);
        QFETCH(QVector<int>, moved);
        QFETCH(bool, absolute32);
        Image image{MachOFixture::Arch(arch)};
        image.f.setRebaseOpcodes(opcodes);
        // Local relocations and non-lazy pointers are never used beside dyld info.
        image.f.setLocalRelocations(Words{{0x1000 + 7 * image.f.pointerSize(), 0}});
        const QByteArray after = rebased(image);
        QVERIFY2(!after.isEmpty(), "the rebase failed: its error is in the warning above");
        // No row lists pointer 7, the one a local relocation counted from the load address would
        // name. If that relocation were applied beside the dyld info, this loop would notice it.
        for (int i = 0; i < 8; ++i) {
            quint64 expected = image.original(i);
            // For the 32-bit type the slide goes into the low four bytes and any carry is dropped,
            // so the upper half of the pointer's slot stays. Pointer 0 goes from 0x10800 to
            // 0x40800.
            if (moved.contains(i))
                expected = absolute32 ? (expected & ~quint64(0xFFFFFFFF)) | quint32(expected + Slide)
                                      : expected + Slide;
            QVERIFY2(image.pointer(after, i) == expected, qPrintable(QStringLiteral("pointer %1: 0x%2, expected 0x%3")
                                                                         .arg(i)
                                                                         .arg(image.pointer(after, i), 0, 16)
                                                                         .arg(expected, 0, 16)));
        }
    }

    void localRelocations_data()
    {
        QTest::addColumn<int>("arch");
        QTest::addColumn<Words>("relocations");
        QTest::addColumn<QVector<int>>("moved");
        // Indexes of the relocation entries whose second word must have been slid itself. That
        // happens for prebound lazy pointers, where the entry and not the data holds the address.
        QTest::addColumn<QVector<int>>("movedRelocationValues");

        // Addresses are relative to the load address, or to the first writable
        // segment on x86_64; the type sits in the top four bits of the second
        // word of little-endian entries and in the low four bits on big-endian ones.
        QTest::newRow("i386 pointer") << int(MachOFixture::I386) << Words{{0x1004, 0x0}} << QVector<int>{1}
                                      << QVector<int>();
        QTest::newRow("i386 other type skipped")
            << int(MachOFixture::I386) << Words{{0x1004, 0x10000000}} << QVector<int>() << QVector<int>();
        // The top bit of 0x83001008 marks a scattered entry, the 3 in the low half of that byte is
        // its type and 0x1008 its address. Pointer 2, which lies at that address, must stay; the
        // plain entry beside it still moves pointer 0.
        QTest::newRow("i386 prebound lazy pointer")
            << int(MachOFixture::I386) << Words{{0x83001008u, Base + 0x1008}, {0x1000, 0}} << QVector<int>{0}
            << QVector<int>{0};
        QTest::newRow("arm pointer") << int(MachOFixture::ARM) << Words{{0x1008, 0x0}} << QVector<int>{2}
                                     << QVector<int>();
        // ARM numbers the prebound lazy type 4 where i386 has 3; a scattered entry of type 3 is
        // refused on ARM, as failures() checks.
        QTest::newRow("arm prebound lazy pointer")
            << int(MachOFixture::ARM) << Words{{0x84001008u, Base + 0x1008}} << QVector<int>() << QVector<int>{0};
        QTest::newRow("ppc pointer") << int(MachOFixture::PPC) << Words{{0x100C, 0x0}} << QVector<int>{3}
                                     << QVector<int>();
        QTest::newRow("ppc other type skipped")
            << int(MachOFixture::PPC) << Words{{0x100C, 0x1}} << QVector<int>() << QVector<int>();
        // The counterpart of the i386 row with the same second word: in a big-endian entry these
        // bits do not belong to the type, so the entry is an ordinary pointer.
        QTest::newRow("ppc type in high bits is no type")
            << int(MachOFixture::PPC) << Words{{0x100C, 0x10000000}} << QVector<int>{3} << QVector<int>();
        QTest::newRow("ppc64 pointer") << int(MachOFixture::PPC64) << Words{{0x1008, 0x0}} << QVector<int>{1}
                                       << QVector<int>();
        // 0x10 counts from __DATA itself here, so it names pointer 2. Counted from the load
        // address it would lie in __TEXT.
        QTest::newRow("x86_64 from the writable segment")
            << int(MachOFixture::X86_64) << Words{{0x10, 0x0}} << QVector<int>{2} << QVector<int>();
    }

    void localRelocations()
    {
        QFETCH(int, arch);
        QFETCH(Words, relocations);
        QFETCH(QVector<int>, moved);
        QFETCH(QVector<int>, movedRelocationValues);
        Image image{MachOFixture::Arch(arch)};
        // No rebase opcodes are set, so the image has no dyld info and the rebase has to go by its
        // local relocations.
        image.f.setLocalRelocations(relocations);
        const QByteArray after = rebased(image);
        QVERIFY2(!after.isEmpty(), "the rebase failed: its error is in the warning above");
        for (int i = 0; i < 8; ++i)
            QCOMPARE(image.pointer(after, i), moved.contains(i) ? image.original(i) + Slide : image.original(i));
        for (int i = 0; i < relocations.size(); ++i) {
            // An entry is two 32-bit words and the second lies four bytes in. For a prebound lazy
            // pointer it goes from 0x11008 to 0x41008; for the other rows it must be what was put
            // in.
            const quint32 value = image.f.read32(after, image.f.localRelocationOffset(i) + 4);
            QCOMPARE(value, movedRelocationValues.contains(i) ? quint32(relocations[i].second + Slide)
                                                              : relocations[i].second);
        }
    }

    void nonLazyPointers_data()
    {
        QTest::addColumn<int>("arch");
        QTest::newRow("i386") << int(MachOFixture::I386);
        QTest::newRow("x86_64") << int(MachOFixture::X86_64);
        QTest::newRow("ppc") << int(MachOFixture::PPC);
    }

    void nonLazyPointers()
    {
        QFETCH(int, arch);
        Image image{MachOFixture::Arch(arch)};
        QByteArray pointers;
        for (int i = 0; i < 4; ++i) {
            // The array is grown before the pointer is written, since writePointer() gets an
            // offset into existing bytes.
            pointers.resize(pointers.size() + int(image.f.pointerSize()));
            image.f.writePointer(pointers, quint64(i) * image.f.pointerSize(), Base + 0x900 + quint64(i));
        }
        // 0x100 bytes into __DATA, clear of the eight pointers at its start, which take at most 64
        // bytes.
        const quint64 at = Base + 0x1100;
        // The 6 is the section type for non-lazy pointers and the 1 is the index of the section's
        // first entry in the indirect symbol table.
        image.f.addSection(image.data, "__nl_symbol_ptr", "__DATA", at, pointers, 6, 1);
        // Entry 0 belongs to another section; the section's own start at 1.
        image.f.setIndirectSymbols({0x80000000u, 0x80000000u, 0x40000000u, 0xC0000000u, 5});
        const QByteArray after = rebased(image);
        QVERIFY2(!after.isEmpty(), "the rebase failed: its error is in the warning above");
        const quint64 offset = image.f.fileOffsetOf(at);
        const quint64 width = image.f.pointerSize();
        // The entries for the four pointers are local, absolute, local and absolute together, and
        // an ordinary symbol index. Only the first of these means an address inside the image that
        // has to be slid, hence the three unchanged values below.
        QCOMPARE(image.f.readPointer(after, offset), Base + 0x900 + Slide);
        QCOMPARE(image.f.readPointer(after, offset + width), Base + 0x901);
        QCOMPARE(image.f.readPointer(after, offset + 2 * width), Base + 0x902);
        QCOMPARE(image.f.readPointer(after, offset + 3 * width), Base + 0x903);
    }

    void twoImagesInARow()
    {
        // The same segment index lies at different file offsets in the two images.
        Image first(MachOFixture::X86_64);
        // The larger file size of __TEXT pushes __DATA further back in the first file. A file
        // offset kept from the first image would therefore hit the wrong bytes in the second.
        first.f.setSegmentFileSize(first.text, 0x2000);
        first.f.setRebaseOpcodes(QByteArray::fromHex("11210051"));
        Image second(MachOFixture::X86_64);
        // Offset 8 and not 0, so the second image moves another pointer than the first and opcodes
        // carried over from one to the other would show.
        second.f.setRebaseOpcodes(QByteArray::fromHex("11210851"));
        const QString a = write(first.f.build(), QStringLiteral("a.dylib"));
        const QString b = write(second.f.build(), QStringLiteral("b.dylib"));
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(),
                                                   {QStringLiteral("-low_address"), QStringLiteral("0x40000"), a, b});
        QVERIFY2(r.status == 0, r.err.constData());
        const QByteArray afterA = VexaTest::readFile(a);
        const QByteArray afterB = VexaTest::readFile(b);
        // The addresses are planned in the order of the arguments, so the first image gets the
        // requested 0x40000 itself.
        QCOMPARE(first.pointer(afterA, 0), first.original(0) + Slide);
        QCOMPARE(first.pointer(afterA, 1), first.original(1));
        // b is planned after a, whose two segments take 0x2000.
        const quint64 slideB = 0x42000 - Base;
        QCOMPARE(second.pointer(afterB, 0), second.original(0));
        QCOMPARE(second.pointer(afterB, 1), second.original(1) + slideB);
    }

    void loadCommandsStayUnchanged_data()
    {
        // Words separated by spaces. The first one or two choose the kind of rebase information
        // and the last one names the spot it is aimed at.
        QTest::addColumn<QString>("fault");
        // Added to the spot, to aim one byte before it, for instance.
        QTest::addColumn<int>("delta");
        // The whole error output. An empty string means that the rebase must succeed.
        QTest::addColumn<QString>("expected");

        // Rebase information that would change the bytes of a Mach-O header or
        // its load commands (here the size field of load command #1, the
        // command count, and the end of the commands); %2 is the location.
        // Each opcode stream goes on with a location in __DATA, which walks
        // the load commands again.
        const QString location = QStringLiteral(
            "rebase failed: rebase location 0x%2 of segment 0 would change the load commands for file %1\n");
        QTest::newRow("pointer on a command size") << "opcodes 11 size" << 0 << location;
        QTest::newRow("32-bit value on a command size") << "opcodes 12 size" << 0 << location;
        QTest::newRow("pointer over the command count") << "opcodes 11 count" << 0 << location;
        QTest::newRow("pointer over the header's first byte") << "opcodes 11 start" << 0 << location;
        QTest::newRow("pointer over the commands' last byte") << "opcodes 11 end" << -1 << location;
        // The first byte that is allowed again. Together with the row before it, which starts one
        // byte earlier and is refused, it pins down the exact end of the protected area.
        QTest::newRow("pointer right after the commands") << "opcodes 11 end" << 0 << QString();
        QTest::newRow("i386 local relocation on a command size")
            << "i386 reloc size" << 0
            << "rebase failed: a relocated pointer at offset 0x%2 would change the load commands for file %1\n";
        QTest::newRow("i386 non-lazy pointer on a command size")
            << "i386 nonlazy size" << 0
            << "rebase failed: a non-lazy pointer at offset 0x%2 would change the load commands for file %1\n";
        QTest::newRow("pointer on a command size of the next fat slice") << "fat neighbour size" << 0 << location;
        QTest::newRow("fat slices sharing their header")
            << "fat same offset" << 0
            << "rebase failed: the headers and load commands of fat slices 0 and 1 overlap in %1\n";
    }

    void loadCommandsStayUnchanged()
    {
        QFETCH(QString, fault);
        QFETCH(int, delta);
        QFETCH(QString, expected);

        const QStringList words = fault.split(QLatin1Char(' '));
        const bool i386 = words[0] == QLatin1String("i386");
        Image image(i386 ? MachOFixture::I386 : MachOFixture::X86_64);
        MachOFixture &f = image.f;
        f.addSymbol("_f", 0x0F, 1, 0, Base + 0x800);
        // A two-byte uleb128 keeps the layout the same whatever the location.
        auto uleb2 = [](quint64 v) {
            // Good for values up to 0x3FFF. 0x88 becomes 88 01: the low seven bits with the
            // continuation bit set, then the rest. Small values also take two bytes, as 5 becomes
            // 85 00.
            QByteArray b(2, '\0');
            b[0] = char(0x80 | (v & 0x7F));
            b[1] = char(v >> 7);
            return b;
        };
        auto opcodes = [&](const char *type, quint64 offset) {
            // After the type comes 20, which picks segment 0 at the given offset, and 51 slides
            // one location there. Then 21 00 51 does the same at the start of segment 1, and 00
            // ends the stream.
            return QByteArray::fromHex(type) + '\x20' + uleb2(offset) + QByteArray::fromHex("5121005100");
        };
        QByteArray nonLazy(4, '\0');
        // Placeholder information. The offsets of the load commands are known only after a build,
        // so the image is built once with offset 0 and again with the real target, which has the
        // same size.
        if (words[0] == QLatin1String("opcodes") || words[0] == QLatin1String("fat"))
            f.setRebaseOpcodes(opcodes("11", 0));
        if (words.value(1) == QLatin1String("nonlazy")) {
            f.addSection(image.data, "__nl_symbol_ptr", "__DATA", Base + 0x1100, nonLazy, 6, 0);
            // One entry marked local, so that the single pointer of the section is one that has to
            // be slid.
            f.setIndirectSymbols({0x80000000u});
        }
        if (words.value(1) == QLatin1String("reloc"))
            f.setLocalRelocations(Words{{0, 0}});
        QByteArray bytes = f.build();
        const quint64 headerSize = i386 ? 28 : 32;
        const QString spot = words.last();
        // A file offset that also serves as an offset in segment 0 and as a relocation address
        // from the load address. This works because __TEXT starts both the file and the image. The
        // spot "start" keeps the 0.
        quint64 target = 0;
        // The second word of load command 1 is its size. For the spots below, the header holds the
        // command count at offset 16 and the total size of the commands at offset 20.
        if (spot == QLatin1String("size"))
            target = f.loadCommandOffset(1) + 4;
        else if (spot == QLatin1String("count"))
            target = 16;
        else if (spot == QLatin1String("end"))
            target = headerSize + f.read32(bytes, 20);
        // Goes through a signed type because delta may be negative.
        target = quint64(qint64(target) + delta);

        // The location the message must give. It differs from target only when the spot lies in
        // the neighbouring slice.
        quint64 reported = target;
        if (words[0] == QLatin1String("opcodes")) {
            f.setRebaseOpcodes(opcodes(words[1].toLatin1().constData(), target));
            bytes = f.build();
        } else if (words.value(1) == QLatin1String("reloc")) {
            // The relocation has type 0, an ordinary pointer, and replaces the placeholder entry,
            // so the size of the table does not change.
            f.setLocalRelocations(Words{{quint32(target), 0}});
            bytes = f.build();
        } else if (words.value(1) == QLatin1String("nonlazy")) {
            // The section's file offset points into the load commands.
            f.write32(bytes, f.sectionRecordOffset(2) + 40, quint32(target));
        } else if (fault == QLatin1String("fat neighbour size")) {
            // The first slice's __TEXT reaches over the second slice, whose
            // command size its rebase information names.
            const quint64 distance = (bytes.size() + 4095) / 4096 * 4096;
            // The second slice has nothing to slide itself, so a change to its commands could come
            // only from the first.
            f.setRebaseOpcodes(QByteArray());
            const QByteArray other = f.build();
            // The start of the second slice as seen from the first: the size rounded up to a page,
            // so 0x2100 bytes would give 0x3000.
            reported = distance + target;
            f.setRebaseOpcodes(opcodes("11", reported));
            QByteArray first = f.build();
            // distance was worked out from the earlier build; if the size had changed, the
            // location in the stream would miss the second slice's command.
            QCOMPARE(first.size(), bytes.size());
            // Offset 48 of a 64-bit segment command is the file size. It now reaches one page into
            // the second slice, so that the location lies within the segment's bytes.
            f.writePointer(first, f.segmentCommandOffset(image.text) + 48, distance + 0x1000);
            bytes = machOFatFile({{0x01000007, first}, {0x01000007, other}});
            // Offset 20 of a fat file is the size in its first entry. The first slice starts at
            // 0x1000 and now runs to the end of the file, so its larger __TEXT fits into it.
            qToBigEndian<quint32>(quint32(bytes.size() - 0x1000), reinterpret_cast<uchar *>(bytes.data()) + 20);
        } else if (fault == QLatin1String("fat same offset")) {
            bytes = machOFatFile({{0x01000007, bytes}, {0x01000007, bytes}});
            const uchar *table = reinterpret_cast<const uchar *>(bytes.constData());
            // Entries are 20 bytes long and start at offset 8, so 16 and 36 hold the file offsets
            // of the first and second slice. Both now name the same header.
            qToBigEndian<quint32>(qFromBigEndian<quint32>(table + 16), reinterpret_cast<uchar *>(bytes.data()) + 36);
        }
        const QString path = write(bytes);
        const MachOTest::Result r = rebase(path);
        // The path goes in first and the location after it. The tool prints hexadecimal digits in
        // upper case, hence toUpper().
        expected.replace(QLatin1String("%1"), path)
            .replace(QLatin1String("%2"), QString::number(reported, 16).toUpper());
        QCOMPARE(QString::fromLocal8Bit(r.err), expected);
        const QStringList left = QDir(m_dir->path()).entryList(QDir::Files);
        // Nothing but the image may be left in the directory, whether the run succeeded or failed;
        // a temporary file would show up here.
        QCOMPARE(left, QStringList{QStringLiteral("lib.dylib")});
        // The successful case ends here, as its file has rightly changed and cannot be compared
        // with the bytes put in.
        if (expected.isEmpty()) {
            QCOMPARE(r.status, 0);
            return;
        }
        QCOMPARE(r.status, 1);
        QCOMPARE(VexaTest::readFile(path), bytes);
    }

    void fatFileOfManySlices_data()
    {
        // A further marker is -2, for a last slice that lies over the fat header's own table.
        QTest::addColumn<int>("overlapping"); // the slice the last one overlaps, or -1
        QTest::addColumn<QString>("expected"); // after the warnings

        QTest::newRow("all apart") << -1 << QString();
        QTest::newRow("the last over the sixth")
            << 5 << "rebase failed: the headers and load commands of fat slices 5 and 299999 overlap in %1\n";
        QTest::newRow("the last over the fat header")
            << -2
            << "rebase failed: the fat header and the header and load commands of fat slice 299999 overlap in %1\n";
    }

    void fatFileOfManySlices()
    {
        QFETCH(int, overlapping);
        QFETCH(QString, expected);
        // 300,000 slices of 32 bytes of an unknown CPU type (15.6 MB): each is
        // left out with a warning, and their headers are kept apart.
        const quint32 count = 300000;
        // The fat header takes 8 bytes and each entry 20, so the stubs begin at 6,000,008 and
        // follow one another every 32 bytes.
        const quint32 table = 8 + 20 * count;
        QByteArray bytes = machOFatFileOfStubs(count);
        // Slice 5 lies at 6,000,168; 16 bytes further on is the middle of it, so the last slice
        // covers half of slice 5 and half of slice 6. For -2 the offset is 5,999,980, which is
        // still inside the table of entries.
        if (overlapping >= 0)
            setMachOFatEntry(bytes, count - 1, 0x0100000C, table + 32 * quint32(overlapping) + 16);
        else if (overlapping == -2)
            setMachOFatEntry(bytes, count - 1, 0x0100000C, 20 * (count - 1));
        const QString path = write(bytes);
        // It takes about a second; a check of every pair of slices took 40.
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {path}, 20000);
        // A status of -1 tells that the run did not end in the time given, as opposed to one that
        // ended with an error.
        QVERIFY2(r.status != -1, "rebase did not end within 20 seconds");
        const QByteArray warning = "rebase warning: unknown file format for " + path.toLocal8Bit() + "\n";
        const QByteArray failure = expected.isEmpty() ? QByteArray() : expected.arg(path).toLocal8Bit();
        // The output is some 300,000 lines long. Its exact length together with its first and last
        // lines stands in for comparing the whole text, and keeps a failure message short.
        QCOMPARE(r.err.size(), int(count) * warning.size() + failure.size());
        QVERIFY(r.err.startsWith(warning));
        QVERIFY2(r.err.endsWith(warning + failure), r.err.right(200).constData());
        // Slices of an unknown type are passed over with warnings, which by themselves leave the
        // exit status at 0.
        QCOMPARE(r.status, expected.isEmpty() ? 0 : 1);
        QCOMPARE(VexaTest::readFile(path), bytes);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("lib.dylib")});

        // An ordinary image is moved after it.
        Image image(MachOFixture::X86_64);
        image.f.setRebaseOpcodes(QByteArray::fromHex("1121005100"));
        const QByteArray after = rebased(image);
        QVERIFY(!after.isEmpty());
        QCOMPARE(image.pointer(after, 0), image.original(0) + Slide);
    }

    void failures_data()
    {
        // Words separated by spaces, taken apart in failures(). After "opcodes" they are the bytes
        // of the stream; after "reloc" they are the two words of one relocation entry, in
        // hexadecimal.
        QTest::addColumn<QString>("fault");
        // The whole error output, where %1 is the path and %2 a file offset known only once the
        // image is built.
        QTest::addColumn<QString>("expected");

        // The message gives the whole opcode byte in decimal: 0x90 is 144, and 0xF3 in the next
        // row is 243, operand bits included.
        QTest::newRow("bad opcode") << "opcodes 90"
                                    << "rebase failed: bad rebase opcode 144 for file %1\n";
        QTest::newRow("bad opcode with immediate") << "opcodes 11 21 00 f3"
                                                   << "rebase failed: bad rebase opcode 243 for file %1\n";
        QTest::newRow("bad type") << "opcodes 13 21 00 51"
                                  << "rebase failed: bad rebase type 3 for file %1\n";
        QTest::newRow("malformed uleb128") << "opcodes 11 21 80"
                                           << "rebase failed: malformed uleb128 for file %1\n";
        // Ten bytes with the continuation bit and one more hold 77 bits. The two rows after it
        // mark the limit: with nine such bytes, a tenth of 01 sets bit 63 and still fits, while 02
        // would set bit 64.
        QTest::newRow("uleb128 too big") << "opcodes 11 21 ff ff ff ff ff ff ff ff ff ff 01 51"
                                         << "rebase failed: uleb128 too big for file %1\n";
        QTest::newRow("uleb128 of exactly 64 bits is fine")
            << "opcodes 11 21 ff ff ff ff ff ff ff ff ff 01 51"
            << "rebase failed: rebase location 0xFFFFFFFFFFFFFFFF lies outside segment 1 for file %1\n";
        QTest::newRow("uleb128 bits beyond 64") << "opcodes 11 21 80 80 80 80 80 80 80 80 80 02"
                                                << "rebase failed: uleb128 too big for file %1\n";
        QTest::newRow("a location slid twice")
            << "opcodes 11 21 00 52 21 00 51"
            << "rebase failed: rebase location 0x0 of segment 1 overlaps one slid before for file %1\n";
        // The first slide covers bytes 0 to 7 and the second would start at 4, so a comparison of
        // the starting offsets alone would not find the overlap.
        QTest::newRow("overlapping locations")
            << "opcodes 11 21 00 51 21 04 51"
            << "rebase failed: rebase location 0x4 of segment 1 overlaps one slid before for file %1\n";
        QTest::newRow("a local relocation twice")
            << "i386 reloc twice"
            << "rebase failed: local relocation of address 0x00011004 overlaps a pointer slid before for file %1\n";
        QTest::newRow("non-lazy pointer sections sharing bytes")
            << "nonlazy overlap"
            << "rebase failed: non-lazy pointer sections overlap at offset 0x%2 for file %1\n";
        QTest::newRow("segment index names no segment")
            << "opcodes 11 25 00 51"
            << "rebase failed: rebase segment index 5 names no segment for file %1\n";
        QTest::newRow("location before a segment")
            << "opcodes 11 51"
            << "rebase failed: rebase opcodes use a location before naming its segment for file %1\n";
        // 80 20 is the uleb128 of 0x1000, the size of the segment and so the first offset past its
        // end.
        QTest::newRow("location beyond the segment")
            << "opcodes 11 21 80 20 51"
            << "rebase failed: rebase location 0x1000 lies outside segment 1 for file %1\n";
        // The count is 2^64 - 1. Segment 1 holds 512 pointers of 8 bytes, so the run has to end
        // with an error at offset 0x1000, without going through the whole count.
        QTest::newRow("huge count runs out of the segment")
            << "opcodes 11 21 00 60 ff ff ff ff ff ff ff ff ff 01"
            << "rebase failed: rebase location 0x1000 lies outside segment 1 for file %1\n";
        // The skip is -8 as a signed number. Added to the 8 bytes of a pointer it would give a
        // step of 0, and the five slides would all hit the same location.
        QTest::newRow("skip wraps around") << "opcodes 11 21 00 80 05 f8 ff ff ff ff ff ff ff ff 01"
                                           << "rebase failed: rebase skip 0xFFFFFFFFFFFFFFF8 too big for file %1\n";
        QTest::newRow("opcodes outside the file")
            << "rebase offset"
            << "rebase failed: the rebase opcode stream lies outside the slice (offset "
               "0x7FFFFF00, size 0x4) for file %1\n";
        QTest::newRow("scattered relocation") << "i386 reloc 82001008 0"
                                              << "rebase failed: cannot rebase final linked image with scattered "
                                                 "relocations for file %1\n";
        QTest::newRow("arm scattered of the x86 type") << "arm reloc 83001008 0"
                                                       << "rebase failed: cannot rebase final linked image with "
                                                          "scattered relocations for file %1\n";
        QTest::newRow("ppc scattered") << "ppc reloc 80001008 0"
                                       << "rebase failed: cannot rebase final linked image with scattered "
                                          "relocations for file %1\n";
        QTest::newRow("x86_64 relocation type") << "x86_64 reloc 8 10000000"
                                                << "rebase failed: invalid relocation type for file %1\n";
        // 0x9000 counts from the load address 0x10000, and the image's two segments end at
        // 0x12000.
        QTest::newRow("reloc address not found") << "i386 reloc 9000 0"
                                                 << "rebase failed: reloc address 0x00019000 not found for file %1\n";
        // The writable segment starts at 0x100000000 here, so the pointer lies at 0x100000008; the
        // message shows the low 32 bits of that address.
        QTest::newRow("x86_64 writable segment above 4 GiB")
            << "x86_64 high"
            << "rebase failed: reloc address 0x00000008 not found for file %1\n";
        QTest::newRow("x86_64 without writable segment") << "x86_64 readonly"
                                                         << "rebase failed: no writable segment for file %1\n";
        QTest::newRow("relocations outside the file")
            << "reloc offset"
            << "rebase failed: the local relocation table lies outside the slice (offset 0x7FFFFF00, size "
               "0x8) for file %1\n";
        QTest::newRow("indirect symbols outside the table")
            << "indirect"
            << "rebase failed: non-lazy pointer section uses indirect symbols 0 to 1 of 1 for file %1\n";
        QTest::newRow("symbol table outside the file")
            << "symoff"
            << "rebase failed: the symbol table lies outside the slice (offset 0x7FFFFF00, size 0xC) for "
               "file %1\n";
        QTest::newRow("symbol ranges outside the table")
            << "ranges"
            << "rebase failed: the external symbols (5 from 0) lie outside the symbol table of 1 entries "
               "for file %1\n";
        QTest::newRow("no symbol table") << "no symtab"
                                         << "rebase failed: image has no LC_SYMTAB load command for file %1\n";
        QTest::newRow("no dynamic symbol table")
            << "no dysymtab"
            << "rebase failed: image has no LC_DYSYMTAB load command for file %1\n";
        QTest::newRow("load command past the area")
            << "command size"
            << "rebase failed: load command #1 extends beyond the end of the load commands in %1\n";
        QTest::newRow("load commands past the file")
            << "commands size"
            << "rebase failed: the load-command area lies outside the slice (offset 0x1C, size "
               "0x7FFFFFFF) in %1\n";
        QTest::newRow("segment too small for its sections")
            << "nsects"
            << "rebase failed: load command #0 is too small for its contents in %1\n";
        QTest::newRow("no segments") << "no segments"
                                     << "rebase failed: image has no segment commands in %1\n";
        QTest::newRow("fat entries past the end")
            << "fat count"
            << "rebase failed: fat header lists 1000 slices, more than the file holds in %1\n";
        QTest::newRow("fat slice past the end")
            << "fat offset"
            << "rebase failed: fat slice 0 (offset 0x100000, size 0x10) lies outside the file in %1\n";
        QTest::newRow("fat slice size past the end")
            << "fat size"
            << "rebase failed: fat slice 0 (offset 0x1000, size 0x100000) lies outside the file in %1\n";
        // 0x3000 lies inside the fat file, in the bytes of the second slice. It must be refused
        // because offsets are held against the end of the slice and not of the file.
        QTest::newRow("offsets held to their slice")
            << "fat neighbour"
            << "rebase failed: the symbol table lies outside the slice (offset 0x3000, size 0xC) for "
               "file %1\n";
        // Reached by shrinking the slice to 20 bytes, fewer than the 28 of a 32-bit header. The
        // row after it cuts the whole file to 24 bytes, so the message speaks of the file instead.
        QTest::newRow("header cut off by the slice")
            << "fat short"
            << "rebase failed: Mach-O header at offset 0x1000 is cut off by the end of the slice in %1\n";
        QTest::newRow("truncated header")
            << "truncated"
            << "rebase failed: Mach-O header at offset 0x0 is cut off by the end of the file in %1\n";
    }

    // Works in two steps: faults that the fixture can express are set before build(), and the
    // others are patched into the finished bytes. A few faults need both. The file must then come
    // out of the failed run unchanged.
    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expected);
        const QStringList words = fault.split(QLatin1Char(' '));
        // Faults that name no architecture run on i386, so the field offsets in the patches below
        // are those of the 32-bit structures unless the branch is for x86_64.
        MachOFixture::Arch arch = MachOFixture::I386;
        if (words[0] == QLatin1String("opcodes") || words[0] == QLatin1String("x86_64"))
            arch = MachOFixture::X86_64;
        else if (words[0] == QLatin1String("arm"))
            arch = MachOFixture::ARM;
        else if (words[0] == QLatin1String("ppc"))
            arch = MachOFixture::PPC;
        const bool high = fault == QLatin1String("x86_64 high");
        Image image(arch, 0, high ? 0x100000000ULL : Base + 0x1000);
        MachOFixture &f = image.f;
        // Gives the symbol table exactly one entry, which the messages about its size (0xC, a
        // 12-byte entry) and its number of entries depend on.
        f.addSymbol("_f", 0x0F, 1, 0, Base + 0x800);
        if (words[0] == QLatin1String("opcodes")) {
            f.setRebaseOpcodes(QByteArray::fromHex(words.mid(1).join(QString()).toLatin1()));
        } else if (fault == QLatin1String("i386 reloc twice")) {
            // This branch has to come before the general "reloc" one, which would otherwise take
            // the word "twice" for a relocation address.
            f.setLocalRelocations(Words{{0x1000, 0}, {0x1004, 0}, {0x1004, 0}});
        } else if (fault == QLatin1String("nonlazy overlap")) {
            QByteArray one(int(f.pointerSize()), '\0');
            f.addSection(image.data, "__nl_symbol_ptr", "__DATA", Base + 0x1100, one, 6, 0);
            f.addSection(image.data, "__nl_symbol_ptr2", "__DATA", Base + 0x1104, one, 6, 1);
            // The first entry is local and the second absolute. The second pointer would not be
            // slid, yet the shared bytes have to be refused all the same.
            f.setIndirectSymbols({0x80000000u, 0x40000000u});
        } else if (words.value(1) == QLatin1String("reloc")) {
            f.setLocalRelocations(Words{{words[2].toUInt(nullptr, 16), words[3].toUInt(nullptr, 16)}});
        } else if (high) {
            f.setLocalRelocations(Words{{0x8, 0}});
        } else if (fault == QLatin1String("x86_64 readonly")) {
            f.setLocalRelocations(Words{{0x8, 0}});
        } else if (fault == QLatin1String("indirect")) {
            // Two pointers starting at indirect symbol 0 need two entries, but the table gets one.
            QByteArray two(int(2 * f.pointerSize()), '\0');
            f.addSection(image.data, "__nl_symbol_ptr", "__DATA", Base + 0x1100, two, 6, 0);
            f.setIndirectSymbols({0x80000000u});
        } else if (fault == QLatin1String("ranges")) {
            f.setSymbolRanges(0, 0, 0, 5);
        } else if (fault == QLatin1String("no symtab")) {
            f.setWithSymtab(false);
        } else if (fault == QLatin1String("no dysymtab")) {
            f.setWithDysymtab(false);
        } else if (fault == QLatin1String("rebase offset")) {
            // The image needs dyld info at all before its stream's offset can be patched; the four
            // bytes are the size 0x4 in the message.
            f.setRebaseOpcodes(QByteArray::fromHex("11210051"));
        }
        QByteArray bytes = f.build();
        // Takes bytes by reference, so it patches the image that is written out below. f.write32()
        // supplies the byte order of the fixture.
        auto put32 = [&](quint64 offset, quint32 value) { f.write32(bytes, offset, value); };
        QString reported;
        if (fault == QLatin1String("nonlazy overlap")) {
            // The second section's pointer is the first one's.
            const quint32 offset = f.read32(bytes, f.sectionRecordOffset(2) + 40);
            put32(f.sectionRecordOffset(3) + 40, offset);
            reported = QString::number(offset, 16).toUpper();
        } else if (fault == QLatin1String("x86_64 readonly")) {
            // Make __DATA read-only.
            put32(f.segmentCommandOffset(image.data) + 60, 1);
        } else if (fault == QLatin1String("rebase offset")) {
            // With rebase opcodes set, load command 2 is the dyld info, whose first field is the
            // offset of the stream. Without them it is the symbol table, as the "symoff" branch
            // uses it.
            put32(f.loadCommandOffset(2) + 8, 0x7FFFFF00);
        } else if (fault == QLatin1String("reloc offset")) {
            // Offsets 72 and 76 of the dynamic symbol table command are the offset and the number
            // of the local relocations. The number has to be set too, since an empty table would
            // have nothing outside the slice.
            put32(f.loadCommandOffset(3) + 72, 0x7FFFFF00);
            put32(f.loadCommandOffset(3) + 76, 1);
        } else if (fault == QLatin1String("symoff")) {
            put32(f.loadCommandOffset(2) + 8, 0x7FFFFF00);
        } else if (fault == QLatin1String("command size")) {
            put32(f.loadCommandOffset(1) + 4, 0x1000);
        } else if (fault == QLatin1String("commands size")) {
            put32(20, 0x7FFFFFFF);
        } else if (fault == QLatin1String("nsects")) {
            // Offset 48 of a 32-bit segment command is its number of sections. The command keeps
            // its size, which has no room for 50 records.
            put32(f.segmentCommandOffset(0) + 48, 50);
        } else if (fault == QLatin1String("no segments")) {
            // Turn both segment commands into commands the rebaser ignores.
            put32(f.segmentCommandOffset(0), 0x26);
            put32(f.segmentCommandOffset(1), 0x26);
        } else if (fault == QLatin1String("fat count")) {
            bytes = machOFatFile({{7, bytes}});
            // Offset 4 of a fat file is the number of entries. The fat header is big-endian
            // whatever the slices are, so it is not patched with put32().
            qToBigEndian<quint32>(1000, reinterpret_cast<uchar *>(bytes.data()) + 4);
        } else if (fault == QLatin1String("fat offset")) {
            bytes = machOFatFile({{7, bytes}});
            qToBigEndian<quint32>(0x100000, reinterpret_cast<uchar *>(bytes.data()) + 16);
            // The size is made small as well, so that the offset alone puts the slice outside the
            // file.
            qToBigEndian<quint32>(0x10, reinterpret_cast<uchar *>(bytes.data()) + 20);
        } else if (fault == QLatin1String("fat size")) {
            bytes = machOFatFile({{7, bytes}});
            qToBigEndian<quint32>(0x100000, reinterpret_cast<uchar *>(bytes.data()) + 20);
        } else if (fault == QLatin1String("fat neighbour")) {
            // The symbol table lies beyond the slice's own bytes, in the next one.
            f.write32(bytes, f.loadCommandOffset(2) + 8, 0x3000);
            bytes = machOFatFile({{7, bytes}, {7, bytes}});
        } else if (fault == QLatin1String("fat short")) {
            bytes = machOFatFile({{7, bytes}});
            qToBigEndian<quint32>(20, reinterpret_cast<uchar *>(bytes.data()) + 20);
        } else if (fault == QLatin1String("truncated")) {
            bytes = bytes.left(24);
        }
        const QString path = write(bytes);
        const MachOTest::Result r = rebase(path);
        // arg() fills %1, the lowest number left in the text, and %2 is replaced afterwards. For
        // the rows without %2, reported stays empty and the replacement finds nothing.
        QCOMPARE(QString::fromLocal8Bit(r.err), expected.arg(path).replace(QLatin1String("%2"), reported));
        QCOMPARE(r.status, 1);
        QCOMPARE(VexaTest::readFile(path), bytes);
        const QStringList left = QDir(m_dir->path()).entryList(QDir::Files);
        QCOMPARE(left, QStringList{QStringLiteral("lib.dylib")});
    }

    void repeatedRunsAreRefused()
    {
        // A 4 MB __DATA whose rebase information names all its pointers
        // 20,000 times over.
        MachOFixture f(MachOFixture::X86_64, Dylib);
        const int text = f.addSegment("__TEXT", Base, 0x1000, 5);
        f.addSection(text, "__text", "__TEXT", Base + 0x800, QByteArray(16, '\x90'));
        const int data = f.addSegment("__DATA", Base + 0x1000, 0x400000, 3);
        // The pointers are all zero, so after a move each one that was slid holds exactly the
        // slide.
        f.addSection(data, "__data", "__DATA", Base + 0x1000, QByteArray(0x400000, '\0'));
        f.addSymbol("_f", 0x0F, 1, 0, Base + 0x800);
        // 21 00 goes to the start of segment 1, and 60 takes a count: 80 80 20 is the uleb128 of
        // 0x80000, and that many 8-byte pointers fill the 0x400000 bytes of the segment.
        const QByteArray run = QByteArray::fromHex("2100608080"
                                                   "20");
        QByteArray stream = QByteArray::fromHex("11");
        for (int i = 0; i < 20000; ++i)
            stream += run;
        // The type is set once at the front and the zero byte ends the stream. With 6 bytes per
        // run, some 120,000 bytes ask for over ten thousand million slides.
        f.setRebaseOpcodes(stream + '\0');
        const QByteArray bytes = f.build();
        const QString path = write(bytes);
        // Refused at once; every run slid again took minutes.
        const MachOTest::Result r = MachOTest::run(
            MachOTest::rebaseTool(), {QStringLiteral("-low_address"), QString::number(NewBase, 16), path}, 20000);
        // The time limit is part of the test: a run that worked through the repeats would be
        // stopped and give -1 here.
        QVERIFY2(r.status != -1, "rebase did not end within 20 seconds");
        QCOMPARE(
            QString::fromLocal8Bit(r.err),
            QStringLiteral("rebase failed: rebase location 0x0 of segment 1 overlaps one slid before for file %1\n")
                .arg(path));
        QCOMPARE(r.status, 1);
        // The first run was in order and could be slid before the second one was refused; even so
        // nothing of it may reach the file.
        QCOMPARE(VexaTest::readFile(path), bytes);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("lib.dylib")});

        // Named once, the pointers move.
        f.setRebaseOpcodes(QByteArray::fromHex("11") + run + '\0');
        const QByteArray once = f.build();
        QVERIFY(VexaTest::writeFile(path, once));
        const MachOTest::Result moved = rebase(path);
        QVERIFY2(moved.status == 0, moved.err.constData());
        const QByteArray after = VexaTest::readFile(path);
        const quint64 first = f.fileOffsetOf(Base + 0x1000);
        QCOMPARE(f.readPointer(after, first), Slide);
        // 0x3FFFF8 is the last pointer of the segment, so together with the first one it shows
        // that the run was slid to its very end.
        QCOMPARE(f.readPointer(after, first + 0x3FFFF8), Slide);
    }
};

QTEST_GUILESS_MAIN(RebaserTest)
#include "rebasertest.moc"
