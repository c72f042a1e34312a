/*
 * Builds the terms from full literals, so the namespace is written out in both.
 */
#include "sye.h"

namespace Semora2
{
namespace Vocabulary
{
namespace SYE
{

QUrl syeNamespace()
{
    return QUrl(QStringLiteral("http://semora.vexa.org/ontologies/sye#"));
}

QUrl url()
{
    return QUrl(QStringLiteral("http://semora.vexa.org/ontologies/sye#url"));
}

}
}
}
