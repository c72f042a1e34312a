#ifndef VTRADERCONSTRAINT_H
#define VTRADERCONSTRAINT_H

// A parsed trader constraint, checked against services. The language:
//   [Property Name] or Name        a property of the service
//   'text', 12, 1.5, true, false   literals
//   == != < <= > >=                comparisons (numbers as numbers)
//   'x' ~ Name, 'x' ~~ Name        Name contains 'x' (~~ ignores case)
//   'x' in [List]                  list membership
//   exist Name                     the property is present
//   and, or, not, ( )
// Used by VServiceTypeTrader; an empty constraint accepts every service.

#include "vservice.h"

#include <QString>

class VTraderConstraintPrivate;

class VTraderConstraint
{
public:
    explicit VTraderConstraint(const QString &text);
    ~VTraderConstraint();
    VTraderConstraint(const VTraderConstraint &) = delete;
    VTraderConstraint &operator=(const VTraderConstraint &) = delete;

    bool isValid() const;
    // What is wrong with the text, with the position; empty when valid.
    QString errorString() const;
    bool matches(const VService &service) const;

private:
    VTraderConstraintPrivate *const d;
};

#endif
