#ifndef ANNOTWINDOW_H
#define ANNOTWINDOW_H

#include <QFrame>

namespace Perusa {
class Annotation;
class Document;
}

// The note window of one annotation, a child of the page view, which keeps
// at most one per annotation.
class AnnotWindow : public QFrame
{
    Q_OBJECT
public:
    AnnotWindow(QWidget *parent, Perusa::Annotation *annotation, Perusa::Document *document, int pageNumber);
    ~AnnotWindow() override;

    Perusa::Annotation *annotation() const;
    int pageNumber() const;
    // Refreshes author, date and colour from the annotation.
    void reloadInfo();
    int reloadCount() const;

private:
    Perusa::Annotation *m_annotation;
    Perusa::Document *m_document;
    int m_pageNumber;
    int m_reloads = 0;
};

#endif
