// rebase on images linked by ld64.lld from generated C: every changed byte
// belongs to a slid word, every table pointer moves, and moves compose.

#include "machotesttools.h"
#include "vexatest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace
{
// The generated C source is asked for this many pointers, and everyTablePointerMoves() takes the
// same constant as its lower bound, so changing the number here keeps the two in step.
constexpr int Pointers = 600;

// Reads eight bytes at file offset at, whatever the alignment and the byte order of the host.
// There is no bounds check: the caller sees to it that at + 8 lies within the array.
quint64 le64(const QByteArray &b, qint64 at)
{
    return qFromLittleEndian<quint64>(reinterpret_cast<const uchar *>(b.constData()) + at);
}
quint32 le32(const QByteArray &b, qint64 at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(b.constData()) + at);
}

// segments() fills this by aggregate initialisation, so the order of the members is part of that
// code. initProt holds the protection bits, of which 2 stands for writable.
struct Segment {
    QByteArray name;
    quint64 address, size, fileOffset, fileSize;
    quint32 initProt;
};

// The segments of a thin 64-bit little-endian image.
QVector<Segment> segments(const QByteArray &image)
{
    QVector<Segment> result;
    const quint32 count = le32(image, 16);
    // The load commands start right after the 64-bit Mach-O header, which is 32 bytes long; the
    // command count was read from its offset 16.
    qint64 at = 32;
    for (quint32 i = 0; i < count && at + 8 <= image.size(); ++i) {
        const quint32 cmd = le32(image, at);
        // 0x19 is LC_SEGMENT_64. The name field is 16 bytes padded with NULs; going through
        // constData() cuts it at the first NUL, and mid() has copied it, so a name of the full 16
        // characters ends properly too.
        if (cmd == 0x19) {
            result.append({image.mid(int(at + 8), 16).constData(), le64(image, at + 24), le64(image, at + 32),
                           le64(image, at + 40), le64(image, at + 48), le32(image, at + 60)});
        }
        // The second word of a load command is its size, which leads to the next one. The loop is
        // bounded by the command count as well as by the image size.
        at += le32(image, at + 4);
    }
    return result;
}
}

// initTestCase() compiles one object and links it three ways; the tests then work on copies, so
// the linked images in m_images stay as the linker wrote them and serve as the starting point of
// each row.
class RebaseLinkedTest : public QObject
{
    Q_OBJECT

private:
    // Returns the path of a new copy in the temporary directory. QFile::copy() does not overwrite,
    // and data rows reuse the same name, so what an earlier row left has to go first.
    QString copy(const QString &from, const QString &name)
    {
        const QString to = m_dir.filePath(name);
        QFile::remove(to);
        if (!QFile::copy(from, to))
            qFatal("cannot copy %s", qPrintable(from));
        return to;
    }

    QTemporaryDir m_dir;
    // Path of each linked image by its kind without the hyphen: "dylib", "bundle" or "execute".
    QHash<QString, QString> m_images;

private Q_SLOTS:
    void initTestCase()
    {
        const QString missing = MachOTest::missingToolchain();
        // A skip in initTestCase() skips the other test functions too, so they need no check of
        // the toolchain of their own.
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QVERIFY(m_dir.isValid());
        const QString source = m_dir.filePath(QStringLiteral("gen.c"));
        QVERIFY(VexaTest::writeFile(source, MachOTest::generatedSource(Pointers, 24)));
        const QString object = m_dir.filePath(QStringLiteral("gen.o"));
        QString error;
        QVERIFY2(MachOTest::compile(QStringLiteral("x86_64-apple-macos11"), source, object, &error), qPrintable(error));
        for (const QString &kind : {QStringLiteral("-dylib"), QStringLiteral("-bundle"), QStringLiteral("-execute")}) {
            const QString out = m_dir.filePath(QStringLiteral("gen") + kind);
            QVERIFY2(MachOTest::link(QStringLiteral("x86_64"), kind, {object}, out, &error), qPrintable(error));
            m_images[kind.mid(1)] = out;
        }
        // The linker's dylibs start at 0 and carry rebase opcodes.
        const QByteArray dylib = VexaTest::readFile(m_images["dylib"]);
        // Because the dylib starts at 0, its slide equals its new base; everyTablePointerMoves()
        // relies on this when it adds 0x200000000 to the old values.
        QCOMPARE(segments(dylib).value(0).address, quint64(0));
    }

    void changesAreSlides_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("options");
        // The address expected for the first segment. 0 is a marker: changesAreSlides() then works
        // the address out from the size of the image.
        QTest::addColumn<quint64>("newBase");
        QTest::newRow("dylib to the default") << "dylib" << QStringList() << quint64(0x200000000);
        QTest::newRow("dylib far up") << "dylib" << QStringList{"-low_address", "0x7ff800000000"}
                                      << quint64(0x7FF800000000);
        QTest::newRow("dylib below a high address")
            << "dylib" << QStringList{"-high_address", "0x300000000"} << quint64(0);
        QTest::newRow("bundle") << "bundle" << QStringList{"-low_address", "0x10000000"} << quint64(0x10000000);
    }

    void changesAreSlides()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, options);
        QFETCH(quint64, newBase);
        const QString path = copy(m_images[kind], QStringLiteral("slide"));
        const QByteArray before = VexaTest::readFile(path);
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), options + QStringList{path});
        QVERIFY2(r.status == 0, r.err.constData());
        const QByteArray after = VexaTest::readFile(path);
        QCOMPARE(after.size(), before.size());
        const QVector<Segment> segs = segments(after);
        if (newBase == 0) {
            // Packed to end at the high address.
            const Segment &last = segs.last();
            // The span of the image is rounded up to whole 4096-byte pages and taken off the high
            // address. A span of 0x5123 becomes 0x6000 and gives the base 0x2FFFFA000.
            newBase = 0x300000000ULL - (((last.address + last.size) - segs.first().address + 4095) & ~quint64(4095));
        }
        QCOMPARE(QString::number(segs.first().address, 16), QString::number(newBase, 16));
        // Unsigned, so a move downwards wraps around and the additions below still come out right
        // modulo 2^64.
        const quint64 slide = newBase - segments(before).first().address;
        int changedWords = 0;
        for (qint64 at = 0; at < before.size(); ++at) {
            if (before[int(at)] == after[int(at)])
                continue;
            // A differing byte is traced back to the aligned words around it: for offset 0x100D,
            // word is 0x1008 and half is 0x100C.
            const qint64 word = at & ~qint64(7);
            const qint64 half = at & ~qint64(3);
            const bool pointer = word + 8 <= before.size() && le64(after, word) == le64(before, word) + slide;
            // A slide that is a multiple of 4 GiB has 32 zero low bits, so no changed half can
            // pass here; with such rows a change has to be part of a slid 8-byte word.
            const bool word32 = le32(after, half) == quint32(le32(before, half) + quint32(slide));
            QVERIFY2(pointer || word32,
                     qPrintable(QStringLiteral("byte 0x%1 changed outside a slid word").arg(at, 0, 16)));
            if (pointer)
                ++changedWords;
            // Goes to the last byte of the word, and the loop's own increment to the next one:
            // 0x1008 leads to 0x100F, then 0x1010. Without the jump a word with several changed
            // bytes would be counted several times.
            at = (pointer ? word + 8 : half + 4) - 1;
        }
        QVERIFY2(changedWords > 0, "no pointer word was moved");
    }

    void everyTablePointerMoves()
    {
        const QString path = copy(m_images["dylib"], QStringLiteral("table"));
        const QByteArray before = VexaTest::readFile(path);
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {path});
        QVERIFY2(r.status == 0, r.err.constData());
        const QByteArray after = VexaTest::readFile(path);
        int changed = 0;
        for (const Segment &s : segments(before)) {
            // Bit 2 of the initial protection is write permission; words of segments without it
            // are not looked at here.
            if (!(s.initProt & 2))
                continue;
            for (quint64 at = s.fileOffset; at + 8 <= s.fileOffset + s.fileSize; at += 8) {
                if (le64(after, qint64(at)) != le64(before, qint64(at))) {
                    QCOMPARE(le64(after, qint64(at)), le64(before, qint64(at)) + 0x200000000ULL);
                    ++changed;
                }
            }
        }
        // A lower bound, since words outside the generated table may be slid as well.
        QVERIFY2(changed >= Pointers, qPrintable(QStringLiteral("%1 data words changed").arg(changed)));
    }

    void movesCompose_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("up then down") << "dylib" << "0x300000000" << "0x10000000";
        QTest::newRow("down then up") << "dylib" << "0x1000" << "0x7ff800000000";
        QTest::newRow("bundle") << "bundle" << "0x200000000" << "0x400000000";
    }

    void movesCompose()
    {
        QFETCH(QString, kind);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QString twice = copy(m_images[kind], QStringLiteral("twice"));
        const QString once = copy(m_images[kind], QStringLiteral("once"));
        // The second run starts from the file that the first one wrote, so its slide is reckoned
        // from the first address and not from the linked one.
        for (const QString &address : {first, second}) {
            const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {"-low_address", address, twice});
            QVERIFY2(r.status == 0, r.err.constData());
        }
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {"-low_address", second, once});
        QVERIFY2(r.status == 0, r.err.constData());
        // Byte for byte, so a field that was missed, or slid twice, by one of the moves shows up
        // wherever it lies in the file.
        QCOMPARE(VexaTest::readFile(twice), VexaTest::readFile(once));
    }

    void executableIsRefused()
    {
        const QString path = copy(m_images["execute"], QStringLiteral("exe"));
        const QByteArray before = VexaTest::readFile(path);
        const MachOTest::Result r = MachOTest::run(MachOTest::rebaseTool(), {path});
        // A file of the wrong type is passed over with a warning and does not count as a failure,
        // hence exit status 0.
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, "rebase warning: file is not a dylib or bundle for " + path.toLocal8Bit() + "\n");
        QCOMPARE(VexaTest::readFile(path), before);
    }
};

QTEST_GUILESS_MAIN(RebaseLinkedTest)
#include "rebaselinkedtest.moc"
