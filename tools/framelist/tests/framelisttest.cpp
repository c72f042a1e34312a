// framelist on byte fixtures: the __unwind_info and __compact_unwind listings,
// names, options, fat files and malformed input.

#include "machofixture.h"
#include "machotesttools.h"
#include "vexatest.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace
{
// Values of the file type field in the Mach-O header.
constexpr quint32 Object = 1, Execute = 2, Dylib = 6;

// Declared separately because GCC does not accept the attribute after the declarator of a
// definition. It makes the compiler check the arguments against the format, in which a slip would
// otherwise show up as a puzzling mismatch.
QByteArray line(const char *format, ...) __attribute__((format(printf, 1, 2)));
QByteArray line(const char *format, ...)
{
    va_list list;
    va_start(list, format);
    const QString text = QString::vasprintf(format, list);
    va_end(list);
    return text.toLatin1();
}

// A linked image whose __TEXT starts at base: functions _a to _d at base +
// 0x1000, 0x1010, 0x1020 and 0x1030, an LSDA at base + 0x1800 and the given
// __unwind_info at base + 0x2000.
struct UnwindImage {
    // The defaults give a well-formed dylib at address 0. Tests change one thing at a time: base
    // and fileType for the name lookup, lsdaByte to spoil the LSDA, whose first byte should be
    // 0xFF, and desc, which is set on all four symbols, for the Thumb bit.
    UnwindImage(MachOFixture::Arch arch, const UnwindInfoSpec &spec, quint64 base = 0, quint32 fileType = Dylib,
                char lsdaByte = char(0xFF), quint16 desc = 0)
        : f(arch, fileType)
    {
        const int text = f.addSegment("__TEXT", base, 0x3000, 5);
        f.addSection(text, "__text", "__TEXT", base + 0x1000, QByteArray(0x100, '\x90'));
        f.addSection(text, "__gcc_except_tab", "__TEXT", base + 0x1800, QByteArray(1, lsdaByte));
        unwind = f.addSection(text, "__unwind_info", "__TEXT", base + 0x2000, machOUnwindInfo(spec));
        const char *names[] = {"_a", "_b", "_c", "_d"};
        for (int i = 0; i < 4; ++i)
            f.addSymbol(names[i], 0x0F, 1, desc, base + 0x1000 + 0x10 * quint64(i));
        // Comes after the sections and symbols have been added, as it turns them into the finished
        // file.
        bytes = f.build();
    }
    // Kept next to the finished bytes because malformed asks it where load commands, symbols and
    // section records ended up; unwind is the section number it needs for that.
    MachOFixture f;
    int unwind;
    QByteArray bytes;
};

// Common encodings, a regular page for _a and _b, a compressed page for _c,
// _d and an unnamed function, and one LSDA for _b.
UnwindInfoSpec fullSpec()
{
    // The __unwind_info most tests start from. fullListing spells out the listing it must give,
    // and malformed patches fixed offsets in it, so a change here has to be carried over to both.
    UnwindInfoSpec spec;
    spec.common = {0x01000000, 0x02020400};
    spec.personalities = {0x3000};
    UnwindInfoPage regular;
    regular.funcOffset = 0x1000;
    // The bit 0x40000000 in the encoding of _b announces an LSDA, which the entry in spec.lsdas
    // supplies for the same offset, 0x1010.
    regular.entries = {{0x1000, 0x01000000}, {0x1010, 0x41000000}};
    UnwindInfoPage compressed;
    compressed.compressed = true;
    compressed.funcOffset = 0x1020;
    // The top byte of a word selects an encoding and the low 24 bits are added to the page's
    // funcOffset. So 0x02000010 is the function at 0x1020 + 0x10 = 0x1030 with encoding 2. Indexes
    // 0 and 1 are the common encodings, which makes 2 the first one of the page itself.
    compressed.words = {0x00000000, 0x02000010, 0x01000020};
    compressed.encodings = {0x02030C0A};
    spec.pages = {regular, compressed};
    // Goes into the closing index entry, which has no page and marks where the last function ends.
    spec.endFuncOffset = 0x1050;
    spec.lsdas = {{0x1010, 0x1800}};
    return spec;
}

// The full expected output for an image made from fullSpec at base 0. Without names the name
// column is empty, but the space before it stays.
QByteArray fullListing(const char *arch, bool names)
{
    auto name = [names](const char *n) { return names ? n : ""; };
    QByteArray out;
    // The size adds up from the parts: header 0x1C, two common encodings 8, one personality 4,
    // three index entries 0x24, one LSDA entry 8, the regular page 0x18 and the compressed page
    // 0x1C, together 0x88.
    out += line("Arch: %s, Section: __TEXT,__unwind_info (addr=0x00002000, size=0x00000088, fileOffset=0x00002000)\n",
                arch);
    // Each array follows the one before: 0x1C + 2 * 4 = 0x24 for the personalities and 0x24 + 4 =
    // 0x28 for the index. Its three entries of 12 bytes end at 0x4C, where the LSDA table starts.
    // The 8 bytes up to the LSDA offset of the closing entry, 0x54, give the table its count of 1.
    out += "\tversion=0x00000001\n"
           "\tcommonEncodingsArraySectionOffset=0x0000001C\n"
           "\tcommonEncodingsArrayCount=0x00000002\n"
           "\tpersonalityArraySectionOffset=0x00000024\n"
           "\tpersonalityArrayCount=0x00000001\n"
           "\tindexSectionOffset=0x00000028\n"
           "\tindexCount=0x00000003\n"
           "\tcommon encodings: (count=2)\n"
           "\t\tencoding[  0]=0x01000000\n"
           "\t\tencoding[  1]=0x02020400\n"
           "\tpersonalities: (count=1)\n"
           "\t\t[ 1]=0x00003000\n"
           "\tfirst level index: (count=3)\n"
           "\t\t[ 0] funcOffset=0x00001000, pageOffset=0x00000054, lsdaOffset=0x0000004C\n"
           "\t\t[ 1] funcOffset=0x00001020, pageOffset=0x0000006C, lsdaOffset=0x00000054\n"
           "\t\t[ 2] funcOffset=0x00001050, pageOffset=0x00000000, lsdaOffset=0x00000054\n"
           "\tLSDA table: (section offset 0x0000004C, count=1)\n";
    out += line("\t\t[  0] funcOffset=0x00001010, lsdaOffset=0x00001800,  %s\n", name("_b"));
    // The count=3 equals indexCount, with the closing entry included. It is not the number of
    // entries in the page, which is 2 here.
    out += "\tsecond level index[0] sectionOffset=0x00000054, count=3, fileOffset=0x00002054\n"
           "\t\tkind=UNWIND_SECOND_LEVEL_REGULAR\n"
           "\t\tentryPageOffset=0x00000008\n"
           "\t\tentryCount=0x00000002\n";
    // The description is padded to 56 columns inside the parentheses, so the names line up.
    out += line("\t\t\t[  0] funcOffset=0x00001000, encoding=0x01000000 (%-56s) %s\n", "rbp frame, no saved registers",
                name("_a"));
    // The LSDA bit adds a word to the description and leaves the frame part as it is for _a.
    out += line("\t\t\t[  1] funcOffset=0x00001010, encoding=0x41000000 (%-56s) %s\n",
                "rbp frame, no saved registers LSDA", name("_b"));
    // The regular page takes 8 bytes of header and two entries of 8, so this one starts at 0x54 +
    // 0x18 = 0x6C. Its own encodings follow a 12-byte header and three words, at 0x18.
    out += "\tsecond level index[1] sectionOffset=0x0000006C, count=3, fileOffset=0x0000206C\n"
           "\t\tkind=UNWIND_SECOND_LEVEL_COMPRESSED\n"
           "\t\tentryPageOffset=0x0000000C\n"
           "\t\tentryCount=0x00000003\n"
           "\t\tencodingsPageOffset=0x00000018\n"
           "\t\tencodingsCount=0x00000001\n";
    out += line("\t\t\t[  0] funcOffset=0x00001020, encoding[  0]=0x01000000 (%-56s) %s\n",
                "rbp frame, no saved registers", name("_c"));
    // Index 2 lies beyond the two common encodings and so comes from the page. In 0x02030C0A the
    // byte 0x03 counts the stack in units of 8 bytes, which gives 24.
    out += line("\t\t\t[  1] funcOffset=0x00001030, encoding[  2]=0x02030C0A (%-56s) %s\n",
                "stack size=24, rbx,r14,r15", name("_d"));
    // No symbol starts at 0x1040, so the placeholder name is printed. The option that turns names
    // off removes it as well.
    out += line("\t\t\t[  2] funcOffset=0x00001040, encoding[  1]=0x02020400 (%-56s) %s\n", "stack size=16, rbx",
                name("--anonymous function--"));
    return out;
}
}

// Runs the tool on images put together byte by byte, so no compiler is needed and each field can
// be given a wrong value. A test builds a file, runs framelist on it as a separate process and
// checks its stdout, stderr and exit status.
class FramelistTest : public QObject
{
    Q_OBJECT

private:
    // Writing again under the same name replaces the earlier file; tests that need several files
    // at once pass names of their own. A failure aborts the run, because QVERIFY returns without a
    // value and cannot be used in a function that has a result.
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("image"))
    {
        const QString path = m_dir->filePath(name);
        if (!VexaTest::writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    MachOTest::Result framelist(const QStringList &arguments)
    {
        return MachOTest::run(MachOTest::framelistTool(), arguments);
    }

    // Held by pointer so that init can put a new directory in place of the old one, which is
    // deleted together with its files.
    QScopedPointer<QTemporaryDir> m_dir;

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so no row sees files left by
    // another.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void imageListing_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("names");
        QTest::newRow("with names") << QStringList() << true;
        QTest::newRow("-no_symbols") << QStringList{"-no_symbols"} << false;
        // Choosing the architecture the file already has must change nothing in the output.
        QTest::newRow("-arch x86_64") << QStringList{"-arch", "x86_64"} << true;
    }

    // Compares the listing byte for byte; the other image tests look at just the part they are
    // about.
    void imageListing()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, names);
        UnwindImage image(MachOFixture::X86_64, fullSpec());
        const MachOTest::Result r = framelist(options + QStringList{write(image.bytes)});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, fullListing("x86_64", names));
    }

    // The name column is the spelling in the header line, which for ARM is "arm" although the
    // -arch option takes "armv7k".
    void otherArchitectures_data()
    {
        QTest::addColumn<int>("arch");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("i386") << int(MachOFixture::I386) << QByteArray("i386");
        QTest::newRow("arm64") << int(MachOFixture::ARM64) << QByteArray("arm64");
        QTest::newRow("arm") << int(MachOFixture::ARM) << QByteArray("arm");
    }

    // Gives one encoding to three architectures to show that each reads it by its own rules.
    void otherArchitectures()
    {
        QFETCH(int, arch);
        QFETCH(QByteArray, name);
        UnwindInfoSpec spec;
        spec.common = {0x04000101};
        UnwindInfoPage page;
        page.funcOffset = 0x1000;
        page.entries = {{0x1000, 0x04000101}};
        spec.pages = {page};
        spec.endFuncOffset = 0x1010;
        UnwindImage image(MachOFixture::Arch(arch), spec);
        const MachOTest::Result r = framelist({write(image.bytes)});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.startsWith("Arch: " + name + ", Section: __TEXT,__unwind_info (addr=0x00002000"),
                 r.out.constData());
        // In 0x04000101 the mode is 4. On i386 and arm that means DWARF, with the low bits as the
        // offset 0x101. On arm64 mode 4 is a standard frame, where bit 0 stands for the pair
        // x19/x20 and bit 8 for d8/d9.
        static const QHash<QByteArray, QByteArray> texts{{"i386", "dwarf offset 0x00000101, "},
                                                         {"arm64", "std frame: x19/20 d8/9 "},
                                                         {"arm", "dwarf offset 0x00000101, "}};
        QVERIFY2(r.out.contains(line("encoding=0x04000101 (%-56s) _a\n", texts.value(name).constData())),
                 r.out.constData());
    }

    // The expected column is the whole of stderr. In the second row the warnings from the regular
    // page still name their functions, while the one from the compressed page ends after "for ".
    void lsdaWarnings_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("with names") << QStringList()
                                    << QByteArray("BAD LSDA entry (does not start with 0xFF) for _a\n"
                                                  "MISSING LSDA entry for _b\n"
                                                  "MISSING LSDA entry for _d\n");
        QTest::newRow("-no_symbols keeps all but compressed names")
            << QStringList{"-no_symbols"}
            << QByteArray("BAD LSDA entry (does not start with 0xFF) for _a\n"
                          "MISSING LSDA entry for _b\n"
                          "MISSING LSDA entry for \n");
    }

    // The LSDA table has one row, for _a, and it leads to a byte that is not 0xFF. _b and _d have
    // the LSDA bit but no row. _c has neither and must cause no warning. The exit status stays 0,
    // since these are warnings.
    void lsdaWarnings()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, expected);
        UnwindInfoSpec spec;
        spec.common = {0x01000000};
        UnwindInfoPage regular;
        regular.funcOffset = 0x1000;
        regular.entries = {{0x1000, 0x41000000}, {0x1010, 0x41000000}};
        UnwindInfoPage compressed;
        compressed.compressed = true;
        compressed.funcOffset = 0x1020;
        // The second word selects encoding 1. With a single common encoding that is the page's own
        // 0x41000000, so _d at 0x1030 is the function with the LSDA bit.
        compressed.words = {0x00000000, 0x01000010};
        compressed.encodings = {0x41000000};
        spec.pages = {regular, compressed};
        spec.endFuncOffset = 0x1040;
        spec.lsdas = {{0x1000, 0x1800}};
        UnwindImage image(MachOFixture::X86_64, spec, 0, Dylib, '\0');
        const MachOTest::Result r = framelist(options + QStringList{write(image.bytes)});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, expected);
    }

    // With one index entry the LSDA offset is still the end of the index: 0x1C, plus 8 for two
    // common encodings, 4 for the personality and 12 for the entry, gives 0x34. With no entry
    // there is nothing to read the offset from, and 0 is expected.
    void shortIndexes_data()
    {
        QTest::addColumn<bool>("closingEntry");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("index count 1") << true
                                       << QByteArray("\tfirst level index: (count=1)\n"
                                                     "\t\t[ 0] funcOffset=0x00001000, pageOffset=0x00000000, "
                                                     "lsdaOffset=0x00000034\n"
                                                     "\tLSDA table: (section offset 0x00000034, count=0)\n");
        QTest::newRow("index count 0") << false
                                       << QByteArray("\tfirst level index: (count=0)\n"
                                                     "\tLSDA table: (section offset 0x00000000, count=0)\n");
    }

    // The spec has no pages, so the index holds the closing entry or nothing. Checking the end of
    // the output shows that no second-level page is listed after the LSDA table.
    void shortIndexes()
    {
        QFETCH(bool, closingEntry);
        QFETCH(QByteArray, tail);
        UnwindInfoSpec spec;
        spec.common = {0x01000000, 0x02020400};
        spec.personalities = {0x1234};
        spec.endFuncOffset = 0x1000;
        spec.closingEntry = closingEntry;
        UnwindImage image(MachOFixture::X86_64, spec);
        const MachOTest::Result r = framelist({write(image.bytes)});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.endsWith(tail), r.out.constData());
    }

    // A page kind that is neither regular nor compressed is reported on stderr and passed over:
    // the page after it must still be listed and the status stays 0.
    void badPageHeader()
    {
        UnwindInfoSpec spec = fullSpec();
        spec.pages[0].kind = 7;
        UnwindImage image(MachOFixture::X86_64, spec);
        const MachOTest::Result r = framelist({write(image.bytes)});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray("\t\tbad page header\n"));
        QVERIFY2(r.out.contains("second level index[1]"), r.out.constData());
        QVERIFY2(!r.out.contains("UNWIND_SECOND_LEVEL_REGULAR"), r.out.constData());
    }

    // Each row places one function at funcOffset and states the name it must get from the symbols
    // _a to _d.
    void names_data()
    {
        QTest::addColumn<int>("arch");
        QTest::addColumn<quint64>("base");
        QTest::addColumn<quint32>("fileType");
        QTest::addColumn<quint16>("desc");
        QTest::addColumn<quint32>("funcOffset");
        QTest::addColumn<QByteArray>("name");

        // _b is at 0x100001010, so the base and the function offset have to be added in 64 bits to
        // find it.
        QTest::newRow("executable above 4 GiB") << int(MachOFixture::X86_64) << quint64(0x100000000) << Execute
                                                << quint16(0) << 0x1010u << QByteArray("_b");
        // Value 8 in desc marks a symbol as a Thumb definition. The function offset then has its
        // low bit set, 0x1011, while the symbol itself is at 0x1010, and the two must still match.
        QTest::newRow("thumb definition with the low bit")
            << int(MachOFixture::ARM) << quint64(0) << Dylib << quint16(8) << 0x1011u << QByteArray("_b");
        QTest::newRow("no thumb bit, no match") << int(MachOFixture::ARM) << quint64(0) << Dylib << quint16(0)
                                                << 0x1011u << QByteArray("--anonymous function--");
        // 0x1014 lies between _b at 0x1010 and _c at 0x1020. An image entry is named by an exact
        // match, with no "_b+0x4" as in an object listing.
        QTest::newRow("between functions") << int(MachOFixture::X86_64) << quint64(0) << Dylib << quint16(0) << 0x1014u
                                           << QByteArray("--anonymous function--");
        // A nonzero base below 4 GiB in a 32-bit file: _d is at 0x8000 + 0x1030 = 0x9030.
        QTest::newRow("bundle at an address")
            << int(MachOFixture::I386) << quint64(0x8000) << quint32(8) << quint16(0) << 0x1030u << QByteArray("_d");
    }

    // The encoding 0x04000000 reads as DWARF on the three architectures used here, so one expected
    // text serves each row. A row for arm64 would need another, as mode 4 is a frame there.
    void names()
    {
        QFETCH(int, arch);
        QFETCH(quint64, base);
        QFETCH(quint32, fileType);
        QFETCH(quint16, desc);
        QFETCH(quint32, funcOffset);
        QFETCH(QByteArray, name);
        UnwindInfoSpec spec;
        UnwindInfoPage page;
        page.funcOffset = 0x1000;
        page.entries = {{funcOffset, 0x04000000}};
        spec.pages = {page};
        spec.endFuncOffset = 0x1100;
        UnwindImage image(MachOFixture::Arch(arch), spec, base, fileType, char(0xFF), desc);
        const MachOTest::Result r = framelist({write(image.bytes)});
        QCOMPARE(r.status, 0);
        // The newline after the name makes the match exact, so a name with something added to it
        // would fail.
        QVERIFY2(r.out.contains(
                     line("funcOffset=0x%08X, encoding=0x04000000 (%-56s) ", funcOffset, "dwarf offset 0x00000000, ")
                     + name + "\n"),
                 r.out.constData());
    }

    // Two entries of 32 bytes cover both ways of finding a name: the first holds plain addresses,
    // the second gets its function and personality from relocations.
    void objectListing()
    {
        MachOFixture f(MachOFixture::X86_64, Object);
        // An object file keeps its sections in a single segment without a name; the sections carry
        // the segment names themselves.
        const int seg = f.addSegment("", 0, 0x200, 7, 0x400);
        f.addSection(seg, "__text", "__TEXT", 0, QByteArray(0x60, '\x90'));
        QByteArray entries(64, '\0');
        // Writes a value of the given size in little-endian order. An entry has the function start
        // at 0, the length at 8, the encoding at 12, the personality at 16 and the LSDA at 24.
        auto put = [&](int offset, quint64 value, int size) {
            for (int i = 0; i < size; ++i)
                entries[offset + i] = char(value >> (8 * i));
        };
        // No external relocation covers this entry, so 0x10 is an address and is named from the
        // nearest symbol below it, _f at 0. In the same way the LSDA address 0x84 becomes
        // _lsda+0x4.
        put(0, 0x10, 8);
        put(8, 0x20, 4);
        put(12, 0x01000000, 4);
        put(24, 0x84, 8);
        // Here the relocation names _g and the stored 4 is added to it, so the function starts at
        // 0x40 + 4 = 0x44 and ends at 0x44 + 0x10 = 0x54.
        put(32, 0x4, 8);
        put(40, 0x10, 4);
        put(44, 0x03020400, 4);
        const int unwind = f.addSection(seg, "__compact_unwind", "__LD", 0x100, entries);
        f.addSymbol("_f", 0x0E, 1, 0, 0);
        const int g = f.addSymbol("_g", 0x0F, 1, 0, 0x40);
        f.addSymbol("_lsda", 0x0E, 1, 0, 0x80);
        // Undefined in this object, so it has no address and can be found through its relocation
        // alone.
        const int personality = f.addSymbol("___gxx_personality_v0", 0x01, 0, 0, 0);
        // The upper bits of a relocation's second word: the length field 3 stands for 2 to the
        // power of 3, or 8 bytes, and bit 27 marks the relocation as external, which makes the low
        // 24 bits a symbol number.
        const quint32 extern64 = 3u << 25 | 1u << 27;
        // The offsets are relative to the section: 32 is the second entry's function start and 48
        // its personality.
        f.setSectionRelocations(unwind, {{32, quint32(g) | extern64},
                                         {48, quint32(personality) | extern64},
                                         // Not external: never names a function.
                                         {0, 0x00000001u | 3u << 25}});
        const MachOTest::Result r = framelist({write(f.build(), QStringLiteral("f.o"))});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        // The entry headings are the section address 0x100 plus 32 for each entry. The first
        // entry's personality is blank because the field is 0 and no relocation covers it; the
        // second entry's LSDA is blank for the same reason.
        QCOMPARE(r.out, QByteArray("Arch: x86_64, Section: __LD,__compact_unwind (size=0x00000040, => 2 entries)\n"
                                   "0x00000100:\n"
                                   "  start:        0x00000010   _f+0x10\n"
                                   "  end:          0x00000030   (len=0x00000020)\n"
                                   "  unwind info:  0x01000000   rbp frame, no saved registers\n"
                                   "  personality:\n"
                                   "  lsda:         0x00000084  _lsda+0x4\n"
                                   "0x00000120:\n"
                                   "  start:        0x00000044   _g+0x4\n"
                                   "  end:          0x00000054   (len=0x00000010)\n"
                                   "  unwind info:  0x03020400   stack size=0x0007FEED, rbx\n"
                                   "  personality:              ___gxx_personality_v0\n"
                                   "  lsda:\n"));
    }

    // Words with a percent sign stand for files that the test creates, and are replaced by their
    // paths in both the arguments and err. The out column is not the listing but the architecture
    // part of each header line, joined by a bar.
    void files_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");

        QTest::newRow("no files") << QStringList() << 0 << QByteArray() << QByteArray();
        QTest::newRow("only options") << QStringList{"-no_symbols", "-arch", "i386"} << 0 << QByteArray()
                                      << QByteArray();
        // The message text ends in a newline and main prints another after it, hence the two here.
        QTest::newRow("unknown option") << QStringList{"-q", "%fat"} << 1 << QByteArray()
                                        << QByteArray("FrameList failed: unknown option: -q\n\n");
        QTest::newRow("armv7 is no name") << QStringList{"-arch", "armv7", "%fat"} << 1 << QByteArray()
                                          << QByteArray("FrameList failed: unknown architecture armv7\n");
        // The option stands after the file and the output is still empty, because arguments are
        // read to the end before a file is opened.
        QTest::newRow("-arch without name") << QStringList{"%fat", "-arch"} << 1 << QByteArray()
                                            << QByteArray("FrameList failed: -arch missing architecture name\n");
        QTest::newRow("fat, one architecture")
            << QStringList{"-arch", "x86_64", "%fat"} << 0 << QByteArray("Arch: x86_64,") << QByteArray();
        // The headers follow the order of the slices in the file.
        QTest::newRow("fat, all architectures")
            << QStringList{"%fat"} << 0 << QByteArray("Arch: i386,|Arch: x86_64,|Arch: arm64,") << QByteArray();
        // In a fat file a missing architecture is no error, unlike in the thin file of the next
        // row.
        QTest::newRow("fat, none chosen")
            << QStringList{"-arch", "armv7k", "%fat"} << 0 << QByteArray() << QByteArray();
        QTest::newRow("thin i386 executable with -arch arm64")
            << QStringList{"-arch", "arm64", "%exe"} << 1 << QByteArray()
            << QByteArray("FrameList failed: not a known file type in %exe\n");
        QTest::newRow("thin i386 executable")
            << QStringList{"-arch", "i386", "%exe"} << 0 << QByteArray("Arch: i386,") << QByteArray();
        QTest::newRow("dylib without __unwind_info") << QStringList{"%plain"} << 0 << QByteArray() << QByteArray();
        QTest::newRow("ppc image") << QStringList{"%ppc"} << 1 << QByteArray()
                                   << QByteArray("FrameList failed: not a known file type in %ppc\n");
        // The header entry says i386 but the slice holds an x86_64 image, so the slice is refused
        // and not listed as what it is.
        QTest::newRow("fat slice of another architecture")
            << QStringList{"%mismatch"} << 1 << QByteArray()
            << QByteArray("FrameList failed: in universal file, i386 slice does not contain i386 mach-o in "
                          "%mismatch\n");
        // The run stops at the missing file: %exe could be listed, yet no header is expected.
        // %plain has no unwind section and gives no output either.
        QTest::newRow("missing file") << QStringList{"%plain", "%missing", "%exe"} << 1 << QByteArray()
                                      << QByteArray("FrameList failed: cannot open file in %missing\n");
        // One byte short of the 8 that framelist asks for before it maps a file.
        QTest::newRow("7-byte file") << QStringList{"%tiny"} << 1 << QByteArray()
                                     << QByteArray("FrameList failed: not a known file type in %tiny\n");
    }

    // Builds the full set of files for each row, whether the row uses them or not, then runs the
    // tool with the row's arguments.
    void files()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        UnwindInfoSpec spec = fullSpec();
        QHash<QString, QString> paths;
        const QByteArray i386 = UnwindImage(MachOFixture::I386, spec).bytes;
        const QByteArray x64 = UnwindImage(MachOFixture::X86_64, spec).bytes;
        const QByteArray a64 = UnwindImage(MachOFixture::ARM64, spec).bytes;
        // The numbers are Mach-O CPU types; the bit 0x01000000 marks the 64-bit ones.
        paths["%fat"] = write(machOFatFile({{7, i386}, {0x01000007, x64}, {0x0100000C, a64}}), "fat");
        paths["%exe"] = write(UnwindImage(MachOFixture::I386, spec, 0x1000, Execute).bytes, "exe");
        MachOFixture plain(MachOFixture::X86_64, Dylib);
        const int text = plain.addSegment("__TEXT", 0, 0x1000, 5);
        plain.addSection(text, "__text", "__TEXT", 0x800, QByteArray(4, '\x90'));
        paths["%plain"] = write(plain.build(), "plain");
        paths["%ppc"] = write(UnwindImage(MachOFixture::PPC, spec).bytes, "ppc");
        paths["%mismatch"] = write(machOFatFile({{7, x64}}), "mismatch");
        // Never written, so that opening it fails.
        paths["%missing"] = m_dir->filePath("missing");
        paths["%tiny"] = write(x64.left(7), "tiny");
        // An argument that is no placeholder, such as an option, is its own default and stays as
        // it is.
        for (QString &a : arguments)
            a = paths.value(a, a);
        // Converted to the local encoding because the comparison is with the bytes the tool
        // printed.
        for (auto it = paths.cbegin(); it != paths.cend(); ++it)
            err.replace(it.key().toLatin1(), it.value().toLocal8Bit());
        const MachOTest::Result r = framelist(arguments);
        QCOMPARE(r.err, err);
        QCOMPARE(r.status, status);
        QByteArray headers;
        // Reduces the listing to pieces such as "Arch: i386," with the comma kept, in the form the
        // out column uses.
        for (const QByteArray &l : r.out.split('\n')) {
            if (l.startsWith("Arch: "))
                headers += (headers.isEmpty() ? "" : "|") + l.left(l.indexOf(',') + 1);
        }
        QCOMPARE(headers, out);
    }

    void specialFiles_data() { MachOTest::addSpecialFileRows(); }

    // The special file comes first and a good image second. Empty output then shows that the run
    // ended at the special file.
    void specialFiles()
    {
        QFETCH(QString, kind);
        const QString special = m_dir->filePath(QStringLiteral("special"));
        if (!MachOTest::makeSpecialFile(kind, special))
            QSKIP("the machine does not let the test make it");
        const QString image = write(UnwindImage(MachOFixture::X86_64, fullSpec()).bytes);
        // A FIFO once made framelist wait for ever: the run is killed after
        // 20 seconds.
        const MachOTest::Result r = MachOTest::run(MachOTest::framelistTool(), {special, image}, 20000);
        QCOMPARE(r.err, "FrameList failed: not a regular file in " + special.toLocal8Bit() + "\n");
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QByteArray());

        // Lists the same image alone, so the failure above cannot be due to the image.
        const MachOTest::Result listed = framelist({image});
        QCOMPARE(listed.err, QByteArray());
        QCOMPARE(listed.status, 0);
        QVERIFY(listed.out.startsWith("Arch: x86_64,"));
    }

    // The fault column is a key that malformed turns into one changed field. The expected column
    // leaves out the prefix and the path, which the test adds.
    void malformed_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("load command past the area")
            << "command size" << QByteArray("load command #0 extends beyond the end of the load commands");
        // The area of load commands is enlarged as well here, so the end of the file is the limit
        // that is hit and not the end of the area as in the row before.
        QTest::newRow("load command past the file")
            << "commands size" << QByteArray("load command #0 extends beyond the end of the file");
        QTest::newRow("load command of size 0")
            << "zero size" << QByteArray("load command #1 is smaller than a load command");
        QTest::newRow("segment too small for its sections")
            << "nsects" << QByteArray("load command #0 is too small for its sections");
        // Four symbols of 16 bytes make the size 0x40.
        QTest::newRow("symbol table outside")
            << "symoff" << QByteArray("the symbol table lies outside the file (offset 0x7FFFFF00, size 0x40)");
        QTest::newRow("string table outside")
            << "stroff" << QByteArray("the string table lies outside the file (offset 0x7FFFFF00, size 0x10)");
        QTest::newRow("string index outside")
            << "strx" << QByteArray("symbol 0 names string 0x7FFFFFFF outside the string table");
        QTest::newRow("unwind header outside")
            << "section offset"
            << QByteArray("the __unwind_info header lies outside the file (offset 0x7FFFFF00, size 0x1C)");
        // 0xFFFFFFFF encodings of 4 bytes are 0x3FFFFFFFC bytes. The figure shows that the product
        // is not cut to 32 bits, where it would come out as 0xFFFFFFFC.
        QTest::newRow("common encodings outside")
            << "common count"
            << QByteArray("the common encoding array lies outside the file (offset 0x201C, size 0x3FFFFFFFC)");
        // The page offset counts from the section: 0x2000 + 0x7FFFFF00 = 0x80001F00.
        QTest::newRow("page outside") << "page offset"
                                      << QByteArray(
                                             "a second-level page lies outside the file (offset 0x80001F00, size 0x4)");
        // The entries start 8 bytes into the page at 0x2054, and 0xFFFF entries of 8 bytes take
        // 0x7FFF8.
        QTest::newRow("page entries outside")
            << "entry count" << QByteArray("the entries of a page lies outside the file (offset 0x205C, size 0x7FFF8)");
        // The valid indexes are 0 and 1 for the common encodings and 2 for the page's own.
        QTest::newRow("encoding index beyond the page")
            << "encoding index"
            << QByteArray("entry 0 of page 1 uses encoding 5, beyond the 2 common and 1 page encodings");
        QTest::newRow("LSDA table ends before it starts")
            << "lsda order" << QByteArray("the LSDA table ends (0x0) before it starts (0x4C)");
        QTest::newRow("LSDA outside") << "lsda offset"
                                      << QByteArray("an LSDA lies outside the file (offset 0x7FFFFF00, size 0x1)");
        // The header of 8 bytes and 1000 entries of 20 would need 20008 bytes.
        QTest::newRow("fat entries past the end")
            << "fat count" << QByteArray("fat header lists 1000 slices, more than the file holds");
        QTest::newRow("fat slice past the end")
            << "fat size" << QByteArray("fat slice 0 (offset 0x1000, size 0x100000) lies outside the file");
        // The 20 bytes left are enough to pass the length test of 8, so it is the check of the
        // Mach-O header that refuses the file.
        QTest::newRow("truncated header") << "truncated" << QByteArray("not a known file type");
    }

    // Starts from a valid image and applies one fault, so the error can come from that field
    // alone. An input that breaks a bound must end in a message and status 1.
    void malformed()
    {
        QFETCH(QString, fault);
        QFETCH(QByteArray, expected);
        UnwindImage image(MachOFixture::X86_64, fullSpec());
        QByteArray bytes = image.bytes;
        const MachOFixture &f = image.f;
        auto put32 = [&](quint64 offset, quint32 value) { f.write32(bytes, offset, value); };
        // Load command 0 is the __TEXT segment and command 1 the symbol table.
        const quint32 symtab = f.loadCommandOffset(1);
        // A file offset; it equals the section's address because the image is based at 0.
        const quint32 unwind = 0x2000;
        // Offset 4 in a load command is its size. The other offsets follow the Mach-O structures
        // and, from "common count" on, the layout of fullSpec: index at 40 in entries of 12 bytes,
        // LSDA table at 0x4C, pages at 0x54 and 0x6C. The "lsda order" fault clears the LSDA
        // offset of the third index entry, where the table ends.
        if (fault == "command size")
            put32(f.loadCommandOffset(0) + 4, 0x1000);
        else if (fault == "commands size") {
            // Offset 20 in the Mach-O header is the total size of the load commands.
            put32(20, 0x100000);
            put32(f.loadCommandOffset(0) + 4, 0x80000);
        } else if (fault == "zero size")
            put32(symtab + 4, 0);
        else if (fault == "nsects")
            put32(f.loadCommandOffset(0) + 64, 40);
        else if (fault == "symoff")
            put32(symtab + 8, 0x7FFFFF00);
        else if (fault == "stroff")
            put32(symtab + 16, 0x7FFFFF00);
        else if (fault == "strx")
            put32(f.symbolOffset(0), 0x7FFFFFFF);
        else if (fault == "section offset")
            put32(f.sectionRecordOffset(image.unwind) + 48, 0x7FFFFF00);
        else if (fault == "common count")
            put32(unwind + 8, 0xFFFFFFFF);
        else if (fault == "page offset")
            put32(unwind + 40 + 4, 0x7FFFFF00);
        else if (fault == "entry count")
            f.write32(bytes, unwind + 0x54 + 4, 0xFFFF0008); // 16-bit fields: offset 8, count 0xFFFF
        else if (fault == "encoding index")
            put32(unwind + 0x6C + 12, 0x05000000);
        else if (fault == "lsda order")
            put32(unwind + 40 + 24 + 8, 0);
        else if (fault == "lsda offset")
            put32(unwind + 0x4C + 4, 0x7FFFFF00);
        else if (fault == "fat count") {
            // The fat header is put around a valid image, so the slice itself gives no cause for
            // an error.
            bytes = machOFatFile({{0x01000007, bytes}});
            // Fat headers are big-endian, so put32, which writes in the image's order, cannot be
            // used. Offset 4 is the number of slices.
            qToBigEndian<quint32>(1000, reinterpret_cast<uchar *>(bytes.data()) + 4);
        } else if (fault == "fat size") {
            bytes = machOFatFile({{0x01000007, bytes}});
            // The first entry starts at 8 and its size field is 12 bytes in, which makes 20.
            qToBigEndian<quint32>(0x100000, reinterpret_cast<uchar *>(bytes.data()) + 20);
        } else if (fault == "truncated")
            bytes = bytes.left(20);
        const QString path = write(bytes);
        const MachOTest::Result r = framelist({path});
        // The whole of stderr is compared, so the run must end with this one message and print no
        // warning before it.
        QCOMPARE(r.err, "FrameList failed: " + expected + " in " + path.toLocal8Bit() + "\n");
        QCOMPARE(r.status, 1);
    }
};

QTEST_GUILESS_MAIN(FramelistTest)
#include "framelisttest.moc"
