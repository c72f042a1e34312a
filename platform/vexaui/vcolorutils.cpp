/*
 * Computes colours in three ways: linear light for luma and contrast, HSL for lightening,
 * darkening and shading, and plain RGB channels for mixing. HSL results pass through one helper
 * that clamps saturation and lightness, so large amounts end at the limit instead of giving an
 * invalid colour. tint joins the mixing and HSL paths, while overlayColors leaves the blending to
 * QPainter.
 */
#include "vcolorutils.h"

#include <QImage>
#include <QtMath>

namespace VColorUtils
{
namespace
{
qreal clamp01(qreal v)
{
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

// Undoes the sRGB gamma encoding, since the luminance weights hold for linear channels only.
qreal linear(qreal channel)
{
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

qreal relativeLuminance(const QColor &c)
{
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor withHsl(const QColor &color, qreal saturation, qreal lightness)
{
    const QColor hsl = color.toHsl();
    // Greys report a hue of -1. Hue 0 can stand in because their saturation is 0 and the callers
    // only scale it.
    return QColor::fromHslF(hsl.hslHueF() < 0 ? 0.0 : hsl.hslHueF(), clamp01(saturation), clamp01(lightness),
                            color.alphaF());
}
}

qreal luma(const QColor &color)
{
    // Gamma-encoded luminance follows perceived lightness closely enough.
    return clamp01(qPow(relativeLuminance(color), 1.0 / 2.2));
}

qreal contrastRatio(const QColor &c1, const QColor &c2)
{
    const qreal y1 = relativeLuminance(c1);
    const qreal y2 = relativeLuminance(c2);
    // The lighter colour goes on top, so argument order does not matter; white and black give 1.05
    // / 0.05 = 21.
    return y1 > y2 ? (y1 + 0.05) / (y2 + 0.05) : (y2 + 0.05) / (y1 + 0.05);
}

QColor lighten(const QColor &color, qreal amount, qreal chromaInverseGain)
{
    const QColor hsl = color.toHsl();
    const qreal l = hsl.lightnessF();
    return withHsl(color, hsl.hslSaturationF() * chromaInverseGain, l + (1.0 - l) * clamp01(amount));
}

QColor darken(const QColor &color, qreal amount, qreal chromaGain)
{
    const QColor hsl = color.toHsl();
    return withHsl(color, hsl.hslSaturationF() * chromaGain, hsl.lightnessF() * (1.0 - clamp01(amount)));
}

QColor shade(const QColor &color, qreal lumaAmount, qreal chromaAmount)
{
    const QColor hsl = color.toHsl();
    // Unlike in lighten, the amount is added outright: lightness 0.8 plus 0.36 is clamped to 1.
    return withHsl(color, hsl.hslSaturationF() * (1.0 + chromaAmount), hsl.lightnessF() + lumaAmount);
}

QColor tint(const QColor &base, const QColor &color, qreal amount)
{
    amount = clamp01(amount);
    if (amount <= 0.0) {
        return base;
    }
    if (amount >= 1.0) {
        return QColor(color.red(), color.green(), color.blue(), base.alpha());
    }
    const QColor mixed = mix(base, color, amount);
    // Hue and chroma of the mix, lightness only moved by the square of amount.
    const qreal lb = base.toHsl().lightnessF();
    const qreal lc = color.toHsl().lightnessF();
    // At an amount of 0.3, lightness goes only 9% of the way: from 1.0 toward 0.4 it stops at
    // 0.946.
    QColor result = withHsl(mixed, mixed.toHsl().hslSaturationF(), lb + (lc - lb) * amount * amount);
    result.setAlpha(base.alpha());
    return result;
}

QColor mix(const QColor &c1, const QColor &c2, qreal bias)
{
    // NaN fails both range comparisons and would spread into the channels, hence the explicit
    // test.
    if (bias <= 0.0 || qIsNaN(bias)) {
        return c1;
    }
    if (bias >= 1.0) {
        return c2;
    }
    auto blend = [bias](qreal a, qreal b) { return a + (b - a) * bias; };
    return QColor::fromRgbF(blend(c1.redF(), c2.redF()), blend(c1.greenF(), c2.greenF()), blend(c1.blueF(), c2.blueF()),
                            blend(c1.alphaF(), c2.alphaF()));
}

QColor overlayColors(const QColor &base, const QColor &paint, QPainter::CompositionMode comp)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // A new QImage has undefined pixels; Source mode overwrites this one, alpha included, before
    // paint is blended in.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, 1, 1, base);
    painter.setCompositionMode(comp);
    painter.fillRect(0, 0, 1, 1, paint);
    painter.end();
    return QColor::fromRgba(image.pixel(0, 0));
}
}
