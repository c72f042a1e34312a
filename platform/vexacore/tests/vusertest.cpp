#include "vuser.h"

#include "vexatest.h"

#include <QtTest>

#include <unistd.h>

namespace
{
QString idOutput(const QStringList &arguments)
{
    QByteArray out;
    if (VexaTest::runProgram(QStringLiteral("id"), arguments, QByteArray(), &out) != 0)
        return QString();
    return QString::fromLocal8Bit(out).trimmed();
}

// The account line of the password database, split into its fields.
QStringList passwdEntry(const QString &login)
{
    QByteArray out;
    if (VexaTest::runProgram(QStringLiteral("getent"), {QStringLiteral("passwd"), login}, QByteArray(), &out) != 0)
        return QStringList();
    return QString::fromLocal8Bit(out).trimmed().split(QLatin1Char(':'));
}
}

class VUserTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void processUser_data();
    void processUser();
    void lookups_data();
    void lookups();
    void sharedCopies();
    void testAccount_data();
    void testAccount();
};

void VUserTest::processUser_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("nameArguments");
    QTest::addColumn<QStringList>("idArguments");
    QTest::newRow("effective") << int(VUser::UseEffectiveUID) << QStringList{"-un"} << QStringList{"-u"};
    QTest::newRow("real") << int(VUser::UseRealUserID) << QStringList{"-run"} << QStringList{"-ru"};
}

void VUserTest::processUser()
{
    QFETCH(int, mode);
    QFETCH(QStringList, nameArguments);
    QFETCH(QStringList, idArguments);
    const VUser user{VUser::UIDMode(mode)};
    QVERIFY(user.isValid());
    QCOMPARE(user.loginName(), idOutput(nameArguments));
    QCOMPARE(QString::number(user.uid()), idOutput(idArguments));

    const QStringList entry = passwdEntry(user.loginName());
    QVERIFY2(entry.size() >= 7, qPrintable(entry.join(QLatin1Char(':'))));
    QCOMPARE(user.fullName(), entry.at(4).section(QLatin1Char(','), 0, 0));
    QCOMPARE(user.property(VUser::FullName).toString(), user.fullName());
    QCOMPARE(user.homeDir(), entry.at(5));
    QCOMPARE(user.shell(), entry.at(6));
}

void VUserTest::lookups_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("uid");
    QTest::addColumn<bool>("valid");
    QTest::newRow("root by name") << "root" << -1 << true;
    QTest::newRow("root by id") << "" << 0 << true;
    QTest::newRow("unknown name") << "vexa-no-such-user" << -1 << false;
    QTest::newRow("empty name") << "" << -1 << false;
    QTest::newRow("unknown id") << "" << 3999999 << false;
}

void VUserTest::lookups()
{
    QFETCH(QString, login);
    QFETCH(int, uid);
    QFETCH(bool, valid);
    const VUser user = uid >= 0 ? VUser(uid_t(uid)) : VUser(login);
    QCOMPARE(user.isValid(), valid);
    if (valid) {
        QCOMPARE(user.loginName(), QStringLiteral("root"));
        QCOMPARE(int(user.uid()), 0);
        QVERIFY(user.isSuperUser());
    } else {
        QCOMPARE(user.loginName(), QString());
        QVERIFY(!user.property(VUser::FullName).isValid());
        QVERIFY(!user.isSuperUser());
    }
}

void VUserTest::sharedCopies()
{
    const VUser a(QStringLiteral("root"));
    VUser b(QStringLiteral("vexa-no-such-user"));
    QVERIFY(a != b);
    b = a;
    QVERIFY(a == b);
    QCOMPARE(b.loginName(), QStringLiteral("root"));
}

void VUserTest::testAccount_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QVariant>("room");

    QTest::newRow("all fields") << "Ada Lovelace,Room 1,555,666" << "Ada Lovelace"
                                << QVariant(QStringLiteral("Room 1"));
    QTest::newRow("no full name") << "" << "" << QVariant();
    QTest::newRow("name only") << "Ada" << "Ada" << QVariant();
}

void VUserTest::testAccount()
{
    QFETCH(QString, comment);
    QFETCH(QString, fullName);
    QFETCH(QVariant, room);

    const VUser real(VUser::UseEffectiveUID);
    VUser::setTestAccount(QStringLiteral("ada"), comment);
    const VUser effective(VUser::UseEffectiveUID);
    const VUser user(VUser::UseRealUserID);
    // A lookup by id still asks the database.
    const VUser byId(geteuid());
    VUser::setTestAccount(QString());

    QVERIFY(effective.isValid());
    QCOMPARE(effective.loginName(), QStringLiteral("ada"));
    QCOMPARE(effective.fullName(), fullName);
    QCOMPARE(effective.property(VUser::FullName).toString(), fullName);
    QCOMPARE(effective.property(VUser::RoomNumber), room);
    QCOMPARE(effective.uid(), geteuid());
    QCOMPARE(user.loginName(), QStringLiteral("ada"));
    QCOMPARE(byId.loginName(), real.loginName());
    QCOMPARE(VUser(VUser::UseEffectiveUID).loginName(), real.loginName());
}

QTEST_GUILESS_MAIN(VUserTest)
#include "vusertest.moc"
