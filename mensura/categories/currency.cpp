#include "currency.h"

#include "value.h"

#include <networking.h>
#include <vcurrencycode.h>
#include <vdebug.h>
#include <vglobal.h>
#include <vlocale.h>
#include <vprocess.h>
#include <vregularfile.h>
#include <vstandarddirs.h>
#include <vxmlreader.h>

#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <mutex>

#include <sys/stat.h>

namespace
{

// The daily rates file is a few kilobytes; anything near this is no rates file.
constexpr qint64 ratesMaximumSize = qint64(16) * 1024 * 1024;

}

using namespace Mensura;

const char currencyFeedUrl[] = "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml";

namespace
{
const int debugArea = 930;

// The factor of a currency whose rate has not been read yet. It is never
// used in a conversion: that would give a valid-looking wrong amount. Whether
// a rate has been read is kept on its own (a rate of 1e-99 in the feed gives
// this very factor), so the value only marks the rows of the table.
const double placeholderFactor = 1e99;

// A cache is fresh up to this many whole seconds after its last change.
const qint64 freshForSeconds = 86400;

// The id of the table's first unit, the euro; the others follow in order.
const int firstUnitId = 8000;

// A copy program that hangs would block every currency conversion of the
// process, since the lock is held while it runs.
const int defaultDownloadTimeLimit = 30000;

struct CurrencyRow {
    const char *code;
    double factor;
    const char *contextName; // the start of the synonyms' translator context
    const char *synonyms;
    const char *sign;
    const char *singular;
    const char *plural;
};

// In construction order: ids 8000 and on. Euros per unit; the legacy
// currencies keep the rates they were fixed at.
const CurrencyRow currencyRows[] = {
    {"EUR", 1.0, "EUR Euro", "euro;euros", "\u20ac", "%1 euro", "%1 euros"},
    {"ATS", 0.0726728, "ATS Austrian Schilling", "schilling;schillings", nullptr, "%1 schilling", "%1 schillings"},
    {"BEF", 0.0247894, "BEF Belgian Franc", "franc;francs", nullptr, "%1 Belgian franc", "%1 Belgian francs"},
    {"NLG", 0.45378, "NLG Netherlands Guilder", "guilder;guilders", nullptr, "%1 guilder", "%1 guilders"},
    {"FIM", 0.168188, "FIM Finnish Markka", "markka;markkas;markkaa", nullptr, "%1 markka", "%1 markkas"},
    {"FRF", 0.152449, "FRF French Franc", "franc;francs", nullptr, "%1 French franc", "%1 French francs"},
    {"DEM", 0.511292, "DEM German Mark", "mark;marks", nullptr, "%1 mark", "%1 marks"},
    {"IEP", 1.26974, "IEP Irish Pound", "Irish pound;Irish pounds", nullptr, "%1 Irish pound", "%1 Irish pounds"},
    {"ITL", 0.000516457, "ITL Italian Lira", "lira;liras", nullptr, "%1 Italian lira", "%1 Italian lira"},
    {"LUF", 0.0247894, "LUF Luxembourgish Franc", "franc;francs", nullptr, "%1 Luxembourgish franc",
     "%1 Luxembourgish francs"},
    {"PTE", 0.00498798, "PTE Portugeuse Escudo", "escudo;escudos", nullptr, "%1 escudo", "%1 escudos"},
    {"ESP", 0.00601012, "ESP Spanish Pesetas", "peseta;pesetas", nullptr, "%1 peseta", "%1 pesetas"},
    {"GRD", 0.0029347, "GRD Greek Drachma", "drachma;drachmas", nullptr, "%1 drachma", "%1 drachmas"},
    {"SIT", 0.00417293, "SIT Slovenian Tolar", "tolar;tolars;tolarjev", nullptr, "%1 tolar", "%1 tolars"},
    {"CYP", 1.7086, "CYP Cypriot Pound", "Cypriot pound;Cypriot pounds", nullptr, "%1 Cypriot pound",
     "%1 Cypriot pounds"},
    {"MTL", 2.32937, "MTL Maltese Lira", "Maltese lira", nullptr, "%1 Maltese lira", "%1 Maltese lira"},
    {"SKK", 0.0331939, "SKK Slovak Koruna", "koruna;korunas;koruny;korun", nullptr, "%1 Slovak koruna",
     "%1 Slovak korunas"},
    {"USD", placeholderFactor, "USD United States Dollars", "dollar;dollars", "$", "%1 United States dollar",
     "%1 United States dollars"},
    {"JPY", placeholderFactor, "JPY Japanese Yen", "yen", "\u00a5", "%1 yen", "%1 yen"},
    {"BGN", placeholderFactor, "BGN Bulgarian Lev", "lev;leva", nullptr, "%1 lev", "%1 leva"},
    {"CZK", placeholderFactor, "CZK Czech Koruna", "koruna;korunas", nullptr, "%1 Czech koruna", "%1 Czech korunas"},
    {"DKK", placeholderFactor, "DKK Danish Krone", "Danish krone;Danish kroner", nullptr, "%1 Danish krone",
     "%1 Danish kroner"},
    {"EEK", placeholderFactor, "EEK Estonian Kroon", "kroon;kroons;krooni", nullptr, "%1 kroon", "%1 kroons"},
    {"GBP", placeholderFactor, "GBP British Pound", "pound;pounds;pound sterling;pounds sterling", "\u00a3",
     "%1 pound sterling", "%1 pounds sterling"},
    {"HUF", placeholderFactor, "HUF hungarian Forint", "forint", nullptr, "%1 forint", "%1 forint"},
    {"LTL", placeholderFactor, "LTL Lithuanian Litas", "litas;litai;litu", nullptr, "%1 litas", "%1 litai"},
    {"LVL", placeholderFactor, "LVL Latvian Lats", "lats;lati", nullptr, "%1 lats", "%1 lati"},
    {"PLN", placeholderFactor, "PLN Polish Zloty", "zloty;zlotys;zloties", nullptr, "%1 zloty", "%1 zlotys"},
    {"RON", placeholderFactor, "RON Roumanian Leu", "leu;lei", nullptr, "%1 leu", "%1 lei"},
    {"SEK", placeholderFactor, "SEK Swedish Krona", "krona;kronor", nullptr, "%1 krona", "%1 kronor"},
    {"CHF", placeholderFactor, "CHF Swiss Francs", "franc;francs", nullptr, "%1 Swiss franc", "%1 Swiss francs"},
    {"NOK", placeholderFactor, "Norwegian Krone", "Norwegian krone;Norwegian kroner", nullptr, "%1 Norwegian krone",
     "%1 Norwegian kroner"},
    {"HRK", placeholderFactor, "HRK Croatian Kuna", "kuna;kune", nullptr, "%1 kuna", "%1 kune"},
    {"RUB", placeholderFactor, "RUB Russsian Ruble", "ruble;rubles;rouble;roubles", nullptr, "%1 ruble", "%1 rubles"},
    {"TRY", placeholderFactor, "TRY Turkish Lira", "lira", nullptr, "%1 Turkish lira", "%1 Turkish lira"},
    {"AUD", placeholderFactor, "AUD Australian Dollar", "Australian dollar;Australian dollars", nullptr,
     "%1 Australian dollar", "%1 Australian dollars"},
    {"BRL", placeholderFactor, "BRL Brazillian Real", "real;reais", nullptr, "%1 real", "%1 reais"},
    {"CAD", placeholderFactor, "Canadian Dollar", "Canadian dollar;Canadian dollars", nullptr, "%1 Canadian dollar",
     "%1 Canadian dollars"},
    {"CNY", placeholderFactor, "Chinese Yuan", "yuan", nullptr, "%1 yuan", "%1 yuan"},
    {"HKD", placeholderFactor, "Hong Kong Dollar", "Hong Kong dollar;Hong Kong dollars", nullptr, "%1 Hong Kong dollar",
     "%1 Hong Kong dollars"},
    {"IDR", placeholderFactor, "IDR Indonesian Rupiah", "rupiah;rupiahs", nullptr, "%1 rupiah", "%1 rupiahs"},
    {"INR", placeholderFactor, "INR Indian Rupee", "rupee;rupees", nullptr, "%1 rupee", "%1 rupees"},
    {"KRW", placeholderFactor, "KRW Korean Won", "won", nullptr, "%1 won", "%1 won"},
    {"MXN", placeholderFactor, "MXN Mexican Peso", "Mexican peso;Mexican pesos", nullptr, "%1 Mexican peso",
     "%1 Mexican pesos"},
    {"MYR", placeholderFactor, "MYR Malasian Ringgit", "ringgit;ringgits", nullptr, "%1 ringgit", "%1 ringgit"},
    {"NZD", placeholderFactor, "NZD New Zealand Dollar", "New Zealand dollar;New Zealand dollars", nullptr,
     "%1 New Zealand dollar", "%1 New Zealand dollars"},
    {"PHP", placeholderFactor, "PHP Philippine Peso", "Philippine peso;Philippine pesos", nullptr, "%1 Philippine peso",
     "%1 Philippine pesos"},
    {"SGD", placeholderFactor, "SGD Singapore Dollar", "Singapore dollar;Singapore dollars", nullptr,
     "%1 Singapore dollar", "%1 Singapore dollars"},
    {"THB", placeholderFactor, "THB Thai Baht", "baht", nullptr, "%1 baht", "%1 baht"},
    {"ZAR", placeholderFactor, "South African Rand", "rand", nullptr, "%1 rand", "%1 rand"},
};

// One lock for every currency conversion of the process: the freshness test,
// the download, the parse, the factor updates and the conversion that reads
// the factors all run under it.
std::mutex &currencyMutex()
{
    static std::mutex mutex;
    return mutex;
}

QString &feedUrlOverride()
{
    static QString url;
    return url;
}

QString &copyProgramOverride()
{
    static QString program;
    return program;
}

std::atomic<int> downloadTimeLimit{defaultDownloadTimeLimit};

// Whether the unit's factor is one of the fixed euro rates of the table (the
// euro and the currencies it replaced), which no feed ever changes.
// Units are numbered from firstUnitId in the table's order.
bool hasFixedRate(const UnitPtr &unit)
{
    if (!unit)
        return false;
    const int row = unit->id() - firstUnitId;
    return row >= 0 && row < int(std::size(currencyRows)) && currencyRows[row].factor != placeholderFactor;
}
}

Currency::Currency()
    : UnitCategory(8)
    , m_ratesPending(false)
    , m_cacheUnreadable(false)
    , m_cacheNotRegular(false)
{
    setName(ki18n("Currency").toString());
    setDescription(ki18n("From ECB").toString());
    setUrl(VUrl(QStringLiteral("https://www.ecb.europa.eu/stats/exchange/eurofxref/html/index.en.html")));
    setSymbolStringFormat(ki18nc("%1 value, %2 unit symbol (currency)", "%1 %2"));

    int id = firstUnitId;
    for (const CurrencyRow &row : currencyRows) {
        const QString code = QString::fromLatin1(row.code);
        const QString name = VCurrencyCode::currencyCodeToName(code, QString());
        const QByteArray context = QByteArray(row.contextName) + " - unit synonyms for matching user input";
        QString synonyms = ki18nc(context.constData(), row.synonyms).toString();
        synonyms += QLatin1Char(';') + code + QLatin1Char(';');
        if (row.sign)
            synonyms += QString::fromUtf8(row.sign) + QLatin1Char(';');
        if (id != firstUnitId)
            synonyms += VGlobal::locale()->countryCodeToName(code.left(2).toLower()) + QLatin1Char(';');
        synonyms += name;

        const char *real = code == QLatin1String("LTL") ? "%1 litas" : row.plural;
        const UnitPtr unit(new Unit(this, id, row.factor, code, name, synonyms, ki18nc("amount in units (real)", real),
                                    ki18ncp("amount in units (integer)", row.singular, row.plural)));
        if (id == firstUnitId)
            setDefaultUnit(unit);
        ++id;
    }

    setMostCommonUnits({8000, 8017, 8018, 8023, 8037});

    for (const CurrencyRow &row : currencyRows)
        m_rateKnown.push_back(row.factor != placeholderFactor);

    m_cachePath = VStandardDirs::locateLocal("data", QStringLiteral("mensura/currency.xml"), VGlobal::mainComponent());
    m_ratesPending = true;
}

Currency::~Currency() = default;

QString Currency::cachePath() const
{
    return m_cachePath;
}

bool Currency::ratesPending() const
{
    const std::lock_guard<std::mutex> locker(currencyMutex());
    return m_ratesPending;
}

bool Currency::cacheUnreadable() const
{
    const std::lock_guard<std::mutex> locker(currencyMutex());
    return m_ratesPending && m_cacheUnreadable;
}

bool Currency::cacheNotRegular() const
{
    const std::lock_guard<std::mutex> locker(currencyMutex());
    return m_ratesPending && m_cacheNotRegular;
}

void Currency::setFeedUrlForTesting(const QString &url)
{
    const std::lock_guard<std::mutex> locker(currencyMutex());
    feedUrlOverride() = url;
}

void Currency::setCopyProgramForTesting(const QString &program)
{
    const std::lock_guard<std::mutex> locker(currencyMutex());
    copyProgramOverride() = program;
}

void Currency::setDownloadTimeLimitForTesting(int msecs)
{
    downloadTimeLimit.store(msecs > 0 ? msecs : defaultDownloadTimeLimit);
}

QString Currency::feedUrl() const
{
    const QString &url = feedUrlOverride();
    return url.isEmpty() ? QString::fromLatin1(currencyFeedUrl) : url;
}

bool Currency::hasRate(const UnitPtr &unit) const
{
    const std::lock_guard<std::mutex> locker(currencyMutex());
    return unit && unit->category() == this && rateKnown(unit);
}

bool Currency::rateKnown(const UnitPtr &unit) const
{
    if (!unit || unit->category() != this)
        return true;
    const int row = unit->id() - firstUnitId;
    return row < 0 || row >= int(m_rateKnown.size()) || m_rateKnown[size_t(row)];
}

Value Currency::convert(const Value &value, UnitPtr to)
{
    const std::lock_guard<std::mutex> locker(currencyMutex());

    // Between two fixed rates there is nothing to download: such a
    // conversion works offline and never waits for the network. Rates a
    // cache already holds still apply, as for any other conversion.
    const bool needsFeed = !hasFixedRate(value.unit()) || !hasFixedRate(to);
    if (needsFeed && !cacheIsFresh()) {
        const Stratum::Networking::Status status = Stratum::Networking::status();
        if (status == Stratum::Networking::Unknown || status == Stratum::Networking::Connected)
            download();
    }
    if (m_ratesPending)
        applyRates();

    if (!to)
        return Value();
    if (!rateKnown(value.unit()) || !rateKnown(to))
        return Value();
    return UnitCategory::convert(value, to);
}

bool Currency::cacheIsFresh() const
{
    // One status query of the file per conversion, no time-zone work.
    struct stat info;
    if (m_cachePath.isEmpty() || ::stat(QFile::encodeName(m_cachePath).constData(), &info) != 0)
        return false;
    // What is no regular file (a FIFO, a device, a folder) is no cache of
    // ours: never replaced by a download, nor read.
    if (!S_ISREG(info.st_mode))
        return true;
    const qint64 modified = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    const qint64 age = (QDateTime::currentMSecsSinceEpoch() - modified) / 1000;
    // A modification time in the future counts as fresh as well.
    return age <= freshForSeconds;
}

void Currency::download()
{
    const QString url = feedUrl();
    vDebug(debugArea).noquote() << "Getting currency info from net:" << url;

    // The feed goes to a new file beside the cache, which replaces the cache
    // only once the copy has succeeded: a failed download keeps the last good
    // rates, and no reader ever sees a half-written cache.
    bool replaced = false;
    if (!m_cachePath.isEmpty()) {
        QTemporaryFile partial(m_cachePath + QStringLiteral(".XXXXXX"));
        if (partial.open()) {
            partial.close();
            const QStringList arguments = {QStringLiteral("copy"), QStringLiteral("--noninteractive"), url,
                                           partial.fileName()};
            // The platform's own copy client, from the system's program
            // folder before PATH; none found is a failed download.
            const QString &program = copyProgramOverride();
            const QString client = VStandardDirs::findExe(program.isEmpty() ? QStringLiteral("conduitclient")
                                                                            : program);
            const int exitCode = client.isEmpty() ? -2 : VProcess::execute(client, arguments, downloadTimeLimit.load());
            if (exitCode == 0) {
                const bool hadCache = QFileInfo::exists(m_cachePath);
                if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                                QFile::encodeName(m_cachePath).constData())
                    == 0) {
                    partial.setAutoRemove(false);
                    replaced = hadCache;
                    m_ratesPending = true;
                }
            }
        }
    }
    vDebug(debugArea).noquote() << "Removed previous cache:" << (replaced ? "true" : "false");
}

void Currency::applyRates()
{
    QFile file(m_cachePath);
    // A cache that is there but cannot be used is told apart from a missing
    // one, so that a caller does not blame the download for it.
    m_cacheUnreadable = file.exists();
    m_cacheNotRegular = m_cacheUnreadable && !VRegularFile::isRegularFile(m_cachePath);
    // Opened without waiting: a FIFO would wait for a writer for ever.
    if (!VRegularFile::open(file))
        return;
    QDomDocument document;
    if (!VXmlReader(ratesMaximumSize).read(&document, &file))
        return;
    m_cacheUnreadable = false;

    const QDomNodeList cubes = document.elementsByTagName(QStringLiteral("Cube"));
    for (int i = 0; i < cubes.count(); ++i) {
        const QDomElement cube = cubes.at(i).toElement();
        if (!cube.hasAttribute(QStringLiteral("currency")))
            continue;
        const UnitPtr currency = unit(cube.attribute(QStringLiteral("currency")));
        if (!currency)
            continue;
        // Units of the currency per euro. A rate that is missing, no number,
        // not finite or not above 0 would give a factor of infinity or below
        // zero: such an element is skipped.
        // A rate so small that its reciprocal is no finite number is skipped
        // as well.
        bool ok = false;
        const double rate = cube.attribute(QStringLiteral("rate")).toDouble(&ok);
        if (!ok || !std::isfinite(rate) || rate <= 0.0 || !std::isfinite(1.0 / rate))
            continue;
        currency->setMultiplier(1.0 / rate);
        const int row = currency->id() - firstUnitId;
        if (row >= 0 && row < int(m_rateKnown.size()))
            m_rateKnown[size_t(row)] = true;
    }
    m_ratesPending = false;
}
