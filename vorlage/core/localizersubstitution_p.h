#ifndef VORLAGE_LOCALIZERSUBSTITUTION_P_H
#define VORLAGE_LOCALIZERSUBSTITUTION_P_H

#include <QString>
#include <QVariant>

namespace Vorlage
{

// Fills "%1", "%2", ... with the arguments, in order, the way both
// localizers do.
QString substituteArguments(const QString &input, const QVariantList &arguments);

// Fills "%n" and "%Ln" with count; a negative count fills nothing.
QString substituteCount(const QString &input, int count);

}

#endif
