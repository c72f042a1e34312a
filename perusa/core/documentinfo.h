#ifndef PERUSA_DOCUMENTINFO_H
#define PERUSA_DOCUMENTINFO_H

#include <QDomDocument>

namespace Perusa {

// The properties of the open document (title, author, pages, ...) as its
// back-end reports them; built once per document.
class DocumentInfo : public QDomDocument
{
public:
    DocumentInfo();

    // The first entry of that key is changed, or a new one added.
    void set(const QString &key, const QString &value, const QString &title = QString());
    // Null when there is no entry of that key.
    QString get(const QString &key) const;
};

}

#endif
