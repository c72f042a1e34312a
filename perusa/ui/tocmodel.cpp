#include "tocmodel.h"

TOCModel::TOCModel(Perusa::Document *document, QObject *parent)
    : QAbstractItemModel(parent)
    , m_document(document)
{
}

TOCModel::~TOCModel() = default;

QModelIndex TOCModel::index(int, int, const QModelIndex &) const
{
    return QModelIndex();
}

QModelIndex TOCModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int TOCModel::rowCount(const QModelIndex &) const
{
    return 0;
}

int TOCModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TOCModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

void TOCModel::fill(const Perusa::DocumentSynopsis *)
{
}

void TOCModel::setCurrentViewport(const Perusa::DocumentViewport &)
{
}
