#ifndef VORLAGE_OUTPUTSTREAM_H
#define VORLAGE_OUTPUTSTREAM_H

#include <QSharedPointer>
#include <QString>

class QTextStream;

namespace Vorlage
{

class SafeString;

// The sink a template renders into. It writes to a text stream that it does
// not own and escapes for markup exactly the strings marked for escaping.
// A stream with another escaping rule overrides escape() and clone().
class OutputStream
{
public:
    OutputStream();
    explicit OutputStream(QTextStream *stream);
    virtual ~OutputStream();

    virtual QString escape(const QString &input) const;
    QString escape(const SafeString &input) const;
    QString conditionalEscape(const SafeString &input) const;

    virtual QSharedPointer<OutputStream> clone(QTextStream *stream) const;

    OutputStream &operator<<(const QString &input);
    OutputStream &operator<<(const SafeString &input);
    OutputStream &operator<<(QTextStream *stream);

private:
    Q_DISABLE_COPY(OutputStream)
    QTextStream *m_stream;
};

}

#endif
