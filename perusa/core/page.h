#ifndef PERUSA_PAGE_H
#define PERUSA_PAGE_H

#include "area.h"
#include "textpage.h"
#include "tilesmanager.h"

#include <QColor>
#include <QLinkedList>
#include <QList>
#include <QMetaType>
#include <QString>

class PagePainter;
class QPixmap;

namespace Perusa
{

class Action;
class Annotation;
class DocumentObserver;
class FormField;
class PagePrivate;
class PageTransition;
class TextPage;
class TextSelection;

// One page of an open document: its size and rotation, the images each view
// asked for, its text, object areas, highlights, annotations and form
// fields. A back-end creates it; the document model drives and destroys it.
class Page
{
public:
    enum PageAction : int { Opening = 0, Closing = 1 };

    Page(uint number, double width, double height, Rotation orientation);
    ~Page();

    int number() const;
    Rotation orientation() const;
    Rotation rotation() const;
    Rotation totalOrientation() const;
    double width() const;
    double height() const;
    double ratio() const;

    NormalizedRect boundingBox() const;
    bool isBoundingBoxKnown() const;
    void setBoundingBox(const NormalizedRect &box);

    // Images, one per observer: -1 as width or height accepts any size.
    bool hasPixmap(DocumentObserver *observer, int width = -1, int height = -1,
                   const NormalizedRect &rect = NormalizedRect()) const;
    void setPixmap(DocumentObserver *observer, QPixmap *pixmap, const NormalizedRect &rect = NormalizedRect());
    void deletePixmap(DocumentObserver *observer);
    void deletePixmaps();
    // The image to paint while the right one is being made: the observer's
    // own, else the one nearest in width among all observers'.
    QPixmap *_o_nearestPixmap(DocumentObserver *observer, int width, int height) const;
    bool hasTilesManager(const DocumentObserver *observer) const;
    QList<Tile> tilesAt(const DocumentObserver *observer, const NormalizedRect &rect) const;

    bool hasTextPage() const;
    // Takes the text page and puts its fragments into reading order.
    void setTextPage(TextPage *textPage);
    // Areas are given in the page as displayed (rotated); a null area stands
    // for the whole page. Returned areas and entities belong to the caller.
    QString text(const RegularAreaRect *area = nullptr) const;
    QString text(const RegularAreaRect *area, TextPage::TextAreaInclusionBehaviour b) const;
    TextEntity::List words(const RegularAreaRect *area, TextPage::TextAreaInclusionBehaviour b) const;
    RegularAreaRect *wordAt(const NormalizedPoint &p, QString *word = nullptr) const;
    RegularAreaRect *textArea(TextSelection *selection) const;
    RegularAreaRect *findText(int searchId, const QString &text, SearchDirection direction,
                              Qt::CaseSensitivity cs = Qt::CaseSensitive,
                              const RegularAreaRect *lastRect = nullptr) const;

    // Hit tests at a normalized point on a page drawn xScale by yScale pixels.
    bool hasObjectRect(double x, double y, double xScale, double yScale) const;
    const ObjectRect *objectRect(ObjectRect::ObjectType type, double x, double y, double xScale, double yScale) const;
    QLinkedList<const ObjectRect *> objectRects(ObjectRect::ObjectType type, double x, double y, double xScale,
                                                double yScale) const;
    const ObjectRect *nearestObjectRect(ObjectRect::ObjectType type, double x, double y, double xScale, double yScale,
                                        double *distance) const;
    void setObjectRects(const QLinkedList<ObjectRect *> &rects);
    void setSourceReferences(const QLinkedList<SourceRefObjectRect *> &refRects);
    void deleteRects();
    void deleteSourceReferences();

    bool hasHighlights(int searchId = -1) const;
    const RegularAreaRect *textSelection() const;
    QColor textSelectionColor() const;

    bool hasAnnotations() const;
    QLinkedList<Annotation *> annotations() const;
    void addAnnotation(Annotation *annotation);
    bool removeAnnotation(Annotation *annotation);
    void deleteAnnotations();

    QLinkedList<FormField *> formFields() const;
    void setFormFields(const QLinkedList<FormField *> &fields);

    bool hasTransition() const;
    const PageTransition *transition() const;
    void setTransition(PageTransition *transition);

    const Action *pageAction(PageAction kind) const;
    void setPageAction(PageAction kind, Action *action);

    QString label() const;
    void setLabel(const QString &label);
    double duration() const;
    void setDuration(double seconds);

private:
    PagePrivate *const d;
    friend class PagePrivate;
    friend class Document;
    friend class DocumentPrivate;
    friend class PageController;
    // Reads the highlights and object areas while it paints the page.
    friend class ::PagePainter;

    QLinkedList<ObjectRect *> m_rects;
    QLinkedList<HighlightAreaRect *> m_highlights;
    QLinkedList<Annotation *> m_annotations;

    Q_DISABLE_COPY(Page)
};

}

Q_DECLARE_METATYPE(Perusa::Page *)

#endif
