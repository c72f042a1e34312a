#include "vwallet.h"
#include "vexatest.h"

#include <QFile>
#include <QtTest>

class VWalletTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storeNames_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("local");

        QTest::newRow("no file") << QByteArray() << "vexawallet" << "vexawallet";
        QTest::newRow("default store set") << QByteArray("[Wallet]\nDefault Wallet=mine\n") << "mine" << "mine";
        QTest::newRow("both set") << QByteArray("[Wallet]\nDefault Wallet=net\nLocal Wallet=here\n") << "net"
                                  << "here";
        QTest::newRow("empty name") << QByteArray("[Wallet]\nDefault Wallet=\n") << "vexawallet" << "vexawallet";
    }

    void storeNames()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, network);
        QFETCH(QString, local);

        const QString path = QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/vwalletrc");
        QFile::remove(path);
        if (!config.isEmpty())
            QVERIFY(VexaTest::writeFile(path, config));
        QCOMPARE(VWallet::Wallet::NetworkWallet(), network);
        QCOMPARE(VWallet::Wallet::LocalWallet(), local);
    }
};

QTEST_GUILESS_MAIN(VWalletTest)
#include "vwallettest.moc"
