#ifndef PERUSA_DOCUMENTSYNOPSIS_H
#define PERUSA_DOCUMENTSYNOPSIS_H

#include <QDomDocument>

namespace Perusa
{

// The table of contents of a document, nested entries as its back-end
// fills them in; the back-end owns it.
class DocumentSynopsis : public QDomDocument
{
public:
    DocumentSynopsis();
    explicit DocumentSynopsis(const QDomDocument &document);
};

}

#endif
