#ifndef TOCMODEL_H
#define TOCMODEL_H

// The document's table of contents as an item model. A start: the members
// the declarative document item calls, with no entries yet.

#include "documentviewport.h"

#include <QAbstractItemModel>

namespace Perusa {
class Document;
class DocumentSynopsis;
}

class TOCModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    TOCModel(Perusa::Document *document, QObject *parent);
    ~TOCModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Builds the tree from the synopsis; null is ignored.
    void fill(const Perusa::DocumentSynopsis *toc);
    void setCurrentViewport(const Perusa::DocumentViewport &viewport);

private:
    Perusa::Document *m_document;
};

#endif
