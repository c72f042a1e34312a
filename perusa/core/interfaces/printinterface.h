#ifndef PERUSA_PRINTINTERFACE_H
#define PERUSA_PRINTINTERFACE_H

#include <QObject>

class QWidget;

namespace Perusa
{

// The extension of a back-end that brings print options of its own into the
// viewer's print dialog.
class PrintInterface
{
public:
    virtual ~PrintInterface() = default;

    // A new widget for the dialog to own.
    virtual QWidget *printConfigurationWidget() const = 0;
};

}

Q_DECLARE_INTERFACE(Perusa::PrintInterface, "org.vexa.perusa.PrintInterface/0.1")

#endif
