#include "activitiescomponentdataplugin.h"

#include "activitymodel.h"
#include "resourcemodel.h"

#include <QtQml>

void ActivitiesComponentDataPlugin::registerTypes(const char *uri)
{
    qmlRegisterType<Ambit::Models::ResourceModel>(uri, 0, 1, "ResourceModel");
    qmlRegisterType<Ambit::Models::ActivityModel>(uri, 0, 1, "ActivityModel");
}
