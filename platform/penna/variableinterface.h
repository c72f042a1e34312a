#ifndef PENNA_VARIABLEINTERFACE_H
#define PENNA_VARIABLEINTERFACE_H

// The document variables read from modelines and directory files.

#include <QString>
#include <QObject>

namespace Penna
{
class VariableInterface
{
public:
    VariableInterface();
    virtual ~VariableInterface();

    // The value of a document variable; empty when it is not set.
    virtual QString variable(const QString &name) const = 0;

    // Signal of the implementing object:
    //   void variableChanged(Penna::Document *document, const QString &name, const QString &value);
};
}

Q_DECLARE_INTERFACE(Penna::VariableInterface, "org.vexa.Penna.VariableInterface")

#endif
