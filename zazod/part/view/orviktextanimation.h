#ifndef ORVIK_TEXTANIMATION_H
#define ORVIK_TEXTANIMATION_H

// A quarter-second flash of a piece of text: drawn over the text area,
// growing to one and a half times its size and back, in the colours of an
// attribute. Owned by the text area; it deletes itself when it is over.

#include <penna/attribute.h>
#include <penna/range.h>

#include <QObject>
#include <QRectF>
#include <QString>

class QPainter;
class QTimeLine;
class ZazodDocument;
class ZazodViewInternal;

class ZazodTextAnimation : public QObject
{
    Q_OBJECT

public:
    ZazodTextAnimation(const Penna::Range &range, Penna::Attribute::Ptr attribute, ZazodViewInternal *view);
    ~ZazodTextAnimation() override;

    // Draws the current frame; the text area's paint handler calls it.
    void draw(QPainter &painter);
    // The current frame's place in text area coordinates; empty when the
    // range's start is not shown.
    QRectF rectForText();

    qreal value() const { return m_value; }
    QTimeLine *timeLine() const { return m_timeLine; }

public Q_SLOTS:
    void nextFrame(qreal value);

private:
    Penna::Range m_range;
    QString m_text;
    Penna::Attribute::Ptr m_attribute;
    ZazodDocument *m_doc;
    ZazodViewInternal *m_view;
    QTimeLine *m_timeLine;
    qreal m_value = 0.0;
};

#endif
