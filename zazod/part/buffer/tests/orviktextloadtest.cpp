// Loading files into a text buffer: codec tries, byte-order marks, line ends,
// the line length limit, blocks, the digest, compressed files and failures.

#include "orviktextbuffer.h"
#include "orviktextloader.h"
#include "textbufferfixture.h"

#include "vexatest.h"
#include "watchedfifo.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
// Starts a program, feeds it input on stdin and returns its stdout. A nonzero exit code gives a
// warning and a null array, so a caller can tell a missing tool from real output: encodings()
// checks isNull() and digest() checks the length.
QByteArray run(const QString &program, const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QByteArray output;
    const int code = VexaTest::runProgram(program, arguments, input, &output);
    if (code != 0)
        qWarning("%s failed with %d", qPrintable(program), code);
    return code == 0 ? output : QByteArray();
}

// The text in another encoding, by iconv.
QByteArray encoded(const QString &text, const QString &encoding)
{
    // The name given to -t decides about the mark. iconv writes one itself for plain UTF-16 or
    // UTF-32, but none for names that state the byte order, such as UTF-16BE. Rows that need a
    // mark with those names put it in front by hand.
    return run(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), encoding},
               text.toUtf8());
}

// The hex digest md5sum prints for a file, or for the output of a program
// run on it (zcat, bzcat, xzcat).
QByteArray md5sumOf(const QString &file, const QString &through = QString())
{
    // With a decompressor named in through, its output is piped into md5sum, so the digest covers
    // the unpacked bytes and not the packed file.
    QByteArray out;
    if (through.isEmpty())
        out = run(QStringLiteral("md5sum"), {file});
    else
        out = run(QStringLiteral("md5sum"), {QStringLiteral("-")}, run(through, {file}));
    // md5sum prints 32 hex digits and then the file name, so the cut leaves the digits. If md5sum
    // failed, the result is empty, which digest() catches by checking for a size of 32.
    return out.left(32);
}

// Looks a codec up by name. The result is null for a null name and also for a name Qt does not
// know.
QTextCodec *codec(const char *name)
{
    return name ? QTextCodec::codecForName(name) : nullptr;
}

// Gathers the return value of TextBuffer::load() and its two output flags. The flags must start as
// false: a load does not clear tooLong, as tooLongResultIsNeverCleared() shows, so a stale true
// would survive.
struct LoadResult {
    bool ok = false;
    bool encodingErrors = false;
    bool tooLong = false;
};

// Loads with a fresh LoadResult each time, so one load cannot pass its flags on to the next. With
// enforce set, the rows of encodings_data() expect the buffer's own codec to be kept even when
// bytes do not decode.
LoadResult load(Zazod::TextBuffer &buffer, const QString &file, bool enforce = false)
{
    LoadResult result;
    result.ok = buffer.load(file, result.encodingErrors, result.tooLong, enforce);
    return result;
}

// Makes a text readable in a failure message. A UTF-16 unit outside printable ASCII becomes its
// hex value in angle brackets: a line feed gives <a>, U+00E9 gives <e9>, and U+1F600 gives its two
// surrogates, <d83d><de00>.
QString visible(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            out += QStringLiteral("<%1>").arg(c.unicode(), 0, 16);
        else
            out += c;
    }
    return out;
}

// Collects the diagnostics of the loader and the buffer.
QStringList *s_messages = nullptr;
// Message handler that diagnostics() installs for the time of one load. Messages of other
// categories are dropped and not passed on to the previous handler, and nothing is kept while
// s_messages is null.
void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The category pointer is tested before use, and the QByteArray makes this a comparison of the
    // characters, not of two pointers.
    if (s_messages && context.category && QByteArray(context.category) == "vexa.area.13020")
        s_messages->append(message);
}
}

// QtTest runs each slot once per row of the matching _data slot, with init() before every row.
// Rows therefore share no files, and each test builds its own buffer.
class ZazodTextLoadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void lineEnds_data();
    void lineEnds();
    void encodings_data();
    void encodings();
    void setTextCodecTurnsMarkOn_data();
    void setTextCodecTurnsMarkOn();
    void lineLengthLimit_data();
    void lineLengthLimit();
    void tooLongResultIsNeverCleared();
    void blocksAndSignals();
    void lineRuns_data();
    void lineRuns();
    void loadedLinesEditLikeAnyLine_data();
    void loadedLinesEditLikeAnyLine();
    void digest_data();
    void digest();
    void compressed_data();
    void compressed();
    void damagedCompressedFileFails_data();
    void damagedCompressedFileFails();
    void unreadableFileFails_data();
    void unreadableFileFails();
    void lineTooLongForMemoryRefused();
    void diagnostics_data();
    void diagnostics();

private:
    // Puts a file into the row's directory and returns its path even if writing failed. The
    // warning then explains why the load that follows finds nothing.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir->filePath(name);
        if (!VexaTest::writeFile(path, bytes))
            qWarning("could not write %s", qPrintable(path));
        return path;
    }

    // The directory for the current row. It is set in init(), so a _data slot cannot count on it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ZazodTextLoadTest::init()
{
    // The new directory is made before reset() deletes the old one, and the old one takes the
    // files of the previous row with it.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// The rows show the mode numbers: 0 for LF, 1 for CR LF, 2 for CR. They also show which one wins
// in a mixed file: CR LF over LF, and LF over CR, wherever they stand. "x\ry\nz" gives 0 and
// "x\ny\r\nz" gives 1.
void ZazodTextLoadTest::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // Where a line end should set the mode, modeBefore differs from the expected mode, so a load
    // that leaves the mode alone fails the row. Where the mode must be kept, both are the same
    // nonzero number.
    QTest::addColumn<int>("modeBefore");
    QTest::addColumn<int>("mode");

    QTest::newRow("CR LF") << QByteArray("x\r\ny\r\n") << QStringList{"x", "y", ""} << 0 << 1;
    QTest::newRow("CR") << QByteArray("x\ry") << QStringList{"x", "y"} << 0 << 2;
    QTest::newRow("CR then LF") << QByteArray("x\ry\nz") << QStringList{"x", "y", "z"} << 1 << 0;
    QTest::newRow("LF") << QByteArray("x\ny") << QStringList{"x", "y"} << 2 << 0;
    QTest::newRow("LF then CR LF") << QByteArray("x\ny\r\nz") << QStringList{"x", "y", "z"} << 0 << 1;
    QTest::newRow("empty lines by CR LF") << QByteArray("\r\n\r\n") << QStringList{"", "", ""} << 0 << 1;
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"} << 0 << 1;
    QTest::newRow("empty file keeps the mode") << QByteArray("") << QStringList{""} << 2 << 2;
    QTest::newRow("no line end keeps the mode") << QByteArray("abc") << QStringList{"abc"} << 1 << 1;
    QTest::newRow("final line end gives an empty line") << QByteArray("a\n") << QStringList{"a", ""} << 1 << 0;
    // The literal is in two pieces because a hex escape takes in every hex digit after it, and b
    // is one: \xa8b would be read as a single escape. The bytes are U+2028 in UTF-8, which splits
    // the line but says nothing about the mode.
    QTest::newRow("line separator splits, mode kept") << QByteArray("a\xe2\x80\xa8"
                                                                    "b")
                                                      << QStringList{"a", "b"} << 2 << 2;
    QTest::newRow("line separator beside LF") << QByteArray("a\xe2\x80\xa8"
                                                            "b\nc")
                                              << QStringList{"a", "b", "c"} << 2 << 0;

    // A carriage return ending one read, the line feed starting the next.
    QByteArray letters(300000, 'a');
    // The data slot needs a directory of its own, since init() has not run for its rows yet.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("letters"));
    VexaTest::writeFile(source, letters);
    // One byte short of 262144, the size of a read. The carriage return added below is then the
    // last byte of the first read and the character after it the first byte of the second, so the
    // loader must remember the CR to tell CR LF from CR.
    QByteArray front = run(QStringLiteral("head"), {QStringLiteral("-c"), QStringLiteral("262143"), source});
    QTest::newRow("CR LF across two reads")
        << (front + "\r\nb") << QStringList{QString::fromLatin1(front), QStringLiteral("b")} << 0 << 1;
    QTest::newRow("CR at the end of a read, text after it")
        << (front + "\rb") << QStringList{QString::fromLatin1(front), QStringLiteral("b")} << 0 << 2;
}

void ZazodTextLoadTest::lineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(int, modeBefore);
    QFETCH(int, mode);

    const QString file = write(QStringLiteral("lines.txt"), bytes);
    Zazod::TextBuffer buffer(nullptr);
    // With the limit off, the line of 262143 letters stays whole. A limit below that would split
    // it and the line lists would differ.
    buffer.setLineLengthLimit(0);
    buffer.setTextCodec(codec("UTF-8"));
    // Set before the load, since the load either replaces this mode or, without a line end that
    // counts, has to leave it as it is.
    buffer.setEndOfLineMode(modeBefore);
    const LoadResult result = load(buffer, file);
    QVERIFY(result.ok);
    QVERIFY(!result.encodingErrors);
    QCOMPARE(TextBufferFixture::linesOf(buffer), lines);
    QCOMPARE(buffer.endOfLineMode(), mode);
}

void ZazodTextLoadTest::encodings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("bufferCodec");
    QTest::addColumn<QByteArray>("fallbackCodec");
    QTest::addColumn<int>("proberType");
    QTest::addColumn<bool>("enforce");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QByteArray>("expectedCodec");
    QTest::addColumn<bool>("expectedErrors");
    QTest::addColumn<bool>("expectedMark");

    // The euro sign tells Latin-9 from Latin-1: it is byte 0xa4 in ISO-8859-15, and Latin-1 has
    // another character there.
    const QString german = QStringLiteral("Gr\u00fc\u00dfe, \u20ac 5\nzweite Zeile");
    const QString cyrillic = QStringLiteral(
        "\u0412 \u0447\u0430\u0449\u0430\u0445 \u044e\u0433\u0430 \u0436\u0438\u043b \u0431\u044b "
        "\u0446\u0438\u0442\u0440\u0443\u0441? \u0414\u0430, \u043d\u043e \u0444\u0430\u043b\u044c"
        "\u0448\u0438\u0432\u044b\u0439 \u044d\u043a\u0437\u0435\u043c\u043f\u043b\u044f\u0440!\n");
    const QString cyrillicText = cyrillic.repeated(20);
    // Mixes characters of one, two, three and four UTF-8 bytes. The last kind, U+1F600, is a
    // surrogate pair in UTF-16, so the UTF-16 rows cover characters of two units as well.
    const QString mixed = QStringLiteral("\u65e5\u672c a\u00e9 \U0001F600 end");
    const int none = VEncodingProber::None;
    const int universal = VEncodingProber::Universal;
    const QByteArray utf8Mark("\xef\xbb\xbf");

    QTest::newRow("UTF-8 as set") << german << german.toUtf8() << QByteArray("UTF-8") << QByteArray("ISO 8859-15")
                                  << universal << false << german << QByteArray("UTF-8") << false << false;
    QTest::newRow("UTF-8 mark skipped and noted")
        << german << (utf8Mark + german.toUtf8()) << QByteArray("UTF-8") << QByteArray("ISO 8859-15") << universal
        << false << german << QByteArray("UTF-8") << false << true;
    // The buffer's codec and the fallback are both Latin-9, which can decode these bytes too. The
    // row passes only if the mark is looked at first and overrides them.
    QTest::newRow("UTF-16LE found by its mark")
        << mixed << encoded(mixed, QStringLiteral("UTF-16")) << QByteArray("ISO-8859-15") << QByteArray("ISO-8859-15")
        << none << false << mixed << QByteArray("UTF-16LE") << false << true;
    // The buffer's codec leaves the byte order open. After the load it must be the exact one the
    // mark names, UTF-16BE.
    QTest::newRow("UTF-16BE with mark, codec without byte order")
        << mixed << (QByteArray("\xfe\xff") + encoded(mixed, QStringLiteral("UTF-16BE"))) << QByteArray("UTF-16")
        << QByteArray("ISO-8859-15") << none << false << mixed << QByteArray("UTF-16BE") << false << true;
    // The UTF-32LE mark is ff fe 00 00 and so begins with the UTF-16LE mark ff fe. The longer mark
    // must be tried first, or the file would be taken for UTF-16.
    QTest::newRow("UTF-32 found by its mark")
        << mixed << encoded(mixed, QStringLiteral("UTF-32")) << QByteArray("UTF-8") << QByteArray("ISO-8859-15") << none
        << false << mixed << QByteArray("UTF-32LE") << false << true;
    // In Latin-9 the u-umlaut is the single byte 0xfc, which cannot occur in UTF-8. The first try
    // fails, the prober is off, and the fallback codec decodes the file without errors.
    QTest::newRow("Latin-9 by the fallback codec")
        << german << encoded(german, QStringLiteral("ISO-8859-15")) << QByteArray("UTF-8") << QByteArray("ISO-8859-15")
        << none << false << german << QByteArray("ISO-8859-15") << false << false;
    // Latin-9 would accept these bytes as well and give the wrong letters. The row therefore holds
    // the order of the tries: the prober's guess comes before the fallback codec.
    QTest::newRow("KOI8-R by the prober")
        << cyrillicText << encoded(cyrillicText, QStringLiteral("KOI8-R")) << QByteArray("UTF-8")
        << QByteArray("ISO-8859-15") << int(VEncodingProber::Cyrillic) << false << cyrillicText << QByteArray("KOI8-R")
        << false << false;
    // The mark flag is expected on although the file has no mark. That agrees with
    // setTextCodecTurnsMarkOn(), where choosing a UTF-16 codec switches the flag on by itself.
    QTest::newRow("UTF-16LE without mark, enforced")
        << mixed << encoded(mixed, QStringLiteral("UTF-16LE")) << QByteArray("UTF-16LE") << QByteArray("ISO-8859-15")
        << universal << true << mixed << QByteArray("UTF-16LE") << false << true;
    QTest::newRow("UTF-16BE without mark, enforced")
        << mixed << encoded(mixed, QStringLiteral("UTF-16BE")) << QByteArray("UTF-16BE") << QByteArray("ISO-8859-15")
        << universal << true << mixed << QByteArray("UTF-16BE") << false << true;
    QTest::newRow("Shift_JIS enforced") << QStringLiteral("\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8")
                                        << encoded(QStringLiteral("\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8"),
                                                   QStringLiteral("SHIFT_JIS"))
                                        << QByteArray("Shift_JIS") << QByteArray("ISO-8859-15") << universal << true
                                        << QStringLiteral("\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8")
                                        << QByteArray("Shift_JIS") << false << false;

    // Failures of every try: the last one keeps the text, a NUL byte as it
    // is and each byte it cannot decode as U+FFFD.
    QTest::newRow("NUL byte: last try, codec kept")
        << QString() << QByteArray("ab\0cd\nef", 8) << QByteArray("UTF-8") << QByteArray("ISO-8859-15") << universal
        << false << QString::fromUtf8("ab\0cd\nef", 8) << QByteArray("UTF-8") << true << false;
    // Byte ff becomes one U+FFFD. Byte c3 announces a second byte, but the parenthesis after it is
    // not one: c3 becomes U+FFFD and the parenthesis must stay in the text.
    QTest::newRow("invalid UTF-8 enforced")
        << QString()
        << QByteArray("ab\xff"
                      "cd\n\xc3(z")
        << QByteArray("UTF-8") << QByteArray("ISO-8859-15") << universal << true
        << QStringLiteral("ab\uFFFDcd\n\uFFFD(z") << QByteArray("UTF-8") << true << false;
    // e2 82 are the first two bytes of a three-byte character. The file ends there, so the decoder
    // still holds them at the end; they must come out as one U+FFFD and count as an error.
    QTest::newRow("UTF-8 cut inside a character")
        << QString() << QByteArray("ab\xe2\x82") << QByteArray("UTF-8") << QByteArray("ISO-8859-15") << universal
        << true << QStringLiteral("ab\uFFFD") << QByteArray("UTF-8") << true << false;
    // Five bytes make two UTF-16 units and a half. The odd byte becomes U+FFFD. Unlike the
    // enforced UTF-16 rows without errors, this one expects the mark flag to stay off.
    QTest::newRow("UTF-16 of odd length enforced")
        << QString() << QByteArray("a\0b\0c", 5) << QByteArray("UTF-16LE") << QByteArray("ISO-8859-15") << universal
        << true << QStringLiteral("ab\uFFFD") << QByteArray("UTF-16LE") << true << false;
    // Nothing is left after the three mark bytes. The load must still succeed, without errors, and
    // note the mark.
    QTest::newRow("only a mark is an empty text")
        << QString() << utf8Mark << QByteArray("UTF-8") << QByteArray("ISO-8859-15") << universal << false << QString()
        << QByteArray("UTF-8") << false << true;

    // Past a first read of plain ASCII (the loader reads 256 KiB at a time)
    // the rest is decoded without the codec where it is ASCII too.
    const QByteArray firstRead = QByteArray(QByteArray(63, 'x') + '\n').repeated(4096);
    const QString firstText = QString::fromLatin1(firstRead);
    // A mark counts only at the start of the file. Here its bytes start the second read, so they
    // must be decoded as the character U+FEFF, and the mark flag stays off.
    QTest::newRow("a mark's bytes after the first read stay text")
        << QString() << (firstRead + utf8Mark + "after\n") << QByteArray("UTF-8") << QByteArray("ISO-8859-15")
        << universal << false << (firstText + QChar(0xfeff) + QStringLiteral("after\n")) << QByteArray("UTF-8") << false
        << false;
    // The last byte of the first read is replaced by c3 and the second read starts with a9. The
    // two are one character, so the decoder must carry its state from one read to the next.
    QTest::newRow("a character cut between two reads")
        << QString() << (firstRead.left(firstRead.size() - 1) + "\xc3\xa9" + "\n" + firstRead + "end")
        << QByteArray("UTF-8") << QByteArray("ISO-8859-15") << universal << false
        << (firstText.left(firstText.size() - 1) + QStringLiteral("\u00e9\n") + firstText + QStringLiteral("end"))
        << QByteArray("UTF-8") << false << false;
    // Little-endian UTF-16 past its mark is copied without the codec: a
    // mark starting the second read and a surrogate pair across the second
    // and third read stay as they are.
    QString wide;
    // 400000 units with a line feed as every 61st. In the other places every seventh unit is moved
    // up by 0x3a0, for example 0x41 to 0x3e1, so that high bytes other than zero occur and a
    // mix-up of byte pairs shows.
    for (int i = 0; i < 400000; ++i)
        wide += (i % 61 == 60) ? QChar(QLatin1Char('\n')) : QChar(ushort(0x41 + i % 26 + (i % 7 == 0 ? 0x3a0 : 0)));
    // The mark takes two bytes, so unit n starts at byte 2 + 2n. Unit 131071 is at 262144, the
    // start of the second read.
    wide[131071] = QChar(0xfeff);
    // Unit 262142 is at byte 524286, the last two bytes of the second read, and unit 262143 at
    // 524288, the start of the third. The surrogate pair is cut exactly between them.
    wide[262142] = QChar(0xd83d);
    wide[262143] = QChar(0xde00);
    const QByteArray utf16Mark("\xff\xfe");
    QTest::newRow("UTF-16LE over many reads")
        << QString() << (utf16Mark + encoded(wide, QStringLiteral("UTF-16LE"))) << QByteArray("ISO-8859-15")
        << QByteArray("ISO-8859-15") << none << false << wide << QByteArray("UTF-16LE") << false << true;
    // The same text with a NUL at unit 300000. In the row below the offset is 600000, twice the
    // unit, because the bytes are replaced before the mark is put in front.
    QString wideWithNull = wide;
    wideWithNull[300000] = QChar(0);
    QTest::newRow("UTF-16LE NUL after the first read, enforced")
        << QString() << (utf16Mark + encoded(wide, QStringLiteral("UTF-16LE")).replace(600000, 2, QByteArray(2, '\0')))
        << QByteArray("UTF-16LE") << QByteArray("ISO-8859-15") << none << true << wideWithNull << QByteArray("UTF-16LE")
        << true << true;
    // The first read decodes well and the NUL comes only in the second. The expected text has the
    // first part once: a later try must start over and drop what an earlier one had collected.
    QTest::newRow("NUL byte after the first read: last try")
        << QString() << (firstRead + QByteArray("ab\0cd\n", 6) + firstRead) << QByteArray("UTF-8")
        << QByteArray("ISO-8859-15") << universal << false << (firstText + QString::fromUtf8("ab\0cd\n", 6) + firstText)
        << QByteArray("UTF-8") << true << false;
}

void ZazodTextLoadTest::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, bufferCodec);
    QFETCH(QByteArray, fallbackCodec);
    QFETCH(int, proberType);
    QFETCH(bool, enforce);
    QFETCH(QString, expectedText);
    QFETCH(QByteArray, expectedCodec);
    QFETCH(bool, expectedErrors);
    QFETCH(bool, expectedMark);

    // encoded() gives a null array when iconv fails. Without this check the row would go on to
    // load an empty file and blame the loader.
    QVERIFY2(!bytes.isNull(), "the fixture could not be made");
    const QString file = write(QStringLiteral("encoded.txt"), bytes);
    Zazod::TextBuffer buffer(nullptr);
    buffer.setTextCodec(QTextCodec::codecForName(bufferCodec));
    QVERIFY(buffer.textCodec());
    // This must come after setTextCodec(), which switches the flag on for UTF-16 and UTF-32
    // codecs. The flag found after the load is then the work of the load.
    buffer.setGenerateByteOrderMark(false);
    buffer.setFallbackTextCodec(QTextCodec::codecForName(fallbackCodec));
    buffer.setEncodingProberType(VEncodingProber::ProberType(proberType));

    QSignalSpy loaded(&buffer, &Zazod::TextBuffer::loaded);
    const LoadResult result = load(buffer, file, enforce);
    QVERIFY(result.ok);
    QCOMPARE(result.encodingErrors, expectedErrors);
    // The texts can hold control characters, NUL and lone marks, so the message shows them through
    // visible().
    QVERIFY2(
        buffer.text() == expectedText,
        qPrintable(QStringLiteral("got \"%1\", expected \"%2\"").arg(visible(buffer.text()), visible(expectedText))));
    QVERIFY(buffer.textCodec());
    // Comparing pointers is enough: Qt hands out one shared codec object for an encoding, also
    // when it is asked for by another spelling of the name.
    QCOMPARE(buffer.textCodec(), QTextCodec::codecForName(expectedCodec));
    QCOMPARE(buffer.generateByteOrderMark(), expectedMark);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0).at(0).toString(), file);
    // The loaded signal carries the file name and the same error flag that load() returns, and it
    // comes once however many tries were needed.
    QCOMPARE(loaded.at(0).at(1).toBool(), expectedErrors);
}

void ZazodTextLoadTest::setTextCodecTurnsMarkOn_data()
{
    QTest::addColumn<int>("mib");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");

    // 1013 to 1015 are the UTF-16 codecs and 1017 to 1019 the UTF-32 ones, each with a big-endian,
    // a little-endian and an open byte order. 1016 is a different encoding, hence the gap.
    for (int mib : {1013, 1014, 1015, 1017, 1018, 1019})
        QTest::newRow(qPrintable(QStringLiteral("MIB %1 turns it on").arg(mib))) << mib << false << true;
    QTest::newRow("UTF-8 leaves it off") << 106 << false << false;
    QTest::newRow("UTF-8 leaves it on") << 106 << true << true;
    QTest::newRow("Latin-1 leaves it on") << 4 << true << true;
    QTest::newRow("Latin-9 leaves it off") << 111 << false << false;
}

void ZazodTextLoadTest::setTextCodecTurnsMarkOn()
{
    QFETCH(int, mib);
    QFETCH(bool, before);
    QFETCH(bool, after);

    Zazod::TextBuffer buffer(nullptr);
    // Set before the codec, because the change that setTextCodec() makes to this flag is what the
    // row measures.
    buffer.setGenerateByteOrderMark(before);
    QTextCodec *c = QTextCodec::codecForMib(mib);
    QVERIFY(c);
    buffer.setTextCodec(c);
    QCOMPARE(buffer.textCodec(), c);
    QCOMPARE(buffer.generateByteOrderMark(), after);
    // The flag set afterwards wins over the codec's choice.
    buffer.setGenerateByteOrderMark(!after);
    QCOMPARE(buffer.generateByteOrderMark(), !after);
    QCOMPARE(buffer.textCodec(), c);
}

// An overlong line is cut after a space, tab or punctuation mark if there is one in the last tenth
// of the limit, otherwise at the limit. The rows fit a lowest column of limit - limit / 10 in
// whole numbers: 4096 - 409 = 3687, 20 - 2 = 18 and 10 - 1 = 9.
void ZazodTextLoadTest::lineLengthLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("line");
    // The lengths of the pieces the line falls into, in order. Their sum is the length of the
    // line, since the break character stays at the end of its piece.
    QTest::addColumn<QList<int>>("lengths");

    const QString letters(10000, QLatin1Char('a'));
    QString spaceAt4000(5000, QLatin1Char('b'));
    spaceAt4000[4000] = QLatin1Char(' ');
    QString spaceAt3000(5000, QLatin1Char('b'));
    spaceAt3000[3000] = QLatin1Char(' ');
    QString commaAt3687(5000, QLatin1Char('b'));
    commaAt3687[3687] = QLatin1Char(',');
    QString commaAt3686(5000, QLatin1Char('b'));
    commaAt3686[3686] = QLatin1Char(',');
    QString twoBreaks(5000, QLatin1Char('b'));
    twoBreaks[3800] = QLatin1Char(' ');
    twoBreaks[4090] = QLatin1Char('.');
    QString tabAt4095(4100, QLatin1Char('b'));
    tabAt4095[4095] = QLatin1Char('\t');

    QTest::newRow("letters only") << 4096 << letters << QList<int>{4096, 4096, 1808};
    // The space at column 4000 stays with the first piece, which is 4001 long and leaves 999.
    QTest::newRow("space at 4000") << 4096 << spaceAt4000 << QList<int>{4001, 999};
    QTest::newRow("space at 3000 is outside the window") << 4096 << spaceAt3000 << QList<int>{4096, 904};
    QTest::newRow("punctuation at the window's lowest column") << 4096 << commaAt3687 << QList<int>{3688, 1312};
    QTest::newRow("punctuation just below the window") << 4096 << commaAt3686 << QList<int>{4096, 904};
    // Both the space at 3800 and the dot at 4090 are inside the window. The search must prefer the
    // higher one, which gives 4090 + 1 = 4091.
    QTest::newRow("the highest break wins") << 4096 << twoBreaks << QList<int>{4091, 909};
    QTest::newRow("tab at the last column") << 4096 << tabAt4095 << QList<int>{4096, 4};
    // A line of exactly the limit is not too long: one piece, and the too-long flag stays off.
    QTest::newRow("exactly the limit") << 4096 << QString(4096, QLatin1Char('c')) << QList<int>{4096};
    // The space is at column 10, one past the last allowed column 9, so the first piece is cut at
    // 10 and the space starts the second piece.
    QTest::newRow("small limit") << 10 << QStringLiteral("abcdefghij klmnopq") << QList<int>{10, 8};
    QTest::newRow("small limit, break below the window") << 10 << QStringLiteral("abcdefgh ijkl") << QList<int>{10, 3};
    // The hyphen is at column 18, the lowest column for a limit of 20, and gives a piece of 19.
    QTest::newRow("limit 20, break at 18") << 20 << QStringLiteral("abcdefghijklmnopqr-tuvwxyz") << QList<int>{19, 7};
    QTest::newRow("limit 0 keeps the line") << 0 << letters << QList<int>{10000};
    QTest::newRow("negative limit keeps the line") << -1 << letters << QList<int>{10000};

    // Lines over many reads (256 KiB) are split while they are read.
    auto pieces = [](int count, int length, int last) {
        QList<int> lengths;
        for (int i = 0; i < count; ++i)
            lengths.append(length);
        if (last > 0)
            lengths.append(last);
        return lengths;
    };
    // 73 times 4096 is 299008, which leaves 992 of the 300000 letters.
    QTest::newRow("letters over many reads") << 4096 << QString(300000, QLatin1Char('a')) << pieces(73, 4096, 992);
    QTest::newRow("a break before every cut, many reads")
        << 4096 << (QString(3999, QLatin1Char('b')) + QLatin1Char(' ')).repeated(100) << pieces(100, 4000, 0);
    QTest::newRow("small limit over many reads")
        << 10 << QStringLiteral("abcdefghi ").repeated(40000) << pieces(40000, 10, 0);
    // The limit counts characters, not bytes. 200000 characters take 400000 bytes in UTF-8, but
    // give 48 pieces of 4096 and a rest of 3392.
    QTest::newRow("two-byte characters over many reads")
        << 4096 << QString(200000, QChar(0xe9)) << pieces(48, 4096, 3392);
}

void ZazodTextLoadTest::lineLengthLimit()
{
    QFETCH(int, limit);
    QFETCH(QString, line);
    QFETCH(QList<int>, lengths);

    // The short line after the long one shows that the rest of a split line ends at its line feed
    // and does not run into the next line.
    const QString file = write(QStringLiteral("long.txt"), line.toUtf8() + "\nshort");
    Zazod::TextBuffer buffer(nullptr);
    buffer.setTextCodec(codec("UTF-8"));
    buffer.setLineLengthLimit(limit);
    const LoadResult result = load(buffer, file);
    QVERIFY(result.ok);
    // The flag must be set exactly when the line was split, so it follows from the number of
    // expected pieces.
    QCOMPARE(result.tooLong, lengths.size() > 1);

    QList<int> got;
    QString joined;
    // Stops before the last line, which is the short one and is checked separately.
    for (int i = 0; i + 1 < buffer.lines(); ++i) {
        got.append(buffer.line(i)->length());
        joined += buffer.line(i)->text();
    }
    QCOMPARE(got, lengths);
    QCOMPARE(joined, line); // nothing lost or doubled by the splits
    QCOMPARE(buffer.line(buffer.lines() - 1)->text(), QStringLiteral("short"));
}

void ZazodTextLoadTest::tooLongResultIsNeverCleared()
{
    const QString file = write(QStringLiteral("short.txt"), "a\nb\n");
    Zazod::TextBuffer buffer(nullptr);
    buffer.setTextCodec(codec("UTF-8"));
    // Both flags start as true to show the difference: the load resets the error flag, but only
    // ever adds to the too-long one.
    bool errors = true;
    bool tooLong = true;
    QVERIFY(buffer.load(file, errors, tooLong, false));
    QVERIFY2(tooLong, "the load must leave a set too-long result alone");
    QVERIFY(!errors);
}

void ZazodTextLoadTest::blocksAndSignals()
{
    const QStringList lines = TextBufferFixture::numberedLines(23);
    const QString file = write(QStringLiteral("numbers.txt"), lines.join(QLatin1Char('\n')).toUtf8());

    // The second argument is the block size. 23 lines in blocks of 4 give five full blocks and one
    // of 3.
    Zazod::TextBuffer buffer(nullptr, 4);
    buffer.setTextCodec(codec("UTF-8"));
    // The buffer gets text and a revision above 0 first, so the load has something to replace and
    // the zero revisions below are not just those of a new buffer.
    TextBufferFixture::fill(buffer, TextBufferFixture::numberedLines(40));
    QVERIFY2(buffer.revision() > 0, qPrintable(QStringLiteral("revision %1").arg(buffer.revision())));

    // The spies are made after the fill, so they count the signals of the load alone.
    QSignalSpy cleared(&buffer, &Zazod::TextBuffer::cleared);
    QSignalSpy loaded(&buffer, &Zazod::TextBuffer::loaded);
    QSignalSpy wrapped(&buffer, &Zazod::TextBuffer::lineWrapped);
    QSignalSpy inserted(&buffer, &Zazod::TextBuffer::textInserted);
    QSignalSpy started(&buffer, &Zazod::TextBuffer::editingStarted);

    QVERIFY(load(buffer, file).ok);
    QCOMPARE(TextBufferFixture::linesOf(buffer), lines);
    QCOMPARE(TextBufferFixture::blockSizes(buffer), QStringLiteral("4 4 4 4 4 3"));
    QCOMPARE(TextBufferFixture::blockProblems(buffer), QString());
    QCOMPARE(buffer.revision(), qint64(0));
    QCOMPARE(buffer.history().revision(), qint64(0));
    // -1 stands for no saved revision: a load starts a new history and does not count as a save.
    QCOMPARE(buffer.history().lastSavedRevision(), qint64(-1));
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(loaded.count(), 1);
    // A load puts its lines into the blocks directly. It must not announce itself as an edit, so
    // wrapping, inserting and the start of editing stay silent and cleared and loaded come once
    // each.
    QCOMPARE(wrapped.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(started.count(), 0);
    for (int i = 0; i < buffer.lines(); ++i)
        QVERIFY2(buffer.line(i)->flags() == 0, qPrintable(QStringLiteral("line %1 has flags").arg(i)));
    QCOMPARE(buffer.mimeTypeForFilterDev(), QStringLiteral("text/plain"));
}

void ZazodTextLoadTest::lineRuns_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("mode");

    // A read of the file takes 262144 bytes.
    const int read = 262144;
    // Gives n null strings. They compare equal to the empty texts of the buffer, because QString
    // does not tell null from empty in a comparison.
    auto empties = [](int n) { return QStringList(QVector<QString>(n).toList()); };

    QTest::newRow("empty lines across block boundaries") << QByteArray(10, '\n') << 4 << 0 << empties(11) << 0;
    QTest::newRow("only CR") << QByteArray(9, '\r') << 4 << 0 << empties(10) << 2;
    QTest::newRow("only CR LF") << QByteArray("\r\n").repeated(9) << 4 << 0 << empties(10) << 1;
    // The run mixes all three ends. After d comes a lone CR, then CR LF, then LF: one ends d, two
    // end empty lines, and the end of the file adds the last empty line.
    QTest::newRow("mixed ends in one run")
        << QByteArray("a\r\nb\rc\nd\r\r\n\n") << 2 << 0 << QStringList{"a", "b", "c", "d", "", "", ""} << 1;
    QTest::newRow("text after a run of empty lines, no line end")
        << QByteArray("\n\n\nabc") << 2 << 0 << QStringList{"", "", "", "abc"} << 0;
    // The CR and the first line feed are one line end, not two. The other 19 line feeds and the
    // end of the file make the 20 empty lines, and the mode stays at CR LF although LF follows 19
    // times.
    QTest::newRow("a carriage return before a run of line feeds")
        << ("a\r" + QByteArray(20, '\n')) << 4 << 0 << (QStringList{"a"} + empties(20)) << 1;
    QStringList betweenText;
    // The first of the nine line feeds ends "ab", so each group gives eight empty lines.
    for (int i = 0; i < 3; ++i)
        betweenText += QStringList{"ab"} + empties(8);
    QTest::newRow("runs of line feeds between text") << (QByteArray("ab").append(QByteArray(9, '\n')).repeated(3) + "c")
                                                     << 4 << 0 << (betweenText + QStringList{"c"}) << 0;
    QTest::newRow("line feeds across reads") << QByteArray(300000, '\n') << 64 << 0 << empties(300001) << 0;
    QTest::newRow("carriage returns across reads") << QByteArray(300000, '\r') << 64 << 0 << empties(300001) << 2;
    // The leading x puts every CR at an odd offset. Byte 262143, the last of the first read, is
    // odd and so a CR, and its line feed starts the second read. Treating both as line ends would
    // add a line.
    QTest::newRow("CR LF split by a read")
        << ("x" + QByteArray("\r\n").repeated(150000)) << 64 << 0 << (QStringList{"x"} + empties(150000)) << 1;
    QTest::newRow("a run ending a read, text after it")
        << (QByteArray(read, '\n') + "tail") << 64 << 0 << (empties(read) + QStringList{"tail"}) << 0;
    // The line feed is the last byte of the read and of the file. The next read gives nothing, yet
    // the empty line after the final line end must still appear.
    QTest::newRow("a run ending at the last byte of a read")
        << (QByteArray(read - 1, 'y') + '\n') << 4 << 0 << QStringList{QString(read - 1, QLatin1Char('y')), ""} << 0;
    // A limit of 4 leaves no window for breaks, since 4 / 10 is 0. The ten letters become 4, 4 and
    // 2, and the short and empty lines around them stay as they are.
    QTest::newRow("lines over the limit inside a run")
        << QByteArray("ab\nabcdefghij\n\ncd") << 4 << 4 << QStringList{"ab", "abcd", "efgh", "ij", "", "cd"} << 0;

    // Lines of 0 to 12 characters over several reads, some over a limit of 8.
    QByteArray varied;
    QStringList variedLines;
    // Runs until the bytes fill three reads. The line lengths go round from 0 to 12, so the line
    // ends drift against the borders of reads and blocks.
    for (int i = 0; varied.size() < 3 * read; ++i) {
        const QByteArray line(i % 13, char('a' + i % 26));
        varied += line + '\n';
        variedLines.append(QString::fromLatin1(line.left(8)));
        // A line of exactly 8 is not split and adds no empty rest. With at most 12 characters, a
        // longer one gives two pieces.
        if (line.size() > 8)
            variedLines.append(QString::fromLatin1(line.mid(8)));
    }
    variedLines.append(QString());
    QTest::newRow("short and overlong lines across reads") << varied << 64 << 8 << variedLines << 0;
}

void ZazodTextLoadTest::lineRuns()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, blockSize);
    QFETCH(int, limit);
    QFETCH(QStringList, lines);
    QFETCH(int, mode);

    const QString file = write(QStringLiteral("runs.txt"), bytes);
    Zazod::TextBuffer buffer(nullptr, blockSize);
    buffer.setLineLengthLimit(limit);
    buffer.setTextCodec(codec("UTF-8"));
    // Starts from a mode other than the expected one, so each row shows that the load sets it.
    buffer.setEndOfLineMode(mode == 0 ? 2 : 0);
    const LoadResult result = load(buffer, file);
    QVERIFY(result.ok);
    QVERIFY(!result.encodingErrors);
    // The rows with a limit above 0 all hold at least one overlong line, so the flag follows from
    // the limit.
    QCOMPARE(result.tooLong, limit > 0);
    QCOMPARE(buffer.endOfLineMode(), mode);
    // The digest is taken over the bytes of the file, so line ends count as stored and splits at
    // the limit do not change it.
    QCOMPARE(buffer.digest(), QCryptographicHash::hash(bytes, QCryptographicHash::Md5));

    // Every block full but the last.
    QStringList sizes;
    // For 11 lines and a block size of 4 this gives "4 4 3".
    for (int left = lines.size(); left > 0; left -= blockSize)
        sizes.append(QString::number(qMin(left, blockSize)));
    QCOMPARE(TextBufferFixture::blockSizes(buffer), sizes.join(QLatin1Char(' ')));
    QCOMPARE(TextBufferFixture::blockProblems(buffer), QString());
    // Read through the blocks' text first, then through the line objects.
    QStringList texts;
    for (const Zazod::TextBlock *block : buffer.blocks()) {
        for (int i = 0; i < block->lines(); ++i)
            texts.append(block->lineTextAt(i).toString());
    }
    QCOMPARE(texts, lines);
    QCOMPARE(TextBufferFixture::linesOf(buffer), lines);
    for (int i = 0; i < buffer.lines(); ++i)
        QVERIFY2(buffer.line(i)->flags() == 0, qPrintable(QStringLiteral("line %1 has flags").arg(i)));
}

void ZazodTextLoadTest::loadedLinesEditLikeAnyLine_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("emptyLines");
    QTest::newRow("block size 2") << 2 << 3u << 0;
    QTest::newRow("block size 4") << 4 << 17u << 0;
    QTest::newRow("block size 64") << 64 << 29u << 0;
    // Whole blocks of empty lines, edited one block at a time.
    QTest::newRow("block size 4, a run of empty lines") << 4 << 5u << 60;
    QTest::newRow("block size 64, a run of empty lines") << 64 << 11u << 150;
}

// Loaded lines get their line objects only when asked for: the same object
// every time, the text unchanged, and edits, block splits and merges among
// lines with and without objects give what a plain list of lines gives.
void ZazodTextLoadTest::loadedLinesEditLikeAnyLine()
{
    QFETCH(int, blockSize);
    QFETCH(uint, seed);
    QFETCH(int, emptyLines);

    QStringList model;
    QByteArray bytes;
    for (int i = 0; i < 200; ++i) {
        if (i >= 10 && i < 10 + emptyLines)
            model.append(QString());
        else
            model.append(QStringLiteral("line %1%2").arg(i).arg(QString(i % 7, QLatin1Char('x'))));
        bytes += model.last().toLatin1() + '\n';
    }
    // Every line written ends with a line feed, so the buffer has one more, empty line: 201 in
    // all.
    model.append(QString());
    Zazod::TextBuffer buffer(nullptr, blockSize);
    buffer.setTextCodec(QTextCodec::codecForName("UTF-8"));
    QVERIFY(load(buffer, write(QStringLiteral("lines.txt"), bytes)).ok);
    QCOMPARE(buffer.encodedText(), bytes);
    QCOMPARE(buffer.text(), model.join(QLatin1Char('\n')));

    const Zazod::TextLine fifth = buffer.line(5);
    // The flag is set through the first handle and read back through a newly asked one, which
    // shows that a change to a line is not made on a copy.
    fifth->setAutoWrapped(true);
    QVERIFY2(buffer.line(5) == fifth, "a line keeps its object once made");
    QVERIFY(buffer.line(5)->isAutoWrapped());
    // Objects for some lines only, the others left as loaded.
    for (int i = 0; i < 200; i += 3)
        QCOMPARE(buffer.line(i)->text(), model.at(i));

    // A small generator with a fixed seed per row, so a failing step comes back at the same number
    // in the next run.
    quint32 state = seed;
    auto next = [&state](int bound) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % quint32(bound));
    };
    for (int step = 0; step < 600; ++step) {
        const int line = next(model.size());
        const int length = model.at(line).length();
        // In the first 300 steps wraps and unwraps are equally likely. After that kind 4 is an
        // unwrap too, so lines are joined about twice as often as split and blocks shrink and
        // merge.
        const int kind = next(step < 300 ? 4 : 5);
        if (kind == 0) {
            const int column = next(length + 1);
            buffer.wrapLine(Penna::Cursor(line, column));
            // The tail is copied into the new line before the old one is cut, since the cut would
            // lose it.
            model.insert(line + 1, model.at(line).mid(column));
            model[line].truncate(column);
        } else if (kind == 1 || kind == 4) {
            if (line == 0)
                continue;
            buffer.unwrapLine(line);
            model[line - 1].append(model.at(line));
            model.removeAt(line);
        } else if (kind == 2) {
            const int column = next(length + 1);
            buffer.insertText(Penna::Cursor(line, column), QStringLiteral("ab"));
            model[line].insert(column, QStringLiteral("ab"));
        } else {
            const int s = next(length + 1);
            // The offset runs from 0 to length - s, so the end is at most the length of the line.
            // An empty range can come up and must change nothing.
            const int e = s + next(length - s + 1);
            buffer.removeText(Penna::Range(line, s, line, e));
            model[line].remove(s, e - s);
        }
        QCOMPARE(buffer.lines(), model.size());
        const QString problems = TextBufferFixture::blockProblems(buffer);
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(problems)));
        // Reading a random line after each step also makes its line object, so the mix of lines
        // with and without objects keeps changing.
        const int probe = next(model.size());
        QCOMPARE(buffer.line(probe)->text(), model.at(probe));
    }
    QCOMPARE(buffer.text(), model.join(QLatin1Char('\n')));
    QCOMPARE(buffer.encodedText(), model.join(QLatin1Char('\n')).toUtf8());
    QCOMPARE(TextBufferFixture::linesOf(buffer), model);

    // Lines still as loaded count as saved already; edited ones are marked.
    buffer.markModifiedLinesAsSaved();
    for (int i = 0; i < buffer.lines(); ++i)
        QVERIFY(!buffer.line(i)->markedAsModified());
}

// An empty hex column means that md5sum is the only reference. The rows with a fixed digest also
// check that reference itself.
void ZazodTextLoadTest::digest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("compressor");
    QTest::addColumn<QString>("decompressor");
    QTest::addColumn<QByteArray>("hex");

    QTest::newRow("RFC 1321: empty") << QByteArray("") << QString() << QString()
                                     << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("RFC 1321: abc") << QByteArray("abc") << QString() << QString()
                                   << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("RFC 1321: a-z") << QByteArray("abcdefghijklmnopqrstuvwxyz") << QString() << QString()
                                   << QByteArray("c3fcd3d76192e4007dfb496cca67e13b");
    QByteArray big;
    for (int i = 0; i < 40000; ++i)
        big += "line " + QByteArray::number(i) + "\r\n";
    QTest::newRow("several reads") << big << QString() << QString() << QByteArray();
    // The NUL makes the early tries fail, so the bytes are read more than once. The digest must
    // cover them once only.
    QTest::newRow("several tries") << QByteArray("x\0y\n", 4) << QString() << QString() << QByteArray();
    // The mark is not part of the text but belongs to the file, so it counts in the digest.
    QTest::newRow("with a mark") << QByteArray("\xef\xbb\xbf"
                                               "abc")
                                 << QString() << QString() << QByteArray();
    QTest::newRow("gzip") << big << QStringLiteral("gzip") << QStringLiteral("zcat") << QByteArray();
    QTest::newRow("bzip2") << big << QStringLiteral("bzip2") << QStringLiteral("bzcat") << QByteArray();
    QTest::newRow("xz") << big << QStringLiteral("xz") << QStringLiteral("xzcat") << QByteArray();
}

void ZazodTextLoadTest::digest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, compressor);
    QFETCH(QString, decompressor);
    QFETCH(QByteArray, hex);

    QString file = write(QStringLiteral("digest"), bytes);
    if (!compressor.isEmpty()) {
        // The compressor replaces the file with one of the same name and its own suffix. The
        // pattern below finds it whatever the suffix is, and if there is none the check for
        // existence fails.
        QCOMPARE(VexaTest::runProgram(compressor, {file}), 0);
        file = QDir(m_dir->path()).entryInfoList({QStringLiteral("digest.*")}).value(0).filePath();
        QVERIFY(QFile::exists(file));
    }
    const QByteArray reference = md5sumOf(file, decompressor);
    // An empty or short result means md5sum did not run; the test stops here and does not compare
    // against it.
    QCOMPARE(reference.size(), 32);
    if (!hex.isEmpty())
        QCOMPARE(reference, hex);

    Zazod::TextBuffer buffer(nullptr);
    buffer.setTextCodec(codec("UTF-8"));
    buffer.setFallbackTextCodec(codec("ISO-8859-15"));
    QVERIFY(load(buffer, file).ok);
    QCOMPARE(buffer.digest().toHex(), reference);

    // A digest set by hand is kept as given, even if it does not have the form of an MD5 sum.
    buffer.setDigest(QByteArray("other"));
    QCOMPARE(buffer.digest(), QByteArray("other"));
}

void ZazodTextLoadTest::compressed_data()
{
    QTest::addColumn<QString>("compressor");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("keepName");
    QTest::addColumn<QString>("mimePart");

    QTest::newRow("gzip") << QStringLiteral("gzip") << QStringLiteral(".gz") << true << QStringLiteral("gzip");
    QTest::newRow("bzip2") << QStringLiteral("bzip2") << QStringLiteral(".bz2") << true << QStringLiteral("bzip");
    QTest::newRow("xz") << QStringLiteral("xz") << QStringLiteral(".xz") << true << QStringLiteral("xz");
    // With keepName false the packed file is renamed to packed.txt, so the name points to plain
    // text and the compression has to be found from the content.
    QTest::newRow("gzip under a plain name")
        << QStringLiteral("gzip") << QStringLiteral(".gz") << false << QStringLiteral("gzip");
    QTest::newRow("xz under a plain name")
        << QStringLiteral("xz") << QStringLiteral(".xz") << false << QStringLiteral("xz");
}

void ZazodTextLoadTest::compressed()
{
    QFETCH(QString, compressor);
    QFETCH(QString, suffix);
    QFETCH(bool, keepName);
    QFETCH(QString, mimePart);

    QString text;
    for (int i = 0; i < 30000; ++i)
        text += QStringLiteral("Zeile %1 \u00e4\u00f6\u00fc\n").arg(i);
    QString file = write(QStringLiteral("packed"), text.toUtf8());
    QCOMPARE(VexaTest::runProgram(compressor, {file}), 0);
    file += suffix;
    if (!keepName) {
        const QString plain = m_dir->filePath(QStringLiteral("packed.txt"));
        QVERIFY(QFile::rename(file, plain));
        file = plain;
    }

    Zazod::TextBuffer buffer(nullptr);
    buffer.setTextCodec(codec("UTF-8"));
    const LoadResult result = load(buffer, file);
    QVERIFY(result.ok);
    QVERIFY(!result.encodingErrors);
    QVERIFY2(buffer.text() == text, "the decompressed text differs");
    // Only a part of the type name is compared, as the full name for the same format can differ
    // between MIME databases.
    QVERIFY2(buffer.mimeTypeForFilterDev().contains(mimePart),
             qPrintable(QStringLiteral("MIME type %1").arg(buffer.mimeTypeForFilterDev())));
}

void ZazodTextLoadTest::damagedCompressedFileFails_data()
{
    QTest::addColumn<QString>("compressor");
    QTest::addColumn<QString>("damage");

    for (const char *compressor : {"gzip", "bzip2", "xz"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 truncated").arg(QLatin1String(compressor))))
            << QString::fromLatin1(compressor) << QStringLiteral("truncate");
        QTest::newRow(qPrintable(QStringLiteral("%1 corrupt").arg(QLatin1String(compressor))))
            << QString::fromLatin1(compressor) << QStringLiteral("corrupt");
    }
}

void ZazodTextLoadTest::damagedCompressedFileFails()
{
    QFETCH(QString, compressor);
    QFETCH(QString, damage);

    QByteArray text;
    // 100003 is prime, so the remainders are all different and come in scattered order. The text
    // then packs badly enough to pass the size check below. The largest product, 99999 * 7919,
    // still fits an int.
    for (int i = 0; i < 100000; ++i)
        text += "row " + QByteArray::number(i * 7919 % 100003) + "\n";
    const QString file = write(QStringLiteral("packed"), text);
    // The option -k keeps the plain file. Its name has no dot, so the pattern packed.* matches the
    // compressed one alone.
    QCOMPARE(VexaTest::runProgram(compressor, {QStringLiteral("-k"), file}), 0);
    const QString packedName = QDir(m_dir->path()).entryList({QStringLiteral("packed.*")}).value(0);
    const QString packed = m_dir->filePath(packedName);
    QByteArray bytes = VexaTest::readFile(packed);
    QVERIFY2(bytes.size() > 1000, qPrintable(QStringLiteral("%1 packed bytes").arg(bytes.size())));
    if (damage == QLatin1String("truncate")) {
        // The first two thirds stay, header included, so the file is still recognised and starts
        // to unpack. The failure shows only later, after text has already been read.
        bytes.truncate(bytes.size() * 2 / 3);
    } else {
        // Changes 64 bytes in the middle. XOR with a nonzero value alters each of them for
        // certain, and the check for more than 1000 bytes keeps the range inside the array.
        for (int i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i)
            bytes[i] = char(bytes[i] ^ 0x5a);
    }
    QVERIFY(VexaTest::writeFile(packed, bytes));

    Zazod::TextBuffer buffer(nullptr);
    buffer.setTextCodec(codec("UTF-8"));
    // A marker value: a failed load must leave the digest as it was and not store one of the part
    // it managed to read.
    buffer.setDigest(QByteArray("before"));
    QSignalSpy loaded(&buffer, &Zazod::TextBuffer::loaded);
    const LoadResult result = load(buffer, packed);
    QVERIFY2(!result.ok, "a damaged compressed file must not load as a shorter text");
    // The buffer is never without a line. After a failed load it holds one empty line, not the
    // text read up to the damage.
    QCOMPARE(buffer.lines(), 1);
    QCOMPARE(buffer.line(0)->text(), QString());
    QCOMPARE(buffer.digest(), QByteArray("before"));
    QCOMPARE(loaded.count(), 0);
}

void ZazodTextLoadTest::unreadableFileFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("mode 000") << QStringLiteral("unreadable");
    QTest::newRow("a folder") << QStringLiteral("folder");
    QTest::newRow("a FIFO") << QStringLiteral("fifo");
    QTest::newRow("a device that never ends") << QStringLiteral("device");
}

void ZazodTextLoadTest::unreadableFileFails()
{
    QFETCH(QString, kind);

    // This path is not created, and the "missing" row uses it as it is.
    QString file = m_dir->filePath(QStringLiteral("absent.txt"));
    // Declared outside the branch so that the FIFO lives until the last check, after the child has
    // ended.
    std::unique_ptr<VexaTest::WatchedFifo> fifo;
    if (kind == QLatin1String("fifo")) {
        fifo.reset(new VexaTest::WatchedFifo(m_dir->filePath(QStringLiteral("pipe.txt"))));
        QVERIFY(fifo->isValid());
        file = fifo->path();
    } else if (kind == QLatin1String("device")) {
        // Reading it gives zeros without end, so a loader that reads until the end of the file
        // would not return. It has to be refused before reading.
        file = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("unreadable")) {
        file = write(QStringLiteral("secret.txt"), "you may not read this\n");
        // An empty set of permissions is mode 000.
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
    } else if (kind == QLatin1String("folder")) {
        file = m_dir->filePath(QStringLiteral("sub"));
        QVERIFY(QDir().mkpath(file));
    }

    // In a child that cannot ignore permissions, so that mode 000 holds
    // for the super-user too.
    const int code = VexaTest::runInChild([&]() -> int {
        if (!VexaTest::dropPermissionOverrides())
            return 77;
        Zazod::TextBuffer buffer(nullptr);
        buffer.setTextCodec(codec("UTF-8"));
        // Old text shows that a refused load still empties the buffer, while the digest set below
        // has to stay.
        TextBufferFixture::fill(buffer, {QStringLiteral("old"), QStringLiteral("text")});
        buffer.setDigest(QByteArray("before"));
        int loadedCount = 0;
        QObject::connect(&buffer, &Zazod::TextBuffer::loaded, [&loadedCount]() { ++loadedCount; });
        const LoadResult result = load(buffer, file);
        if (result.ok)
            return 1;
        if (buffer.lines() != 1 || !buffer.line(0)->text().isEmpty())
            return 2;
        if (buffer.digest() != QByteArray("before"))
            return 3;
        if (loadedCount != 0)
            return 4;
        return 0;
    });
    if (code == 77)
        QSKIP("the child could not give up its permission overrides");
    QVERIFY2(code == 0,
             qPrintable(QStringLiteral("check %1 failed (1 loaded, 2 lines, 3 digest, 4 signal)").arg(code)));
    // Opening a FIFO for reading blocks until a writer comes, so a load that tries could hang.
    // Rows without a FIFO pass here through the null pointer.
    QVERIFY2(!fifo || !fifo->wasOpened(), "the FIFO must not be opened for reading");
}

void ZazodTextLoadTest::lineTooLongForMemoryRefused()
{
    // One line of 32 MiB with the length limit off: its characters alone
    // take 64 MiB, more than the child's address space leaves room for.
    const QString file = m_dir->filePath(QStringLiteral("one-line.txt"));
    {
        // The file object ends with this block, so all bytes are written out before the child
        // loads them. Writing in pieces of 1 MiB keeps the parent from holding the whole line.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        const QByteArray chunk(1 << 20, 'x');
        for (int i = 0; i < 32; ++i)
            QCOMPARE(out.write(chunk), qint64(chunk.size()));
    }

    const int code = VexaTest::runInChild([&]() -> int {
        Zazod::TextBuffer buffer(nullptr);
        buffer.setTextCodec(codec("UTF-8"));
        buffer.setLineLengthLimit(-1);
        TextBufferFixture::fill(buffer, {QStringLiteral("old")});
        int loadedCount = 0;
        QObject::connect(&buffer, &Zazod::TextBuffer::loaded, [&loadedCount]() { ++loadedCount; });

        // The limit is counted from the address space already in use, so it does not depend on how
        // much the test program and its libraries take.
        const qint64 inUse = VexaTest::statusBytes("VmSize:");
        // 48 MiB above the present size is less than the 64 MiB the line needs as UTF-16, but
        // leaves enough for the reads and the small text at the end. Soft and hard limit are the
        // same.
        const rlimit limit = {rlim_t(inUse + (48 << 20)), rlim_t(inUse + (48 << 20))};
        // The limit holds for the child alone and is gone when it exits, so later tests are not
        // affected.
        if (inUse <= 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            return 77;

        const LoadResult result = load(buffer, file);
        if (result.ok)
            return 1;
        if (buffer.lines() != 1 || !buffer.line(0)->text().isEmpty())
            return 2;
        if (loadedCount != 0)
            return 4;
        // The memory of the failed load is free again.
        TextBufferFixture::fill(buffer, {QString(1 << 20, QLatin1Char('y'))});
        // A line of 1 MiB characters takes 2 MiB. If the failed load had kept its memory, there
        // might be no room for it, and the child would return 5 or crash.
        return buffer.line(0)->length() == (1 << 20) ? 0 : 5;
    });
    if (code == 77)
        QSKIP("the child's address space could not be limited");
    QVERIFY2(code == 0, qPrintable(QStringLiteral("check %1 failed (1 loaded, 2 lines, 4 signal, 5 memory kept, "
                                                  "-1 the child crashed)")
                                       .arg(code)));
}

void ZazodTextLoadTest::diagnostics_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    // The expected strings are pieces looked for anywhere in the joined messages, so their order
    // and the text between them, such as the file path, do not matter.
    QTest::newRow("clean UTF-8") << QByteArray("abc\n")
                                 << QStringList{"Loaded file  ", "with codec \"UTF-8\" without encoding errors",
                                                "Didn't find byte order mark",
                                                "used filter device for mime-type \"text/plain\""};
    QTest::newRow("with a mark") << QByteArray("\xef\xbb\xbf"
                                               "abc")
                                 << QStringList{"without encoding errors", "Found byte order mark"};
    QTest::newRow("failed tries") << QByteArray("a\0b", 3)
                                  << QStringList{"Failed try to load file", "with codec \"UTF-8\"",
                                                 "with codec \"ISO-8859-15\"", "with encoding errors"};
}

void ZazodTextLoadTest::diagnostics()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);

    const QString file = write(QStringLiteral("diag.txt"), bytes);
    QStringList messages;
    // The list must be in place before the handler is installed, as collect() drops messages
    // without it.
    s_messages = &messages;
    // Debug output of the category is switched on by this rule; without it the messages might not
    // be made at all.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13020.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(collect);

    Zazod::TextBuffer buffer(nullptr);
    buffer.setTextCodec(codec("UTF-8"));
    buffer.setFallbackTextCodec(codec("ISO-8859-15"));
    buffer.setEncodingProberType(VEncodingProber::None);
    // The result is kept and checked later. QVERIFY returns from the function when it fails, and
    // that would leave the handler installed and s_messages pointing to a list that no longer
    // exists.
    const bool ok = load(buffer, file).ok;

    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    s_messages = nullptr;
    QVERIFY(ok);

    const QString all = messages.join(QLatin1Char('\n'));
    for (const QString &part : expected)
        QVERIFY2(all.contains(part), qPrintable(QStringLiteral("missing \"%1\" in:\n%2").arg(part, all)));
    // The tag is a plain C string, and the QByteArray makes the comparison one of contents. With
    // the prober off, its try has no codec and may show as "(null)"; otherwise three failed tries
    // have to be logged.
    if (QTest::currentDataTag() == QByteArray("failed tries"))
        QVERIFY2(all.contains(QStringLiteral("with codec \"(null)\"")) || all.count(QStringLiteral("Failed try")) == 3,
                 qPrintable(all));
}

// Runs the class with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(ZazodTextLoadTest)

#include "orviktextloadtest.moc"
