/*
 * Drives the currency category through its three sources of rates: factors fixed in its table, the
 * cached feed file, and a download made by an external copy program. init() gives each test the
 * same start: offline, an empty cache folder, a small dollar feed on a loopback server and an
 * empty log. A test then brings the network up, plants a cache of a chosen age or swaps in a fake
 * client before it converts. Download attempts are counted in the fake client's log, or in the
 * server's request count when the real client runs. The feed quotes units per euro while a factor
 * is euros per unit, so a rate of 1.25 becomes a factor of 0.8.
 */
#include "categories/currency.h"
#include "converter.h"
#include "unitcategory.h"
#include "value.h"

#include <exactdouble.h>
#include <hostilexml.h>
#include <networking.h>
#include <threadedhttpserver.h>
#include <vexatest.h>

#include <QDir>
#include <QLoggingCategory>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>

#include <sys/stat.h>
#include <utime.h>

using namespace Mensura;

namespace
{
// The factor of a currency that has no rate yet. A real rate of 1e-99 gives the same number, so a
// test that must tell the two apart asks hasRate() instead of comparing factors.
const double placeholder = 1e99;

// Guards capturedMessages, because conversions may log from other threads, as in
// threadsWaitForTheDownload().
QMutex messagesMutex;
QStringList capturedMessages;
// The handler that was active before this one. Messages of other categories are passed on to it,
// so QtTest still reports them.
QtMessageHandler previousHandler = nullptr;

void captureMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category is a plain C string and may be null, so it is checked first and then compared
    // by its text rather than by its address.
    if (context.category && QByteArray(context.category) == "vexa.area.930") {
        QMutexLocker lock(&messagesMutex);
        capturedMessages.append(message);
        return;
    }
    previousHandler(type, context, message);
}

// Wraps the given elements in a complete feed. Elements without a prefix fall into the default
// namespace and gesmes ones into another, which matters for the prefixed row of parse_data().
QByteArray feedWith(const QByteArray &cubes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
           "xmlns=\"http://www.example.org/vocabulary/eurofxref\">\n"
           "<gesmes:subject>Reference rates</gesmes:subject>\n"
           "<Cube><Cube time='2026-12-18'>\n"
           + cubes + "\n</Cube></Cube>\n</gesmes:Envelope>\n";
}

// Takes both units from the same Currency that converts. Each object has its own units and rates,
// so a unit of another one would not do.
Value convert(Currency &currency, double number, const char *from, const char *to)
{
    return currency.convert(Value(number, currency.unit(QString::fromUtf8(from))),
                            currency.unit(QString::fromUtf8(to)));
}
}

// The currency category: its table of currencies, and the exchange rates it
// reads from the cached daily feed, downloading it when stale.
class CurrencyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void units();
    void legacyFactors_data();
    void legacyFactors();
    void legacyConversions();
    void fixedRatesNeedNoFeed_data();
    void fixedRatesNeedNoFeed();
    void synonyms_data();
    void synonyms();
    void poundAcrossCategories();
    void texts();
    void cacheLocation();
    void offlineWithoutCache_data();
    void offlineWithoutCache();
    void failingDownloadIsTriedAgain_data();
    void failingDownloadIsTriedAgain();
    void download();
    void ownClientBeforePath_data();
    void ownClientBeforePath();
    void failedDownloadKeepsTheCache_data();
    void failedDownloadKeepsTheCache();
    void freshness_data();
    void freshness();
    void freshCacheIsParsedOnce();
    void parse_data();
    void parse();
    void extremeRates_data();
    void extremeRates();
    void damagedCacheIsReadAgain_data();
    void damagedCacheIsReadAgain();
    void convertingToNullUnitStillRefreshes();
    void missingProgram();
    void hungProgramIsKilled();
    void threadsWaitForTheDownload();
    void unwritableDataFolder();
    void debugMessages();

private:
    QString writeFakeClient(const QByteArray &body);
    void setFakeClient(const QByteArray &body);
    void useRealClient();
    QStringList invocations() const;
    bool writeCache(const QByteArray &content, qint64 ageSeconds);
    QStringList cacheFolderEntries() const;

    // Asked once from a Currency in initTestCase(); the helpers use it to plant, read and list the
    // cache.
    QString m_cachePath;
    // Holds the fake client and its log, apart from the cache folder, so that neither shows up in
    // cacheFolderEntries().
    QTemporaryDir m_dir;
    // PATH as it was at the start. Tests that change PATH rely on useRealClient(), called by
    // init(), to bring it back.
    QByteArray m_originalPath;
    // Its request counts run on from test to test, so a test notes the count beforehand and checks
    // the difference.
    VexaTest::ThreadedHttpServer m_server;
    QByteArray m_fullFeed;
    // What the server hands out after init(). Its dollar rate is 1.25, which gives the 12.5
    // dollars for 10 euros in the download tests.
    QByteArray m_usdFeed;
};

void CurrencyTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_originalPath = qgetenv("PATH");
    QVERIFY2(m_server.listen(), "no port on 127.0.0.1");
    m_fullFeed = VexaTest::readFile(VEXA_DATA("eurofxref-daily.xml"));
    m_usdFeed = VexaTest::readFile(VEXA_DATA("eurofxref-usd.xml"));
    QVERIFY2(!m_fullFeed.isEmpty() && !m_usdFeed.isEmpty(), "the feed fixtures could not be read");
    // The feed address is redirected before any Currency exists, so no conversion can start a
    // download from the public server.
    Currency::setFeedUrlForTesting(m_server.url(QStringLiteral("/stats/eurofxref/eurofxref-daily.xml")).toString());
    Currency::setDownloadTimeLimitForTesting(20000);
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("fake"))));

    // Debug output is switched on for this one category, because debugMessages() and
    // missingProgram() check the captured texts.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.930.debug=true"));
    previousHandler = qInstallMessageHandler(captureMessages);

    Currency probe;
    m_cachePath = probe.cachePath();
}

void CurrencyTest::cleanupTestCase()
{
    // The handler, the network status, the Currency settings and PATH belong to the whole process
    // and outlive this object, so each is handed back here.
    qInstallMessageHandler(previousHandler);
    Stratum::NetworkingTesting::reset();
    Currency::setFeedUrlForTesting(QString());
    Currency::setCopyProgramForTesting(QString());
    Currency::setDownloadTimeLimitForTesting(0);
    qputenv("PATH", m_originalPath);
}

void CurrencyTest::init()
{
    // No test reaches the internet: offline unless a test says otherwise,
    // and any download goes to the loopback server.
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Unconnected);
    QDir folder(QFileInfo(m_cachePath).path());
    if (!folder.exists()) {
        // unwritableDataFolder() puts a plain file where the folder belongs. If it fails halfway
        // the file stays, QDir::exists() is false for it, and mkpath() could not create the folder
        // over it.
        QFile::remove(folder.path());
        QVERIFY(QDir().mkpath(folder.path()));
    }
    // Hidden files are listed too, so a leftover download with a dot name cannot reach the next
    // test.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        QVERIFY(folder.remove(name));
    QFile::remove(m_dir.filePath(QStringLiteral("fake/log")));
    // failedDownloadKeepsTheCache() replaces this resource with an error answer, so the good feed
    // is put back before each test.
    m_server.setResource("/stats/eurofxref/eurofxref-daily.xml", m_usdFeed);
    useRealClient();
    QMutexLocker lock(&messagesMutex);
    capturedMessages.clear();
}

// A copy client "fake/conduitclient" that logs its arguments and runs body;
// its path, or empty when it could not be written.
QString CurrencyTest::writeFakeClient(const QByteArray &body)
{
    const QString script = m_dir.filePath(QStringLiteral("fake/conduitclient"));
    const QByteArray log = QFile::encodeName(m_dir.filePath(QStringLiteral("fake/log")));
    // The shell repeats the printf format for each argument, so one run adds one line such as
    // "copy|--noninteractive|address|target|". The log is written before the body runs and so
    // records clients that fail or hang. In the body "$4" is the target file. Permissions are set
    // once the file exists, since the script must be executable.
    if (!VexaTest::writeFile(script,
                             "#!/bin/sh\nprintf '%s|' \"$@\" >> '" + log + "'\necho >> '" + log + "'\n" + body + "\n")
        || !QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QString();
    return script;
}

void CurrencyTest::setFakeClient(const QByteArray &body)
{
    const QString script = writeFakeClient(body);
    // A failed check marks the test as failed but returns from this helper alone; the calling test
    // goes on.
    QVERIFY2(!script.isEmpty(), "the fake download program could not be written");
    Currency::setCopyProgramForTesting(script);
}

// The build's own conduitclient, found without any help from PATH.
void CurrencyTest::useRealClient()
{
    Currency::setCopyProgramForTesting(QString());
    qputenv("PATH", m_originalPath);
}

QStringList CurrencyTest::invocations() const
{
    // One entry per run of the fake client. Without a run there is no log and the list is empty.
    // Skipping empty parts drops the piece after the last line break.
    const QByteArray log = VexaTest::readFile(m_dir.filePath(QStringLiteral("fake/log")));
    return QString::fromLocal8Bit(log).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Plants a cache whose modification time lies ageSeconds in the past; a negative age puts it in
// the future. It returns false when either the writing or the setting of the time fails, so
// callers wrap it in QVERIFY.
bool CurrencyTest::writeCache(const QByteArray &content, qint64 ageSeconds)
{
    if (!VexaTest::writeFile(m_cachePath, content))
        return false;
    // The precise clock, as the category reads it (time() may lag behind it).
    const time_t when = time_t(QDateTime::currentMSecsSinceEpoch() / 1000 - ageSeconds);
    // utime() stores whole seconds, which is why the age is computed in seconds and not in
    // milliseconds.
    struct utimbuf times;
    times.actime = when;
    times.modtime = when;
    return utime(QFile::encodeName(m_cachePath).constData(), &times) == 0;
}

QStringList CurrencyTest::cacheFolderEntries() const
{
    // Hidden names are included, so a partial download left beside the cache would be seen.
    return QDir(QFileInfo(m_cachePath).path()).entryList(QDir::Files | QDir::Hidden);
}

void CurrencyTest::units()
{
    Converter converter;
    UnitCategory *currency = converter.category(8);
    QCOMPARE(currency->name(), QStringLiteral("Currency"));
    const QList<UnitPtr> units = currency->units();
    QCOMPARE(units.size(), 50);
    const QStringList codes =
        QStringLiteral(
            "EUR ATS BEF NLG FIM FRF DEM IEP ITL LUF PTE ESP GRD SIT CYP MTL SKK USD JPY BGN CZK DKK EEK GBP HUF LTL "
            "LVL PLN RON SEK CHF NOK HRK RUB TRY AUD BRL CAD CNY HKD IDR INR KRW MXN MYR NZD PHP SGD THB ZAR")
            .split(QLatin1Char(' '));
    for (int i = 0; i < units.size(); ++i) {
        // The id is 8000 plus the position in the table: ZAR is the last of 50 and has 8049.
        // Inserting a currency in the middle would shift the ids after it.
        QCOMPARE(units.at(i)->id(), 8000 + i);
        QCOMPARE(units.at(i)->symbol(), codes.at(i));
        QVERIFY2(!units.at(i)->description().isEmpty(), qPrintable(codes.at(i)));
    }
    QCOMPARE(currency->defaultUnit()->id(), 8000);
    QCOMPARE(currency->unit(8049)->symbol(), QStringLiteral("ZAR"));
    // One past the last id gives null here, unlike Converter::unit(), which answers an unknown id
    // with the invalid unit.
    QVERIFY(!currency->unit(8050));
    QList<int> common;
    for (const UnitPtr &unit : currency->mostCommonUnits())
        common.append(unit->id());
    // Counted in the code list above, these are EUR, USD, JPY, GBP and CAD, in this order.
    QCOMPARE(common, (QList<int>{8000, 8017, 8018, 8023, 8037}));
}

void CurrencyTest::legacyFactors_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("factor");

    // A factor is the worth of one unit in euros, so the euro itself has 1 and 100 ATS are 7.26728
    // EUR.
    QTest::newRow("EUR") << "EUR" << 1.0;
    QTest::newRow("ATS") << "ATS" << 0.0726728;
    QTest::newRow("BEF") << "BEF" << 0.0247894;
    QTest::newRow("NLG") << "NLG" << 0.45378;
    QTest::newRow("FIM") << "FIM" << 0.168188;
    QTest::newRow("FRF") << "FRF" << 0.152449;
    QTest::newRow("DEM") << "DEM" << 0.511292;
    QTest::newRow("IEP") << "IEP" << 1.26974;
    QTest::newRow("ITL") << "ITL" << 0.000516457;
    QTest::newRow("LUF") << "LUF" << 0.0247894;
    QTest::newRow("PTE") << "PTE" << 0.00498798;
    QTest::newRow("ESP") << "ESP" << 0.00601012;
    QTest::newRow("GRD") << "GRD" << 0.0029347;
    QTest::newRow("SIT") << "SIT" << 0.00417293;
    QTest::newRow("CYP") << "CYP" << 1.7086;
    QTest::newRow("MTL") << "MTL" << 2.32937;
    QTest::newRow("SKK") << "SKK" << 0.0331939;
    // A daily currency starts with the placeholder until a feed that names it has been read.
    QTest::newRow("USD waits for a rate") << "USD" << placeholder;
    QTest::newRow("ZAR waits for a rate") << "ZAR" << placeholder;
}

void CurrencyTest::legacyFactors()
{
    QFETCH(QString, code);
    QFETCH(double, factor);

    Currency currency;
    VEXA_COMPARE_EXACT(currency.unit(code)->multiplier(), factor);
}

void CurrencyTest::legacyConversions()
{
    Currency currency;
    // The number is multiplied by the source factor and divided by the target factor. The euro's
    // factor of 1 leaves one step in each of the first two checks.
    VEXA_COMPARE_EXACT(convert(currency, 100, "ATS", "EUR").number(), 100 * 0.0726728);
    VEXA_COMPARE_EXACT(convert(currency, 1, "EUR", "DEM").number(), 1 / 0.511292);
    // Both currencies have the factor 0.0247894, so the quotient is exactly 1.
    VEXA_COMPARE_EXACT(convert(currency, 1, "BEF", "LUF").number(), 1.0);
    const Value dem = convert(currency, 1, "EUR", "DEM");
    QVERIFY(dem.isValid());
    QCOMPARE(dem.unit()->symbol(), QStringLiteral("DEM"));

    // Through values and the converter, by synonym and by id.
    VEXA_COMPARE_EXACT(Value(100, QStringLiteral("ATS")).convertTo(QStringLiteral("EUR")).number(), 100 * 0.0726728);
    VEXA_COMPARE_EXACT(Value(1, 8000).convertTo(8006).number(), 1 / 0.511292);
}

void CurrencyTest::fixedRatesNeedNoFeed_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<bool>("downloads");

    QTest::newRow("legacy to euro") << QByteArray("ATS") << QByteArray("EUR") << false;
    QTest::newRow("euro to legacy") << QByteArray("EUR") << QByteArray("DEM") << false;
    QTest::newRow("legacy to legacy") << QByteArray("BEF") << QByteArray("LUF") << false;
    QTest::newRow("euro to euro") << QByteArray("EUR") << QByteArray("EUR") << false;
    // One side with a daily rate is enough to need the feed, even though the other factor is
    // fixed.
    QTest::newRow("legacy to a daily rate") << QByteArray("DEM") << QByteArray("USD") << true;
    QTest::newRow("a daily rate to euro") << QByteArray("USD") << QByteArray("EUR") << true;
}

// Between two fixed rates nothing is downloaded, even with the network up
// and no cache; a daily rate on either side still downloads.
void CurrencyTest::fixedRatesNeedNoFeed()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(bool, downloads);

    // This client logs its call and fails, so a conversion that needs a daily rate ends invalid.
    // That is why the validity below is the opposite of downloads.
    setFakeClient("exit 1");
    // The network has to be up; offline, an empty log would prove nothing.
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    Currency currency;
    const Value result = convert(currency, 100, from.constData(), to.constData());
    QCOMPARE(result.isValid(), !downloads);
    QCOMPARE(invocations().size(), downloads ? 1 : 0);
    QCOMPARE(cacheFolderEntries(), QStringList());
}

void CurrencyTest::synonyms_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("unitId");

    QTest::newRow("EUR") << "EUR" << 8000;
    QTest::newRow("euro sign") << QString::fromUtf8("\u20ac") << 8000;
    QTest::newRow("euro") << "euro" << 8000;
    QTest::newRow("euros") << "euros" << 8000;
    QTest::newRow("currency name of the euro") << "Euro" << 8000;
    QTest::newRow("dollar sign") << "$" << 8017;
    QTest::newRow("pound sign") << QString::fromUtf8("\u00a3") << 8023;
    QTest::newRow("yen sign") << QString::fromUtf8("\u00a5") << 8018;
    // Inside this category the later unit takes a shared name, so 8030 wins over the francs before
    // it. Across categories it is the other way round, and the first category wins.
    QTest::newRow("franc: the last of four") << "franc" << 8030;
    QTest::newRow("francs") << "francs" << 8030;
    QTest::newRow("koruna") << "koruna" << 8020;
    QTest::newRow("korunas") << "korunas" << 8020;
    QTest::newRow("lira") << "lira" << 8034;
    // Singular and plural are separate names, so a later currency can take one and leave the
    // other: "lira" leads to 8034 but "liras" to 8008.
    QTest::newRow("liras") << "liras" << 8008;
    QTest::newRow("koruny") << "koruny" << 8016;
    QTest::newRow("korun") << "korun" << 8016;
    QTest::newRow("pound") << "pound" << 8023;
    QTest::newRow("pounds") << "pounds" << 8023;
    QTest::newRow("Irish pound") << "Irish pound" << 8007;
    QTest::newRow("country of ATS") << "Austria" << 8001;
    QTest::newRow("country of USD") << "United States" << 8017;
    QTest::newRow("country of GBP") << "United Kingdom" << 8023;
    QTest::newRow("country of ZAR") << "South Africa" << 8049;
    QTest::newRow("currency name") << "Swiss Franc" << 8030;
    QTest::newRow("code of a legacy currency") << "DEM" << 8006;
    QTest::newRow("wrong case") << "usd" << -1;
    QTest::newRow("no empty synonym") << "" << -1;
    QTest::newRow("unknown code") << "XXX" << -1;
}

void CurrencyTest::synonyms()
{
    QFETCH(QString, name);
    QFETCH(int, unitId);

    Converter converter;
    const UnitPtr unit = converter.category(8)->unit(name);
    if (unitId == -1) {
        // A category answers an unknown name with null, whereas the converter answers with the
        // invalid unit. Code that asks a category directly needs the null check.
        QVERIFY2(!unit, qPrintable(name));
    } else {
        QVERIFY2(unit, qPrintable(name));
        QCOMPARE(unit->id(), unitId);
    }
}

void CurrencyTest::poundAcrossCategories()
{
    Converter converter;
    // Mass is category 5 and currency is category 8, so a bare "pound" is the unit of mass. The
    // code GBP reaches the currency from outside its category.
    QCOMPARE(converter.unit(QStringLiteral("pound"))->id(), 4023);
    QCOMPARE(converter.unit(QStringLiteral("pounds"))->id(), 4023);
    QCOMPARE(converter.categoryForUnit(QStringLiteral("pound"))->id(), 5);
    QCOMPARE(converter.unit(QStringLiteral("GBP"))->id(), 8023);
    QCOMPARE(converter.categoryForUnit(QStringLiteral("EUR"))->id(), 8);
}

void CurrencyTest::texts()
{
    Converter converter;
    UnitCategory *currency = converter.category(8);
    QCOMPARE(currency->description(), QStringLiteral("From ECB"));
    QCOMPARE(currency->url().path(), QStringLiteral("/stats/exchange/eurofxref/html/index.en.html"));
    QCOMPARE(QString::fromUtf8(currency->symbolStringFormat().context()),
             QStringLiteral("%1 value, %2 unit symbol (currency)"));
    QCOMPARE(Value(1, QStringLiteral("EUR")).toSymbolString(), QStringLiteral("1 EUR"));
    QCOMPARE(Value(1, QStringLiteral("EUR")).toString(), QStringLiteral("1 euro"));
    QCOMPARE(Value(2, QStringLiteral("EUR")).toString(), QStringLiteral("2 euros"));
    // A fraction takes its own form: 2.5 gives "litas" like 1 does, while the whole number 2 gives
    // "litai".
    QCOMPARE(Value(2.5, QStringLiteral("LTL")).toString(), QStringLiteral("2.5 litas"));
    QCOMPARE(Value(2, QStringLiteral("LTL")).toString(), QStringLiteral("2 litai"));
    QCOMPARE(Value(1, QStringLiteral("LTL")).toString(), QStringLiteral("1 litas"));
    QCOMPARE(Value(2, QStringLiteral("ITL")).toString(), QStringLiteral("2 Italian lira"));
    QCOMPARE(currency->unit(8017)->description(), QStringLiteral("US Dollar"));
    // Split at slashes, the scheme, an empty part and the host are sections 0 to 2, so section 3
    // onwards is the path without its leading slash.
    QCOMPARE(QString::fromLatin1(currencyFeedUrl).section(QLatin1Char('/'), 3),
             QStringLiteral("stats/eurofxref/eurofxref-daily.xml"));
    QVERIFY2(QString::fromLatin1(currencyFeedUrl).startsWith(QLatin1String("https://")),
             qPrintable(QString::fromLatin1(currencyFeedUrl)));
}

void CurrencyTest::cacheLocation()
{
    Currency currency;
    QString dataHome = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    // An unset or empty XDG_DATA_HOME means .local/share in the home folder, as the XDG base
    // directory rules say.
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    QCOMPARE(currency.cachePath(), QDir(dataHome).filePath(QStringLiteral("mensura/currency.xml")));
    QVERIFY(QFileInfo(QFileInfo(currency.cachePath()).path()).isDir());
    // Nothing has been converted yet, so no feed has been read: building the object does not load
    // the rates.
    QVERIFY(currency.ratesPending());
}

void CurrencyTest::offlineWithoutCache_data()
{
    QTest::addColumn<int>("status");
    // These three states count as offline. States 0 and 4 count as online, see
    // failingDownloadIsTriedAgain_data().
    QTest::newRow("unconnected") << 1;
    QTest::newRow("disconnecting") << 2;
    QTest::newRow("connecting") << 3;
}

void CurrencyTest::offlineWithoutCache()
{
    QFETCH(int, status);

    setFakeClient("exit 1");
    Stratum::NetworkingTesting::setStatus(status);
    Currency currency;
    const Value usd = convert(currency, 1, "USD", "EUR");
    QVERIFY2(!usd.isValid(), "a currency without a rate must not convert");
    QCOMPARE(usd.number(), 0.0);
    QVERIFY(!convert(currency, 1, "EUR", "USD").isValid());
    // The fake client would have logged even a failing call, so an empty log shows that no
    // download was attempted.
    QCOMPARE(invocations(), QStringList());
    QCOMPARE(cacheFolderEntries(), QStringList());
    // The fixed rates still work.
    VEXA_COMPARE_EXACT(convert(currency, 1, "BEF", "LUF").number(), 1.0);
}

void CurrencyTest::failingDownloadIsTriedAgain_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("unknown counts as online") << 0;
    QTest::newRow("connected") << 4;
}

void CurrencyTest::failingDownloadIsTriedAgain()
{
    QFETCH(int, status);

    setFakeClient("exit 1");
    Stratum::NetworkingTesting::setStatus(status);
    Currency currency;
    QVERIFY(!convert(currency, 1, "USD", "EUR").isValid());
    // A fixed rate converts without a download in between.
    QVERIFY(convert(currency, 1, "EUR", "DEM").isValid());
    QCOMPARE(invocations().size(), 1);
    // There is no pause after a failure: the next conversion that needs a daily rate starts the
    // client again, which makes two calls in all.
    QVERIFY(!convert(currency, 1, "EUR", "USD").isValid());
    const QStringList calls = invocations();
    QCOMPARE(calls.size(), 2);
    // Undoes the log format of writeFakeClient(): the operation, one option, the source address
    // and the target file.
    const QStringList arguments = calls.first().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QCOMPARE(arguments.size(), 4);
    QCOMPARE(arguments.at(0), QStringLiteral("copy"));
    QCOMPARE(arguments.at(1), QStringLiteral("--noninteractive"));
    QCOMPARE(arguments.at(2), m_server.url(QStringLiteral("/stats/eurofxref/eurofxref-daily.xml")).toString());
    // The download goes beside the cache, never straight into it.
    QCOMPARE(QFileInfo(arguments.at(3)).path(), QFileInfo(m_cachePath).path());
    QVERIFY2(arguments.at(3) != m_cachePath, qPrintable(arguments.at(3)));
    // A failed download must leave nothing behind, neither a cache nor its temporary file.
    QVERIFY2(cacheFolderEntries().isEmpty(), qPrintable(cacheFolderEntries().join(QLatin1Char(' '))));
    QVERIFY(currency.ratesPending());
}

void CurrencyTest::download()
{
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    Currency currency;
    const int before = m_server.requestCount("/stats/eurofxref/eurofxref-daily.xml");
    const Value dollars = convert(currency, 10, "EUR", "USD");
    QVERIFY2(dollars.isValid(), "the rates were not applied");
    // The feed's rate 1.25 gives the factor 1 / 1.25 = 0.8, and 10 * 1.0 / 0.8 = 12.5.
    VEXA_COMPARE_EXACT(dollars.number(), 12.5);
    VEXA_COMPARE_EXACT(currency.unit(QStringLiteral("USD"))->multiplier(), 0.8);
    VEXA_COMPARE_EXACT(convert(currency, 10, "USD", "EUR").number(), 8.0);
    // Two conversions have run but one request was made: the second uses the rates already read.
    QCOMPARE(m_server.requestCount("/stats/eurofxref/eurofxref-daily.xml"), before + 1);
    QVERIFY(!currency.ratesPending());
    // The cache holds the served bytes unchanged, and the next check shows that the temporary file
    // is gone.
    QCOMPARE(VexaTest::readFile(m_cachePath), m_usdFeed);
    QCOMPARE(cacheFolderEntries(), QStringList{QStringLiteral("currency.xml")});

    // Every other unit keeps its factor.
    VEXA_COMPARE_EXACT(currency.unit(QStringLiteral("JPY"))->multiplier(), placeholder);
    VEXA_COMPARE_EXACT(currency.unit(QStringLiteral("DEM"))->multiplier(), 0.511292);
    VEXA_COMPARE_EXACT(currency.unit(QStringLiteral("EUR"))->multiplier(), 1.0);
    // A feed that does not name a currency leaves it without a rate, and converting it stays
    // invalid although a feed was read.
    QVERIFY(!convert(currency, 1, "JPY", "EUR").isValid());

    QVERIFY(currency.hasRate(currency.unit(QStringLiteral("USD"))));
    QVERIFY(currency.hasRate(currency.unit(QStringLiteral("DEM"))));
    QVERIFY(currency.hasRate(currency.unit(QStringLiteral("EUR"))));
    QVERIFY(!currency.hasRate(currency.unit(QStringLiteral("JPY"))));
    QVERIFY(!currency.hasRate(UnitPtr()));
    Currency other;
    // Both euros have id 8000, so hasRate() must go by the unit object or its category and not by
    // the id.
    QVERIFY2(!currency.hasRate(other.unit(QStringLiteral("EUR"))), "a unit of another category");
}

void CurrencyTest::ownClientBeforePath_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("decoy");

    QTest::newRow("an ordinary PATH without the build's folder") << QByteArray("/usr/bin:/bin") << false;
    QTest::newRow("another conduitclient earlier on PATH") << QByteArray("/usr/bin:/bin") << true;
    QTest::newRow("an empty PATH") << QByteArray() << false;
}

// The copy client is the system's own, found in its program folder (the
// build's bin folder here), whatever PATH holds.
void CurrencyTest::ownClientBeforePath()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, decoy);

    if (decoy) {
        // The decoy fails and logs. If it were picked, the dollars would be invalid and the log
        // would not be empty.
        const QString script = writeFakeClient("exit 1");
        QVERIFY2(!script.isEmpty(), "the fake download program could not be written");
        // The decoy's folder goes in front, so a plain search through PATH would find it first.
        path = QFile::encodeName(QFileInfo(script).path()) + (path.isEmpty() ? QByteArray() : ':' + path);
    }
    qputenv("PATH", path);
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    Currency currency;
    const int before = m_server.requestCount("/stats/eurofxref/eurofxref-daily.xml");
    const Value dollars = convert(currency, 10, "EUR", "USD");
    // Restored before the checks, because a failing check leaves the function at once.
    qputenv("PATH", m_originalPath);
    QCOMPARE(m_server.requestCount("/stats/eurofxref/eurofxref-daily.xml"), before + 1);
    QVERIFY2(dollars.isValid(), "the downloaded rates were not applied");
    VEXA_COMPARE_EXACT(dollars.number(), 12.5);
    QCOMPARE(invocations(), QStringList());
    QCOMPARE(VexaTest::readFile(m_cachePath), m_usdFeed);
}

void CurrencyTest::failedDownloadKeepsTheCache_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("realClient");
    QTest::addColumn<QByteArray>("fakeBody");

    QTest::newRow("404") << 404 << true << QByteArray();
    QTest::newRow("500") << 500 << true << QByteArray();
    // Stands for a download cut off in the middle: part of a feed is in the target file and the
    // exit code tells of the failure. The cache must not receive that part.
    QTest::newRow("program exits with 3 after writing half a file")
        << 200 << false << QByteArray("printf '<gesmes:Env' > \"$4\"\nexit 3");
}

void CurrencyTest::failedDownloadKeepsTheCache()
{
    QFETCH(int, status);
    QFETCH(bool, realClient);
    QFETCH(QByteArray, fakeBody);

    m_server.setResource("/stats/eurofxref/eurofxref-daily.xml", "no feed here", status);
    if (!realClient)
        setFakeClient(fakeBody);
    const QByteArray stale = feedWith("<Cube currency='USD' rate='2'/>");
    // Three days exceed the limit of 86400 seconds, so the conversion tries a download first.
    QVERIFY(writeCache(stale, 3 * 86400));
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);

    Currency currency;
    const int before = m_server.requestCount("/stats/eurofxref/eurofxref-daily.xml");
    // The download fails; the rates of the stale cache are still read.
    VEXA_COMPARE_EXACT(convert(currency, 10, "EUR", "USD").number(), 20.0);
    // The file is still the planted one byte for byte. Its rate 2 gave the factor 0.5 and so 10 /
    // 0.5 = 20 dollars above.
    QCOMPARE(VexaTest::readFile(m_cachePath), stale);
    QCOMPARE(cacheFolderEntries(), QStringList{QStringLiteral("currency.xml")});
    // Still stale: the next conversion tries again.
    VEXA_COMPARE_EXACT(convert(currency, 10, "EUR", "USD").number(), 20.0);
    // Each conversion made one attempt. The server sees those of the real client, the log those of
    // the fake one.
    if (realClient)
        QCOMPARE(m_server.requestCount("/stats/eurofxref/eurofxref-daily.xml"), before + 2);
    else
        QCOMPARE(invocations().size(), 2);
    QCOMPARE(VexaTest::readFile(m_cachePath), stale);
}

void CurrencyTest::freshness_data()
{
    QTest::addColumn<qint64>("age");
    QTest::addColumn<bool>("downloads");

    // The limit is one day and includes its last second; one second more makes the cache stale.
    QTest::newRow("86400 seconds old is fresh") << qint64(86400) << false;
    QTest::newRow("86401 seconds old is stale") << qint64(86401) << true;
    QTest::newRow("a minute old") << qint64(60) << false;
    // A modification time ahead of the clock gives a negative age, which counts as fresh and
    // causes no download.
    QTest::newRow("modified in the future") << qint64(-7200) << false;
    QTest::newRow("a year old") << qint64(365 * 86400) << true;
}

void CurrencyTest::freshness()
{
    QFETCH(qint64, age);
    QFETCH(bool, downloads);

    setFakeClient("exit 1");
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    Currency currency;
    // Start right after a second has begun, so that the age in whole seconds
    // cannot tick over between setting the time and the test of it.
    while (QDateTime::currentMSecsSinceEpoch() % 1000 > 300 || QDateTime::currentMSecsSinceEpoch() % 1000 < 20)
        QThread::msleep(5);
    // Written after the wait above: if a second boundary passed in between, the row with 86400
    // would be read as 86401 and counted as stale.
    QVERIFY(writeCache(feedWith("<Cube currency='USD' rate='1.25'/>"), age));
    // Holds for stale rows too, since the fake client fails and the old cache is read anyway: 10 *
    // 0.8 = 8.
    VEXA_COMPARE_EXACT(convert(currency, 10, "USD", "EUR").number(), 8.0);
    QCOMPARE(invocations().size(), downloads ? 1 : 0);
}

void CurrencyTest::freshCacheIsParsedOnce()
{
    setFakeClient("exit 1");
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    QVERIFY(writeCache(feedWith("<Cube currency='USD' rate='1.25'/>"), 10));
    Currency currency;
    QVERIFY(currency.ratesPending());
    VEXA_COMPARE_EXACT(convert(currency, 10, "USD", "EUR").number(), 8.0);
    QVERIFY(!currency.ratesPending());
    // Changes the file behind the object's back. A second reading would give 10 * 0.5 = 5, so the
    // 8 below shows that the rates in memory are used.
    QVERIFY(writeCache(feedWith("<Cube currency='USD' rate='2'/>"), 10));
    VEXA_COMPARE_EXACT(convert(currency, 10, "USD", "EUR").number(), 8.0);
    QCOMPARE(invocations(), QStringList());
}

void CurrencyTest::parse_data()
{
    QTest::addColumn<QByteArray>("cubes");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("factor");

    QTest::newRow("a rate") << QByteArray("<Cube currency='USD' rate='1.25'/>") << "USD" << 0.8;
    // The exponent form is read as 160, so the factor is 1 / 160 = 0.00625.
    QTest::newRow("exponent") << QByteArray("<Cube currency='JPY' rate='1.6e2'/>") << "JPY" << 1.0 / 160;
    QTest::newRow("nested deeper") << QByteArray("<x><Cube currency='USD' rate='2'/></x>") << "USD" << 0.5;
    // Elements are applied in order and the last one stays: 1 / 4 = 0.25, not 1 / 2.
    QTest::newRow("later element wins") << QByteArray("<Cube currency='USD' rate='2'/><Cube currency='USD' rate='4'/>")
                                        << "USD" << 0.25;
    QTest::newRow("Cube without currency")
        << QByteArray("<Cube rate='2'/><Cube time='x' rate='3'/>") << "USD" << placeholder;
    // The attribute is looked up like any unit name, so a synonym works as well as a code.
    QTest::newRow("a synonym as currency") << QByteArray("<Cube currency='euro' rate='2'/>") << "EUR" << 0.5;
    // The euro's factor is not protected. At 0.25 it enters every conversion from or to the euro,
    // which is why parse() multiplies by the current factor and not by 1.
    QTest::newRow("the euro itself") << QByteArray("<Cube currency='EUR' rate='4'/>") << "EUR" << 0.25;
    QTest::newRow("a fixed rate overwritten") << QByteArray("<Cube currency='DEM' rate='2'/>") << "DEM" << 0.5;
    QTest::newRow("unknown code") << QByteArray("<Cube currency='XXX' rate='2'/>") << "USD" << placeholder;
    QTest::newRow("prefixed element") << QByteArray("<gesmes:Cube currency='USD' rate='2'/>") << "USD" << placeholder;
    QTest::newRow("missing rate") << QByteArray("<Cube currency='USD'/>") << "USD" << placeholder;
    QTest::newRow("empty rate") << QByteArray("<Cube currency='USD' rate=''/>") << "USD" << placeholder;
    QTest::newRow("rate abc") << QByteArray("<Cube currency='USD' rate='abc'/>") << "USD" << placeholder;
    QTest::newRow("rate 0") << QByteArray("<Cube currency='USD' rate='0'/>") << "USD" << placeholder;
    QTest::newRow("rate -1.5") << QByteArray("<Cube currency='USD' rate='-1.5'/>") << "USD" << placeholder;
    // Qt's number parsing accepts "inf" and "nan", so a successful parse is not enough; the value
    // must also be finite and above zero.
    QTest::newRow("rate inf") << QByteArray("<Cube currency='USD' rate='inf'/>") << "USD" << placeholder;
    QTest::newRow("rate nan") << QByteArray("<Cube currency='USD' rate='nan'/>") << "USD" << placeholder;
    QTest::newRow("decimal comma") << QByteArray("<Cube currency='USD' rate='1,25'/>") << "USD" << placeholder;
    // A rejected rate leaves the old factor in place and does not reset it to the placeholder.
    QTest::newRow("bad rate keeps a fixed factor")
        << QByteArray("<Cube currency='DEM' rate='0'/>") << "DEM" << 0.511292;
    QTest::newRow("bad element, good element")
        << QByteArray("<Cube currency='USD' rate='x'/><Cube currency='USD' rate='1.25'/>") << "USD" << 0.8;
}

void CurrencyTest::parse()
{
    QFETCH(QByteArray, cubes);
    QFETCH(QString, code);
    QFETCH(double, factor);

    QVERIFY(writeCache(feedWith(cubes), 10));
    Currency currency;
    // The conversion is what makes the feed be read; the factors checked below would be the
    // starting ones without it.
    const Value result = currency.convert(Value(1, currency.unit(QStringLiteral("EUR"))), currency.unit(code));
    QVERIFY(!currency.ratesPending());
    VEXA_COMPARE_EXACT(currency.unit(code)->multiplier(), factor);
    QCOMPARE(result.isValid(), factor != placeholder);
    if (factor != placeholder)
        VEXA_COMPARE_EXACT(result.number(), 1.0 * currency.unit(QStringLiteral("EUR"))->multiplier() / factor);
    // No factor ever becomes infinite, zero or negative.
    for (const UnitPtr &unit : currency.units()) {
        // The placeholder 1e99 is finite and positive, so currencies without a rate pass this
        // check too.
        const double f = unit->multiplier();
        QVERIFY2(std::isfinite(f) && f > 0, qPrintable(unit->symbol()));
    }
}

void CurrencyTest::extremeRates_data()
{
    QTest::addColumn<QByteArray>("rate");
    QTest::addColumn<bool>("taken");

    // 1 / 1e-99 is the very factor that marks a currency without a rate.
    QTest::newRow("1e-99") << QByteArray("1e-99") << true;
    QTest::newRow("1e99") << QByteArray("1e99") << true;
    QTest::newRow("smallest normal number") << QByteArray("2.2250738585072014e-308") << true;
    // The reciprocal, about 5.6e-309, lies below the smallest normal number but is still above
    // zero, so the rate is usable.
    QTest::newRow("largest number") << QByteArray("1.7976931348623157e308") << true;
    // Its reciprocal passes the largest number.
    QTest::newRow("smallest subnormal number") << QByteArray("4.9406564584124654e-324") << false;
    // The text is too small for a double and is read as 0, which is refused like a rate of 0.
    QTest::newRow("0 by underflow") << QByteArray("1e-400") << false;
}

void CurrencyTest::extremeRates()
{
    QFETCH(QByteArray, rate);
    QFETCH(bool, taken);

    QVERIFY(writeCache(feedWith("<Cube currency='USD' rate='" + rate + "'/>"), 10));
    Currency currency;
    const Value result = convert(currency, 1, "EUR", "USD");
    QVERIFY(!currency.ratesPending());
    const UnitPtr usd = currency.unit(QStringLiteral("USD"));
    // For the rate 1e-99 the factor equals the placeholder, and this check shows that the rate
    // still counts as present.
    QCOMPARE(currency.hasRate(usd), taken);
    QCOMPARE(result.isValid(), taken);
    if (!taken) {
        VEXA_COMPARE_EXACT(usd->multiplier(), placeholder);
        return;
    }
    const double expected = 1.0 / rate.toDouble();
    VEXA_COMPARE_EXACT(usd->multiplier(), expected);
    // Written as 1 / expected and not as the rate itself, because taking the reciprocal twice may
    // round to a neighbouring number.
    VEXA_COMPARE_EXACT(result.number(), 1.0 / expected);
    // The other way round as well.
    const Value back = convert(currency, 1, "USD", "EUR");
    QVERIFY(back.isValid());
    VEXA_COMPARE_EXACT(back.number(), expected);
}

void CurrencyTest::damagedCacheIsReadAgain_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("empty") << QByteArray();
    // The first 150 bytes end inside the start tag of the envelope, before any rate.
    QTest::newRow("truncated") << feedWith("<Cube currency='USD' rate='2'/>").left(150);
    // The length is given because the data begins with a zero byte, which would otherwise end the
    // string at once.
    QTest::newRow("binary") << QByteArray("\x00\xff\x13\x37<Cube", 9);
    QTest::newRow("no XML at all") << QByteArray("USD 1.25\n");
    // The rate itself is well formed and sits at the bottom of the nesting, so it would be taken
    // if the depth were not limited.
    QTest::newRow("rates below 100,000 nested elements") << QByteArray(
        "<r>" + HostileXml::deepNesting(100000).replace("<a></a>", "<a><Cube currency='USD' rate='2'/></a>") + "</r>");
    QTest::newRow("quadratic entity blow-up") << HostileXml::quadraticBlowup("Cube");
    QTest::newRow("billion laughs") << HostileXml::billionLaughs("Cube");
    // A correct feed padded with spaces: its size alone is the reason to refuse it.
    QTest::newRow("17 MB where a few kilobytes are expected")
        << feedWith("<Cube currency='USD' rate='2'/>" + QByteArray(17 * 1024 * 1024, ' '));
}

void CurrencyTest::damagedCacheIsReadAgain()
{
    QFETCH(QByteArray, content);

    QVERIFY(writeCache(content, 10));
    Currency currency;
    QVERIFY(!convert(currency, 1, "USD", "EUR").isValid());
    // A file that cannot be read leaves the rates pending, so the next conversion looks at the
    // cache again instead of settling for no rates.
    QVERIFY(currency.ratesPending());
    VEXA_COMPARE_EXACT(currency.unit(QStringLiteral("USD"))->multiplier(), placeholder);
    VEXA_COMPARE_EXACT(currency.unit(QStringLiteral("DEM"))->multiplier(), 0.511292);

    // The same object must recover once the file is good, without being built anew.
    QVERIFY(writeCache(feedWith("<Cube currency='USD' rate='1.25'/>"), 10));
    VEXA_COMPARE_EXACT(convert(currency, 10, "USD", "EUR").number(), 8.0);
    QVERIFY(!currency.ratesPending());
}

void CurrencyTest::convertingToNullUnitStillRefreshes()
{
    setFakeClient("exit 1");
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    Currency currency;
    const Value result = currency.convert(Value(1, currency.unit(QStringLiteral("EUR"))), UnitPtr());
    QVERIFY(!result.isValid());
    // The euro has a fixed rate but a null target has none, so the pair is not treated as fixed
    // and a download is tried before the conversion fails.
    QCOMPARE(invocations().size(), 1);
}

void CurrencyTest::missingProgram()
{
    // A client that is found nowhere, neither in the program folder nor on
    // PATH: the download fails and is tried again at the next conversion.
    qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("fake"))) + ":/usr/bin:/bin");
    // An earlier test may have left its script here, and this folder is on PATH now.
    QFile::remove(m_dir.filePath(QStringLiteral("fake/conduitclient")));
    Currency::setCopyProgramForTesting(QStringLiteral("no-such-copy-client"));
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    Currency currency;
    QVERIFY(!convert(currency, 1, "USD", "EUR").isValid());
    VEXA_COMPARE_EXACT(convert(currency, 1, "BEF", "LUF").number(), 1.0);
    QVERIFY(!convert(currency, 1, "EUR", "USD").isValid());
    QCOMPARE(cacheFolderEntries(), QStringList());
    QVERIFY(currency.ratesPending());
    QVERIFY(!currency.hasRate(currency.unit(QStringLiteral("USD"))));
    QMutexLocker lock(&messagesMutex);
    // No program runs, so the log cannot count the attempts; this message, written once per
    // attempt, does. The fixed conversion in between adds none.
    QCOMPARE(capturedMessages.count(QStringLiteral("Removed previous cache: false")), 2);
}

void CurrencyTest::hungProgramIsKilled()
{
    // With exec the sleep replaces the shell, so killing the client ends the sleep itself and
    // leaves no child behind.
    setFakeClient("exec sleep 120");
    Currency::setDownloadTimeLimitForTesting(500);
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    // Five days old, so a download is due; once the client is killed, these rates are still read
    // and give 8.
    QVERIFY(writeCache(feedWith("<Cube currency='USD' rate='1.25'/>"), 5 * 86400));
    Currency currency;
    const Value result = convert(currency, 10, "USD", "EUR");
    // init() does not reset the limit, so it is put back before the first check that could leave
    // the function.
    Currency::setDownloadTimeLimitForTesting(20000);
    VEXA_COMPARE_EXACT(result.number(), 8.0);
    QCOMPARE(invocations().size(), 1);
    QCOMPARE(cacheFolderEntries(), QStringList{QStringLiteral("currency.xml")});
}

void CurrencyTest::threadsWaitForTheDownload()
{
    const QByteArray fixture = QFile::encodeName(VEXA_DATA("eurofxref-usd.xml"));
    // The pause keeps the download running long enough for the second thread to arrive while it is
    // under way.
    setFakeClient("sleep 1\ncp '" + fixture + "' \"$4\"\nexit 0");
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    Currency currency;
    // Each thread writes its own variable and the checks come after both joins, so no lock is
    // needed here.
    double first = 0;
    double second = 0;
    std::thread a([&] { first = convert(currency, 10, "USD", "EUR").number(); });
    std::thread b([&] { second = convert(currency, 10, "EUR", "USD").number(); });
    a.join();
    b.join();
    VEXA_COMPARE_EXACT(first, 8.0);
    VEXA_COMPARE_EXACT(second, 12.5);
    // One download serves both threads: the later one waits and then finds the rates in place.
    QCOMPARE(invocations().size(), 1);
}

void CurrencyTest::unwritableDataFolder()
{
    setFakeClient("exit 0");
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    Currency currency;
    // A file where the cache folder should be: nothing can be written there.
    const QString folder = QFileInfo(m_cachePath).path();
    // The object was built while the folder still existed, so the folder disappears between
    // construction and the first conversion.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(VexaTest::writeFile(folder, "in the way"));
    QVERIFY(!convert(currency, 1, "USD", "EUR").isValid());
    VEXA_COMPARE_EXACT(convert(currency, 1, "EUR", "DEM").number(), 1 / 0.511292);
    // The client is not even started when its target folder cannot be used, although this one
    // would report success.
    QCOMPARE(invocations(), QStringList());
    QCOMPARE(VexaTest::readFile(folder), QByteArray("in the way"));
    // The folder is put back for the tests that follow; init() repairs it as well if a check above
    // fails first.
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().mkpath(folder));
}

void CurrencyTest::debugMessages()
{
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    const QString feed = m_server.url(QStringLiteral("/stats/eurofxref/eurofxref-daily.xml")).toString();
    {
        // Each object has its own scope, so the second one starts without rates and has to look at
        // the cache itself.
        Currency currency;
        QVERIFY(convert(currency, 1, "USD", "EUR").isValid());
    }
    QVERIFY(writeCache(feedWith("<Cube currency='USD' rate='2'/>"), 2 * 86400));
    {
        Currency currency;
        // The stale file says 2, which would give 5; 8 shows that the downloaded rate 1.25
        // replaced it.
        VEXA_COMPARE_EXACT(convert(currency, 10, "USD", "EUR").number(), 8.0);
    }
    QMutexLocker lock(&messagesMutex);
    // Each attempt logs two lines in this order. The first finds no cache to remove and says
    // false, the second replaces the stale file and says true.
    const QStringList expected = {
        QStringLiteral("Getting currency info from net: ") + feed,
        QStringLiteral("Removed previous cache: false"),
        QStringLiteral("Getting currency info from net: ") + feed,
        QStringLiteral("Removed previous cache: true"),
    };
    QCOMPARE(capturedMessages, expected);
}

QTEST_GUILESS_MAIN(CurrencyTest)
#include "currencytest.moc"
