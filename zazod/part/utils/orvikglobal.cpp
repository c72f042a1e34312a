/*
 * Builds, owns and takes down the services that documents and views share, among them the settings
 * objects, the command registry, highlighting, schemas, scripts and plug-ins. self() creates the
 * one editor object on demand; its constructor makes the services in the order their dependencies
 * need. A static count of documents, views and extra references decides how long it lives: the
 * release that brings the count to zero deletes the object, and the next self() builds a new one.
 * The other methods hand out the services, forward calls to them or run the configuration dialog.
 */
#include "orvikglobal.h"

#include "orvikappcommands.h"
#include "orvikeditconfigtab.h"
#include "orvikpartpluginconfigpage.h"
#include "orviksaveconfigtab.h"
#include "orvikschemaconfig.h"
#include "orvikviewdefaultsconfig.h"
#include "orvikcharactercommand.h"
#include "orvikcmd.h"
#include "orvikcorecommands.h"
#include "orvikdatecommand.h"
#include "orvikkeywordcompletion.h"
#include "orvikscriptmanager.h"
#include "orviksedreplace.h"
#include "orviksnippetglobal.h"
#include "orvikspellcheckmanager.h"
#include "orvikvicommands.h"
#include "orvikviglobal.h"
#include "orvikwordcompletion.h"
#include "snippetview.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikhlmanager.h"
#include "orvikmodemanager.h"
#include "orvikpartpluginmanager.h"
#include "orvikrendererconfig.h"
#include "orvikschemamanager.h"
#include "orvikviewconfig.h"

#include <penna/configpage.h>
#include <vaboutdata.h>
#include <vcomponentdata.h>
#include <vconfiggroup.h>
#include <vdirwatch.h>
#include <vglobal.h>
#include <vglobalsettings.h>
#include <vicon.h>
#include <vlocale.h>
#include <vlocalizedstring.h>
#include <vpagedialog.h>
#include <vpagewidgetitem.h>

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>

namespace
{
// Runs while ZazodGlobalPrivate is being initialised, before the constructor body inserts the
// translation catalog. The texts therefore go in through ki18n(), which puts the translation off,
// and not through i18n().
VAboutData makeAboutData()
{
    VAboutData about("orvikpart", "revuvidur4", ki18n("Zazod Part"), ZazodGlobal::zazodPartVersion().toLatin1(),
                     ki18n("Embeddable editor component"), VAboutData::License_LGPL_V2,
                     ki18n("(c) The Zazod developers"));
    return about;
}

// One entry per configuration page: name, header, icon.
struct PageEntry {
    // Plain English text; configPageName() translates it at the moment it is asked for, as
    // configPageFullName() does with the header.
    const char *name;
    const char *header;
    const char *icon;
};

// The position in this table is the page number: row 0 belongs to case 0 of configPage(), and so
// on up to 4. A row added, removed or moved needs the same change in that switch, or titles and
// icons appear over the wrong pages.
const PageEntry s_pages[] = {
    {"Appearance", "Appearance", "preferences-desktop-theme"},
    {"Fonts & Colors", "Font & Color Schemas", "preferences-desktop-color"},
    {"Editing", "Editing Options", "accessories-text-editor"},
    {"Open/Save", "File Opening & Saving", "document-save"},
    {"Extensions", "Extensions Manager", "preferences-plugin"},
};
// Derived from the table, 5 as it stands, so the bounds checks in the three lookup methods follow
// when rows change.
const int s_pageCount = int(sizeof(s_pages) / sizeof(s_pages[0]));

// The credits of the component: its maintainers and helpers.
const char *const s_authors[][2] = {
    {"The Zazod maintainers", "Core developers"},
    {"Zazod text storage team", "Line buffer, moving cursors and ranges"},
    {"Zazod highlighting team", "Syntax highlighting"},
    {"Zazod view team", "Views, rendering and word wrap"},
    {"Zazod scripting team", "Scripting and indentation"},
    {"Zazod vi mode team", "Vi input mode"},
    {"Zazod completion team", "Code completion"},
    {"Zazod search team", "Search and replace"},
    {"Zazod spelling team", "On-the-fly spell checking"},
    {"Zazod snippets team", "Snippets and templates"},
    {"Zazod printing team", "Printing"},
    {"Zazod configuration team", "Configuration pages"},
    {"Zazod undo team", "Undo and redo"},
    {"Zazod journal team", "Crash-recovery journal"},
    {"Zazod folding team", "Code folding"},
    {"Zazod file types team", "File types"},
    {"Zazod encodings team", "Encodings and loading"},
    {"Zazod command line team", "Command line"},
    {"Zazod bookmarks team", "Bookmarks"},
    {"Zazod schemas team", "Colour schemas"},
    {"Zazod mini map team", "Scroll bar mini map"},
    {"Zazod plug-ins team", "Part plug-ins"},
    {"Zazod documentation team", "Documentation"},
    {"Zazod testing team", "Tests"},
    {"Zazod accessibility team", "Accessibility"},
    {"Zazod packaging team", "Packaging"},
    {"Zazod user interface team", "User interface"},
};
const char *const s_credits[][2] = {
    {"Syntax definition writers", "Highlighting definitions"},
    {"Indentation script writers", "Indentation scripts"},
    {"Command script writers", "Command scripts"},
    {"Colour schema designers", "Colour schemas"},
    {"Translators", "Translations"},
    {"Bug reporters", "Bug reports"},
    {"Testers", "Testing"},
    {"Icon designers", "Icons"},
    {"Documentation writers", "Handbook"},
    {"Packagers", "Distribution packages"},
    {"Snippet authors", "Snippet repositories"},
    {"Plug-in authors", "Part plug-ins"},
    {"Host application developers", "Integration"},
    {"Everyone else", "Ideas and patches"},
};
}

class ZazodGlobalPrivate
{
public:
    ZazodGlobalPrivate()
        : aboutData(makeAboutData())
        , componentData(aboutData, VComponentData::RegisterAsMainComponent)
    {
    }

    // Must stay declared before componentData: members are initialised in the order of their
    // declaration, and componentData is built from this one.
    VAboutData aboutData;
    VComponentData componentData;
    // The same documents as in the list documents below, held under their interface type because
    // documents() returns a reference to such a list. registerDocument() and deregisterDocument()
    // change both lists together.
    QList<Penna::Document *> documentInterfaces;
    ZazodCmd *cmdManager = nullptr;
    QPointer<QObject> container;
    VSharedConfig::Ptr sessionConfig;
    // Newest first and at most 10 entries; copyToClipboard() keeps both rules.
    QStringList clipboardHistory;
    QList<ZazodDocument *> documents;
    QList<ZazodView *> views;
    QString defaultEncoding;
    VDirWatch *dirWatch = nullptr;
    ZazodHlManager *hlManager = nullptr;
    ZazodModeManager *modeManager = nullptr;
    ZazodGlobalConfig *globalConfig = nullptr;
    ZazodDocumentConfig *documentConfig = nullptr;
    ZazodViewConfig *viewConfig = nullptr;
    ZazodRendererConfig *rendererConfig = nullptr;
    ZazodSchemaManager *schemaManager = nullptr;
    // The built-in commands alone, owned here and deleted by the destructor. The registry of
    // commands by name is cmdManager.
    QList<Penna::Command *> commands;
    ZazodScriptManager *scriptManager = nullptr;
    ZazodPartPluginManager *pluginManager = nullptr;
    ZazodViGlobal *viInputModeGlobal = nullptr;
    ZazodSpellCheckManager *spellCheckManager = nullptr;
    ZazodWordCompletionModel *wordCompletionModel = nullptr;
    ZazodKeywordCompletionModel *keywordCompletionModel = nullptr;
    // Null until snippetGlobal() is called for the first time.
    ZazodSnippetGlobal *snippetGlobal = nullptr;
};

namespace
{
// The process-wide instance of a built-in command, made when there is none.
template <typename Command> Command *builtIn()
{
    // An instance that exists already is used again. Either way the constructor puts it into
    // d->commands, from where the destructor deletes it, so the editor object owns it.
    if (!Command::m_instance)
        Command::m_instance = new Command;
    return Command::m_instance;
}
}

ZazodGlobal *ZazodGlobal::s_self = nullptr;
// Registered documents and views plus the references taken with takeReference(). Creating the
// editor object does not raise it.
int ZazodGlobal::s_ref = 0;

ZazodGlobal *ZazodGlobal::self()
{
    // The result of new is dropped because the constructor sets s_self itself, before it builds
    // the services. If the assignment were made here, a service calling self() while it is built
    // would find null and start a second construction.
    if (!s_self)
        new ZazodGlobal();
    return s_self;
}

ZazodGlobal::ZazodGlobal()
    : Penna::Editor(nullptr)
    , d(new ZazodGlobalPrivate)
{
    // The default until setSessionConfig() puts another one in its place.
    d->sessionConfig = VGlobal::config();
    // Filled before any service exists, so that services may reach the
    // editor object while they are built.
    s_self = this;

    VGlobal::locale()->insertCatalog(QStringLiteral("revuvidur4"));
    d->aboutData.setProgramIconName(QStringLiteral("preferences-plugin"));
    for (const auto &author : s_authors)
        d->aboutData.addAuthor(ki18n(author[0]), ki18n(author[1]));
    for (const auto &credit : s_credits)
        d->aboutData.addCredit(ki18n(credit[0]), ki18n(credit[1]));
    d->aboutData.setTranslator(ki18nc("NAME OF TRANSLATORS", "Your names"),
                               ki18nc("EMAIL OF TRANSLATORS", "Your emails"));

    d->dirWatch = new VDirWatch;
    // The command registry comes before the script manager, which registers
    // a command with it.
    d->cmdManager = new ZazodCmd;
    // The highlighting registry comes before the file-type registry, which
    // lists one file type per highlighting.
    d->hlManager = new ZazodHlManager;
    d->modeManager = new ZazodModeManager;
    // The schema store comes before the renderer settings, which read their
    // schema from it.
    d->schemaManager = new ZazodSchemaManager;
    d->viInputModeGlobal = new ZazodViGlobal;
    d->spellCheckManager = new ZazodSpellCheckManager;
    // Each settings object registers itself as the global one of its kind
    // and reads its defaults group.
    d->globalConfig = new ZazodGlobalConfig;
    d->documentConfig = new ZazodDocumentConfig;
    d->viewConfig = new ZazodViewConfig;
    d->rendererConfig = new ZazodRendererConfig;
    // Comes from the manager's own self() and not from new, yet the destructor deletes it like the
    // other services.
    d->scriptManager = ZazodScriptManager::self();
    // Lists, reads and loads the part plug-ins at once.
    d->pluginManager = new ZazodPartPluginManager;

    // The order of these lines is the order of registration, so if two of the commands claim one
    // name, the earlier one keeps it.
    d->commands.append(builtIn<ZazodCommands::CoreCommands>());
    d->commands.append(builtIn<ZazodCommands::ViCommands>());
    d->commands.append(builtIn<ZazodCommands::AppCommands>());
    d->commands.append(builtIn<ZazodCommands::SedReplace>());
    d->commands.append(builtIn<ZazodCommands::Character>());
    d->commands.append(builtIn<ZazodCommands::Date>());
    // A refused registration (a name taken already) leaves the command in
    // the list, unregistered.
    for (Penna::Command *command : qAsConst(d->commands))
        d->cmdManager->registerCommand(command);

    d->wordCompletionModel = new ZazodWordCompletionModel(this);
    d->keywordCompletionModel = new ZazodKeywordCompletionModel(this);

    // Connected after the renderer settings have been made, since the slot works on them.
    connect(VGlobalSettings::self(), &VGlobalSettings::vdisplayPaletteChanged, this, &ZazodGlobal::updateColorPalette);
    // Queued signal connections look an argument type up by its name at run time, so the pointer
    // type has to be registered before it can travel in one.
    qRegisterMetaType<VSharedConfig::Ptr>("VSharedConfig::Ptr");
}

ZazodGlobal::~ZazodGlobal()
{
    // s_self stays set until the services are gone: they may reach the
    // editor object while they go down.
    delete d->snippetGlobal;
    // Pointers are set to null right after the delete, here and below, so a service that goes down
    // later and asks a getter receives null and not a dead object.
    d->snippetGlobal = nullptr;
    // Writes its wanted flags and unloads every plug-in.
    delete d->pluginManager;
    d->pluginManager = nullptr;

    delete d->globalConfig;
    d->globalConfig = nullptr;
    delete d->documentConfig;
    d->documentConfig = nullptr;
    delete d->viewConfig;
    d->viewConfig = nullptr;
    delete d->rendererConfig;
    d->rendererConfig = nullptr;

    // The file-type registry goes before the highlighting registry, the reverse of how they were
    // made, because it was built from the highlightings.
    delete d->modeManager;
    d->modeManager = nullptr;
    delete d->schemaManager;
    d->schemaManager = nullptr;
    delete d->viInputModeGlobal;
    d->viInputModeGlobal = nullptr;
    delete d->dirWatch;
    d->dirWatch = nullptr;

    // Each clears its own instance, so the next editor object makes fresh
    // ones.
    qDeleteAll(d->commands);
    d->commands.clear();
    // Unregisters its command from the registry, which still exists.
    delete d->scriptManager;
    d->scriptManager = nullptr;

    delete d->hlManager;
    d->hlManager = nullptr;
    delete d->cmdManager;
    d->cmdManager = nullptr;
    delete d->spellCheckManager;
    d->spellCheckManager = nullptr;
    delete d->wordCompletionModel;
    d->wordCompletionModel = nullptr;

    // From here on self() would build a new editor object, so the services that may call it have
    // to be gone by now.
    s_self = nullptr;
}

void ZazodGlobal::registerDocument(ZazodDocument *document)
{
    // One reference per document. With one document and one view the count is 2; closing the view
    // leaves 1, closing the document 0, and the editor object is deleted.
    ++s_ref;
    d->documents.append(document);
    d->documentInterfaces.append(document);
}

void ZazodGlobal::deregisterDocument(ZazodDocument *document)
{
    // The lists are changed first because releaseReference() may delete this object, and d must
    // not be used after that call. The reference is released even for a document that is not in
    // the lists, so a call has to match an earlier registerDocument().
    d->documentInterfaces.removeAll(document);
    d->documents.removeAll(document);
    releaseReference();
}

void ZazodGlobal::registerView(ZazodView *view)
{
    ++s_ref;
    d->views.append(view);
}

void ZazodGlobal::deregisterView(ZazodView *view)
{
    // As with documents, the release comes last, since this object may be gone when it returns.
    d->views.removeAll(view);
    releaseReference();
}

void ZazodGlobal::takeReference()
{
    // Raises the count without making an editor object. While such a reference is held, the object
    // outlives its last document and view.
    ++s_ref;
}

void ZazodGlobal::releaseReference()
{
    // Keeps the count from going below 0. The test that follows does not ask whether this call
    // lowered it, so a release at 0 deletes an editor object that exists.
    if (s_ref > 0)
        --s_ref;
    if (s_ref == 0 && s_self)
        delete s_self;
}

const QList<ZazodDocument *> &ZazodGlobal::zazodDocuments() const
{
    // A reference to the live list, which shrinks when a document is deregistered. A loop that
    // closes documents must therefore run over a copy.
    return d->documents;
}

const QList<ZazodView *> &ZazodGlobal::views() const
{
    return d->views;
}

ZazodHlManager *ZazodGlobal::hlManager() const
{
    // Null until the registry's constructor has returned, so code that runs during that
    // constructor cannot reach the registry this way.
    return d->hlManager;
}

ZazodModeManager *ZazodGlobal::modeManager() const
{
    return d->modeManager;
}

VDirWatch *ZazodGlobal::dirWatch() const
{
    return d->dirWatch;
}

QString ZazodGlobal::defaultEncoding() const
{
    return d->defaultEncoding;
}

void ZazodGlobal::setDefaultEncoding(const QString &encoding)
{
    d->defaultEncoding = encoding;
    // Hosts read it through the editor interface (an open dialog's preset).
    Penna::Editor::setDefaultEncoding(encoding);
}

ZazodGlobalConfig *ZazodGlobal::globalConfig() const
{
    return d->globalConfig;
}

ZazodDocumentConfig *ZazodGlobal::documentConfig() const
{
    return d->documentConfig;
}

QString ZazodGlobal::zazodPartVersion()
{
    // makeAboutData() calls this while the private data is still being built, so it has to work
    // without an editor object.
    return QStringLiteral("3.7");
}

Penna::Document *ZazodGlobal::createDocument(QObject *parent)
{
    ZazodDocument *document = new ZazodDocument(false, false, false, nullptr, parent);
    // Sent when the constructor has finished, so receivers get a complete document.
    emit documentCreated(this, document);
    return document;
}

const QList<Penna::Document *> &ZazodGlobal::documents()
{
    return d->documentInterfaces;
}

const VAboutData *ZazodGlobal::aboutData() const
{
    return &d->aboutData;
}

const VComponentData &ZazodGlobal::componentData() const
{
    return d->componentData;
}

void ZazodGlobal::readConfig(VConfig *config)
{
    // Null stands for the application's own configuration. The group names below must equal those
    // in writeConfig(), or saved settings would not be found again.
    if (!config)
        config = VGlobal::config().data();
    // A kind of settings without a global object is skipped, here and in writeConfig(), and the
    // others are still handled.
    if (ZazodGlobalConfig *global = ZazodGlobalConfig::global())
        global->readConfig(VConfigGroup(config, "Zazod Part Defaults"));
    if (ZazodDocumentConfig *document = ZazodDocumentConfig::global())
        document->readConfig(VConfigGroup(config, "Zazod Document Defaults"));
    if (ZazodViewConfig *view = ZazodViewConfig::global())
        view->readConfig(VConfigGroup(config, "Zazod View Defaults"));
    if (ZazodRendererConfig *renderer = ZazodRendererConfig::global())
        renderer->readConfig(VConfigGroup(config, "Zazod Renderer Defaults"));
    if (d->viInputModeGlobal)
        d->viInputModeGlobal->readConfig(VConfigGroup(config, "Zazod Vi Input Mode Settings"));
}

void ZazodGlobal::writeConfig(VConfig *config)
{
    if (!config)
        config = VGlobal::config().data();
    if (ZazodGlobalConfig *global = ZazodGlobalConfig::global()) {
        VConfigGroup group(config, "Zazod Part Defaults");
        global->writeConfig(group);
    }
    if (ZazodDocumentConfig *document = ZazodDocumentConfig::global()) {
        VConfigGroup group(config, "Zazod Document Defaults");
        document->writeConfig(group);
    }
    if (ZazodViewConfig *view = ZazodViewConfig::global()) {
        VConfigGroup group(config, "Zazod View Defaults");
        view->writeConfig(group);
    }
    if (ZazodRendererConfig *renderer = ZazodRendererConfig::global()) {
        VConfigGroup group(config, "Zazod Renderer Defaults");
        renderer->writeConfig(group);
    }
    if (d->viInputModeGlobal) {
        VConfigGroup group(config, "Zazod Vi Input Mode Settings");
        d->viInputModeGlobal->writeConfig(group);
    }
    // One sync at the end covers the five groups written above.
    config->sync();
}

void ZazodGlobal::configDialog(QWidget *parent)
{
    // exec() below runs its own event loop, in which the dialog can be destroyed, for instance
    // together with its parent. The QPointer then turns null, where a plain pointer would dangle.
    QPointer<VPageDialog> dialog = new VPageDialog(parent);
    dialog->setCaption(i18n("Configure"));
    dialog->setButtons(VDialog::Help | VDialog::Ok | VDialog::Apply | VDialog::Cancel);
    dialog->setFaceType(VPageDialog::List);
    dialog->setHelp(QString(), QString::fromLatin1(VGlobal::mainComponent().componentName()));

    QList<Penna::ConfigPage *> pages;
    for (int i = 0; i < configPages(); ++i) {
        QFrame *frame = new QFrame;
        VPageWidgetItem *item = dialog->addPage(frame, configPageName(i));
        item->setHeader(configPageFullName(i));
        item->setIcon(VIcon(configPageIcon(i)));
        QVBoxLayout *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        Penna::ConfigPage *page = configPage(i, frame);
        // The frame is in the dialog already, so a number that configPage() does not know leaves
        // an empty page with nothing to apply.
        if (!page)
            continue;
        connect(dialog.data(), &VDialog::applyClicked, page, &Penna::ConfigPage::apply);
        layout->addWidget(page);
        pages.append(page);
    }

    const int result = dialog->exec();
    // The dialog is tested first: the pages sit inside it, so once it is gone the pointers in
    // pages are dead too.
    if (dialog && result == QDialog::Accepted) {
        ZazodGlobalConfig *global = ZazodGlobalConfig::global();
        ZazodDocumentConfig *document = ZazodDocumentConfig::global();
        ZazodViewConfig *view = ZazodViewConfig::global();
        ZazodRendererConfig *renderer = ZazodRendererConfig::global();
        if (global)
            global->configStart();
        if (document)
            document->configStart();
        if (view)
            view->configStart();
        if (renderer)
            renderer->configStart();
        // The pages are applied between configStart() and configEnd() of the settings objects. An
        // object that was started must also be ended; the four pointers are read once above, so
        // both null tests give the same answer.
        for (Penna::ConfigPage *page : qAsConst(pages))
            page->apply();
        if (global)
            global->configEnd();
        if (document)
            document->configEnd();
        if (view)
            view->configEnd();
        if (renderer)
            renderer->configEnd();
    }
    // If the dialog has been destroyed already, data() is null and delete does nothing.
    delete dialog.data();
}

Penna::ConfigPage *ZazodGlobal::configPage(int number, QWidget *parent)
{
    // The numbers are the row positions in s_pages. A number outside 0 to 4 gives null, which
    // configDialog() allows for.
    switch (number) {
    case 0:
        return new ZazodViewDefaultsConfig(parent);
    case 1:
        return new ZazodSchemaConfigPage(parent);
    case 2:
        return new ZazodEditConfigTab(parent);
    case 3:
        return new ZazodSaveConfigTab(parent);
    case 4:
        return new ZazodPartPluginConfigPage(parent);
    default:
        return nullptr;
    }
}

QString ZazodGlobal::configPageName(int number) const
{
    // A number below 0 or above 4 gives a null string and does not reach the table.
    if (number < 0 || number >= s_pageCount)
        return QString();
    return i18n(s_pages[number].name);
}

QString ZazodGlobal::configPageFullName(int number) const
{
    if (number < 0 || number >= s_pageCount)
        return QString();
    return i18n(s_pages[number].header);
}

QString ZazodGlobal::configPageIconName(int number) const
{
    // Unlike the two titles, the icon has a fallback name, so configPageIcon() has something to
    // load for an unknown number too.
    if (number < 0 || number >= s_pageCount)
        return QStringLiteral("document-properties");
    return QString::fromLatin1(s_pages[number].icon);
}

QIcon ZazodGlobal::configPageIcon(int number) const
{
    return VIcon(configPageIconName(number));
}

bool ZazodGlobal::registerCommand(Penna::Command *command)
{
    // The command enters the registry but not d->commands, so the destructor's qDeleteAll() does
    // not delete it.
    return d->cmdManager->registerCommand(command);
}

bool ZazodGlobal::unregisterCommand(Penna::Command *command)
{
    return d->cmdManager->unregisterCommand(command);
}

Penna::Command *ZazodGlobal::queryCommand(const QString &command) const
{
    return d->cmdManager->queryCommand(command);
}

QList<Penna::Command *> ZazodGlobal::commands() const
{
    return d->cmdManager->commands();
}

QStringList ZazodGlobal::commandList() const
{
    return d->cmdManager->commandList();
}

ZazodCmd *ZazodGlobal::cmdManager() const
{
    return d->cmdManager;
}

void ZazodGlobal::setContainer(QObject *container)
{
    if (d->container == container)
        return;
    // Held without ownership: container() returns null once the object has been destroyed.
    d->container = container;
}

QObject *ZazodGlobal::container()
{
    return d->container.data();
}

void ZazodGlobal::copyToClipboard(const QString &text)
{
    // Empty text changes neither the clipboard nor the history, so what was copied before is kept.
    if (text.isEmpty())
        return;
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
    // With 10 entries stored the list grows to 11 and the oldest is dropped; one removal is
    // enough, as one entry comes in per call. Text copied twice is listed twice.
    d->clipboardHistory.prepend(text);
    if (d->clipboardHistory.size() > 10)
        d->clipboardHistory.removeLast();
    // Sent after the trimming, so a receiver that reads clipboardHistory() sees the final list.
    emit clipboardHistoryChanged();
}

const QStringList &ZazodGlobal::clipboardHistory() const
{
    return d->clipboardHistory;
}

VSharedConfig::Ptr ZazodGlobal::sessionConfig() const
{
    return d->sessionConfig;
}

void ZazodGlobal::setSessionConfig(const VSharedConfig::Ptr &config)
{
    d->sessionConfig = config;
}

ZazodViewConfig *ZazodGlobal::viewConfig() const
{
    return d->viewConfig;
}

ZazodRendererConfig *ZazodGlobal::rendererConfig() const
{
    return d->rendererConfig;
}

ZazodSchemaManager *ZazodGlobal::schemaManager() const
{
    return d->schemaManager;
}

void ZazodGlobal::updateColorPalette()
{
    // Null once the destructor has deleted the settings; a palette change that arrives then is
    // ignored.
    if (!d->rendererConfig)
        return;
    // The schema is read again first, so the update that follows works with the new colours.
    d->rendererConfig->reloadSchema();
    d->rendererConfig->updateConfig();
}

ZazodViGlobal *ZazodGlobal::viInputModeGlobal() const
{
    return d->viInputModeGlobal;
}

ZazodSpellCheckManager *ZazodGlobal::spellCheckManager() const
{
    return d->spellCheckManager;
}

ZazodScriptManager *ZazodGlobal::scriptManager() const
{
    return d->scriptManager;
}

const QList<Penna::Command *> &ZazodGlobal::builtInCommands() const
{
    // Holds a built-in command even when its registration was refused, so this list can contain
    // one that commands() lacks.
    return d->commands;
}

ZazodWordCompletionModel *ZazodGlobal::wordCompletionModel() const
{
    return d->wordCompletionModel;
}

ZazodKeywordCompletionModel *ZazodGlobal::keywordCompletionModel() const
{
    return d->keywordCompletionModel;
}

ZazodSnippetGlobal *ZazodGlobal::snippetGlobal()
{
    // Made on first use, and the first service the destructor deletes.
    if (!d->snippetGlobal)
        d->snippetGlobal = new ZazodSnippetGlobal(this, QVariantList());
    return d->snippetGlobal;
}

QWidget *ZazodGlobal::snippetWidget()
{
    // Goes through snippetGlobal(), so the first request for the widget also creates the snippet
    // object.
    return snippetGlobal()->snippetWidget();
}

Penna::TemplateScript *ZazodGlobal::registerTemplateScript(QObject *owner, const QString &script)
{
    // Needs a living script manager: there is no null test, so it must not be called before the
    // constructor has set the manager or after the destructor has deleted it.
    return d->scriptManager->registerTemplateScript(owner, script);
}

void ZazodGlobal::unregisterTemplateScript(Penna::TemplateScript *templateScript)
{
    d->scriptManager->unregisterTemplateScript(templateScript);
}

ZazodPartPluginManager *ZazodGlobal::pluginManager() const
{
    return d->pluginManager;
}
