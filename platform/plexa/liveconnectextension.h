#ifndef PLEXA_LIVECONNECTEXTENSION_H
#define PLEXA_LIVECONNECTEXTENSION_H

// The bridge between a part embedded in a web page and the page's scripts:
// the browser asks the part for fields and calls functions on its objects,
// and the part sends events (a script to run, for one) through partEvent.
// The base answers nothing; parts override what they offer.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Plexa
{
class ReadOnlyPart;

class LiveConnectExtension : public QObject
{
    Q_OBJECT
public:
    // The types of the values passed both ways; the numbers are the browser's.
    enum Type { TypeVoid = 0, TypeBool = 1, TypeFunction = 2, TypeNumber = 3, TypeObject = 4, TypeString = 5 };
    typedef QList<QPair<Type, QString>> ArgList;

    explicit LiveConnectExtension(ReadOnlyPart *parent);
    ~LiveConnectExtension() override;

    // A field of the object: its type, the object it gives and its value.
    // False when the object has no such field.
    virtual bool get(const unsigned long objid, const QString &field, Type &type, unsigned long &retobjid,
                     QString &value);
    // Sets a field; false when refused.
    virtual bool put(const unsigned long objid, const QString &field, const QString &value);
    // Calls a function of the object; false when it has no such function.
    virtual bool call(const unsigned long objid, const QString &func, const QStringList &args, Type &type,
                      unsigned long &retobjid, QString &value);
    // The browser no longer refers to the object.
    virtual void unregister(const unsigned long objid);

    // The live-connect extension among the object's children, or null.
    static LiveConnectExtension *childObject(QObject *object);

Q_SIGNALS:
    // An event for the page: "eval" with the script as a string argument
    // asks the browser to run it.
    void partEvent(const unsigned long objid, const QString &event, const Plexa::LiveConnectExtension::ArgList &args);
};
}

#endif
