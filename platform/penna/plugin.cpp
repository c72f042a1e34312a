#include "plugin.h"

namespace Penna
{
Plugin::Plugin(QObject *parent)
    : QObject(parent)
{
}

Plugin::~Plugin() = default;

void Plugin::readConfig(VConfig *) { }
void Plugin::writeConfig(VConfig *) { }
void Plugin::addDocument(Document *) { }
void Plugin::removeDocument(Document *) { }
void Plugin::addView(View *) { }
void Plugin::removeView(View *) { }
}
