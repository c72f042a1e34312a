/*
 * Stores a text and its rectangle unchanged, and maps the rectangle only on request.
 */
#include "textentity.h"

#include "area.h"

#include <QTransform>

namespace Perusa
{

TextEntity::TextEntity(const QString &text, NormalizedRect *area)
    : m_text(text)
    , m_area(area)
    , d(nullptr)
{
}

TextEntity::~TextEntity()
{
    delete m_area;
}

QString TextEntity::text() const
{
    return m_text;
}

NormalizedRect *TextEntity::area() const
{
    return m_area;
}

NormalizedRect TextEntity::transformedArea(const QTransform &matrix) const
{
    // Works on a copy, so m_area stays untransformed; a null area yields a default rectangle.
    NormalizedRect rect = m_area ? *m_area : NormalizedRect();
    rect.transform(matrix);
    return rect;
}

}
