#ifndef PERUSA_DOCUMENT_H
#define PERUSA_DOCUMENT_H

#include <QObject>

class QWidget;

namespace Perusa {

class Annotation;
class DocumentPrivate;

// The viewer's document model: the open document's pages, its back-end and
// the observers that show it.
class Document : public QObject
{
    Q_OBJECT
public:
    explicit Document(QWidget *widget);
    ~Document() override;

    bool canModifyPageAnnotation(const Annotation *annotation) const;
    bool canRemovePageAnnotation(const Annotation *annotation) const;

private:
    DocumentPrivate *const d;
    friend class DocumentPrivate;
};

}

#endif
