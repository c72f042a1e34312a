#ifndef PENNA_VARIABLEINTERFACE_H
#define PENNA_VARIABLEINTERFACE_H

// The document variables read from modelines and directory files.

#include <QString>
#include <QObject>

namespace Penna
{
class Document;

class VariableInterface
{
public:
    VariableInterface();
    virtual ~VariableInterface();

    // The value of a document variable; empty when it is not set.
    virtual QString variable(const QString &name) const = 0;

    // Sets a variable as a modeline would; returns its stored value afterwards.
    virtual QString setVariable(const QString &name, const QString &value) = 0;

    // Signal: the implementing object declares it as its signal.
    virtual void variableChanged(Penna::Document *document, const QString &name, const QString &value) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::VariableInterface, "org.vexa.Penna.VariableInterface")

#endif
