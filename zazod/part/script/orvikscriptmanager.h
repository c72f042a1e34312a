#ifndef ORVIK_SCRIPTMANAGER_H
#define ORVIK_SCRIPTMANAGER_H

// The process-wide keeper of the editor's scripts: the command
// "reload-scripts", the header cache orvikscriptingrc, and the helper
// scripts that templates register. The editor object takes the instance
// through self() and deletes it.

#include <penna/command.h>

#include <QList>
#include <QMultiMap>
#include <QObject>

namespace Penna
{
class TemplateScript;
}
class ZazodTemplateScript;

class ZazodScriptManager : public QObject, public Penna::Command
{
    Q_OBJECT

public:
    // The instance, made on the first call.
    static ZazodScriptManager *self();
    // The instance if there is one, without making it.
    static ZazodScriptManager *instance() { return m_instance; }
    ~ZazodScriptManager() override;

    // Scans the script folders again; force ignores the header cache.
    void collect(bool force);
    // A forced scan, then reloaded().
    void reload();

    int indentationScriptCount() const { return 0; }

    const QStringList &cmds() override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg) override;
    bool help(Penna::View *view, const QString &cmd, QString &msg) override;

    // The script lives until unregistered or until owner is destroyed.
    Penna::TemplateScript *registerTemplateScript(QObject *owner, const QString &script);
    void unregisterTemplateScript(Penna::TemplateScript *templateScript);
    // The script behind a registered handle; null for any other handle.
    ZazodTemplateScript *templateScript(Penna::TemplateScript *templateScript) const;

Q_SIGNALS:
    void reloaded();

public Q_SLOTS:
    void slotTemplateScriptOwnerDestroyed(QObject *owner);

private:
    ZazodScriptManager();

    QMultiMap<QObject *, Penna::TemplateScript *> m_ownerScript;
    QList<Penna::TemplateScript *> m_templateScripts;

    static ZazodScriptManager *m_instance;
};

#endif
