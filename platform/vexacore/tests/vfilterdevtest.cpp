/*
 * Checks a device that compresses or decompresses gzip, bzip2 and xz data on its way to or from
 * another QIODevice. Data goes both ways between it and the command line programs, so reading and
 * writing are each measured against an independent implementation. Further tests use damaged and
 * joined streams, and an inner device that fails part of the way through. Test rows carry a format
 * as its index in s_formats, and the tests look the entry up again. All three programs must be
 * installed, which initTestCase() checks first.
 */
#include "vfilterdev.h"

#include "vexatest.h"

#include <QtTest>

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace
{
// The program name is also used in row names and as part of the cache key, so it must be unique in
// the table. The suffix includes its dot.
struct Format {
    const char *program;
    const char *mimeType;
    const char *suffix;
    VFilterDev::CompressionType type;
};

// Rows refer to entries by position, and reopenStartsAgain() takes entry 0 as gzip, so gzip has to
// stay first.
const Format s_formats[] = {
    {"gzip", "application/gzip", ".gz", VFilterDev::GZip},
    {"bzip2", "application/x-bzip", ".bz2", VFilterDev::BZip2},
    {"xz", "application/x-xz", ".xz", VFilterDev::Xz},
};

// The same kind gives the same bytes on every call, which lets a test compare its own copy with
// data compressed from another. A kind without a branch of its own gets the random bytes.
QByteArray payload(const QString &kind)
{
    if (kind == QLatin1String("empty"))
        return QByteArray();
    if (kind == QLatin1String("line"))
        return QByteArrayLiteral("hello, compressed world\n");
    if (kind == QLatin1String("text")) {
        QByteArray text;
        for (int i = 0; i < 20000; ++i)
            text += "line " + QByteArray::number(i) + " of some repetitive text\n";
        return text; // about 650 kB, compresses well
    }
    // Random bytes do not compress: many more chunks of compressed input.
    QByteArray bytes(300 * 1024 + 17, Qt::Uninitialized);
    // The fixed seed makes the random payload repeatable; with a changing one the cached
    // compressed data would not match a later call.
    QRandomGenerator generator(1234);
    for (char &c : bytes)
        c = char(generator.generate() & 0xff);
    return bytes;
}

QByteArray compressWithProgram(const Format &format, const QByteArray &data)
{
    QByteArray out;
    const int code = VexaTest::runProgram(QString::fromLatin1(format.program), {QStringLiteral("-c")}, data, &out);
    // An empty result means that the program failed. Even empty input gives a stream with a
    // header, so the two cases cannot be confused.
    return code == 0 ? out : QByteArray();
}

// The payload of a kind as the program compresses it, made once per run.
QByteArray compressedPayload(const Format &format, const QString &kind)
{
    // Static, so the results last across tests and rows; starting a program for each row would be
    // slow. Keys look like "gzip/text".
    static QHash<QString, QByteArray> cache;
    const QString key = QLatin1String(format.program) + QLatin1Char('/') + kind;
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, compressWithProgram(format, payload(kind)));
    // Returned by value, so a caller such as damagedStreamsAreErrors() can change its copy without
    // spoiling the cached one.
    return it.value();
}

// Reads until the end or an error, in pieces of an odd size; false on error.
bool readEverything(QIODevice *device, QByteArray *data, QString *error)
{
    // Whatever was read before an error stays in data, and damagedStreamsAreErrors() checks that
    // part as well.
    data->clear();
    char piece[7919];
    for (;;) {
        const qint64 n = device->read(piece, sizeof piece);
        if (n < 0) {
            *error = device->errorString();
            return false;
        }
        // Zero is taken as the proper end, so a device that answers damaged input with 0 instead
        // of -1 makes this return true and fails the test.
        if (n == 0)
            return true;
        data->append(piece, int(n));
    }
}

// A device that hands out its bytes and then fails, or that accepts only a
// number of written bytes before failing.
class FailingDevice : public QBuffer
{
public:
    // The limit counts bytes from the start, for reading as for writing. The content matters only
    // for reading; the write test passes an empty one.
    explicit FailingDevice(const QByteArray &content, qint64 limit)
        : m_limit(limit)
    {
        setData(content);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (pos() >= m_limit) {
            setErrorString(QStringLiteral("simulated read failure"));
            return -1;
        }
        // Bytes before the limit are still handed out: with a limit of 100, a request for 50 bytes
        // at position 90 gets 10, and the next one fails.
        return QBuffer::readData(data, qMin(maxSize, m_limit - pos()));
    }
    qint64 writeData(const char *data, qint64 size) override
    {
        // A write that would pass the limit is refused whole. With a limit of 8, a first write of
        // 10 bytes fails and nothing is stored.
        if (m_written + size > m_limit) {
            setErrorString(QStringLiteral("simulated write failure"));
            return -1;
        }
        m_written += size;
        return QBuffer::writeData(data, size);
    }

private:
    qint64 m_limit;
    // Counts accepted bytes only; a refused write leaves it as it was.
    qint64 m_written = 0;
};
}

class VFilterDevTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void mimeTypes_data();
    void mimeTypes();
    void readsWhatTheProgramWrote_data();
    void readsWhatTheProgramWrote();
    void programReadsWhatWeWrote_data();
    void programReadsWhatWeWrote();
    void damagedStreamsAreErrors_data();
    void damagedStreamsAreErrors();
    void concatenatedStreams_data();
    void concatenatedStreams();
    void readErrorOfTheDevice_data();
    void readErrorOfTheDevice();
    void writeErrorOfTheDevice_data();
    void writeErrorOfTheDevice();
    void plainFileStaysPlain();
    void reopenStartsAgain();

private:
    // One folder serves all tests and rows, so file names include the purpose, format and kind to
    // keep them apart.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void VFilterDevTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A missing program would otherwise show up later as empty compressed data in many rows. When
    // this check fails, Qt Test skips the remaining tests.
    for (const Format &format : s_formats) {
        QVERIFY2(!compressWithProgram(format, "x").isEmpty(),
                 qPrintable(QStringLiteral("the program %1 is needed").arg(QLatin1String(format.program))));
    }
}

void VFilterDevTest::mimeTypes_data()
{
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<int>("type");

    QTest::newRow("gzip") << "application/gzip" << int(VFilterDev::GZip);
    QTest::newRow("gzip alias") << "application/x-gzip" << int(VFilterDev::GZip);
    // This type and the next have names of their own but are gzip underneath, so comparing with
    // "application/gzip" alone would miss them.
    QTest::newRow("gzip subclass") << "application/x-compressed-tar" << int(VFilterDev::GZip);
    QTest::newRow("svgz") << "image/svg+xml-compressed" << int(VFilterDev::GZip);
    QTest::newRow("bzip2") << "application/x-bzip" << int(VFilterDev::BZip2);
    QTest::newRow("bzip2 alias") << "application/x-bzip2" << int(VFilterDev::BZip2);
    QTest::newRow("xz") << "application/x-xz" << int(VFilterDev::Xz);
    QTest::newRow("xz tar") << "application/x-xz-compressed-tar" << int(VFilterDev::Xz);
    QTest::newRow("plain text") << "text/plain" << int(VFilterDev::None);
    QTest::newRow("unknown") << "nonsense/none" << int(VFilterDev::None);
    QTest::newRow("empty") << "" << int(VFilterDev::None);
}

void VFilterDevTest::mimeTypes()
{
    QFETCH(QString, mimeType);
    QFETCH(int, type);
    QCOMPARE(int(VFilterDev::compressionTypeForMimeType(mimeType)), type);
    QBuffer buffer;
    // The last argument is false because the buffer is a local variable: the filter must not
    // delete it. The other tests do the same with their local devices.
    QIODevice *filter = VFilterDev::device(&buffer, mimeType, false);
    // A type without compression gives a null pointer, not a device that passes data through;
    // deleting null below is harmless.
    QCOMPARE(filter != nullptr, type != VFilterDev::None);
    delete filter;
}

// Adds a row for each pair of format and kind. The caller must first have added an int column and
// a QString column, in that order.
static void addFormatRows(const QStringList &kinds)
{
    // The loop must use a reference, because the index is worked out from the entry's address in
    // the table. A copy would give a meaningless number.
    for (const Format &format : s_formats) {
        for (const QString &kind : kinds)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(format.program), kind)))
                << int(&format - s_formats) << kind;
    }
}

void VFilterDevTest::readsWhatTheProgramWrote_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("kind");
    // Three formats with four kinds give 12 rows, and programReadsWhatWeWrote() uses the same
    // ones.
    addFormatRows({QStringLiteral("empty"), QStringLiteral("line"), QStringLiteral("text"), QStringLiteral("random")});
}

void VFilterDevTest::readsWhatTheProgramWrote()
{
    QFETCH(int, format);
    QFETCH(QString, kind);
    const Format &f = s_formats[format];
    const QByteArray original = payload(kind);
    const QByteArray compressed = compressedPayload(f, kind);
    // This holds for the "empty" kind too, since its compressed form still has a header.
    QVERIFY2(!compressed.isEmpty(), qPrintable(QLatin1String(f.program) + QLatin1String(" gave nothing for ") + kind));
    // Gives names like "read-0text.gz". The right suffix matters because the first pass below
    // leaves the type to be found from the file.
    const QString file = path(QStringLiteral("read-") + QString::number(format) + kind + QLatin1String(f.suffix));
    QVERIFY(VexaTest::writeFile(file, compressed));

    // Once with the type found from the file, once with the type given.
    for (const QString &mimeType : {QString(), QString::fromLatin1(f.mimeType)}) {
        std::unique_ptr<QIODevice> device(VFilterDev::deviceForFile(file, mimeType));
        QVERIFY(device);
        // Only a second view of the same object; device keeps the ownership.
        auto *filter = qobject_cast<VFilterDev *>(device.get());
        QVERIFY2(filter, "a compressed file must get a filter device");
        QCOMPARE(int(filter->compressionType()), int(f.type));
        QVERIFY2(device->open(QIODevice::ReadOnly), qPrintable(device->errorString()));
        QByteArray data;
        QString error;
        QVERIFY2(readEverything(device.get(), &data, &error), qPrintable(error));
        // Comparing sizes first gives a short, clear failure before the contents are compared.
        QCOMPARE(data.size(), original.size());
        QCOMPARE(data, original);
        // Reading to the end must leave a clean state: at the end and without an error.
        QVERIFY(device->atEnd());
        QVERIFY(!filter->hasError());
    }
}

void VFilterDevTest::programReadsWhatWeWrote_data()
{
    readsWhatTheProgramWrote_data();
}

void VFilterDevTest::programReadsWhatWeWrote()
{
    QFETCH(int, format);
    QFETCH(QString, kind);
    const Format &f = s_formats[format];
    const QByteArray original = payload(kind);
    const QString file = path(QStringLiteral("write-") + QString::number(format) + kind + QLatin1String(f.suffix));

    {
        // The block ends before the program runs, so the file is closed and completely on disk by
        // then. The target is declared before the filter and therefore outlives it.
        QFile target(file);
        QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
        std::unique_ptr<QIODevice> device(VFilterDev::device(&target, QString::fromLatin1(f.mimeType), false));
        QVERIFY(device);
        QVERIFY2(device->open(QIODevice::WriteOnly), qPrintable(device->errorString()));
        // Several writes of uneven sizes.
        for (int at = 0; at < original.size();) {
            // Sizes double at first (1, 2, 4, 8 and so on) until the position passes 50000; at
            // 65535 the next write is 1 + 15535 = 15536 bytes. For an empty payload nothing is
            // written, and close() alone must still produce a valid stream.
            const int n = qMin(original.size() - at, 1 + (at % 50000));
            QCOMPARE(device->write(original.constData() + at, n), qint64(n));
            at += n;
        }
        // Closing writes the rest of the stream, so errors are checked after it and not before.
        device->close();
        QVERIFY2(!static_cast<VFilterDev *>(device.get())->hasError(), qPrintable(device->errorString()));
        QVERIFY2(target.isOpen(), "a device opened by the caller must stay open");
    }

    QByteArray out;
    const int code = VexaTest::runProgram(QString::fromLatin1(f.program), {QStringLiteral("-dc"), file}, QByteArray(),
                                          &out);
    // The exit code counts as well: the program also reports a stream whose end or checksum is
    // wrong.
    QCOMPARE(code, 0);
    QCOMPARE(out.size(), original.size());
    QCOMPARE(out, original);
}

void VFilterDevTest::damagedStreamsAreErrors_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("damage");

    // Each of the three formats gets all seven kinds of damage, 21 rows in all.
    for (const Format &format : s_formats) {
        const int i = int(&format - s_formats);
        const QString name = QLatin1String(format.program);
        QTest::newRow(qPrintable(name + QLatin1String(": nothing"))) << i << "empty";
        QTest::newRow(qPrintable(name + QLatin1String(": header only"))) << i << "header";
        QTest::newRow(qPrintable(name + QLatin1String(": cut in half"))) << i << "half";
        QTest::newRow(qPrintable(name + QLatin1String(": last byte missing"))) << i << "lastbyte";
        QTest::newRow(qPrintable(name + QLatin1String(": byte changed in the middle"))) << i << "flip";
        QTest::newRow(qPrintable(name + QLatin1String(": garbage after the end"))) << i << "garbage";
        QTest::newRow(qPrintable(name + QLatin1String(": not compressed at all"))) << i << "plain";
    }
}

void VFilterDevTest::damagedStreamsAreErrors()
{
    QFETCH(int, format);
    QFETCH(QString, damage);
    const Format &f = s_formats[format];
    const QByteArray original = payload(QStringLiteral("text"));
    QByteArray bytes = compressedPayload(f, QStringLiteral("text"));
    // Makes sure there is enough to damage: "header" keeps 10 bytes, which must be far less than
    // the whole stream.
    QVERIFY2(bytes.size() > 100, qPrintable(QString::number(bytes.size())));

    // No bytes at all is an error, unlike the compressed form of an empty payload, which is a
    // complete stream. The "flip" case uses XOR with a value other than zero, so the middle byte
    // is certain to change.
    if (damage == QLatin1String("empty"))
        bytes.clear();
    else if (damage == QLatin1String("header"))
        bytes.truncate(10);
    else if (damage == QLatin1String("half"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("lastbyte"))
        bytes.chop(1);
    else if (damage == QLatin1String("flip"))
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
    else if (damage == QLatin1String("garbage"))
        bytes += QByteArrayLiteral("this is not part of the stream");
    else if (damage == QLatin1String("plain"))
        bytes = original;

    // QBuffer works on this array directly, so the damage has to be done before and the array must
    // outlive the buffer.
    QBuffer buffer(&bytes);
    VFilterDev device(&buffer, f.type, false);
    // Opening succeeds even for an empty stream; the damage is expected to come out while reading.
    QVERIFY(device.open(QIODevice::ReadOnly));
    QByteArray data;
    QString error;
    QVERIFY2(!readEverything(&device, &data, &error),
             qPrintable(QStringLiteral("damaged data read as %1 good bytes").arg(data.size())));
    QVERIFY(device.hasError());
    QVERIFY2(!error.isEmpty(), "the error must be explained");
    // The error has to last: a further read must not return bytes from behind the damaged place.
    QVERIFY2(device.read(1).isEmpty(), "nothing may come after the error");
    // After a cut, or with garbage at the end, the bytes delivered before the error must be a
    // correct beginning of the original. A changed byte can decode to wrong text before a checksum
    // notices, so "flip" is exempt, as is "plain".
    QVERIFY2(original.startsWith(data) || damage == QLatin1String("flip") || damage == QLatin1String("plain"),
             qPrintable(QStringLiteral("%1 bytes read that the original does not start with").arg(data.size())));
}

void VFilterDevTest::concatenatedStreams_data()
{
    QTest::addColumn<int>("format");
    // Needed because addFormatRows() fills two columns; the test itself does not fetch the kind.
    QTest::addColumn<QString>("kind");
    addFormatRows({QStringLiteral("line")});
}

void VFilterDevTest::concatenatedStreams()
{
    QFETCH(int, format);
    const Format &f = s_formats[format];
    const QByteArray first = "first part\n";
    const QByteArray second = payload(QStringLiteral("random"));
    // The first stream is tiny and the second large, so a reader that takes its input in chunks
    // meets the start of the second one in the middle of a chunk.
    QByteArray bytes = compressWithProgram(f, first) + compressedPayload(f, QStringLiteral("random"));

    // The program itself reads both parts as one.
    QByteArray expected;
    QCOMPARE(VexaTest::runProgram(QString::fromLatin1(f.program), {QStringLiteral("-dc")}, bytes, &expected), 0);
    QCOMPARE(expected, first + second);

    QBuffer buffer(&bytes);
    VFilterDev device(&buffer, f.type, false);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QByteArray data;
    QString error;
    QVERIFY2(readEverything(&device, &data, &error), qPrintable(error));
    // Stopping after the first stream would give just "first part" without any error, which this
    // comparison catches.
    QCOMPARE(data, expected);
}

void VFilterDevTest::readErrorOfTheDevice_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("kind");
    addFormatRows({QStringLiteral("random")});
}

void VFilterDevTest::readErrorOfTheDevice()
{
    QFETCH(int, format);
    const Format &f = s_formats[format];
    const QByteArray compressed = compressedPayload(f, QStringLiteral("random"));
    // Random data hardly shrinks, so half of it is still a lot of input: the failure comes in the
    // middle of decompression and not at the start.
    FailingDevice failing(compressed, compressed.size() / 2);
    std::unique_ptr<QIODevice> device(VFilterDev::device(&failing, QString::fromLatin1(f.mimeType), false));
    // The inner device has not been opened by the test here, so opening the filter has to open it
    // too. In the write test below it is opened beforehand.
    QVERIFY(device->open(QIODevice::ReadOnly));
    QByteArray data;
    QString error;
    QVERIFY2(!readEverything(device.get(), &data, &error), "a failing device must not look like the end");
    // The inner device's own message must reach the caller, not just a general complaint about bad
    // data.
    QVERIFY2(error.contains(QLatin1String("simulated read failure")), qPrintable(error));
}

void VFilterDevTest::writeErrorOfTheDevice_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("kind");
    addFormatRows({QStringLiteral("line"), QStringLiteral("random")});
}

void VFilterDevTest::writeErrorOfTheDevice()
{
    QFETCH(int, format);
    QFETCH(QString, kind);
    const Format &f = s_formats[format];
    const QByteArray original = payload(kind);
    // Eight bytes are less than a complete stream needs in any of the three formats, so the
    // failure is certain even for the short line.
    FailingDevice failing(QByteArray(), 8);
    QVERIFY(failing.open(QIODevice::WriteOnly));
    VFilterDev device(&failing, f.type, false);
    QVERIFY(device.open(QIODevice::WriteOnly));
    // May report success for the short line, because the compressor can hold the data back until
    // close().
    const qint64 written = device.write(original);
    device.close();
    // Small data fails only when the stream is finished, large data at once.
    QVERIFY2(written == -1 || device.hasError(), "a failing device must be reported");
    // Required in both cases: an error already returned by write() must still be on record after
    // close().
    QVERIFY(device.hasError());
    QVERIFY2(device.errorString().contains(QLatin1String("simulated write failure")), qPrintable(device.errorString()));
}

void VFilterDevTest::plainFileStaysPlain()
{
    const QString file = path(QStringLiteral("plain.txt"));
    QVERIFY(VexaTest::writeFile(file, "just text\n"));
    // No type is given, so it is found from the file. Plain text still gets a device, but not a
    // filter.
    std::unique_ptr<QIODevice> device(VFilterDev::deviceForFile(file));
    QVERIFY(device);
    QVERIFY2(!qobject_cast<VFilterDev *>(device.get()), "plain text must be read as it is");
    QVERIFY(device->open(QIODevice::ReadOnly));
    QCOMPARE(device->readAll(), QByteArray("just text\n"));
    // With true as the last argument the result must be null and not the plain device returned
    // above.
    QVERIFY2(!VFilterDev::deviceForFile(file, QStringLiteral("text/plain"), true),
             "a forced filter for an uncompressed type must be refused");
}

void VFilterDevTest::reopenStartsAgain()
{
    const QString file = path(QStringLiteral("again.gz"));
    const QByteArray original = payload(QStringLiteral("text"));
    QVERIFY(VexaTest::writeFile(file, compressedPayload(s_formats[0], QStringLiteral("text"))));
    std::unique_ptr<QIODevice> device(VFilterDev::deviceForFile(file, QStringLiteral("application/gzip")));
    // Each pass stops after 5 bytes ("line "), in the middle of the stream. The next open must
    // reset both the decompressor and the position in the file, or the first bytes would not
    // match.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QVERIFY(device->open(QIODevice::ReadOnly));
        QCOMPARE(device->read(5), original.left(5));
        device->close();
    }
    // A full read after two broken-off ones shows that nothing of them is left over, such as
    // buffered output.
    QVERIFY(device->open(QIODevice::ReadOnly));
    QCOMPARE(device->readAll(), original);
}

QTEST_GUILESS_MAIN(VFilterDevTest)
#include "vfilterdevtest.moc"
