#ifndef SEMORA2_SYE_H
#define SEMORA2_SYE_H

// Terms of the semantic desktop's file-system vocabulary, as fixed URLs.

#include <QUrl>

namespace Semora2
{
namespace Vocabulary
{
namespace SYE
{
QUrl syeNamespace();
// The URL where a resource can be reached.
QUrl url();
}
}
}

#endif
