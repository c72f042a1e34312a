#include "categories/currency.h"
#include "tools/convertcommand.h"

#include <networking.h>
#include <threadedhttpserver.h>
#include <vexatest.h>
#include <watchedfifo.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
const char feedPath[] = "/stats/eurofxref/eurofxref-daily.xml";

const char usage[] = "usage: mensura-convert VALUE UNIT [TO-UNIT]\n";
const char help[] = "usage: mensura-convert VALUE UNIT [TO-UNIT]\n"
                    "Converts VALUE from UNIT to TO-UNIT, or to the default unit of UNIT's kind when TO-UNIT is "
                    "left out.\n";

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run convert(const QStringList &arguments)
{
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = ConvertCommand::run(arguments, out, err);
    return run;
}

// The same through the program, in a process of its own; status -1 when it
// did not run to its end.
Run convertInProgram(const QStringList &arguments)
{
    Run run;
    QProcess process;
    process.start(QStringLiteral(MENSURA_CONVERT), arguments);
    if (!process.waitForStarted() || !process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
}

// The command-line converter: results on standard output, usage and one-line
// errors on standard error, and what it says when a currency has no rate.
class MensuraConvertTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void arguments_data();
    void arguments();
    void program_data();
    void program();
    void fixedRatesNeedNoNetwork();
    void damagedCacheIsNamed();
    void specialCacheIsNotRead();
    void tinyRateConverts();
    void currencies();

private:
    QTemporaryDir m_dir;
    VexaTest::ThreadedHttpServer m_server;
    QString m_cachePath;
};

void MensuraConvertTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Nothing of the user's: a data folder of its own, an ordinary PATH
    // without the build's folder, the network down until a test says
    // otherwise, and downloads only from the loopback server.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
    qputenv("PATH", "/usr/bin:/bin");
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Unconnected);
    QVERIFY2(m_server.listen(), "no port on 127.0.0.1");
    Currency::setFeedUrlForTesting(m_server.url(QString::fromLatin1(feedPath)).toString());
    Currency::setDownloadTimeLimitForTesting(20000);
    m_cachePath = Currency().cachePath();
    QVERIFY2(m_cachePath.startsWith(m_dir.path()), qPrintable(m_cachePath));
}

void MensuraConvertTest::cleanupTestCase()
{
    Stratum::NetworkingTesting::reset();
    Currency::setFeedUrlForTesting(QString());
    Currency::setDownloadTimeLimitForTesting(0);
}

void MensuraConvertTest::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("a length") << QStringList{"1.5", "km", "m"} << 0 << "1500 m\n" << "";
    QTest::newRow("to the default unit") << QStringList{"2", "km"} << 0 << "2000 m\n" << "";
    QTest::newRow("a negative number") << QStringList{"-5", "m", "cm"} << 0 << "-500 cm\n" << "";
    QTest::newRow("a fixed currency rate") << QStringList{"1", "BEF", "LUF"} << 0 << "1 LUF\n" << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << help << "";
    QTest::newRow("short help") << QStringList{"-h"} << 0 << help << "";
    QTest::newRow("help among other arguments") << QStringList{"1", "km", "--help"} << 0 << help << "";
    QTest::newRow("no arguments") << QStringList() << 1 << "" << usage;
    QTest::newRow("a value alone") << QStringList{"1"} << 1 << "" << usage;
    QTest::newRow("too many arguments") << QStringList{"1", "km", "m", "cm"} << 1 << "" << usage;
    QTest::newRow("no number") << QStringList{"ten", "km"} << 1 << ""
                               << "mensura-convert: 'ten' is not a number\n";
    QTest::newRow("nan") << QStringList{"nan", "km", "m"} << 1 << ""
                         << "mensura-convert: 'nan' is not a finite number\n";
    QTest::newRow("inf") << QStringList{"inf", "km", "m"} << 1 << ""
                         << "mensura-convert: 'inf' is not a finite number\n";
    QTest::newRow("a result too large") << QStringList{"1e308", "km", "mm"} << 1 << ""
                                        << "mensura-convert: 1e308 km is out of range in mm\n";
    QTest::newRow("unknown unit") << QStringList{"1", "blorp"} << 1 << ""
                                  << "mensura-convert: unknown unit 'blorp'\n";
    QTest::newRow("unknown target") << QStringList{"1", "km", "blorp"} << 1 << ""
                                    << "mensura-convert: unknown unit 'blorp'\n";
    QTest::newRow("a target of another kind") << QStringList{"1", "km", "kg"} << 1 << ""
                                              << "mensura-convert: cannot convert kilometers to 'kg'\n";
}

void MensuraConvertTest::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run run = convert(arguments);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, status);
}

void MensuraConvertTest::program_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("a result") << QStringList{"1", "km", "m"} << 0 << QByteArray("1000 m\n") << QByteArray();
    QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray(help) << QByteArray();
    QTest::newRow("no arguments") << QStringList() << 1 << QByteArray() << QByteArray(usage);
    QTest::newRow("a result too large") << QStringList{"1e308", "km", "mm"} << 1 << QByteArray()
                                        << QByteArray("mensura-convert: 1e308 km is out of range in mm\n");
    QTest::newRow("nan") << QStringList{"nan", "km", "m"} << 1 << QByteArray()
                         << QByteArray("mensura-convert: 'nan' is not a finite number\n");
}

// The program itself: which stream gets what, and its exit status.
void MensuraConvertTest::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    QProcess process;
    process.start(QStringLiteral(MENSURA_CONVERT), arguments);
    QVERIFY(process.waitForStarted());
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.readAllStandardError(), err);
    QCOMPARE(process.readAllStandardOutput(), out);
    QCOMPARE(process.exitCode(), status);
}

// Between the euro and the currencies it replaced nothing is downloaded, even
// with the network up and no cache at all.
void MensuraConvertTest::fixedRatesNeedNoNetwork()
{
    const QByteArray path(feedPath);
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    m_server.setResource(path, "no feed here", 404);
    const Run run = convert({"100", "ATS", "EUR"});
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Unconnected);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("7.26728 EUR\n"));
    QCOMPARE(run.status, 0);
    QCOMPARE(m_server.requestCount(path), 0);
    QVERIFY(!QFileInfo::exists(m_cachePath));
}

// A fresh cache that is not well-formed is no failed download: the message
// names the file. A program of its own, as the in-process converter keeps
// what it has read.
void MensuraConvertTest::damagedCacheIsNamed()
{
    QVERIFY(QDir().mkpath(QFileInfo(m_cachePath).path()));
    QVERIFY(VexaTest::writeFile(m_cachePath, "<gesmes:Envelope><Cube currency='USD' rate='1.25'>"));
    const Run run = convertInProgram({"1", "USD", "EUR"});
    QVERIFY(QFile::remove(m_cachePath));
    QCOMPARE(run.err, QStringLiteral("mensura-convert: no exchange rate for US Dollar; the cached daily rates in %1 "
                                     "could not be read\n")
                          .arg(m_cachePath));
    QCOMPARE(run.out, QString());
    QCOMPARE(run.status, 1);
}

// A FIFO in the cache's place is neither waited for nor replaced: the
// message says it is no regular file. A program of its own, with a writer
// at the FIFO's other end whenever it is opened, so that a wait fails
// instead of hanging.
void MensuraConvertTest::specialCacheIsNotRead()
{
    QVERIFY(QDir().mkpath(QFileInfo(m_cachePath).path()));
    {
        VexaTest::WatchedFifo fifo(m_cachePath);
        QVERIFY(fifo.isValid());
        const Run run = convertInProgram({"100", "USD", "GBP"});
        QCOMPARE(run.err, QStringLiteral("mensura-convert: no exchange rate for US Dollar; the cached daily rates in "
                                         "%1 could not be read: not a regular file\n")
                              .arg(m_cachePath));
        QCOMPARE(run.out, QString());
        QCOMPARE(run.status, 1);
        QVERIFY2(!fifo.wasOpened(), "the FIFO was opened");
        QVERIFY2(!QFileInfo(m_cachePath).isFile(), "the FIFO was replaced");
    }
    QVERIFY(QFile::remove(m_cachePath));

    // A regular cache in its place is read again.
    QVERIFY(VexaTest::writeFile(m_cachePath, VexaTest::readFile(VEXA_DATA("eurofxref-usd.xml"))));
    const Run run = convertInProgram({"10", "EUR", "USD"});
    QVERIFY(QFile::remove(m_cachePath));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("12.5 USD\n"));
    QCOMPARE(run.status, 0);
}

// A rate whose reciprocal is the factor that marks a currency without a rate
// is a rate like any other.
void MensuraConvertTest::tinyRateConverts()
{
    QVERIFY(QDir().mkpath(QFileInfo(m_cachePath).path()));
    QVERIFY(VexaTest::writeFile(m_cachePath, "<gesmes:Envelope><Cube><Cube currency='USD' rate='1e-99'/></Cube>"
                                             "</gesmes:Envelope>"));
    const Run run = convertInProgram({"1e-99", "USD", "EUR"});
    QVERIFY(QFile::remove(m_cachePath));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("1 EUR\n"));
    QCOMPARE(run.status, 0);
}

// One process-wide converter keeps the rates it has read, so the steps
// follow one another: no rate to be had, then rates that lack a currency.
void MensuraConvertTest::currencies()
{
    const QByteArray path(feedPath);
    const char noRate[] = "mensura-convert: no exchange rate for US Dollar; the daily rates could not be downloaded\n";

    // No network, no cache.
    QVERIFY(!QFileInfo::exists(m_cachePath));
    Run run = convert({"1", "USD", "EUR"});
    QCOMPARE(run.err, QString::fromLatin1(noRate));
    QCOMPARE(run.out, QString());
    QCOMPARE(run.status, 1);
    run = convert({"1", "USD"});
    QCOMPARE(run.err, QStringLiteral("mensura-convert: no exchange rate for US Dollar to convert to the default "
                                     "unit Euro; the daily rates could not be downloaded\n"));
    QCOMPARE(run.status, 1);
    QCOMPARE(m_server.requestCount(path), 0);

    // A refused download; the missing rate is the target's.
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    m_server.setResource(path, "no feed here", 404);
    run = convert({"10", "EUR", "USD"});
    QCOMPARE(run.err, QString::fromLatin1(noRate));
    QCOMPARE(run.status, 1);
    QCOMPARE(m_server.requestCount(path), 1);
    QVERIFY(!QFileInfo::exists(m_cachePath));

    // The feed: its rates convert, a currency it leaves out still has none.
    m_server.setResource(path, VexaTest::readFile(VEXA_DATA("eurofxref-usd.xml")));
    run = convert({"10", "EUR", "USD"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("12.5 USD\n"));
    QCOMPARE(run.status, 0);
    QCOMPARE(m_server.requestCount(path), 2);
    run = convert({"1", "JPY"});
    QCOMPARE(run.err, QStringLiteral("mensura-convert: no exchange rate for Japanese Yen to convert to the default "
                                     "unit Euro; the daily rates do not list it\n"));
    QCOMPARE(run.status, 1);
    QCOMPARE(m_server.requestCount(path), 2);
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Unconnected);
}

QTEST_GUILESS_MAIN(MensuraConvertTest)
#include "mensuraconverttest.moc"
