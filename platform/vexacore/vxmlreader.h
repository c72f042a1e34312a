#ifndef VXMLREADER_H
#define VXMLREADER_H

// The one way the system builds a DOM from XML it did not just write itself.
// Before the DOM parser sees the data, one cheap pass checks that the
// elements nest at most maximumDepth() levels (the DOM parser recurses per
// level and a deep file overflows the stack) and that the document, with
// every internal entity expanded, stays within maximumSize() characters (a
// billion-laughs or quadratic-blowup file would otherwise take gigabytes),
// and that its general entities are not so many or so long that the DOM
// parser, which compares each new one with all before it, would take
// minutes over their declarations.
// A refused document fails like a malformed one: read() returns false and
// errorString(), errorLine() and errorColumn() say why; a document within the
// bounds gets the DOM parser's own verdict and messages.

#include <QString>

class QByteArray;
class QDomDocument;
class QIODevice;

class VXmlReader
{
public:
    static constexpr int MaximumDepth = 256;
    static constexpr qint64 DefaultMaximumSize = qint64(64) * 1024 * 1024;

    // maximumSize bounds the raw and the expanded document, in bytes or
    // characters; callers give one far above any real file of their kind.
    explicit VXmlReader(qint64 maximumSize = DefaultMaximumSize);

    qint64 maximumSize() const;
    int maximumDepth() const;
    void setNamespaceProcessing(bool on);

    // Reads the rest of the device (refusing it unread when its size is
    // known to pass the bound) and builds the DOM into document.
    bool read(QDomDocument *document, QIODevice *device);
    bool read(QDomDocument *document, const QByteArray &data);
    bool read(QDomDocument *document, const QString &text);

    // Only the bounds pass, without building a DOM: true when the DOM parser
    // may be given the data. A malformed document within the bounds passes.
    bool check(const QByteArray &data);
    bool check(const QString &text);

    // Why the last read() or check() failed; empty after a success.
    QString errorString() const;
    int errorLine() const;
    int errorColumn() const;

private:
    bool buildDom(QDomDocument *document, const QByteArray *data, const QString *text);
    void refuse(const QString &message, int line, int column);

    qint64 m_maximumSize;
    bool m_namespaceProcessing = false;
    QString m_errorString;
    int m_errorLine = 0;
    int m_errorColumn = 0;
};

#endif
