#ifndef ANNOTATIONPOPUP_H
#define ANNOTATIONPOPUP_H

// The context menu of existing annotations: open the note, delete, show
// the properties and, for a file attachment, save the file. It acts
// through the document, so deletions can be undone, and asks for note
// windows only through openAnnotationWindow. Used as a local object for
// one exec() call.

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPoint>

class QWidget;

namespace Perusa
{
class Annotation;
class Document;
}

class AnnotationPopup : public QObject
{
    Q_OBJECT
public:
    enum MenuMode {
        // One title and one set of entries acting on every annotation.
        CombinedMode = 0,
        // A titled block of entries per annotation.
        PerAnnotationMode = 1,
    };

    struct AnnotPagePair {
        AnnotPagePair()
            : annotation(nullptr)
            , pageNumber(-1)
        {
        }
        AnnotPagePair(Perusa::Annotation *a, int pn)
            : annotation(a)
            , pageNumber(pn)
        {
        }
        bool operator==(const AnnotPagePair &pair) const
        {
            return annotation == pair.annotation && pageNumber == pair.pageNumber;
        }

        Perusa::Annotation *annotation;
        int pageNumber;
    };

    AnnotationPopup(Perusa::Document *document, MenuMode mode, QWidget *parent = nullptr);

    // Unless the same pair is already listed.
    void addAnnotation(Perusa::Annotation *annotation, int pageNumber);
    // Global coordinates; (0, 0) stands for the pointer's position.
    void exec(const QPoint &point = QPoint());

Q_SIGNALS:
    void openAnnotationWindow(Perusa::Annotation *annotation, int pageNumber);

private:
    void doOpenAnnotationWindow(const AnnotPagePair &pair);
    void doRemovePageAnnotation(const AnnotPagePair &pair);
    void doShowAnnotationProperties(const AnnotPagePair &pair);
    void doSaveEmbeddedFile(const AnnotPagePair &pair);

    QWidget *mParent;
    QList<AnnotPagePair> mAnnotations;
    Perusa::Document *mDocument;
    MenuMode mMenuMode;
};

Q_DECLARE_METATYPE(AnnotationPopup::AnnotPagePair)

#endif
