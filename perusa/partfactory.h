#ifndef PERUSA_PARTFACTORY_H
#define PERUSA_PARTFACTORY_H

// The factory of the viewer component: one Perusa::Part per request, read
// and write when the host asks for a read-write part, read-only otherwise.
// The plug-in holds one of these for the process.

#include <vpluginfactory.h>

namespace Perusa
{

class PartFactory : public VPluginFactory
{
    Q_OBJECT
public:
    PartFactory();
    ~PartFactory() override;

protected:
    QObject *create(const char *iface, QWidget *parentWidget, QObject *parent, const QVariantList &args,
                    const QString &keyword) override;
};

}

#endif
