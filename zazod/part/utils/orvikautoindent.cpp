#include "orvikautoindent.h"

#include "orvikdocument.h"

ZazodAutoIndent::ZazodAutoIndent(ZazodDocument *doc)
    : QObject(doc)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("orvikautoindent"));
}

ZazodAutoIndent::~ZazodAutoIndent() = default;

void ZazodAutoIndent::updateConfig()
{
    ++m_configUpdates;
}

void ZazodAutoIndent::setMode(const QString &name)
{
    m_mode = name.isEmpty() ? QStringLiteral("normal") : name;
}
