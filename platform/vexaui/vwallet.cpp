/*
 * Maps stores, folders and keys onto attributes of back-end items. openWallet() makes a Wallet
 * only if the back-end is available; after that a folder has to be chosen with setFolder() before
 * entries can be read, written or removed. A folder has no item of its own: it exists because an
 * entry carries its name, or because this Wallet remembers it as newly created.
 */
#include "vwallet.h"

#include "vconfig.h"
#include "vconfiggroup.h"
#include "vsecretservicebackend.h"

#include <QSet>

namespace
{
const char *const walletConfig = "vwalletrc";

// The replacement set by setBackend(), not owned; null means the built-in one.
VWallet::WalletBackend *s_backend = nullptr;

VWallet::WalletBackend *backend()
{
    if (s_backend) {
        return s_backend;
    }
    // Built on first use, so it is never created while a replacement is set from the start.
    static VWallet::SecretServiceBackend secretService;
    return &secretService;
}

// Stored items are found by these names, so changing one makes existing entries unreachable.
const QString storeAttribute = QStringLiteral("vwallet-store");
const QString folderAttribute = QStringLiteral("vwallet-folder");
const QString keyAttribute = QStringLiteral("vwallet-key");
}

namespace VWallet
{
WalletBackend::~WalletBackend() = default;

class WalletPrivate
{
public:
    QString name;
    QString folder;
    bool open = false;
    WalletBackend *backend = nullptr;
    // Folders made in this session that hold no entry yet.
    QSet<QString> newFolders;

    WalletBackend::Attributes attributes(const QString &key) const
    {
        WalletBackend::Attributes a;
        a.insert(storeAttribute, name);
        a.insert(folderAttribute, folder);
        a.insert(keyAttribute, key);
        return a;
    }
};

Wallet::Wallet(const QString &name)
    : d(new WalletPrivate)
{
    d->name = name;
    // Taken once, so a later setBackend() does not affect this wallet, and the back-end must
    // outlive it.
    d->backend = backend();
}

Wallet::~Wallet() = default;

QString Wallet::NetworkWallet()
{
    const VConfig config(QString::fromLatin1(walletConfig), VConfig::NoGlobals);
    const QString name = config.group(QStringLiteral("Wallet")).readEntry("Default Wallet", QString());
    return name.isEmpty() ? QStringLiteral("vexawallet") : name;
}

QString Wallet::LocalWallet()
{
    const VConfig config(QString::fromLatin1(walletConfig), VConfig::NoGlobals);
    const QString name = config.group(QStringLiteral("Wallet")).readEntry("Local Wallet", QString());
    // Falls back in steps: "Local Wallet", then "Default Wallet", then "vexawallet".
    return name.isEmpty() ? NetworkWallet() : name;
}

Wallet *Wallet::openWallet(const QString &name, QWidget *window, OpenType type)
{
    Q_UNUSED(window)
    Q_UNUSED(type)
    if (name.isEmpty()) {
        return nullptr;
    }
    Wallet *wallet = new Wallet(name);
    // Availability is asked once here; the other methods rely on the stored flag.
    wallet->d->open = wallet->d->backend->isAvailable();
    if (!wallet->d->open) {
        delete wallet;
        return nullptr;
    }
    return wallet;
}

bool Wallet::isEnabled()
{
    return backend()->isAvailable();
}

void Wallet::setBackend(WalletBackend *backend)
{
    s_backend = backend;
}

bool Wallet::isOpen() const
{
    return d->open;
}

QString Wallet::walletName() const
{
    return d->name;
}

bool Wallet::hasFolder(const QString &folder)
{
    if (!d->open || folder.isEmpty()) {
        return false;
    }
    if (d->newFolders.contains(folder)) {
        return true;
    }
    // Without the key attribute, any entry in the folder is enough to match.
    WalletBackend::Attributes a;
    a.insert(storeAttribute, d->name);
    a.insert(folderAttribute, folder);
    return d->backend->contains(a);
}

bool Wallet::createFolder(const QString &folder)
{
    if (!d->open || folder.isEmpty()) {
        return false;
    }
    if (!hasFolder(folder)) {
        // Nothing reaches the back-end yet; a folder that never gets an entry is forgotten with
        // this object.
        d->newFolders.insert(folder);
    }
    return true;
}

bool Wallet::setFolder(const QString &folder)
{
    if (!hasFolder(folder)) {
        return false;
    }
    d->folder = folder;
    return true;
}

QString Wallet::currentFolder() const
{
    return d->folder;
}

bool Wallet::hasEntry(const QString &key)
{
    if (!d->open || d->folder.isEmpty()) {
        return false;
    }
    return d->backend->contains(d->attributes(key));
}

int Wallet::readPassword(const QString &key, QString &value)
{
    // Cleared first, so a closed wallet or a missing folder leaves no old value behind.
    value.clear();
    if (!d->open || d->folder.isEmpty()) {
        return -1;
    }
    return d->backend->lookup(d->attributes(key), &value) ? 0 : -1;
}

int Wallet::writePassword(const QString &key, const QString &value)
{
    if (!d->open || d->folder.isEmpty()) {
        return -1;
    }
    // The three-argument arg() replaces all places in one go, so a "%2" inside a name stays as it
    // is.
    const QString label = QStringLiteral("%1/%2/%3").arg(d->name, d->folder, key);
    if (!d->backend->store(d->attributes(key), label, value)) {
        return -1;
    }
    // The stored entry now proves the folder exists, so it need not be remembered.
    d->newFolders.remove(d->folder);
    return 0;
}

int Wallet::removeEntry(const QString &key)
{
    if (!d->open || d->folder.isEmpty()) {
        return -1;
    }
    return d->backend->remove(d->attributes(key)) ? 0 : -1;
}
}
