/*
 * Implements the annotations of a page, from text notes to form widgets, together with their XML
 * form. An Annotation is a thin shell; its data sits in a private object whose subclass matches
 * the kind. Geometry is held twice, as stored base coordinates and as a transformed copy turned
 * with the page, which hit testing reads, so code that changes the base has to reset and transform
 * the copy again. store() writes the common data and then the kind's own element, leaving out many
 * values that equal their defaults; setAnnotationProperties() reads them onto a newly built
 * private, so both sides must agree on those defaults.
 */
#include "annotations.h"
#include "annotations_p.h"
#include "debugarea_p.h"

#include "action.h"
#include "annotationutils.h"
#include "embeddedfile.h"
#include "movie.h"
#include "sound.h"
#include "document.h"
#include "page_p.h"
#include "vdebug.h"

#include <QDomCDATASection>
#include <QDomElement>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Perusa
{

namespace
{

// Annotation XML writes numbers the same in every locale: doubles with at
// most six significant digits, shorter in exponent form where that is
// shorter; QString::number and toDouble never look at the locale.
QString doubleText(double value)
{
    // Six digits turn 0.123456789 into "0.123457" and 0.00001 into "1e-05", so a value read back
    // can differ slightly from the one stored.
    return QString::number(value, 'g', 6);
}

// Text that does not parse reads as 0.
double readDouble(const QDomElement &e, const QString &name)
{
    // attribute() gives an empty string for an absent attribute, so that reads as 0 too; callers
    // that must keep a default instead ask hasAttribute() first.
    return e.attribute(name).toDouble();
}

// Absent, empty and non-integer text all read as 0: "7" gives 7, but "2.5" gives 0, not 2.
int readInt(const QDomElement &e, const QString &name)
{
    return e.attribute(name).toInt();
}

// Qt::ISODate has no milliseconds, so a date read back can be a fraction of a second earlier than
// the one stored.
QString dateText(const QDateTime &date)
{
    return date.toString(Qt::ISODate);
}

// Text that is not an ISO date gives an invalid QDateTime, which store() leaves out when it writes
// the annotation again.
QDateTime readDate(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODate);
}

// Writes "#rrggbb" and drops the alpha channel: a half transparent red becomes "#ff0000". The
// opacity of a style travels in an attribute of its own.
QString colorText(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

// Looks at the characters from index "from" to the end; an empty range counts as valid, so the
// caller has to check the length itself.
bool isHexDigits(const QString &text, int from)
{
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

// "#" with 3, 6, 9 or 12 hex digits, or an SVG colour keyword. QColor would
// also take "#aarrggbb" and "transparent"; stored files never mean those,
// so they read as no colour at all.
QColor readColor(const QString &text)
{
    if (text.startsWith(QLatin1Char('#'))) {
        const int digits = text.size() - 1;
        // The length is tested first because isHexDigits() accepts a lone "#". "#80ff0000" has
        // eight digits and is refused here, while "#f00" and "#ff0000" go on.
        if ((digits != 3 && digits != 6 && digits != 9 && digits != 12) || !isHexDigits(text, 1))
            return QColor();
        return QColor(text);
    }
    if (text.isEmpty() || text.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0)
        return QColor();
    // A keyword consists of plain letters; a blank, a digit or a sign in the text means no colour,
    // before QColor gets to interpret it.
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return QColor();
    }
    // An unknown word such as "reddish" passes the letter test but not this one, and gives an
    // invalid colour, which callers treat as none.
    return QColor::isValidColor(text) ? QColor(text) : QColor();
}

// The parent holds the new element before it is filled. QDom objects are handles to shared nodes,
// so attributes set on the returned handle show up in the tree.
QDomElement appendElement(QDomNode &parent, QDomDocument &document, const QString &name)
{
    QDomElement e = document.createElement(name);
    parent.appendChild(e);
    return e;
}

// A point from "x" and "y"; an absent coordinate reads as 0.
NormalizedPoint readPoint(const QDomElement &e)
{
    return NormalizedPoint(readDouble(e, QStringLiteral("x")), readDouble(e, QStringLiteral("y")));
}

// Writes the pair that readPoint() reads; both coordinates are written even when 0.
void appendPoint(QDomNode &parent, QDomDocument &document, const NormalizedPoint &point)
{
    QDomElement e = appendElement(parent, document, QStringLiteral("point"));
    e.setAttribute(QStringLiteral("x"), doubleText(point.x));
    e.setAttribute(QStringLiteral("y"), doubleText(point.y));
}

// The smallest scaled squared distance from (x, y) to a segment between
// consecutive points, read in place; fewer than two points change nothing.
double pathDistanceSqr(const QLinkedList<NormalizedPoint> &points, double x, double y, double xScale, double yScale,
                       double best)
{
    // Explicit const iterators are used because each step needs two neighbours, the previous point
    // and the current one, without copying the list.
    QLinkedList<NormalizedPoint>::const_iterator it = points.constBegin();
    const QLinkedList<NormalizedPoint>::const_iterator end = points.constEnd();
    if (it == end)
        return best;
    // Pointing into the list is fine here: the list is const for the whole call, so its nodes stay
    // where they are.
    const NormalizedPoint *previous = &*it;
    for (++it; it != end; ++it) {
        // Three points give two segments, 1-2 and 2-3. With a single point the loop does not run
        // and best comes back as it was. Passing the result of one path in as best for the next
        // gives the minimum over several paths.
        best = std::min(best, NormalizedPoint::distanceSqr(x, y, xScale, yScale, *previous, *it));
        previous = &*it;
    }
    return best;
}

// Revisions each hold a whole annotation with revisions of its own; data
// from elsewhere could nest them deep enough to exhaust the stack. Deeper
// ones than this are dropped on reading.
constexpr int maxRevisionDepth = 64;
// Counts the levels of revision reading now active on this thread. The nesting passes through
// createAnnotation() and the constructors of new annotations, which have no parameter for it, so
// the count cannot live in an object.
thread_local int revisionDepth = 0;

// Raises the depth for the life of a scope, so that the count goes down again however the scope is
// left, also by an exception.
class RevisionDepthGuard
{
public:
    RevisionDepthGuard() { ++revisionDepth; }
    ~RevisionDepthGuard() { --revisionDepth; }
};

// Start value for the minimum searches below. A shape without a segment keeps it and so counts as
// out of reach; subtracting a squared pen width from it still leaves a huge number.
constexpr double farAway = std::numeric_limits<double>::max();

}

// ---- Annotation::Style

class Annotation::Style::Private : public QSharedData
{
public:
    // These defaults belong to the file format: store() leaves out an invalid colour, opacity 1
    // and pen groups that equal them, and reading relies on finding them in a fresh object.
    // Changing one here changes how existing files read, and the tests in store() have to change
    // along.
    QColor m_color;
    double m_opacity = 1.0;
    double m_width = 1.0;
    LineStyle m_lineStyle = Solid;
    double m_xCorners = 0.0;
    double m_yCorners = 0.0;
    int m_marks = 3;
    int m_spaces = 0;
    LineEffect m_lineEffect = NoEffect;
    double m_effectIntensity = 1.0;
};

// A style owns a Private from the start, so accessors can use d without a null test.
Annotation::Style::Style()
    : d(new Private)
{
}

// Defaulted here and not in the class, because the smart pointer d needs the complete Private,
// known from this file, to copy or delete it.
Annotation::Style::Style(const Style &other) = default;
Annotation::Style &Annotation::Style::operator=(const Style &other) = default;
Annotation::Style::~Style() = default;

void Annotation::Style::setColor(const QColor &color)
{
    d->m_color = color;
}
QColor Annotation::Style::color() const
{
    return d->m_color;
}
// Taken as it is; a value outside 0 to 1 is neither refused nor clamped here.
void Annotation::Style::setOpacity(double opacity)
{
    d->m_opacity = opacity;
}
double Annotation::Style::opacity() const
{
    return d->m_opacity;
}
void Annotation::Style::setWidth(double width)
{
    d->m_width = width;
}
double Annotation::Style::width() const
{
    return d->m_width;
}
void Annotation::Style::setLineStyle(LineStyle style)
{
    d->m_lineStyle = style;
}
Annotation::LineStyle Annotation::Style::lineStyle() const
{
    return d->m_lineStyle;
}
void Annotation::Style::setXCorners(double radius)
{
    d->m_xCorners = radius;
}
double Annotation::Style::xCorners() const
{
    return d->m_xCorners;
}
void Annotation::Style::setYCorners(double radius)
{
    d->m_yCorners = radius;
}
double Annotation::Style::yCorners() const
{
    return d->m_yCorners;
}
void Annotation::Style::setMarks(int marks)
{
    d->m_marks = marks;
}
int Annotation::Style::marks() const
{
    return d->m_marks;
}
void Annotation::Style::setSpaces(int spaces)
{
    d->m_spaces = spaces;
}
int Annotation::Style::spaces() const
{
    return d->m_spaces;
}
void Annotation::Style::setLineEffect(LineEffect effect)
{
    d->m_lineEffect = effect;
}
Annotation::LineEffect Annotation::Style::lineEffect() const
{
    return d->m_lineEffect;
}
void Annotation::Style::setEffectIntensity(double intensity)
{
    d->m_effectIntensity = intensity;
}
double Annotation::Style::effectIntensity() const
{
    return d->m_effectIntensity;
}

// ---- Annotation::Window

class Annotation::Window::Private : public QSharedData
{
public:
    // -1 means that no window was set. store() writes the window element if this differs from -1
    // or if there is a title or summary; a position or size alone does not cause it to be written.
    int m_flags = -1;
    NormalizedPoint m_topLeft;
    int m_width = 0;
    int m_height = 0;
    QString m_title;
    QString m_summary;
};

// A new window has flags -1, so an annotation whose window was left alone stores none.
Annotation::Window::Window()
    : d(new Private)
{
}

Annotation::Window::Window(const Window &other) = default;
Annotation::Window &Annotation::Window::operator=(const Window &other) = default;
Annotation::Window::~Window() = default;

void Annotation::Window::setFlags(int flags)
{
    d->m_flags = flags;
}
int Annotation::Window::flags() const
{
    return d->m_flags;
}
void Annotation::Window::setTopLeft(const NormalizedPoint &point)
{
    d->m_topLeft = point;
}
NormalizedPoint Annotation::Window::topLeft() const
{
    return d->m_topLeft;
}
void Annotation::Window::setWidth(int width)
{
    d->m_width = width;
}
int Annotation::Window::width() const
{
    return d->m_width;
}
void Annotation::Window::setHeight(int height)
{
    d->m_height = height;
}
int Annotation::Window::height() const
{
    return d->m_height;
}
void Annotation::Window::setTitle(const QString &title)
{
    d->m_title = title;
}
QString Annotation::Window::title() const
{
    return d->m_title;
}
void Annotation::Window::setSummary(const QString &summary)
{
    d->m_summary = summary;
}
QString Annotation::Window::summary() const
{
    return d->m_summary;
}

// ---- Annotation::Revision

class Annotation::Revision::Private : public QSharedData
{
public:
    // A plain pointer: neither this class nor its copies delete it. The AnnotationPrivate whose
    // m_revisions holds the revision does, so an annotation may stand in one such list, once.
    Annotation *m_annotation = nullptr;
    RevisionScope m_scope = Reply;
    RevisionType m_type = None;
};

// A new revision has no annotation; store() skips it in that state.
Annotation::Revision::Revision()
    : d(new Private)
{
}

Annotation::Revision::Revision(const Revision &other) = default;
Annotation::Revision &Annotation::Revision::operator=(const Revision &other) = default;
Annotation::Revision::~Revision() = default;

// Does not delete the annotation held before; the caller has to take care of that one.
void Annotation::Revision::setAnnotation(Annotation *annotation)
{
    d->m_annotation = annotation;
}
Annotation *Annotation::Revision::annotation() const
{
    return d->m_annotation;
}
void Annotation::Revision::setScope(RevisionScope scope)
{
    d->m_scope = scope;
}
Annotation::RevisionScope Annotation::Revision::scope() const
{
    return d->m_scope;
}
void Annotation::Revision::setType(RevisionType type)
{
    d->m_type = type;
}
Annotation::RevisionType Annotation::Revision::type() const
{
    return d->m_type;
}

// ---- AnnotationPrivate

AnnotationPrivate::AnnotationPrivate()
    : m_page(nullptr)
    , m_flags(0)
    , m_disposeFunc(nullptr)
{
}

// Deletes the annotations of the revisions, which in turn delete theirs. A revision taken out of
// the list earlier is not seen here, so whoever removes it takes over its annotation. Deleting a
// null one does nothing.
AnnotationPrivate::~AnnotationPrivate()
{
    for (const Annotation::Revision &revision : qAsConst(m_revisions))
        delete revision.annotation();
}

// Sets the transformed copy from the base and then applies the matrix, so the result depends on
// this matrix alone and not on earlier calls. Without the reset, two quarter turns in a row would
// add up to a half turn.
void AnnotationPrivate::annotationTransform(const QTransform &matrix)
{
    resetTransformation();
    transform(matrix);
}

// Works on the transformed copy as it stands, so calls add up; reset first for a fresh result.
// Subclasses call this version and then treat their own points the same way.
void AnnotationPrivate::transform(const QTransform &matrix)
{
    m_transformedBoundary.transform(matrix);
}

// Changes the stored geometry itself, which store() writes. The transformed copy stays as it was
// until resetTransformation() and transform() run.
void AnnotationPrivate::baseTransform(const QTransform &matrix)
{
    m_boundary.transform(matrix);
}

// Undoes the page's rotation in the copy by taking the base again; subclasses with points of their
// own extend it.
void AnnotationPrivate::resetTransformation()
{
    m_transformedBoundary = m_boundary;
}

// Shifts the base coordinates alone; Annotation::translate() refreshes the transformed copy
// afterwards. Moving all four sides by the same delta keeps the size.
void AnnotationPrivate::translate(const NormalizedPoint &delta)
{
    m_boundary.left += delta.x;
    m_boundary.right += delta.x;
    m_boundary.top += delta.y;
    m_boundary.bottom += delta.y;
}

// The answer for kinds that do not override it; TextAnnotationPrivate does.
bool AnnotationPrivate::openDialogAfterCreation() const
{
    return false;
}

// Reads the "base" child of node and the "revision" children beside it. Attributes that are absent
// leave the member alone, which gives the default as long as the object is fresh. Revisions are
// appended, so a second call on the same object would add them again. Subclasses call this first
// and then read their own element.
void AnnotationPrivate::setAnnotationProperties(const QDomNode &node)
{
    // Without "base" nothing is read at all, not even the revisions.
    const QDomElement base = AnnotationUtils::findChildElement(node, QStringLiteral("base"));
    if (base.isNull())
        return;

    if (base.hasAttribute(QStringLiteral("author")))
        m_author = base.attribute(QStringLiteral("author"));
    if (base.hasAttribute(QStringLiteral("contents")))
        m_contents = base.attribute(QStringLiteral("contents"));
    if (base.hasAttribute(QStringLiteral("uniqueName")))
        m_uniqueName = base.attribute(QStringLiteral("uniqueName"));
    if (base.hasAttribute(QStringLiteral("modifyDate")))
        m_modifyDate = readDate(base.attribute(QStringLiteral("modifyDate")));
    if (base.hasAttribute(QStringLiteral("creationDate")))
        m_creationDate = readDate(base.attribute(QStringLiteral("creationDate")));
    if (base.hasAttribute(QStringLiteral("flags")))
        m_flags = readInt(base, QStringLiteral("flags"));
    // An attribute that is present but names no colour sets an invalid colour, as if none had been
    // stored.
    if (base.hasAttribute(QStringLiteral("color")))
        m_style.setColor(readColor(base.attribute(QStringLiteral("color"))));
    if (base.hasAttribute(QStringLiteral("opacity")))
        m_style.setOpacity(readDouble(base, QStringLiteral("opacity")));

    // Inside these elements every attribute is read: a missing one is 0.
    for (QDomNode n = base.firstChild(); n.isElement(); n = n.nextSibling()) {
        // The walk ends at the first child that is not an element. Elements with other tags are
        // passed over.
        const QDomElement e = n.toElement();
        const QString tag = e.tagName();
        if (tag == QLatin1String("boundary")) {
            // These are the unrotated coordinates; the transformed copy is set from them at the
            // end.
            m_boundary = NormalizedRect(readDouble(e, QStringLiteral("l")), readDouble(e, QStringLiteral("t")),
                                        readDouble(e, QStringLiteral("r")), readDouble(e, QStringLiteral("b")));
        } else if (tag == QLatin1String("penStyle")) {
            m_style.setWidth(readDouble(e, QStringLiteral("width")));
            m_style.setLineStyle(Annotation::LineStyle(readInt(e, QStringLiteral("style"))));
            m_style.setXCorners(readDouble(e, QStringLiteral("xcr")));
            m_style.setYCorners(readDouble(e, QStringLiteral("ycr")));
            m_style.setMarks(readInt(e, QStringLiteral("marks")));
            m_style.setSpaces(readInt(e, QStringLiteral("spaces")));
        } else if (tag == QLatin1String("penEffect")) {
            m_style.setLineEffect(Annotation::LineEffect(readInt(e, QStringLiteral("effect"))));
            m_style.setEffectIntensity(readDouble(e, QStringLiteral("intensity")));
        } else if (tag == QLatin1String("window")) {
            m_window.setFlags(readInt(e, QStringLiteral("flags")));
            // "top" holds x and "left" holds y; stored files rely on it.
            m_window.setTopLeft(
                NormalizedPoint(readDouble(e, QStringLiteral("top")), readDouble(e, QStringLiteral("left"))));
            m_window.setWidth(readInt(e, QStringLiteral("width")));
            m_window.setHeight(readInt(e, QStringLiteral("height")));
            m_window.setTitle(e.attribute(QStringLiteral("title")));
            m_window.setSummary(e.attribute(QStringLiteral("summary")));
        }
    }

    // The outermost annotation is read at depth 0 and its revisions at depth 1. An annotation read
    // at depth 63 still gets its revisions; those are read at depth 64 and drop their own.
    if (revisionDepth < maxRevisionDepth) {
        RevisionDepthGuard guard;
        for (QDomNode n = node.firstChild(); n.isElement(); n = n.nextSibling()) {
            const QDomElement e = n.toElement();
            if (e.tagName() != QLatin1String("revision"))
                continue;
            // The revision element itself serves as the description of an annotation, with a
            // "base" and an element of its kind inside. Making the annotation from it leads back
            // into this method, one level deeper.
            Annotation *annotation = AnnotationUtils::createAnnotation(e);
            if (!annotation)
                continue;
            Annotation::Revision revision;
            revision.setAnnotation(annotation);
            revision.setScope(Annotation::RevisionScope(readInt(e, QStringLiteral("revScope"))));
            revision.setType(Annotation::RevisionType(readInt(e, QStringLiteral("revType"))));
            // From here on the list owns the annotation, and the destructor deletes it.
            m_revisions.append(revision);
        }
    } else if (!AnnotationUtils::findChildElement(node, QStringLiteral("revision")).isNull()) {
        // Reached when the limit was met and there really is a revision to drop; an annotation
        // without revisions at that depth gives no message.
        vDebug(Perusa::DebugArea) << "revisions nested deeper than" << maxRevisionDepth << "levels are dropped";
    }

    // No rotation is applied while reading, so the copy equals the base.
    // Annotation::setAnnotationProperties() or annotationTransform() turns it for the page later.
    m_transformedBoundary = m_boundary;
}

// Squared distance from the point to the transformed rectangle, 0 inside or on its edge. Scaling
// each axis before squaring makes differences in normalized coordinates comparable: with left at
// 0.2, x at 0.1 and xScale 1000, dx is 0.1 and adds 100 squared, 10000.
double AnnotationPrivate::distanceSqr(double x, double y, double xScale, double yScale) const
{
    const NormalizedRect &r = m_transformedBoundary;
    double dx = 0.0;
    double dy = 0.0;
    // A NaN coordinate must not land inside (see ObjectRect::distanceSqr).
    if (!(x >= r.left))
        dx = r.left - x;
    else if (x > r.right)
        dx = x - r.right;
    if (!(y >= r.top))
        dy = r.top - y;
    else if (y > r.bottom)
        dy = y - r.bottom;
    // A NaN dx or dy makes the sum NaN, which compares as false with a limit, where 0 would have
    // meant a hit.
    return dx * xScale * dx * xScale + dy * yScale * dy * yScale;
}

// Converts half the pen width from the page's units to the scaled ones of distanceSqr(). With
// xScale 1200, a page 600 wide and a pen of 3, it is 1200 * 3 / (2 * 600) = 3. The page width is
// used for both axes.
double AnnotationPrivate::halfPenWidth(double xScale) const
{
    // Off a page there is no width to convert with, so the pen adds nothing to the hit area.
    if (!m_page)
        return 0.0;
    return xScale * m_style.width() / (2.0 * m_page->m_width);
}

// ---- Annotation

Annotation::Annotation(AnnotationPrivate &dd)
    : d_ptr(&dd)
{
}

// The description can be read here, in the base constructor, because the private object is already
// complete: the call reaches the override of the kind, although the Annotation subclass itself is
// not constructed yet.
Annotation::Annotation(AnnotationPrivate &dd, const QDomNode &description)
    : d_ptr(&dd)
{
    d_ptr->setAnnotationProperties(description);
}

// The dispose function runs while d_ptr is still whole, so it can read the native id and other
// common data. The subclass destructors have already run by then, so it must not use members of a
// subclass or rely on virtual calls such as subType().
Annotation::~Annotation()
{
    if (d_ptr->m_disposeFunc)
        d_ptr->m_disposeFunc(this);
    delete d_ptr;
}

void Annotation::setAuthor(const QString &author)
{
    Q_D(Annotation);
    d->m_author = author;
}

QString Annotation::author() const
{
    Q_D(const Annotation);
    return d->m_author;
}

void Annotation::setContents(const QString &contents)
{
    Q_D(Annotation);
    d->m_contents = contents;
}

QString Annotation::contents() const
{
    Q_D(const Annotation);
    return d->m_contents;
}

void Annotation::setUniqueName(const QString &name)
{
    Q_D(Annotation);
    d->m_uniqueName = name;
}

QString Annotation::uniqueName() const
{
    Q_D(const Annotation);
    return d->m_uniqueName;
}

// Nothing here sets the date on its own when another property changes; the caller does that.
void Annotation::setModificationDate(const QDateTime &date)
{
    Q_D(Annotation);
    d->m_modifyDate = date;
}

QDateTime Annotation::modificationDate() const
{
    Q_D(const Annotation);
    return d->m_modifyDate;
}

void Annotation::setCreationDate(const QDateTime &date)
{
    Q_D(Annotation);
    d->m_creationDate = date;
}

QDateTime Annotation::creationDate() const
{
    Q_D(const Annotation);
    return d->m_creationDate;
}

void Annotation::setFlags(int flags)
{
    Q_D(Annotation);
    d->m_flags = flags;
}

int Annotation::flags() const
{
    Q_D(const Annotation);
    return d->m_flags;
}

// The unrotated rectangle, the one that is stored in the file.
NormalizedRect Annotation::boundingRectangle() const
{
    Q_D(const Annotation);
    return d->m_boundary;
}

// Replaces the base rectangle and rebuilds the transformed copy. The points of lines, ink paths,
// callouts and quads are not scaled along with it.
void Annotation::setBoundingRectangle(const NormalizedRect &rectangle)
{
    Q_D(Annotation);
    d->m_boundary = rectangle;
    // The reset has to come before the rotation, since transform() works on the copy and would
    // otherwise turn one that is already turned.
    d->resetTransformation();
    if (d->m_page)
        d->transform(d->m_page->rotationMatrix());
}

// The rectangle as the rotated page shows it; off a page it equals the base once the copy has been
// reset.
NormalizedRect Annotation::transformedBoundingRectangle() const
{
    Q_D(const Annotation);
    return d->m_transformedBoundary;
}

// delta is in the base coordinates of the unrotated page. The copy is rebuilt and not moved by
// delta, because on a rotated page the same shift points another way.
void Annotation::translate(const NormalizedPoint &delta)
{
    Q_D(Annotation);
    d->translate(delta);
    d->resetTransformation();
    if (d->m_page)
        d->transform(d->m_page->rotationMatrix());
}

// The reference points into the private object. setAnnotationProperties() replaces that object, so
// do not keep the reference across such a call; the same goes for window() and revisions().
Annotation::Style &Annotation::style()
{
    Q_D(Annotation);
    return d->m_style;
}

const Annotation::Style &Annotation::style() const
{
    Q_D(const Annotation);
    return d->m_style;
}

Annotation::Window &Annotation::window()
{
    Q_D(Annotation);
    return d->m_window;
}

const Annotation::Window &Annotation::window() const
{
    Q_D(const Annotation);
    return d->m_window;
}

// An annotation put into this list through a revision becomes the property of this annotation.
QLinkedList<Annotation::Revision> &Annotation::revisions()
{
    Q_D(Annotation);
    return d->m_revisions;
}

const QLinkedList<Annotation::Revision> &Annotation::revisions() const
{
    Q_D(const Annotation);
    return d->m_revisions;
}

// Not part of the XML; setAnnotationProperties() carries it over to the new private object by
// hand.
void Annotation::setNativeId(const QVariant &id)
{
    Q_D(Annotation);
    d->m_nativeId = id;
}

QVariant Annotation::nativeId() const
{
    Q_D(const Annotation);
    return d->m_nativeId;
}

// The function is called once, from the destructor, and survives setAnnotationProperties().
void Annotation::setDisposeDataFunction(DisposeDataFunction func)
{
    Q_D(Annotation);
    d->m_disposeFunc = func;
}

bool Annotation::openDialogAfterCreation() const
{
    Q_D(const Annotation);
    return d->openDialogAfterCreation();
}

// An annotation that is on no page has no document to ask and so cannot be moved. A highlight
// cannot be moved even where the document allows changes.
bool Annotation::canBeMoved() const
{
    Q_D(const Annotation);
    const Document *document = d->m_page ? d->m_page->document() : nullptr;
    if (!document || !document->canModifyPageAnnotation(this))
        return false;
    return subType() != AHighlight;
}

// Appends "base" and the revisions to annNode; a subclass calls this first and adds its own
// element. What is left out here must be a value that a fresh private object has already, or it
// would read back differently.
void Annotation::store(QDomNode &annNode, QDomDocument &document) const
{
    Q_D(const Annotation);

    QDomElement e = appendElement(annNode, document, QStringLiteral("base"));
    if (!d->m_author.isEmpty())
        e.setAttribute(QStringLiteral("author"), d->m_author);
    if (!d->m_contents.isEmpty())
        e.setAttribute(QStringLiteral("contents"), d->m_contents);
    if (!d->m_uniqueName.isEmpty())
        e.setAttribute(QStringLiteral("uniqueName"), d->m_uniqueName);
    if (d->m_modifyDate.isValid())
        e.setAttribute(QStringLiteral("modifyDate"), dateText(d->m_modifyDate));
    if (d->m_creationDate.isValid())
        e.setAttribute(QStringLiteral("creationDate"), dateText(d->m_creationDate));
    // Flags that hold while the program runs are masked out. When no others are set this writes 0,
    // which reads back as no flags.
    if (d->m_flags)
        e.setAttribute(QStringLiteral("flags"), d->m_flags & ~RuntimeFlags);
    if (d->m_style.color().isValid())
        e.setAttribute(QStringLiteral("color"), colorText(d->m_style.color()));
    if (d->m_style.opacity() != 1.0)
        e.setAttribute(QStringLiteral("opacity"), doubleText(d->m_style.opacity()));

    // Written in every case, from the base rectangle and not from the rotated copy, so a file does
    // not depend on how the page is turned.
    QDomElement boundary = appendElement(e, document, QStringLiteral("boundary"));
    boundary.setAttribute(QStringLiteral("l"), doubleText(d->m_boundary.left));
    boundary.setAttribute(QStringLiteral("t"), doubleText(d->m_boundary.top));
    boundary.setAttribute(QStringLiteral("r"), doubleText(d->m_boundary.right));
    boundary.setAttribute(QStringLiteral("b"), doubleText(d->m_boundary.bottom));

    const Style &s = d->m_style;
    // One value off its default writes the whole group, because reading takes an attribute missing
    // inside penStyle as 0. For a pen of width 2 the element still says marks="3"; without that
    // the marks would read as 0.
    if (s.width() != 1.0 || s.lineStyle() != Solid || s.xCorners() != 0.0 || s.yCorners() != 0.0 || s.marks() != 3
        || s.spaces() != 0) {
        QDomElement pen = appendElement(e, document, QStringLiteral("penStyle"));
        pen.setAttribute(QStringLiteral("width"), doubleText(s.width()));
        pen.setAttribute(QStringLiteral("style"), int(s.lineStyle()));
        pen.setAttribute(QStringLiteral("xcr"), doubleText(s.xCorners()));
        pen.setAttribute(QStringLiteral("ycr"), doubleText(s.yCorners()));
        pen.setAttribute(QStringLiteral("marks"), s.marks());
        pen.setAttribute(QStringLiteral("spaces"), s.spaces());
    }
    // The same rule as for penStyle: an intensity left out beside a changed effect would read back
    // as 0 and not as 1.
    if (s.lineEffect() != NoEffect || s.effectIntensity() != 1.0) {
        QDomElement effect = appendElement(e, document, QStringLiteral("penEffect"));
        effect.setAttribute(QStringLiteral("effect"), int(s.lineEffect()));
        effect.setAttribute(QStringLiteral("intensity"), doubleText(s.effectIntensity()));
    }

    const Window &w = d->m_window;
    // These tests mirror the defaults of Window::Private, where flags start at -1.
    if (w.flags() != -1 || !w.title().isEmpty() || !w.summary().isEmpty()) {
        QDomElement window = appendElement(e, document, QStringLiteral("window"));
        window.setAttribute(QStringLiteral("flags"), w.flags());
        // The two names are exchanged in the same way as in reading; changing one side alone would
        // swap the coordinates of each window.
        window.setAttribute(QStringLiteral("top"), doubleText(w.topLeft().x));
        window.setAttribute(QStringLiteral("left"), doubleText(w.topLeft().y));
        window.setAttribute(QStringLiteral("width"), w.width());
        window.setAttribute(QStringLiteral("height"), w.height());
        window.setAttribute(QStringLiteral("title"), w.title());
        window.setAttribute(QStringLiteral("summary"), w.summary());
    }

    // Revisions are siblings of "base", each a whole annotation with its type.
    for (const Revision &revision : d->m_revisions) {
        if (!revision.annotation())
            continue;
        QDomElement r = appendElement(annNode, document, QStringLiteral("revision"));
        r.setAttribute(QStringLiteral("revScope"), int(revision.scope()));
        r.setAttribute(QStringLiteral("revType"), int(revision.type()));
        // Stores the nested annotation inside r, the element whose two attributes tell scope and
        // type, so reading can hand that element to createAnnotation() as it is.
        AnnotationUtils::storeAnnotation(revision.annotation(), r, document);
    }
}

// Gives a snapshot that setAnnotationProperties() can restore. It holds what store() writes: no
// page, native id, dispose function, runtime flags or transformed geometry.
QDomNode Annotation::getAnnotationPropertiesDomNode() const
{
    // An element holds no reference to its document, so a snapshot made in
    // a document of its own would be left with a dangling owner document
    // once that went away. The one document snapshots are made in lives as
    // long as the thread; elements never appended to it are owned by their
    // handles alone, so it does not grow.
    thread_local QDomDocument doc(QStringLiteral("documentInfo"));
    QDomElement node = doc.createElement(QStringLiteral("annotation"));
    // store() is virtual, so the snapshot includes the element of the actual kind.
    store(node, doc);
    return node;
}

// Replaces the state with that of node. A fresh private object is needed, not just a second read:
// store() leaves out defaults, so resetting a title or an opacity to its default shows up as a
// missing attribute, and on the old object the former value would stay.
void Annotation::setAnnotationProperties(const QDomNode &node)
{
    // What the back-end and the page set is not in the snapshot: keep it.
    PagePrivate *page = d_ptr->m_page;
    const QVariant nativeId = d_ptr->m_nativeId;
    const int runtimeFlags = d_ptr->m_flags & RuntimeFlags;
    const DisposeDataFunction disposeFunc = d_ptr->m_disposeFunc;

    // The old object is the one that knows which private class fits, so it must be asked before it
    // is deleted.
    AnnotationPrivate *fresh = d_ptr->getNewAnnotationPrivate();
    // Frees the revisions and the other things the old object owned, so pointers and references
    // obtained from this annotation before the call are no longer valid.
    delete d_ptr;
    d_ptr = fresh;
    d_ptr->setAnnotationProperties(node);

    d_ptr->m_page = page;
    d_ptr->m_nativeId = nativeId;
    // The bits are added, because the stored flags were written with the runtime ones masked out.
    d_ptr->m_flags |= runtimeFlags;
    d_ptr->m_disposeFunc = disposeFunc;
    // One transform is enough: reading has just set the copy equal to the base.
    if (page)
        d_ptr->transform(page->rotationMatrix());
}

// ---- TextAnnotation

TextAnnotationPrivate::TextAnnotationPrivate()
    : m_textType(TextAnnotation::Linked)
    , m_textIcon(QStringLiteral("Comment"))
    , m_inplaceAlign(0)
    , m_inplaceIntent(TextAnnotation::Unknown)
{
}

// The base version turns the rectangle; the loop turns the three callout points, so that both fit
// the rotated page.
void TextAnnotationPrivate::transform(const QTransform &matrix)
{
    AnnotationPrivate::transform(matrix);
    for (NormalizedPoint &point : m_transformedInplaceCallout)
        point.transform(matrix);
}

// Changes the stored callout points; the transformed ones follow at the next reset.
void TextAnnotationPrivate::baseTransform(const QTransform &matrix)
{
    AnnotationPrivate::baseTransform(matrix);
    for (NormalizedPoint &point : m_inplaceCallout)
        point.transform(matrix);
}

// Has to restore the same points that transform() changes, or rotations would pile up on them.
void TextAnnotationPrivate::resetTransformation()
{
    AnnotationPrivate::resetTransformation();
    for (int i = 0; i < 3; ++i)
        m_transformedInplaceCallout[i] = m_inplaceCallout[i];
}

// Moves the callout with the rectangle, so that the line keeps its place relative to the text.
void TextAnnotationPrivate::translate(const NormalizedPoint &delta)
{
    AnnotationPrivate::translate(delta);
    for (NormalizedPoint &point : m_inplaceCallout) {
        point.x += delta.x;
        point.y += delta.y;
    }
}

// True for the linked kind, a fresh annotation's default type, and false for the others.
bool TextAnnotationPrivate::openDialogAfterCreation() const
{
    return m_textType == TextAnnotation::Linked;
}

void TextAnnotationPrivate::setAnnotationProperties(const QDomNode &node)
{
    AnnotationPrivate::setAnnotationProperties(node);

    const QDomElement e = AnnotationUtils::findChildElement(node, QStringLiteral("text"));
    // Without a "text" element the members keep the constructor's values.
    if (!e.isNull()) {
        if (e.hasAttribute(QStringLiteral("type")))
            m_textType = TextAnnotation::TextType(readInt(e, QStringLiteral("type")));
        if (e.hasAttribute(QStringLiteral("icon")))
            m_textIcon = e.attribute(QStringLiteral("icon"));
        if (e.hasAttribute(QStringLiteral("font")))
            m_textFont.fromString(e.attribute(QStringLiteral("font")));
        if (e.hasAttribute(QStringLiteral("align")))
            m_inplaceAlign = readInt(e, QStringLiteral("align"));
        if (e.hasAttribute(QStringLiteral("intent")))
            m_inplaceIntent = TextAnnotation::InplaceIntent(readInt(e, QStringLiteral("intent")));

        for (QDomNode n = e.firstChild(); n.isElement(); n = n.nextSibling()) {
            const QDomElement child = n.toElement();
            if (child.tagName() == QLatin1String("escapedText")) {
                // Replaces contents read from the attribute in "base", since the base part was
                // read before. An element without a CDATA section as its first child leaves the
                // contents empty.
                m_contents = child.firstChild().toCDATASection().data();
            } else if (child.tagName() == QLatin1String("callout")) {
                // Each of the six coordinates reads as 0 when absent, since the element counts as
                // a whole.
                m_inplaceCallout[0] = NormalizedPoint(readDouble(child, QStringLiteral("ax")),
                                                      readDouble(child, QStringLiteral("ay")));
                m_inplaceCallout[1] = NormalizedPoint(readDouble(child, QStringLiteral("bx")),
                                                      readDouble(child, QStringLiteral("by")));
                m_inplaceCallout[2] = NormalizedPoint(readDouble(child, QStringLiteral("cx")),
                                                      readDouble(child, QStringLiteral("cy")));
            }
        }
    }

    // Done by hand, like the copy of the rectangle in the base version, after the points have been
    // read.
    for (int i = 0; i < 3; ++i)
        m_transformedInplaceCallout[i] = m_inplaceCallout[i];
}

AnnotationPrivate *TextAnnotationPrivate::getNewAnnotationPrivate()
{
    return new TextAnnotationPrivate;
}

// The private object is passed by reference but belongs to the annotation from here on; the
// destructor of Annotation deletes it.
TextAnnotation::TextAnnotation()
    : Annotation(*new TextAnnotationPrivate)
{
}

TextAnnotation::TextAnnotation(const QDomNode &description)
    : Annotation(*new TextAnnotationPrivate, description)
{
}

TextAnnotation::~TextAnnotation() = default;

void TextAnnotation::setTextType(TextType type)
{
    Q_D(TextAnnotation);
    d->m_textType = type;
}

TextAnnotation::TextType TextAnnotation::textType() const
{
    Q_D(const TextAnnotation);
    return d->m_textType;
}

void TextAnnotation::setTextIcon(const QString &icon)
{
    Q_D(TextAnnotation);
    d->m_textIcon = icon;
}

QString TextAnnotation::textIcon() const
{
    Q_D(const TextAnnotation);
    return d->m_textIcon;
}

void TextAnnotation::setTextFont(const QFont &font)
{
    Q_D(TextAnnotation);
    d->m_textFont = font;
}

QFont TextAnnotation::textFont() const
{
    Q_D(const TextAnnotation);
    return d->m_textFont;
}

void TextAnnotation::setInplaceAlignment(int alignment)
{
    Q_D(TextAnnotation);
    d->m_inplaceAlign = alignment;
}

int TextAnnotation::inplaceAlignment() const
{
    Q_D(const TextAnnotation);
    return d->m_inplaceAlign;
}

// An index other than 0, 1 or 2 is ignored. The base point alone is set; the transformed one
// follows when the copy is next reset and transformed.
void TextAnnotation::setInplaceCallout(const NormalizedPoint &point, int index)
{
    if (index < 0 || index > 2)
        return;
    Q_D(TextAnnotation);
    d->m_inplaceCallout[index] = point;
}

// An index out of range gives a default point, the same type of answer as a real one, so the
// caller must know the range.
NormalizedPoint TextAnnotation::inplaceCallout(int index) const
{
    if (index < 0 || index > 2)
        return NormalizedPoint();
    Q_D(const TextAnnotation);
    return d->m_inplaceCallout[index];
}

// The point as it lies on the rotated page, valid as of the last transform.
NormalizedPoint TextAnnotation::transformedInplaceCallout(int index) const
{
    if (index < 0 || index > 2)
        return NormalizedPoint();
    Q_D(const TextAnnotation);
    return d->m_transformedInplaceCallout[index];
}

void TextAnnotation::setInplaceIntent(InplaceIntent intent)
{
    Q_D(TextAnnotation);
    d->m_inplaceIntent = intent;
}

TextAnnotation::InplaceIntent TextAnnotation::inplaceIntent() const
{
    Q_D(const TextAnnotation);
    return d->m_inplaceIntent;
}

Annotation::SubType TextAnnotation::subType() const
{
    return AText;
}

// The "text" element is written even when it has no attributes; it follows "base" and the
// revisions.
void TextAnnotation::store(QDomNode &node, QDomDocument &document) const
{
    Q_D(const TextAnnotation);
    Annotation::store(node, document);

    QDomElement e = appendElement(node, document, QStringLiteral("text"));
    if (d->m_textType != Linked)
        e.setAttribute(QStringLiteral("type"), int(d->m_textType));
    // An empty icon name is not written, so reading gives the constructor's "Comment" in its
    // place.
    if (!d->m_textIcon.isEmpty())
        e.setAttribute(QStringLiteral("icon"), d->m_textIcon);
    // QFont() is the application's font as it is now.
    if (d->m_textFont != QFont())
        e.setAttribute(QStringLiteral("font"), d->m_textFont.toString());
    if (d->m_inplaceAlign)
        e.setAttribute(QStringLiteral("align"), d->m_inplaceAlign);
    if (d->m_inplaceIntent != Unknown)
        e.setAttribute(QStringLiteral("intent"), int(d->m_inplaceIntent));

    // The first point's x tells whether there is a callout at all.
    if (!(d->m_inplaceCallout[0].x == 0.0)) {
        // All six values are written together, since reading replaces all three points at once.
        QDomElement callout = appendElement(e, document, QStringLiteral("callout"));
        callout.setAttribute(QStringLiteral("ax"), doubleText(d->m_inplaceCallout[0].x));
        callout.setAttribute(QStringLiteral("ay"), doubleText(d->m_inplaceCallout[0].y));
        callout.setAttribute(QStringLiteral("bx"), doubleText(d->m_inplaceCallout[1].x));
        callout.setAttribute(QStringLiteral("by"), doubleText(d->m_inplaceCallout[1].y));
        callout.setAttribute(QStringLiteral("cx"), doubleText(d->m_inplaceCallout[2].x));
        callout.setAttribute(QStringLiteral("cy"), doubleText(d->m_inplaceCallout[2].y));
    }
}

// ---- LineAnnotation

LineAnnotationPrivate::LineAnnotationPrivate()
    : m_lineStartStyle(LineAnnotation::NoTermStyle)
    , m_lineEndStyle(LineAnnotation::NoTermStyle)
    , m_lineClosed(false)
    , m_lineShowCaption(false)
    , m_lineLeadingFwdPt(0.0)
    , m_lineLeadingBackPt(0.0)
    , m_lineIntent(LineAnnotation::Unknown)
{
}

// Turns the points of the copy in place, so like the base version it expects a reset before a new
// matrix.
void LineAnnotationPrivate::transform(const QTransform &matrix)
{
    AnnotationPrivate::transform(matrix);
    for (NormalizedPoint &point : m_transformedLinePoints)
        point.transform(matrix);
}

// Alters the stored points and leaves m_transformedLinePoints alone.
void LineAnnotationPrivate::baseTransform(const QTransform &matrix)
{
    AnnotationPrivate::baseTransform(matrix);
    for (NormalizedPoint &point : m_linePoints)
        point.transform(matrix);
}

// Takes over the number of points as well as their places, so it also brings the copy up to date
// after setLinePoints().
void LineAnnotationPrivate::resetTransformation()
{
    AnnotationPrivate::resetTransformation();
    m_transformedLinePoints = m_linePoints;
}

// Shifts the base points by the same delta as the rectangle, so that the line stays inside it.
void LineAnnotationPrivate::translate(const NormalizedPoint &delta)
{
    AnnotationPrivate::translate(delta);
    for (NormalizedPoint &point : m_linePoints) {
        point.x += delta.x;
        point.y += delta.y;
    }
}

// The points are appended to m_linePoints and not cleared first, so this relies on a private
// object without points, as the constructors and Annotation::setAnnotationProperties() provide.
void LineAnnotationPrivate::setAnnotationProperties(const QDomNode &node)
{
    AnnotationPrivate::setAnnotationProperties(node);

    const QDomElement e = AnnotationUtils::findChildElement(node, QStringLiteral("line"));
    if (!e.isNull()) {
        if (e.hasAttribute(QStringLiteral("startStyle")))
            m_lineStartStyle = LineAnnotation::TermStyle(readInt(e, QStringLiteral("startStyle")));
        if (e.hasAttribute(QStringLiteral("endStyle")))
            m_lineEndStyle = LineAnnotation::TermStyle(readInt(e, QStringLiteral("endStyle")));
        // Any whole number but 0 means closed; text that is no number reads as 0 and so as open.
        if (e.hasAttribute(QStringLiteral("closed")))
            m_lineClosed = readInt(e, QStringLiteral("closed")) != 0;
        if (e.hasAttribute(QStringLiteral("innerColor")))
            m_lineInnerColor = readColor(e.attribute(QStringLiteral("innerColor")));
        if (e.hasAttribute(QStringLiteral("leadFwd")))
            m_lineLeadingFwdPt = readDouble(e, QStringLiteral("leadFwd"));
        if (e.hasAttribute(QStringLiteral("leadBack")))
            m_lineLeadingBackPt = readDouble(e, QStringLiteral("leadBack"));
        if (e.hasAttribute(QStringLiteral("showCaption")))
            m_lineShowCaption = readInt(e, QStringLiteral("showCaption")) != 0;
        if (e.hasAttribute(QStringLiteral("intent")))
            m_lineIntent = LineAnnotation::LineIntent(readInt(e, QStringLiteral("intent")));

        for (QDomNode n = e.firstChild(); n.isElement(); n = n.nextSibling()) {
            const QDomElement child = n.toElement();
            if (child.tagName() == QLatin1String("point"))
                m_linePoints.append(readPoint(child));
        }
    }

    // After the loop, so that the copy has the points just read.
    m_transformedLinePoints = m_linePoints;
}

AnnotationPrivate *LineAnnotationPrivate::getNewAnnotationPrivate()
{
    return new LineAnnotationPrivate;
}

// Distance to the drawn line on the rotated page. A valid inner colour makes the whole area a hit;
// otherwise the segments count, and the pen's half width is taken off.
double LineAnnotationPrivate::distanceSqr(double x, double y, double xScale, double yScale) const
{
    const QLinkedList<NormalizedPoint> &points = m_transformedLinePoints;

    if (m_lineInnerColor.isValid() && !points.isEmpty()) {
        QPolygonF polygon;
        polygon.reserve(points.count());
        for (const NormalizedPoint &point : points)
            polygon.append(QPointF(point.x, point.y));
        // containsPoint() treats the polygon as closed, so with an inner colour the area counts
        // even when m_lineClosed is false.
        if (polygon.containsPoint(QPointF(x, y), Qt::WindingFill))
            return 0.0;
    }

    double distance = pathDistanceSqr(points, x, y, xScale, yScale, farAway);
    // Adds the segment from the last point back to the first, which the path walk does not cover.
    // The empty test is needed because last() and first() must not be called on an empty list.
    if (m_lineClosed && !points.isEmpty())
        distance = std::min(distance,
                            NormalizedPoint::distanceSqr(x, y, xScale, yScale, points.last(), points.first()));

    const double s = halfPenWidth(xScale);
    // A difference of squares, not the square of the difference: 5 away with a half pen of 3 gives
    // 25 - 9 = 16, not 4. It does reach 0 exactly when the point lies within the pen, and the
    // lower bound keeps it from going negative there.
    return std::max(distance - s * s, 0.0);
}

LineAnnotation::LineAnnotation()
    : Annotation(*new LineAnnotationPrivate)
{
}

LineAnnotation::LineAnnotation(const QDomNode &description)
    : Annotation(*new LineAnnotationPrivate, description)
{
}

LineAnnotation::~LineAnnotation() = default;

// Sets the base points. transformedLinePoints() and hit testing go on with the former ones until
// the copy is reset and transformed.
void LineAnnotation::setLinePoints(const QLinkedList<NormalizedPoint> &points)
{
    Q_D(LineAnnotation);
    d->m_linePoints = points;
}

QLinkedList<NormalizedPoint> LineAnnotation::linePoints() const
{
    Q_D(const LineAnnotation);
    return d->m_linePoints;
}

// The points as turned for the page, not the ones that store() writes.
QLinkedList<NormalizedPoint> LineAnnotation::transformedLinePoints() const
{
    Q_D(const LineAnnotation);
    return d->m_transformedLinePoints;
}

void LineAnnotation::setLineStartStyle(TermStyle style)
{
    Q_D(LineAnnotation);
    d->m_lineStartStyle = style;
}

LineAnnotation::TermStyle LineAnnotation::lineStartStyle() const
{
    Q_D(const LineAnnotation);
    return d->m_lineStartStyle;
}

void LineAnnotation::setLineEndStyle(TermStyle style)
{
    Q_D(LineAnnotation);
    d->m_lineEndStyle = style;
}

LineAnnotation::TermStyle LineAnnotation::lineEndStyle() const
{
    Q_D(const LineAnnotation);
    return d->m_lineEndStyle;
}

void LineAnnotation::setLineClosed(bool closed)
{
    Q_D(LineAnnotation);
    d->m_lineClosed = closed;
}

bool LineAnnotation::lineClosed() const
{
    Q_D(const LineAnnotation);
    return d->m_lineClosed;
}

// An invalid colour means no filling, which also makes the inside of the line miss in
// distanceSqr().
void LineAnnotation::setLineInnerColor(const QColor &color)
{
    Q_D(LineAnnotation);
    d->m_lineInnerColor = color;
}

QColor LineAnnotation::lineInnerColor() const
{
    Q_D(const LineAnnotation);
    return d->m_lineInnerColor;
}

void LineAnnotation::setLineLeadingForwardPoint(double point)
{
    Q_D(LineAnnotation);
    d->m_lineLeadingFwdPt = point;
}

double LineAnnotation::lineLeadingForwardPoint() const
{
    Q_D(const LineAnnotation);
    return d->m_lineLeadingFwdPt;
}

void LineAnnotation::setLineLeadingBackwardPoint(double point)
{
    Q_D(LineAnnotation);
    d->m_lineLeadingBackPt = point;
}

double LineAnnotation::lineLeadingBackwardPoint() const
{
    Q_D(const LineAnnotation);
    return d->m_lineLeadingBackPt;
}

void LineAnnotation::setShowCaption(bool show)
{
    Q_D(LineAnnotation);
    d->m_lineShowCaption = show;
}

bool LineAnnotation::showCaption() const
{
    Q_D(const LineAnnotation);
    return d->m_lineShowCaption;
}

void LineAnnotation::setLineIntent(LineIntent intent)
{
    Q_D(LineAnnotation);
    d->m_lineIntent = intent;
}

LineAnnotation::LineIntent LineAnnotation::lineIntent() const
{
    Q_D(const LineAnnotation);
    return d->m_lineIntent;
}

Annotation::SubType LineAnnotation::subType() const
{
    return ALine;
}

// Adds the "line" element after the common part; attributes at the constructor's values are left
// out.
void LineAnnotation::store(QDomNode &node, QDomDocument &document) const
{
    Q_D(const LineAnnotation);
    Annotation::store(node, document);

    QDomElement e = appendElement(node, document, QStringLiteral("line"));
    if (d->m_lineStartStyle != NoTermStyle)
        e.setAttribute(QStringLiteral("startStyle"), int(d->m_lineStartStyle));
    if (d->m_lineEndStyle != NoTermStyle)
        e.setAttribute(QStringLiteral("endStyle"), int(d->m_lineEndStyle));
    if (d->m_lineClosed)
        e.setAttribute(QStringLiteral("closed"), 1);
    if (d->m_lineInnerColor.isValid())
        e.setAttribute(QStringLiteral("innerColor"), colorText(d->m_lineInnerColor));
    // Written this way the test is true for NaN as well, as it equals nothing.
    if (!(d->m_lineLeadingFwdPt == 0.0))
        e.setAttribute(QStringLiteral("leadFwd"), doubleText(d->m_lineLeadingFwdPt));
    if (!(d->m_lineLeadingBackPt == 0.0))
        e.setAttribute(QStringLiteral("leadBack"), doubleText(d->m_lineLeadingBackPt));
    if (d->m_lineShowCaption)
        e.setAttribute(QStringLiteral("showCaption"), 1);
    if (d->m_lineIntent != Unknown)
        e.setAttribute(QStringLiteral("intent"), int(d->m_lineIntent));

    // A single point makes no line and is not written, so it reads back as no points at all.
    if (d->m_linePoints.count() >= 2) {
        for (const NormalizedPoint &point : d->m_linePoints)
            appendPoint(e, document, point);
    }
}

// ---- GeomAnnotation

GeomAnnotationPrivate::GeomAnnotationPrivate()
    : m_geomType(GeomAnnotation::InscribedSquare)
{
}

// No copy has to be refreshed at the end: the shape follows from the boundary alone, which the
// base version has dealt with.
void GeomAnnotationPrivate::setAnnotationProperties(const QDomNode &node)
{
    AnnotationPrivate::setAnnotationProperties(node);

    const QDomElement e = AnnotationUtils::findChildElement(node, QStringLiteral("geom"));
    if (e.isNull())
        return;
    if (e.hasAttribute(QStringLiteral("type")))
        m_geomType = GeomAnnotation::GeomType(readInt(e, QStringLiteral("type")));
    // The colour of the inside; the outline has the "color" attribute of "base".
    if (e.hasAttribute(QStringLiteral("color")))
        m_geomInnerColor = readColor(e.attribute(QStringLiteral("color")));
    // An old form of the pen width, a whole number, over the one of "base".
    if (e.hasAttribute(QStringLiteral("width")))
        m_style.setWidth(readInt(e, QStringLiteral("width")));
}

AnnotationPrivate *GeomAnnotationPrivate::getNewAnnotationPrivate()
{
    return new GeomAnnotationPrivate;
}

// Distance to a rectangle or ellipse that fills the transformed boundary. The pen is taken to lie
// inside the boundary, so its whole width counts from the inside and nothing from the outside.
double GeomAnnotationPrivate::distanceSqr(double x, double y, double xScale, double yScale) const
{
    // The whole pen width in pixels.
    const double s = 2.0 * halfPenWidth(xScale);
    const NormalizedRect &r = m_transformedBoundary;

    switch (m_geomType) {
    case GeomAnnotation::InscribedSquare: {
        // With a filling the whole rectangle is a hit, and the base version already gives 0 inside
        // and the distance to the edge outside.
        if (m_geomInnerColor.isValid())
            return AnnotationPrivate::distanceSqr(x, y, xScale, yScale);
        // The first corner stands again at the end, so that the four sides are the pairs i and i +
        // 1 for i from 0 to 3.
        const NormalizedPoint corners[5] = {NormalizedPoint(r.left, r.top), NormalizedPoint(r.right, r.top),
                                            NormalizedPoint(r.right, r.bottom), NormalizedPoint(r.left, r.bottom),
                                            NormalizedPoint(r.left, r.top)};
        double distance = farAway;
        for (int i = 0; i < 4; ++i)
            distance = std::min(distance,
                                NormalizedPoint::distanceSqr(x, y, xScale, yScale, corners[i], corners[i + 1]));
        // Inside, a point no further from a side than the pen is wide gives 0, while a point
        // deeper in keeps a positive distance, since the shape is hollow.
        if (r.contains(x, y))
            return std::max(distance - s * s, 0.0);
        return distance;
    }
    case GeomAnnotation::InscribedCircle: {
        const double cx = (r.left + r.right) * 0.5;
        const double cy = (r.top + r.bottom) * 0.5;
        const double u = x - cx;
        const double v = y - cy;
        // At the centre there is no direction in which to look for the edge, and the formula below
        // would divide by 0; the answer is 0 there, with or without a filling.
        if (u == 0.0 && v == 0.0)
            return 0.0;
        // a2 and b2 are the squares of the half axes, taken from the centre to the right and to
        // the bottom side.
        const double a2 = (r.right - cx) * (r.right - cx);
        const double b2 = (r.bottom - cy) * (r.bottom - cy);
        // t stretches the ray from the centre through the point until it meets the ellipse. With
        // half axes 0.2 and 0.1 and a point 0.4 right of the centre, t is sqrt(0.04 * 0.01 / (0.16
        // * 0.01)) = 0.5, and 0.5 * 0.4 = 0.2 lies on the edge.
        double t = std::sqrt(a2 * b2 / (v * v * a2 + u * u * b2));
        // A boundary shrunk to a point has no ellipse to meet: measure to it.
        if (std::isnan(t))
            t = 0.0;
        // The ray had to be lengthened to reach the edge, so the point lies within: 0.1 right of
        // the same centre gives t = 2.
        const bool inside = t > 1.0;
        if (inside && m_geomInnerColor.isValid())
            return 0.0;
        const double qx = cx + t * u;
        const double qy = cy + t * v;
        // Measured along that ray, so off the axes this is somewhat more than the shortest way to
        // the ellipse. The scaling comes last, after the edge point was found in normalized
        // coordinates.
        const double distance = (qx - x) * xScale * (qx - x) * xScale + (qy - y) * yScale * (qy - y) * yScale;
        if (inside)
            return std::max(distance - s * s, 0.0);
        return distance;
    }
    }
    return 0.0;
}

GeomAnnotation::GeomAnnotation()
    : Annotation(*new GeomAnnotationPrivate)
{
}

GeomAnnotation::GeomAnnotation(const QDomNode &description)
    : Annotation(*new GeomAnnotationPrivate, description)
{
}

GeomAnnotation::~GeomAnnotation() = default;

void GeomAnnotation::setGeometricalType(GeomType type)
{
    Q_D(GeomAnnotation);
    d->m_geomType = type;
}

GeomAnnotation::GeomType GeomAnnotation::geometricalType() const
{
    Q_D(const GeomAnnotation);
    return d->m_geomType;
}

void GeomAnnotation::setGeometricalInnerColor(const QColor &color)
{
    Q_D(GeomAnnotation);
    d->m_geomInnerColor = color;
}

QColor GeomAnnotation::geometricalInnerColor() const
{
    Q_D(const GeomAnnotation);
    return d->m_geomInnerColor;
}

Annotation::SubType GeomAnnotation::subType() const
{
    return AGeom;
}

// The pen width is not repeated here: penStyle in "base" carries it, with fractions.
void GeomAnnotation::store(QDomNode &node, QDomDocument &document) const
{
    Q_D(const GeomAnnotation);
    Annotation::store(node, document);

    QDomElement e = appendElement(node, document, QStringLiteral("geom"));
    if (d->m_geomType != InscribedSquare)
        e.setAttribute(QStringLiteral("type"), int(d->m_geomType));
    if (d->m_geomInnerColor.isValid())
        e.setAttribute(QStringLiteral("color"), colorText(d->m_geomInnerColor));
}

// ---- HighlightAnnotation::Quad

class HighlightAnnotation::Quad::Private : public QSharedData
{
public:
    NormalizedPoint m_points[4];
    // Hold default points until transform() runs; setPoint() does not touch them.
    NormalizedPoint m_transformedPoints[4];
    // Bit-fields cannot have an initial value at the declaration before C++20, so the constructor
    // clears both.
    bool m_capStart : 1;
    bool m_capEnd : 1;
    // Reading uses the same 0.1 when the attribute is missing; the two have to agree.
    double m_feather = 0.1;

    Private()
        : m_capStart(false)
        , m_capEnd(false)
    {
    }
};

HighlightAnnotation::Quad::Quad()
    : d(new Private)
{
}

HighlightAnnotation::Quad::Quad(const Quad &other) = default;
HighlightAnnotation::Quad &HighlightAnnotation::Quad::operator=(const Quad &other) = default;
HighlightAnnotation::Quad::~Quad() = default;

// Ignores an index outside 0 to 3. Call transform() afterwards to bring the transformed corner up
// to date.
void HighlightAnnotation::Quad::setPoint(const NormalizedPoint &point, int index)
{
    if (index < 0 || index > 3)
        return;
    d->m_points[index] = point;
}

NormalizedPoint HighlightAnnotation::Quad::point(int index) const
{
    if (index < 0 || index > 3)
        return NormalizedPoint();
    return d->m_points[index];
}

// Gives the corner as of the last transform(), and a default point for an index outside 0 to 3.
NormalizedPoint HighlightAnnotation::Quad::transformedPoint(int index) const
{
    if (index < 0 || index > 3)
        return NormalizedPoint();
    return d->m_transformedPoints[index];
}

void HighlightAnnotation::Quad::setCapStart(bool value)
{
    d->m_capStart = value;
}
bool HighlightAnnotation::Quad::capStart() const
{
    return d->m_capStart;
}
void HighlightAnnotation::Quad::setCapEnd(bool value)
{
    d->m_capEnd = value;
}
bool HighlightAnnotation::Quad::capEnd() const
{
    return d->m_capEnd;
}
void HighlightAnnotation::Quad::setFeather(double width)
{
    d->m_feather = width;
}
double HighlightAnnotation::Quad::feather() const
{
    return d->m_feather;
}

// Starts from the base corners each time, so calls do not add up and no separate reset is needed,
// unlike the points of lines, ink paths and callouts.
void HighlightAnnotation::Quad::transform(const QTransform &matrix)
{
    for (int i = 0; i < 4; ++i) {
        d->m_transformedPoints[i] = d->m_points[i];
        d->m_transformedPoints[i].transform(matrix);
    }
}

// ---- HighlightAnnotation

HighlightAnnotationPrivate::HighlightAnnotationPrivate()
    : m_highlightType(HighlightAnnotation::Highlight)
{
}

// The rectangle is turned from its present copy, the quads from their base corners, so a reset
// before the call matters for the rectangle.
void HighlightAnnotationPrivate::transform(const QTransform &matrix)
{
    AnnotationPrivate::transform(matrix);
    for (HighlightAnnotation::Quad &quad : m_highlightQuads)
        quad.transform(matrix);
}

// Goes through point() and setPoint(), as the corners are hidden in the quad. The transformed
// corners stay as they were until the next transform().
void HighlightAnnotationPrivate::baseTransform(const QTransform &matrix)
{
    AnnotationPrivate::baseTransform(matrix);
    for (HighlightAnnotation::Quad &quad : m_highlightQuads) {
        for (int i = 0; i < 4; ++i) {
            NormalizedPoint point = quad.point(i);
            point.transform(matrix);
            quad.setPoint(point, i);
        }
    }
}

void HighlightAnnotationPrivate::setAnnotationProperties(const QDomNode &node)
{
    AnnotationPrivate::setAnnotationProperties(node);
    // Emptied before the element is looked for, so a node without "hl" leaves no quads.
    m_highlightQuads.clear();

    const QDomElement e = AnnotationUtils::findChildElement(node, QStringLiteral("hl"));
    if (e.isNull())
        return;
    if (e.hasAttribute(QStringLiteral("type")))
        m_highlightType = HighlightAnnotation::HighlightType(readInt(e, QStringLiteral("type")));

    // Attribute names for x and y of the four corners, in the order of the corner index; store()
    // has the same table, and both must stay alike.
    static const char *const names[4][2] = {{"ax", "ay"}, {"bx", "by"}, {"cx", "cy"}, {"dx", "dy"}};
    for (QDomNode n = e.firstChild(); n.isElement(); n = n.nextSibling()) {
        const QDomElement q = n.toElement();
        if (q.tagName() != QLatin1String("quad"))
            continue;
        HighlightAnnotation::Quad quad;
        for (int i = 0; i < 4; ++i) {
            quad.setPoint(
                NormalizedPoint(readDouble(q, QLatin1String(names[i][0])), readDouble(q, QLatin1String(names[i][1]))),
                i);
        }
        // Present is set, whatever the value says.
        quad.setCapStart(q.hasAttribute(QStringLiteral("start")));
        quad.setCapEnd(q.hasAttribute(QStringLiteral("end")));
        quad.setFeather(q.hasAttribute(QStringLiteral("feather")) ? readDouble(q, QStringLiteral("feather")) : 0.1);
        // The identity matrix just copies the base corners into the transformed ones, which would
        // otherwise stay at their defaults.
        quad.transform(QTransform());
        m_highlightQuads.append(quad);
    }
}

AnnotationPrivate *HighlightAnnotationPrivate::getNewAnnotationPrivate()
{
    return new HighlightAnnotationPrivate;
}

// 0 inside a quad, otherwise the distance to the nearest edge of a quad. Without quads the result
// is farAway. The pen width plays no part here.
double HighlightAnnotationPrivate::distanceSqr(double x, double y, double xScale, double yScale) const
{
    double best = farAway;
    for (const HighlightAnnotation::Quad &quad : m_highlightQuads) {
        NormalizedPoint p[5];
        for (int i = 0; i < 4; ++i)
            p[i] = quad.transformedPoint(i);
        // Repeats the first corner, so that the fourth edge is the pair 3 and 4.
        p[4] = p[0];

        // Inside when the point is on the same side of all four edges,
        // whichever way the corners run.
        int sides = 0;
        for (int i = 0; i < 4; ++i) {
            // Cross product whose sign tells the side of the edge. For the corners (0,0), (1,0),
            // (1,1), (0,1) the point (0.5,0.5) gives 0.5 four times, so sides is 4. The point
            // (2,0.5) gives -1 at the second edge and positive values at the others, so sides is 2
            // and it lies outside.
            const double k = (y - p[i].y) * (p[i + 1].x - p[i].x) - (x - p[i].x) * (p[i + 1].y - p[i].y);
            sides += k > 0 ? 1 : -1;
        }
        if (sides == 4 || sides == -4)
            return 0.0;

        // A point exactly on an edge has k = 0 there, which counts as -1, so it may fail the test
        // above; its distance to that edge is then 0 all the same.
        for (int i = 0; i < 4; ++i)
            best = std::min(best, NormalizedPoint::distanceSqr(x, y, xScale, yScale, p[i], p[i + 1]));
    }
    return best;
}

HighlightAnnotation::HighlightAnnotation()
    : Annotation(*new HighlightAnnotationPrivate)
{
}

HighlightAnnotation::HighlightAnnotation(const QDomNode &description)
    : Annotation(*new HighlightAnnotationPrivate, description)
{
}

HighlightAnnotation::~HighlightAnnotation() = default;

void HighlightAnnotation::setHighlightType(HighlightType type)
{
    Q_D(HighlightAnnotation);
    d->m_highlightType = type;
}

HighlightAnnotation::HighlightType HighlightAnnotation::highlightType() const
{
    Q_D(const HighlightAnnotation);
    return d->m_highlightType;
}

// Refers to the list in the private object, so it ends with the next setAnnotationProperties(). A
// quad added here needs a transform() before hit testing can find it.
QList<HighlightAnnotation::Quad> &HighlightAnnotation::highlightQuads()
{
    Q_D(HighlightAnnotation);
    return d->m_highlightQuads;
}

const QList<HighlightAnnotation::Quad> &HighlightAnnotation::highlightQuads() const
{
    Q_D(const HighlightAnnotation);
    return d->m_highlightQuads;
}

Annotation::SubType HighlightAnnotation::subType() const
{
    return AHighlight;
}

void HighlightAnnotation::store(QDomNode &node, QDomDocument &document) const
{
    Q_D(const HighlightAnnotation);
    Annotation::store(node, document);

    QDomElement e = appendElement(node, document, QStringLiteral("hl"));
    if (d->m_highlightType != Highlight)
        e.setAttribute(QStringLiteral("type"), int(d->m_highlightType));

    static const char *const names[4][2] = {{"ax", "ay"}, {"bx", "by"}, {"cx", "cy"}, {"dx", "dy"}};
    for (const Quad &quad : d->m_highlightQuads) {
        QDomElement q = appendElement(e, document, QStringLiteral("quad"));
        for (int i = 0; i < 4; ++i) {
            const NormalizedPoint point = quad.point(i);
            q.setAttribute(QLatin1String(names[i][0]), doubleText(point.x));
            q.setAttribute(QLatin1String(names[i][1]), doubleText(point.y));
        }
        // Left out when false: reading goes by presence, so writing start="0" would set the cap.
        if (quad.capStart())
            q.setAttribute(QStringLiteral("start"), 1);
        if (quad.capEnd())
            q.setAttribute(QStringLiteral("end"), 1);
        // Written even at its default, so the value does not depend on the fallback used in
        // reading.
        q.setAttribute(QStringLiteral("feather"), doubleText(quad.feather()));
    }
}

// ---- StampAnnotation

StampAnnotationPrivate::StampAnnotationPrivate()
    : m_stampIconName(QStringLiteral("Draft"))
{
}

void StampAnnotationPrivate::setAnnotationProperties(const QDomNode &node)
{
    AnnotationPrivate::setAnnotationProperties(node);

    const QDomElement e = AnnotationUtils::findChildElement(node, QStringLiteral("stamp"));
    // Without the element or its attribute the name stays "Draft", as the constructor set it.
    if (!e.isNull() && e.hasAttribute(QStringLiteral("icon")))
        m_stampIconName = e.attribute(QStringLiteral("icon"));
}

AnnotationPrivate *StampAnnotationPrivate::getNewAnnotationPrivate()
{
    return new StampAnnotationPrivate;
}

StampAnnotation::StampAnnotation()
    : Annotation(*new StampAnnotationPrivate)
{
}

StampAnnotation::StampAnnotation(const QDomNode &description)
    : Annotation(*new StampAnnotationPrivate, description)
{
}

StampAnnotation::~StampAnnotation() = default;

void StampAnnotation::setStampIconName(const QString &name)
{
    Q_D(StampAnnotation);
    d->m_stampIconName = name;
}

QString StampAnnotation::stampIconName() const
{
    Q_D(const StampAnnotation);
    return d->m_stampIconName;
}

Annotation::SubType StampAnnotation::subType() const
{
    return AStamp;
}

void StampAnnotation::store(QDomNode &node, QDomDocument &document) const
{
    Q_D(const StampAnnotation);
    Annotation::store(node, document);

    QDomElement e = appendElement(node, document, QStringLiteral("stamp"));
    // Must name the same default as the constructor, since a name left out here is restored from
    // there.
    if (d->m_stampIconName != QLatin1String("Draft"))
        e.setAttribute(QStringLiteral("icon"), d->m_stampIconName);
}

// ---- InkAnnotation

void InkAnnotationPrivate::transform(const QTransform &matrix)
{
    // The rectangle first, then the points of each path in the copy.
    AnnotationPrivate::transform(matrix);
    for (QLinkedList<NormalizedPoint> &path : m_transformedInkPaths) {
        for (NormalizedPoint &point : path)
            point.transform(matrix);
    }
}

// Changes the stored points of the paths; the copy is left for the next reset.
void InkAnnotationPrivate::baseTransform(const QTransform &matrix)
{
    AnnotationPrivate::baseTransform(matrix);
    for (QLinkedList<NormalizedPoint> &path : m_inkPaths) {
        for (NormalizedPoint &point : path)
            point.transform(matrix);
    }
}

// Copies the paths as a whole, so that changes in their number, as after setInkPaths(), reach the
// copy too.
void InkAnnotationPrivate::resetTransformation()
{
    AnnotationPrivate::resetTransformation();
    m_transformedInkPaths = m_inkPaths;
}

// Shifts the rectangle and the points of the paths by the same delta, which keeps the drawing
// within its boundary.
void InkAnnotationPrivate::translate(const NormalizedPoint &delta)
{
    AnnotationPrivate::translate(delta);
    for (QLinkedList<NormalizedPoint> &path : m_inkPaths) {
        for (NormalizedPoint &point : path) {
            point.x += delta.x;
            point.y += delta.y;
        }
    }
}

void InkAnnotationPrivate::setAnnotationProperties(const QDomNode &node)
{
    AnnotationPrivate::setAnnotationProperties(node);
    // Paths in the object are dropped even when node has no "ink" element.
    m_inkPaths.clear();

    const QDomElement e = AnnotationUtils::findChildElement(node, QStringLiteral("ink"));
    if (!e.isNull()) {
        for (QDomNode n = e.firstChild(); n.isElement(); n = n.nextSibling()) {
            const QDomElement pathElement = n.toElement();
            if (pathElement.tagName() != QLatin1String("path"))
                continue;
            QLinkedList<NormalizedPoint> path;
            // Ends at the first child that is not an element; elements other than "point" are
            // skipped.
            for (QDomNode p = pathElement.firstChild(); p.isElement(); p = p.nextSibling()) {
                const QDomElement pointElement = p.toElement();
                if (pointElement.tagName() == QLatin1String("point"))
                    path.append(readPoint(pointElement));
            }
            // A single point draws nothing.
            if (path.count() >= 2)
                m_inkPaths.append(path);
        }
    }

    // Runs with or without the element, so the copy matches the base in both cases.
    m_transformedInkPaths = m_inkPaths;
}

AnnotationPrivate *InkAnnotationPrivate::getNewAnnotationPrivate()
{
    return new InkAnnotationPrivate;
}

// The distance to the nearest segment of the paths, less the pen's half width; with no path it
// stays near farAway.
double InkAnnotationPrivate::distanceSqr(double x, double y, double xScale, double yScale) const
{
    double distance = farAway;
    // The best value so far goes into each call, so the paths share one minimum, and no segment is
    // drawn from the end of one path to the start of the next.
    for (const QLinkedList<NormalizedPoint> &path : m_transformedInkPaths)
        distance = pathDistanceSqr(path, x, y, xScale, yScale, distance);
    const double s = halfPenWidth(xScale);
    // Gives 0 within half a pen width of a segment, and does not go below 0.
    return std::max(distance - s * s, 0.0);
}

InkAnnotation::InkAnnotation()
    : Annotation(*new InkAnnotationPrivate)
{
}

InkAnnotation::InkAnnotation(const QDomNode &description)
    : Annotation(*new InkAnnotationPrivate, description)
{
}

InkAnnotation::~InkAnnotation() = default;

// Hit testing and transformedInkPaths() use the former paths until the copy is reset and
// transformed.
void InkAnnotation::setInkPaths(const QList<QLinkedList<NormalizedPoint>> &paths)
{
    Q_D(InkAnnotation);
    d->m_inkPaths = paths;
}

QList<QLinkedList<NormalizedPoint>> InkAnnotation::inkPaths() const
{
    Q_D(const InkAnnotation);
    return d->m_inkPaths;
}

QList<QLinkedList<NormalizedPoint>> InkAnnotation::transformedInkPaths() const
{
    Q_D(const InkAnnotation);
    return d->m_transformedInkPaths;
}

Annotation::SubType InkAnnotation::subType() const
{
    return AInk;
}

void InkAnnotation::store(QDomNode &node, QDomDocument &document) const
{
    Q_D(const InkAnnotation);
    Annotation::store(node, document);

    QDomElement e = appendElement(node, document, QStringLiteral("ink"));
    // Written from the base points. A path of one point is written too, but reading drops it.
    for (const QLinkedList<NormalizedPoint> &path : d->m_inkPaths) {
        QDomElement pathElement = appendElement(e, document, QStringLiteral("path"));
        for (const NormalizedPoint &point : path)
            appendPoint(pathElement, document, point);
    }
}

// ---- CaretAnnotation

namespace
{

// Gives the text for the "symbol" attribute. A value that is neither of the two yields an empty
// string, which reads back as no symbol.
QString caretSymbolText(CaretAnnotation::CaretSymbol symbol)
{
    switch (symbol) {
    case CaretAnnotation::NoSymbol:
        return QStringLiteral("None");
    case CaretAnnotation::Paragraph:
        return QStringLiteral("P");
    }
    return QString();
}

// Text other than "P", "None" included, means no symbol; the comparison is case-sensitive.
CaretAnnotation::CaretSymbol caretSymbolFromText(const QString &text)
{
    return text == QLatin1String("P") ? CaretAnnotation::Paragraph : CaretAnnotation::NoSymbol;
}

}

CaretAnnotationPrivate::CaretAnnotationPrivate()
    : m_symbol(CaretAnnotation::NoSymbol)
{
}

void CaretAnnotationPrivate::setAnnotationProperties(const QDomNode &node)
{
    AnnotationPrivate::setAnnotationProperties(node);

    const QDomElement e = AnnotationUtils::findChildElement(node, QStringLiteral("caret"));
    // Without the attribute the symbol stays NoSymbol, which is why store() can leave that value
    // out.
    if (!e.isNull() && e.hasAttribute(QStringLiteral("symbol")))
        m_symbol = caretSymbolFromText(e.attribute(QStringLiteral("symbol")));
}

AnnotationPrivate *CaretAnnotationPrivate::getNewAnnotationPrivate()
{
    return new CaretAnnotationPrivate;
}

CaretAnnotation::CaretAnnotation()
    : Annotation(*new CaretAnnotationPrivate)
{
}

CaretAnnotation::CaretAnnotation(const QDomNode &description)
    : Annotation(*new CaretAnnotationPrivate, description)
{
}

CaretAnnotation::~CaretAnnotation() = default;

void CaretAnnotation::setCaretSymbol(CaretSymbol symbol)
{
    Q_D(CaretAnnotation);
    d->m_symbol = symbol;
}

CaretAnnotation::CaretSymbol CaretAnnotation::caretSymbol() const
{
    Q_D(const CaretAnnotation);
    return d->m_symbol;
}

Annotation::SubType CaretAnnotation::subType() const
{
    return ACaret;
}

void CaretAnnotation::store(QDomNode &node, QDomDocument &document) const
{
    Q_D(const CaretAnnotation);
    Annotation::store(node, document);

    QDomElement e = appendElement(node, document, QStringLiteral("caret"));
    if (d->m_symbol != NoSymbol)
        e.setAttribute(QStringLiteral("symbol"), caretSymbolText(d->m_symbol));
}

// ---- media, screen and widget annotations
//
// Back-ends make these from the document file; their objects and actions
// live in memory only: the XML holds the base and an empty element.

namespace
{

// Replaces an owned object; the one held is kept when it is passed again.
template <class T> void replaceOwned(T *&slot, T *object)
{
    // Without this test, passing the object already held would delete it and then keep a pointer
    // to freed memory.
    if (slot == object)
        return;
    // T must be a complete type here, so that its destructor runs; this is why the headers of the
    // sound, movie, embedded file and action classes are included. A null slot may be deleted.
    delete slot;
    slot = object;
}

}

// Owns its actions. An action set for two types would be deleted twice, so each may be passed for
// one type.
AdditionalActions::~AdditionalActions()
{
    qDeleteAll(m_actions);
}

// value() does not add an entry when there is none, so asking leaves the map as it was; the answer
// is then null. The action stays the property of this object.
Action *AdditionalActions::action(Annotation::AdditionalActionType type) const
{
    return m_actions.value(type, nullptr);
}

// Takes over action and deletes the one held for that type before. A null action clears the entry.
void AdditionalActions::setAction(Annotation::AdditionalActionType type, Action *action)
{
    // The index operator adds an empty entry if the type is new, which gives replaceOwned() a slot
    // to write to.
    Action *&slot = m_actions[type];
    replaceOwned(slot, action);
    // Keeps null entries out of the map. The reference slot is dead after remove(), so it must not
    // be used below.
    if (!slot)
        m_actions.remove(type);
}

// FileAttachmentAnnotation

FileAttachmentAnnotationPrivate::FileAttachmentAnnotationPrivate()
    : icon(QStringLiteral("PushPin"))
    , embfile(nullptr)
{
}

// The file belongs to the annotation; pointers handed out by embeddedFile() end here.
FileAttachmentAnnotationPrivate::~FileAttachmentAnnotationPrivate()
{
    delete embfile;
}

AnnotationPrivate *FileAttachmentAnnotationPrivate::getNewAnnotationPrivate()
{
    return new FileAttachmentAnnotationPrivate;
}

FileAttachmentAnnotation::FileAttachmentAnnotation()
    : Annotation(*new FileAttachmentAnnotationPrivate)
{
}

FileAttachmentAnnotation::FileAttachmentAnnotation(const QDomNode &description)
    : Annotation(*new FileAttachmentAnnotationPrivate, description)
{
}

FileAttachmentAnnotation::~FileAttachmentAnnotation() = default;

QString FileAttachmentAnnotation::fileIconName() const
{
    Q_D(const FileAttachmentAnnotation);
    return d->icon;
}

void FileAttachmentAnnotation::setFileIconName(const QString &iconName)
{
    Q_D(FileAttachmentAnnotation);
    d->icon = iconName;
}

// Null until a file is set. The caller must not delete it.
EmbeddedFile *FileAttachmentAnnotation::embeddedFile() const
{
    Q_D(const FileAttachmentAnnotation);
    return d->embfile;
}

// Takes over the file and deletes the former one; pass null to delete it without a successor.
void FileAttachmentAnnotation::setEmbeddedFile(EmbeddedFile *file)
{
    Q_D(FileAttachmentAnnotation);
    replaceOwned(d->embfile, file);
}

Annotation::SubType FileAttachmentAnnotation::subType() const
{
    return AFileAttachment;
}

void FileAttachmentAnnotation::store(QDomNode &node, QDomDocument &document) const
{
    Annotation::store(node, document);
    appendElement(node, document, QStringLiteral("fileattachment"));
}

// SoundAnnotation

SoundAnnotationPrivate::SoundAnnotationPrivate()
    : icon(QStringLiteral("Speaker"))
    , sound(nullptr)
{
}

// Deletes the sound, which goes with the private object and so also when setAnnotationProperties()
// replaces that.
SoundAnnotationPrivate::~SoundAnnotationPrivate()
{
    delete sound;
}

AnnotationPrivate *SoundAnnotationPrivate::getNewAnnotationPrivate()
{
    return new SoundAnnotationPrivate;
}

SoundAnnotation::SoundAnnotation()
    : Annotation(*new SoundAnnotationPrivate)
{
}

SoundAnnotation::SoundAnnotation(const QDomNode &description)
    : Annotation(*new SoundAnnotationPrivate, description)
{
}

SoundAnnotation::~SoundAnnotation() = default;

QString SoundAnnotation::soundIconName() const
{
    Q_D(const SoundAnnotation);
    return d->icon;
}

void SoundAnnotation::setSoundIconName(const QString &iconName)
{
    Q_D(SoundAnnotation);
    d->icon = iconName;
}

Sound *SoundAnnotation::sound() const
{
    Q_D(const SoundAnnotation);
    return d->sound;
}

// Takes over the sound, so the same one must not be given to a second owner, such as a
// SoundAction.
void SoundAnnotation::setSound(Sound *sound)
{
    Q_D(SoundAnnotation);
    replaceOwned(d->sound, sound);
}

Annotation::SubType SoundAnnotation::subType() const
{
    return ASound;
}

void SoundAnnotation::store(QDomNode &node, QDomDocument &document) const
{
    Annotation::store(node, document);
    appendElement(node, document, QStringLiteral("sound"));
}

// MovieAnnotation

MovieAnnotationPrivate::MovieAnnotationPrivate()
    : movie(nullptr)
{
}

// The movie is owned here; actions that refer to it or to its annotation hold plain pointers and
// do not keep it alive.
MovieAnnotationPrivate::~MovieAnnotationPrivate()
{
    delete movie;
}

AnnotationPrivate *MovieAnnotationPrivate::getNewAnnotationPrivate()
{
    return new MovieAnnotationPrivate;
}

MovieAnnotation::MovieAnnotation()
    : Annotation(*new MovieAnnotationPrivate)
{
}

MovieAnnotation::MovieAnnotation(const QDomNode &description)
    : Annotation(*new MovieAnnotationPrivate, description)
{
}

MovieAnnotation::~MovieAnnotation() = default;

Movie *MovieAnnotation::movie() const
{
    Q_D(const MovieAnnotation);
    return d->movie;
}

// The former movie is deleted at once, so nothing may still be using it.
void MovieAnnotation::setMovie(Movie *movie)
{
    Q_D(MovieAnnotation);
    replaceOwned(d->movie, movie);
}

Annotation::SubType MovieAnnotation::subType() const
{
    return AMovie;
}

void MovieAnnotation::store(QDomNode &node, QDomDocument &document) const
{
    Annotation::store(node, document);
    appendElement(node, document, QStringLiteral("movie"));
}

// ScreenAnnotation

ScreenAnnotationPrivate::ScreenAnnotationPrivate()
    : m_action(nullptr)
{
}

// Deletes the main action; the additional ones are deleted by the destructor of
// m_additionalActions.
ScreenAnnotationPrivate::~ScreenAnnotationPrivate()
{
    delete m_action;
}

AnnotationPrivate *ScreenAnnotationPrivate::getNewAnnotationPrivate()
{
    return new ScreenAnnotationPrivate;
}

ScreenAnnotation::ScreenAnnotation()
    : Annotation(*new ScreenAnnotationPrivate)
{
}

ScreenAnnotation::ScreenAnnotation(const QDomNode &description)
    : Annotation(*new ScreenAnnotationPrivate, description)
{
}

ScreenAnnotation::~ScreenAnnotation() = default;

Action *ScreenAnnotation::action() const
{
    Q_D(const ScreenAnnotation);
    return d->m_action;
}

// Takes over the main action, separate from the additional ones; the same object must not be set
// as both.
void ScreenAnnotation::setAction(Action *action)
{
    Q_D(ScreenAnnotation);
    replaceOwned(d->m_action, action);
}

// Null when nothing is set for this type; the annotation keeps the ownership.
Action *ScreenAnnotation::additionalAction(AdditionalActionType type) const
{
    Q_D(const ScreenAnnotation);
    return d->m_additionalActions.action(type);
}

// Takes over action; null removes and deletes the one set for this type.
void ScreenAnnotation::setAdditionalAction(AdditionalActionType type, Action *action)
{
    Q_D(ScreenAnnotation);
    d->m_additionalActions.setAction(type, action);
}

Annotation::SubType ScreenAnnotation::subType() const
{
    return AScreen;
}

void ScreenAnnotation::store(QDomNode &node, QDomDocument &document) const
{
    Annotation::store(node, document);
    appendElement(node, document, QStringLiteral("screen"));
}

// WidgetAnnotation

AnnotationPrivate *WidgetAnnotationPrivate::getNewAnnotationPrivate()
{
    // The actions of a widget are held in AdditionalActions, which starts empty in the new object.
    return new WidgetAnnotationPrivate;
}

WidgetAnnotation::WidgetAnnotation()
    : Annotation(*new WidgetAnnotationPrivate)
{
}

WidgetAnnotation::WidgetAnnotation(const QDomNode &description)
    : Annotation(*new WidgetAnnotationPrivate, description)
{
}

WidgetAnnotation::~WidgetAnnotation() = default;

Action *WidgetAnnotation::additionalAction(AdditionalActionType type) const
{
    Q_D(const WidgetAnnotation);
    return d->m_additionalActions.action(type);
}

// Works like the one of ScreenAnnotation: ownership passes to the widget, and null clears the
// type.
void WidgetAnnotation::setAdditionalAction(AdditionalActionType type, Action *action)
{
    Q_D(WidgetAnnotation);
    d->m_additionalActions.setAction(type, action);
}

Annotation::SubType WidgetAnnotation::subType() const
{
    return AWidget;
}

void WidgetAnnotation::store(QDomNode &node, QDomDocument &document) const
{
    Annotation::store(node, document);
    appendElement(node, document, QStringLiteral("widget"));
}

}
