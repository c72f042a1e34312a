/*
 * Gives GUI activation an event type of its own and a check to recognise it by.
 */
#include "event.h"

namespace Plexa
{
GUIActivateEvent::GUIActivateEvent(bool activated)
    : QEvent(eventType())
    , m_activated(activated)
{
}

QEvent::Type GUIActivateEvent::eventType()
{
    // Registered once, on first use: a second number would make test() miss events that carry the
    // first.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool GUIActivateEvent::test(const QEvent *event)
{
    return event && event->type() == eventType();
}
}
