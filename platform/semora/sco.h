#ifndef SEMORA2_SCO_H
#define SEMORA2_SCO_H

// Terms of the semantic desktop's contact vocabulary, as fixed URLs.

#include <QUrl>

namespace Semora2
{
namespace Vocabulary
{
namespace SCO
{
QUrl scoNamespace();
// The class of contacts.
QUrl Contact();
// A contact's full name.
QUrl fullname();
}
}
}

#endif
