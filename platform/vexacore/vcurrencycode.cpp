/*
 * Looks up a currency's English name in a constant table built into the code, scanning it from the
 * start until a code matches.
 */
#include "vcurrencycode.h"

namespace
{
// Both strings are literals, so entries own nothing and the table needs no construction at
// start-up. Keep them plain ASCII: the lookup reads both as Latin-1, so a multi-byte character
// would come out as several wrong ones.
struct CurrencyName {
    const char *code;
    const char *name;
};

// Ascending by code; the currencies of the euro reference rates and those
// the euro replaced.
const CurrencyName currencyNames[] = {
    {"ATS", "Austrian Schilling"}, {"AUD", "Australian Dollar"},  {"BEF", "Belgian Franc"},
    {"BGN", "Bulgarian Lev"},      {"BRL", "Brazilian Real"},     {"CAD", "Canadian Dollar"},
    {"CHF", "Swiss Franc"},        {"CNY", "Chinese Yuan"},       {"CYP", "Cypriot Pound"},
    {"CZK", "Czech Koruna"},       {"DEM", "German Mark"},        {"DKK", "Danish Krone"},
    {"EEK", "Estonian Kroon"},     {"ESP", "Spanish Peseta"},     {"EUR", "Euro"},
    {"FIM", "Finnish Markka"},     {"FRF", "French Franc"},       {"GBP", "British Pound"},
    {"GRD", "Greek Drachma"},      {"HKD", "Hong Kong Dollar"},   {"HRK", "Croatian Kuna"},
    {"HUF", "Hungarian Forint"},   {"IDR", "Indonesian Rupiah"},  {"IEP", "Irish Pound"},
    {"INR", "Indian Rupee"},       {"ITL", "Italian Lira"},       {"JPY", "Japanese Yen"},
    {"KRW", "South Korean Won"},   {"LTL", "Lithuanian Litas"},   {"LUF", "Luxembourgish Franc"},
    {"LVL", "Latvian Lats"},       {"MTL", "Maltese Lira"},       {"MXN", "Mexican Peso"},
    {"MYR", "Malaysian Ringgit"},  {"NLG", "Dutch Guilder"},      {"NOK", "Norwegian Krone"},
    {"NZD", "New Zealand Dollar"}, {"PHP", "Philippine Peso"},    {"PLN", "Polish Zloty"},
    {"PTE", "Portuguese Escudo"},  {"RON", "Romanian Leu"},       {"RUB", "Russian Ruble"},
    {"SEK", "Swedish Krona"},      {"SGD", "Singapore Dollar"},   {"SIT", "Slovenian Tolar"},
    {"SKK", "Slovak Koruna"},      {"THB", "Thai Baht"},          {"TRY", "Turkish Lira"},
    {"USD", "US Dollar"},          {"ZAR", "South African Rand"},
};
}

QString VCurrencyCode::currencyCodeToName(const QString &isoCurrencyCode, const QString &language)
{
    Q_UNUSED(language)
    for (const CurrencyName &entry : currencyNames) {
        // The comparison is exact and case-sensitive: "EUR" gives "Euro", while "eur" or " EUR"
        // match no entry and reach the empty result.
        if (isoCurrencyCode == QLatin1String(entry.code))
            return QString::fromLatin1(entry.name);
    }
    // Unknown and empty codes both end here, as no entry has an empty code.
    return QString();
}
