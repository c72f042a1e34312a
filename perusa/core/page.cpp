/*
 * Stores one page's state and keeps it in step with the page's rotation. Rendered images arrive
 * unrotated through setPixmap; on a turned page they pass through a rotation job of the document's
 * page controller and come back through imageRotationDone, into the observer's tiles manager if
 * there is one, else into its single image entry. Action, image and annotation areas are turned by
 * the matrix of the same rotation. The page owns the images, areas, annotations, fields and
 * actions handed to it. saveLocalContents writes local annotations and changed form values to XML,
 * and restoreLocalContents reads them back.
 */
#include "page.h"
#include "debugarea_p.h"
#include "page_p.h"

#include "action.h"
#include "annotations.h"
#include "annotations_p.h"
#include "annotationutils.h"
#include "document.h"
// A page is part of one document: it hands its rotation jobs to the
// document's page controller and puts the annotations it restores through
// the document's own add path.
#include "document_p.h"
#include "form.h"
#include "form_p.h"
#include "pagecontroller.h"
#include "pagesize.h"
#include "pagetransition.h"
#include "rotationjob.h"
#include "textpage.h"
#include "textpage_p.h"
#include "tilesmanager.h"

#include <vdebug.h>

#include <QDomElement>
#include <QHash>
#include <QPixmap>
#include <QUuid>

#include <cmath>
#include <limits>

namespace Perusa
{

namespace
{

// Below this squared pixel distance a point counts as on an object (5 px).
constexpr double hitDistanceSqr = 25.0;

// One bit for each type lets a single mask name several kinds at once: a type of value 2 gives 1
// << 2 = 4. The values have to stay below the number of bits in unsigned.
constexpr unsigned typeBit(ObjectRect::ObjectType type)
{
    return 1u << unsigned(type);
}

// Deletes (with their objects) the areas whose type is in the mask; the
// others keep their order.
void deleteObjectRects(QLinkedList<ObjectRect *> &rects, unsigned typeMask)
{
    QLinkedList<ObjectRect *>::iterator it = rects.begin();
    while (it != rects.end()) {
        if (typeMask & typeBit((*it)->objectType())) {
            delete *it;
            // erase returns the element after the removed one, so the loop moves on without
            // touching the dead iterator.
            it = rects.erase(it);
        } else {
            ++it;
        }
    }
}

}

// ---- PagePrivate

PagePrivate::PagePrivate(Page *page, uint number, double width, double height, Rotation orientation)
    : m_page(page)
    , m_number(number)
    , m_orientation(orientation)
    , m_width(width)
    , m_height(height)
    , m_doc(nullptr)
    , m_boundingBox(0, 0, 1, 1)
    , m_rotation(Rotation0)
    , m_text(nullptr)
    , m_transition(nullptr)
    , m_textSelections(nullptr)
    , m_openingAction(nullptr)
    , m_closingAction(nullptr)
    , m_duration(-1)
    , m_isBoundingBoxKnown(false)
{
    // Not "<= 0" alone: a NaN size would otherwise stay.
    if (!(m_width > 0))
        m_width = 1;
    if (!(m_height > 0))
        m_height = 1;
}

PagePrivate::~PagePrivate()
{
    // Jobs can outlive the page, so each one still alive loses its pointer to it before the memory
    // goes. A job deleted elsewhere reads as null through its QPointer.
    for (const QPointer<RotationJob> &job : qAsConst(m_rotationJobs)) {
        if (job)
            job->setPage(nullptr);
    }
    qDeleteAll(formfields);
    delete m_openingAction;
    delete m_closingAction;
    delete m_text;
    delete m_transition;
}

// Null as long as the page has not been put into a document.
Document *PagePrivate::document() const
{
    return m_doc ? m_doc->owner : nullptr;
}

PagePrivate *PagePrivate::get(Page *page)
{
    return page ? page->d : nullptr;
}

// Covers the whole turn from the unrotated page to m_rotation; m_orientation has no part in it.
// text() and words() use the inverse to get from view coordinates back to those of the text page.
QTransform PagePrivate::rotationMatrix() const
{
    return buildRotationMatrix(m_rotation);
}

// Callers check beforehand that m_doc and its page controller exist, as both are dereferenced
// here. The job gets its page and its list entry before the controller sees it, so that however
// soon it finishes, imageRotationDone finds it in the list.
void PagePrivate::queueRotationJob(RotationJob *job)
{
    job->setPage(this);
    m_rotationJobs.append(QPointer<RotationJob>(job));
    m_doc->pageController->addRotationJob(job);
}

void PagePrivate::rotateAt(Rotation r)
{
    if (r == m_rotation)
        return;

    // Highlights and selections are not turned below, so they are dropped rather than left at the
    // places of the old rotation.
    deleteHighlights();
    deleteTextSelections();

    // Width and height trade places when the turn is an odd number of quarters. With orientation
    // 0, going from rotation 0 to 1 changes the parity and swaps them; going from 1 to 3 keeps it
    // and leaves them alone.
    if ((int(m_orientation) + int(m_rotation)) % 2 != (int(m_orientation) + int(r)) % 2)
        qSwap(m_width, m_height);

    const Rotation oldRotation = m_rotation;
    m_rotation = r;

    // Without a document there is nobody to run the jobs; the images keep
    // their old rotation, which views can tell from the entry.
    if (m_doc && m_doc->pageController) {
        QMapIterator<DocumentObserver *, PixmapObject> it(m_pixmaps);
        while (it.hasNext()) {
            it.next();
            const PixmapObject &object = it.value();
            // The source rotation is the entry's own, not the page's previous one: an image whose
            // last job has not come back yet may still be behind. The pixmap is copied to a QImage
            // because a QPixmap belongs to the GUI thread.
            RotationJob *job = new RotationJob(object.m_pixmap->toImage(), object.m_rotation, m_rotation, it.key());
            queueRotationJob(job);
        }
    }
    Q_UNUSED(oldRotation);

    // Entries may be null, since setTilesManager also stores a null manager.
    for (TilesManager *tm : qAsConst(m_tilesManagers)) {
        if (tm)
            tm->setRotation(m_rotation);
    }

    // The matrix describes the full rotation, not the step from the old one.
    const QTransform matrix = rotationMatrix();
    for (ObjectRect *rect : qAsConst(m_page->m_rects))
        rect->transform(matrix);
}

void PagePrivate::changeSize(const PageSize &size)
{
    if (size.isNull())
        return;
    if (size.width() == m_width && size.height() == m_height)
        return;

    // The images and tiles were made for the old proportions, so they go before the size changes.
    m_page->deletePixmaps();
    m_width = size.width();
    m_height = size.height();
    // The new size is that of the page without user rotation. At an odd rotation a size of 200 x
    // 300 is therefore kept as 300 x 200, matching what rotateAt would have made of it.
    if (m_rotation % 2)
        qSwap(m_width, m_height);
}

// Receives a finished job and stores its image for the observer that the job was made for. The job
// leaves the list first, so the destructor has only unfinished ones to detach.
void PagePrivate::imageRotationDone(RotationJob *job)
{
    m_rotationJobs.removeAll(QPointer<RotationJob>(job));

    // With a tiles manager the image is just one piece, placed at the job's rect, which setPixmap
    // has already turned into rotated coordinates. The pixmap handed over is a local one that dies
    // at the end of this block.
    TilesManager *tm = tilesManager(job->observer());
    if (tm) {
        const QPixmap pixmap = QPixmap::fromImage(job->image());
        tm->setPixmap(&pixmap, job->rect());
        return;
    }

    // An existing pixmap is overwritten in place, so a pointer obtained earlier from
    // _o_nearestPixmap stays valid. Image and rotation are updated together, as rotateAt relies on
    // the pair to set up its next job.
    QMap<DocumentObserver *, PixmapObject>::iterator it = m_pixmaps.find(job->observer());
    if (it != m_pixmaps.end()) {
        *it.value().m_pixmap = QPixmap::fromImage(job->image());
        it.value().m_rotation = job->rotation();
    } else {
        // First image for this observer, which is the usual case when setPixmap ran on a turned
        // page: it stores nothing itself and leaves the entry to this step.
        PixmapObject object;
        object.m_pixmap = new QPixmap(QPixmap::fromImage(job->image()));
        object.m_rotation = job->rotation();
        m_pixmaps.insert(job->observer(), object);
    }
}

// The highlight is built as a copy; the area passed in is neither kept nor freed. Several
// highlights may share one search id, and deleteHighlights removes them together.
void PagePrivate::setHighlight(int searchId, RegularAreaRect *area, const QColor &color)
{
    HighlightAreaRect *highlight = new HighlightAreaRect(area);
    highlight->s_id = searchId;
    highlight->color = color;
    m_page->m_highlights.append(highlight);
}

// An id of -1 matches every highlight. With ids 1, 2, 1 in the list, deleting id 1 leaves the one
// with id 2.
void PagePrivate::deleteHighlights(int searchId)
{
    QLinkedList<HighlightAreaRect *>::iterator it = m_page->m_highlights.begin();
    while (it != m_page->m_highlights.end()) {
        if (searchId == -1 || (*it)->s_id == searchId) {
            delete *it;
            it = m_page->m_highlights.erase(it);
        } else {
            ++it;
        }
    }
}

// Takes ownership of the area: its content is copied into the selection and the area itself is
// deleted at the end. The old selection goes first, so passing null simply clears it.
void PagePrivate::setTextSelections(RegularAreaRect *area, const QColor &color)
{
    deleteTextSelections();
    if (!area)
        return;
    HighlightAreaRect *selection = new HighlightAreaRect(area);
    selection->s_id = -1;
    selection->color = color;
    m_textSelections = selection;
    delete area;
}

void PagePrivate::deleteTextSelections()
{
    delete m_textSelections;
    m_textSelections = nullptr;
}

TilesManager *PagePrivate::tilesManager(const DocumentObserver *observer) const
{
    return m_tilesManagers.value(observer, nullptr);
}

// A null manager is stored as an entry too, which is why the early return also asks whether the
// key exists. Setting the same manager again must not reach the delete, or the map would keep a
// dangling pointer.
void PagePrivate::setTilesManager(const DocumentObserver *observer, TilesManager *tm)
{
    TilesManager *old = m_tilesManagers.value(observer, nullptr);
    if (old == tm && m_tilesManagers.contains(observer))
        return;
    delete old;
    m_tilesManagers.insert(observer, tm);
}

// Builds the page element apart from the parent and attaches it at the end only if it got
// children, so an untouched page leaves no trace in the XML. The parent has to belong to the given
// document, which creates the nodes.
void PagePrivate::saveLocalContents(QDomNode &parent, QDomDocument &document, PageItems what) const
{
    QDomElement pageElement = document.createElement(QStringLiteral("page"));
    pageElement.setAttribute(QStringLiteral("number"), m_number);

    // Needs both flags: the original list replaces the current annotations rather than being added
    // to them. It comes from restoreLocalContents and is absent if that found no list.
    if ((what & AnnotationPageItems) && (what & OriginalAnnotationPageItems)) {
        // The list exactly as it was read, whatever the user did since.
        const QDomElement original = restoredLocalAnnotationList.documentElement();
        if (!original.isNull())
            pageElement.appendChild(document.importNode(original, true));
    } else if ((what & AnnotationPageItems) && !m_page->m_annotations.isEmpty()) {
        QDomElement list = document.createElement(QStringLiteral("annotationList"));
        for (const Annotation *annotation : qAsConst(m_page->m_annotations)) {
            // The document file holds the back-end's own; writing them
            // would double them at the next open.
            if (annotation->flags() & Annotation::External)
                continue;
            QDomElement element = document.createElement(QStringLiteral("annotation"));
            AnnotationUtils::storeAnnotation(annotation, element, document);
            list.appendChild(element);
            vDebug(Perusa::DebugArea) << "save annotation:" << annotation->uniqueName();
        }
        // The list can be empty even though the page has annotations, when all of them are
        // external.
        if (list.hasChildNodes())
            pageElement.appendChild(list);
    }

    if ((what & FormFieldPageItems) && !formfields.isEmpty()) {
        QDomElement forms = document.createElement(QStringLiteral("forms"));
        for (const FormField *field : formfields) {
            const QString value = field->d_ptr->value();
            // Only values that differ from the default are written, so a form with ten fields and
            // one edited gives a single form element. A field emptied by the user counts as
            // changed and is stored with an empty value.
            if (value == field->d_ptr->m_default)
                continue;
            QDomElement form = document.createElement(QStringLiteral("form"));
            form.setAttribute(QStringLiteral("id"), field->id());
            form.setAttribute(QStringLiteral("value"), value);
            forms.appendChild(form);
        }
        if (forms.hasChildNodes())
            pageElement.appendChild(forms);
    }

    if (pageElement.hasChildNodes())
        parent.appendChild(pageElement);
}

// Expects the element written by saveLocalContents. Form fields have to be set before this runs,
// because values are matched to existing fields by id; annotations are created anew.
void PagePrivate::restoreLocalContents(const QDomNode &pageNode)
{
    // Stored files end a level at its first child that is no element.
    for (QDomNode child = pageNode.firstChild(); child.isElement(); child = child.nextSibling()) {
        const QDomElement childElement = child.toElement();
        if (childElement.tagName() == QLatin1String("annotationList")) {
            // A deep copy is kept apart so that a later save can write the list as read, whatever
            // happens to the annotations created from it.
            restoredLocalAnnotationList.appendChild(restoredLocalAnnotationList.importNode(childElement, true));

            for (QDomNode n = childElement.firstChild(); n.isElement(); n = n.nextSibling()) {
                Annotation *annotation = AnnotationUtils::createAnnotation(n.toElement());
                if (!annotation) {
                    vWarning(Perusa::DebugArea).nospace()
                        << "page (" << m_number << "): can't restore an annotation from XML.";
                    continue;
                }
                // Going through the document ends in the annotation's m_page being set when it is
                // accepted, which is what the check below reads. Without a document the step is
                // skipped and the annotation is freed there.
                if (m_doc)
                    m_doc->performAddPageAnnotation(int(m_number), annotation);
                vDebug(Perusa::DebugArea) << "restored annot:" << annotation->uniqueName();
                // Not taken (no back-end, or the page is gone): ours to free.
                if (annotation->d_ptr->m_page != this)
                    delete annotation;
            }
        } else if (childElement.tagName() == QLatin1String("forms")) {
            if (formfields.isEmpty())
                continue;
            // Built once so that each stored form is found by a hash lookup instead of a walk over
            // all fields. If two fields share an id, the later one wins.
            QHash<int, FormField *> fieldsById;
            for (FormField *field : qAsConst(formfields))
                fieldsById.insert(field->id(), field);

            for (QDomNode n = childElement.firstChild(); n.isElement(); n = n.nextSibling()) {
                const QDomElement form = n.toElement();
                if (form.tagName() != QLatin1String("form"))
                    continue;
                bool ok = false;
                // Read as decimal: "12" gives 12, while a missing id or "0x1f" leaves ok false and
                // the entry is passed over. An id that no field has ends the same way, so stale
                // entries do no harm to the rest.
                const int id = form.attribute(QStringLiteral("id")).toInt(&ok, 10);
                FormField *field = ok ? fieldsById.value(id) : nullptr;
                if (!field)
                    continue;
                const QString value = form.attribute(QStringLiteral("value"));
                // A cleared choice is saved as an empty value and must come
                // back cleared; the value text alone would keep the choices.
                if (field->type() == FormField::FormChoice && value.isEmpty()
                    && form.hasAttribute(QStringLiteral("value"))) {
                    static_cast<FormFieldChoice *>(field)->setCurrentChoices(QList<int>());
                    continue;
                }
                field->d_ptr->setValue(value);
            }
        }
    }
}

// ---- Page

Page::Page(uint number, double width, double height, Rotation orientation)
    : d(new PagePrivate(this, number, width, height, orientation))
{
}

Page::~Page()
{
    // These steps reach their data through d or need it for the rest of the clean-up, so d goes
    // last. Between them deleteRects, deleteAnnotations and deleteSourceReferences empty m_rects,
    // each taking its own kinds.
    deletePixmaps();
    deleteRects();
    d->deleteHighlights();
    deleteAnnotations();
    d->deleteTextSelections();
    deleteSourceReferences();
    delete d;
}

int Page::number() const
{
    return int(d->m_number);
}

Rotation Page::orientation() const
{
    return d->m_orientation;
}

Rotation Page::rotation() const
{
    return d->m_rotation;
}

// Quarter turns add up and wrap at four: rotation 3 on orientation 2 gives 5 % 4 = 1.
Rotation Page::totalOrientation() const
{
    return Rotation((int(d->m_rotation) + int(d->m_orientation)) % 4);
}

double Page::width() const
{
    return d->m_width;
}

double Page::height() const
{
    return d->m_height;
}

// Height over width, after rotation: a page 200 wide and 300 high gives 1.5, and about 0.67 once
// turned by a quarter.
double Page::ratio() const
{
    return d->m_height / d->m_width;
}

NormalizedRect Page::boundingBox() const
{
    return d->m_boundingBox;
}

// The box starts as the full page, so this flag alone tells a computed box from the initial one.
bool Page::isBoundingBoxKnown() const
{
    return d->m_isBoundingBoxKnown;
}

void Page::setBoundingBox(const NormalizedRect &box)
{
    if (d->m_isBoundingBoxKnown && d->m_boundingBox == box)
        return;
    // The box is cut to the page in normalized coordinates; one reaching from -0.1 to 0.5 across
    // is kept as 0 to 0.5.
    d->m_boundingBox = box & NormalizedRect(0.0, 0.0, 1.0, 1.0);
    d->m_isBoundingBoxKnown = true;
}

// Width and height are in pixels and have to match exactly; -1 for either accepts any size. The
// rect matters only with a tiles manager, as a single image covers the whole page.
bool Page::hasPixmap(DocumentObserver *observer, int width, int height, const NormalizedRect &rect) const
{
    TilesManager *tm = d->tilesManager(observer);
    if (tm) {
        // -1 means "any size": ask about the tiles as they are rather than
        // resizing the manager to -1 x -1 and so invalidating every tile.
        if (width == -1 || height == -1)
            return tm->hasPixmap(rect);
        if (width == tm->width() && height == tm->height())
            return tm->hasPixmap(rect);
        // Although the method is const, a question about a new size resizes the manager. The
        // answer is then false, as the tiles at hand were made for the old size.
        tm->setSize(width, height);
        return false;
    }

    QMap<DocumentObserver *, PagePrivate::PixmapObject>::const_iterator it = d->m_pixmaps.constFind(observer);
    if (it == d->m_pixmaps.constEnd())
        return false;
    if (width == -1 || height == -1)
        return true;
    const QPixmap *pixmap = it.value().m_pixmap;
    return pixmap->width() == width && pixmap->height() == height;
}

// Takes ownership of the pixmap on every path: it is stored, or deleted once its content has been
// passed on. Callers must not use the pointer afterwards.
void Page::setPixmap(DocumentObserver *observer, QPixmap *pixmap, const NormalizedRect &rect)
{
    if (!pixmap || pixmap->isNull()) {
        delete pixmap;
        return;
    }

    if (d->m_rotation != Rotation0) {
        // Back-ends render the unrotated page: turn the image off the GUI
        // thread and store it when the job is done.
        if (d->m_doc && d->m_doc->pageController) {
            RotationJob *job = new RotationJob(pixmap->toImage(), Rotation0, d->m_rotation, observer);
            // The rect names a part of the unrotated page and has to turn along with the image, or
            // a tile would land in the wrong place when the job is done.
            job->setRect(TilesManager::toRotatedRect(rect, d->m_rotation));
            d->queueRotationJob(job);
        }
        delete pixmap;
        return;
    }

    TilesManager *tm = d->tilesManager(observer);
    if (tm) {
        tm->setPixmap(pixmap, rect);
        delete pixmap;
        return;
    }

    QMap<DocumentObserver *, PagePrivate::PixmapObject>::iterator it = d->m_pixmaps.find(observer);
    if (it != d->m_pixmaps.end()) {
        // Setting the pixmap that is already stored must not delete it, since the same pointer is
        // kept just below.
        if (it.value().m_pixmap != pixmap)
            delete it.value().m_pixmap;
    } else {
        it = d->m_pixmaps.insert(observer, PagePrivate::PixmapObject());
    }
    it.value().m_pixmap = pixmap;
    it.value().m_rotation = d->m_rotation;
}

void Page::deletePixmap(DocumentObserver *observer)
{
    // take removes the entry as well as returning the manager, so no dangling pointer stays in the
    // map. A null manager falls through to the image entry.
    if (d->tilesManager(observer)) {
        delete d->m_tilesManagers.take(observer);
        return;
    }
    QMap<DocumentObserver *, PagePrivate::PixmapObject>::iterator it = d->m_pixmaps.find(observer);
    if (it != d->m_pixmaps.end()) {
        delete it.value().m_pixmap;
        d->m_pixmaps.erase(it);
    }
}

void Page::deletePixmaps()
{
    for (const PagePrivate::PixmapObject &object : qAsConst(d->m_pixmaps))
        delete object.m_pixmap;
    d->m_pixmaps.clear();
    qDeleteAll(d->m_tilesManagers);
    d->m_tilesManagers.clear();
}

// The observer's own image wins whatever its size; otherwise the one closest in width is lent from
// another observer. For a width of 180 and images of 100 and 300, the distances are 80 and 120, so
// the first is returned. The page keeps ownership, and null means that there is no image at all.
QPixmap *Page::_o_nearestPixmap(DocumentObserver *observer, int width, int height) const
{
    Q_UNUSED(height);
    QMap<DocumentObserver *, PagePrivate::PixmapObject>::const_iterator own = d->m_pixmaps.constFind(observer);
    if (own != d->m_pixmaps.constEnd())
        return own.value().m_pixmap;

    QPixmap *nearest = nullptr;
    qint64 minDistance = std::numeric_limits<qint64>::max();
    for (const PagePrivate::PixmapObject &object : qAsConst(d->m_pixmaps)) {
        const qint64 distance = qAbs(qint64(object.m_pixmap->width()) - qint64(width));
        if (distance < minDistance) {
            minDistance = distance;
            nearest = object.m_pixmap;
        }
    }
    return nearest;
}

bool Page::hasTilesManager(const DocumentObserver *observer) const
{
    return d->tilesManager(observer) != nullptr;
}

QList<Tile> Page::tilesAt(const DocumentObserver *observer, const NormalizedRect &rect) const
{
    TilesManager *tm = d->tilesManager(observer);
    if (!tm)
        return QList<Tile>();
    // Asks just for tiles that already have an image, so gaps in the result are parts still to be
    // rendered.
    return tm->tilesAt(rect, TilesManager::TilesWithPixmap);
}

bool Page::hasTextPage() const
{
    return d->m_text != nullptr;
}

// Takes ownership and frees the previous text page; null removes the text. Passing the current one
// is caught first, as deleting it would leave nothing to store.
void Page::setTextPage(TextPage *textPage)
{
    if (textPage == d->m_text)
        return;
    delete d->m_text;
    d->m_text = textPage;
    if (textPage) {
        TextPagePrivate *text = TextPagePrivate::get(textPage);
        // The link to the page is set before the text is put in order, so the ordering can already
        // rely on it.
        text->m_page = d;
        text->correctTextOrder();
    }
}

QString Page::text(const RegularAreaRect *area) const
{
    return text(area, TextPage::IncludeOnAnyOverlap);
}

QString Page::text(const RegularAreaRect *area, TextPage::TextAreaInclusionBehaviour b) const
{
    if (!d->m_text)
        return QString();
    if (!area)
        return d->m_text->text(nullptr, b);
    // Works on a copy, because the rects are turned back to the unrotated page in place and the
    // caller's area has to stay as it was. A null area is passed on as it is.
    RegularAreaRect unrotated(*area);
    const QTransform inverse = d->rotationMatrix().inverted();
    for (NormalizedRect &rect : unrotated)
        rect.transform(inverse);
    return d->m_text->text(&unrotated, b);
}

TextEntity::List Page::words(const RegularAreaRect *area, TextPage::TextAreaInclusionBehaviour b) const
{
    if (!d->m_text)
        return TextEntity::List();
    TextEntity::List found;
    if (area) {
        RegularAreaRect unrotated(*area);
        const QTransform inverse = d->rotationMatrix().inverted();
        for (NormalizedRect &rect : unrotated)
            rect.transform(inverse);
        found = d->m_text->words(&unrotated, b);
    } else {
        found = d->m_text->words(nullptr, b);
    }
    const QTransform matrix = d->rotationMatrix();
    // The words come in unrotated coordinates. Each is replaced by a new one with its area turned
    // to the current rotation, and the old one is freed; the reference to the list slot makes the
    // swap take effect in the returned list.
    for (TextEntity *&entity : found) {
        TextEntity *rotated = new TextEntity(entity->text(), new NormalizedRect(entity->transformedArea(matrix)));
        delete entity;
        entity = rotated;
    }
    return found;
}

RegularAreaRect *Page::wordAt(const NormalizedPoint &p, QString *word) const
{
    return d->m_text ? d->m_text->wordAt(p, word) : nullptr;
}

RegularAreaRect *Page::textArea(TextSelection *selection) const
{
    return d->m_text ? d->m_text->textArea(selection) : nullptr;
}

RegularAreaRect *Page::findText(int searchId, const QString &text, SearchDirection direction, Qt::CaseSensitivity cs,
                                const RegularAreaRect *lastRect) const
{
    if (text.isEmpty() || !d->m_text)
        return nullptr;
    return d->m_text->findText(searchId, text, direction, cs, lastRect);
}

bool Page::hasObjectRect(double x, double y, double xScale, double yScale) const
{
    for (const ObjectRect *rect : m_rects) {
        // The comparison is strict: a point 3 and 3 pixels off gives 18 and hits, while 3 and 4
        // gives 25 and misses.
        if (rect->distanceSqr(x, y, xScale, yScale) < hitDistanceSqr)
            return true;
    }
    return false;
}

// Walks from the back, so where areas of the same type overlap, the one added last is found. The
// page still owns the result.
const ObjectRect *Page::objectRect(ObjectRect::ObjectType type, double x, double y, double xScale, double yScale) const
{
    QLinkedListIterator<ObjectRect *> it(m_rects);
    it.toBack();
    while (it.hasPrevious()) {
        const ObjectRect *rect = it.previous();
        if (rect->objectType() == type && rect->distanceSqr(x, y, xScale, yScale) < hitDistanceSqr)
            return rect;
    }
    return nullptr;
}

QLinkedList<const ObjectRect *> Page::objectRects(ObjectRect::ObjectType type, double x, double y, double xScale,
                                                  double yScale) const
{
    // Filled from the back of m_rects, so the first entry is the one that objectRect would return
    // for the same point.
    QLinkedList<const ObjectRect *> result;
    QLinkedListIterator<ObjectRect *> it(m_rects);
    it.toBack();
    while (it.hasPrevious()) {
        const ObjectRect *rect = it.previous();
        if (rect->objectType() == type && rect->distanceSqr(x, y, xScale, yScale) < hitDistanceSqr)
            result.append(rect);
    }
    return result;
}

// Has no distance limit, unlike objectRect. The distance reported is squared, and stays at the
// largest double when the page has no area of this type; on a tie the earlier area wins.
const ObjectRect *Page::nearestObjectRect(ObjectRect::ObjectType type, double x, double y, double xScale, double yScale,
                                          double *distance) const
{
    const ObjectRect *nearest = nullptr;
    double minDistance = std::numeric_limits<double>::max();
    for (const ObjectRect *rect : m_rects) {
        if (rect->objectType() != type)
            continue;
        const double d = rect->distanceSqr(x, y, xScale, yScale);
        if (d < minDistance) {
            minDistance = d;
            nearest = rect;
        }
    }
    if (distance)
        *distance = minDistance;
    return nearest;
}

void Page::setObjectRects(const QLinkedList<ObjectRect *> &rects)
{
    // Only action and image areas are replaced. Annotation areas and source references share the
    // list and have to survive a new set of links.
    deleteObjectRects(m_rects, typeBit(ObjectRect::Action) | typeBit(ObjectRect::Image));

    const QTransform matrix = d->rotationMatrix();
    for (ObjectRect *rect : rects) {
        // New areas come in unrotated coordinates and may arrive after the page was turned, when
        // rotateAt has already run.
        rect->transform(matrix);
        m_rects.append(rect);
    }
}

void Page::setSourceReferences(const QLinkedList<SourceRefObjectRect *> &refRects)
{
    deleteSourceReferences();
    for (SourceRefObjectRect *rect : refRects)
        m_rects.append(rect);
}

void Page::deleteRects()
{
    deleteObjectRects(m_rects, typeBit(ObjectRect::Action) | typeBit(ObjectRect::Image));
}

void Page::deleteSourceReferences()
{
    deleteObjectRects(m_rects, typeBit(ObjectRect::SourceRef));
}

bool Page::hasHighlights(int searchId) const
{
    if (searchId == -1)
        return !m_highlights.isEmpty();
    for (const HighlightAreaRect *highlight : m_highlights) {
        if (highlight->s_id == searchId)
            return true;
    }
    return false;
}

// The pointer stays with the page and is void after the next setTextSelections,
// deleteTextSelections or rotateAt.
const RegularAreaRect *Page::textSelection() const
{
    return d->m_textSelections;
}

QColor Page::textSelectionColor() const
{
    return d->m_textSelections ? d->m_textSelections->color : QColor();
}

bool Page::hasAnnotations() const
{
    return !m_annotations.isEmpty();
}

// The list is a copy, yet its pointers are the page's own annotations, so callers must not delete
// them.
QLinkedList<Annotation *> Page::annotations() const
{
    return m_annotations;
}

void Page::addAnnotation(Annotation *annotation)
{
    if (!annotation)
        return;
    // removeAnnotation looks annotations up by this name, so an annotation without one gets a
    // generated name that no other shares.
    if (annotation->uniqueName().isEmpty())
        annotation->setUniqueName(QStringLiteral("perusa-") + QUuid::createUuid().toString());
    annotation->d_ptr->m_page = d;
    m_annotations.append(annotation);

    // Hit tests look at m_rects alone, so the annotation needs an area there, turned to the
    // current rotation like the rest.
    AnnotationObjectRect *rect = new AnnotationObjectRect(annotation);
    rect->transform(d->rotationMatrix());
    m_rects.append(rect);
}

// Detaches the annotation without deleting it; the caller has it back afterwards. False means that
// there is no document to ask or that it refused.
bool Page::removeAnnotation(Annotation *annotation)
{
    if (!annotation || !d->m_doc || !d->m_doc->owner)
        return false;
    if (!d->m_doc->owner->canRemovePageAnnotation(annotation))
        return false;

    const QString name = annotation->uniqueName();
    QLinkedList<Annotation *>::iterator found = m_annotations.begin();
    for (; found != m_annotations.end(); ++found) {
        if ((*found)->uniqueName() == name)
            break;
    }
    // Nothing by that name is on the page, so the wanted state is already reached and the call
    // counts as a success.
    if (found == m_annotations.end())
        return true;

    // The area points to the annotation, so it has to go too, or a later hit test would return a
    // removed one. There is one area for each annotation added, hence the break.
    for (QLinkedList<ObjectRect *>::iterator it = m_rects.begin(); it != m_rects.end(); ++it) {
        if ((*it)->objectType() == ObjectRect::OAnnotation && (*it)->object() == *found) {
            delete *it;
            m_rects.erase(it);
            break;
        }
    }
    vDebug(Perusa::DebugArea) << "removed annotation:" << name;
    annotation->d_ptr->m_page = nullptr;
    m_annotations.erase(found);
    return true;
}

void Page::deleteAnnotations()
{
    // The areas refer to the annotations and therefore go before them.
    deleteObjectRects(m_rects, typeBit(ObjectRect::OAnnotation));
    qDeleteAll(m_annotations);
    m_annotations.clear();
}

QLinkedList<FormField *> Page::formFields() const
{
    return d->formfields;
}

void Page::setFormFields(const QLinkedList<FormField *> &fields)
{
    qDeleteAll(d->formfields);
    d->formfields = fields;
    // Done as soon as the fields arrive, before any stored value is restored, because
    // saveLocalContents compares with the default to tell what was changed.
    for (FormField *field : qAsConst(d->formfields))
        field->d_ptr->setDefault();
}

bool Page::hasTransition() const
{
    return d->m_transition != nullptr;
}

const PageTransition *Page::transition() const
{
    return d->m_transition;
}

void Page::setTransition(PageTransition *transition)
{
    if (transition == d->m_transition)
        return;
    delete d->m_transition;
    d->m_transition = transition;
}

const Action *Page::pageAction(PageAction kind) const
{
    switch (kind) {
    case Opening:
        return d->m_openingAction;
    case Closing:
        return d->m_closingAction;
    }
    return nullptr;
}

// Takes ownership of the action. The slot points at one of the two members, so replacing works the
// same for both; null clears it, and setting the same action again returns before the delete.
void Page::setPageAction(PageAction kind, Action *action)
{
    Action **slot = nullptr;
    switch (kind) {
    case Opening:
        slot = &d->m_openingAction;
        break;
    case Closing:
        slot = &d->m_closingAction;
        break;
    }
    if (!slot || *slot == action)
        return;
    delete *slot;
    *slot = action;
}

QString Page::label() const
{
    return d->m_label;
}

void Page::setLabel(const QString &label)
{
    d->m_label = label;
}

// Negative, at -1, until setDuration is called.
double Page::duration() const
{
    return d->m_duration;
}

void Page::setDuration(double seconds)
{
    d->m_duration = seconds;
}

}
