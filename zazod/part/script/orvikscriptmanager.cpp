#include "orvikscriptmanager.h"

#include "orvikcmd.h"
#include "orvikcommandlinescript.h"
#include "orvikdebugareas.h"
#include "orvikglobal.h"
#include "orvikindentscript.h"
#include "orviktemplatescript.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vglobal.h>
#include <vlocalizedstring.h>
#include <vstandarddirs.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <QTextStream>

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
    qDeleteAll(m_indentationScripts);
    m_indentationScripts.clear();
    qDeleteAll(m_commandLineScripts);
    m_commandLineScripts.clear();
    qDeleteAll(m_templateScripts);
    m_templateScripts.clear();
    m_ownerScript.clear();
    if (m_instance == this)
        m_instance = nullptr;
}

void ZazodScriptManager::collect(bool force)
{
    VConfig cache(QStringLiteral("orvikscriptingrc"), VConfig::NoGlobals);
    {
        VConfigGroup general(&cache, "General");
        // A cache of another component version is read again from the files.
        if (general.readEntry("zazod-version", QStringLiteral("0.0")) != ZazodGlobal::zazodPartVersion()) {
            general.writeEntry("zazod-version", ZazodGlobal::zazodPartVersion());
            force = true;
        }
    }

    qDeleteAll(m_indentationScripts);
    m_indentationScripts.clear();
    qDeleteAll(m_commandLineScripts);
    m_commandLineScripts.clear();
    m_indentationScriptMap.clear();
    m_languageToIndenters.clear();

    for (const ZazodScriptKind kind : {IndentationKind, CommandLineKind}) {
        const QString folder = kind == IndentationKind ? QStringLiteral("indentation") : QStringLiteral("commands");
        const QStringList files = VGlobal::dirs()->findAllResources(
            "data", QStringLiteral("revuvidur/script/") + folder + QStringLiteral("/*.js"),
            VStandardDirs::NoDuplicates);
        for (const QString &fileName : files) {
            const QFileInfo info(fileName);
            QString baseName = info.fileName();
            const int dot = baseName.indexOf(QLatin1Char('.'));
            if (dot >= 0)
                baseName.truncate(dot);
            const QString groupName = QStringLiteral("Cache ") + fileName;
            VConfigGroup group(&cache, groupName);

            const QDateTime modified = info.lastModified();
            const qint64 lastModified = modified.isValid() ? modified.toSecsSinceEpoch() : 0;

            QHash<QString, QString> pairs;
            if (!force && cache.hasGroup(groupName)
                && group.readEntry("last-modified", QString()).toLongLong() == qint64(qint32(lastModified))) {
                const QMap<QString, QString> entries = group.entryMap();
                for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
                    pairs.insert(it.key(), it.value());
            } else {
                if (!parseMetaInformation(fileName, pairs))
                    continue;
                group.writeEntry("last-modified", int(lastModified));
                for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it)
                    group.writeEntry(it.key(), it.value());
            }

            ZazodScriptHeader generalHeader;
            generalHeader.setScriptType(kind);
            generalHeader.setLicense(pairs.value(QStringLiteral("license")));
            generalHeader.setAuthor(pairs.value(QStringLiteral("author")));
            generalHeader.setRevision(pairs.value(QStringLiteral("revision")).toInt());
            generalHeader.setRequiredVersion(pairs.value(QStringLiteral("zazod-version")));
            generalHeader.setI18nCatalog(pairs.value(QStringLiteral("i18n-catalog")));

            if (kind == CommandLineKind) {
                ZazodCommandLineScriptHeader header;
                header.setFunctions(pairs.value(QStringLiteral("functions"))
                                        .split(QRegExp(QStringLiteral("\\s*,\\s*")), Qt::SkipEmptyParts));
                if (header.functions().isEmpty()) {
                    vDebug(ZazodDebugArea::Commands)
                        << "Script value error: No functions specified in script meta data: " << fileName;
                    vDebug(ZazodDebugArea::Commands) << "-> skipping script";
                    continue;
                }
                ZazodCommandLineScript *script = new ZazodCommandLineScript(fileName, header);
                script->setGeneralHeader(generalHeader);
                m_commandLineScripts.append(script);
                continue;
            }

            ZazodIndentScriptHeader header;
            header.setName(pairs.value(QStringLiteral("name")));
            header.setBaseName(baseName);
            if (header.name().isNull()) {
                vDebug(ZazodDebugArea::Commands)
                    << "Script value error: No name specified in script meta data: " << fileName;
                vDebug(ZazodDebugArea::Commands) << "-> skipping indenter";
                continue;
            }
            header.setRequiredStyle(pairs.value(QStringLiteral("required-syntax-style")));
            const auto languages = pairs.constFind(QStringLiteral("indent-languages"));
            header.setIndentLanguages(languages == pairs.constEnd() ? QStringList{header.name()}
                                                                    : languages.value().split(QLatin1Char(',')));
            header.setPriority(pairs.value(QStringLiteral("priority")).toInt());

            ZazodIndentScript *script = new ZazodIndentScript(fileName, header);
            script->setGeneralHeader(generalHeader);
            for (const QString &language : header.indentLanguages())
                m_languageToIndenters[language.toLower()].append(script);
            m_indentationScriptMap.insert(baseName, script);
            m_indentationScripts.append(script);
        }
    }

    cache.sync();
}

bool ZazodScriptManager::parseMetaInformation(const QString &url, QHash<QString, QString> &pairs)
{
    QFile file(url);
    if (!file.open(QIODevice::ReadOnly)) {
        vDebug(ZazodDebugArea::Commands) << "Script parse error: Cannot open file " << url;
        return false;
    }
    vDebug(ZazodDebugArea::Commands) << "Update script: " << url;

    QTextStream ts(&file);
    ts.setCodec("UTF-8");
    if (!ts.readLine().contains(QLatin1String("zazod-script"))) {
        vDebug(ZazodDebugArea::Commands) << "Script parse error: No header found in " << url;
        return false;
    }

    while (!ts.atEnd()) {
        const QString line = ts.readLine();
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            break;
        int start = 0;
        while (start < colon && !line.at(start).isLetter())
            ++start;
        const QString key = line.mid(start, colon - start).trimmed();
        pairs[key] = line.mid(colon + 1).trimmed();
    }
    return true;
}

ZazodIndentScript *ZazodScriptManager::indenter(const QString &language) const
{
    ZazodIndentScript *best = nullptr;
    for (ZazodIndentScript *script : m_languageToIndenters.value(language.toLower())) {
        if (!best || script->indentHeader()->priority() >= best->indentHeader()->priority())
            best = script;
    }
    return best;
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
        vDebug(ZazodDebugArea::General) << "Destroying template script" << script;
        m_templateScripts.removeAll(script);
        delete script;
    }
}
