/*
 * Fills a configuration dialog with pages chosen by the embed mode: three for every mode, and the
 * presentation, annotations and editor pages unless the viewer runs as a widget. The constructor
 * does the building; the page item it stores for the annotations later serves
 * switchToAnnotationsPage.
 */
#include "preferencesdialog.h"

#include "dlgaccessibility.h"
#include "dlgannotations.h"
#include "dlgeditor.h"
#include "dlggeneral.h"
#include "dlgperformance.h"
#include "dlgpresentation.h"

#include <vlocalizedstring.h>

PreferencesDialog::PreferencesDialog(QWidget *parent, VConfigSkeleton *skeleton, Perusa::EmbedMode embedMode)
    : VConfigDialog(parent, QStringLiteral("preferences"), skeleton)
{
    setWindowModality(Qt::ApplicationModal);

    m_general = new DlgGeneral(this, embedMode);
    m_performance = new DlgPerformance(this);
    m_accessibility = new DlgAccessibility(this);

    addPage(m_general, i18n("General"), QStringLiteral("perusa"), i18n("General Options"));
    addPage(m_accessibility, i18n("Accessibility"), QStringLiteral("preferences-desktop-accessibility"),
            i18n("Accessibility Reading Aids"));
    addPage(m_performance, i18n("Performance"), QStringLiteral("preferences-system-performance"),
            i18n("Performance Tuning"));
    // In this mode the presentation, annotations and editor pointers and the annotations page item
    // keep their null defaults from the header, so code that uses them has to check first.
    if (embedMode == Perusa::ViewerWidgetMode) {
        setCaption(i18n("Configure Viewer"));
    } else {
        m_presentation = new DlgPresentation(this);
        m_annotations = new DlgAnnotations(this);
        m_editor = new DlgEditor(this);
        addPage(m_presentation, i18n("Presentation"), QStringLiteral("view-presentation"),
                i18n("Options for Presentation Mode"));
        m_annotationsPage = addPage(m_annotations, i18n("Annotations"), QStringLiteral("draw-freehand"),
                                    i18n("Annotation Options"));
        addPage(m_editor, i18n("Editor"), QStringLiteral("accessories-text-editor"), i18n("Editor Options"));
    }
    setHelp(QStringLiteral("configure"), QStringLiteral("perusa"));
}

PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::switchToAnnotationsPage()
{
    // Null in viewer widget mode, where the call leaves the current page as it is.
    if (m_annotationsPage)
        setCurrentPage(m_annotationsPage);
}
