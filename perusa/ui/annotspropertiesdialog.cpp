/*
 * Builds the tabbed dialog for one annotation and writes the edits back as a single document
 * change. The controls for the type come from an AnnotationWidget, whose panels become tabs, while
 * the author field and the dates are built here. An edit in either place runs setModified(), which
 * enables Apply; slotapply() then carries the edits over between two document calls. The
 * constructor asks once whether the annotation may be modified, and that answer decides the
 * buttons and which controls are enabled.
 */
#include "annotspropertiesdialog.h"

#include "annotations.h"
#include "annotationwidgets.h"
#include "document.h"

#include <vglobal.h>
#include <vlineedit.h>
#include <vlocale.h>
#include <vlocalizedstring.h>
#include <vpagewidgetitem.h>

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

using namespace Perusa;

namespace
{

QString captionFor(const Annotation *ann)
{
    switch (ann->subType()) {
    case Annotation::AText:
        if (static_cast<const TextAnnotation *>(ann)->textType() == TextAnnotation::Linked)
            return i18n("Pop-up Note Properties");
        return i18n("Inline Note Properties");
    case Annotation::ALine:
        // Two points make a straight line; another count, say 3, gets the polygon caption, whether
        // the shape is closed or not.
        if (static_cast<const LineAnnotation *>(ann)->linePoints().count() == 2)
            return i18n("Straight Line Properties");
        return i18n("Polygon Properties");
    case Annotation::AGeom:
        return i18n("Geometry Properties");
    case Annotation::AHighlight:
        return i18n("Text Markup Properties");
    case Annotation::AStamp:
        return i18n("Stamp Properties");
    case Annotation::AInk:
        return i18n("Freehand Line Properties");
    case Annotation::ACaret:
        return i18n("Caret Properties");
    case Annotation::AFileAttachment:
        return i18n("File Attachment Properties");
    case Annotation::ASound:
        return i18n("Sound Properties");
    case Annotation::AMovie:
        return i18n("Movie Properties");
    default:
        return i18n("Annotation Properties");
    }
}

QString dateText(const QDateTime &date)
{
    return VGlobal::locale()->formatDateTime(date, VLocale::LongDate, true);
}

}

AnnotsPropertiesDialog::AnnotsPropertiesDialog(QWidget *parent, Document *document, int docpage, Annotation *ann)
    : VPageDialog(parent)
    , m_document(document)
    , m_page(docpage)
    , m_annot(ann)
{
    setFaceType(Tabbed);
    setCaption(captionFor(ann));

    const bool canEditAnnotations = m_document->canModifyPageAnnotation(ann);
    // Without permission there is neither Ok nor Apply, so slotapply() is not connected to
    // anything and the dialog cannot write to the annotation.
    if (canEditAnnotations) {
        setButtons(Ok | Apply | Cancel);
        enableButton(Apply, false);
        connect(this, &VDialog::applyClicked, this, &AnnotsPropertiesDialog::slotapply);
        connect(this, &VDialog::okClicked, this, &AnnotsPropertiesDialog::slotapply);
    } else {
        setButtons(Close);
        setDefaultButton(Close);
    }

    m_annotWidget = AnnotationWidgetFactory::widgetFor(ann);

    QWidget *page = m_annotWidget->appearanceWidget();
    VPageWidgetItem *item = addPage(page, i18n("&Appearance"));
    item->setEnabled(canEditAnnotations);

    page = new QWidget(this);
    auto *gridlayout = new QGridLayout(page);
    auto *tmplabel = new QLabel(i18n("&Author:"), page);
    tmplabel->setAlignment(Qt::AlignRight);
    gridlayout->addWidget(tmplabel, 0, 0, Qt::AlignRight);
    m_authorEdit = new VLineEdit(ann->author(), page);
    // Only the field is disabled, not the whole page, so the dates below can still be selected and
    // copied.
    m_authorEdit->setEnabled(canEditAnnotations);
    tmplabel->setBuddy(m_authorEdit);
    gridlayout->addWidget(m_authorEdit, 0, 1);

    tmplabel = new QLabel(page);
    tmplabel->setText(i18n("Created: %1", dateText(ann->creationDate())));
    tmplabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    gridlayout->addWidget(tmplabel, 1, 0, 1, 2);

    m_modifyDateLabel = new QLabel(page);
    m_modifyDateLabel->setText(i18n("Modified: %1", dateText(ann->modificationDate())));
    m_modifyDateLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    gridlayout->addWidget(m_modifyDateLabel, 2, 0, 1, 2);

    gridlayout->addItem(new QSpacerItem(5, 5, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding), 3, 0);
    addPage(page, i18n("&General"));

    // The panel's window title serves as the label of its tab.
    if (QWidget *extra = m_annotWidget->extraWidget())
        addPage(extra, extra->windowTitle());

    // Connected after the author field has its starting text, so filling it in does not count as
    // an edit.
    connect(m_authorEdit, &QLineEdit::textChanged, this, &AnnotsPropertiesDialog::setModified);
    connect(m_annotWidget, &AnnotationWidget::dataChanged, this, &AnnotsPropertiesDialog::setModified);

    resize(sizeHint());
}

AnnotsPropertiesDialog::~AnnotsPropertiesDialog()
{
    // It was made without a QObject parent, so no parent deletes it.
    delete m_annotWidget;
}

void AnnotsPropertiesDialog::setModified()
{
    m_modified = true;
    enableButton(Apply, true);
}

void AnnotsPropertiesDialog::slotapply()
{
    // Ok on an unchanged dialog stops here, as does Ok right after Apply: the modification date
    // stays and no second change is recorded.
    if (!m_modified)
        return;

    // Has to come before the first setter, while the annotation still holds its old values;
    // further down, the document would meet an annotation that is already changed.
    m_document->prepareToModifyAnnotationProperties(m_annot);
    m_annot->setAuthor(m_authorEdit->text());
    m_annot->setModificationDate(QDateTime::currentDateTime());

    m_annotWidget->applyChanges();

    m_document->modifyPageAnnotationProperties(m_page, m_annot);

    // Apply leaves the dialog open, so the date on show has to follow the new one.
    m_modifyDateLabel->setText(i18n("Modified: %1", dateText(m_annot->modificationDate())));

    m_modified = false;
    enableButton(Apply, false);
}
