#include "orvikglobal.h"

#include "orvikhlmanager.h"

namespace
{
ZazodGlobal *s_self = nullptr;
}

ZazodGlobal *ZazodGlobal::self()
{
    if (!s_self)
        new ZazodGlobal;
    return s_self;
}

ZazodGlobal::ZazodGlobal()
{
    s_self = this;
    // The registry comes first: the file-type registry made after it lists
    // one file type per highlighting.
    m_hlManager = new ZazodHlManager;
}

ZazodGlobal::~ZazodGlobal()
{
    delete m_hlManager;
    if (s_self == this)
        s_self = nullptr;
}

ZazodHlManager *ZazodGlobal::hlManager() const
{
    return m_hlManager;
}
