#ifndef PREFERENCESDIALOG_H
#define PREFERENCESDIALOG_H

// The viewer component's configuration dialog: the pages that suit the
// way the viewer is embedded, each bound to the component's settings.
// Application-modal; the pages are its children.

#include "embedmode.h"

#include <vconfigdialog.h>

class VConfigSkeleton;
class VPageWidgetItem;
class DlgAccessibility;
class DlgAnnotations;
class DlgEditor;
class DlgGeneral;
class DlgPerformance;
class DlgPresentation;

class PreferencesDialog : public VConfigDialog
{
    Q_OBJECT
public:
    PreferencesDialog(QWidget *parent, VConfigSkeleton *skeleton, Perusa::EmbedMode embedMode);
    ~PreferencesDialog() override;

    // Shows the Annotations page when the dialog has one.
    void switchToAnnotationsPage();

private:
    DlgGeneral *m_general;
    DlgPerformance *m_performance;
    DlgAccessibility *m_accessibility;
    DlgPresentation *m_presentation = nullptr;
    DlgAnnotations *m_annotations = nullptr;
    DlgEditor *m_editor = nullptr;
    VPageWidgetItem *m_annotationsPage = nullptr;
};

#endif
