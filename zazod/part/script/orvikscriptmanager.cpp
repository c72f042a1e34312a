#include "orvikscriptmanager.h"

#include "orvikcmd.h"
#include "orvikglobal.h"
#include "orviktemplatescript.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vlocalizedstring.h>

#include <QRegExp>

ZazodScriptManager *ZazodScriptManager::m_instance = nullptr;

ZazodScriptManager *ZazodScriptManager::self()
{
    if (!m_instance)
        m_instance = new ZazodScriptManager;
    return m_instance;
}

ZazodScriptManager::ZazodScriptManager()
{
    m_instance = this;
    ZazodGlobal::self()->cmdManager()->registerCommand(this);
    collect(false);
}

ZazodScriptManager::~ZazodScriptManager()
{
    if (ZazodGlobal::exists() && ZazodGlobal::self()->cmdManager())
        ZazodGlobal::self()->cmdManager()->unregisterCommand(this);
    qDeleteAll(m_templateScripts);
    m_templateScripts.clear();
    m_ownerScript.clear();
    if (m_instance == this)
        m_instance = nullptr;
}

void ZazodScriptManager::collect(bool force)
{
    Q_UNUSED(force);
    // The cache remembers which component version wrote it; the indentation
    // and command-line scripts themselves come with the script engine.
    VConfig cache(QStringLiteral("orvikscriptingrc"), VConfig::NoGlobals);
    VConfigGroup general(&cache, "General");
    if (general.readEntry("zazod-version", QStringLiteral("0.0")) != ZazodGlobal::zazodPartVersion())
        general.writeEntry("zazod-version", ZazodGlobal::zazodPartVersion());
    cache.sync();
}

void ZazodScriptManager::reload()
{
    collect(true);
    emit reloaded();
}

const QStringList &ZazodScriptManager::cmds()
{
    static const QStringList names{QStringLiteral("reload-scripts")};
    return names;
}

bool ZazodScriptManager::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    const QString name = cmd.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts).value(0);
    if (!view) {
        msg = i18n("Could not access view");
        return false;
    }
    if (name == QLatin1String("reload-scripts")) {
        reload();
        return true;
    }
    msg = i18n("Command not found: %1", name);
    return false;
}

bool ZazodScriptManager::help(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(view);
    if (cmd == QLatin1String("reload-scripts")) {
        msg = i18n("Reload all JavaScript files (indenters, command line scripts, etc).");
        return true;
    }
    msg = i18n("Command not found: %1", cmd);
    return false;
}

Penna::TemplateScript *ZazodScriptManager::registerTemplateScript(QObject *owner, const QString &script)
{
    ZazodTemplateScript *templateScript = new ZazodTemplateScript(script);
    m_templateScripts.append(templateScript);
    connect(owner, &QObject::destroyed, this, &ZazodScriptManager::slotTemplateScriptOwnerDestroyed);
    m_ownerScript.insert(owner, templateScript);
    return templateScript;
}

void ZazodScriptManager::unregisterTemplateScript(Penna::TemplateScript *templateScript)
{
    const int index = m_templateScripts.indexOf(templateScript);
    if (index < 0)
        return;
    for (auto it = m_ownerScript.begin(); it != m_ownerScript.end();) {
        if (it.value() == templateScript)
            it = m_ownerScript.erase(it);
        else
            ++it;
    }
    m_templateScripts.removeAll(templateScript);
    delete templateScript;
}

ZazodTemplateScript *ZazodScriptManager::templateScript(Penna::TemplateScript *templateScript) const
{
    if (!m_templateScripts.contains(templateScript))
        return nullptr;
    return static_cast<ZazodTemplateScript *>(templateScript);
}

void ZazodScriptManager::slotTemplateScriptOwnerDestroyed(QObject *owner)
{
    while (m_ownerScript.contains(owner)) {
        Penna::TemplateScript *script = m_ownerScript.take(owner);
        vDebug(13000) << "Destroying template script" << script;
        m_templateScripts.removeAll(script);
        delete script;
    }
}
