#ifndef VSHAREDCONFIG_H
#define VSHAREDCONFIG_H

// A configuration shared by reference count: everyone who opens the same
// file with the same flags and resource type gets the same object while
// anyone still holds it.

#include "vconfig.h"
#include "vsharedptr.h"

#include <QMetaType>
#include <QSharedData>

class VSharedConfig : public VConfig, public QSharedData
{
public:
    typedef VSharedPtr<VSharedConfig> Ptr;

    static Ptr openConfig(const QString &fileName = QString(), OpenFlags mode = FullConfig,
                          const char *resourceType = "config");
    ~VSharedConfig() override;

private:
    VSharedConfig(const QString &fileName, OpenFlags mode, const char *resourceType);
};

typedef VSharedConfig::Ptr VSharedConfigPtr;

Q_DECLARE_METATYPE(VSharedConfig::Ptr)

#endif
