#ifndef PENNA_MESSAGE_H
#define PENNA_MESSAGE_H

// A notice shown inside the views of a document (loading, encoding problems,
// changes on disk): text, type, position, actions, auto-hide. It is deleted
// when it closes and announces that with closed().

#include <QIcon>
#include <QList>
#include <QObject>
#include <QScopedPointer>

class QAction;

namespace Penna
{
class Document;
class View;
class MessagePrivate;

class Message : public QObject
{
    Q_OBJECT
public:
    enum MessageType { Positive = 0, Information = 1, Warning = 2, Error = 3 };
    enum MessagePosition { AboveView = 0, BelowView = 1, TopInView = 2, BottomInView = 3 };
    enum AutoHideMode { Immediate = 0, AfterUserInteraction = 1 };

    Message(const QString &richtext, MessageType type = Message::Information);
    ~Message() override;

    QString text() const;
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    MessageType messageType() const;

    // Adds a button; with closeOnTrigger the message closes when it is used.
    // Posting the message hands its actions to the document that shows it.
    void addAction(QAction *action, bool closeOnTrigger = true);
    QList<QAction *> actions() const;

    // Milliseconds until the message hides itself; negative: never.
    void setAutoHide(int delay = 0);
    int autoHide() const;
    void setAutoHideMode(AutoHideMode mode);
    AutoHideMode autoHideMode() const;

    void setWordWrap(bool wordWrap);
    bool wordWrap() const;
    void setPriority(int priority);
    int priority() const;

    // The one view to show the message in; null: all views of the document.
    void setView(View *view);
    View *view() const;
    void setDocument(Document *document);
    Document *document() const;
    void setPosition(MessagePosition position);
    MessagePosition position() const;

public Q_SLOTS:
    void setText(const QString &richtext);

Q_SIGNALS:
    void closed(Penna::Message *message);
    void textChanged(const QString &text);
    void iconChanged(const QIcon &icon);

private:
    QScopedPointer<MessagePrivate> d;
};
}

#endif
