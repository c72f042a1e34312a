#ifndef ORVIK_SCRIPTMANAGER_H
#define ORVIK_SCRIPTMANAGER_H

// The process-wide keeper of the editor's scripts: the indentation and
// command-line scripts found in the data folders with their headers (cached
// in orvikscriptingrc), the command "reload-scripts", and the helper scripts
// that templates register. The editor object takes the instance through
// self() and deletes it.

#include <penna/command.h>

#include <QHash>
#include <QList>
#include <QMultiMap>
#include <QObject>
#include <QVector>

namespace Penna
{
class TemplateScript;
}
class ZazodCommandLineScript;
class ZazodIndentScript;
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

    // Every command-line script, in scan order.
    const QVector<ZazodCommandLineScript *> &commandLineScripts() const { return m_commandLineScripts; }

    // Reads the header of a script file into pairs; false when the file
    // cannot be opened or its first line is no script header.
    static bool parseMetaInformation(const QString &url, QHash<QString, QString> &pairs);

    // The indentation script for a language (any case): the highest
    // priority wins, among equal ones the later scanned; null for none.
    ZazodIndentScript *indenter(const QString &language) const;
    int indentationScriptCount() const { return m_indentationScripts.size(); }
    ZazodIndentScript *indentationScriptByIndex(int index) const { return m_indentationScripts.value(index); }
    // The indentation script with that base name, exactly; null for none.
    ZazodIndentScript *indentationScript(const QString &identifier) const
    {
        return m_indentationScriptMap.value(identifier);
    }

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

    QVector<ZazodCommandLineScript *> m_commandLineScripts;
    QList<ZazodIndentScript *> m_indentationScripts;
    QHash<QString, ZazodIndentScript *> m_indentationScriptMap;
    QHash<QString, QVector<ZazodIndentScript *>> m_languageToIndenters;
    QMultiMap<QObject *, Penna::TemplateScript *> m_ownerScript;
    QList<Penna::TemplateScript *> m_templateScripts;

    static ZazodScriptManager *m_instance;
};

#endif
