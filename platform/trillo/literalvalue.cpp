/*
 * Wraps a text or variant in a QVariant; even an empty text is valid.
 */
#include "literalvalue.h"

namespace Trillo
{

LiteralValue::LiteralValue(const QString &text)
    : m_value(text)
{
}

LiteralValue::LiteralValue(const QVariant &value)
    : m_value(value)
{
}

}
