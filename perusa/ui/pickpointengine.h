#ifndef PERUSA_PICKPOINTENGINE_H
#define PERUSA_PICKPOINTENGINE_H

#include "annotatorengine.h"
#include "area.h"

#include <QString>

class QPixmap;

namespace Perusa
{
class TextAnnotation;
}

// The engine of everything placed with one press, drag and release: pop-up
// and inline notes, stamps, rectangles and ellipses. One placement per
// engine; the annotator owns it.
class PickPointEngine : public AnnotatorEngine
{
public:
    explicit PickPointEngine(const QDomElement &engineElement);
    ~PickPointEngine() override;

    QRect event(EventType type, Button button, double nX, double nY, double xScale, double yScale,
                const Perusa::Page *page) override;
    void paint(QPainter *painter, double xScale, double yScale, const QRect &clipRect) override;
    // An inline note gives nothing here: its text is asked later, outside
    // the event that ended the placement (see takeInlineNoteRequest).
    QList<Perusa::Annotation *> end() override;

    // What an inline note needs once its text is known.
    struct InlineNoteRequest {
        QDomElement annotElement;
        QColor engineColor;
        Perusa::NormalizedRect rect;
        double pageWidth = 0;
        double pageHeight = 0;
        double xScale = 1.0;
        double yScale = 1.0;
    };
    // Whether the last end() left an inline note waiting for its text; the
    // request is handed over once.
    bool hasInlineNoteRequest() const;
    InlineNoteRequest takeInlineNoteRequest();
    // The inline note of a request with its text, grown to fit the text and
    // kept inside the page.
    static Perusa::Annotation *makeInlineNote(const InlineNoteRequest &request, const QString &text);

    // Text-to-flag as the toolkit reads it: false for "", "0" and "false".
    static bool textToBool(const QString &text);

    // The picture shown at the pointer; null when none could be made.
    const QPixmap *hoverPixmap() const { return m_hoverPixmap; }
    int size() const { return m_size; }
    bool center() const { return m_center; }
    bool block() const { return m_block; }
    QString hoverIconName() const { return m_hoverIconName; }

private:
    static void finishStyle(Perusa::Annotation *annotation, const QDomElement &annotElement, const QColor &engineColor,
                            Perusa::NormalizedRect rect);

    bool m_clicked = false;
    Perusa::NormalizedRect m_rect;
    Perusa::NormalizedPoint m_startPoint;
    Perusa::NormalizedPoint m_point;
    QPixmap *m_hoverPixmap = nullptr;
    QString m_hoverIconName;
    QString m_iconName;
    int m_size = 32;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    double m_pageWidth = 0;
    double m_pageHeight = 0;
    bool m_center = false;
    bool m_block = false;
    bool m_hasInlineNoteRequest = false;
    InlineNoteRequest m_inlineNoteRequest;
};

#endif
