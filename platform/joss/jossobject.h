#ifndef JOSS_JOSSOBJECT_H
#define JOSS_JOSSOBJECT_H

#include <QString>

#include <memory>

class QDateTime;
class QJSValue;

class JossContext;
class JossPrototype;
struct JossObjectData;

// A handle on one script value of an interpreter. Copies designate the same
// value; assigning makes the handle designate another one.
class JossObject
{
public:
    // A new, empty script object of the interpreter that is running a script
    // (or was built last); undefined when there is none.
    JossObject();
    explicit JossObject(const QJSValue &value);
    virtual ~JossObject();

    bool isUndefined() const;
    bool isObject() const;

    QString toString(JossContext *context) const;
    int toInt32(JossContext *context) const;
    double toNumber(JossContext *context) const;
    bool toBoolean(JossContext *context) const;

    void setProperty(JossContext *context, const QString &name, const QString &value);
    void setProperty(JossContext *context, const QString &name, const char *value);
    void setProperty(JossContext *context, const QString &name, bool value);
    void setProperty(JossContext *context, const QString &name, double value);
    void setProperty(JossContext *context, const QString &name, int value);
    void setProperty(JossContext *context, const QString &name, const JossObject &value);
    JossObject property(JossContext *context, const QString &name) const;

    QJSValue value() const;

protected:
    friend class JossInterpreter;
    friend class JossPrototype;
    std::shared_ptr<JossObjectData> d;
};

// The global object of an interpreter, made by a prototype before the
// interpreter exists; the interpreter built from it fills the handle in.
class JossGlobalObject : public JossObject
{
public:
    JossGlobalObject();
    JossGlobalObject(const JossObject &other);
    JossGlobalObject &operator=(const JossObject &other);
};

class JossNumber : public JossObject
{
public:
    explicit JossNumber(double value);
};

class JossString : public JossObject
{
public:
    explicit JossString(const QString &value);
};

class JossBoolean : public JossObject
{
public:
    explicit JossBoolean(bool value);
};

class JossUndefined : public JossObject
{
public:
    JossUndefined();
};

// A new array of the given length; its elements are set as the properties
// "0", "1", ...
class JossArray : public JossObject
{
public:
    JossArray(JossContext *context, int length);
};

class JossDate : public JossObject
{
public:
    JossDate(JossContext *context, const QDateTime &dateTime);
};

#endif
