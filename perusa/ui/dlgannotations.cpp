/*
 * Builds the form and adds the tool list widget to the form's placeholder layout.
 */
#include "dlgannotations.h"

#include "ui_dlgannotationsbase.h"
#include "widgetannottools.h"

#include <vconfigdialogmanager.h>

DlgAnnotations::DlgAnnotations(QWidget *parent)
    : QWidget(parent)
{
    Ui_DlgAnnotationsBase dlg;
    dlg.setupUi(this);

    auto *annotTools = new WidgetAnnotTools(dlg.annotToolsGroup);
    dlg.annotToolsPlaceholder->addWidget(annotTools);
    annotTools->setObjectName(QStringLiteral("vcfg_AnnotationTools"));

    // The dialog manager looks up by class name which signal reports an edit.
    VConfigDialogManager::changedMap()->insert(QStringLiteral("WidgetAnnotTools"), QByteArray("changed()"));
}

DlgAnnotations::~DlgAnnotations() = default;
