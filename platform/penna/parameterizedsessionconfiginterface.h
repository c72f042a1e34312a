#ifndef PENNA_PARAMETERIZEDSESSIONCONFIGINTERFACE_H
#define PENNA_PARAMETERIZEDSESSIONCONFIGINTERFACE_H

// Session state with parts left out on request (the URL, the mode, ...).

#include <QtGlobal>
#include <QObject>

class VConfigGroup;

namespace Penna
{
class ParameterizedSessionConfigInterface
{
public:
    // Combinable: what to leave out.
    enum SessionConfigParameter { SkipNone = 0, SkipUrl = 1, SkipMode = 2, SkipHighlighting = 4, SkipEncoding = 8 };

    ParameterizedSessionConfigInterface();
    virtual ~ParameterizedSessionConfigInterface();

    virtual void readParameterizedSessionConfig(const VConfigGroup &config, unsigned long configParameters) = 0;
    virtual void writeParameterizedSessionConfig(VConfigGroup &config, unsigned long configParameters) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::ParameterizedSessionConfigInterface, "org.vexa.Penna.ParameterizedSessionConfigInterface")

#endif
