#ifndef VWALLETBACKEND_H
#define VWALLETBACKEND_H

// Where VWallet::Wallet keeps its entries: items found by their attributes,
// each holding one secret. The platform's store is the Secret Service of the
// session bus; a test installs a back-end of its own with Wallet::setBackend.

#include <QMap>
#include <QString>

namespace VWallet
{
class WalletBackend
{
public:
    using Attributes = QMap<QString, QString>;

    virtual ~WalletBackend();

    // Whether a store can be reached and unlocked now.
    virtual bool isAvailable() = 0;
    // Stores secret in the item with exactly these attributes, replacing it.
    virtual bool store(const Attributes &attributes, const QString &label, const QString &secret) = 0;
    // The secret of an item with these attributes; false when there is none.
    virtual bool lookup(const Attributes &attributes, QString *secret) = 0;
    // Whether any item carries these attributes (others may be set too).
    virtual bool contains(const Attributes &attributes) = 0;
    // Removes the items with these attributes; false when that failed.
    virtual bool remove(const Attributes &attributes) = 0;
};
}

#endif
