/*
 * Builds each contact term from its full literal, so a change of namespace has to be made in all
 * three.
 */
#include "sco.h"

namespace Semora2
{
namespace Vocabulary
{
namespace SCO
{

QUrl scoNamespace()
{
    return QUrl(QStringLiteral("http://semora.vexa.org/ontologies/sco#"));
}

QUrl Contact()
{
    return QUrl(QStringLiteral("http://semora.vexa.org/ontologies/sco#Contact"));
}

QUrl fullname()
{
    return QUrl(QStringLiteral("http://semora.vexa.org/ontologies/sco#fullname"));
}

}
}
}
