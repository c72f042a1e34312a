#ifndef ANNOTATIONPOPUP_H
#define ANNOTATIONPOPUP_H

#include <QList>
#include <QObject>
#include <QPair>
#include <QPoint>

class QWidget;

namespace Perusa {
class Annotation;
class Document;
}

// The context menu of the annotations under the pointer.
class AnnotationPopup : public QObject
{
    Q_OBJECT
public:
    enum MenuMode {
        SingleAnnotationMode,
        MultiAnnotationMode,
    };

    AnnotationPopup(Perusa::Document *document, MenuMode mode, QWidget *parent = nullptr);

    // An annotation already listed is not added again.
    void addAnnotation(Perusa::Annotation *annotation, int pageNumber);
    void exec(const QPoint &point = QPoint());

Q_SIGNALS:
    void openAnnotationWindow(Perusa::Annotation *annotation, int pageNumber);

private:
    QWidget *m_parent;
    Perusa::Document *m_document;
    MenuMode m_mode;
    QList<QPair<Perusa::Annotation *, int>> m_annotations;
};

#endif
