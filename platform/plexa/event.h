#ifndef PLEXA_EVENT_H
#define PLEXA_EVENT_H

// The event a host sends to a part when it merges the part's GUI into its
// window (activated) or takes it out again; a part reacts in
// Part::guiActivateEvent.

#include <QEvent>

namespace Plexa
{
class GUIActivateEvent : public QEvent
{
public:
    explicit GUIActivateEvent(bool activated);

    bool activated() const { return m_activated; }

    static QEvent::Type eventType();
    static bool test(const QEvent *event);

private:
    bool m_activated;
};
}

#endif
