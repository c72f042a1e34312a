#include "orvikswapfile.h"

#include "orvikdocument.h"

namespace Zazod
{
SwapFile::SwapFile(ZazodDocument *document)
    : QObject(document)
    , m_document(document)
{
    setObjectName(QStringLiteral("orvikswapfile"));
}

SwapFile::~SwapFile() = default;
}
