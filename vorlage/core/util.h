#ifndef VORLAGE_UTIL_H
#define VORLAGE_UTIL_H

#include "safestring.h"

#include <QVariant>

// The shared reading of template values: truth, equality, printable text,
// lists, safety marks and string literals.
namespace Vorlage
{

QString unescapeStringLiteral(const QString &input);
bool variantIsTrue(const QVariant &variant);
SafeString getSafeString(const QVariant &input);
QVariantList variantToList(const QVariant &variant);
SafeString markSafe(const SafeString &input);
SafeString markForEscaping(const SafeString &input);
bool isSafeString(const QVariant &input);
bool supportedOutputType(const QVariant &input);
bool equals(const QVariant &lhs, const QVariant &rhs);
SafeString toString(const QVariantList &list);

}

#endif
