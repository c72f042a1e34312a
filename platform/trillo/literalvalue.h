#ifndef TRILLO_LITERALVALUE_H
#define TRILLO_LITERALVALUE_H

// A literal of an RDF statement: a text, number or other plain value.

#include <QString>
#include <QVariant>

namespace Trillo
{

class LiteralValue
{
public:
    LiteralValue() = default;
    LiteralValue(const QString &text);
    explicit LiteralValue(const QVariant &value);

    bool isValid() const { return m_value.isValid(); }
    bool isString() const { return m_value.type() == QVariant::String; }
    QString toString() const { return m_value.toString(); }
    QVariant variant() const { return m_value; }

private:
    QVariant m_value;
};

}

#endif
