#ifndef VORLAGE_FILTEREXPRESSION_H
#define VORLAGE_FILTEREXPRESSION_H

#include "variable.h"

#include <QSharedPointer>
#include <QStringList>
#include <QVariant>

namespace Vorlage
{

class Context;
class Filter;
class FilterExpressionPrivate;
class OutputStream;
class Parser;

// A variable followed by a chain of filters, as written in a variable tag
// or a tag argument: "name.attr|filter:arg|other". Compiled once; the
// chain holds the filter objects, so rendering looks up no names.
class FilterExpression
{
public:
    FilterExpression();
    FilterExpression(const QString &varString, Parser *parser);
    FilterExpression(const FilterExpression &other);
    FilterExpression &operator=(const FilterExpression &other);
    ~FilterExpression();

    bool isValid() const;
    Variable variable() const;
    QStringList filters() const;

    QVariant resolve(OutputStream *stream, Context *c) const;
    QVariant resolve(Context *c) const;
    QVariantList toList(Context *c) const;
    bool isTrue(Context *c) const;

private:
    Q_DECLARE_PRIVATE(FilterExpression)
    FilterExpressionPrivate *d_ptr;
};

}

#endif
