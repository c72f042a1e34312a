// The record decompressors: PalmDOC byte classes and bounds, hand-built
// HUFF/CDIC tables, nesting, damaged tables and runaway dictionaries.

#include "bitreader.h"
#include "decompressor.h"
#include "huffdicdecompressor.h"
#include "mobiwriter.h"
#include "pdb.h"
#include "rledecompressor.h"

#include <QtEndian>
#include <QtTest>

#include <limits>
#include <memory>

#include <sys/mman.h>

using namespace MobiWriter;

// Qt Test runs a slot X that has an X_data partner once for each row of the table the partner
// fills. QFETCH finds a column by its name and type, so a column renamed or retyped in X_data must
// change in X too.
class DecompressorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void create_data();
    void create();
    void emptyRecord_data();
    void emptyRecord();
    void palmDoc_data();
    void palmDoc();
    void palmDocHugeRecord_data();
    void palmDocHugeRecord();
    void bitReader();
    void huffdic_data();
    void huffdic();
    void huffdicTables_data();
    void huffdicTables();
    void sharedDictionaries_data();
    void sharedDictionaries();
    void huffdicDecodingFaults_data();
    void huffdicDecodingFaults();
    void nestingDepth_data();
    void nestingDepth();
    void runawayDictionary_data();
    void runawayDictionary();
};

namespace
{
// The two tables of a HUFF record are written little-endian here, while its header and the other
// records are big-endian: le32(1) is 01 00 00 00 and be32(1) is 00 00 00 01.
QByteArray le32(quint32 v)
{
    // The four bytes must exist before the write, since qToLittleEndian stores through the pointer
    // and cannot grow the array.
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A HUFF record from a cache table and the pairs (lowest code, base) of
// lengths 1 to 32.
QByteArray huffRecord(const QVector<quint32> &cache, const QVector<QPair<quint32, quint32>> &ranges)
{
    // The magic and five words make 24 bytes, so the cache table starts at 24 and the range table
    // at 24 + 256 * 4 = 1048. With 32 pairs of 8 bytes the record is 1304 bytes long; the rows
    // that cut or patch it count on these positions.
    QByteArray rec = "HUFF" + be32(24) + be32(24) + be32(24 + 1024) + be32(24) + be32(24 + 1024);
    for (int t = 0; t < 256; ++t)
        rec += le32(cache.value(t));
    // value() answers with a pair of zeros for a length that ranges does not hold, so the table
    // gets its 64 words even from the three pairs of handRanges().
    for (int l = 0; l < 32; ++l) {
        rec += le32(ranges.value(l).first);
        rec += le32(ranges.value(l).second);
    }
    return rec;
}

// A CDIC record: entries (bytes, final) numbered from 0.
QByteArray cdicRecord(quint32 indexBits, const QList<QPair<QByteArray, bool>> &entries)
{
    QByteArray table;
    QByteArray body;
    // Each offset counts from the start of the offset table, whose own size is the 2 *
    // entries.size() part. For handEntries() the table takes 8 bytes and the entries lie at 8, 11,
    // 15 and 18, each one a two-byte header and its bytes.
    for (const auto &e : entries) {
        table += be16(quint16(2 * entries.size() + body.size()));
        // The top bit marks a final entry and the low 15 bits hold the size, so an entry must stay
        // below 0x8000 bytes. "BC" gets 0x8002 and the nested entry 0x0001.
        body += be16(quint16(e.first.size() | (e.second ? 0x8000 : 0)));
        body += e.first;
    }
    return "CDIC" + be32(16) + be32(quint32(entries.size())) + be32(indexBits) + table + body;
}

// huffCount counts the HUFF record together with the CDIC records behind it, so a single
// dictionary means 2. The two words end at byte 120, the least size a caller may pass.
QByteArray record0ForHuff(quint32 huffIndex, quint32 huffCount, int size = 248)
{
    QByteArray rec(size, '\0');
    putBE16(rec, 0, 0x4448);
    putBE32(rec, 112, huffIndex);
    putBE32(rec, 116, huffCount);
    return rec;
}

// The code of the hand-built tables: "A" = 1, "BC" = 01, "D" = 000 and a
// nested entry = 001, which decodes as "A", "D", "BC".
QVector<quint32> handCache(bool final)
{
    QVector<quint32> cache(256);
    // The index is the next eight bits of input, so a shorter code fills all slots that begin with
    // it: 1 takes 0x80 to 0xff, 01 takes 0x40 to 0x7f, and 000 and 001 share the slots below 0x40.
    for (int t = 0; t < 256; ++t) {
        if (t >= 0x80)
            cache[t] = final ? (1 | 0x80 | (1 << 8)) : 1;
        else if (t >= 0x40)
            cache[t] = final ? (2 | 0x80 | (2 << 8)) : 1;
        else
            cache[t] = final ? (3 | 0x80 | (3 << 8)) : 1;
    }
    return cache;
}

// The search takes the first length at which the leading bits reach the lowest code. For the bits
// 001, lengths 1 and 2 give 0, which is below 1, and length 3 gives 1, so the symbol is 3 - 1 = 2.
// The pairs must agree with handCache(), as both describe one code.
QVector<QPair<quint32, quint32>> handRanges()
{
    // Length 1: codes from 1, base 1; length 2: from 1, base 2; length 3:
    // from 0, base 3. Symbols: 0 "A", 1 "BC", 2 nested, 3 "D".
    return {{1, 1}, {1, 2}, {0, 3}};
}

// The padding has to be 00: two zero bits are only the beginning of a three-bit code and decode to
// nothing, whereas 01 would add another "BC".
const QByteArray nestedBits = QByteArray::fromHex("84"); // 1 000 01 and two bits of padding

// The position in this list is the symbol number, so the order is tied to the bases in handCache()
// and handRanges().
QList<QPair<QByteArray, bool>> handEntries()
{
    return {{"A", true}, {"BC", true}, {nestedBits, false}, {"D", true}};
}

// Each member is built from the one before it. Members are initialised in the order of declaration
// and destroyed in reverse, so moving one would hand an unbuilt object to the next.
struct HuffBook {
    QByteArray file;
    std::unique_ptr<MemoryStream> stream;
    std::unique_ptr<Mobipocket::PDB> pdb;
    std::unique_ptr<Mobipocket::Decompressor> dec;

    // The type 72 is passed directly rather than taken from record 0, so a book with a damaged
    // record 0 still reaches the HUFF/CDIC decompressor.
    explicit HuffBook(const QList<QByteArray> &records)
        : file(pdbFile(records))
        , stream(new MemoryStream(file))
        , pdb(new Mobipocket::PDB(stream.get()))
        , dec(Mobipocket::Decompressor::create(72, *pdb))
    {
    }
};

// indexBits splits a symbol into a dictionary number (the high part) and a position (the low
// bits). With 2, all four symbols fall in dictionary 0; with 1, symbol 3 is position 1 of
// dictionary 1, hence two entries to a CDIC record.
QList<QByteArray> handBook(const QVector<quint32> &cache, quint32 indexBits = 2)
{
    QList<QByteArray> records{record0ForHuff(1, 2), huffRecord(cache, handRanges())};
    if (indexBits >= 2) {
        records.append(cdicRecord(indexBits, handEntries()));
    } else {
        // The second dictionary raises the count to 3; with the 2 written above, symbols 2 and 3
        // would point to a dictionary outside the counted records.
        records[0] = record0ForHuff(1, 3);
        records.append(cdicRecord(1, handEntries().mid(0, 2)));
        records.append(cdicRecord(1, handEntries().mid(2, 2)));
    }
    return records;
}
}

void DecompressorTest::create_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("made");
    QTest::addColumn<bool>("valid");

    QTest::newRow("0") << 0 << false << false;
    QTest::newRow("3") << 3 << false << false;
    QTest::newRow("17") << 17 << false << false;
    QTest::newRow("255") << 255 << false << false;
    QTest::newRow("stored") << 1 << true << true;
    QTest::newRow("PalmDOC") << 2 << true << true;
    QTest::newRow("HUFF/CDIC without tables") << 72 << true << false;
}

void DecompressorTest::create()
{
    QFETCH(int, type);
    QFETCH(bool, made);
    QFETCH(bool, valid);

    // Record 0 is all zeros, so the words at 112 and 116 name no tables. That is enough for types
    // 1 and 2 but leaves type 72 made and invalid.
    MemoryStream s(pdbFile({QByteArray(200, '\0'), "text"}));
    Mobipocket::PDB pdb(&s);
    std::unique_ptr<Mobipocket::Decompressor> dec(Mobipocket::Decompressor::create(uchar(type), pdb));
    QCOMPARE(bool(dec), made);
    if (dec)
        QCOMPARE(dec->isValid(), valid);
}

void DecompressorTest::emptyRecord_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("stored") << 1;
    QTest::newRow("PalmDOC") << 2;
    QTest::newRow("HUFF/CDIC") << 72;
}

void DecompressorTest::emptyRecord()
{
    QFETCH(int, type);
    HuffBook book(handBook(handCache(true)));
    std::unique_ptr<Mobipocket::Decompressor> dec(Mobipocket::Decompressor::create(uchar(type), *book.pdb));
    QVERIFY(dec);
    QVERIFY(dec->isValid());
    // QByteArray compares null and empty as equal, so these two lines check that nothing comes
    // out, not which kind of empty it is.
    QCOMPARE(dec->decompress(QByteArray()), QByteArray());
    QCOMPARE(dec->decompress(QByteArray("")), QByteArray());
    QVERIFY(dec->isValid());
}

void DecompressorTest::palmDoc_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("literals") << QByteArray("abc") << QByteArray("abc");
    // The explicit length is needed because the constructor would otherwise stop at the NUL.
    QTest::newRow("literal NUL") << QByteArray("\0x", 2) << QByteArray("\0x", 2);
    QTest::newRow("literal 0x09 and 0x7f") << QByteArray("\x09\x7f") << QByteArray("\x09\x7f");
    // A byte from 0xc0 up stands for a space and the byte with its top bit cleared: 0xe1 gives
    // 0x61, "a".
    QTest::newRow("space 0xe1") << QByteArray("\xe1") << QByteArray(" a");
    QTest::newRow("space 0xc0 and 0xff") << QByteArray("\xc0\xff") << QByteArray(" @ \x7f");
    // A byte from 1 to 8 announces that many bytes to copy as they are, which shields 0x80, 0x01
    // and 0xff from being read as codes.
    QTest::newRow("run of three") << QByteArray("\x03\x80\x01\xffz") << QByteArray("\x80\x01\xffz");
    // The literal is split because the digits would otherwise be read as part of the hex escape.
    QTest::newRow("run of eight") << QByteArray("\x08"
                                                "12345678"
                                                "!")
                                  << QByteArray("12345678!");
    // The low 14 bits of a pair hold the distance and, in the last three, the length less 3.
    // 0x800f gives distance 1 and length 7 + 3 = 10. Source and target overlap, so the copy has to
    // go byte by byte.
    QTest::newRow("pair repeats one byte") << QByteArray("a\x80\x0f.") << QByteArray("aaaaaaaaaaa.");
    // 0x801a gives distance 26 >> 3 = 3 and length 2 + 3 = 5, so "bcd" is repeated up to "bcdbc".
    QTest::newRow("pair copies back") << QByteArray("abcd\x80\x1a!") << QByteArray("abcdbcdbc!");
    // A pair that reaches before the start of the output ends the decoding: what was written
    // stays, and the "xyz" behind it is not read.
    QTest::newRow("pair at the start") << QByteArray("\x80\x0fxyz") << QByteArray();
    QTest::newRow("pair with distance 0") << QByteArray("ab\x80\x00xyz", 7) << QByteArray("ab");
    QTest::newRow("pair too far back") << QByteArray("ab\x80\x18xyz") << QByteArray("ab");
    QTest::newRow("longest distance, too far") << QByteArray("ab\xbf\xf8xyz") << QByteArray("ab");
    // This row and the three after it fix the end condition: a run or pair is expanded only if at
    // least one more byte follows it in the record.
    QTest::newRow("run on the last byte") << QByteArray("a\x02yz") << QByteArray("a");
    QTest::newRow("same run, one byte more") << QByteArray("a\x02yz!") << QByteArray("ayz!");
    QTest::newRow("pair on the last byte") << QByteArray("abc\x80\x18") << QByteArray("abc");
    QTest::newRow("same pair, one byte more") << QByteArray("abc\x80\x18!") << QByteArray("abcabc!");
    QTest::newRow("run longer than the record") << QByteArray("a\x05xy") << QByteArray("a");
    QTest::newRow("lone pair byte at the end") << QByteArray("ab\x80") << QByteArray("ab");
    // Ten bytes out of every two in: the output stops at the bound.
    QTest::newRow("pairs past the output bound")
        << QByteArray("a") + QByteArray("\x80\x0f").repeated(110000) + QByteArray(".")
        << QByteArray(Mobipocket::Decompressor::MaxRecordOutput, 'a');
    // 1 + 100000 * 10 + 1 = 1000002 bytes fit under the bound, so the final dot appears; the
    // 110000 pairs above would give 1100002 and are cut.
    QTest::newRow("pairs up to the output bound")
        << QByteArray("a") + QByteArray("\x80\x0f").repeated(100000) + QByteArray(".")
        << QByteArray(1000001, 'a') + QByteArray(".");
}

void DecompressorTest::palmDoc()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    // The one-record file only serves to construct the decompressor; the input is handed to
    // decompress() directly.
    MemoryStream s(pdbFile({"x"}));
    Mobipocket::PDB pdb(&s);
    Mobipocket::RLEDecompressor dec(pdb);
    QCOMPARE(dec.decompress(input), expected);
    QVERIFY2(dec.isValid(), "PalmDOC decoding never turns invalid");
}

void DecompressorTest::palmDocHugeRecord_data()
{
    QTest::addColumn<qint64>("size");

    // Sizes at which five bytes per input byte no longer fit in an int.
    QTest::newRow("5 n just past the signed maximum") << qint64(429496727);
    // 5 * 858993460 is 2^32 + 4, so a 32-bit product would ask for 4 bytes of output.
    QTest::newRow("5 n wrapping to a few bytes") << qint64(858993460);
    QTest::newRow("the signed maximum") << qint64(std::numeric_limits<int>::max());
    // Neighbours well inside: output up to the bound, and just past it.
    QTest::newRow("5 n at the bound") << qint64(Mobipocket::Decompressor::MaxRecordOutput / 5);
    // Each NUL gives a single byte, so this row and the one above still expect the full size, a
    // fifth of the bound, and must not be cut.
    QTest::newRow("5 n one step past the bound") << qint64(Mobipocket::Decompressor::MaxRecordOutput / 5 + 1);
}

void DecompressorTest::palmDocHugeRecord()
{
    QFETCH(qint64, size);

    // A record of that many NUL bytes, each a literal, in pages that are
    // never written: the address space is reserved, no memory is used.
    void *pages = mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    QVERIFY(pages != MAP_FAILED);
    // The array refers to the mapping without copying it, so decompress() must be finished before
    // munmap(), and record must not be read after that.
    const QByteArray record = QByteArray::fromRawData(static_cast<const char *>(pages), int(size));
    MemoryStream s(pdbFile({"x"}));
    Mobipocket::PDB pdb(&s);
    Mobipocket::RLEDecompressor dec(pdb);
    const QByteArray out = dec.decompress(record);
    munmap(pages, size_t(size));
    const qint64 expected = std::min<qint64>(size, Mobipocket::Decompressor::MaxRecordOutput);
    QCOMPARE(qint64(out.size()), expected);
    QVERIFY2(out.count('\0') == out.size(), "every byte decoded is a NUL");
    QVERIFY2(dec.isValid(), "PalmDOC decoding never turns invalid");
}

void DecompressorTest::bitReader()
{
    Mobipocket::BitReader r(QByteArray::fromHex("a1b2c3d4e5"));
    QCOMPARE(r.bitsLeft(), qint64(40));
    // peekWord() shows the next 32 bits without moving; advance() moves. After 4 bits the word
    // starts at the second hex digit.
    QCOMPARE(r.peekWord(), 0xa1b2c3d4u);
    QVERIFY(r.advance(4));
    QCOMPARE(r.peekWord(), 0x1b2c3d4eu);
    QVERIFY(r.advance(12));
    // Just 24 bits are left here, and the missing low ones read as zero.
    QCOMPARE(r.peekWord(), 0xc3d4e500u);
    QVERIFY(r.advance(24));
    QCOMPARE(r.bitsLeft(), qint64(0));
    QCOMPARE(r.peekWord(), 0u);
    QVERIFY2(!r.advance(1), "moving past the end answers false");
    // The failed move is still counted, so a negative count tells that the reader ran past the
    // end.
    QCOMPARE(r.bitsLeft(), qint64(-1));
}

void DecompressorTest::huffdic_data()
{
    QTest::addColumn<bool>("finalCache");
    QTest::addColumn<int>("indexBits");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // In a080 the bits are 1, 01, 000, 001, 000, 000 and a spare 0: "A", "BC", "D", the nested
    // "ADBC", then "D" twice. Bits left over that are too few for a code give no text.
    const struct {
        const char *name;
        const char *hex;
        const char *text;
    } rows[] = {
        {"A BC D nested, then zeros", "a080", "ABCDADBCDD"},
        {"complete codes only", "a0", "ABCD"},
        {"all ones", "ff", "AAAAAAAA"},
        {"BC then ones", "7f", "BCAAAAAA"},
        {"zeros, two bits left over", "00", "DD"},
        {"zeros then BC", "01", "DDBC"},
        {"one bit left over", "02", "DDA"},
        {"nested four times", "2490", "ADBCADBCADBCADBCD"},
    };
    // Every row runs with both ways of finding a code and with both splits of the dictionary, and
    // expects the same text from all four.
    for (bool final : {true, false}) {
        for (int bits : {2, 1}) {
            for (const auto &row : rows) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2, %3")
                                   .arg(QLatin1String(row.name))
                                   .arg(final ? QStringLiteral("final cache") : QStringLiteral("range search"))
                                   .arg(bits == 2 ? QStringLiteral("one CDIC") : QStringLiteral("two CDIC"))))
                    << final << bits << QByteArray::fromHex(row.hex) << QByteArray(row.text);
            }
        }
    }
}

void DecompressorTest::huffdic()
{
    QFETCH(bool, finalCache);
    QFETCH(int, indexBits);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);

    HuffBook book(handBook(handCache(finalCache), quint32(indexBits)));
    QVERIFY(book.dec);
    QVERIFY2(book.dec->isValid(), "the hand-built tables load");
    QCOMPARE(book.dec->decompress(input), expected);
    QVERIFY(book.dec->isValid());
    // A second record starts with an empty output.
    QCOMPARE(book.dec->decompress(input), expected);
}

void DecompressorTest::huffdicTables_data()
{
    QTest::addColumn<QList<QByteArray>>("records");

    const QByteArray huff = huffRecord(handCache(true), handRanges());
    const QByteArray cdic = cdicRecord(2, handEntries());
    // It is built at 120 bytes, because both words must fit when written, and then loses the last
    // byte of the count.
    QTest::newRow("record 0 of 119 bytes") << QList<QByteArray>{record0ForHuff(1, 2, 120).left(119), huff, cdic};
    QTest::newRow("HUFF number past the records") << QList<QByteArray>{record0ForHuff(7, 2), huff, cdic};
    // Added to the count in 32 bits, this number wraps to 1 and would look like an existing
    // record.
    QTest::newRow("HUFF number 2^32-1") << QList<QByteArray>{record0ForHuff(0xffffffffu, 2), huff, cdic};
    // The HUFF record uses up the count of 1, which leaves no dictionary.
    QTest::newRow("no CDIC: count 1") << QList<QByteArray>{record0ForHuff(1, 1), huff, cdic};
    QTest::newRow("no CDIC: count 0") << QList<QByteArray>{record0ForHuff(1, 0), huff, cdic};
    QTest::newRow("CDIC count past the records") << QList<QByteArray>{record0ForHuff(1, 5), huff, cdic};
    QTest::newRow("count 2^32-1") << QList<QByteArray>{record0ForHuff(1, 0xffffffffu), huff, cdic};
    QTest::newRow("wrong HUFF magic") << QList<QByteArray>{record0ForHuff(1, 2), "HUFX" + huff.mid(4), cdic};
    QTest::newRow("wrong CDIC magic") << QList<QByteArray>{record0ForHuff(1, 2), huff, "CDIX" + cdic.mid(4)};
    QTest::newRow("HUFF of 23 bytes") << QList<QByteArray>{record0ForHuff(1, 2), huff.left(23), cdic};
    QTest::newRow("HUFF without its range table")
        << QList<QByteArray>{record0ForHuff(1, 2), huff.left(24 + 1024 + 255), cdic};
    {
        QByteArray far = huff;
        // 0xfffffff0 + 1024 wraps to 1008 in 32 bits, which would pass for an end inside the
        // 1304-byte record.
        putBE32(far, 16, 0xfffffff0u);
        QTest::newRow("cache table offset far out") << QList<QByteArray>{record0ForHuff(1, 2), far, cdic};
    }
    QTest::newRow("CDIC of 15 bytes") << QList<QByteArray>{record0ForHuff(1, 2), huff, cdic.left(15)};
    // Shifting a 32-bit value by 32 or more is undefined in C++, so such a width has to be refused
    // when the tables load.
    QTest::newRow("index width 32") << QList<QByteArray>{record0ForHuff(1, 2), huff, cdicRecord(32, handEntries())};
    QTest::newRow("index width 2^32-1") << QList<QByteArray>{record0ForHuff(1, 2), huff,
                                                             cdicRecord(0xffffffffu, handEntries())};
}

void DecompressorTest::huffdicTables()
{
    QFETCH(QList<QByteArray>, records);
    HuffBook book(records);
    QVERIFY2(book.dec, "72 always gives a decompressor");
    QVERIFY2(!book.dec->isValid(), "damaged tables make it invalid");
    const QByteArray out = book.dec->decompress(QByteArray::fromHex("a080"));
    QVERIFY2(out.isEmpty() && !out.isNull(), "an invalid decompressor gives an empty array");
}

void DecompressorTest::sharedDictionaries_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("padding");
    QTest::addColumn<bool>("valid");

    // The record table names the CDIC record's bytes again and again, each
    // name followed by one that points past them (an empty record): a small
    // file whose dictionaries add up to copies times its size.
    QTest::newRow("one dictionary") << 1 << 0 << true;
    QTest::newRow("the dictionary twice") << 2 << 0 << false;
    QTest::newRow("150 KB named 200 times") << 200 << 150 * 1024 << false;
}

void DecompressorTest::sharedDictionaries()
{
    QFETCH(int, copies);
    QFETCH(int, padding);
    QFETCH(bool, valid);

    // Record 0, HUFF and the first CDIC make three; every further copy adds an empty record and
    // the dictionary, so 200 copies need 401 records.
    const int records = 3 + 2 * (copies - 1);
    const QByteArray header = record0ForHuff(1, quint32(records - 1));
    const QByteArray huff = huffRecord(handCache(true), handRanges());
    const QByteArray cdic = cdicRecord(2, handEntries()) + QByteArray(padding, '\0');
    const quint32 first = 78 + 8 * quint32(records);
    const quint32 cdicAt = first + quint32(header.size() + huff.size());
    const quint32 cdicEnd = cdicAt + quint32(cdic.size());
    // A record runs from its own offset to that of the next one. An entry at cdicAt followed by
    // cdicEnd therefore spans the whole dictionary, and one at cdicEnd followed by cdicAt holds
    // nothing.
    QList<quint32> offsets{first, first + quint32(header.size()), cdicAt};
    for (int k = 1; k < copies; ++k)
        offsets << cdicEnd << cdicAt;
    // The last record runs to the end of the file: it is the dictionary too.
    const QByteArray file = pdbHeader(offsets) + header + huff + cdic;
    MemoryStream stream(file);
    Mobipocket::PDB pdb(&stream);
    QCOMPARE(pdb.recordCount(), records);
    std::unique_ptr<Mobipocket::Decompressor> dec(Mobipocket::Decompressor::create(72, pdb));
    QVERIFY(dec);
    QCOMPARE(dec->isValid(), valid);
    QCOMPARE(dec->decompress(QByteArray::fromHex("a0")), valid ? QByteArray("ABCD") : QByteArray());
}

void DecompressorTest::huffdicDecodingFaults_data()
{
    QTest::addColumn<QList<QByteArray>>("records");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // "A" = 1 as before; codes starting with 0 are broken in various ways.
    QVector<quint32> cache = handCache(true);
    {
        QVector<quint32> zero = cache;
        // A length of 0 would consume no bits, so a decoder that accepted it would stay on the
        // same spot forever.
        for (int t = 0; t < 0x80; ++t)
            zero[t] = 0x80; // final, length 0
        QTest::newRow("code length 0") << QList<QByteArray>{record0ForHuff(1, 2), huffRecord(zero, handRanges()),
                                                            cdicRecord(2, handEntries())}
                                       << QByteArray::fromHex("c0") << QByteArray("AA");
    }
    {
        QVector<quint32> search = cache;
        for (int t = 0; t < 0x80; ++t)
            search[t] = 1; // search the range table, where nothing fits
        // No run of zero bits reaches such a lowest code, so the search finds no match at any
        // length up to 32.
        QVector<QPair<quint32, quint32>> ranges(32, {0xffffffffu, 0});
        ranges[0] = {1, 1};
        QTest::newRow("code length past 32")
            << QList<QByteArray>{record0ForHuff(1, 2), huffRecord(search, ranges), cdicRecord(2, handEntries())}
            << QByteArray::fromHex("c0") << QByteArray("AA");
    }
    {
        QVector<quint32> big = cache;
        // Symbol 200 with two index bits means dictionary 50, where only dictionary 0 exists.
        for (int t = 0; t < 0x40; ++t)
            big[t] = 3 | 0x80 | (200 << 8); // symbols far past the dictionary
        QTest::newRow("dictionary number out of range")
            << QList<QByteArray>{record0ForHuff(1, 2), huffRecord(big, handRanges()), cdicRecord(2, handEntries())}
            << QByteArray::fromHex("c0") << QByteArray("AA");
    }
    {
        // Code 000 stands for symbol 15, past the four entries of the table.
        QVector<quint32> past = cache;
        for (int t = 0; t < 0x40; ++t)
            past[t] = 3 | 0x80 | (15 << 8);
        QTest::newRow("entry position out of range")
            << QList<QByteArray>{record0ForHuff(1, 2), huffRecord(past, handRanges()), cdicRecord(4, handEntries())}
            << QByteArray::fromHex("c0") << QByteArray("AA");
    }
    {
        QByteArray cdic = cdicRecord(2, handEntries());
        // The position counts from byte 16 of the record, so 0xfff0 points to byte 65536, far
        // behind its end.
        putBE16(cdic, 16 + 2 * 3, 0xfff0); // where "D" would be
        QTest::newRow("entry header out of range")
            << QList<QByteArray>{record0ForHuff(1, 2), huffRecord(cache, handRanges()), cdic}
            << QByteArray::fromHex("c0") << QByteArray("AA");
    }
}

void DecompressorTest::huffdicDecodingFaults()
{
    QFETCH(QList<QByteArray>, records);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);

    HuffBook book(records);
    QVERIFY(book.dec);
    QVERIFY2(book.dec->isValid(), "the tables themselves load");
    QCOMPARE(book.dec->decompress(input), expected);
    QVERIFY2(!book.dec->isValid(), "a decoding fault makes it invalid");
    // The code for "A" is intact in all rows, so ff would give eight of them if the fault were
    // forgotten between calls.
    QVERIFY2(book.dec->decompress(QByteArray::fromHex("ff")).isEmpty(), "invalid for good");
}

void DecompressorTest::nestingDepth_data()
{
    QTest::addColumn<int>("chain");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("one nested entry") << 1 << true << QByteArray("ZXYY");
    QTest::newRow("32 nested entries") << 32 << true << QByteArray("ZXYY");
    // Past 32 levels only the "X" at the bottom of the chain is lost: the two "Y" after it still
    // come out, although the decompressor is then invalid.
    QTest::newRow("33 nested entries") << 33 << false << QByteArray("ZYY");
    QTest::newRow("40 nested entries") << 40 << false << QByteArray("ZYY");
}

void DecompressorTest::nestingDepth()
{
    QFETCH(int, chain);
    QFETCH(bool, valid);
    QFETCH(QByteArray, expected);

    // Entries 0..2 are "Z", "Y", "X"; entry 3 + k is non-final and holds the
    // code of entry 4 + k, the last one the code of "X".
    const int count = 3 + chain;
    QList<int> lengths;
    for (int i = 0; i < count; ++i)
        lengths.append(6);
    QList<HuffdicWriter::Entry> entries{{"Z", true}, {"Y", true}, {"X", true}};
    for (int k = 0; k < chain; ++k)
        entries.append({QByteArray(), false});
    {
        // An entry must contain the code of another one, so a first writer with the same lengths
        // supplies the codes, and the final writer is built once the bytes are filled in.
        const HuffdicWriter probe(entries, lengths, 6);
        for (int k = 0; k < chain; ++k)
            entries[3 + k].bytes = probe.encode({k + 1 < chain ? 4 + k : 2});
    }
    const HuffdicWriter writer(entries, lengths, 6);
    QList<QByteArray> records{record0ForHuff(1, 1 + quint32(writer.cdicRecords().size())), writer.huffRecord()};
    records += writer.cdicRecords();
    HuffBook book(records);
    QVERIFY(book.dec && book.dec->isValid());
    // Four six-bit codes fill three bytes, so no padding decodes as a code.
    QCOMPARE(book.dec->decompress(writer.encode({0, 3, 1, 1})), expected);
    QCOMPARE(book.dec->isValid(), valid);
}

void DecompressorTest::runawayDictionary_data()
{
    QTest::addColumn<QByteArray>("leaf");

    // Entry 1 refers to itself twice: about 2^32 expansions without a bound,
    // whether every leaf writes bytes or nothing at all.
    QTest::newRow("leaves with text") << QByteArray(1000, 'w');
    QTest::newRow("empty leaves") << QByteArray();
}

void DecompressorTest::runawayDictionary()
{
    QFETCH(QByteArray, leaf);

    QList<HuffdicWriter::Entry> entries{{leaf, true}, {QByteArray(), false}};
    const QList<int> lengths{1, 1};
    {
        const HuffdicWriter probe(entries, lengths, 1);
        entries[1].bytes = probe.encode({0, 1, 1, 0});
    }
    const HuffdicWriter writer(entries, lengths, 1);
    QList<QByteArray> records{record0ForHuff(1, 2), writer.huffRecord()};
    records += writer.cdicRecords();
    HuffBook book(records);
    QVERIFY(book.dec && book.dec->isValid());
    const QByteArray out = book.dec->decompress(writer.encode({1}));
    // With empty leaves the output does not grow, so a bound on its size alone would not end the
    // expansion.
    QVERIFY2(!book.dec->isValid(), "a runaway expansion makes it invalid");
    // The slack lets the output overshoot the bound by a last piece instead of demanding a cut at
    // the exact byte.
    QVERIFY2(out.size() <= Mobipocket::HuffdicDecompressor::MaxRecordOutput + 70000,
             qPrintable(QStringLiteral("output of %1 bytes").arg(out.size())));
}

QTEST_GUILESS_MAIN(DecompressorTest)
#include "decompressortest.moc"
