#ifndef TRILLO_SAO_H
#define TRILLO_SAO_H

// Terms of the shared annotation vocabulary, as fixed URLs.

#include <QUrl>

namespace Trillo
{
namespace Vocabulary
{
namespace SAO
{
QUrl saoNamespace();
// A resource's preferred display label.
QUrl prefLabel();
// A number rating the resource.
QUrl numericRating();
// The name of the resource's icon.
QUrl iconName();
}
}
}

#endif
