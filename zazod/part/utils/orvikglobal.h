#ifndef ORVIK_GLOBAL_H
#define ORVIK_GLOBAL_H

// The editor component's process-wide object: created on first use through
// self(), it keeps the registry of live documents and views and counts one
// reference for each of them (and for each document line buffer); when the
// last reference goes, it deletes itself.

#include <penna/commandinterface.h>
#include <penna/containerinterface.h>
#include <penna/editor.h>
#include <penna/templatescriptregistrar.h>

#include <vsharedconfig.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class VComponentData;
class VDirWatch;
class ZazodCmd;
class ZazodDocument;
class ZazodDocumentConfig;
class ZazodGlobalConfig;
class ZazodHlManager;
class ZazodModeManager;
class ZazodPartPluginManager;
class ZazodRendererConfig;
class ZazodSchemaManager;
class ZazodKeywordCompletionModel;
class ZazodScriptManager;
class ZazodSnippetGlobal;
class ZazodSpellCheckManager;
class ZazodViGlobal;
class ZazodViewConfig;
class ZazodView;
class ZazodWordCompletionModel;
class QWidget;
namespace Penna
{
class Command;
}
class ZazodGlobalPrivate;

class ZazodGlobal : public Penna::Editor,
                    public Penna::CommandInterface,
                    public Penna::ContainerInterface,
                    public Penna::TemplateScriptRegistrar
{
    Q_OBJECT
    Q_INTERFACES(Penna::CommandInterface)
    Q_INTERFACES(Penna::ContainerInterface)
    Q_INTERFACES(Penna::TemplateScriptRegistrar)
    Q_PROPERTY(QWidget *snippetWidget READ snippetWidget)
    Q_PROPERTY(VSharedConfig::Ptr sessionConfig READ sessionConfig WRITE setSessionConfig)

public:
    // The editor object, built when none exists.
    static ZazodGlobal *self();
    // Whether an editor object exists now (without building one).
    static bool exists() { return s_self != nullptr; }

    // Called by the document's constructor and destructor.
    void registerDocument(ZazodDocument *document);
    void deregisterDocument(ZazodDocument *document);
    // Called by the view's constructor and destructor.
    void registerView(ZazodView *view);
    void deregisterView(ZazodView *view);

    // One reference per document line buffer.
    static void takeReference();
    static void releaseReference();
    static int references() { return s_ref; }

    // Registered documents and views, in registration order.
    const QList<ZazodDocument *> &zazodDocuments() const;
    const QList<ZazodView *> &views() const;

    // The syntax-definition registry, made first by the constructor.
    ZazodHlManager *hlManager() const;

    // The file-type registry.
    ZazodModeManager *modeManager() const;
    // The one watcher of files and folders that documents share.
    VDirWatch *dirWatch() const;

    // The global settings objects of the component and of documents.
    ZazodGlobalConfig *globalConfig() const;
    ZazodDocumentConfig *documentConfig() const;
    ZazodViewConfig *viewConfig() const;
    ZazodRendererConfig *rendererConfig() const;
    // The colour-schema store.
    ZazodSchemaManager *schemaManager() const;
    // The state of the vi input mode that every view shares.
    ZazodViGlobal *viInputModeGlobal() const;
    ZazodSpellCheckManager *spellCheckManager() const;
    ZazodScriptManager *scriptManager() const;
    ZazodPartPluginManager *pluginManager() const;
    // The six built-in commands, registered or not, in creation order.
    const QList<Penna::Command *> &builtInCommands() const;
    // The completion models every view shares.
    ZazodWordCompletionModel *wordCompletionModel() const;
    ZazodKeywordCompletionModel *keywordCompletionModel() const;
    // The snippet feature, made on first use.
    ZazodSnippetGlobal *snippetGlobal();
    // A new snippet panel on every call; the caller owns it.
    QWidget *snippetWidget();

    // The component's version.
    static QString zazodPartVersion();

    // Penna::Editor.
    Penna::Document *createDocument(QObject *parent) override;
    const QList<Penna::Document *> &documents() override;
    const VAboutData *aboutData() const override;
    const VComponentData &componentData() const;
    // A null configuration stands for the process's main one.
    void readConfig(VConfig *config = nullptr) override;
    void writeConfig(VConfig *config = nullptr) override;
    bool configDialogSupported() const override { return true; }
    void configDialog(QWidget *parent) override;
    int configPages() const override { return 5; }
    Penna::ConfigPage *configPage(int number, QWidget *parent) override;
    QString configPageName(int number) const override;
    QString configPageFullName(int number) const override;
    QIcon configPageIcon(int number) const override;
    // The theme name of that icon.
    QString configPageIconName(int number) const;

    // Penna::CommandInterface, passed to the command registry.
    bool registerCommand(Penna::Command *command) override;
    bool unregisterCommand(Penna::Command *command) override;
    Penna::Command *queryCommand(const QString &command) const override;
    QList<Penna::Command *> commands() const override;
    QStringList commandList() const override;
    ZazodCmd *cmdManager() const;

    // Penna::ContainerInterface: null once the container object is gone.
    void setContainer(QObject *container) override;
    QObject *container() override;

    // Penna::TemplateScriptRegistrar, passed to the script manager.
    Penna::TemplateScript *registerTemplateScript(QObject *owner, const QString &script) override;
    void unregisterTemplateScript(Penna::TemplateScript *templateScript) override;

    // Puts text on the clipboard and at the head of the history (at most
    // ten entries, newest first); an empty text does nothing.
    void copyToClipboard(const QString &text);
    const QStringList &clipboardHistory() const;

    VSharedConfig::Ptr sessionConfig() const;
    void setSessionConfig(const VSharedConfig::Ptr &config);

    // The encoding new documents start with when nothing else decides.
    QString defaultEncoding() const;
    void setDefaultEncoding(const QString &encoding);

public Q_SLOTS:
    // The platform palette changed: the renderer settings read their schema
    // again with the new default colours and tell the renderers.
    void updateColorPalette();

Q_SIGNALS:
    void clipboardHistoryChanged();

private:
    ZazodGlobal();
    ~ZazodGlobal() override;

    std::unique_ptr<ZazodGlobalPrivate> d;

    static ZazodGlobal *s_self;
    static int s_ref;
};

#endif
