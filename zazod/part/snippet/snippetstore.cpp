/*
 * Builds the tree of repositories on first demand and keeps renamed rows and their files in step.
 * init() only notes the root; the first self() makes the store, which adds a row for each file
 * found. Destroying the store clears both static pointers, so self() gives null until init() is
 * called again. In-place edits come in through setData(), which finds the repository of the
 * changed row and has it save itself.
 */
#include "snippetstore.h"

#include "orvikglobal.h"
#include "snippetrepository.h"

#include <penna/templatescriptregistrar.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vstandarddirs.h>

SnippetStore *SnippetStore::m_self = nullptr;
ZazodSnippetGlobal *SnippetStore::s_root = nullptr;

SnippetStore::SnippetStore(ZazodSnippetGlobal *root)
    : m_root(root)
{
    m_self = this;
    // A personal file hides a system file of the same relative path;
    // downloaded repositories come after all others.
    const VStandardDirs *dirs = VGlobal::dirs();
    QStringList files = dirs->findAllResources("data", QStringLiteral("penna_snippets/data/*.xml"),
                                               VStandardDirs::NoDuplicates);
    files += dirs->findAllResources("data", QStringLiteral("penna_snippets/gleaner/*.xml"),
                                    VStandardDirs::NoDuplicates);
    for (const QString &file : qAsConst(files))
        appendRow(new SnippetRepository(file));
    // The rows above only queue the reading of their files, so the registrar can be set after
    // them. It is null when the editor object does not offer that interface, and registerScript()
    // then returns null.
    m_scriptregistrar = qobject_cast<Penna::TemplateScriptRegistrar *>(ZazodGlobal::self());
}

SnippetStore::~SnippetStore()
{
    // The rows go while m_self still names this store, so a repository can still reach it while
    // being destroyed.
    invisibleRootItem()->removeRows(0, invisibleRootItem()->rowCount());
    if (m_self == this) {
        m_self = nullptr;
        s_root = nullptr;
    }
}

void SnippetStore::init(ZazodSnippetGlobal *root)
{
    s_root = root;
}

SnippetStore *SnippetStore::self()
{
    // The repositories made by the constructor ask for the store: it is
    // m_self from the constructor's start on.
    if (!m_self && s_root)
        new SnippetStore(s_root);
    return m_self;
}

void SnippetStore::release()
{
    // The destructor clears m_self and s_root; the line below covers a store that was never made.
    delete m_self;
    s_root = nullptr;
}

void SnippetStore::parsePendingRepositories()
{
    for (int i = 0; i < rowCount(); ++i) {
        if (auto *repository = dynamic_cast<SnippetRepository *>(item(i)))
            repository->parseIfPending();
    }
}

VConfigGroup SnippetStore::getConfig()
{
    return VConfigGroup(ZazodGlobal::self()->sessionConfig(), QStringLiteral("Snippets"));
}

SnippetRepository *SnippetStore::repositoryForFile(const QString &file) const
{
    for (int i = 0; i < rowCount(); ++i) {
        auto *repository = dynamic_cast<SnippetRepository *>(item(i));
        if (repository && repository->file() == file)
            return repository;
    }
    return nullptr;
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
    // A valid parent means a snippet, so only repositories get a check box.
    if (!index.parent().isValid())
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool SnippetStore::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::EditRole && value.toString().isEmpty())
        return false;
    if (role == Qt::EditRole) {
        // A rename is a save: refused for a file that failed to read.
        QStandardItem *item = itemFromIndex(index);
        // A snippet leads to its parent repository; a top-level row has no parent and stands for
        // itself.
        QStandardItem *top = item && item->parent() ? item->parent() : item;
        if (auto *repository = dynamic_cast<SnippetRepository *>(top)) {
            if (repository->refuseBroken())
                return false;
        }
    }
    const bool stored = QStandardItemModel::setData(index, value, role);
    // Other roles, such as the check state, end here without a save by the store.
    if (!stored || role != Qt::EditRole)
        return stored;
    QStandardItem *row = index.parent().isValid() ? itemFromIndex(index.parent()) : itemFromIndex(index);
    if (auto *repository = dynamic_cast<SnippetRepository *>(row))
        repository->save();
    return true;
}
