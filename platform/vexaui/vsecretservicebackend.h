#ifndef VSECRETSERVICEBACKEND_H
#define VSECRETSERVICEBACKEND_H

// The password store on the Secret Service API of the session bus
// (libsecret): every entry is an item of the default collection under the
// schema "org.vexa.VWallet.Password". Nothing of a secret is logged.

#include "vwalletbackend.h"

namespace VWallet
{
class SecretServiceBackend : public WalletBackend
{
public:
    bool isAvailable() override;
    bool store(const Attributes &attributes, const QString &label, const QString &secret) override;
    bool lookup(const Attributes &attributes, QString *secret) override;
    bool contains(const Attributes &attributes) override;
    bool remove(const Attributes &attributes) override;
};
}

#endif
