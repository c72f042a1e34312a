// Streams and the PDB container: reads of every length, record tables that
// are short, empty, out of order or unreadable.

#include "mobiwriter.h"
#include "pdb.h"
#include "qfilestream.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace MobiWriter;

// Qt Test runs the private slots in the order they are declared. A slot named like another plus
// _data is not a test itself: it fills the table, and the test of that name then runs once per
// row.
class PdbTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void streamRead_data();
    void streamRead();
    void streamReadFailure();
    void readAllOfNothing();
    void readAllInChunks();
    void hugeReadFollowsDelivery();
    void fileType_data();
    void fileType();
    void records_data();
    void records();
    void truncatedFile_data();
    void truncatedFile();
    void unseekable();
    void fileStream();
    void missingFile();
};

namespace
{
// A stream whose reads always fail.
class FailingStream : public Mobipocket::Stream
{
public:
    // Only reading fails here; seek reports success, so a test sees the read error alone. The
    // using line below keeps the base class's one-argument read(int) callable, which this override
    // would otherwise hide.
    int read(char *, int) override { return -1; }
    bool seek(int) override { return true; }
    using Mobipocket::Stream::read;
};

// Gives a braced list the element type quint32, so that an offset above the signed range, such as
// 0x80000000u + 94, reaches pdbHeader unchanged.
QList<quint32> offsets(std::initializer_list<quint32> list)
{
    return QList<quint32>(list);
}
}

void PdbTest::streamRead_data()
{
    // Column names and types must match the QFETCH lines of streamRead exactly; a mismatch shows
    // up only when the test runs.
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("expected");

    QTest::newRow("exact") << 10 << 10 << 10;
    QTest::newRow("short read") << 4 << 10 << 4;
    QTest::newRow("at the end") << 0 << 10 << 0;
    QTest::newRow("zero size") << 10 << 0 << 0;
    // Sizes below zero must act as zero. The next row takes the smallest int, which has no
    // positive counterpart, so code that negates or subtracts from it would overflow.
    QTest::newRow("negative size") << 10 << -5 << 0;
    QTest::newRow("minimum int") << 10 << std::numeric_limits<int>::min() << 0;
    QTest::newRow("longer than a chunk") << 200000 << 150000 << 150000;
    // One byte more is asked for than the stream holds: 65537 against 65536, so the result must
    // stop at 65536.
    QTest::newRow("chunk boundary, short") << 65536 << 65537 << 65536;
}

void PdbTest::streamRead()
{
    QFETCH(int, available);
    QFETCH(int, size);
    QFETCH(int, expected);

    QByteArray data(available, '\0');
    // Steps of 7 run through all 256 byte values before repeating, so bytes that are lost, doubled
    // or shifted by less than 256 places change the comparison below.
    for (int i = 0; i < available; ++i)
        data[i] = char(i * 7);
    MemoryStream s(data);
    const QByteArray got = s.read(size);
    QCOMPARE(got.size(), expected);
    // QCOMPARE treats a null and an empty array as equal, so nullness needs its own check. The
    // zero, negative and end-of-data rows depend on it.
    QVERIFY2(!got.isNull(), "a read never gives a null array");
    QCOMPARE(got, data.left(expected));
}

void PdbTest::streamReadFailure()
{
    FailingStream s;
    const QByteArray got = s.read(16);
    QCOMPARE(got, QByteArray());
    QVERIFY2(!got.isNull(), "a failed read gives an empty, not a null, array");
    // The two calls differ on failure: read(size) gives an empty array that is not null, while
    // readAll gives a null one.
    QVERIFY(s.readAll().isNull());
}

void PdbTest::readAllOfNothing()
{
    MemoryStream s(QByteArray("abc"));
    // Position 3 is just past the last byte of "abc". Seeking there must succeed, and the later
    // seek back to 1 shows that reaching the end does not block further reads.
    QVERIFY(s.seek(3));
    QVERIFY2(s.readAll().isNull(), "readAll is null when nothing follows");
    QVERIFY(s.seek(1));
    QCOMPARE(s.readAll(), QByteArray("bc"));
}

void PdbTest::readAllInChunks()
{
    // 12305 bytes: three chunks of 4096 and one of 17. The 'y' is the first byte of the second
    // chunk, so chunks joined at the wrong place are noticed.
    QByteArray data(4096 * 3 + 17, 'x');
    data[4096] = 'y';
    MemoryStream s(data);
    QCOMPARE(s.readAll(), data);
    // The short chunk of 17 bytes does not end the loop; only the empty read after it does. A
    // change of chunk size changes this count.
    QCOMPARE(s.readCalls, 5); // four chunks with data, one empty
}

void PdbTest::hugeReadFollowsDelivery()
{
    // A size near 2^31 from a bogus offset pair must not allocate gigabytes.
    MemoryStream s(QByteArray(100, 'z'));
    const QByteArray got = s.read(std::numeric_limits<int>::max());
    QCOMPARE(got, QByteArray(100, 'z'));
    // The content alone would not reveal a buffer sized by the request, so the capacity is
    // checked: under 1 MiB for 100 bytes delivered.
    QVERIFY2(got.capacity() < 1024 * 1024, qPrintable(QStringLiteral("capacity %1").arg(got.capacity())));
}

void PdbTest::fileType_data()
{
    QTest::addColumn<QByteArray>("typeCreator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("book") << QByteArray("BOOKMOBI") << QStringLiteral("BOOKMOBI");
    // The length 8 is passed because a QByteArray made from a plain C string would stop at the
    // NUL. The type read back is expected to end there: "TEXt".
    QTest::newRow("NUL inside") << QByteArray("TEXt\0REA", 8) << QStringLiteral("TEXt");
    QTest::newRow("NUL first") << QByteArray("\0ABCDEFG", 8) << QString();
    // Byte 0xE9 must become U+00E9. Read as UTF-8 it would be an invalid sequence and give another
    // character.
    QTest::newRow("Latin-1") << QByteArray("B\xe9OKMOBI") << QStringLiteral("B\u00e9OKMOBI");
}

void PdbTest::fileType()
{
    QFETCH(QByteArray, typeCreator);
    QFETCH(QString, expected);
    MemoryStream s(pdbFile({"one"}, typeCreator));
    Mobipocket::PDB pdb(&s);
    QCOMPARE(pdb.fileType(), expected);
}

void PdbTest::records_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QByteArray>>("expected"); // null entries are null records
    QTest::addColumn<QList<int>>("nullIndexes");

    const QByteArray tail = "0123456789";
    // Indexes -1 and the record count itself are the nearest ones outside the valid range; with no
    // records, 0 is outside too.
    QTest::newRow("no records") << pdbHeader({}) << 0 << QList<QByteArray>() << QList<int>{-1, 0, 1};
    QTest::newRow("three records") << pdbFile({"aa", "bbb", "c"}) << 3 << QList<QByteArray>{"aa", "bbb", "c"}
                                   << QList<int>{-1, 3, 100};
    {
        // Offsets relative to the file: header 78 + 3 * 8 = 102.
        QByteArray f = pdbHeader(offsets({102, 105, 105})) + "abc" + "last";
        // Equal offsets 105 and 105 make a record of length 0, which is empty but not null.
        QTest::newRow("empty middle record") << f << 3 << QList<QByteArray>{"abc", "", "last"} << QList<int>{};
    }
    {
        // Two table entries end at 78 + 2 * 8 = 94. "abc" fills 94 to 96, so the second record
        // starts at 97, the very end of the file, and is null, not empty.
        QByteArray f = pdbHeader(offsets({94, 94 + 3})) + "abc";
        QTest::newRow("last record at the end") << f << 2 << QList<QByteArray>{"abc", QByteArray()} << QList<int>{1};
    }
    {
        // The first record would have length 90 - 94 = -4 and must come back empty. The second
        // starts inside the table: its last 4 bytes and "abcdef", 10 bytes in all.
        QByteArray f = pdbHeader(offsets({94, 90})) + "abcdef";
        QTest::newRow("smaller following offset") << f << 2 << QList<QByteArray>{"", f.mid(90)} << QList<int>{};
    }
    {
        // The difference is exactly 2^31, one more than an int can hold. The first record must be
        // empty rather than take a wrapped length.
        QByteArray f = pdbHeader(offsets({94, 0x80000000u + 94})) + "abcdef";
        QTest::newRow("following offset 2^31 further")
            << f << 2 << QList<QByteArray>{"", QByteArray()} << QList<int>{1};
    }
    {
        // Here the length, 0x7fffffff - 94, still fits an int, so the read goes ahead and gives
        // the 6 bytes that exist.
        QByteArray f = pdbHeader(offsets({94, 0x7fffffffu})) + "abcdef";
        QTest::newRow("record spanning to 2^31")
            << f << 2 << QList<QByteArray>{"abcdef", QByteArray()} << QList<int>{1};
    }
    {
        // Offset 5000 lies past the 104 bytes of the file. The record is null although the next
        // offset is smaller, a case that gives an empty record when the start is inside the file.
        QByteArray f = pdbHeader(offsets({5000, 94})) + tail;
        QTest::newRow("record beyond the end") << f << 2 << QList<QByteArray>{QByteArray(), tail} << QList<int>{0};
    }
    {
        QByteArray f = pdbHeader(offsets({86})) + QByteArray(9000, 'q');
        QTest::newRow("long last record") << f << 1 << QList<QByteArray>{QByteArray(9000, 'q')} << QList<int>{};
    }
}

void PdbTest::records()
{
    QFETCH(QByteArray, file);
    QFETCH(int, count);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(QList<int>, nullIndexes);

    MemoryStream s(file);
    Mobipocket::PDB pdb(&s);
    QVERIFY(pdb.isValid());
    QCOMPARE(pdb.recordCount(), count);
    for (int i = 0; i < expected.size(); ++i) {
        const QByteArray got = pdb.getRecord(i);
        // Compared apart from the content, since QCOMPARE would accept an empty record where a
        // null one is expected.
        QVERIFY2(got.isNull() == expected.at(i).isNull(),
                 qPrintable(QStringLiteral("record %1 null: %2").arg(i).arg(got.isNull())));
        QCOMPARE(got, expected.at(i));
    }
    for (int i : nullIndexes)
        QVERIFY2(pdb.getRecord(i).isNull(), qPrintable(QStringLiteral("record %1 should be null").arg(i)));
}

void PdbTest::truncatedFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("count");

    // A header for 3 records whose table ends early.
    QTest::newRow("empty file") << 0 << false << 0;
    // Validity is expected to begin somewhere between 59 and 77 bytes. From there on a file is
    // valid even when no record can be listed.
    QTest::newRow("59 bytes") << 59 << false << 0;
    QTest::newRow("77 bytes, half a count") << 77 << true << 0;
    QTest::newRow("78 bytes, count only") << 78 << true << 0;
    QTest::newRow("81 bytes, half an entry") << 81 << true << 0;
    QTest::newRow("86 bytes, one entry") << 86 << true << 1;
    // An entry counts only when all 8 of its bytes are there: 97 = 78 + 2 * 8 + 3, so the third
    // entry is dropped.
    QTest::newRow("97 bytes, two entries and some") << 97 << true << 2;
    QTest::newRow("102 bytes, whole table") << 102 << true << 3;
}

void PdbTest::truncatedFile()
{
    QFETCH(int, size);
    QFETCH(bool, valid);
    QFETCH(int, count);

    const QByteArray full = pdbFile({"aaaa", "bbbb", "cccc"});
    MemoryStream s(full.left(size));
    Mobipocket::PDB pdb(&s);
    QCOMPARE(pdb.isValid(), valid);
    QCOMPARE(pdb.recordCount(), count);
    // The records would start at 78 + 3 * 8 + 2 = 104, beyond the longest cut of 102, so these
    // calls aim past the end of the stream. They may give null or at most the 4 bytes a record
    // has.
    for (int i = 0; i < count; ++i)
        QVERIFY2(pdb.getRecord(i).isNull() || pdb.getRecord(i).size() <= 4,
                 qPrintable(QStringLiteral("record %1 has %2 bytes").arg(i).arg(pdb.getRecord(i).size())));
    // The limit is the number of entries found, not the 3 that the header states.
    QVERIFY(pdb.getRecord(count).isNull());
}

void PdbTest::unseekable()
{
    MemoryStream s(pdbFile({"aa"}), false);
    Mobipocket::PDB pdb(&s);
    QVERIFY(!pdb.isValid());
    QCOMPARE(pdb.recordCount(), 0);
    QVERIFY(pdb.getRecord(0).isNull());
}

void PdbTest::fileStream()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("book.pdb"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(pdbFile({"first", QByteArray(10000, 'L')}));
    // Closing writes out what QFile still buffers; without it the stream opened next could see a
    // shorter file.
    f.close();

    Mobipocket::QFileStream s(path);
    Mobipocket::PDB pdb(&s);
    QVERIFY(pdb.isValid());
    QCOMPARE(pdb.recordCount(), 2);
    QCOMPARE(pdb.getRecord(0), QByteArray("first"));
    QCOMPARE(pdb.getRecord(1), QByteArray(10000, 'L'));
}

void PdbTest::missingFile()
{
    QTemporaryDir dir;
    Mobipocket::QFileStream s(dir.filePath(QStringLiteral("absent.pdb")));
    // A file that cannot be opened shows itself through a failed seek and empty reads, and the
    // container built on it is invalid, as with a stream that cannot seek.
    QVERIFY(!s.seek(0));
    QCOMPARE(s.read(4), QByteArray());
    Mobipocket::PDB pdb(&s);
    QVERIFY(!pdb.isValid());
    QCOMPARE(pdb.recordCount(), 0);
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(PdbTest)
#include "pdbtest.moc"
