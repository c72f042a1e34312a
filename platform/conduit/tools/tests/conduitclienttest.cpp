/*
 * Runs the client as a separate process and judges it by exit status, standard error and the bytes
 * at the destination. initTestCase() fills a local HTTP server and a temporary folder with the
 * same feed, and the _data() functions supply rows of input and expected result. copy() and
 * badCommandLine() pass each row through runClient(). The server has to be listening before
 * copy_data() runs, because the rows contain its URLs.
 */
#include <threadedhttpserver.h>
#include <vexatest.h>

#include <QCryptographicHash>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// The command-line copy client: what it copies, how it fails, and that a
// failure leaves the destination as it was.
class ConduitClientTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void copy_data();
    void copy();
    void badCommandLine_data();
    void badCommandLine();

private:
    QString refusedUrl() const;

    VexaTest::ThreadedHttpServer m_server;
    QByteArray m_feed;
    QTemporaryDir m_dir;
};

namespace
{
struct Run {
    // These defaults stand for a client that did not start or overran its time: CrashExit fails
    // the callers' NormalExit check, so such a run can't pass for an ordinary failed copy.
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString errorOutput;
};

// Blocks the calling thread until the client ends, so the HTTP server must answer without help
// from this thread's event loop. After 60000 ms the early return destroys the QProcess, which
// kills a client that still runs.
Run runClient(const QStringList &arguments)
{
    QProcess client;
    client.start(QStringLiteral(CONDUITCLIENT), arguments);
    Run run;
    if (!client.waitForStarted() || !client.waitForFinished(60000))
        return run;
    run.exitCode = client.exitCode();
    run.status = client.exitStatus();
    run.errorOutput = QString::fromLocal8Bit(client.readAllStandardError());
    return run;
}
}

void ConduitClientTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_server.listen(), "no port on 127.0.0.1");
    // Some binary content too, so that nothing is taken for text.
    m_feed = "<?xml version=\"1.0\"?>\n<feed>\r\n" + QByteArray(300, '\0') + QByteArray("\xff\xfe tail");
    // Adds 8890 bytes (20 + 270 + 3600 + 5000 for numbers of one to four digits, each with its
    // space) to the 337 before them, 9227 in all.
    for (int i = 0; i < 2000; ++i)
        m_feed += QByteArray::number(i) + ' ';
    m_server.setResource("/feed.xml", m_feed);
    // The error replies carry a body, so a client that stored it at the destination would fail the
    // content comparison.
    m_server.setResource("/missing.xml", "gone", 404);
    m_server.setResource("/broken.xml", "broken", 500);
    m_server.setResource("/empty.xml", QByteArray());
    QVERIFY(VexaTest::writeFile(m_dir.filePath(QStringLiteral("local.bin")), m_feed));
}

QString ConduitClientTest::refusedUrl() const
{
    // A port that was just free: nothing listens there any more.
    QTcpServer probe;
    // Port 0 lets the system pick a free port, whose number has to be read before close() gives it
    // up.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(port);
}

void ConduitClientTest::copy_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("destinationExists");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray old = "the previous content";
    QTest::newRow("http to a new file") << m_server.url(QStringLiteral("/feed.xml")).toString() << false << true
                                        << m_feed;
    QTest::newRow("http over an existing file")
        << m_server.url(QStringLiteral("/feed.xml")).toString() << true << true << m_feed;
    // Success must replace the 20 bytes already there with none: an empty body is a valid result,
    // not a failure.
    QTest::newRow("empty resource") << m_server.url(QStringLiteral("/empty.xml")).toString() << true << true
                                    << QByteArray();
    QTest::newRow("404") << m_server.url(QStringLiteral("/missing.xml")).toString() << true << false << old;
    // With no earlier file the expected bytes go unused: copy() returns once it has seen that no
    // file exists.
    QTest::newRow("404, no destination") << m_server.url(QStringLiteral("/missing.xml")).toString() << false << false
                                         << QByteArray();
    QTest::newRow("500") << m_server.url(QStringLiteral("/broken.xml")).toString() << true << false << old;
    QTest::newRow("connection refused") << refusedUrl() << true << false << old;
    QTest::newRow("local path") << m_dir.filePath(QStringLiteral("local.bin")) << true << true << m_feed;
    QTest::newRow("file URL") << QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("local.bin"))).toString() << false
                              << true << m_feed;
    QTest::newRow("missing local file") << m_dir.filePath(QStringLiteral("nothing.bin")) << true << false << old;
}

void ConduitClientTest::copy()
{
    QFETCH(QString, source);
    QFETCH(bool, destinationExists);
    QFETCH(bool, succeeds);
    QFETCH(QByteArray, expected);

    // Each row gets a file of its own from its tag, "404, no destination" becoming
    // out/404,-no-destination.xml, so no row finds what another one left.
    const QString destination = m_dir.filePath(
        QStringLiteral("out/%1.xml")
            .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    QVERIFY(QDir().mkpath(QFileInfo(destination).path()));
    // Must be the same text as old in copy_data(), which the failing rows expect to find again.
    if (destinationExists)
        QVERIFY(VexaTest::writeFile(destination, "the previous content"));

    const Run run = runClient({QStringLiteral("copy"), QStringLiteral("--noninteractive"), source, destination});
    QCOMPARE(run.status, QProcess::NormalExit);
    if (succeeds) {
        QVERIFY2(run.exitCode == 0, qPrintable(run.errorOutput));
        QVERIFY2(run.errorOutput.isEmpty(), qPrintable(run.errorOutput));
    } else {
        QVERIFY2(run.exitCode != 0, "a failed copy must not exit with status 0");
        QVERIFY2(run.errorOutput.startsWith(QLatin1String("conduitclient: ")), qPrintable(run.errorOutput));
        QCOMPARE(run.errorOutput.count(QLatin1Char('\n')), 1);
    }

    if (!destinationExists && !succeeds) {
        QVERIFY2(!QFile::exists(destination), "a failed copy left a file behind");
        return;
    }
    const QByteArray content = VexaTest::readFile(destination);
    // Hex digests keep a mismatch readable when the content is binary and thousands of bytes long.
    QCOMPARE(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex(),
             QCryptographicHash::hash(expected, QCryptographicHash::Sha256).toHex());
    QCOMPARE(content.size(), expected.size());
}

void ConduitClientTest::badCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("nothing") << QStringList();
    QTest::newRow("unknown command") << QStringList{QStringLiteral("move"), QStringLiteral("a"), QStringLiteral("b")};
    // The client drops the option before it counts, which leaves one path where it wants two.
    QTest::newRow("no destination") << QStringList{QStringLiteral("copy"), QStringLiteral("--noninteractive"),
                                                   QStringLiteral("/a")};
    QTest::newRow("one argument too many")
        << QStringList{QStringLiteral("copy"), QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")};
}

void ConduitClientTest::badCommandLine()
{
    QFETCH(QStringList, arguments);

    const Run run = runClient(arguments);
    QCOMPARE(run.status, QProcess::NormalExit);
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.errorOutput.startsWith(QLatin1String("conduitclient: ")), qPrintable(run.errorOutput));
}

QTEST_GUILESS_MAIN(ConduitClientTest)
#include "conduitclienttest.moc"
