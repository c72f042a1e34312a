#ifndef TOCMODEL_H
#define TOCMODEL_H

// The document's table of contents as a one-column item model: one row per
// entry of the synopsis, the current page's entry marked with an arrow, the
// page under the page-column delegate's roles. The contents panel shows it,
// and the declarative document item uses it on its own; the parent object,
// any object, is asked to expand the entries that should show open.

#include "documentviewport.h"

#include <QAbstractItemModel>
#include <QVector>

namespace Perusa
{
class Document;
class DocumentSynopsis;
}

class TOCModelPrivate;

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
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Builds the tree from the synopsis; null is ignored. Entries to show
    // open are expanded once control is back in the event loop, through the
    // parent's expand(QModelIndex) when it has one.
    void fill(const Perusa::DocumentSynopsis *toc);
    void clear();
    // Marks the first entry, in tree order, on the viewport's page.
    void setCurrentViewport(const Perusa::DocumentViewport &viewport);

    bool isEmpty() const;
    // The same titles in the same shape; targets are not compared.
    bool equals(const TOCModel *model) const;

    // The model shown before a reload, owned from now on, and its expanded
    // entries: when the next fill gives the same tree, the same entries are
    // expanded again.
    void setOldModelData(TOCModel *model, const QVector<QModelIndex> &list);
    bool hasOldModelData() const;
    // Hands the kept model back to the caller, who owns it then.
    TOCModel *clearOldModelData() const;

    QString externalFileNameForIndex(const QModelIndex &index) const;
    Perusa::DocumentViewport viewportForIndex(const QModelIndex &index) const;
    QString urlForIndex(const QModelIndex &index) const;

private:
    friend class TOCModelPrivate;
    TOCModelPrivate *const d;
};

#endif
