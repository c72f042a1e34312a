/*
 * Turns a place in a document into a short text and back, and compares two places. A place is a
 * page number with an optional position and an optional fit, each behind its own enabled flag.
 * toString leaves out the disabled parts, and the text constructor starts from the defaults of the
 * numeric one, so a part missing from the text stays disabled.
 */
#include "documentviewport.h"

#include <QStringList>

namespace Perusa
{

namespace
{

// Six significant digits, exponent form below 1e-4 and from 1e6, "." as the
// decimal point whatever the locale (QString::number never localises).
QString formatNumber(double value)
{
    // The rounding means that a position such as 1.0 / 3 comes back from its text as 0.333333 and
    // no longer compares equal.
    return QString::number(value, 'g', 6);
}

double readNumber(const QStringList &fields, int index)
{
    if (index >= fields.size())
        return 0.0;
    bool ok = false;
    const double value = fields.at(index).toDouble(&ok);
    return ok ? value : 0.0;
}

}

DocumentViewport::DocumentViewport(int number)
    : pageNumber(number)
{
    position.enabled = false;
    position.x = 0.5;
    position.y = 0.0;
    position.anchor = AnchorCentre;
    fit.enabled = false;
    fit.toWidth = false;
    fit.toHeight = false;
}

// Fields separated by ";": the page number first, then "C1:x:y" (older,
// centre anchor), "C2:x:y:anchor" and "AF1:width:height" in any order; the
// first empty field ends the text and an unknown field is skipped. A page
// field that is no number gives page 0 and ends the reading.
DocumentViewport::DocumentViewport(const QString &text)
    : DocumentViewport(-1)
{
    // The page stays -1, so the viewport is not valid. The same holds for a text that begins with
    // ";", while "abc" gives the valid page 0.
    if (text.isEmpty())
        return;
    const QStringList fields = text.split(QLatin1Char(';'));
    for (int i = 0; i < fields.size(); ++i) {
        const QString &field = fields.at(i);
        if (field.isEmpty())
            break;
        if (i == 0) {
            bool ok = false;
            const int number = field.toInt(&ok);
            if (!ok) {
                pageNumber = 0;
                break;
            }
            pageNumber = number;
            continue;
        }
        const QStringList parts = field.split(QLatin1Char(':'));
        if (field.startsWith(QLatin1String("C1"))) {
            position.enabled = true;
            position.x = readNumber(parts, 1);
            position.y = readNumber(parts, 2);
            position.anchor = AnchorCentre;
        } else if (field.startsWith(QLatin1String("C2"))) {
            position.enabled = true;
            position.x = readNumber(parts, 1);
            position.y = readNumber(parts, 2);
            // Only the value 1 selects the centre; a missing or different anchor means top left.
            position.anchor = parts.size() > 3 && parts.at(3).toInt() == 1 ? AnchorCentre : AnchorTopLeft;
        } else if (field.startsWith(QLatin1String("AF1"))) {
            fit.enabled = true;
            fit.toWidth = parts.size() > 1 && parts.at(1) == QLatin1String("T");
            fit.toHeight = parts.size() > 2 && parts.at(2) == QLatin1String("T");
        }
    }
}

QString DocumentViewport::toString() const
{
    QString text = QString::number(pageNumber);
    if (position.enabled) {
        text += QLatin1String(";C2:") + formatNumber(position.x) + QLatin1Char(':') + formatNumber(position.y)
                + QLatin1Char(':') + QString::number(int(position.anchor));
    }
    if (fit.enabled) {
        text += QLatin1String(";AF1:") + QLatin1String(fit.toWidth ? "T" : "F") + QLatin1Char(':')
                + QLatin1String(fit.toHeight ? "T" : "F");
    }
    return text;
}

bool DocumentViewport::isValid() const
{
    return pageNumber >= 0;
}

// Values behind a disabled flag are ignored, so leftovers there do not make two viewports differ.
bool DocumentViewport::operator==(const DocumentViewport &other) const
{
    if (pageNumber != other.pageNumber || position.enabled != other.position.enabled
        || fit.enabled != other.fit.enabled)
        return false;
    if (position.enabled
        && (position.x != other.position.x || position.y != other.position.y
            || position.anchor != other.position.anchor))
        return false;
    if (fit.enabled && (fit.toWidth != other.fit.toWidth || fit.toHeight != other.fit.toHeight))
        return false;
    return true;
}

// Orders by page, then viewports without a position before those with one, then from top to bottom
// and left to right. Anchor and fit play no part, so two viewports can be unequal with neither
// less than the other.
bool DocumentViewport::operator<(const DocumentViewport &other) const
{
    if (pageNumber != other.pageNumber)
        return pageNumber < other.pageNumber;
    if (!position.enabled)
        return other.position.enabled;
    if (!other.position.enabled)
        return false;
    if (position.y != other.position.y)
        return position.y < other.position.y;
    return position.x < other.position.x;
}

}
