#ifndef PERUSA_DOCUMENTINFO_H
#define PERUSA_DOCUMENTINFO_H

#include <QDomDocument>
#include <QString>

namespace Perusa
{

// The properties of the open document (title, author, pages, ...) as its
// back-end reports them, one element per key under the root with the
// attributes "value" and "title"; built once per document, which owns it.
class DocumentInfo : public QDomDocument
{
public:
    enum Key {
        Title = 0,
        Subject,
        Description,
        Author,
        Creator,
        Producer,
        Copyright,
        Pages,
        CreationDate,
        ModificationDate,
        MimeType,
        Category,
        Keywords,
        FilePath,
        DocumentSize,
        PagesSize,
        Invalid,
    };

    DocumentInfo();

    // Changes the key's element, or adds one.
    void set(const QString &key, const QString &value, const QString &title = QString());
    void set(Key key, const QString &value);
    // Null when the key is not there.
    QString get(const QString &key) const;

    // Empty for a number outside the standard keys.
    static QString getKeyString(Key key);
    static QString getKeyTitle(Key key);
};

}

#endif
