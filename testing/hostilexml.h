#ifndef HOSTILEXML_H
#define HOSTILEXML_H

// Hostile XML documents for the tests of every XML reader: each small on
// disk and each one that, read without bounds, crashes the DOM parser or
// expands to gigabytes.

#include <QByteArray>

namespace HostileXml
{

// depth elements named name, each inside the one before.
QByteArray deepNesting(int depth, const QByteArray &name = "a");

// A root element whose content (or attribute "a") uses one entity of
// entityLength characters uses times: by default about 600 KB that expand
// to 800 million characters.
QByteArray quadraticBlowup(const QByteArray &root, int entityLength = 4000, int uses = 200000,
                           bool inAttribute = false);

// Entities each using the one before ten times, levels deep, the last used
// once in the root element; the reference sits on line levels + 5.
QByteArray billionLaughs(const QByteArray &root, int levels = 9);

// Adds the column "xml" and one row per shape, each a document whose
// root element is root: 100,000 elements nested below it, the quadratic
// blow-up and the billion laughs.
void addRows(const QByteArray &root);

}

#endif
