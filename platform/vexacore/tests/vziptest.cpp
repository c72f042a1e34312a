#include "vzip.h"
#include "vusergroup.h"

#include "vexatest.h"
#include "watchedfifo.h"
#include "zipbomb.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Python's zipfile writes the archives read here, apart from VZip.
const char *const writer = R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr(zipfile.ZipInfo("folder/"), b"")
    z.writestr("folder/inner.txt", b"inside", zipfile.ZIP_DEFLATED)
    z.writestr("deep/er/file.txt", b"deep", zipfile.ZIP_STORED)
    z.writestr("stored.txt", b"kept as it is", zipfile.ZIP_STORED)
    z.writestr("packed.txt", b"abc" * 10000, zipfile.ZIP_DEFLATED)
    z.writestr("empty.txt", b"", zipfile.ZIP_DEFLATED)
)PY";

QByteArray readAll(const VZip &zip, const QString &path, bool *ok)
{
    std::unique_ptr<QIODevice> device(zip.createDevice(path));
    *ok = false;
    if (!device)
        return QByteArray();
    QByteArray data;
    char buffer[4096];
    while (true) {
        const qint64 n = device->read(buffer, sizeof buffer);
        if (n < 0)
            return data;
        if (n == 0)
            break;
        data.append(buffer, int(n));
    }
    *ok = true;
    return data;
}
}

class VZipTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsOtherWriters();
    void roundTrip();
    void endsAcrossReads();
    void damage_data();
    void damage();
    void failedWrites();
    void userGroup();
    void sizeBound_data();
    void sizeBound();
    void duplicateNames();
    void zip64_data();
    void zip64();
    void incompleteDirectories_data();
    void incompleteDirectories();
    void specialFiles();

private:
    QTemporaryDir m_dir;
};

void VZipTest::readsOtherWriters()
{
    const QString script = m_dir.filePath(QStringLiteral("writer.py"));
    QVERIFY(VexaTest::writeFile(script, writer));
    const QString path = m_dir.filePath(QStringLiteral("python.zip"));
    QCOMPARE(VexaTest::runProgram(QStringLiteral("python3"), {script, path}, QByteArray(), nullptr), 0);

    VZip zip(path);
    QVERIFY2(zip.open(QIODevice::ReadOnly), qPrintable(zip.errorString()));
    QCOMPARE(zip.topLevelEntries(), (QStringList{"folder", "deep", "stored.txt", "packed.txt", "empty.txt"}));
    QVERIFY(zip.entry(QStringLiteral("folder"))->isDirectory);
    QVERIFY2(zip.entry(QStringLiteral("deep"))->isDirectory, "a folder only implied by a deeper name");
    QVERIFY(!zip.entry(QStringLiteral("folder/inner.txt"))->isDirectory);
    QVERIFY(!zip.entry(QStringLiteral("nothing")));
    QVERIFY(!zip.createDevice(QStringLiteral("folder")));

    bool ok = false;
    QCOMPARE(readAll(zip, QStringLiteral("stored.txt"), &ok), QByteArray("kept as it is"));
    QVERIFY(ok);
    QCOMPARE(readAll(zip, QStringLiteral("packed.txt"), &ok), QByteArray("abc").repeated(10000));
    QVERIFY(ok);
    QCOMPARE(readAll(zip, QStringLiteral("empty.txt"), &ok), QByteArray());
    QVERIFY(ok);
    QCOMPARE(readAll(zip, QStringLiteral("deep/er/file.txt"), &ok), QByteArray("deep"));
    QVERIFY(ok);
}

void VZipTest::roundTrip()
{
    const QString path = m_dir.filePath(QStringLiteral("round.zip"));
    const QString local = m_dir.filePath(QStringLiteral("local.bin"));
    QByteArray big;
    for (int i = 0; i < 300000; ++i)
        big.append(char(i * 31 % 251));
    QVERIFY(VexaTest::writeFile(local, big));
    {
        VZip zip(path);
        QVERIFY(zip.open(QIODevice::WriteOnly));
        QVERIFY(zip.writeFile(QStringLiteral("a.txt"), QStringLiteral("me"), QStringLiteral("us"), "hello", 0100600));
        QVERIFY(zip.addLocalFile(local, QStringLiteral("dir/big.bin")));
        QVERIFY(zip.writeFile(QStringLiteral("ünïcode.txt"), QString(), QString(), QByteArray()));
        QVERIFY(zip.close());
    }
    VZip zip(path);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    QCOMPARE(zip.topLevelEntries(), (QStringList{"a.txt", "dir", QStringLiteral("ünïcode.txt")}));
    QCOMPARE(int(zip.entry(QStringLiteral("a.txt"))->permissions), 0100600);
    QCOMPARE(zip.entry(QStringLiteral("dir/big.bin"))->size, qint64(big.size()));
    bool ok = false;
    QCOMPARE(readAll(zip, QStringLiteral("a.txt"), &ok), QByteArray("hello"));
    QVERIFY(ok);
    QCOMPARE(readAll(zip, QStringLiteral("dir/big.bin"), &ok), big);
    QVERIFY(ok);
    QCOMPARE(readAll(zip, QStringLiteral("ünïcode.txt"), &ok), QByteArray());
    QVERIFY(ok);
}

// Deflated entries whose last bytes do not fit the device's read buffer:
// the whole stream is already taken from the archive while output is
// still pending.
void VZipTest::endsAcrossReads()
{
    const QString path = m_dir.filePath(QStringLiteral("ends.zip"));
    QList<QByteArray> contents;
    for (int size = 16384 - 40; size < 16384 + 300; ++size)
        contents.append(QByteArray(size, 'a'));
    {
        VZip zip(path);
        QVERIFY(zip.open(QIODevice::WriteOnly));
        for (const QByteArray &data : qAsConst(contents))
            QVERIFY(zip.writeFile(QString::number(data.size()), QString(), QString(), data));
        QVERIFY(zip.close());
    }
    VZip zip(path);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    QStringList failed;
    for (const QByteArray &data : qAsConst(contents)) {
        bool ok = false;
        const QString name = QString::number(data.size());
        if (readAll(zip, name, &ok) != data || !ok)
            failed.append(name);
    }
    QCOMPARE(failed, QStringList());
}

void VZipTest::damage_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("opens");

    QTest::newRow("flipped data") << "flip" << true;
    QTest::newRow("cut before the directory") << "cut" << false;
    QTest::newRow("no zip at all") << "text" << false;
    QTest::newRow("empty file") << "empty" << false;
}

void VZipTest::damage()
{
    QFETCH(QString, damage);
    QFETCH(bool, opens);

    const QString path = m_dir.filePath(QStringLiteral("damaged.zip"));
    QByteArray text;
    for (int i = 0; i < 5000; ++i)
        text += "line " + QByteArray::number(i * 7919 % 10007) + "\n";
    {
        VZip zip(path);
        QVERIFY(zip.open(QIODevice::WriteOnly));
        QVERIFY(zip.writeFile(QStringLiteral("text.txt"), QString(), QString(), text));
        QVERIFY(zip.close());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    if (damage == QLatin1String("flip")) {
        for (int i = 200; i < 240; ++i)
            bytes[i] = char(bytes.at(i) ^ 0x5a);
    } else if (damage == QLatin1String("cut")) {
        bytes = bytes.left(bytes.size() / 2);
    } else if (damage == QLatin1String("text")) {
        bytes = "no zip here, only words that go on for a while\n";
    } else {
        bytes.clear();
    }
    file.resize(0);
    file.write(bytes);
    file.close();

    VZip zip(path);
    QCOMPARE(zip.open(QIODevice::ReadOnly), opens);
    if (!opens)
        return;
    bool ok = true;
    readAll(zip, QStringLiteral("text.txt"), &ok);
    QVERIFY2(!ok, "damaged data reads as an error");
}

void VZipTest::failedWrites()
{
    VZip nowhere(m_dir.filePath(QStringLiteral("no/such/folder/x.zip")));
    QVERIFY(!nowhere.open(QIODevice::WriteOnly));

    const QString path = m_dir.filePath(QStringLiteral("partial.zip"));
    VZip zip(path);
    QVERIFY(zip.open(QIODevice::WriteOnly));
    QVERIFY(!zip.addLocalFile(m_dir.filePath(QStringLiteral("missing")), QStringLiteral("missing")));
    QVERIFY(zip.writeFile(QStringLiteral("ok.txt"), QString(), QString(), "fine"));
    QVERIFY(zip.close());

    // A device that takes nothing: every entry and the close fail.
    QBuffer full;
    full.open(QIODevice::ReadOnly);
    VZip onDevice(&full);
    QVERIFY(!onDevice.open(QIODevice::WriteOnly));
}

void VZipTest::userGroup()
{
    const VUserGroup group;
    QVERIFY(group.isValid());
    QCOMPARE(group.gid(), getegid());
    QByteArray out;
    QCOMPARE(VexaTest::runProgram(QStringLiteral("id"), {QStringLiteral("-gn")}, QByteArray(), &out), 0);
    QCOMPARE(group.name(), QString::fromLocal8Bit(out).trimmed());
    QVERIFY(!VUserGroup(gid_t(4000000000u)).isValid());
}

void VZipTest::sizeBound_data()
{
    QTest::addColumn<qint64>("zeros");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<qint64>("declared");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<qint64>("atLeast");

    const qint64 MB = 1024 * 1024;
    const qint64 GB = 1024 * MB;
    // The bomb itself reads whole where nothing bounds it: its data is sound.
    QTest::newRow("64 MB of zeros within a 64 MB bound")
        << 64 * MB << QByteArray() << qint64(-1) << 64 * MB << true << true << 64 * MB;
    QTest::newRow("10 GB declared as what 32 bits keep of it")
        << 10 * GB << QByteArray() << qint64(-1) << MB << false << false << qint64(0);
    // The declared size lies: reading stops at the bound all the same.
    QTest::newRow("10 GB declared as 1 MB, bound 1 MB")
        << 10 * GB << QByteArray() << MB << MB << true << false << MB - 65536;
    QTest::newRow("10 GB declared as 64 KB, bound 1 MB")
        << 10 * GB << QByteArray() << qint64(65536) << MB << true << false << qint64(0);
    QTest::newRow("10 GB declared as 64 KB, no bound")
        << 10 * GB << QByteArray() << qint64(65536) << qint64(-1) << true << false << qint64(0);
    QTest::newRow("64 MB declared as 1 MB, bound 1 GB")
        << 64 * MB << QByteArray() << MB << GB << true << false << MB - 65536;
    QTest::newRow("stored 2 MB, bound 1 MB")
        << qint64(0) << QByteArray(2 * MB, 's') << qint64(-1) << MB << false << false << qint64(0);
    QTest::newRow("stored 2 MB declared as 512 KB, bound 1 MB")
        << qint64(0) << QByteArray(2 * MB, 's') << qint64(512 * 1024) << MB << true << false << qint64(0);
    QTest::newRow("stored 1 MB, bound 1 MB")
        << qint64(0) << QByteArray(MB, 's') << qint64(-1) << MB << true << true << MB;
}

void VZipTest::sizeBound()
{
    QFETCH(qint64, zeros);
    QFETCH(QByteArray, stored);
    QFETCH(qint64, declared);
    QFETCH(qint64, bound);
    QFETCH(bool, opens);
    QFETCH(bool, whole);
    QFETCH(qint64, atLeast);

    const QString path = m_dir.filePath(QStringLiteral("bomb.zip"));
    VexaTest::ZipMember member;
    member.name = "member.bin";
    member.zeros = zeros;
    member.data = stored;
    member.declaredSize = declared;
    QVERIFY(VexaTest::writeZipBomb(path, {member}));
    QVERIFY2(QFileInfo(path).size() < 16 * 1024 * 1024, "the test's archive stays small on disk");

    VZip zip(path);
    QVERIFY2(zip.open(QIODevice::ReadOnly), qPrintable(zip.errorString()));
    std::unique_ptr<QIODevice> device(zip.createDevice(QStringLiteral("member.bin"), bound));
    QCOMPARE(bool(device), opens);
    if (!device) {
        QVERIFY2(zip.errorString().contains(QLatin1String("too large")), qPrintable(zip.errorString()));
        return;
    }
    QByteArray buffer(65536, Qt::Uninitialized);
    qint64 produced = 0;
    qint64 last = 0;
    while ((last = device->read(buffer.data(), buffer.size())) > 0) {
        produced += last;
        QVERIFY2(bound < 0 || produced <= bound, "read past the bound");
        QVERIFY2(produced <= 64 * 1024 * 1024, "read far past the declared size");
    }
    QCOMPARE(last == 0, whole);
    QVERIFY2(produced >= atLeast, qPrintable(QStringLiteral("only %1 bytes came out").arg(produced)));
    if (whole)
        QCOMPARE(produced, zeros > 0 ? zeros : qint64(stored.size()));
    else
        QVERIFY2(!device->errorString().isEmpty(), "a cut stream must say why it ended");
}

void VZipTest::duplicateNames()
{
    const QString path = m_dir.filePath(QStringLiteral("twice.zip"));
    VexaTest::ZipMember first;
    first.name = "a.txt";
    first.data = "first";
    VexaTest::ZipMember other;
    other.name = "b.txt";
    other.data = "other";
    VexaTest::ZipMember second;
    second.name = "a.txt";
    second.data = "second!";
    QVERIFY(VexaTest::writeZipBomb(path, {first, other, second}));

    VZip zip(path);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    QCOMPARE(zip.duplicatePaths(), QStringList{QStringLiteral("a.txt")});
    QCOMPARE(zip.topLevelEntries(), (QStringList{"a.txt", "b.txt"}));
    // The entry and its data agree on which of the two they are.
    QCOMPARE(zip.entry(QStringLiteral("a.txt"))->size, qint64(7));
    bool ok = false;
    QCOMPARE(readAll(zip, QStringLiteral("a.txt"), &ok), QByteArray("second!"));
    QVERIFY(ok);

    const QString distinct = m_dir.filePath(QStringLiteral("distinct.zip"));
    QVERIFY(VexaTest::writeZipBomb(distinct, {first, other}));
    VZip once(distinct);
    QVERIFY(once.open(QIODevice::ReadOnly));
    QCOMPARE(once.duplicatePaths(), QStringList());
}

namespace
{
VexaTest::ZipMember member(const QByteArray &name, const QByteArray &data, bool zip64 = false)
{
    VexaTest::ZipMember m;
    m.name = name;
    m.data = data;
    m.zip64 = zip64;
    return m;
}

// The bytes from the first of a signature on, for patching a field there.
int find32(const QByteArray &bytes, quint32 signature, bool last = false)
{
    QByteArray needle;
    VexaTest::ZipBombDetail::put32(needle, signature);
    return last ? bytes.lastIndexOf(needle) : bytes.indexOf(needle);
}

void patch(QByteArray &bytes, int at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}
}

void VZipTest::zip64_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("topLevel");

    const qint64 GB = 1024 * 1024 * 1024;
    QTest::newRow("100,000 members") << "many" << "f99999" << qint64(0) << 100000;
    QTest::newRow("sizes and offsets in zip64 fields") << "fields" << "b.txt" << qint64(6) << 3;
    QTest::newRow("a stored member of 2 GB") << "2 GB" << "big.bin" << 2 * GB + 5 << 1;
    QTest::newRow("a member past 4 GB") << "past 4 GB" << "after.txt" << qint64(5) << 2;
}

// Archives that need the zip64 records, written here byte by byte: the
// holes of a sparse file stand for gigabytes of zeros.
void VZipTest::zip64()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(int, topLevel);

    const qint64 GB = 1024 * 1024 * 1024;
    const QString path = m_dir.filePath(QStringLiteral("zip64.zip"));
    QList<VexaTest::ZipMember> members;
    QByteArray content;
    if (kind == QLatin1String("many")) {
        for (int i = 0; i < 100000; ++i)
            members.append(member("f" + QByteArray::number(i), QByteArray()));
    } else if (kind == QLatin1String("fields")) {
        members = {member("a.txt", "first", true), member("b.txt", "second", true), member("c.txt", "third")};
        content = "second";
    } else if (kind == QLatin1String("2 GB")) {
        VexaTest::ZipMember big = member("big.bin", "start", true);
        big.holeZeros = 2 * GB;
        members = {big};
    } else {
        VexaTest::ZipMember big = member("big.bin", "start");
        big.holeZeros = 4 * GB + 1000;
        members = {big, member("after.txt", "after")};
        content = "after";
    }
    QVERIFY(VexaTest::writeZipBomb(path, members));
    struct stat info;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
    if (qint64(info.st_blocks) * 512 > 64 * 1024 * 1024)
        QSKIP("the temporary folder keeps no sparse files");

    VZip zip(path);
    QVERIFY2(zip.open(QIODevice::ReadOnly), qPrintable(zip.errorString()));
    QCOMPARE(zip.topLevelEntries().size(), topLevel);
    const VZip::Entry *entry = zip.entry(name);
    QVERIFY2(entry, qPrintable(name));
    QCOMPARE(entry->size, size);
    std::unique_ptr<QIODevice> device(zip.createDevice(name));
    QVERIFY2(device, qPrintable(zip.errorString()));
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 produced = 0;
    qint64 got = 0;
    QByteArray start;
    while ((got = device->read(buffer.data(), buffer.size())) > 0) {
        if (start.size() < 16)
            start += buffer.left(int(std::min<qint64>(got, 16)));
        produced += got;
    }
    QVERIFY2(got == 0, qPrintable(device->errorString()));
    QCOMPARE(produced, size);
    if (!content.isEmpty())
        QCOMPARE(start, content);
    if (kind == QLatin1String("past 4 GB")) {
        QCOMPARE(zip.entry(QStringLiteral("big.bin"))->size, 4 * GB + 1005);
        QVERIFY2(!zip.createDevice(QStringLiteral("big.bin"), GB), "the size bound holds past 4 GB");
    }
}

void VZipTest::incompleteDirectories_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("why");

    QTest::newRow("zip64 sizes without their field") << "no field" << "lacks its zip64 sizes";
    QTest::newRow("an end record counting fewer members") << "count" << "more members";
    QTest::newRow("a zip64 locator pointing nowhere") << "locator" << "zip64 end record";
    QTest::newRow("a directory offset marked for zip64 without its records") << "marker" << "zip64 end record";
    QTest::newRow("one part of a split archive") << "disk" << "split";
}

// Archives whose directory says less than the whole: refused with the
// reason, never opened as if complete; the same object then opens a sound
// archive.
void VZipTest::incompleteDirectories()
{
    QFETCH(QString, damage);
    QFETCH(QString, why);

    const QString path = m_dir.filePath(QStringLiteral("incomplete.zip"));
    const bool zip64 = damage == QLatin1String("no field") || damage == QLatin1String("locator");
    const QList<VexaTest::ZipMember> members{member("a.txt", "first", zip64), member("b.txt", "second"),
                                             member("c.txt", "third")};
    QVERIFY(VexaTest::writeZipBomb(path, members));
    QByteArray bytes = VexaTest::readFile(path);
    const int central = find32(bytes, 0x02014b50);
    const int end = find32(bytes, 0x06054b50, true);
    QVERIFY(central > 0 && end > central);
    if (damage == QLatin1String("no field")) {
        patch(bytes, central + 30, 0, 2);
    } else if (damage == QLatin1String("count")) {
        patch(bytes, end + 8, 2, 2);
        patch(bytes, end + 10, 2, 2);
    } else if (damage == QLatin1String("locator")) {
        const int locator = find32(bytes, 0x07064b50, true);
        QVERIFY(locator > 0);
        patch(bytes, locator + 8, 5, 4);
    } else if (damage == QLatin1String("marker")) {
        patch(bytes, end + 16, 0xffffffffu, 4);
    } else {
        patch(bytes, end + 4, 1, 2);
    }
    QVERIFY(VexaTest::writeFile(path, bytes));

    VZip zip(path);
    QVERIFY2(!zip.open(QIODevice::ReadOnly), "an incomplete directory opened");
    QVERIFY2(zip.errorString().contains(why), qPrintable(zip.errorString()));
    QVERIFY(!zip.isOpen());

    QVERIFY(VexaTest::writeZipBomb(path, members));
    QVERIFY2(zip.open(QIODevice::ReadOnly), qPrintable(zip.errorString()));
    bool ok = false;
    QCOMPARE(readAll(zip, QStringLiteral("c.txt"), &ok), QByteArray("third"));
    QVERIFY(ok);
}

// A FIFO where an archive is read or written, or added as a member, is
// refused without waiting for the other end; a regular file still works.
void VZipTest::specialFiles()
{
    VexaTest::WatchedFifo fifo(m_dir.filePath(QStringLiteral("pipe.zip")));
    QVERIFY(fifo.isValid());
    VZip reading(fifo.path());
    QVERIFY(!reading.open(QIODevice::ReadOnly));
    QVERIFY2(reading.errorString().contains(QLatin1String("not a regular file")), qPrintable(reading.errorString()));
    VZip writing(fifo.path());
    QVERIFY(!writing.open(QIODevice::WriteOnly));
    QVERIFY2(writing.errorString().contains(QLatin1String("not a regular file")), qPrintable(writing.errorString()));

    const QString path = m_dir.filePath(QStringLiteral("members.zip"));
    {
        VZip zip(path);
        QVERIFY(zip.open(QIODevice::WriteOnly));
        QVERIFY(!zip.addLocalFile(fifo.path(), QStringLiteral("pipe")));
        QVERIFY2(zip.errorString().contains(QLatin1String("not a regular file")), qPrintable(zip.errorString()));
        QVERIFY(zip.writeFile(QStringLiteral("after.txt"), QString(), QString(), "after"));
        QVERIFY(zip.close());
    }
    QVERIFY2(!fifo.wasOpened(), "the FIFO was opened");
    VZip zip(path);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    bool ok = false;
    QCOMPARE(readAll(zip, QStringLiteral("after.txt"), &ok), QByteArray("after"));
    QVERIFY(ok);
}

QTEST_GUILESS_MAIN(VZipTest)

#include "vziptest.moc"
