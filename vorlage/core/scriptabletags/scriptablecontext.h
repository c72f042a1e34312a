#ifndef VORLAGE_SCRIPTABLECONTEXT_H
#define VORLAGE_SCRIPTABLECONTEXT_H

#include <QObject>
#include <QScriptable>
#include <QVariant>

namespace Vorlage
{
class Context;
}

// The context of a rendering as a script node's render function sees it.
// Lives for one call of that function; the context is not owned.
class ScriptableContext : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    explicit ScriptableContext(Vorlage::Context *c, QObject *parent = nullptr);

    Vorlage::Context *templateContext() const;

public Q_SLOTS:
    QVariant lookup(const QString &name);
    void insert(const QString &name, const QVariant &variant);
    void push();
    void pop();
    QString render(const QObjectList &list) const;

private:
    Vorlage::Context *m_c;
};

#endif
