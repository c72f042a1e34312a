/*
 * Hands the browser's print command to m_part; the constructor enables it and URL drops.
 */
#include "browserextension.h"

#include "part.h"

namespace Perusa
{

BrowserExtension::BrowserExtension(Part *part)
    : Plexa::BrowserExtension(part)
    , m_part(part)
{
    emit enableAction("print", true);
    setURLDropHandlingEnabled(true);
}

void BrowserExtension::print()
{
    m_part->slotPrint();
}

}
