#ifndef GROUPPROXYSOURCE_H
#define GROUPPROXYSOURCE_H

// What the two grouping proxies share about their source: they rebuild
// after every structural change of it and pass its data changes on.

#include <QAbstractItemModel>

template <class Proxy> void followGroupedSource(QAbstractItemModel *source, Proxy *proxy, bool follow)
{
    if (!source)
        return;
    const auto change = [source, proxy, follow](auto signal, auto slot) {
        if (follow)
            QObject::connect(source, signal, proxy, slot);
        else
            QObject::disconnect(source, signal, proxy, slot);
    };
    change(&QAbstractItemModel::layoutChanged, &Proxy::rebuildIndexes);
    change(&QAbstractItemModel::modelReset, &Proxy::rebuildIndexes);
    change(&QAbstractItemModel::rowsInserted, &Proxy::rebuildIndexes);
    change(&QAbstractItemModel::rowsRemoved, &Proxy::rebuildIndexes);
    change(&QAbstractItemModel::dataChanged, &Proxy::sourceDataChanged);
}

#endif
