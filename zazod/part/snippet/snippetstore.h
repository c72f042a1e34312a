#ifndef SNIPPETSTORE_H
#define SNIPPETSTORE_H

// The process-wide tree model of the snippet repositories, one top-level row
// per repository file found in the data folders, in load order. Owned by the
// snippet feature root, made when it is first asked for.

#include <QStandardItemModel>

class SnippetRepository;
class VConfigGroup;
class ZazodSnippetGlobal;
namespace Penna
{
class TemplateScript;
class TemplateScriptRegistrar;
}

class SnippetStore : public QStandardItemModel
{
    Q_OBJECT

public:
    ~SnippetStore() override;

    // Called once, by the feature root: the data folders are read when the
    // store is first asked for, not when a first view registers the root's
    // completion model.
    static void init(ZazodSnippetGlobal *root);
    // Made on the first call after init; null before init and after the
    // store is gone.
    static SnippetStore *self();
    // Deletes the store, if it was made; self() is null from then on.
    static void release();
    // Reads now the files of the repositories still waiting for the event
    // loop, for a caller that needs their snippets at once.
    void parsePendingRepositories();

    // The group "Snippets" of the editor object's session configuration.
    VConfigGroup getConfig();

    // The first repository of that exact path, or null.
    SnippetRepository *repositoryForFile(const QString &file) const;

    // Through the editor object's registrar, with the store as owner; null
    // when there is no registrar.
    Penna::TemplateScript *registerScript(const QString &script);
    void unregisterScript(Penna::TemplateScript *script);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Renames in place refuse an empty text and save the repository.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    explicit SnippetStore(ZazodSnippetGlobal *root);

    ZazodSnippetGlobal *m_root;
    Penna::TemplateScriptRegistrar *m_scriptregistrar;

    static SnippetStore *m_self;
    // The root given to init, until the store is released.
    static ZazodSnippetGlobal *s_root;
};

#endif
