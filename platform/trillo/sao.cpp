/*
 * Returns each vocabulary URL as a new QUrl; every term spells out the namespace itself, so
 * changing that means changing all four strings.
 */
#include "sao.h"

namespace Trillo
{
namespace Vocabulary
{
namespace SAO
{

QUrl saoNamespace()
{
    return QUrl(QStringLiteral("http://trillo.vexa.org/ontologies/sao#"));
}

QUrl prefLabel()
{
    return QUrl(QStringLiteral("http://trillo.vexa.org/ontologies/sao#prefLabel"));
}

QUrl numericRating()
{
    return QUrl(QStringLiteral("http://trillo.vexa.org/ontologies/sao#numericRating"));
}

QUrl iconName()
{
    return QUrl(QStringLiteral("http://trillo.vexa.org/ontologies/sao#iconName"));
}

}
}
}
