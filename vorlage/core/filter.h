#ifndef VORLAGE_FILTER_H
#define VORLAGE_FILTER_H

#include <QVariant>

namespace Vorlage
{

class OutputStream;

// One filter of a tag library: turns the value before the bar into a new
// one, with at most one argument. Parsers hand filters out as shared
// pointers; the expression that calls a filter sets the stream of the
// rendering first.
class Filter
{
public:
    virtual ~Filter();

    virtual QVariant doFilter(const QVariant &input, const QVariant &argument = QVariant(),
                              bool autoescape = false) const = 0;

    // Whether safe input stays safe through this filter.
    virtual bool isSafe() const;

protected:
    OutputStream *stream() const { return m_stream; }

private:
    friend class FilterExpression;
    mutable OutputStream *m_stream = nullptr;
};

}

#endif
