// The Mobipocket document: header fields, codecs, EXTH, the HTML head, text
// gathering, images and thumbnails, damaged books and whole round trips.

#include "document.h"
#include "mobiwriter.h"
#include "qfilestream.h"
#include "vexatest.h"
#include "watchedfifo.h"

#include <QRandomGenerator>
#include <QRegExp>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace MobiWriter;
using Mobipocket::Document;

// The short names also keep commas out of the macros below, which would take the comma inside the
// template arguments for a separator.
typedef QMap<Document::MetaKey, QString> Meta;
typedef QList<QPair<quint32, QByteArray>> Exth;
// Qt Test stores its columns as meta types, so addColumn and QFETCH do not compile for these two
// maps and lists without the declarations.
Q_DECLARE_METATYPE(Meta)
Q_DECLARE_METATYPE(Exth)

class DocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codec_data();
    void codec();
    void headerSize_data();
    void headerSize();
    void exth_data();
    void exth();
    void damagedExth_data();
    void damagedExth();
    void htmlHead_data();
    void htmlHead();
    void headPatterns_data();
    void headPatterns();
    void text_data();
    void text();
    void images_data();
    void images();
    void thumbnail_data();
    void thumbnail();
    void imageSearchIsBounded_data();
    void imageSearchIsBounded();
    void specialFileInPlaceOfTheBook();
    void invalid_data();
    void invalid();
    void brokenHuffdicText();
    void textCap();
    void roundTrip_data();
    void roundTrip();
    void threads();
};

namespace
{
// The document is built on the stream and the stream on the stored bytes. This order of
// declaration makes each exist before the next needs it, and the document is destroyed first.
struct Book {
    QByteArray file;
    std::unique_ptr<MemoryStream> stream;
    std::unique_ptr<Document> doc;

    explicit Book(const QByteArray &bytes, bool seekable = true)
        : file(bytes)
        , stream(new MemoryStream(file, seekable))
        , doc(new Document(stream.get()))
    {
    }
};

// Used for failure messages: the pairs come out in key order, with the key as its enum number, so
// two printed maps can be compared by eye.
QString describe(const Meta &m)
{
    QStringList parts;
    for (auto it = m.begin(); it != m.end(); ++it)
        parts << QStringLiteral("%1=%2").arg(int(it.key())).arg(it.value());
    return parts.join(QStringLiteral(", "));
}

// Compression 1 keeps text records as they are, so the bytes a test puts into a record are the
// bytes the document has to decode.
Record0 stored()
{
    Record0 r;
    r.compression = 1;
    return r;
}

QByteArray cp1252Text(QRandomGenerator &rng, int size)
{
    // Every byte CP1252 defines, the five holes left out so iconv agrees.
    QByteArray alphabet;
    for (int b = 0x20; b < 0x7f; ++b)
        alphabet.append(char(b));
    // The line feed is entered twice, which makes it twice as likely as any other character.
    alphabet.append("\n\n\t");
    for (int b = 0x80; b <= 0xff; ++b)
        if (b != 0x81 && b != 0x8d && b != 0x8f && b != 0x90 && b != 0x9d)
            alphabet.append(char(b));
    QByteArray text(size, '\0');
    for (int i = 0; i < size; ++i)
        text[i] = alphabet.at(int(rng.bounded(alphabet.size())));
    // size must be at least 1, or this would write before the start of the array.
    text[size - 1] = '\n';
    return text;
}

QByteArray repetitiveText(int size)
{
    QByteArray text;
    text.reserve(size);
    int line = 0;
    while (text.size() < size) {
        text += "Line ";
        // The number starts again after 97 lines, so the text repeats at a long distance as well
        // as from line to line.
        text += QByteArray::number(line++ % 97);
        // The bytes are CP1252: 0x93 and 0x94 are curly quotes and 0x80 is the euro sign. The
        // literal is broken before the last "e" because that letter is a hex digit and would be
        // drawn into the escape.
        text += ": the caf\xe9"
                " sold \x93quoted\x94 cr\xe8me br\xfbl\xe9"
                "e \x80 5, again and again.\n";
    }
    // The loop stops at a whole line, which may overshoot; this cuts the text to the exact size,
    // and the last byte is then made a line feed again.
    text.resize(size);
    text[size - 1] = '\n';
    return text;
}
}

void DocumentTest::codec_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("encoding");
    QTest::addColumn<QString>("expected");

    // Both strings are readings of the bytes c3 a9: one letter in UTF-8, two in CP1252. The text
    // therefore shows which codec was chosen.
    const QString utf8 = QStringLiteral("\u00e9");
    const QString cp1252 = QStringLiteral("\u00c3\u00a9");
    // Record 0 has to be 32 bytes long before its encoding counts. One byte less falls back to
    // CP1252, as does any other number in these rows, even 65002.
    QTest::newRow("31 bytes saying 65001") << 31 << 65001u << cp1252;
    QTest::newRow("32 bytes saying 65001") << 32 << 65001u << utf8;
    QTest::newRow("32 bytes saying 1252") << 32 << 1252u << cp1252;
    QTest::newRow("32 bytes saying 65002") << 32 << 65002u << cp1252;
    // The shortest record 0 that still opens; invalid_data() has one of 13 bytes, which does not.
    QTest::newRow("14 bytes") << 14 << 65001u << cp1252;
    QTest::newRow("full header saying 65001") << 248 << 65001u << utf8;
}

void DocumentTest::codec()
{
    QFETCH(int, size);
    QFETCH(quint32, encoding);
    QFETCH(QString, expected);

    Record0 r = stored();
    r.encoding = encoding;
    r.totalSize = size;
    Book book(storedBook({"\xc3\xa9"}, r));
    QVERIFY(book.doc->isValid());
    QCOMPARE(book.doc->text(), expected);
}

void DocumentTest::headerSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Meta>("expected");

    // The two rows bracket the limit: name and EXTH are read only from a record 0 of more than 176
    // bytes.
    QTest::newRow("176 bytes") << 176 << Meta();
    QTest::newRow("177 bytes") << 177
                               << Meta{{Document::Title, QStringLiteral("Book")},
                                       {Document::Author, QStringLiteral("Anne")}};
}

void DocumentTest::headerSize()
{
    QFETCH(int, size);
    QFETCH(Meta, expected);

    Record0 r = stored();
    r.headerLength = 104; // EXTH at 120, then the name
    r.exth = {{100, "Anne"}};
    r.fullName = "Book";
    r.totalSize = size;
    // The name, four bytes long, has to end before byte 176. Otherwise the shorter row would lose
    // its title through the cut and prove nothing about the limit.
    QVERIFY2(r.build().indexOf("Book") + 4 < 176,
             qPrintable(QStringLiteral("the name is at %1").arg(r.build().indexOf("Book"))));
    // The head holds no tags that give metadata, so nothing can come from the HTML in place of the
    // missing header fields.
    Book book(storedBook({"<html><head></head><body>text</body></html>"}, r));
    QVERIFY(book.doc->isValid());
    QCOMPARE(book.doc->metadata(), expected);
}

void DocumentTest::exth_data()
{
    QTest::addColumn<Exth>("exth");
    QTest::addColumn<Meta>("expected");

    // The title comes from the full name in record 0 and not from EXTH, so it is expected in every
    // row.
    const QString title = QStringLiteral("A Book");
    QTest::newRow("all four texts") << Exth{{100, "Anne"}, {103, "About it"}, {105, "Fiction"}, {109, "Public domain"}}
                                    << Meta{{Document::Title, title},
                                            {Document::Author, QStringLiteral("Anne")},
                                            {Document::Description, QStringLiteral("About it")},
                                            {Document::Subject, QStringLiteral("Fiction")},
                                            {Document::Copyright, QStringLiteral("Public domain")}};
    QTest::newRow("later replaces earlier")
        << Exth{{100, "First"}, {100, "Second"}}
        << Meta{{Document::Title, title}, {Document::Author, QStringLiteral("Second")}};
    // Types without a key of their own leave no trace in the map, and the walk goes on to the
    // subject after them.
    QTest::newRow("other types passed over")
        << Exth{{101, "Publisher"}, {201, be32(3)}, {202, be32(1)}, {105, "Poems"}, {524, "en"}}
        << Meta{{Document::Title, title}, {Document::Subject, QStringLiteral("Poems")}};
    QTest::newRow("CP1252 text") << Exth{{100, "Ren\xe9"}, {105, "\x80"}}
                                 << Meta{{Document::Title, title},
                                         {Document::Author, QStringLiteral("Ren\u00e9")},
                                         {Document::Subject, QStringLiteral("\u20ac")}};
    // An empty value still creates its key. A null and an empty QString compare equal, so
    // QString() matches it.
    QTest::newRow("empty text") << Exth{{100, ""}, {105, "x"}}
                                << Meta{{Document::Title, title},
                                        {Document::Author, QString()},
                                        {Document::Subject, QStringLiteral("x")}};
}

void DocumentTest::exth()
{
    QFETCH(Exth, exth);
    QFETCH(Meta, expected);

    Record0 r = stored();
    r.exth = exth;
    Book book(storedBook({"plain text, no head"}, r));
    QVERIFY(book.doc->isValid());
    QVERIFY2(book.doc->metadata() == expected, qPrintable(describe(book.doc->metadata())));
}

void DocumentTest::damagedExth_data()
{
    QTest::addColumn<QByteArray>("exthBlock"); // appended at 16 + header length
    QTest::addColumn<Meta>("expected");

    const QByteArray author = exthRecord(100, "Anne");
    const QByteArray subject = exthRecord(105, "Poems");
    // The block's header is the magic, the length and the count, 12 bytes that the length word
    // includes. The count is a parameter of its own so that rows can make it disagree with the
    // records.
    auto block = [](quint32 count, const QByteArray &records) {
        return "EXTH" + be32(quint32(records.size()) + 12) + be32(count) + records;
    };
    const Meta both{{Document::Author, QStringLiteral("Anne")}, {Document::Subject, QStringLiteral("Poems")}};
    const Meta authorOnly{{Document::Author, QStringLiteral("Anne")}};

    QTest::newRow("intact") << block(2, author + subject) << both;
    // The walk ends with the data, whatever the count says; a count that is too small, as in the
    // row with 0, ends it earlier.
    QTest::newRow("count past the records") << block(1000, author + subject) << both;
    QTest::newRow("count 2^32-1") << block(0xffffffffu, author + subject) << both;
    QTest::newRow("count 0") << block(0, author + subject) << Meta();
    QTest::newRow("no magic") << QByteArray("EXTX") + block(2, author + subject).mid(4) << Meta();
    // A record's length includes its own eight bytes of type and length, so anything below 8 is
    // impossible. The walk stops there, as a length of 0 would not move it forward, and the intact
    // subject behind it is not read.
    QTest::newRow("length 0 ends the walk") << block(3, author + be32(105) + be32(0) + subject) << authorOnly;
    QTest::newRow("length 7 ends the walk") << block(3, author + be32(100) + be32(7) + subject) << authorOnly;
    // A length that reaches too far is cut to what record 0 still holds, so the four bytes "Tail"
    // become the value.
    QTest::newRow("length past the record")
        << block(2, author + be32(105) + be32(0x7fffffff) + "Tail")
        << Meta{{Document::Author, QStringLiteral("Anne")}, {Document::Subject, QStringLiteral("Tail")}};
    QTest::newRow("length 2^32-1") << block(2, author + be32(109) + be32(0xffffffffu) + "Ends")
                                   << Meta{{Document::Author, QStringLiteral("Anne")},
                                           {Document::Copyright, QStringLiteral("Ends")}};
    QTest::newRow("type word cut") << block(2, author + be32(105).left(3)) << authorOnly;
    QTest::newRow("length word cut") << block(2, author + be32(105) + be32(20).left(2)) << authorOnly;
    // The length of 12 promises a four-byte number, but two bytes are left. The author found
    // before it is kept.
    QTest::newRow("thumbnail value cut") << block(2, author + be32(202) + be32(12) + "ab") << authorOnly;
    QTest::newRow("count cut") << QByteArray("EXTH") + be32(12) + be32(1).left(2) << Meta();
}

void DocumentTest::damagedExth()
{
    QFETCH(QByteArray, exthBlock);
    QFETCH(Meta, expected);

    Record0 r = stored();
    // build() leaves out its own EXTH block and name, so the block appended by hand is the only
    // source of metadata.
    r.writeExth = false;
    r.writeFullName = false;
    QByteArray rec0 = r.build() + exthBlock;
    // The word at 84 is the offset of the full name; the largest value points outside the record,
    // so no title is set. The patch replaces bytes and does not move the block.
    putBE32(rec0, 84, 0xffffffffu); // no full name
    // Record 0 ends right after the block, for the rows that reach past it.
    QByteArray file = pdbFile({rec0, "no head"});
    Book book(file);
    QVERIFY(book.doc->isValid());
    QVERIFY2(book.doc->metadata() == expected, qPrintable(describe(book.doc->metadata())));
}

void DocumentTest::htmlHead_data()
{
    QTest::addColumn<Exth>("exth");
    QTest::addColumn<int>("fullNameLength"); // -1: no full name
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<Meta>("expected");

    // The head mixes the cases to be told apart: an attribute, capitals in a tag name, a line
    // break inside a value, and a second title that must not replace the first.
    const QByteArray head =
        "<html><head><metadata><dc:title id=\"t\">Html Title</dc:title><DC:Creator>Html Author</DC:Creator>"
        "<dc:rights>Html Rights</dc:rights><dc:subject>Html Subject</dc:subject>"
        "<dc:description>Html\nDescription</dc:description><dc:title>Second title</dc:title></metadata></head>"
        "<body>text</body></html>";
    // With both of these from EXTH the head is not searched at all, so even the title, which the
    // header lacks, stays unset.
    QTest::newRow("author and subject in EXTH: no fallback")
        << Exth{{100, "Anne"}, {105, "Poems"}} << -1 << head
        << Meta{{Document::Author, QStringLiteral("Anne")}, {Document::Subject, QStringLiteral("Poems")}};
    QTest::newRow("author only: the HTML creator replaces it")
        << Exth{{100, "Anne"}} << -1 << head
        << Meta{{Document::Title, QStringLiteral("Html Title")},
                {Document::Author, QStringLiteral("Html Author")},
                {Document::Copyright, QStringLiteral("Html Rights")},
                {Document::Subject, QStringLiteral("Html Subject")},
                {Document::Description, QStringLiteral("Html\nDescription")}};
    // An empty name still counts as a title that was found, so the key is present with no text and
    // the title in the head is ignored.
    QTest::newRow("empty full name: the HTML title is not consulted")
        << Exth() << 0 << head
        << Meta{{Document::Title, QString()},
                {Document::Author, QStringLiteral("Html Author")},
                {Document::Copyright, QStringLiteral("Html Rights")},
                {Document::Subject, QStringLiteral("Html Subject")},
                {Document::Description, QStringLiteral("Html\nDescription")}};
    QTest::newRow("no head") << Exth{{100, "Anne"}} << -1 << QByteArray("<html><body>x</body></html>")
                             << Meta{{Document::Author, QStringLiteral("Anne")}};
    QTest::newRow("unclosed tag") << Exth() << -1 << QByteArray("<dc:creator>Nobody") << Meta();
}

void DocumentTest::htmlHead()
{
    QFETCH(Exth, exth);
    QFETCH(int, fullNameLength);
    QFETCH(QByteArray, html);
    QFETCH(Meta, expected);

    Record0 r = stored();
    r.exth = exth;
    // A length of -1 is raised to 0 here, since a negative size has no meaning for this test; the
    // difference from a real 0 is made by the patch of the offset below.
    r.fullName = QByteArray(qMax(fullNameLength, 0), 'n');
    QByteArray rec0 = r.build();
    if (fullNameLength < 0)
        putBE32(rec0, 84, 0xffffffffu);
    Book book(pdbFile({rec0, html}));
    QVERIFY(book.doc->isValid());
    QVERIFY2(book.doc->metadata() == expected, qPrintable(describe(book.doc->metadata())));
}

void DocumentTest::headPatterns_data()
{
    // There is no column for the expected result: headPatterns() works it out from the same HTML
    // with QRegExp.
    QTest::addColumn<QString>("html");

    QTest::newRow("plain") << QStringLiteral("<dc:title>T</dc:title><dc:creator>C</dc:creator>");
    QTest::newRow("capitals") << QStringLiteral("<DC:TITLE>T</Dc:Title><DC:RIGHTS>R</dc:RIGHTS>");
    QTest::newRow("attributes") << QStringLiteral("<dc:creator opf:role=\"aut\" a=\"b\">C</dc:creator>");
    QTest::newRow("two titles") << QStringLiteral("<dc:title>One</dc:title><dc:title>Two</dc:title>");
    // The match starts at the first opening tag and runs to the first closing one, so the value
    // contains the paragraph and the second opening tag as well.
    QTest::newRow("opening without closing, then a pair")
        << QStringLiteral("<dc:title>Open <p>x</p> <dc:title>Two</dc:title>");
    QTest::newRow("closing first") << QStringLiteral("</dc:title> <dc:title>T</dc:title>");
    QTest::newRow("no closing at all") << QStringLiteral("<dc:subject>S <dc:subject>more");
    // Whatever follows the name up to the next angle bracket is skipped, so longer names match too
    // and give "T" and "S".
    QTest::newRow("longer tag name") << QStringLiteral("<dc:titles>T</dc:title> <dc:subjectx y>S</dc:subject>");
    // A line break is allowed in the opening tag but not in the closing one, so the value runs on
    // through the broken closing tag to the proper one.
    QTest::newRow("line breaks") << QStringLiteral(
        "<dc:description\n>Line one\nline two</dc:description\n></dc:description>");
    QTest::newRow("empty value") << QStringLiteral("<dc:rights></dc:rights>");
    // The first closing tag serves as the rest of the opening one, because its bracket is the
    // first to follow the name; the value is "x".
    QTest::newRow("closing right after the name") << QStringLiteral("<dc:title</dc:title>x</dc:title>");
    QTest::newRow("no > after the opening") << QStringLiteral("text <dc:creator");
    QTest::newRow("tag closes at the end") << QStringLiteral("<dc:creator>");
    QTest::newRow("all five") << QStringLiteral(
        "<dc:title>T</dc:title><dc:creator>C</dc:creator><dc:rights>R</dc:rights>"
        "<dc:subject>S</dc:subject><dc:description>D</dc:description>");
}

void DocumentTest::headPatterns()
{
    // The document's head search against the minimal, case-insensitive
    // patterns run by QRegExp.
    QFETCH(QString, html);

    const QList<QPair<Document::MetaKey, QString>> tags{{Document::Title, QStringLiteral("title")},
                                                        {Document::Author, QStringLiteral("creator")},
                                                        {Document::Copyright, QStringLiteral("rights")},
                                                        {Document::Subject, QStringLiteral("subject")},
                                                        {Document::Description, QStringLiteral("description")}};
    Meta expected;
    for (const auto &tag : tags) {
        QRegExp rx(QStringLiteral("<dc:%1.*>(.*)</dc:%1>").arg(tag.second), Qt::CaseInsensitive);
        // Without this the pattern would stretch to the last closing tag, and for two titles the
        // value would be "Two" instead of "One".
        rx.setMinimal(true);
        if (rx.indexIn(html) != -1)
            expected[tag.first] = rx.cap(1);
    }
    Record0 r = stored();
    // At 100 bytes record 0 is too short for a name or EXTH, as headerSize() shows, so everything
    // in the map comes from the head.
    r.totalSize = 100;
    Book book(storedBook({html.toUtf8()}, r));
    QVERIFY2(book.doc->metadata() == expected,
             qPrintable(QStringLiteral("got %1, expected %2").arg(describe(book.doc->metadata()), describe(expected))));
}

void DocumentTest::text_data()
{
    QTest::addColumn<QList<QByteArray>>("records");
    QTest::addColumn<int>("recordSize");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expected");

    // The two empty records at the front check that gathering passes over records without text
    // instead of stopping at them.
    const QList<QByteArray> some{"", "", "abc", "def", "gh"};
    QTest::newRow("whole text") << some << 4096 << -1 << QStringLiteral("abcdefgh");
    // Whole records are added until the text is longer than size. With 0 that is after "abc"; with
    // 3 the first three bytes are not yet more, so "def" is added too.
    QTest::newRow("size 0: first non-empty record") << some << 4096 << 0 << QStringLiteral("abc");
    QTest::newRow("size 2") << some << 4096 << 2 << QStringLiteral("abc");
    QTest::newRow("size 3: more than three bytes") << some << 4096 << 3 << QStringLiteral("abcdef");
    QTest::newRow("size larger than the text") << some << 4096 << 100 << QStringLiteral("abcdefgh");
    // Each record is cut to the record size on its own: "ab", "de" and "gh".
    QTest::newRow("records cut to 2") << some << 2 << -1 << QStringLiteral("abdegh");
    QTest::newRow("record size 0") << some << 0 << -1 << QString();
    QTest::newRow("no text records") << QList<QByteArray>() << 4096 << -1 << QString();
}

void DocumentTest::text()
{
    QFETCH(QList<QByteArray>, records);
    QFETCH(int, recordSize);
    QFETCH(int, size);
    QFETCH(QString, expected);

    Record0 r = stored();
    r.textRecordSize = quint16(recordSize);
    Book book(storedBook(records, r));
    QVERIFY(book.doc->isValid());
    const QString got = book.doc->text(size);
    QCOMPARE(got, expected);
    // An empty text and a failed one differ only by null, so the rows that expect no characters
    // need this check besides the comparison.
    QVERIFY2(!got.isNull(), "a valid document never gives a null text");
    QVERIFY(book.doc->isValid());
}

void DocumentTest::images_data()
{
    QTest::addColumn<QList<QByteArray>>("extra");
    QTest::addColumn<int>("textRecords"); // as the header says; two really follow
    QTest::addColumn<int>("imageCount");
    QTest::addColumn<QList<QColor>>("images"); // invalid colour: null image

    const QByteArray red = imageRecord(Qt::red);
    const QByteArray green = imageRecord(Qt::green, 4, 4, "BMP");
    const QColor none;
    // The count is that of all records less the text records named in the header: here 6 - 2 = 4.
    // It includes record 0 and the index, so it is not the number of pictures.
    QTest::newRow("two images and an index")
        << QList<QByteArray>{red, green, "INDX"} << 2 << 4 << QList<QColor>{Qt::red, Qt::green, none, none, none};
    // Numbering starts at the first record that holds an image, so number 0 is green although two
    // other records come before it.
    QTest::newRow("first records are not images")
        << QList<QByteArray>{"FLIS", "FCIS", green, red} << 2 << 5 << QList<QColor>{Qt::green, Qt::red, none};
    QTest::newRow("no images") << QList<QByteArray>{"FLIS"} << 2 << 2 << QList<QColor>{none, none};
    QTest::newRow("nothing after the text") << QList<QByteArray>() << 2 << 1 << QList<QColor>{none};
    // 4 records less 9 give -5. The red image exists but is not found, since the search starts
    // after the text the header claims.
    QTest::newRow("header names more text records") << QList<QByteArray>{red} << 9 << -5 << QList<QColor>{none};
}

void DocumentTest::images()
{
    QFETCH(QList<QByteArray>, extra);
    QFETCH(int, textRecords);
    QFETCH(int, imageCount);
    QFETCH(QList<QColor>, images);

    Record0 r = stored();
    r.textRecordCount = quint16(textRecords);
    QList<QByteArray> records{r.build(), "abc", "def"};
    records += extra;
    Book book(pdbFile(records));
    QVERIFY(book.doc->isValid());
    QCOMPARE(book.doc->imageCount(), imageCount);
    for (int i = 0; i < images.size(); ++i) {
        const QImage image = book.doc->getImage(i);
        // An invalid colour in the table stands for a number at which no image may be returned.
        if (!images.at(i).isValid()) {
            QVERIFY2(image.isNull(), qPrintable(QStringLiteral("image %1 should be null").arg(i)));
        } else {
            QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("image %1 is null").arg(i)));
            QCOMPARE(image.pixelColor(0, 0), images.at(i));
        }
    }
    // Far-off numbers must give a null image; adding a first record number to the largest int
    // would overflow.
    QVERIFY(book.doc->getImage(-1000).isNull());
    QVERIFY(book.doc->getImage(std::numeric_limits<int>::max()).isNull());
}

void DocumentTest::thumbnail_data()
{
    QTest::addColumn<Exth>("exth");
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("later");

    QTest::newRow("no offset") << Exth() << QColor(Qt::red) << QColor(Qt::red);
    // The offset counts from the first image, so 1 means the second, the green one.
    QTest::newRow("offset 1") << Exth{{202, be32(1)}} << QColor(Qt::green) << QColor(Qt::green);
    QTest::newRow("offset past the images") << Exth{{202, be32(7)}} << QColor(Qt::red) << QColor(Qt::red);
    // The third record from the first image on is the index at the end. As it is no image, the
    // first image is used, just as for an offset that is out of range.
    QTest::newRow("offset on the index") << Exth{{202, be32(2)}} << QColor(Qt::red) << QColor(Qt::red);
    // Read as a signed number this is -2, and it must not lead to a record before the first image.
    QTest::newRow("negative offset") << Exth{{202, be32(0xfffffffeu)}} << QColor(Qt::red) << QColor(Qt::red);
}

void DocumentTest::thumbnail()
{
    QFETCH(Exth, exth);
    QFETCH(QColor, first);
    QFETCH(QColor, later);

    Record0 r = stored();
    r.exth = exth;
    Book book(storedBook({"abc"}, r, {"INDX", imageRecord(Qt::red), imageRecord(Qt::green), "INDX"}));
    const QImage one = book.doc->thumbnail();
    QVERIFY(!one.isNull());
    QCOMPARE(one.pixelColor(0, 0), first);
    // The second call checks that the first left nothing behind that would change the choice.
    const QImage two = book.doc->thumbnail();
    QVERIFY(!two.isNull());
    QCOMPARE(two.pixelColor(0, 0), later);
}

void DocumentTest::imageSearchIsBounded_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QColor>("cover"); // invalid: no image is found

    // Records after the text that alternate between two offsets 8 MB apart:
    // each one at the first offset holds the 8 MB up to the second.
    Record0 r = stored();
    r.textRecordCount = 1;
    const QByteArray head = r.build();
    const int records = 4000;
    // The record table ends at 78 + 8 * 4000 = 32078, and two bytes of padding follow, the same
    // two that are put in front of head when the file is joined.
    const quint32 first = 78 + 8 * records + 2;
    const quint32 text = first + quint32(head.size());
    const quint32 low = text + 3;
    const quint32 high = low + 8 * 1024 * 1024;
    QList<quint32> offsets{first, text};
    // Even places get the low offset and odd ones the high. That makes 1999 records of 8 MB each,
    // about 16 GB to read for a search without a limit.
    while (offsets.size() < records)
        offsets << (offsets.size() % 2 ? high : low);
    QByteArray alternating = pdbHeader(offsets) + QByteArray(2, '\0') + head + "abc";
    // The last record starts at the high offset and runs to the end of the file, so it gets 16
    // bytes.
    alternating.resize(int(high) + 16);
    QTest::newRow("records alternating 8 MB apart") << alternating << QColor();

    // Many records at one offset, then the image.
    QList<QByteArray> same;
    for (int i = 0; i < 2000; ++i)
        same << QByteArray();
    // Unlike the other row this one has an image within reach: the empty records cost no bytes,
    // and the large one has to be passed before it.
    same << QByteArray(8 * 1024 * 1024, 'x') << imageRecord(Qt::blue);
    QTest::newRow("empty records and a large one before the image")
        << storedBook({"abc"}, stored(), same) << QColor(Qt::blue);
}

void DocumentTest::imageSearchIsBounded()
{
    QFETCH(QByteArray, file);
    QFETCH(QColor, cover);

    Book book(file);
    QVERIFY(book.doc->isValid());
    // The bytes read while opening are taken off, so just the search is measured.
    const qint64 before = book.stream->bytesRead;
    const QImage thumbnail = book.doc->thumbnail();
    const qint64 read = book.stream->bytesRead - before;
    // 12 MB leaves room for one record of 8 MB but not for two.
    QVERIFY2(read <= 12 * 1024 * 1024, qPrintable(QStringLiteral("the search read %1 bytes").arg(read)));
    QCOMPARE(thumbnail.isNull(), !cover.isValid());
    if (cover.isValid())
        QCOMPARE(thumbnail.pixelColor(0, 0), cover);

    // A book read after it still has its cover.
    Book normal(storedBook({"abc"}, stored(), {"INDX", imageRecord(Qt::red)}));
    QCOMPARE(normal.doc->thumbnail().pixelColor(0, 0), QColor(Qt::red));
}

// Opening a FIFO for reading normally blocks until a writer appears, so the reader has to
// recognise such a file without opening it.
void DocumentTest::specialFileInPlaceOfTheBook()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    VexaTest::WatchedFifo fifo(dir.filePath(QStringLiteral("book.mobi")));
    QVERIFY(fifo.isValid());
    {
        Mobipocket::QFileStream stream(fifo.path());
        Document doc(&stream);
        QVERIFY(!doc.isValid());
        QVERIFY(doc.text().isNull());
    }
    // Asked after the block above has ended, so an opening at any time in the life of the stream
    // or the document would be noticed.
    QVERIFY2(!fifo.wasOpened(), "the reader opened the FIFO");

    // A book in a regular file beside it opens.
    const QString path = dir.filePath(QStringLiteral("real.mobi"));
    QVERIFY(VexaTest::writeFile(path, storedBook({"abc"}, stored(), {imageRecord(Qt::red)})));
    Mobipocket::QFileStream stream(path);
    Document doc(&stream);
    QVERIFY(doc.isValid());
    QCOMPARE(doc.text(), QStringLiteral("abc"));
    QCOMPARE(doc.thumbnail().pixelColor(0, 0), QColor(Qt::red));
}

void DocumentTest::invalid_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("seekable");

    Record0 r = stored();
    r.exth = {{100, "Anne"}};
    // A complete book with author, text and image, so that each of the empty answers checked in
    // invalid() would be wrong for it on a stream that can seek.
    const QByteArray good = storedBook({"abc"}, r, {imageRecord(Qt::red)});
    QTest::newRow("stream that cannot seek") << good << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("no records") << pdbHeader({}) << true;
    QTest::newRow("record 0 of 13 bytes")
        << pdbFile({QByteArray("\0\x01", 2) + QByteArray(11, '\0'), "abc", imageRecord(Qt::red)}) << true;
    Record0 unknown = stored();
    unknown.compression = 3;
    QTest::newRow("compression 3") << storedBook({"abc"}, unknown, {imageRecord(Qt::red)}) << true;
    // In the file this is the byte 01 followed by 00. Only the whole 16-bit word tells it from
    // compression 1, whose bytes are 00 01.
    unknown.compression = 0x0100;
    QTest::newRow("compression 256") << storedBook({"abc"}, unknown, {imageRecord(Qt::red)}) << true;
}

void DocumentTest::invalid()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, seekable);

    Book book(file, seekable);
    QVERIFY(!book.doc->isValid());
    QVERIFY2(book.doc->metadata().isEmpty(),
             qPrintable(QStringList(book.doc->metadata().values()).join(QLatin1String(", "))));
    QVERIFY2(book.doc->text().isNull(), "an invalid document gives a null text");
    QVERIFY(book.doc->getImage(0).isNull());
    QVERIFY(book.doc->thumbnail().isNull());
}

void DocumentTest::brokenHuffdicText()
{
    Record0 r;
    r.compression = 72;
    r.textRecordCount = 1;
    r.huffIndex = 2;
    r.huffCount = 2;
    // Record 1 is the text, 2 the HUFF table and 3 the dictionary, as the index and count say.
    // Both tables are too short to load.
    Book book(pdbFile({r.build(), "\xff", "HUFF but short", "CDIC"}));
    QVERIFY2(book.doc->isValid(), "broken tables do not fail the opening");
    QVERIFY(book.doc->text().isNull());
    // The failure shows at the first request for text and then stays: asking for size 0 gives null
    // as well.
    QVERIFY(!book.doc->isValid());
    QVERIFY(book.doc->text(0).isNull());
}

void DocumentTest::textCap()
{
    // Records alternate between 65535 bytes and empty ones, all on the same
    // bytes: 2 GiB of text in a file of half a megabyte.
    const int records = 65535;
    const int headerSize = 78 + 8 * records + 2;
    Record0 r = stored();
    r.textRecordCount = 65534;
    r.textRecordSize = 65535;
    const QByteArray rec0 = r.build();
    QList<quint32> offsets{quint32(headerSize)};
    const quint32 body = quint32(headerSize + rec0.size());
    // Odd records start at body and end where the next one begins, 65535 bytes on; even ones start
    // there and are empty. The 32767 full ones add up to 2147385345 bytes, just below the largest
    // int, so an overflow check alone would not refuse them.
    for (int i = 1; i < records; ++i)
        offsets.append(i % 2 ? body : body + 65535);
    QByteArray file = pdbHeader(offsets) + QByteArray(2, '\0') + rec0 + QByteArray(65535, 't');
    Book book(file);
    QVERIFY(book.doc->isValid());
    // This call has to come first, because the one for the whole text leaves the document invalid.
    // It stops after one record, which already holds more than 100 bytes.
    QVERIFY2(book.doc->text(100).size() == 65535, "a short text still comes out");
    QVERIFY2(book.doc->text().isNull(), "more text than the cap fails the call");
    QVERIFY(!book.doc->isValid());
}

void DocumentTest::roundTrip_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("huffdic");

    // The fixed seed gives the same bytes in every run. The rows draw from one generator in turn,
    // so adding or moving a random row changes the text of those after it.
    QRandomGenerator rng(20);
    for (int size : {1024, 100 * 1024, 5 * 1024 * 1024}) {
        const QString kb = QString::number(size / 1024);
        QTest::newRow(qPrintable(QStringLiteral("PalmDOC, repetitive, %1 KiB").arg(kb)))
            << repetitiveText(size) << false;
        QTest::newRow(qPrintable(QStringLiteral("PalmDOC, random, %1 KiB").arg(kb))) << cp1252Text(rng, size) << false;
    }
    QTest::newRow("HUFF/CDIC, repetitive, 100 KiB") << repetitiveText(100 * 1024) << true;
    QTest::newRow("HUFF/CDIC, random, 100 KiB") << cp1252Text(rng, 100 * 1024) << true;
}

void DocumentTest::roundTrip()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, huffdic);

    Book book(huffdic ? huffdicBook(text) : palmDocBook(text));
    QVERIFY(book.doc->isValid());
    QByteArray expectedUtf8;
    // The expected text comes from the iconv program, a decoder independent of the one under test;
    // the machine that runs this needs it in its path.
    QCOMPARE(VexaTest::runProgram(
                 QStringLiteral("iconv"),
                 {QStringLiteral("-f"), QStringLiteral("CP1252"), QStringLiteral("-t"), QStringLiteral("UTF-8")}, text,
                 &expectedUtf8),
             0);
    const QString got = book.doc->text(-1);
    QVERIFY(book.doc->isValid());
    const QString expected = QString::fromUtf8(expectedUtf8);
    // Texts of up to 5 MB are compared by hand, so that a failure reports the first differing
    // place and the lengths.
    if (got != expected) {
        int at = 0;
        // If one text is the beginning of the other, the loop ends at the shorter length, and that
        // is the position reported.
        while (at < got.size() && at < expected.size() && got.at(at) == expected.at(at))
            ++at;
        QFAIL(qPrintable(QStringLiteral("texts differ from character %1 (lengths %2 and %3)")
                             .arg(at)
                             .arg(got.size())
                             .arg(expected.size())));
    }
}

void DocumentTest::threads()
{
    // Each thread opens its own books, whose titles come from the HTML head.
    std::atomic<int> failures{0};
    QList<QThread *> threads;
    for (int t = 0; t < 6; ++t) {
        // t is copied, since the loop variable changes while the threads run. failures is shared
        // by reference and outlives them, because all are waited for below.
        threads.append(QThread::create([t, &failures] {
            for (int i = 0; i < 150; ++i) {
                const QByteArray title = "Title " + QByteArray::number(t) + "-" + QByteArray::number(i);
                Record0 r = stored();
                // The short record 0 forces title and author to come from the head, so the head
                // search runs in six threads at once.
                r.totalSize = 100;
                Book book(storedBook(
                    {"<dc:title>" + title + "</dc:title><dc:creator>c" + QByteArray::number(i) + "</dc:creator>"}, r));
                const Meta m = book.doc->metadata();
                // A wrong result is only counted here; the test is failed from the main thread
                // once all the others have ended.
                if (m.value(Document::Title) != QString::fromLatin1(title)
                    || m.value(Document::Author) != QStringLiteral("c%1").arg(i))
                    ++failures;
            }
        }));
    }
    // Starting them after all six exist lets their work overlap as much as possible.
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        // A QThread must not be deleted while it runs, so the wait has to come first.
        thread->wait();
        delete thread;
    }
    QCOMPARE(failures.load(), 0);
}

QTEST_GUILESS_MAIN(DocumentTest)
#include "documenttest.moc"
