#include "orvikhlmanager.h"

namespace
{
ZazodHlManager *s_self = nullptr;
}

ZazodHlManager::ZazodHlManager()
{
    s_self = this;
}

ZazodHlManager::~ZazodHlManager()
{
    if (s_self == this)
        s_self = nullptr;
}

ZazodHlManager *ZazodHlManager::self()
{
    return s_self;
}

int ZazodHlManager::dynamicContextCount() const
{
    return m_dynamicCtxsCount;
}

void ZazodHlManager::incrementDynamicContexts()
{
    ++m_dynamicCtxsCount;
}
