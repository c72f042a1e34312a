// framelist on objects and images built by clang and ld64.lld: the object and
// image listings agree, .cfi directives give the expected descriptions, and a
// rebased dylib lists the same.

#include "machotesttools.h"
#include "vexatest.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Function names and encodings in address order, from a __compact_unwind listing.
QVector<QPair<QString, quint32>> objectEncodings(const QByteArray &listing)
{
    // A start line sets the name that the following unwind info line uses. The result is a vector
    // and not a map because objectAgreesWithImage compares neighbouring functions and needs their
    // order.
    QVector<QPair<QString, quint32>> result;
    QString name;
    // Matches a line such as "  start:        0x00000010   _f+0x10" and captures the name with any
    // offset.
    static const QRegularExpression start(QStringLiteral("^  start:        0x[0-9A-F]+   (\\S+)$"));
    static const QRegularExpression info(QStringLiteral("^  unwind info:  0x([0-9A-F]{8})   "));
    for (const QByteArray &l : listing.split('\n')) {
        const QString text = QString::fromLatin1(l);
        const QRegularExpressionMatch s = start.match(text);
        if (s.hasMatch()) {
            name = s.captured(1);
            continue;
        }
        const QRegularExpressionMatch i = info.match(text);
        // A name with a plus sign, such as _f+0x10, means the entry starts inside a symbol and not
        // at one, so it cannot be matched by name with the image. Labels starting with ltmp are
        // left out as well.
        if (i.hasMatch() && !name.contains(QLatin1Char('+')) && !name.startsWith(QLatin1String("ltmp")))
            result.append({name, i.captured(1).toUInt(nullptr, 16)});
    }
    return result;
}

// Function name to encoding, from an __unwind_info listing.
QMap<QString, quint32> imageEncodings(const QByteArray &listing)
{
    QMap<QString, quint32> result;
    // Entries of compressed pages carry an index, as in "encoding[  2]=0x02030C0A", and those of
    // regular pages do not, so that part is optional. The name may hold no space, which leaves out
    // "--anonymous function--" entries.
    static const QRegularExpression entry(QStringLiteral(
        "^\\t\\t\\t\\[ *\\d+\\] funcOffset=0x[0-9A-F]{8}, encoding(?:\\[ *\\d+\\])?=0x([0-9A-F]{8}) \\(.*\\) (\\S+)$"));
    for (const QByteArray &l : listing.split('\n')) {
        const QRegularExpressionMatch m = entry.match(QString::fromLatin1(l));
        if (m.hasMatch())
            result.insert(m.captured(2), m.captured(1).toUInt(nullptr, 16));
    }
    return result;
}

// Tells encodings that refer to DWARF unwind information from those that describe the frame
// themselves. The former hold an offset, which need not be the same in an object and in the image
// linked from it, so the comparisons skip them.
bool isDwarf(const QString &arch, quint32 encoding)
{
    // The mask drops the flags above the mode: 0x41000000 has mode 1. The same mode number differs
    // in meaning by architecture, so 0x04000101 is DWARF on x86_64 but a frame on arm64.
    const quint32 mode = (encoding >> 24) & 0xF;
    return arch == QLatin1String("arm64") ? mode == 3 : mode == 4;
}
}

// Runs the tool on real compiler and linker output. Each test builds its input into one shared
// directory, runs framelist as a separate process and reads its text output, so a change to the
// listing's layout also needs a change to the patterns here.
class FramelistLinkedTest : public QObject
{
    Q_OBJECT

private:
    // Writes the source under the given name and compiles it next to it, so "rebased.c" becomes
    // "rebased.c.o". The suffix of the name, .c or .s, tells the compiler the language. Returns
    // the object's path, or an empty string on failure; extra holds further compiler flags.
    QString build(const QString &target, const QString &name, const QByteArray &source, QString *error,
                  const QStringList &extra = QStringList())
    {
        const QString sourcePath = m_dir.filePath(name);
        const QString object = sourcePath + QStringLiteral(".o");
        if (!VexaTest::writeFile(sourcePath, source) || !MachOTest::compile(target, sourcePath, object, error, extra))
            return QString();
        return object;
    }

    // Shared by all tests and rows of the class, so the names given to build must differ; the rows
    // use their data tag for that.
    QTemporaryDir m_dir;

private Q_SLOTS:
    // A skip in initTestCase skips the whole class, so a machine without the toolchain reports no
    // failures.
    void initTestCase()
    {
        const QString missing = MachOTest::missingToolchain();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QVERIFY(m_dir.isValid());
    }

    // The header column is the expected start of the output. Left empty, it means the object must
    // give no output at all.
    void objects_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("x86_64") << "x86_64-apple-macos11" << QByteArray("Arch: x86_64, Section: __LD,__compact_unwind");
        QTest::newRow("arm64") << "arm64-apple-macos11" << QByteArray("Arch: arm64, Section: __LD,__compact_unwind");
        QTest::newRow("i386") << "i386-apple-macos10.13" << QByteArray("Arch: i386, Section: __LD,__compact_unwind");
        QTest::newRow("armv7k") << "armv7k-apple-watchos5" << QByteArray("Arch: arm, Section: __LD,__compact_unwind");
        // Differs from the armv7k row in its target: here no compact unwind section is expected,
        // and that is a success with empty output, not an error.
        QTest::newRow("armv7 iOS has none") << "armv7-apple-ios9" << QByteArray();
    }

    // Checks for each target that the tool accepts a compiled object, says nothing on stderr and
    // names the right architecture and section.
    void objects()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, header);
        QString error;
        // Tags become file names, so spaces turn into underscores: "armv7 iOS has none" gives
        // obj-armv7_iOS_has_none.c.
        const QString object = build(target, QStringLiteral("obj-%1.c").arg(QTest::currentDataTag()).replace(' ', '_'),
                                     MachOTest::generatedSource(4, 8), &error);
        QVERIFY2(!object.isEmpty(), qPrintable(error));
        const MachOTest::Result r = MachOTest::run(MachOTest::framelistTool(), {object});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        // With no section to list, framelist prints no header line either.
        if (header.isEmpty()) {
            QCOMPARE(r.out, QByteArray());
            return;
        }
        QVERIFY2(r.out.startsWith(header), r.out.constData());
        // main and the eight functions.
        QVERIFY2(r.out.count("\n  unwind info:") >= 5, r.out.constData());
        // The newline right after the name asks for an entry starting exactly at _f1; _f1+0x10 or
        // _f10 would not do.
        QVERIFY2(r.out.contains("   _f1\n"), r.out.constData());
    }

    // The flag column asks for code without frame pointers, so that encodings giving a stack size
    // can be compared as well as frame encodings.
    void objectAgreesWithImage_data()
    {
        QTest::addColumn<QString>("arch");
        QTest::addColumn<QStringList>("flags");
        QTest::newRow("x86_64") << "x86_64" << QStringList();
        QTest::newRow("x86_64 without frame pointers") << "x86_64" << QStringList{"-fomit-frame-pointer"};
        QTest::newRow("arm64") << "arm64" << QStringList();
        QTest::newRow("arm64 without frame pointers") << "arm64" << QStringList{"-fomit-frame-pointer"};
    }

    // Lists an object and the dylib linked from it, then compares them in two directions: what the
    // image lists must match the object, and each change of encoding in the object must show up in
    // the image.
    void objectAgreesWithImage()
    {
        QFETCH(QString, arch);
        QFETCH(QStringList, flags);
        QString error;
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString object = build(arch + QStringLiteral("-apple-macos11"), tag + QStringLiteral(".c"),
                                     MachOTest::generatedSource(8, 24), &error, flags);
        QVERIFY2(!object.isEmpty(), qPrintable(error));
        const QString dylib = m_dir.filePath(tag + QStringLiteral(".dylib"));
        QVERIFY2(MachOTest::link(arch, QStringLiteral("-dylib"), {object}, dylib, &error), qPrintable(error));
        const MachOTest::Result o = MachOTest::run(MachOTest::framelistTool(), {object});
        const MachOTest::Result i = MachOTest::run(MachOTest::framelistTool(), {dylib});
        QVERIFY2(o.status == 0 && i.status == 0, (o.err + i.err).constData());
        const QVector<QPair<QString, quint32>> fromObject = objectEncodings(o.out);
        const QMap<QString, quint32> fromImage = imageEncodings(i.out);
        // A floor on the parsed functions, without which a pattern that matches nothing would
        // leave the second loop below with no work and let it pass.
        QVERIFY2(fromObject.size() >= 15, o.out.constData());
        QMap<QString, quint32> byName;
        for (const auto &f : fromObject)
            byName.insert(f.first, f.second);
        // Every function the image lists has the encoding its object entry has.
        int compared = 0;
        // Walks the image's entries because the image has fewer of them. Names that
        // objectEncodings did not return have nothing to be compared with, and DWARF encodings are
        // passed over if either side has one.
        for (auto it = fromImage.cbegin(); it != fromImage.cend(); ++it) {
            if (!byName.contains(it.key()) || isDwarf(arch, it.value()) || isDwarf(arch, byName.value(it.key())))
                continue;
            QVERIFY2(byName.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: object 0x%2, image 0x%3")
                                    .arg(it.key())
                                    .arg(byName.value(it.key()), 8, 16, QLatin1Char('0'))
                                    .arg(it.value(), 8, 16, QLatin1Char('0'))));
            ++compared;
        }
        // Since the loop above skips freely, it could pass without comparing anything; this asks
        // for at least three real comparisons.
        QVERIFY2(compared >= 3, i.out.constData());
        // The linker merges runs of equal encodings, so a function whose encoding
        // differs from the one before it starts an entry of its own.
        for (int k = 1; k < fromObject.size(); ++k) {
            // With encodings 0x01000000, 0x01000000 and 0x02020400 for three functions in a row,
            // the second may be missing from the image but the third must be there. Next to a
            // DWARF encoding no such claim is made, as its final value is not known from the
            // object.
            const quint32 previous = fromObject[k - 1].second;
            const quint32 own = fromObject[k].second;
            if (own == previous || isDwarf(arch, own) || isDwarf(arch, previous))
                continue;
            QVERIFY2(fromImage.contains(fromObject[k].first),
                     qPrintable(fromObject[k].first + QStringLiteral(" has no entry in the image")));
        }
    }

    // Hand-written assembly fixes the unwind directives, so the expected texts do not depend on
    // how the compiler lays out a frame. The expected column holds one text for each function, in
    // source order.
    void cfiDirectives_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("expected");

        // In _framed the CFA is rbp + 16, so r14 at CFA - 32 lies at rbp - 16 and rbx at CFA - 24
        // lies at rbp - 8. The text gives the lowest slot, -16, and names the registers upward
        // from there. In _frameless the size of 32 is the return address, two pushes and the 8
        // bytes subtracted from rsp; rbx is again the lower of the two registers.
        QTest::newRow("x86_64 frame and frameless")
            << "x86_64-apple-macos11"
            << QByteArray("\t.text\n"
                          "\t.globl _framed\n"
                          "_framed:\n"
                          "\t.cfi_startproc\n"
                          "\tpushq %rbp\n"
                          "\t.cfi_def_cfa_offset 16\n"
                          "\t.cfi_offset %rbp, -16\n"
                          "\tmovq %rsp, %rbp\n"
                          "\t.cfi_def_cfa_register %rbp\n"
                          "\tpushq %rbx\n"
                          "\tpushq %r14\n"
                          "\t.cfi_offset %r14, -32\n"
                          "\t.cfi_offset %rbx, -24\n"
                          "\tpopq %r14\n"
                          "\tpopq %rbx\n"
                          "\tpopq %rbp\n"
                          "\tretq\n"
                          "\t.cfi_endproc\n"
                          "\t.globl _frameless\n"
                          "_frameless:\n"
                          "\t.cfi_startproc\n"
                          "\tpushq %r15\n"
                          "\t.cfi_def_cfa_offset 16\n"
                          "\tpushq %rbx\n"
                          "\t.cfi_def_cfa_offset 24\n"
                          "\tsubq $8, %rsp\n"
                          "\t.cfi_def_cfa_offset 32\n"
                          "\t.cfi_offset %rbx, -24\n"
                          "\t.cfi_offset %r15, -16\n"
                          "\taddq $8, %rsp\n"
                          "\tpopq %rbx\n"
                          "\tpopq %r15\n"
                          "\tretq\n"
                          "\t.cfi_endproc\n")
            << QStringList{"rbp frame, at -16:r14,rbx", "stack size=32, rbx,r15"};
        // The same layout with 4-byte slots: the CFA is ebp + 8, so esi at CFA - 16 is at ebp - 8
        // and ebx at CFA - 12 is at ebp - 4.
        QTest::newRow("i386 frame") << "i386-apple-macos10.13"
                                    << QByteArray("\t.text\n"
                                                  "\t.globl _framed\n"
                                                  "_framed:\n"
                                                  "\t.cfi_startproc\n"
                                                  "\tpushl %ebp\n"
                                                  "\t.cfi_def_cfa_offset 8\n"
                                                  "\t.cfi_offset %ebp, -8\n"
                                                  "\tmovl %esp, %ebp\n"
                                                  "\t.cfi_def_cfa_register %ebp\n"
                                                  "\tpushl %ebx\n"
                                                  "\tpushl %esi\n"
                                                  "\t.cfi_offset %esi, -16\n"
                                                  "\t.cfi_offset %ebx, -12\n"
                                                  "\tpopl %esi\n"
                                                  "\tpopl %ebx\n"
                                                  "\tpopl %ebp\n"
                                                  "\tretl\n"
                                                  "\t.cfi_endproc\n")
                                    << QStringList{"ebp frame, at -8:esi,ebx"};
        // Both functions keep x29 and x30 directly below the CFA and one register pair below
        // those. The first saves x19 and x20, the second d8 and d9, which the directives call b8
        // and b9. The text of each pair ends in a space, so the expected strings do too.
        QTest::newRow("arm64 frame") << "arm64-apple-macos11"
                                     << QByteArray("\t.text\n"
                                                   "\t.globl _framed\n"
                                                   "\t.p2align 2\n"
                                                   "_framed:\n"
                                                   "\t.cfi_startproc\n"
                                                   "\tstp x20, x19, [sp, #-32]!\n"
                                                   "\tstp x29, x30, [sp, #16]\n"
                                                   "\tadd x29, sp, #16\n"
                                                   "\t.cfi_def_cfa w29, 16\n"
                                                   "\t.cfi_offset w30, -8\n"
                                                   "\t.cfi_offset w29, -16\n"
                                                   "\t.cfi_offset w19, -24\n"
                                                   "\t.cfi_offset w20, -32\n"
                                                   "\tldp x29, x30, [sp, #16]\n"
                                                   "\tldp x20, x19, [sp], #32\n"
                                                   "\tret\n"
                                                   "\t.cfi_endproc\n"
                                                   "\t.globl _saves_d8\n"
                                                   "\t.p2align 2\n"
                                                   "_saves_d8:\n"
                                                   "\t.cfi_startproc\n"
                                                   "\tstp d9, d8, [sp, #-32]!\n"
                                                   "\tstp x29, x30, [sp, #16]\n"
                                                   "\tadd x29, sp, #16\n"
                                                   "\t.cfi_def_cfa w29, 16\n"
                                                   "\t.cfi_offset w30, -8\n"
                                                   "\t.cfi_offset w29, -16\n"
                                                   "\t.cfi_offset b8, -24\n"
                                                   "\t.cfi_offset b9, -32\n"
                                                   "\tldp x29, x30, [sp, #16]\n"
                                                   "\tldp d9, d8, [sp], #32\n"
                                                   "\tret\n"
                                                   "\t.cfi_endproc\n")
                                     << QStringList{"std frame: x19/20 ", "std frame: d8/9 "};
    }

    // Assembles the source, lists the object and compares the descriptions alone, leaving
    // addresses and raw encodings aside.
    void cfiDirectives()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, source);
        QFETCH(QStringList, expected);
        QString error;
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString object = build(target, tag + QStringLiteral(".s"), source, &error);
        QVERIFY2(!object.isEmpty(), qPrintable(error));
        const MachOTest::Result r = MachOTest::run(MachOTest::framelistTool(), {object});
        QVERIFY2(r.status == 0, r.err.constData());
        QStringList texts;
        // Captures up to the end of the line, trailing spaces included, because the arm64 texts
        // end in one.
        static const QRegularExpression info(QStringLiteral("^  unwind info:  0x[0-9A-F]{8}   (.*)$"));
        for (const QByteArray &l : r.out.split('\n')) {
            const QRegularExpressionMatch m = info.match(QString::fromLatin1(l));
            if (m.hasMatch())
                texts << m.captured(1);
        }
        // Comparing whole lists also catches an extra entry, a missing one or a changed order.
        QCOMPARE(texts, expected);
    }

    // Unwind information refers to functions by their offset from the image base, so moving the
    // image may change the section address in the header line and nothing else.
    void rebasedDylibListsTheSame()
    {
        QString error;
        const QString object = build(QStringLiteral("x86_64-apple-macos11"), QStringLiteral("rebased.c"),
                                     MachOTest::generatedSource(16, 16), &error);
        QVERIFY2(!object.isEmpty(), qPrintable(error));
        const QString dylib = m_dir.filePath(QStringLiteral("rebased.dylib"));
        QVERIFY2(MachOTest::link(QStringLiteral("x86_64"), QStringLiteral("-dylib"), {object}, dylib, &error),
                 qPrintable(error));
        const MachOTest::Result before = MachOTest::run(MachOTest::framelistTool(), {dylib});
        QVERIFY2(before.status == 0, before.err.constData());
        // The tool gets the dylib's own path and the same path is listed again afterwards, so the
        // first listing has to be taken before this run.
        const MachOTest::Result moved = MachOTest::run(MachOTest::rebaseTool(), {dylib});
        QVERIFY2(moved.status == 0, moved.err.constData());
        const MachOTest::Result after = MachOTest::run(MachOTest::framelistTool(), {dylib});
        QVERIFY2(after.status == 0, after.err.constData());
        QList<QByteArray> a = before.out.split('\n');
        QList<QByteArray> b = after.out.split('\n');
        // Guards against two equal but nearly empty listings.
        QVERIFY2(a.size() > 20, before.out.constData());
        QCOMPARE(a.size(), b.size());
        // Shows that the image really moved. If rebasing had done nothing, the comparisons below
        // would hold for the wrong reason.
        QVERIFY2(a[0] != b[0], b[0].constData());
        // Pins just the leading digit of the new address; the digits after it depend on how the
        // linker laid out the image.
        QVERIFY2(b[0].startsWith("Arch: x86_64, Section: __TEXT,__unwind_info (addr=0x2"), b[0].constData());
        // With the address cut out, the rest of the header must agree, so the section's size and
        // file offset are unchanged.
        static const QRegularExpression address(QStringLiteral("addr=0x[0-9A-F]+"));
        QCOMPARE(QString::fromLatin1(b[0]).replace(address, QString()),
                 QString::fromLatin1(a[0]).replace(address, QString()));
        // The header lines have been dealt with, and what remains must be equal line by line.
        a.removeFirst();
        b.removeFirst();
        QCOMPARE(b, a);
        // Two listings without names would also be equal, so one known function must still be
        // found by its symbol.
        QVERIFY2(after.out.contains(" _f0\n"), after.out.constData());
    }
};

QTEST_GUILESS_MAIN(FramelistLinkedTest)
#include "framelistlinkedtest.moc"
