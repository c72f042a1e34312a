/*
 * Holds the data behind the annotation handles, together with the virtual operations that differ
 * by subtype. A handle reaches its private object through d_ptr, and restoring a snapshot swaps
 * that object for another, so a pointer to it must not be kept across a restore. Geometry exists
 * twice, unrotated and in the page's current rotation, and the second copy follows from the first.
 * Media and actions belong to the private objects.
 */
#ifndef PERUSA_ANNOTATIONS_P_H
#define PERUSA_ANNOTATIONS_P_H

#include "annotations.h"
#include "area.h"

#include <QColor>
#include <QDateTime>
#include <QDomNode>
#include <QFont>
#include <QLinkedList>
#include <QList>
#include <QMap>
#include <QString>
#include <QTransform>
#include <QVariant>

namespace Perusa
{

class PagePrivate;

// The data every annotation shares; each subtype derives its own private
// part. Owned by the annotation's handle.
class AnnotationPrivate
{
public:
    AnnotationPrivate();
    // Virtual because the handle holds its data as a plain AnnotationPrivate pointer: deleting
    // through it must also reach the subtype's part and whatever that owns.
    virtual ~AnnotationPrivate();

    // Derives the rotated geometry afresh from the unrotated one.
    void annotationTransform(const QTransform &matrix);

    // A subtype that keeps points of its own overrides the geometry functions for them; geometric,
    // stamp and caret annotations have just the boundary and inherit these.
    virtual void transform(const QTransform &matrix);
    virtual void baseTransform(const QTransform &matrix);
    virtual void resetTransformation();
    virtual void translate(const NormalizedPoint &delta);
    virtual bool openDialogAfterCreation() const;
    // Reads an annotation element: the base data here, a subtype's own
    // element in its override, which runs this first.
    virtual void setAnnotationProperties(const QDomNode &node);
    // Pure virtual so that code knowing only the base can get private data of the matching
    // subtype; a new subtype has to supply it.
    virtual AnnotationPrivate *getNewAnnotationPrivate() = 0;
    // Squared pixel distance from a point of the shown page to the
    // annotation, for hit tests; only asked while the annotation is on a page.
    virtual double distanceSqr(double x, double y, double xScale, double yScale) const;

    // Half the pen width in pixels at xScale; 0 off a page.
    double halfPenWidth(double xScale) const;

    // Back pointer to the page, which owns the annotation and not the reverse.
    PagePrivate *m_page;
    QString m_author;
    QString m_contents;
    QString m_uniqueName;
    QDateTime m_modifyDate;
    QDateTime m_creationDate;
    // Annotation::Flag bits combined, so Hidden with DenyPrint is 1 + 8 = 9. The bits of
    // RuntimeFlags stay out of the XML, so a restore has to carry over the current ones.
    int m_flags;
    // Fractions of the page size, independent of zoom: a left edge of 0.25 falls on pixel 150 when
    // the page is 600 wide.
    NormalizedRect m_boundary;
    NormalizedRect m_transformedBoundary;
    Annotation::Style m_style;
    Annotation::Window m_window;
    // The revising annotations belong to this one. Copying a Revision copies just the pointer, so
    // a copied list must not free them a second time.
    QLinkedList<Annotation::Revision> m_revisions;
    // Tied to the end of the annotation itself, so replacing the private data must not count as
    // its destruction.
    Annotation::DisposeDataFunction m_disposeFunc;
    QVariant m_nativeId;

    Q_DISABLE_COPY(AnnotationPrivate)
};

class TextAnnotationPrivate : public AnnotationPrivate
{
public:
    TextAnnotationPrivate();

    void transform(const QTransform &matrix) override;
    void baseTransform(const QTransform &matrix) override;
    void resetTransformation() override;
    void translate(const NormalizedPoint &delta) override;
    bool openDialogAfterCreation() const override;
    void setAnnotationProperties(const QDomNode &node) override;
    AnnotationPrivate *getNewAnnotationPrivate() override;

    TextAnnotation::TextType m_textType;
    QString m_textIcon;
    QFont m_textFont;
    int m_inplaceAlign;
    // The array checks no index itself; the handle's limit of 0 to 2 has to be applied before it
    // is accessed.
    NormalizedPoint m_inplaceCallout[3];
    NormalizedPoint m_transformedInplaceCallout[3];
    TextAnnotation::InplaceIntent m_inplaceIntent;
};

class LineAnnotationPrivate : public AnnotationPrivate
{
public:
    LineAnnotationPrivate();

    void transform(const QTransform &matrix) override;
    void baseTransform(const QTransform &matrix) override;
    void resetTransformation() override;
    void translate(const NormalizedPoint &delta) override;
    void setAnnotationProperties(const QDomNode &node) override;
    AnnotationPrivate *getNewAnnotationPrivate() override;
    // Squared like the base version, so a tolerance must be squared before comparing: 5 pixels
    // away gives 25.
    double distanceSqr(double x, double y, double xScale, double yScale) const override;

    QLinkedList<NormalizedPoint> m_linePoints;
    // The same points in the page's rotation; changing m_linePoints leaves this list stale until
    // it is derived again.
    QLinkedList<NormalizedPoint> m_transformedLinePoints;
    LineAnnotation::TermStyle m_lineStartStyle;
    LineAnnotation::TermStyle m_lineEndStyle;
    // Single bits: no address can be taken of them, and they have no value until the constructor
    // sets one.
    bool m_lineClosed : 1;
    bool m_lineShowCaption : 1;
    QColor m_lineInnerColor;
    double m_lineLeadingFwdPt;
    double m_lineLeadingBackPt;
    LineAnnotation::LineIntent m_lineIntent;
};

class GeomAnnotationPrivate : public AnnotationPrivate
{
public:
    GeomAnnotationPrivate();

    void setAnnotationProperties(const QDomNode &node) override;
    AnnotationPrivate *getNewAnnotationPrivate() override;
    double distanceSqr(double x, double y, double xScale, double yScale) const override;

    GeomAnnotation::GeomType m_geomType;
    QColor m_geomInnerColor;
};

class HighlightAnnotationPrivate : public AnnotationPrivate
{
public:
    HighlightAnnotationPrivate();

    void transform(const QTransform &matrix) override;
    void baseTransform(const QTransform &matrix) override;
    void setAnnotationProperties(const QDomNode &node) override;
    AnnotationPrivate *getNewAnnotationPrivate() override;
    double distanceSqr(double x, double y, double xScale, double yScale) const override;

    HighlightAnnotation::HighlightType m_highlightType;
    // Each quad carries its plain and its rotated corners, so no second list is needed as for
    // lines and ink.
    QList<HighlightAnnotation::Quad> m_highlightQuads;
};

class StampAnnotationPrivate : public AnnotationPrivate
{
public:
    StampAnnotationPrivate();

    void setAnnotationProperties(const QDomNode &node) override;
    AnnotationPrivate *getNewAnnotationPrivate() override;

    QString m_stampIconName;
};

class InkAnnotationPrivate : public AnnotationPrivate
{
public:
    void transform(const QTransform &matrix) override;
    void baseTransform(const QTransform &matrix) override;
    void resetTransformation() override;
    void translate(const NormalizedPoint &delta) override;
    void setAnnotationProperties(const QDomNode &node) override;
    AnnotationPrivate *getNewAnnotationPrivate() override;
    double distanceSqr(double x, double y, double xScale, double yScale) const override;

    QList<QLinkedList<NormalizedPoint>> m_inkPaths;
    QList<QLinkedList<NormalizedPoint>> m_transformedInkPaths;
};

class CaretAnnotationPrivate : public AnnotationPrivate
{
public:
    CaretAnnotationPrivate();

    void setAnnotationProperties(const QDomNode &node) override;
    AnnotationPrivate *getNewAnnotationPrivate() override;

    CaretAnnotation::CaretSymbol m_symbol;
};

// The media, screen and widget annotations read only the base from XML.

// The additional actions of a screen or widget, by page event; owned.
class AdditionalActions
{
public:
    // Spelled out because Q_DISABLE_COPY declares a copy constructor, which suppresses the
    // implicit default one.
    AdditionalActions() = default;
    ~AdditionalActions();

    Action *action(Annotation::AdditionalActionType type) const;
    // Setting the action already held must not delete it, or the map would keep a dangling
    // pointer.
    void setAction(Annotation::AdditionalActionType type, Action *action);

private:
    // Map keys are unique, so an event has at most one action. Copying is disabled because two
    // copies would own the same pointers.
    QMap<Annotation::AdditionalActionType, Action *> m_actions;
    Q_DISABLE_COPY(AdditionalActions)
};

class FileAttachmentAnnotationPrivate : public AnnotationPrivate
{
public:
    FileAttachmentAnnotationPrivate();
    ~FileAttachmentAnnotationPrivate() override;

    AnnotationPrivate *getNewAnnotationPrivate() override;

    QString icon;
    // Owned, so the destructor has to free it; the sound and movie classes follow the same
    // pattern.
    EmbeddedFile *embfile;
};

class SoundAnnotationPrivate : public AnnotationPrivate
{
public:
    SoundAnnotationPrivate();
    ~SoundAnnotationPrivate() override;

    AnnotationPrivate *getNewAnnotationPrivate() override;

    QString icon;
    Sound *sound;
};

class MovieAnnotationPrivate : public AnnotationPrivate
{
public:
    MovieAnnotationPrivate();
    ~MovieAnnotationPrivate() override;

    AnnotationPrivate *getNewAnnotationPrivate() override;

    Movie *movie;
};

class ScreenAnnotationPrivate : public AnnotationPrivate
{
public:
    ScreenAnnotationPrivate();
    ~ScreenAnnotationPrivate() override;

    AnnotationPrivate *getNewAnnotationPrivate() override;

    // A raw owning pointer that the destructor must handle, whereas m_additionalActions frees its
    // own actions.
    Action *m_action;
    AdditionalActions m_additionalActions;
};

// Declares no destructor, since destroying the member already releases the actions.
class WidgetAnnotationPrivate : public AnnotationPrivate
{
public:
    AnnotationPrivate *getNewAnnotationPrivate() override;

    AdditionalActions m_additionalActions;
};

}

#endif
