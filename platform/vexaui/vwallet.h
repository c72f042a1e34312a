#ifndef VWALLET_H
#define VWALLET_H

// The platform's password store: named stores holding folders of entries.
// A Wallet is one open store; its entries live in the store's back-end (the
// Secret Service of the session bus), never in a plain file, the settings or
// the debug output. Without a reachable service no store opens.

#include <QObject>
#include <QScopedPointer>
#include <QString>

class QWidget;

namespace VWallet
{
class WalletBackend;
class WalletPrivate;

class Wallet : public QObject
{
    Q_OBJECT
public:
    enum OpenType { Synchronous = 0, Asynchronous = 1 };

    ~Wallet() override;

    // The store for network and document passwords: "Default Wallet" of
    // group "Wallet" in "vwalletrc", "vexawallet" when none is set.
    static QString NetworkWallet();
    // The store for local passwords; the network store unless "Local Wallet"
    // names another.
    static QString LocalWallet();

    // Opens the store called name for window (waiting for it); null when no
    // store can be reached. The caller owns the result.
    static Wallet *openWallet(const QString &name, QWidget *window, OpenType type = Synchronous);
    // Whether a store's back-end can be reached now.
    static bool isEnabled();

    // Replaces the back-end of every store opened from now on (not owned);
    // null puts the Secret Service back.
    static void setBackend(WalletBackend *backend);

    bool isOpen() const;
    QString walletName() const;

    bool hasFolder(const QString &folder);
    // True when the folder is there afterwards.
    bool createFolder(const QString &folder);
    // Makes folder the current one; false when the store does not have it.
    bool setFolder(const QString &folder);
    QString currentFolder() const;

    bool hasEntry(const QString &key);
    // 0 on success; -1 when the store is closed, no folder is set or the
    // entry is not there.
    int readPassword(const QString &key, QString &value);
    int writePassword(const QString &key, const QString &value);
    int removeEntry(const QString &key);

Q_SIGNALS:
    void walletClosed();

private:
    explicit Wallet(const QString &name);
    QScopedPointer<WalletPrivate> d;
};
}

#endif
