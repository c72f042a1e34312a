#ifndef VWALLET_H
#define VWALLET_H

// The platform's password store, as far as programs name its stores: the
// store that holds passwords for documents and network resources.

#include <QString>

namespace VWallet
{
class Wallet
{
public:
    // The store for network and document passwords: "Default Wallet" of
    // group "Wallet" in "vwalletrc", "vexawallet" when none is set.
    static QString NetworkWallet();
    // The store for local passwords; the network store unless "Local Wallet"
    // names another.
    static QString LocalWallet();

private:
    Wallet() = delete;
};
}

#endif
