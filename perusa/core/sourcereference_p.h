#ifndef PERUSA_SOURCEREFERENCE_P_H
#define PERUSA_SOURCEREFERENCE_P_H

#include <QString>

namespace Perusa
{

// Reads a music-engraving source link, "textedit://" + the percent-encoded
// file + ":row:unused:column". False (outputs untouched) for any other
// URL; fields that are no number read as 0.
bool extractLilyPondSourceReference(const QString &url, QString *file, int *row, int *column);

// The tooltip of a link to a source file.
QString sourceReferenceToolTip(const QString &source, int row, int column);

}

#endif
