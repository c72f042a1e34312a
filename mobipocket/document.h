#ifndef MOBIPOCKET_DOCUMENT_H
#define MOBIPOCKET_DOCUMENT_H

#include <QImage>
#include <QMap>
#include <QString>

namespace Mobipocket
{

class Stream;
class DocumentPrivate;

// A Mobipocket e-book read from a stream: its metadata, text, images and
// thumbnail. The stream is borrowed and must outlive the document.
class Document
{
public:
    enum MetaKey { Title = 0, Author = 1, Copyright = 2, Description = 3, Subject = 4 };

    explicit Document(Stream *stream);
    ~Document();

    QMap<MetaKey, QString> metadata() const;
    // The book's text; with size other than -1, decoding stops once more than
    // size bytes have been gathered. Null once the document is invalid.
    QString text(int size = -1) const;
    int imageCount() const;
    bool isValid() const;
    QImage getImage(int i) const;
    QImage thumbnail() const;

private:
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    DocumentPrivate *const d;
};

// The 32-bit big-endian value at pos, or 0 when those bytes are not all there.
quint32 readBELong(const QByteArray &data, int pos);

}

#endif
