/*
 * Builds a result from a resource and its bindings, keeping copies.
 */
#include "result.h"

namespace Semora2
{
namespace Query
{

Result::Result(const QUrl &resource, const QHash<QUrl, QString> &bindings)
    : m_resource(resource)
    , m_bindings(bindings)
{
}

}
}
