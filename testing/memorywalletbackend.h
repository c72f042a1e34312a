#ifndef MEMORYWALLETBACKEND_H
#define MEMORYWALLETBACKEND_H

// A password store kept in memory, standing in for the Secret Service in
// tests: install it with VWallet::Wallet::setBackend(&backend).

#include "vwalletbackend.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace VexaTest
{
class MemoryWalletBackend : public VWallet::WalletBackend
{
public:
    bool available = true;
    QList<QPair<Attributes, QString>> items;
    QStringList labels;
    int lookups = 0;

    bool isAvailable() override { return available; }
    bool store(const Attributes &attributes, const QString &label, const QString &secret) override
    {
        remove(attributes);
        items << qMakePair(attributes, secret);
        labels << label;
        return true;
    }
    bool lookup(const Attributes &attributes, QString *secret) override
    {
        ++lookups;
        for (const auto &item : qAsConst(items)) {
            if (item.first == attributes) {
                *secret = item.second;
                return true;
            }
        }
        return false;
    }
    bool contains(const Attributes &attributes) override
    {
        for (const auto &item : qAsConst(items)) {
            bool all = true;
            for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
                all = all && item.first.value(it.key()) == it.value();
            }
            if (all) {
                return true;
            }
        }
        return false;
    }
    bool remove(const Attributes &attributes) override
    {
        for (int i = items.size() - 1; i >= 0; --i) {
            if (items[i].first == attributes) {
                items.removeAt(i);
            }
        }
        return true;
    }
};
}

#endif
