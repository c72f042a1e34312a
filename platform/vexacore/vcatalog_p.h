#ifndef VCATALOG_P_H
#define VCATALOG_P_H

// What the translation functions ask the process-wide translation for.

#include <QString>

namespace VCatalogInternal
{
// The pattern of a text: its first translation in the languages and
// registered catalogues (as VCatalog::lookup), else the source text, the
// plural when n chooses the second form; never null. Answers are kept until
// the languages or the catalogue names change.
QString pattern(const char *context, const char *text, const char *plural, qlonglong n);
}

#endif
