#ifndef PERUSA_PAGE_P_H
#define PERUSA_PAGE_P_H

#include "area.h"

#include <QColor>
#include <QDomDocument>
#include <QLinkedList>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTransform>

class QPixmap;

namespace Perusa
{

class Action;
class Document;
class DocumentObserver;
class DocumentPrivate;
class FormField;
class Page;
class PageSize;
class PageTransition;
class RotationJob;
class TextPage;
class TilesManager;

// What a page writes into the per-document data.
enum PageItem {
    NonePageItems = 0,
    AnnotationPageItems = 0x01,
    FormFieldPageItems = 0x02,
    AllPageItems = 0xff,
    // With the annotations: the list as it was read, not the current one.
    OriginalAnnotationPageItems = 0x100
};
Q_DECLARE_FLAGS(PageItems, PageItem)

// The private part of a page, which the document model reaches directly to
// install tiles, rotate, resize, highlight and select.
class PagePrivate
{
public:
    PagePrivate(Page *page, uint number, double width, double height, Rotation orientation);
    ~PagePrivate();

    static PagePrivate *get(Page *page);
    // The document the page belongs to, none before it is opened.
    Document *document() const;

    // Turns the page to r: sizes swap on a sideways change, and every whole
    // image is queued for turning; old images stay until their job ends.
    void rotateAt(Rotation r);
    void changeSize(const PageSize &size);

    // Applies a finished rotation job; called by the page controller.
    void imageRotationDone(RotationJob *job);

    QTransform rotationMatrix() const;

    void setHighlight(int searchId, RegularAreaRect *area, const QColor &color);
    void deleteHighlights(int searchId = -1);
    void setTextSelections(RegularAreaRect *area, const QColor &color);
    void deleteTextSelections();

    TilesManager *tilesManager(const DocumentObserver *observer) const;
    void setTilesManager(const DocumentObserver *observer, TilesManager *tm);

    class PixmapObject
    {
    public:
        QPixmap *m_pixmap = nullptr;
        Rotation m_rotation = Rotation0;
    };

    QMap<DocumentObserver *, PixmapObject> m_pixmaps;
    QMap<const DocumentObserver *, TilesManager *> m_tilesManagers;

    Page *m_page;
    uint m_number;
    Rotation m_orientation;
    double m_width;
    double m_height;
    DocumentPrivate *m_doc;
    NormalizedRect m_boundingBox;
    Rotation m_rotation;

    TextPage *m_text;
    PageTransition *m_transition;
    HighlightAreaRect *m_textSelections;
    QLinkedList<FormField *> formfields;
    Action *m_openingAction;
    Action *m_closingAction;
    double m_duration;
    QString m_label;

    bool m_isBoundingBoxKnown : 1;
    QDomDocument restoredLocalAnnotationList;

    // Rotation jobs queued for this page and not yet delivered; a dying page
    // clears their page so the controller only disposes of them.
    QList<QPointer<RotationJob>> m_rotationJobs;

    // Hands the job to the document's page controller and remembers it.
    void queueRotationJob(RotationJob *job);

    // The page's element of the per-document data: the user's annotations
    // and the form values that differ from the document's; appended to
    // parent only when it holds something.
    void saveLocalContents(QDomNode &parent, QDomDocument &document, PageItems what = AllPageItems) const;
    // Reads one page element of the per-document data back.
    void restoreLocalContents(const QDomNode &pageNode);

private:
    Q_DISABLE_COPY(PagePrivate)
};

}

Q_DECLARE_OPERATORS_FOR_FLAGS(Perusa::PageItems)

#endif
