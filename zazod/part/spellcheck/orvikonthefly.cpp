#include "orvikonthefly.h"

#include "orvikdocument.h"

ZazodOnTheFlyChecker::ZazodOnTheFlyChecker(ZazodDocument *document)
    : QObject(document)
    , m_document(document)
{
}

ZazodOnTheFlyChecker::~ZazodOnTheFlyChecker() = default;

void ZazodOnTheFlyChecker::updateConfig()
{
}
