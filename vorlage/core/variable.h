#ifndef VORLAGE_VARIABLE_H
#define VORLAGE_VARIABLE_H

#include <QStringList>
#include <QVariant>

namespace Vorlage
{

class Context;
class VariablePrivate;

// One operand of a template expression: a number or quoted constant, or a
// dotted lookup in the context, optionally wrapped as "_(...)" to be
// localized.
class Variable
{
public:
    Variable();
    explicit Variable(const QString &var);
    Variable(const Variable &other);
    Variable &operator=(const Variable &other);
    ~Variable();

    bool isValid() const;
    bool isConstant() const;
    bool isLocalized() const;
    QVariant literal() const;
    QStringList lookups() const;

    QVariant resolve(Context *c) const;
    bool isTrue(Context *c) const;

private:
    Q_DECLARE_PRIVATE(Variable)
    VariablePrivate *d_ptr;
};

}

#endif
