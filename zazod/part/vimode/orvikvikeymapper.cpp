#include "orvikvikeymapper.h"

ZazodViKeyMapper::ZazodViKeyMapper(ZazodViInputModeManager *viInputModeManager, ZazodDocument *doc,
                                   ZazodView *view)
    : m_viInputModeManager(viInputModeManager)
    , m_doc(doc)
    , m_view(view)
{
}

ZazodViKeyMapper::~ZazodViKeyMapper() = default;

bool ZazodViKeyMapper::handleKeypress(QChar)
{
    m_doNotMapNextKeypress = false;
    return false;
}
