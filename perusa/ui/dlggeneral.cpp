/*
 * Builds the form, then hides the options that do not apply to the given embedding mode.
 */
#include "dlggeneral.h"

#include "ui_dlggeneralbase.h"

DlgGeneral::DlgGeneral(QWidget *parent, Perusa::EmbedMode embedMode)
    : QWidget(parent)
{
    m_dlg = new Ui_DlgGeneralBase();
    m_dlg->setupUi(this);

    if (embedMode == Perusa::ViewerWidgetMode) {
        m_dlg->vcfg_SyncThumbnailsViewport->setVisible(false);
        m_dlg->vcfg_DisplayDocumentTitle->setVisible(false);
        m_dlg->vcfg_WatchFile->setVisible(false);
    }
    // Outside this if, so every mode but the native shell hides it.
    m_dlg->vcfg_ShellOpenFileInTabs->setVisible(embedMode == Perusa::NativeShellMode);
}

DlgGeneral::~DlgGeneral()
{
    delete m_dlg;
}
