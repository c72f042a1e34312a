/*
 * Checks MIME type lookup by path, by content, by URL and by type name, and the inheritance
 * between types. File rows give a name and bytes, which the test writes to a temporary folder
 * before it looks the file up and compares the name of the type found. A leading @ marks a file
 * that must not be created. Special files are tested with a FIFO that records whether it was
 * opened. The expected names depend on the installed MIME database, which has to know these types.
 */
#include "vmimetype.h"

#include "vexatest.h"
#include "watchedfifo.h"

#include <QtTest>

#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>

namespace
{
// Compresses a short text with the gzip program and returns its output. The exit status is not
// passed on; initTestCase() takes an empty result as a sign that the program is missing, before
// any row uses these bytes.
QByteArray gzipBytes()
{
    QByteArray out;
    VexaTest::runProgram(QStringLiteral("gzip"), {QStringLiteral("-c")}, "some text\n", &out);
    return out;
}
}

class VMimeTypeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void findByPath_data();
    void findByPath();
    void findByContent_data();
    void findByContent();
    void findByFileContentIgnoresTheName_data();
    void findByFileContentIgnoresTheName();
    void specialFilesAreNotRead_data();
    void specialFilesAreNotRead();
    void findByUrl_data();
    void findByUrl();
    void byName_data();
    void byName();
    void inheritance_data();
    void inheritance();
    void sameObjectForSameType();

private:
    // Shared by all tests that write ordinary files, and kept until the test object goes. Names
    // written here must not match the ones that the @ rows expect to be absent.
    QTemporaryDir m_dir;
};

void VMimeTypeTest::initTestCase()
{
    // When initTestCase() fails, Qt Test runs none of the test functions, so they can rely on the
    // folder and on gzip.
    QVERIFY(m_dir.isValid());
    QVERIFY2(!gzipBytes().isEmpty(), "the gzip program is needed");
}

void VMimeTypeTest::findByPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("fast");
    QTest::addColumn<QString>("expected");

    const QByteArray script = "#!/bin/sh\necho hi\n";
    QTest::newRow("text file") << "notes.txt" << QByteArray("hello\n") << false << "text/plain";
    QTest::newRow("C++ source") << "main.cpp" << QByteArray("int main() {}\n") << false << "text/x-c++src";
    QTest::newRow("gzip file") << "data.gz" << gzipBytes() << false << "application/gzip";
    QTest::newRow("script without extension") << "runme" << script << false << "application/x-shellscript";
    // The bytes are those of the row before, but fast mode leaves them unread, and a name without
    // extension then gives only the default type.
    QTest::newRow("fast mode looks at the name only") << "runme2" << script << true << "application/octet-stream";
    // Neither the folder nor the file exists, so the .html ending alone decides.
    QTest::newRow("missing file, by name") << "@missing/page.html" << QByteArray() << false << "text/html";
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end.
    QTest::newRow("binary without name hint")
        << "blob" << QByteArray("\x00\x01\x02\xff\xfe", 5) << false << "application/octet-stream";
}

void VMimeTypeTest::findByPath()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, fast);
    QFETCH(QString, expected);

    QString path;
    if (name.startsWith(QLatin1Char('@'))) {
        path = m_dir.filePath(name.mid(1));
    } else {
        path = m_dir.filePath(name);
        QVERIFY(VexaTest::writeFile(path, content));
    }
    int accuracy = -1;
    const VMimeType::Ptr type = VMimeType::findByPath(path, 0, fast, &accuracy);
    QVERIFY2(type, "a lookup by path never gives null");
    QCOMPARE(type->name(), expected);
    // Accuracy 0 has to go together with the default type: both sides are true for "blob" and both
    // false for "notes.txt".
    QCOMPARE(accuracy == 0, type->isDefault());
}

void VMimeTypeTest::findByContent_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain text") << QByteArray("just some words\nand lines\n") << "text/plain";
    QTest::newRow("XML") << QByteArray("<?xml version=\"1.0\"?>\n<root/>\n") << "application/xml";
    QTest::newRow("PDF") << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n") << "application/pdf";
    QTest::newRow("gzip") << gzipBytes() << "application/gzip";
    QTest::newRow("shell script") << QByteArray("#!/bin/sh\nexit 0\n") << "application/x-shellscript";
    // As the first byte is zero, the length of 7 has to be spelled out here too.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\x03\xff\x00\x10", 7) << "application/octet-stream";
}

void VMimeTypeTest::findByContent()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    const VMimeType::Ptr type = VMimeType::findByContent(data);
    QVERIFY(type);
    QCOMPARE(type->name(), expected);
}

void VMimeTypeTest::findByFileContentIgnoresTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    // In this row and the next the name contradicts the bytes, so a lookup that used the extension
    // would give the wrong answer.
    QTest::newRow("gzip named .txt") << "looks.txt" << gzipBytes() << "application/gzip";
    QTest::newRow("text named .gz") << "fake.gz" << QByteArray("plain words\n") << "text/plain";
    // With no file there are no bytes to judge, and the result is the default type, not null.
    QTest::newRow("missing file") << "@absent" << QByteArray() << "application/octet-stream";
}

void VMimeTypeTest::findByFileContentIgnoresTheName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QString path = m_dir.filePath(name.startsWith(QLatin1Char('@')) ? name.mid(1) : name);
    if (!name.startsWith(QLatin1Char('@')))
        QVERIFY(VexaTest::writeFile(path, content));
    const VMimeType::Ptr type = VMimeType::findByFileContent(path);
    QVERIFY(type);
    QCOMPARE(type->name(), expected);
}

void VMimeTypeTest::specialFilesAreNotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("byPath");
    QTest::newRow("FIFO") << "pipe" << "inode/fifo";
    QTest::newRow("FIFO named like a text file") << "pipe.txt" << "inode/fifo";
    // "link" is not used as a file name: the test creates a FIFO called "pipe" and a link to it
    // called "link.txt".
    QTest::newRow("link to a FIFO") << "link" << "inode/fifo";
    // An absolute path is used as it stands and no FIFO is made. Reading this device to its end
    // would never finish.
    QTest::newRow("device that never ends") << "/dev/zero" << "inode/chardevice";
}

void VMimeTypeTest::specialFilesAreNotRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, byPath);
    QTemporaryDir dir;
    // Stays null for the device row. It is declared after the folder, so it is destroyed first,
    // while the folder that holds its FIFO still exists.
    std::unique_ptr<VexaTest::WatchedFifo> fifo;
    QString path = kind;
    if (!kind.startsWith(QLatin1Char('/'))) {
        fifo.reset(
            new VexaTest::WatchedFifo(dir.filePath(kind == QLatin1String("link") ? QStringLiteral("pipe") : kind)));
        QVERIFY(fifo->isValid());
        path = fifo->path();
        if (kind == QLatin1String("link")) {
            // The .txt ending would suggest text, so the expected inode/fifo shows that the kind
            // of the link's target comes before the name.
            path = dir.filePath(QStringLiteral("link.txt"));
            QVERIFY(QFile::link(fifo->path(), path));
        }
    }

    // No content to look at: the answer for a file that cannot be read.
    const VMimeType::Ptr type = VMimeType::findByFileContent(path);
    QVERIFY(type);
    QCOMPARE(type->name(), QStringLiteral("application/octet-stream"));
    const VMimeType::Ptr byName = VMimeType::findByPath(path);
    QVERIFY(byName);
    QCOMPARE(byName->name(), byPath);
    // Checked after both lookups, so it covers the one by content and the one by path. The device
    // row has no FIFO to ask.
    QVERIFY2(!fifo || !fifo->wasOpened(), "the FIFO must not be opened for reading");
}

void VMimeTypeTest::findByUrl_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("remote, by name") << QUrl(QStringLiteral("http://example.org/pictures/cat.png")) << 0 << "image/png";
    QTest::newRow("remote without extension")
        << QUrl(QStringLiteral("ftp://example.org/pub/data")) << 0 << "application/octet-stream";
    // The mode passed by the caller outweighs the name: dir.txt would otherwise look like a text
    // file.
    QTest::newRow("folder mode") << QUrl(QStringLiteral("http://example.org/dir.txt")) << int(S_IFDIR)
                                 << "inode/directory";
    // Mode 0 states no file kind, so for a local URL the folder has to be recognised on disk.
    QTest::newRow("local folder") << QUrl::fromLocalFile(QDir::tempPath()) << 0 << "inode/directory";
}

void VMimeTypeTest::findByUrl()
{
    QFETCH(QUrl, url);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    const VMimeType::Ptr type = VMimeType::findByUrl(url, mode_t(mode));
    QVERIFY(type);
    QCOMPARE(type->name(), expected);
}

void VMimeTypeTest::byName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("resolve");
    QTest::addColumn<QString>("expected");
    QTest::newRow("canonical") << "text/plain" << true << "text/plain";
    QTest::newRow("alias resolved") << "application/x-gzip" << true << "application/gzip";
    // Without alias resolution an alias counts as unknown and gives null, which byName() compares
    // as an empty name.
    QTest::newRow("alias not resolved") << "application/x-gzip" << false << "";
    QTest::newRow("unknown") << "application/x-vexa-unknown" << true << "";
    QTest::newRow("empty") << "" << true << "";
}

void VMimeTypeTest::byName()
{
    QFETCH(QString, name);
    QFETCH(bool, resolve);
    QFETCH(QString, expected);
    const VMimeType::Ptr type = VMimeType::mimeType(name,
                                                    resolve ? VMimeType::ResolveAliases : VMimeType::DontResolveAlias);
    QCOMPARE(type ? type->name() : QString(), expected);
}

void VMimeTypeTest::inheritance_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("expected");
    QTest::newRow("itself") << "text/x-c++src" << "text/x-c++src" << true;
    QTest::newRow("parent") << "text/x-c++src" << "text/plain" << true;
    // The name passed to is() may itself be an alias: application/x-gzip stands for
    // application/gzip.
    QTest::newRow("alias of itself") << "application/gzip" << "application/x-gzip" << true;
    QTest::newRow("derived compressed type") << "application/x-compressed-tar" << "application/gzip" << true;
    QTest::newRow("unrelated") << "image/png" << "text/plain" << false;
    // Inheritance goes one way: C++ source is plain text, but plain text is not C++ source.
    QTest::newRow("child is not parent") << "text/plain" << "text/x-c++src" << false;
    QTest::newRow("empty name") << "text/plain" << "" << false;
}

void VMimeTypeTest::inheritance()
{
    QFETCH(QString, type);
    QFETCH(QString, other);
    QFETCH(bool, expected);
    const VMimeType::Ptr mime = VMimeType::mimeType(type);
    QVERIFY(mime);
    QCOMPARE(mime->is(other), expected);
}

void VMimeTypeTest::sameObjectForSameType()
{
    const VMimeType::Ptr a = VMimeType::mimeType(QStringLiteral("text/x-c++src"));
    // The file does not exist, so the type comes from the *.cpp pattern.
    const VMimeType::Ptr b = VMimeType::findByPath(QStringLiteral("/nowhere/x.cpp"));
    QVERIFY(a);
    // This compares pointers, not names: a lookup by name and one by path must hand out the same
    // object.
    QVERIFY(a == b);
    QVERIFY2(a->patterns().contains(QStringLiteral("*.cpp")), qPrintable(a->patterns().join(QLatin1String(", "))));
    QVERIFY2(!a->comment().isEmpty(), qPrintable(a->name()));
    QCOMPARE(VMimeType::defaultMimeTypePtr()->name(), VMimeType::defaultMimeType());
    QVERIFY(VMimeType::defaultMimeTypePtr()->isDefault());
    // The main extension includes its dot.
    QCOMPARE(VMimeType::mimeType(QStringLiteral("text/plain"))->mainExtension(), QStringLiteral(".txt"));
}

QTEST_GUILESS_MAIN(VMimeTypeTest)
#include "vmimetypetest.moc"
