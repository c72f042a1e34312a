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
};

}

#endif
