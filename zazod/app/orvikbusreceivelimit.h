#ifndef ORVIKBUSRECEIVELIMIT_H
#define ORVIKBUSRECEIVELIMIT_H

class QDBusConnection;

/**
 * Lets @p connection take messages as large as the session bus relays.
 *
 * The bus library stops reading a connection once the messages it has handed
 * out but not yet freed pass its receive limit (63 MiB by default), and starts
 * again when the last one is freed. With Qt's bus module that restart comes
 * from the thread that ran the called slot, and the connection's socket
 * notifier refuses to be switched from there: the connection then never reads
 * again, and every later call to this process waits out its timeout. A
 * standard input of 64 MB handed to a running editor did exactly that.
 * Raising the limit to the bus's own message-size ceiling keeps any single
 * call below it.
 *
 * Does nothing when the bus library does not offer the call.
 */
void zazodLiftBusReceiveLimit(const QDBusConnection &connection);

#endif
