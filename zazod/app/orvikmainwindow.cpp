#include "orvikmainwindow.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikpluginmanager.h"
#include "orviksavemodifieddialog.h"
#include "orvikviewmanager.h"

#include <zazod/mainwindow.h>

#include <penna/document.h>
#include <penna/view.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vmessagebox.h>
#include <vurl.h>

ZazodMwModOnHdDialog *ZazodMainWindow::s_modOnHdDialog = nullptr;

ZazodMainWindow::ZazodMainWindow(VConfig *sconfig, const QString &sgroup)
    : QMainWindow()
{
    Q_UNUSED(sgroup);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_mainWindow = new Zazod::MainWindow(this);
    m_viewManager = new ZazodViewManager(this, this);
    setCentralWidget(m_viewManager);
    readOptions();
    connect(ZazodDocManager::self(), &ZazodDocManager::documentCreated, this,
            &ZazodMainWindow::slotDocumentCreated);
    ZazodApp::self()->addMainWindow(this);
    ZazodPluginManager::self()->enableAllPluginsGUI(this, sconfig);
}

ZazodMainWindow::~ZazodMainWindow()
{
    ZazodPluginManager::self()->disableAllPluginsGUI(this);
    ZazodApp::self()->removeMainWindow(this);
}

VXMLGUIFactory *ZazodMainWindow::guiFactory() const
{
    return nullptr;
}

VUrl ZazodMainWindow::activeDocumentUrl()
{
    Penna::View *view = m_viewManager->activeView();
    return view ? view->document()->url() : VUrl();
}

Zazod::PluginView *ZazodMainWindow::pluginView(const QString &)
{
    return nullptr;
}

bool ZazodMainWindow::queryClose_internal(Penna::Document *doc)
{
    ZazodDocManager *manager = ZazodDocManager::self();
    const uint documentCount = manager->documents();
    if (!showModOnDiskPrompt()) {
        return false;
    }
    QList<Penna::Document *> modified = manager->modifiedDocumentList();
    modified.removeAll(doc);
    if (!modified.isEmpty() && !ZazodSaveModifiedDialog::queryClose(this, modified)) {
        return false;
    }
    if (manager->documents() > documentCount) {
        VMessageBox::information(this, QStringLiteral("New file opened while trying to close Zazod, closing aborted."),
                                 QStringLiteral("Closing Aborted"));
        return false;
    }
    return true;
}

bool ZazodMainWindow::showModOnDiskPrompt()
{
    return true;
}

void ZazodMainWindow::readOptions()
{
    const VConfigGroup general(VGlobal::config(), QStringLiteral("General"));
    ZazodDocManager::self()->setMetaInfosEnabled(general.readEntry("Save Meta Infos", true));
    ZazodDocManager::self()->setMetaInfosLifetimeDays(general.readEntry("Days Meta Infos", 30));
    m_modNotification = general.readEntry("Modified Notification", false);
}

void ZazodMainWindow::saveOptions()
{
    VConfigGroup general(VGlobal::config(), QStringLiteral("General"));
    general.writeEntry("Save Meta Infos", ZazodDocManager::self()->metaInfosEnabled());
    general.writeEntry("Days Meta Infos", ZazodDocManager::self()->metaInfosLifetimeDays());
}

void ZazodMainWindow::saveProperties(VConfigGroup &)
{
}

void ZazodMainWindow::readProperties(const VConfigGroup &)
{
}

void ZazodMainWindow::saveWindowConfig(const VConfigGroup &)
{
}

void ZazodMainWindow::restoreWindowConfig(const VConfigGroup &)
{
}

void ZazodMainWindow::saveGlobalProperties(VConfig *sessionConfig)
{
    ZazodDocManager::self()->saveDocumentList(sessionConfig);
}

void ZazodMainWindow::showPluginConfigPage(Zazod::PluginConfigPageInterface *, uint)
{
}

void ZazodMainWindow::setAutoSaveSettings(const QString &, bool)
{
}

void ZazodMainWindow::queueModifiedOnDisc(Penna::Document *)
{
}

void ZazodMainWindow::slotDocumentCreated(Penna::Document *)
{
}

void ZazodMainWindow::slotFileClose()
{
}

void ZazodMainWindow::slotFileQuit()
{
    ZazodApp::self()->shutdownZazod(this);
}

void ZazodMainWindow::slotUpdateTopViewBar()
{
}

void ZazodMainWindow::slotUpdateBottomViewBar()
{
}
