#include "message.h"

#include "document.h"
#include "view.h"

#include <QAction>
#include <QPointer>
#include <QSet>

namespace Penna
{
class MessagePrivate
{
public:
    QString text;
    QIcon icon;
    Message::MessageType type = Message::Information;
    QList<QAction *> actions;
    QSet<QAction *> closers;
    int autoHide = -1;
    Message::AutoHideMode autoHideMode = Message::AfterUserInteraction;
    bool wordWrap = false;
    int priority = 0;
    QPointer<View> view;
    QPointer<Document> document;
    Message::MessagePosition position = Message::AboveView;
};

Message::Message(const QString &richtext, MessageType type)
    : d(new MessagePrivate)
{
    d->text = richtext;
    d->type = type;
}

Message::~Message()
{
    emit closed(this);
}

QString Message::text() const
{
    return d->text;
}

void Message::setText(const QString &richtext)
{
    if (d->text == richtext) {
        return;
    }
    d->text = richtext;
    emit textChanged(richtext);
}

QIcon Message::icon() const
{
    return d->icon;
}

void Message::setIcon(const QIcon &icon)
{
    d->icon = icon;
    emit iconChanged(icon);
}

Message::MessageType Message::messageType() const
{
    return d->type;
}

void Message::addAction(QAction *action, bool closeOnTrigger)
{
    if (!action || d->actions.contains(action)) {
        return;
    }
    // Whoever shows the message keeps the actions alive (the document holds
    // shared handles of them); a parent could delete them under its feet.
    action->setParent(nullptr);
    d->actions.append(action);
    if (closeOnTrigger) {
        d->closers.insert(action);
        connect(action, &QAction::triggered, this, &QObject::deleteLater);
    }
}

QList<QAction *> Message::actions() const
{
    return d->actions;
}

void Message::setAutoHide(int delay)
{
    d->autoHide = delay;
}
int Message::autoHide() const
{
    return d->autoHide;
}
void Message::setAutoHideMode(AutoHideMode mode)
{
    d->autoHideMode = mode;
}
Message::AutoHideMode Message::autoHideMode() const
{
    return d->autoHideMode;
}
void Message::setWordWrap(bool wordWrap)
{
    d->wordWrap = wordWrap;
}
bool Message::wordWrap() const
{
    return d->wordWrap;
}
void Message::setPriority(int priority)
{
    d->priority = priority;
}
int Message::priority() const
{
    return d->priority;
}
void Message::setView(View *view)
{
    d->view = view;
}
View *Message::view() const
{
    return d->view;
}
void Message::setDocument(Document *document)
{
    d->document = document;
}
Document *Message::document() const
{
    return d->document;
}
void Message::setPosition(MessagePosition position)
{
    d->position = position;
}
Message::MessagePosition Message::position() const
{
    return d->position;
}
}
