#ifndef VCURRENCYCODE_H
#define VCURRENCYCODE_H

// Names of currencies by their ISO 4217 codes.

#include <QString>

class VCurrencyCode
{
public:
    // The English name of a currency ("EUR" gives "Euro") for the codes the
    // platform knows, else empty. The language is accepted for callers that
    // pass one; no other language's names ship with the platform.
    static QString currencyCodeToName(const QString &isoCurrencyCode, const QString &language = QString());
};

#endif
