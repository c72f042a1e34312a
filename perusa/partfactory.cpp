/*
 * Creates a Part with the factory's component data for each request and sets its write mode.
 */
#include "partfactory.h"

#include "aboutdata.h"
#include "part.h"

#include <vaboutdata.h>

namespace Perusa
{

PartFactory::PartFactory()
    : VPluginFactory(perusaAboutData("perusa", "Perusa"))
{
}

PartFactory::~PartFactory() = default;

QObject *PartFactory::create(const char *iface, QWidget *parentWidget, QObject *parent, const QVariantList &args,
                             const QString &keyword)
{
    Q_UNUSED(keyword)
    Part *object = new Part(parentWidget, parent, args, componentData());
    // Only an exact match counts, so a null interface name gives a read-only part.
    object->setReadWrite(qstrcmp(iface, "Plexa::ReadWritePart") == 0);
    return object;
}

}
