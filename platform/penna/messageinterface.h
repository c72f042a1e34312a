#ifndef PENNA_MESSAGEINTERFACE_H
#define PENNA_MESSAGEINTERFACE_H

// Posting messages to the views of a document.

#include <QtGlobal>
#include <QObject>

namespace Penna
{
class Message;

class MessageInterface
{
public:
    MessageInterface();
    virtual ~MessageInterface();

    // Shows the message (which the document takes over); false when refused.
    virtual bool postMessage(Message *message) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::MessageInterface, "org.vexa.Penna.MessageInterface")

#endif
