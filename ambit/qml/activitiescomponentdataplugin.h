#ifndef ACTIVITIESCOMPONENTDATAPLUGIN_H
#define ACTIVITIESCOMPONENTDATAPLUGIN_H

// Offers the activity and resource models to declarative documents.

#include <QQmlExtensionPlugin>

class ActivitiesComponentDataPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)
public:
    void registerTypes(const char *uri) override;
};

#endif
