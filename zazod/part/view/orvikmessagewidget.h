#ifndef ORVIK_MESSAGEWIDGET_H
#define ORVIK_MESSAGEWIDGET_H

// One message area of a view: queues the posted messages by priority and
// shows the first of them in a message box, with its buttons, auto-hide time
// and show and hide animation. Owned by the view (or its text area).

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

class QAction;
class QTimer;
class VMessageWidget;
class ZazodAnimation;

namespace Penna
{
class Message;
}

class ZazodMessageWidget : public QWidget
{
    Q_OBJECT

public:
    // Messages that ask for auto-hide without a time go after this many ms.
    static const int DefaultAutoHideTime = 6000;

    explicit ZazodMessageWidget(QWidget *parent = nullptr, bool applyFadeEffect = false);
    ~ZazodMessageWidget() override;

    // Queues a message; the shared handles keep its actions alive until the
    // message is closed.
    void postMessage(Penna::Message *message, const QList<QSharedPointer<QAction>> &actions = {});

    // The text now in the message box.
    QString text() const;

    // The queue, the message shown, the box and its animation, for the view
    // and for tests.
    QList<Penna::Message *> queue() const { return m_messageQueue; }
    Penna::Message *currentMessage() const { return m_currentMessage; }
    VMessageWidget *messageBox() const { return m_messageWidget; }
    ZazodAnimation *animation() const { return m_animation; }
    QTimer *autoHideTimer() const { return m_autoHideTimer; }

public Q_SLOTS:
    void showNextMessage();
    void setWordWrap(Penna::Message *message);
    void messageDestroyed(Penna::Message *message);
    void startAutoHideTimer();
    void linkHovered(const QString &link);

private:
    QList<Penna::Message *> m_messageQueue;
    QPointer<Penna::Message> m_currentMessage;
    QHash<Penna::Message *, QList<QSharedPointer<QAction>>> m_messageHash;
    VMessageWidget *m_messageWidget;
    ZazodAnimation *m_animation;
    QTimer *m_autoHideTimer;
    int m_autoHideTime = -1;
};

#endif
