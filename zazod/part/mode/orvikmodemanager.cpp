#include "orvikmodemanager.h"

#include "orvikconfig.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikhlmanager.h"
#include "orviksyntaxdocument.h"
#include "orviksyntaxmodelistitem.h"
#include "orvikwildcardmatcher.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vmimetype.h>

#include <QRegExp>
#include <QSet>

#include <algorithm>

namespace
{
// The file-type store: system-wide copies under the user's, without the
// platform-wide settings.
VConfig openModeConfig()
{
    return VConfig(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
}

const QStringList &commonSuffixes()
{
    static const QStringList suffixes = QStringLiteral(".orig;.new;~;.bak;.BAK").split(QLatin1Char(';'));
    return suffixes;
}
}

bool compareZazodFileType(const ZazodFileType *left, const ZazodFileType *right)
{
    const int sections = QString::compare(left->section, right->section, Qt::CaseInsensitive);
    if (sections != 0)
        return sections < 0;
    return QString::compare(left->name, right->name, Qt::CaseInsensitive) < 0;
}

ZazodModeManager::ZazodModeManager()
{
    update();
}

ZazodModeManager::~ZazodModeManager()
{
    qDeleteAll(m_types);
}

void ZazodModeManager::update()
{
    VConfig config = openModeConfig();
    const QStringList groups = config.groupList();

    qDeleteAll(m_types);
    m_types.clear();
    m_name2Type.clear();

    for (int z = 0; z < groups.size(); ++z) {
        const VConfigGroup cg(&config, groups.at(z));
        ZazodFileType *type = new ZazodFileType;
        type->number = z;
        type->name = groups.at(z);
        type->section = cg.readEntry(QStringLiteral("Section"), QString());
        type->wildcards = cg.readXdgListEntry(QStringLiteral("Wildcards"));
        type->mimetypes = cg.readXdgListEntry(QStringLiteral("Mimetypes"));
        type->priority = cg.readEntry(QStringLiteral("Priority"), 0);
        type->variables = cg.readEntry(QStringLiteral("Variables"), QString());
        type->indenter = cg.readEntry(QStringLiteral("Indenter"), QString());
        type->highlighting = cg.readEntry(QStringLiteral("Highlighting"), QString());
        type->highlightingGenerated = cg.readEntry(QStringLiteral("Highlighting Generated"), false);
        type->highlightingVersion = cg.readEntry(QStringLiteral("Highlighting Version"), QString());
        m_types.append(type);
        m_name2Type.insert(type->name, type);
    }

    // One type per syntax definition; a stored type made from the same
    // version of that definition stays as stored.
    if (ZazodHlManager *hl = ZazodHlManager::self()) {
        const QList<ZazodSyntaxModeListItem *> &definitions = hl->syntaxReader()->definitionList();
        for (const ZazodSyntaxModeListItem *header : definitions) {
            ZazodFileType *type = m_name2Type.value(header->name);
            if (type && type->highlightingVersion == header->version)
                continue;
            if (!type) {
                type = new ZazodFileType;
                type->priority = 0;
                m_types.append(type);
                m_name2Type.insert(header->name, type);
            }
            type->name = header->name;
            type->section = header->section;
            type->wildcards = header->extension.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            type->mimetypes = header->mimetype.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            bool ok = false;
            const int priority = header->priority.toInt(&ok);
            type->priority = ok ? priority : 0;
            type->highlightingVersion = header->version;
            type->indenter = header->indenter;
            type->highlighting = header->name;
            type->highlightingGenerated = true;
        }
    }

    std::sort(m_types.begin(), m_types.end(), compareZazodFileType);

    ZazodFileType *normal = new ZazodFileType;
    normal->name = QStringLiteral("Normal");
    normal->highlighting = QStringLiteral("None");
    normal->highlightingGenerated = true;
    m_types.prepend(normal);
}

void ZazodModeManager::save(const QList<ZazodFileType *> &types)
{
    {
        VConfig config = openModeConfig();
        QSet<QString> names;
        for (const ZazodFileType *type : types) {
            VConfigGroup cg(&config, type->name);
            cg.writeEntry(QStringLiteral("Section"), type->section);
            cg.writeXdgListEntry(QStringLiteral("Wildcards"), type->wildcards);
            cg.writeXdgListEntry(QStringLiteral("Mimetypes"), type->mimetypes);
            cg.writeEntry(QStringLiteral("Priority"), type->priority);
            cg.writeEntry(QStringLiteral("Indenter"), type->indenter);
            QString variables = type->variables;
            static const QRegExp prefix(QStringLiteral("zazod:(.*)"));
            if (prefix.indexIn(variables) < 0)
                variables.prepend(QStringLiteral("zazod: "));
            cg.writeEntry(QStringLiteral("Variables"), variables);
            cg.writeEntry(QStringLiteral("Highlighting"), type->highlighting);
            cg.writeEntry(QStringLiteral("Highlighting Generated"), type->highlightingGenerated);
            cg.writeEntry(QStringLiteral("Highlighting Version"), type->highlightingVersion);
            names.insert(type->name);
        }
        const QStringList groups = config.groupList();
        for (const QString &group : groups) {
            if (!names.contains(group))
                config.deleteGroup(group);
        }
        // The list below is read back from the file, so what could not be
        // written is not shown as saved.
        if (!config.sync()) {
            vWarning(ZazodDebugArea::Storage) << "the file types could not be written to" << config.filePath();
            config.markAsClean();
        }
    }
    update();
}

QString ZazodModeManager::fileType(ZazodDocument *doc, const QString &contentFile)
{
    vDebug(ZazodDebugArea::Storage) << "detecting the file type of" << (doc ? doc->url().prettyUrl() : QString());
    if (!doc || m_types.isEmpty())
        return QString();

    const QString fileName = doc->url().prettyUrl();
    if (!fileName.isEmpty()) {
        QString result = wildcardsFind(fileName);
        if (!result.isEmpty())
            return result;

        QString backupSuffix;
        if (ZazodDocumentConfig *global = ZazodDocumentConfig::global())
            backupSuffix = global->backupSuffix();
        if (!backupSuffix.isEmpty() && fileName.endsWith(backupSuffix)) {
            result = wildcardsFind(fileName.left(fileName.length() - backupSuffix.length()));
            if (!result.isEmpty())
                return result;
        }
        for (const QString &suffix : commonSuffixes()) {
            if (suffix == backupSuffix || !fileName.endsWith(suffix))
                continue;
            result = wildcardsFind(fileName.left(fileName.length() - suffix.length()));
            if (!result.isEmpty())
                return result;
        }
    }

    VMimeType::Ptr mime;
    if (!contentFile.isEmpty()) {
        mime = VMimeType::findByFileContent(contentFile);
        if (!mime)
            mime = VMimeType::defaultMimeTypePtr();
    } else {
        mime = doc->mimeTypeForContent();
    }
    const QString mimeName = mime ? mime->name() : VMimeType::defaultMimeType();

    QString chosen;
    int best = -1;
    for (const ZazodFileType *type : qAsConst(m_types)) {
        if (type->mimetypes.contains(mimeName) && type->priority > best) {
            best = type->priority;
            chosen = type->name;
        }
    }
    return chosen;
}

const ZazodFileType &ZazodModeManager::fileType(const QString &name) const
{
    for (const ZazodFileType *type : m_types) {
        if (type->name == name)
            return *type;
    }
    static const ZazodFileType notFound;
    return notFound;
}

QString ZazodModeManager::wildcardsFind(const QString &fileName)
{
    const ZazodFileType *match = nullptr;
    int best = -1;
    for (const ZazodFileType *type : qAsConst(m_types)) {
        if (type->priority <= best)
            continue;
        for (const QString &mask : type->wildcards) {
            if (ZazodWildcardMatcher::exactMatch(fileName, mask)) {
                match = type;
                best = type->priority;
                break;
            }
        }
    }
    return match ? match->name : QString();
}
