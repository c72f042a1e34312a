#ifndef ANNOTATIONMODEL_H
#define ANNOTATIONMODEL_H

// Every annotation of the open document as a two-level item model: a row
// per page that has annotations, in page order, and under it a row per
// annotation in the page's own order. Form widgets are left out. The model
// follows the document as an observer and announces exactly the rows that
// change.

#include <QAbstractItemModel>
#include <QLinkedList>

namespace Perusa
{
class Annotation;
class Document;
}

class AnnotationModelPrivate;

class AnnotationModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // The stored numbers: the user role of the toolkit these were first
    // written for (32), plus 1000 and 1001.
    enum {
        AuthorRole = 1032,
        PageRole = 1033,
    };

    // The document is required.
    explicit AnnotationModel(Perusa::Document *document, QObject *parent = nullptr);
    ~AnnotationModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool isAnnotation(const QModelIndex &index) const;
    // Null for page rows and invalid indexes.
    Perusa::Annotation *annotationForIndex(const QModelIndex &index) const;

private:
    friend class AnnotationModelPrivate;
    AnnotationModelPrivate *const d;
};

// The annotations of the list, in order, without form widgets.
QLinkedList<Perusa::Annotation *> filterOutWidgetAnnotations(const QLinkedList<Perusa::Annotation *> &annotations);

#endif
