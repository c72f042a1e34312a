#ifndef VACTIONCOLLECTION_H
#define VACTIONCOLLECTION_H

// The named actions of one GUI client, in insertion order. Actions without a
// parent become children of the collection; an action that is destroyed
// leaves the collection by itself. Associated widgets carry every action, so
// the shortcuts work while the focus is inside them.

#include "vstandardaction.h"

#include <QList>
#include <QObject>
#include <QScopedPointer>

class QAction;
class QWidget;
class VAction;
class VXMLGUIClient;
class VActionCollectionPrivate;

class VActionCollection : public QObject
{
    Q_OBJECT
public:
    explicit VActionCollection(QObject *parent = nullptr);
    ~VActionCollection() override;

    // Adds the action under name (its object name when name is empty); an
    // action already there under that name is taken out first. Returns the action.
    QAction *addAction(const QString &name, QAction *action);
    // A new VAction named name, its triggered() connected to member of receiver.
    VAction *addAction(const QString &name, const QObject *receiver = nullptr, const char *member = nullptr);
    // A standard action under its platform name (or the given name).
    QAction *addAction(VStandardAction::StandardAction actionType, const QObject *receiver = nullptr,
                       const char *member = nullptr);
    QAction *addAction(VStandardAction::StandardAction actionType, const QString &name,
                       const QObject *receiver = nullptr, const char *member = nullptr);

    template <class ActionType>
    ActionType *add(const QString &name, const QObject *receiver = nullptr, const char *member = nullptr)
    {
        auto *action = new ActionType(this);
        addAction(name, action);
        if (receiver && member) {
            connect(action, SIGNAL(triggered(bool)), receiver, member);
        }
        return action;
    }

    QAction *action(const QString &name) const;
    QAction *action(int index) const;
    QList<QAction *> actions() const;
    int count() const;
    bool isEmpty() const;

    // Takes the action out and deletes it.
    void removeAction(QAction *action);
    // Takes the action out; the caller owns it then.
    QAction *takeAction(QAction *action);
    // Removes and deletes every action.
    void clear();

    void addAssociatedWidget(QWidget *widget);
    void removeAssociatedWidget(QWidget *widget);
    // Makes widget the only associated widget.
    void associateWidget(QWidget *widget) const;
    QList<QWidget *> associatedWidgets() const;
    void clearAssociatedWidgets();

    // The group of the main configuration that holds the user's shortcuts,
    // one entry per action name ("Shortcuts" by default).
    void setConfigGroup(const QString &group);
    QString configGroup() const;
    // Gives every action the shortcut stored under its name, when one is stored.
    void readSettings();

    void setParentGUIClient(VXMLGUIClient *client);
    VXMLGUIClient *parentGUIClient() const;

Q_SIGNALS:
    void inserted(QAction *action);
    void removed(QAction *action);
    // Any action of the collection triggered or hovered. The collection
    // follows its actions' signals only from the first receiver on.
    void actionTriggered(QAction *action);
    void actionHovered(QAction *action);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private Q_SLOTS:
    void actionDestroyed(QObject *object);
    void actionRenamed(const QString &name);

private:
    QScopedPointer<VActionCollectionPrivate> d;
};

#endif
