#ifndef VORLAGE_SCRIPTABLETAGLIBRARY_H
#define VORLAGE_SCRIPTABLETAGLIBRARY_H

#include "taglibraryinterface.h"

#include <QHash>
#include <QObject>
#include <QStringList>

class QScriptEngine;

namespace Vorlage
{

// The library that runs tag and filter libraries written as scripts
// (".qs" files). One script engine serves every script it runs, so what
// one script defines stays visible to the next. The template engine that
// needs it owns it; the plug-in hands out one instance of its own.
class ScriptableTagLibrary : public QObject, public TagLibraryInterface
{
    Q_OBJECT
    Q_INTERFACES(Vorlage::TagLibraryInterface)

public:
    explicit ScriptableTagLibrary(QObject *parent = nullptr);

    // name is the path of a script file; each call runs the whole file.
    QHash<QString, AbstractNodeFactory *> nodeFactories(const QString &name = QString()) override;
    QHash<QString, Filter *> filters(const QString &name = QString()) override;

    QScriptEngine *scriptEngine() const;

public Q_SLOTS:
    void addFactory(const QString &factoryName, const QString &tagname);
    void addFilter(const QString &filterName);

protected:
    bool evaluateScript(const QString &name);
    QHash<QString, AbstractNodeFactory *> getFactories();
    QHash<QString, Filter *> getFilters();

private:
    QScriptEngine *m_scriptEngine;
    QHash<QString, QString> m_factoryNames;
    QStringList m_filterNames;
};

}

#endif
