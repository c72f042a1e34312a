#ifndef SNIPPETSTORE_H
#define SNIPPETSTORE_H

// The process-wide tree model of the snippet repositories, one top-level row
// per repository file found in the data folders, in load order. Made by the
// snippet feature root and deleted by it.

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

    static void init(ZazodSnippetGlobal *root);
    // Null before init and after the store is gone.
    static SnippetStore *self() { return m_self; }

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
};

#endif
