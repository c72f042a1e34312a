/*
 * Writes rendered text to a borrowed QTextStream and turns markup characters into entities where a
 * string asks for it. Plain strings and the contents of another stream pass through unchanged; a
 * SafeString is escaped on the way if it is marked so. That escaping goes through the virtual
 * escape(), so a subclass changes it for the operators as well.
 */
#include "outputstream.h"

#include "safestring.h"

#include <QTextStream>

using namespace Vorlage;

// Without a stream the operators discard their input, while escape() still works.
OutputStream::OutputStream()
    : m_stream(nullptr)
{
}

OutputStream::OutputStream(QTextStream *stream)
    : m_stream(stream)
{
}

OutputStream::~OutputStream() = default;

QString OutputStream::escape(const QString &input) const
{
    // One pass gives what replacing the ampersands first and then each
    // other character would: the entities put in are never looked at
    // again. The double quote is escaped too, so that a value printed into
    // a quoted attribute cannot close it.
    int extra = 0;
    // Counts the growth first so that the result is allocated once: "a<b&" has 4 characters and
    // grows by 3 + 4, giving the 11 of "a&lt;b&amp;".
    for (const QChar c : input) {
        switch (c.unicode()) {
        case '&':
            extra += 4;
            break;
        case '<':
        case '>':
            extra += 3;
            break;
        case '\'':
            extra += 4;
            break;
        case '"':
            extra += 5;
            break;
        default:
            break;
        }
    }
    if (extra == 0)
        return input;

    QString result;
    result.reserve(input.size() + extra);
    for (const QChar c : input) {
        switch (c.unicode()) {
        case '&':
            result += QLatin1String("&amp;");
            break;
        case '<':
            result += QLatin1String("&lt;");
            break;
        case '>':
            result += QLatin1String("&gt;");
            break;
        case '\'':
            result += QLatin1String("&#39;");
            break;
        case '"':
            result += QLatin1String("&quot;");
            break;
        default:
            result += c;
            break;
        }
    }
    return result;
}

QString OutputStream::escape(const SafeString &input) const
{
    return escape(input.get());
}

QString OutputStream::conditionalEscape(const SafeString &input) const
{
    if (input.isSafe())
        return input.get();
    return escape(input.get());
}

QSharedPointer<OutputStream> OutputStream::clone(QTextStream *stream) const
{
    // A subclass that does not override this gets a clone with the base escaping.
    return QSharedPointer<OutputStream>(new OutputStream(stream));
}

OutputStream &OutputStream::operator<<(const QString &input)
{
    if (m_stream)
        *m_stream << input;
    return *this;
}

OutputStream &OutputStream::operator<<(const SafeString &input)
{
    if (!m_stream)
        return *this;
    if (input.needsEscape())
        *m_stream << escape(input.get());
    else
        *m_stream << input.get();
    return *this;
}

OutputStream &OutputStream::operator<<(QTextStream *stream)
{
    // Reads from the source's current position to its end and leaves it there, so a second call
    // adds nothing new.
    if (m_stream && stream)
        *m_stream << stream->readAll();
    return *this;
}
