#ifndef PERUSA_TEXTENTITY_H
#define PERUSA_TEXTENTITY_H

#include <QList>
#include <QString>

class QTransform;

namespace Perusa
{

class NormalizedRect;
class TextEntityPrivate;

// One positioned piece of page text as back-ends hand it in and the page
// hands it out; it owns its rectangle, and whoever holds it owns it.
class TextEntity
{
public:
    typedef QList<TextEntity *> List;

    // Takes the area.
    TextEntity(const QString &text, NormalizedRect *area);
    ~TextEntity();

    QString text() const;
    // Still owned by the entity.
    NormalizedRect *area() const;
    // The bounding rectangle of the area's corners mapped through matrix.
    NormalizedRect transformedArea(const QTransform &matrix) const;

private:
    QString m_text;
    NormalizedRect *m_area;
    TextEntityPrivate *d;

    Q_DISABLE_COPY(TextEntity)
};

}

#endif
