#include "orvikconfigdialog.h"

#include "orvikconfigpluginpage.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikpluginmanager.h"
#include "orviksession.h"
#include "orviksessionmanager.h"

#include <zazod/plugin.h>
#include <zazod/pluginconfigpageinterface.h>

#include <penna/configpage.h>
#include <penna/document.h>
#include <penna/editor.h>
#include <penna/modificationinterface.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vhbox.h>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vpagewidgetitem.h>
#include <vtoolinvocation.h>
#include <vvbox.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
const char GeneralGroup[] = "General";

// A group box that stacks its widgets from top to bottom.
QGroupBox *newGroup(const QString &title, QWidget *page, QVBoxLayout *pageLayout)
{
    auto *group = new QGroupBox(title, page);
    new QVBoxLayout(group);
    pageLayout->addWidget(group);
    return group;
}

// A page of group boxes stacked from the top, without margins.
QVBoxLayout *newGroupsLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
}

ZazodConfigDialog::ZazodConfigDialog(ZazodMainWindow *parent, Penna::View *view)
    : VPageDialog(parent)
    , m_mainWindow(parent)
    , m_view(view)
{
    setFaceType(Tree);
    setCaption(i18n("Configure"));
    setButtons(Help | Ok | Apply | Cancel);
    setDefaultButton(Ok);
    setObjectName(QStringLiteral("configdialog"));
    // The handbook of the application, at its start.
    setHelp(QString(), QStringLiteral("zazod"));
    connect(this, &VDialog::helpClicked, this, &ZazodConfigDialog::showHandbook);
    enableButtonApply(false);

    const VConfigGroup general(VGlobal::config(), QLatin1String(GeneralGroup));
    ZazodDocManager *docManager = ZazodDocManager::self();

    m_applicationPage = addPage(new QWidget, i18n("Application"));
    m_applicationPage->setHeader(i18n("Application Options"));
    m_applicationPage->setIcon(VIcon(QStringLiteral("preferences-other")));

    // General
    auto *generalFrame = new QWidget;
    VPageWidgetItem *item = addSubPage(m_applicationPage, generalFrame, i18n("General"));
    item->setHeader(i18n("General Options"));
    item->setIcon(VIcon(QStringLiteral("go-home")));
    setCurrentPage(item);
    QVBoxLayout *layout = newGroupsLayout(generalFrame);

    QGroupBox *buttonGroup = newGroup(i18n("&Behavior"), generalFrame, layout);
    m_modNotifications = new QCheckBox(i18n("Wa&rn about files modified by foreign processes"), buttonGroup);
    m_modNotifications->setChecked(parent->modNotificationEnabled());
    m_modNotifications->setWhatsThis(
        i18n("If enabled, when Zazod receives focus you will be asked what to do with files that have been "
             "modified on the hard disk. If not enabled, you will be asked what to do with a file that has been "
             "modified on the hard disk only when that file is tried to be saved."));
    buttonGroup->layout()->addWidget(m_modNotifications);
    connect(m_modNotifications, &QCheckBox::toggled, this, &ZazodConfigDialog::slotChanged);

    QGroupBox *metaGroup = newGroup(i18n("Meta-Information"), generalFrame, layout);
    m_saveMetaInfos = new QCheckBox(i18n("Keep &meta-information past sessions"), metaGroup);
    m_saveMetaInfos->setChecked(docManager->metaInfosEnabled());
    m_saveMetaInfos->setWhatsThis(
        i18n("Check this if you want document configuration like for example bookmarks to be saved past editor "
             "sessions. The configuration will be restored if the document has not changed when reopened."));
    metaGroup->layout()->addWidget(m_saveMetaInfos);
    connect(m_saveMetaInfos, &QCheckBox::toggled, this, &ZazodConfigDialog::slotChanged);

    auto *metaRow = new VHBox(metaGroup);
    metaGroup->layout()->addWidget(metaRow);
    auto *daysLabel = new QLabel(i18n("&Delete unused meta-information after:"), metaRow);
    m_daysMetaInfos = new QSpinBox(metaRow);
    m_daysMetaInfos->setRange(0, 180);
    m_daysMetaInfos->setSpecialValueText(i18n("(never)"));
    // A stored value out of range comes in at the nearest bound.
    m_daysMetaInfos->setValue(docManager->metaInfosLifetimeDays());
    daysLabel->setBuddy(m_daysMetaInfos);
    metaRow->setEnabled(m_saveMetaInfos->isChecked());
    connect(m_saveMetaInfos, &QCheckBox::toggled, metaRow, &QWidget::setEnabled);
    connect(m_daysMetaInfos, QOverload<int>::of(&QSpinBox::valueChanged), this, &ZazodConfigDialog::slotChanged);
    layout->addStretch();

    // Sessions
    auto *sessionsFrame = new QWidget;
    item = addSubPage(m_applicationPage, sessionsFrame, i18n("Sessions"));
    item->setHeader(i18n("Session Management"));
    item->setIcon(VIcon(QStringLiteral("view-history")));
    layout = newGroupsLayout(sessionsFrame);

    QGroupBox *elementsGroup = newGroup(i18n("Elements of Sessions"), sessionsFrame, layout);
    m_restoreVC = new QCheckBox(i18n("Include &window configuration"), elementsGroup);
    m_restoreVC->setChecked(general.readEntry("Restore Window Configuration", true));
    m_restoreVC->setWhatsThis(
        i18n("Check this if you want all your views and frames restored each time you open Zazod"));
    elementsGroup->layout()->addWidget(m_restoreVC);
    connect(m_restoreVC, &QCheckBox::toggled, this, &ZazodConfigDialog::slotChanged);

    QGroupBox *startupGroup = newGroup(i18n("Behavior on Application Startup"), sessionsFrame, layout);
    m_startNewSessionRadioButton = new QRadioButton(i18n("&Start new session"), startupGroup);
    m_loadLastUserSessionRadioButton = new QRadioButton(i18n("&Load last-used session"), startupGroup);
    m_manuallyChooseSessionRadioButton = new QRadioButton(i18n("&Manually choose a session"), startupGroup);
    auto *startupButtons = new QButtonGroup(startupGroup);
    for (QRadioButton *button :
         {m_startNewSessionRadioButton, m_loadLastUserSessionRadioButton, m_manuallyChooseSessionRadioButton}) {
        startupButtons->addButton(button);
        startupGroup->layout()->addWidget(button);
    }
    const QString startup = general.readEntry("Startup Session", QStringLiteral("manual"));
    if (startup == QLatin1String("new")) {
        m_startNewSessionRadioButton->setChecked(true);
    } else if (startup == QLatin1String("last")) {
        m_loadLastUserSessionRadioButton->setChecked(true);
    } else {
        m_manuallyChooseSessionRadioButton->setChecked(true);
    }
    for (QRadioButton *button :
         {m_startNewSessionRadioButton, m_loadLastUserSessionRadioButton, m_manuallyChooseSessionRadioButton}) {
        connect(button, &QRadioButton::toggled, this, &ZazodConfigDialog::slotChanged);
    }
    layout->addStretch();

    // Plugins
    auto *pluginsFrame = new VVBox;
    pluginsFrame->setSpacing(spacingHint());
    item = addSubPage(m_applicationPage, pluginsFrame, i18n("Plugins"));
    item->setHeader(i18n("Plugin Manager"));
    item->setIcon(VIcon(QStringLiteral("preferences-plugin")));
    auto *pluginPage = new ZazodConfigPluginPage(pluginsFrame, this);
    connect(pluginPage, &ZazodConfigPluginPage::changed, this, &ZazodConfigDialog::slotChanged);

    // The pages of the loaded plug-ins, made when first shown.
    ZazodPluginManager::PluginList &plugins = ZazodPluginManager::self()->pluginList();
    for (ZazodPluginInfo &info : plugins) {
        if (info.load && Zazod::pluginConfigPageInterface(info.plugin)) {
            addPluginPage(info.plugin);
        }
    }

    m_editorPage = addPage(new QWidget, i18n("Editor Component"));
    m_editorPage->setIcon(VIcon(QStringLiteral("accessories-text-editor")));
    m_editorPage->setHeader(i18n("Editor Component Options"));
    addEditorPages();

    connect(this, &VDialog::okClicked, this, &ZazodConfigDialog::slotOk);
    connect(this, &VDialog::applyClicked, this, &ZazodConfigDialog::slotApply);
    connect(this, &VPageDialog::currentPageChanged, this, &ZazodConfigDialog::slotCurrentPageChanged);

    resize(minimumSizeHint());
    updateDaysSuffix();
    m_dataChanged = false;
    enableButtonApply(false);
}

ZazodConfigDialog::~ZazodConfigDialog()
{
    // The pages going with the dialog must not reach the records freed here.
    disconnect(this, &VPageDialog::currentPageChanged, this, &ZazodConfigDialog::slotCurrentPageChanged);
    qDeleteAll(m_pluginPages);
}

void ZazodConfigDialog::addEditorPages()
{
    Penna::Editor *editor = ZazodDocManager::self()->editor();
    if (!editor) {
        return;
    }
    for (int i = 0; i < editor->configPages(); ++i) {
        Penna::ConfigPage *page = editor->configPage(i, this);
        // A number the editor has no page for gets no item.
        if (!page) {
            continue;
        }
        connect(page, &Penna::ConfigPage::changed, this, &ZazodConfigDialog::slotChanged);
        m_editorPages.append(page);
        VPageWidgetItem *item = addSubPage(m_editorPage, page, editor->configPageName(i));
        item->setHeader(editor->configPageFullName(i));
        item->setIcon(VIcon(editor->configPageIcon(i)));
    }
}

void ZazodConfigDialog::addPluginPage(Zazod::Plugin *plugin)
{
    Zazod::PluginConfigPageInterface *interface = Zazod::pluginConfigPageInterface(plugin);
    if (!interface) {
        return;
    }
    for (uint i = 0; i < interface->pageCount(); ++i) {
        auto *holder = new VVBox;
        holder->setSpacing(spacingHint());
        VPageWidgetItem *item = addSubPage(m_applicationPage, holder, interface->pageName(i));
        item->setHeader(interface->pageHeader(i));
        item->setIcon(interface->pageIcon(i));

        auto *record = new PluginPageListItem;
        record->plugin = plugin;
        record->configPageInterface = interface;
        record->idInPlugin = i;
        record->pageParent = holder;
        record->pageWidgetItem = item;
        m_pluginPages.insert(item, record);
    }
}

void ZazodConfigDialog::slotCurrentPageChanged(VPageWidgetItem *current, VPageWidgetItem *before)
{
    Q_UNUSED(before);
    PluginPageListItem *record = m_pluginPages.value(current);
    if (!record || record->pageRequested) {
        return;
    }
    // Asked once: a plug-in that gives no page leaves its holder empty.
    record->pageRequested = true;
    record->pluginPage = record->configPageInterface->createPage(record->idInPlugin, record->pageParent, nullptr);
    if (!record->pluginPage) {
        return;
    }
    record->pluginPage->show();
    connect(record->pluginPage, &Zazod::PluginConfigPage::changed, this, &ZazodConfigDialog::slotChanged);
}

void ZazodConfigDialog::removePluginPage(Zazod::Plugin *plugin)
{
    if (!Zazod::pluginConfigPageInterface(plugin)) {
        return;
    }
    // All records go out of the map first: when the current page goes, the
    // page that takes its place must not be one of this plug-in's.
    QList<PluginPageListItem *> removed;
    for (auto it = m_pluginPages.begin(); it != m_pluginPages.end();) {
        if (it.value()->plugin == plugin) {
            removed.append(it.value());
            it = m_pluginPages.erase(it);
        } else {
            ++it;
        }
    }
    for (PluginPageListItem *record : qAsConst(removed)) {
        // Deletes the holder with the page inside it, and the item.
        removePage(record->pageWidgetItem);
        delete record;
    }
}

void ZazodConfigDialog::showAppPluginPage(Zazod::PluginConfigPageInterface *configpageinterface, uint id)
{
    for (PluginPageListItem *record : qAsConst(m_pluginPages)) {
        if (record->configPageInterface == configpageinterface && record->idInPlugin == id) {
            setCurrentPage(record->pageWidgetItem);
            return;
        }
    }
}

void ZazodConfigDialog::slotChanged()
{
    m_dataChanged = true;
    enableButtonApply(true);
    updateDaysSuffix();
}

void ZazodConfigDialog::updateDaysSuffix()
{
    m_daysMetaInfos->setSuffix(
        i18ncp("The suffix of 'Delete unused meta-information after'", " day", " days", m_daysMetaInfos->value()));
}

void ZazodConfigDialog::slotOk()
{
    slotApply();
    accept();
}

void ZazodConfigDialog::slotApply()
{
    VSharedConfig::Ptr config = VGlobal::config();

    if (m_dataChanged) {
        VConfigGroup general(config, QLatin1String(GeneralGroup));
        ZazodDocManager *docManager = ZazodDocManager::self();

        general.writeEntry("Restore Window Configuration", m_restoreVC->isChecked());

        if (m_startNewSessionRadioButton->isChecked()) {
            general.writeEntry("Startup Session", QStringLiteral("new"));
        } else if (m_loadLastUserSessionRadioButton->isChecked()) {
            general.writeEntry("Startup Session", QStringLiteral("last"));
        } else {
            general.writeEntry("Startup Session", QStringLiteral("manual"));
        }

        general.writeEntry("Save Meta Infos", m_saveMetaInfos->isChecked());
        docManager->setMetaInfosEnabled(m_saveMetaInfos->isChecked());

        general.writeEntry("Days Meta Infos", m_daysMetaInfos->value());
        docManager->setMetaInfosLifetimeDays(m_daysMetaInfos->value());

        general.writeEntry("Modified Notification", m_modNotifications->isChecked());
        m_mainWindow->setModNotificationEnabled(m_modNotifications->isChecked());

        // With the window's own prompt on, the documents keep quiet about
        // changes on disk, and the other way round.
        for (Penna::Document *doc : docManager->documentList()) {
            if (auto *modification = qobject_cast<Penna::ModificationInterface *>(doc)) {
                modification->setModifiedOnDiskWarning(!m_modNotifications->isChecked());
            }
        }

        m_mainWindow->saveOptions();

        // The load states of the plug-ins belong to the session.
        ZazodSession::Ptr session = ZazodSessionManager::self()->activeSession();
        ZazodPluginManager::self()->writeConfig(session->configWrite());
    }

    for (PluginPageListItem *record : qAsConst(m_pluginPages)) {
        if (record->pluginPage) {
            record->pluginPage->apply();
        }
    }

    for (Penna::ConfigPage *page : qAsConst(m_editorPages)) {
        page->apply();
    }

    if (Penna::Editor *editor = ZazodDocManager::self()->editor()) {
        editor->writeConfig(config.data());
    }
    config->sync();

    m_dataChanged = false;
    enableButtonApply(false);
}

void ZazodConfigDialog::showHandbook()
{
    VToolInvocation::invokeHelp(helpAnchor(), helpApplication());
}
