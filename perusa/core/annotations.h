#ifndef PERUSA_ANNOTATIONS_H
#define PERUSA_ANNOTATIONS_H

#include "area.h"

#include <QColor>
#include <QDateTime>
#include <QDomDocument>
#include <QDomNode>
#include <QFont>
#include <QLinkedList>
#include <QList>
#include <QSharedDataPointer>
#include <QString>
#include <QVariant>

namespace Perusa
{

class AnnotationPrivate;
class TextAnnotationPrivate;
class LineAnnotationPrivate;
class GeomAnnotationPrivate;
class HighlightAnnotationPrivate;
class StampAnnotationPrivate;
class InkAnnotationPrivate;
class CaretAnnotationPrivate;
class FileAttachmentAnnotationPrivate;
class SoundAnnotationPrivate;
class MovieAnnotationPrivate;
class ScreenAnnotationPrivate;
class WidgetAnnotationPrivate;
class Action;
class EmbeddedFile;
class Movie;
class Sound;

// The base of every annotation: a handle over its private data, which each
// subtype extends. A page owns the annotations added to it; an annotation
// owns the annotations of its revisions.
class Annotation
{
public:
    // The codes are stored in the XML ("type"); 0 and 7 are never used.
    enum SubType : int {
        AText = 1,
        ALine = 2,
        AGeom = 3,
        AHighlight = 4,
        AStamp = 5,
        AInk = 6,
        ACaret = 8,
        AFileAttachment = 9,
        ASound = 10,
        AMovie = 11,
        AScreen = 12,
        AWidget = 13
    };

    // External, ExternallyDrawn and BeingMoved only live while the document
    // is open: they are never written and survive a restore from a snapshot.
    enum Flag {
        Hidden = 1,
        FixedSize = 2,
        FixedRotation = 4,
        DenyPrint = 8,
        DenyWrite = 16,
        DenyDelete = 32,
        ToggleHidingOnMouse = 64,
        External = 128,
        ExternallyDrawn = 256,
        BeingMoved = 512
    };
    static constexpr int RuntimeFlags = External | ExternallyDrawn | BeingMoved;

    // Only painters give meaning to these; any other value is kept as given.
    enum LineStyle : int { Solid = 1, Dashed = 2, Beveled = 4, Inset = 8, Underline = 16 };
    enum LineEffect : int { NoEffect = 1, Cloudy = 2 };
    enum RevisionScope : int { Reply = 1, Group = 2, Delete = 4 };
    enum RevisionType : int {
        None = 1,
        Marked = 2,
        Unmarked = 4,
        Accepted = 8,
        Rejected = 16,
        Cancelled = 32,
        Completed = 64
    };

    // The page event that runs an additional action of a screen or widget.
    enum AdditionalActionType : int { PageOpening = 0, PageClosing = 1 };

    // Set by a back-end to free what it keeps for an annotation; called once,
    // when the annotation is destroyed.
    typedef void (*DisposeDataFunction)(const Annotation *);

    // How an annotation is drawn: colour, opacity and pen.
    class Style
    {
    public:
        Style();
        Style(const Style &other);
        Style &operator=(const Style &other);
        ~Style();

        void setColor(const QColor &color);
        QColor color() const;
        void setOpacity(double opacity);
        double opacity() const;
        void setWidth(double width);
        double width() const;
        void setLineStyle(LineStyle style);
        LineStyle lineStyle() const;
        void setXCorners(double radius);
        double xCorners() const;
        void setYCorners(double radius);
        double yCorners() const;
        void setMarks(int marks);
        int marks() const;
        void setSpaces(int spaces);
        int spaces() const;
        void setLineEffect(LineEffect effect);
        LineEffect lineEffect() const;
        void setEffectIntensity(double intensity);
        double effectIntensity() const;

    private:
        class Private;
        QSharedDataPointer<Private> d;
    };

    // The pop-up window an annotation describes; flags -1 means none.
    class Window
    {
    public:
        Window();
        Window(const Window &other);
        Window &operator=(const Window &other);
        ~Window();

        void setFlags(int flags);
        int flags() const;
        void setTopLeft(const NormalizedPoint &point);
        NormalizedPoint topLeft() const;
        void setWidth(int width);
        int width() const;
        void setHeight(int height);
        int height() const;
        void setTitle(const QString &title);
        QString title() const;
        void setSummary(const QString &summary);
        QString summary() const;

    private:
        class Private;
        QSharedDataPointer<Private> d;
    };

    // A reply or state change attached to an annotation. Copies share the
    // revising annotation, which the annotated annotation owns.
    class Revision
    {
    public:
        Revision();
        Revision(const Revision &other);
        Revision &operator=(const Revision &other);
        ~Revision();

        void setAnnotation(Annotation *annotation);
        Annotation *annotation() const;
        void setScope(RevisionScope scope);
        RevisionScope scope() const;
        void setType(RevisionType type);
        RevisionType type() const;

    private:
        class Private;
        QSharedDataPointer<Private> d;
    };

    virtual ~Annotation();

    virtual SubType subType() const = 0;

    void setAuthor(const QString &author);
    QString author() const;
    void setContents(const QString &contents);
    QString contents() const;
    void setUniqueName(const QString &name);
    QString uniqueName() const;
    void setModificationDate(const QDateTime &date);
    QDateTime modificationDate() const;
    void setCreationDate(const QDateTime &date);
    QDateTime creationDate() const;

    void setFlags(int flags);
    int flags() const;

    NormalizedRect boundingRectangle() const;
    void setBoundingRectangle(const NormalizedRect &rectangle);
    NormalizedRect transformedBoundingRectangle() const;

    void translate(const NormalizedPoint &delta);

    Style &style();
    const Style &style() const;
    Window &window();
    const Window &window() const;
    QLinkedList<Revision> &revisions();
    const QLinkedList<Revision> &revisions() const;

    void setNativeId(const QVariant &id);
    QVariant nativeId() const;
    void setDisposeDataFunction(DisposeDataFunction func);

    bool openDialogAfterCreation() const;
    bool canBeMoved() const;

    // Appends the XML of the annotation to its own element `node`.
    virtual void store(QDomNode &node, QDomDocument &document) const;

    // Everything store() writes, as an element of a document of its own; the
    // document's undo commands keep these and restore them.
    QDomNode getAnnotationPropertiesDomNode() const;
    void setAnnotationProperties(const QDomNode &node);

protected:
    explicit Annotation(AnnotationPrivate &dd);
    Annotation(AnnotationPrivate &dd, const QDomNode &description);

    // Not const: restoring a snapshot replaces the private data.
    AnnotationPrivate *d_ptr;

private:
    Q_DECLARE_PRIVATE(Annotation)
    Q_DISABLE_COPY(Annotation)
    friend class ObjectRect;
    friend class AnnotationObjectRect;
    friend class Page;
    friend class PagePrivate;
    friend class DocumentPrivate;
};

// A note: a linked one shown as an icon whose text opens in a pop-up, or text
// drawn in place inside the boundary.
class TextAnnotation : public Annotation
{
public:
    enum TextType : int { Linked = 0, InPlace = 1 };
    enum InplaceIntent : int { Unknown = 0, Callout = 1, TypeWriter = 2 };

    TextAnnotation();
    explicit TextAnnotation(const QDomNode &description);
    ~TextAnnotation() override;

    void setTextType(TextType type);
    TextType textType() const;
    void setTextIcon(const QString &icon);
    QString textIcon() const;
    void setTextFont(const QFont &font);
    QFont textFont() const;
    void setInplaceAlignment(int alignment);
    int inplaceAlignment() const;
    // Index 0 to 2; other indexes are ignored and read as (0, 0).
    void setInplaceCallout(const NormalizedPoint &point, int index);
    NormalizedPoint inplaceCallout(int index) const;
    NormalizedPoint transformedInplaceCallout(int index) const;
    void setInplaceIntent(InplaceIntent intent);
    InplaceIntent inplaceIntent() const;

    SubType subType() const override;
    void store(QDomNode &node, QDomDocument &document) const override;

private:
    Q_DECLARE_PRIVATE(TextAnnotation)
    Q_DISABLE_COPY(TextAnnotation)
};

// A straight line or a polyline, open or closed into a polygon.
class LineAnnotation : public Annotation
{
public:
    enum TermStyle : int {
        Square = 0,
        Circle = 1,
        Diamond = 2,
        OpenArrow = 3,
        ClosedArrow = 4,
        NoTermStyle = 5,
        Butt = 6,
        ROpenArrow = 7,
        RClosedArrow = 8,
        Slash = 9
    };
    enum LineIntent : int { Unknown = 0, Arrow = 1, Dimension = 2, PolygonCloud = 3 };

    LineAnnotation();
    explicit LineAnnotation(const QDomNode &description);
    ~LineAnnotation() override;

    void setLinePoints(const QLinkedList<NormalizedPoint> &points);
    QLinkedList<NormalizedPoint> linePoints() const;
    QLinkedList<NormalizedPoint> transformedLinePoints() const;
    void setLineStartStyle(TermStyle style);
    TermStyle lineStartStyle() const;
    void setLineEndStyle(TermStyle style);
    TermStyle lineEndStyle() const;
    void setLineClosed(bool closed);
    bool lineClosed() const;
    void setLineInnerColor(const QColor &color);
    QColor lineInnerColor() const;
    void setLineLeadingForwardPoint(double point);
    double lineLeadingForwardPoint() const;
    void setLineLeadingBackwardPoint(double point);
    double lineLeadingBackwardPoint() const;
    void setShowCaption(bool show);
    bool showCaption() const;
    void setLineIntent(LineIntent intent);
    LineIntent lineIntent() const;

    SubType subType() const override;
    void store(QDomNode &node, QDomDocument &document) const override;

private:
    Q_DECLARE_PRIVATE(LineAnnotation)
    Q_DISABLE_COPY(LineAnnotation)
};

// A rectangle or an ellipse filling the boundary.
class GeomAnnotation : public Annotation
{
public:
    enum GeomType : int { InscribedSquare = 0, InscribedCircle = 1 };

    GeomAnnotation();
    explicit GeomAnnotation(const QDomNode &description);
    ~GeomAnnotation() override;

    void setGeometricalType(GeomType type);
    GeomType geometricalType() const;
    void setGeometricalInnerColor(const QColor &color);
    QColor geometricalInnerColor() const;

    SubType subType() const override;
    void store(QDomNode &node, QDomDocument &document) const override;

private:
    Q_DECLARE_PRIVATE(GeomAnnotation)
    Q_DISABLE_COPY(GeomAnnotation)
};

// Text markup made of quads, one four-corner area per marked run of text.
class HighlightAnnotation : public Annotation
{
public:
    enum HighlightType : int { Highlight = 0, Squiggly = 1, Underline = 2, StrikeOut = 3 };

    // One marked area: four corners in unrotated page coordinates and their
    // copies in the page's current rotation.
    class Quad
    {
    public:
        Quad();
        Quad(const Quad &other);
        Quad &operator=(const Quad &other);
        ~Quad();

        // Index 0 to 3; other indexes are ignored and read as (0, 0).
        void setPoint(const NormalizedPoint &point, int index);
        NormalizedPoint point(int index) const;
        NormalizedPoint transformedPoint(int index) const;
        void setCapStart(bool value);
        bool capStart() const;
        void setCapEnd(bool value);
        bool capEnd() const;
        void setFeather(double width);
        double feather() const;

        // Transformed corners = the corners mapped through the matrix.
        void transform(const QTransform &matrix);

    private:
        class Private;
        QSharedDataPointer<Private> d;
    };

    HighlightAnnotation();
    explicit HighlightAnnotation(const QDomNode &description);
    ~HighlightAnnotation() override;

    void setHighlightType(HighlightType type);
    HighlightType highlightType() const;
    QList<Quad> &highlightQuads();
    const QList<Quad> &highlightQuads() const;

    SubType subType() const override;
    void store(QDomNode &node, QDomDocument &document) const override;

private:
    Q_DECLARE_PRIVATE(HighlightAnnotation)
    Q_DISABLE_COPY(HighlightAnnotation)
};

// A rubber stamp shown by a named icon over the boundary.
class StampAnnotation : public Annotation
{
public:
    StampAnnotation();
    explicit StampAnnotation(const QDomNode &description);
    ~StampAnnotation() override;

    void setStampIconName(const QString &name);
    QString stampIconName() const;

    SubType subType() const override;
    void store(QDomNode &node, QDomDocument &document) const override;

private:
    Q_DECLARE_PRIVATE(StampAnnotation)
    Q_DISABLE_COPY(StampAnnotation)
};

// Freehand drawing: one or more paths of points.
class InkAnnotation : public Annotation
{
public:
    InkAnnotation();
    explicit InkAnnotation(const QDomNode &description);
    ~InkAnnotation() override;

    void setInkPaths(const QList<QLinkedList<NormalizedPoint>> &paths);
    QList<QLinkedList<NormalizedPoint>> inkPaths() const;
    QList<QLinkedList<NormalizedPoint>> transformedInkPaths() const;

    SubType subType() const override;
    void store(QDomNode &node, QDomDocument &document) const override;

private:
    Q_DECLARE_PRIVATE(InkAnnotation)
    Q_DISABLE_COPY(InkAnnotation)
};

// A caret mark with a symbol, shown over the boundary.
class CaretAnnotation : public Annotation
{
public:
    enum CaretSymbol : int { NoSymbol = 0, Paragraph = 1 };

    CaretAnnotation();
    explicit CaretAnnotation(const QDomNode &description);
    ~CaretAnnotation() override;

    void setCaretSymbol(CaretSymbol symbol);
    CaretSymbol caretSymbol() const;

    SubType subType() const override;
    void store(QDomNode &node, QDomDocument &document) const override;

private:
    Q_DECLARE_PRIVATE(CaretAnnotation)
    Q_DISABLE_COPY(CaretAnnotation)
};

// A file attached to the page, shown by a named icon; owns the file.
class FileAttachmentAnnotation : public Annotation
{
public:
    FileAttachmentAnnotation();
    explicit FileAttachmentAnnotation(const QDomNode &description);
    ~FileAttachmentAnnotation() override;

    QString fileIconName() const;
    void setFileIconName(const QString &iconName);
    EmbeddedFile *embeddedFile() const;
    // Takes the file over; one held before is deleted.
    void setEmbeddedFile(EmbeddedFile *file);

    SubType subType() const override;
    void store(QDomNode &node, QDomDocument &document) const override;

private:
    Q_DECLARE_PRIVATE(FileAttachmentAnnotation)
    Q_DISABLE_COPY(FileAttachmentAnnotation)
};

// A sound to play, shown by a named icon; owns the sound.
class SoundAnnotation : public Annotation
{
public:
    SoundAnnotation();
    explicit SoundAnnotation(const QDomNode &description);
    ~SoundAnnotation() override;

    QString soundIconName() const;
    void setSoundIconName(const QString &iconName);
    Sound *sound() const;
    // Takes the sound over; one held before is deleted.
    void setSound(Sound *sound);

    SubType subType() const override;
    void store(QDomNode &node, QDomDocument &document) const override;

private:
    Q_DECLARE_PRIVATE(SoundAnnotation)
    Q_DISABLE_COPY(SoundAnnotation)
};

// A movie the views play in the boundary; owns the movie.
class MovieAnnotation : public Annotation
{
public:
    MovieAnnotation();
    explicit MovieAnnotation(const QDomNode &description);
    ~MovieAnnotation() override;

    Movie *movie() const;
    // Takes the movie over; one held before is deleted.
    void setMovie(Movie *movie);

    SubType subType() const override;
    void store(QDomNode &node, QDomDocument &document) const override;

private:
    Q_DECLARE_PRIVATE(MovieAnnotation)
    Q_DISABLE_COPY(MovieAnnotation)
};

// An area that plays media or runs actions when activated and when its
// page is shown or left; owns its actions.
class ScreenAnnotation : public Annotation
{
public:
    ScreenAnnotation();
    explicit ScreenAnnotation(const QDomNode &description);
    ~ScreenAnnotation() override;

    Action *action() const;
    // One held before is deleted, unless it is this very action.
    void setAction(Action *action);
    Action *additionalAction(AdditionalActionType type) const;
    // One held before for the event is deleted, unless it is this very one.
    void setAdditionalAction(AdditionalActionType type, Action *action);

    SubType subType() const override;
    void store(QDomNode &node, QDomDocument &document) const override;

private:
    Q_DECLARE_PRIVATE(ScreenAnnotation)
    Q_DISABLE_COPY(ScreenAnnotation)
};

// The area of an interactive form widget, with the actions its page's
// opening and closing run; owns them.
class WidgetAnnotation : public Annotation
{
public:
    WidgetAnnotation();
    explicit WidgetAnnotation(const QDomNode &description);
    ~WidgetAnnotation() override;

    Action *additionalAction(AdditionalActionType type) const;
    // One held before for the event is deleted, unless it is this very one.
    void setAdditionalAction(AdditionalActionType type, Action *action);

    SubType subType() const override;
    void store(QDomNode &node, QDomDocument &document) const override;

private:
    Q_DECLARE_PRIVATE(WidgetAnnotation)
    Q_DISABLE_COPY(WidgetAnnotation)
};

}

#endif
