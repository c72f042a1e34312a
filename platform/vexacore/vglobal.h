#ifndef VGLOBAL_H
#define VGLOBAL_H

// Process-wide access to the platform's shared objects: the main component
// and its configuration, the standard folders, the locale and the codecs.

#include "vsharedconfig.h"

#include <QString>

class VCharsets;
class VComponentData;
class VLocale;
class VStandardDirs;

namespace VGlobal
{
// The program's main component: the first one registered as such, or one
// named after the application when none was.
const VComponentData &mainComponent();
bool hasMainComponent();
// The component on whose behalf code runs now; the main one by default.
const VComponentData &activeComponent();
void setActiveComponent(const VComponentData &component);

// The main component's configuration ("<name>rc").
VSharedConfig::Ptr config();
VStandardDirs *dirs();
VLocale *locale();
VCharsets *charsets();
// The display name of the main component, for window captions.
QString caption();

// Called by VComponentData when a component asks to be the main one.
void newComponentData(const VComponentData &component);
}

#endif
