#include "sourcereference.h"

namespace Perusa
{

class SourceReference::Private
{
public:
    QString fileName;
    int row = 0;
    int column = 0;
};

SourceReference::SourceReference(const QString &fileName, int row, int column)
    : d(new Private)
{
    d->fileName = fileName;
    d->row = row;
    d->column = column;
}

SourceReference::~SourceReference()
{
    delete d;
}

QString SourceReference::fileName() const
{
    return d->fileName;
}

int SourceReference::row() const
{
    return d->row;
}

int SourceReference::column() const
{
    return d->column;
}

}

// ---- source links -----------------------------------------------------------

#include "sourcereference_p.h"

#include "vlocalizedstring.h"

namespace Perusa
{

namespace
{

int hexValue(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

// UTF-8 to UTF-16, each ill-formed part (the longest start of a valid
// sequence, or one byte) replaced by one U+FFFD, as the Unicode standard
// recommends and other tools that write these links decode them.
void appendUtf8(QString &out, const QByteArray &bytes)
{
    const int n = bytes.size();
    int i = 0;
    while (i < n) {
        const uchar b = uchar(bytes.at(i));
        if (b < 0x80) {
            out += QChar(b);
            ++i;
            continue;
        }
        int need = 0;
        uint code = 0;
        uchar low = 0x80;
        uchar high = 0xbf;
        // The lead bytes 0xc0 and 0xc1 are left out because they could only spell ASCII in two
        // bytes. A pair such as c3 a9 gives 0x03, then 0x03 << 6 | 0x29 = 0xe9.
        if (b >= 0xc2 && b <= 0xdf) {
            need = 1;
            code = b & 0x1f;
        } else if (b >= 0xe0 && b <= 0xef) {
            need = 2;
            code = b & 0x0f;
            // Narrower bounds for the second byte keep out overlong forms (after e0 and f0),
            // UTF-16 surrogates (after ed) and values above 0x10ffff (after f4); the loop widens
            // them again for later bytes.
            if (b == 0xe0)
                low = 0xa0;
            else if (b == 0xed)
                high = 0x9f;
        } else if (b >= 0xf0 && b <= 0xf4) {
            need = 3;
            code = b & 0x07;
            if (b == 0xf0)
                low = 0x90;
            else if (b == 0xf4)
                high = 0x8f;
        } else {
            out += QChar(QChar::ReplacementCharacter);
            ++i;
            continue;
        }
        int j = i + 1;
        bool complete = true;
        for (int k = 0; k < need; ++k, ++j) {
            const uchar c = j < n ? uchar(bytes.at(j)) : 0;
            if (j >= n || c < low || c > high) {
                complete = false;
                break;
            }
            code = (code << 6) | (c & 0x3f);
            low = 0x80;
            high = 0xbf;
        }
        if (!complete) {
            out += QChar(QChar::ReplacementCharacter);
            // j is at the byte that did not fit, so that byte is read afresh as a possible start:
            // e2 82 41 gives one U+FFFD and then "A".
            i = j;
            continue;
        }
        if (code >= 0x10000) {
            out += QChar(QChar::highSurrogate(code));
            out += QChar(QChar::lowSurrogate(code));
        } else {
            out += QChar(ushort(code));
        }
        i = j;
    }
}

// Percent-decoding: "%" and two hex digits is a byte, any other "%" stays
// as written; runs of bytes are read as UTF-8, characters beyond ASCII in
// the text pass unchanged.
QString percentDecoded(const QString &text)
{
    QString out;
    out.reserve(text.size());
    QByteArray bytes;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() >= 0x80) {
            // The bytes collected so far come before this character, so they are decoded first; a
            // sequence cut off here ends in U+FFFD.
            appendUtf8(out, bytes);
            bytes.clear();
            out += c;
            continue;
        }
        if (c == QLatin1Char('%') && i + 2 < n) {
            const int hi = hexValue(text.at(i + 1));
            const int lo = hexValue(text.at(i + 2));
            if (hi >= 0 && lo >= 0) {
                bytes += char(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        bytes += char(c.unicode());
    }
    appendUtf8(out, bytes);
    return out;
}

// A decimal number, or 0 for anything else.
int fieldNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Empty text and numbers too large for an int fail as well, while a minus sign is accepted.
    return ok ? value : 0;
}

}

bool extractLilyPondSourceReference(const QString &url, QString *file, int *row, int *column)
{
    static const QString prefix = QStringLiteral("textedit://");
    if (!url.startsWith(prefix))
        return false;
    // The colon of "textedit:".
    const int schemeColon = prefix.size() - 3;

    *row = 0;
    *column = 0;
    // Right to left: the column, an unused number, the row.
    int end = url.size();
    int leftmost = -1;
    for (int field = 0; field < 3; ++field) {
        const int colon = url.lastIndexOf(QLatin1Char(':'), end - 1);
        if (colon < 0)
            break;
        const int value = fieldNumber(url.mid(colon + 1, end - colon - 1));
        if (field == 0)
            *column = value;
        else if (field == 2)
            *row = value;
        leftmost = colon;
        end = colon;
        if (colon == 0)
            break;
    }

    // With fewer than three fields the search ends at the scheme's own colon, at 8, and the whole
    // rest of the URL is the file.
    const QString encoded = leftmost <= schemeColon ? url.mid(prefix.size())
                                                    : url.mid(prefix.size(), leftmost - prefix.size());
    *file = percentDecoded(encoded);
    return true;
}

QString sourceReferenceToolTip(const QString &source, int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    return i18nc("'source' is a source file", "Source: %1", source);
}

}
