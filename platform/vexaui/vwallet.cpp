#include "vwallet.h"

#include "vconfig.h"
#include "vconfiggroup.h"

namespace
{
const char *const walletConfig = "vwalletrc";
}

QString VWallet::Wallet::NetworkWallet()
{
    const VConfig config(QString::fromLatin1(walletConfig), VConfig::NoGlobals);
    const QString name = config.group(QStringLiteral("Wallet")).readEntry("Default Wallet", QString());
    return name.isEmpty() ? QStringLiteral("vexawallet") : name;
}

QString VWallet::Wallet::LocalWallet()
{
    const VConfig config(QString::fromLatin1(walletConfig), VConfig::NoGlobals);
    const QString name = config.group(QStringLiteral("Wallet")).readEntry("Local Wallet", QString());
    return name.isEmpty() ? NetworkWallet() : name;
}
