#ifndef VORLAGE_UTIL_P_H
#define VORLAGE_UTIL_P_H

#include <QString>
#include <QVariant>

namespace Vorlage
{

// How deep lists (and maps) may nest in a value that a template prints or
// hands to a script. Values come from the host's data; the bound is far
// above any real data and keeps what still recurses over a value (the
// script engine's conversion of lists into arrays) well inside the stack.
const int MaxValueDepth = 500;

// Appends the printed form of list to output, as toString writes it. With a
// maxDepth of 0 or more, stops and answers false at a list nested deeper
// than that (the outermost list is depth 1).
bool appendPrintedList(const QVariantList &list, int maxDepth, QString &output);

}

#endif
