#ifndef SONIVO_EXPERIMENTAL_BACKENDCALL_P_H
#define SONIVO_EXPERIMENTAL_BACKENDCALL_P_H

// Calls and connections to back-end objects by name. A back-end object
// need not have every method or signal: what it lacks is skipped quietly.

#include <QByteArray>
#include <QMetaObject>
#include <QObject>

namespace Sonivo
{
namespace Experimental
{

inline bool hasMethod(const QObject *object, const char *signature)
{
    return object && object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

// Connects a signal of the back-end object (signature without the SIGNAL
// prefix) to a signal or slot of the same signature on the receiver.
inline void connectIfPresent(QObject *sender, const char *signature, QObject *receiver, bool receiverSignal,
                             Qt::ConnectionType type = Qt::AutoConnection)
{
    const QByteArray normalized = QMetaObject::normalizedSignature(signature);
    if (!sender || sender->metaObject()->indexOfSignal(normalized.constData()) < 0)
        return;
    QObject::connect(sender, QByteArray("2" + normalized).constData(), receiver,
                     QByteArray((receiverSignal ? "2" : "1") + normalized).constData(), type);
}

}
}

#endif
