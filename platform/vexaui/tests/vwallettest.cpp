/*
 * Checks VWallet::Wallet: folders and passwords, stores that cannot be opened, and the store names
 * read from the configuration. Most tests install a MemoryWalletBackend declared in the test
 * itself, then open wallets that work on it; cleanup() detaches it after each test function. One
 * test records log messages and searches the test's own folders to show that a written password
 * appears in neither. The bus test installs no backend and depends on what the session bus offers.
 */
#include "vwallet.h"
#include "memorywalletbackend.h"
#include "vexatest.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

namespace
{
// qInstallMessageHandler() takes a plain function without a context argument, so the collected
// messages have to live outside the test object. The test that uses the list clears it first.
QStringList s_messages;
void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_messages << message;
}

// Every file under the test's home and XDG folders whose bytes hold needle.
QStringList filesHolding(const QByteArray &needle)
{
    QStringList found;
    // These folders may lie inside one another, in which case a file is listed twice. That does no
    // harm, as the caller asks whether the list is empty.
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString root = QFile::decodeName(qgetenv(variable));
        // An unset variable gives an empty root, which names no folder to search.
        if (root.isEmpty()) {
            continue;
        }
        // Hidden files are included, since settings and caches are often kept under dotted names.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (VexaTest::readFile(path).contains(needle)) {
                found << path;
            }
        }
    }
    return found;
}
}

class VWalletTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function, also after a failed one, so no later test works
    // on a backend from an earlier test's stack.
    void cleanup() { VWallet::Wallet::setBackend(nullptr); }

    void foldersAndPasswords()
    {
        // Declared before the wallets, so it is destroyed after them.
        VexaTest::MemoryWalletBackend backend;
        VWallet::Wallet::setBackend(&backend);
        QScopedPointer<VWallet::Wallet> wallet(VWallet::Wallet::openWallet(QStringLiteral("mine"), nullptr));
        QVERIFY(wallet);
        QVERIFY(wallet->isOpen());
        QCOMPARE(wallet->walletName(), QStringLiteral("mine"));

        // The old text shows that a failed read clears the value and does not just leave it alone.
        QString value = QStringLiteral("stale");
        QCOMPARE(wallet->readPassword(QStringLiteral("doc.pdf"), value), -1); // no folder yet
        QCOMPARE(value, QString());
        QCOMPARE(wallet->writePassword(QStringLiteral("doc.pdf"), QStringLiteral("x")), -1);
        QVERIFY(!wallet->hasFolder(QStringLiteral("Perusa")));
        // setFolder() does not create a missing folder; createFolder() has to come first.
        QVERIFY(!wallet->setFolder(QStringLiteral("Perusa")));
        QVERIFY(wallet->createFolder(QStringLiteral("Perusa")));
        QVERIFY(wallet->hasFolder(QStringLiteral("Perusa")));
        QVERIFY(wallet->setFolder(QStringLiteral("Perusa")));
        QCOMPARE(wallet->currentFolder(), QStringLiteral("Perusa"));

        // The folder is there now but the entry is not, which gives the same -1 as having no
        // folder.
        QCOMPARE(wallet->readPassword(QStringLiteral("doc.pdf"), value), -1);
        QCOMPARE(wallet->writePassword(QStringLiteral("doc.pdf"), QStringLiteral("s3cret")), 0);
        QVERIFY(wallet->hasEntry(QStringLiteral("doc.pdf")));
        QCOMPARE(wallet->readPassword(QStringLiteral("doc.pdf"), value), 0);
        QCOMPARE(value, QStringLiteral("s3cret"));
        QCOMPARE(wallet->writePassword(QStringLiteral("doc.pdf"), QStringLiteral("newer")), 0);
        QCOMPARE(backend.items.size(), 1); // replaced, not added
        // The label is stored beside the password and must not repeat it.
        QVERIFY2(!backend.labels.last().contains(QStringLiteral("newer")), qPrintable(backend.labels.last()));

        // Another store object sees what was kept; another store name or
        // folder does not.
        QScopedPointer<VWallet::Wallet> again(VWallet::Wallet::openWallet(QStringLiteral("mine"), nullptr));
        QVERIFY(again->hasFolder(QStringLiteral("Perusa")));
        QVERIFY(again->setFolder(QStringLiteral("Perusa")));
        QCOMPARE(again->readPassword(QStringLiteral("doc.pdf"), value), 0);
        QCOMPARE(value, QStringLiteral("newer"));
        QScopedPointer<VWallet::Wallet> other(VWallet::Wallet::openWallet(QStringLiteral("other"), nullptr));
        // Folders belong to one store: Perusa exists in "mine" and is unknown in "other".
        QVERIFY(!other->hasFolder(QStringLiteral("Perusa")));
        QVERIFY(again->createFolder(QStringLiteral("Elsewhere")));
        QVERIFY(again->setFolder(QStringLiteral("Elsewhere")));
        // Entries are looked up in the current folder, so doc.pdf in Perusa is not found from
        // Elsewhere.
        QCOMPARE(again->readPassword(QStringLiteral("doc.pdf"), value), -1);

        QCOMPARE(wallet->removeEntry(QStringLiteral("doc.pdf")), 0);
        QVERIFY(!wallet->hasEntry(QStringLiteral("doc.pdf")));
    }

    void unavailableStoreDoesNotOpen()
    {
        VexaTest::MemoryWalletBackend backend;
        backend.available = false;
        VWallet::Wallet::setBackend(&backend);
        QVERIFY(!VWallet::Wallet::isEnabled());
        QVERIFY(!VWallet::Wallet::openWallet(QStringLiteral("mine"), nullptr));
        // A null store name is refused in the same way while the backend is unavailable.
        QVERIFY(!VWallet::Wallet::openWallet(QString(), nullptr));
    }

    void passwordReachesNoFileNorDebugOutput()
    {
        VexaTest::MemoryWalletBackend backend;
        VWallet::Wallet::setBackend(&backend);
        // An unusual byte sequence, so that a hit in a file or message points to this password and
        // not to some chance text.
        const QByteArray secret("Zq7-never-in-a-file");
        s_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
        {
            // The inner block destroys the wallet while the handler is still installed, so
            // messages from its destruction are collected too.
            QScopedPointer<VWallet::Wallet> wallet(
                VWallet::Wallet::openWallet(VWallet::Wallet::NetworkWallet(), nullptr));
            QVERIFY(wallet->createFolder(QStringLiteral("Perusa")));
            QVERIFY(wallet->setFolder(QStringLiteral("Perusa")));
            QCOMPARE(wallet->writePassword(QStringLiteral("key"), QString::fromLatin1(secret)), 0);
            QString value;
            QCOMPARE(wallet->readPassword(QStringLiteral("key"), value), 0);
        }
        // Put back before the checks, so that their own output goes the usual way and s_messages
        // no longer changes while it is walked.
        qInstallMessageHandler(previous);
        for (const QString &message : qAsConst(s_messages)) {
            QVERIFY2(!message.contains(QString::fromLatin1(secret)), qPrintable(message));
        }
        const QStringList files = filesHolding(secret);
        QVERIFY2(files.isEmpty(), qPrintable(files.join(QLatin1Char(' '))));
    }

    void noSecretServiceOnTheBus()
    {
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        QVERIFY2(bus, "the test runs on a session bus of its own");
        const QString service = QStringLiteral("org.freedesktop.secrets");
        // A service counts if it is running or if the bus could start it on demand; in both cases
        // a wallet might open and the checks below would not hold.
        if (bus->isServiceRegistered(service) || bus->activatableServiceNames().value().contains(service)) {
            QSKIP("a secret service runs on this bus");
        }
        QVERIFY(!VWallet::Wallet::isEnabled());
        QVERIFY(!VWallet::Wallet::openWallet(VWallet::Wallet::NetworkWallet(), nullptr));
    }

    void storeNames_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("local");

        QTest::newRow("no file") << QByteArray() << "vexawallet" << "vexawallet";
        // Without a Local Wallet key the local name follows Default Wallet.
        QTest::newRow("default store set") << QByteArray("[Wallet]\nDefault Wallet=mine\n") << "mine" << "mine";
        QTest::newRow("both set") << QByteArray("[Wallet]\nDefault Wallet=net\nLocal Wallet=here\n") << "net"
                                  << "here";
        // An empty value counts as no value, so both names fall back to the built-in "vexawallet".
        QTest::newRow("empty name") << QByteArray("[Wallet]\nDefault Wallet=\n") << "vexawallet" << "vexawallet";
    }

    void storeNames()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, network);
        QFETCH(QString, local);

        const QString path = QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/vwalletrc");
        // Each row starts without the file. A row with an empty config leaves it absent.
        QFile::remove(path);
        if (!config.isEmpty())
            QVERIFY(VexaTest::writeFile(path, config));
        // The rows run in one process with different files, so the names have to follow the file
        // and not stay at what the first row gave.
        QCOMPARE(VWallet::Wallet::NetworkWallet(), network);
        QCOMPARE(VWallet::Wallet::LocalWallet(), local);
    }
};

// No widgets are needed, so the test runs on a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(VWalletTest)
#include "vwallettest.moc"
