#include "snippetstore.h"

#include "orvikglobal.h"

#include <penna/templatescriptregistrar.h>
#include <vconfiggroup.h>

SnippetStore *SnippetStore::m_self = nullptr;

SnippetStore::SnippetStore(ZazodSnippetGlobal *root)
    : m_root(root)
{
    m_self = this;
    // The repositories come with the repository files; the store starts
    // empty.
    m_scriptregistrar = qobject_cast<Penna::TemplateScriptRegistrar *>(ZazodGlobal::self());
}

SnippetStore::~SnippetStore()
{
    invisibleRootItem()->removeRows(0, invisibleRootItem()->rowCount());
    if (m_self == this)
        m_self = nullptr;
}

void SnippetStore::init(ZazodSnippetGlobal *root)
{
    new SnippetStore(root);
}

VConfigGroup SnippetStore::getConfig()
{
    return VConfigGroup(ZazodGlobal::self()->sessionConfig(), QStringLiteral("Snippets"));
}

Penna::TemplateScript *SnippetStore::registerScript(const QString &script)
{
    if (!m_scriptregistrar)
        return nullptr;
    return m_scriptregistrar->registerTemplateScript(this, script);
}

void SnippetStore::unregisterScript(Penna::TemplateScript *script)
{
    if (m_scriptregistrar)
        m_scriptregistrar->unregisterTemplateScript(script);
}

Qt::ItemFlags SnippetStore::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    if (!index.parent().isValid())
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
