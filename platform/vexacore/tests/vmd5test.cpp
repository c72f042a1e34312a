// MD5 digests: known values, piecewise feeding, whole devices (equal to what
// md5sum prints), and devices that cannot be read.

#include "vexatest.h"

#include <vmd5.h>

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Slots that compute a digest make their own hash objects, so no state passes from one slot to the
// next.
class VMD5Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownDigests_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("empty") << QByteArray() << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
        QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
        QTest::newRow("sentence") << QByteArray("The quick brown fox jumps over the lazy dog")
                                  << QByteArray("9e107d9d372bb6826bd81d3542a419d6");
    }
    void knownDigests()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, hex);
        VMD5 whole;
        whole.update(data);
        QCOMPARE(whole.hexDigest(), hex);
        QCOMPARE(whole.rawDigest().toHex(), hex);

        VMD5 pieces;
        // The digest must not depend on how the input is cut: "abc" arrives here as three updates
        // of one byte. For the empty row the loop does not run, so the digest is that of an object
        // which was never fed.
        for (char c : data) {
            pieces.update(QByteArray(1, c));
        }
        QCOMPARE(pieces.hexDigest(), hex);

        QBuffer buffer(&data);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        VMD5 device;
        QVERIFY(device.update(buffer));
        QCOMPARE(device.hexDigest(), hex);
    }

    void resetStartsOver()
    {
        VMD5 md5;
        md5.update("something else");
        // Without the reset the digest would cover "something elseabc" and not "abc" alone.
        md5.reset();
        md5.update("abc");
        QCOMPARE(md5.hexDigest(), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    }

    void fileEqualsMd5sum()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("md5sum")).isEmpty()) {
            QSKIP("md5sum is not installed");
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.bin"));
        // Larger than one read block, not a multiple of it.
        QByteArray bytes;
        // 3 << 20 is 3145728, so the file has 3145745 bytes and ends in a partial block. The
        // shifted term changes every 512 bytes; i * 7 alone would repeat every 256 bytes and could
        // hide a block that was read twice or left out.
        for (int i = 0; i < (3 << 20) + 17; ++i) {
            bytes += char(i * 7 + (i >> 9));
        }
        QVERIFY(VexaTest::writeFile(path, bytes));
        QByteArray output;
        QCOMPARE(VexaTest::runProgram(QStringLiteral("md5sum"), {path}, QByteArray(), &output), 0);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        VMD5 md5;
        QVERIFY(md5.update(file));
        // md5sum prints the digest first and the file name after it, so the first 32 characters
        // are the digest.
        QCOMPARE(md5.hexDigest(), output.left(32));
        // The comparison above would also hold for two empty strings; the length rules that out.
        QCOMPARE(md5.hexDigest().size(), 32);
    }

    void unreadableDevice()
    {
        QBuffer closed;
        VMD5 md5;
        // The buffer was never opened, so the update must report failure and not give the digest
        // of empty input.
        QVERIFY(!md5.update(closed));
        QFile writeOnly(QDir::temp().filePath(QStringLiteral("vmd5test-writeonly")));
        QVERIFY(writeOnly.open(QIODevice::WriteOnly));
        // This device is open, but only for writing: being open is not enough.
        QVERIFY(!md5.update(writeOnly));
        writeOnly.remove();
    }
};

QTEST_GUILESS_MAIN(VMD5Test)

#include "vmd5test.moc"
