#ifndef VCOLORUTILS_H
#define VCOLORUTILS_H

// Colour arithmetic of the platform: lightness, mixing, tinting and shading.

#include <QColor>
#include <QPainter>

namespace VColorUtils
{
// Perceived lightness of a colour, 0 (black) to 1 (white).
qreal luma(const QColor &color);
// Contrast ratio of two colours, 1 (same luma) to 21.
qreal contrastRatio(const QColor &c1, const QColor &c2);
// Lighter by amount (0..1) of the remaining lightness; chroma scaled by chromaInverseGain.
QColor lighten(const QColor &color, qreal amount = 0.5, qreal chromaInverseGain = 1.0);
// Darker by amount (0..1) of the lightness; chroma scaled by chromaGain.
QColor darken(const QColor &color, qreal amount = 0.5, qreal chromaGain = 1.0);
// Lightness moved by lumaAmount (-1..1), chroma by chromaAmount (-1..1).
QColor shade(const QColor &color, qreal lumaAmount, qreal chromaAmount = 0.0);
// base moved toward the hue and chroma of color by amount (0..1), keeping
// most of base's lightness.
QColor tint(const QColor &base, const QColor &color, qreal amount = 0.3);
// c1 moved toward c2 by bias: 0 gives c1, 1 gives c2, alpha included.
QColor mix(const QColor &c1, const QColor &c2, qreal bias = 0.5);
// paint drawn over base with paint's alpha.
QColor overlayColors(const QColor &base, const QColor &paint,
                     QPainter::CompositionMode comp = QPainter::CompositionMode_SourceOver);
}

#endif
