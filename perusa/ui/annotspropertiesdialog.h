#ifndef ANNOTSPROPERTIESDIALOG_H
#define ANNOTSPROPERTIESDIALOG_H

// The properties of one annotation on tabbed pages: its appearance, its
// author and dates, and the extra page of its type. Applying records one
// undoable change; an annotation that cannot be modified is only shown.

#include <vpagedialog.h>

class QLabel;
class AnnotationWidget;
class VLineEdit;

namespace Perusa
{
class Annotation;
class Document;
}

class AnnotsPropertiesDialog : public VPageDialog
{
    Q_OBJECT
public:
    AnnotsPropertiesDialog(QWidget *parent, Perusa::Document *document, int docpage, Perusa::Annotation *ann);
    ~AnnotsPropertiesDialog() override;

private Q_SLOTS:
    void setModified();
    void slotapply();

private:
    Perusa::Document *m_document;
    int m_page;
    bool m_modified = false;
    Perusa::Annotation *m_annot;
    VLineEdit *m_authorEdit;
    AnnotationWidget *m_annotWidget;
    QLabel *m_modifyDateLabel;
};

#endif
