#include "fakeactivitymanager.h"
#include "manager_p.h"
#include "resourceinstance.h"

#include <vtoolinvocation.h>

#include <QtTest>

// Each case needs the first use of the manager in a process of its own; run
// all together only the first one can tell.
class ManagerStartTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void presentNoStart();
    void absentStartSucceeds();
    void absentStartFails();

private:
    void firstUse(bool present, int desktopResult);

    QStringList m_services;
    QStringList m_programs;
    static bool s_used;
};

bool ManagerStartTest::s_used = false;

void ManagerStartTest::init()
{
    if (s_used)
        QSKIP("the manager was already made in this process; the case has a run of its own");
    m_services.clear();
    m_programs.clear();
}

void ManagerStartTest::firstUse(bool present, int desktopResult)
{
    FakeActivityManager fake(present);
    VToolInvocation::setServiceStarter([&](const QString &name, const QStringList &urls, QString *) {
        m_services << name;
        Q_UNUSED(urls);
        return desktopResult;
    });
    VToolInvocation::setDetachedStarter([&](const QString &program, const QStringList &arguments) {
        m_programs << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return true;
    });
    s_used = true;
    {
        // Instances without a URI report nothing, so they make no manager.
        Ambit::ResourceInstance plain(1);
        Ambit::ResourceInstance withReason(2, Ambit::ResourceInstance::System, QStringLiteral("x"));
        QCOMPARE(m_services, QStringList());
        QCOMPARE(m_programs, QStringList());
    }
    // Their Closed reports made the manager; later uses start nothing more.
    QVERIFY(Ambit::Manager::self());
    QVERIFY(Ambit::Manager::activities());
    QVERIFY(Ambit::Manager::features());
    Ambit::Manager::self();
    VToolInvocation::setServiceStarter({});
    VToolInvocation::setDetachedStarter({});
}

void ManagerStartTest::presentNoStart()
{
    firstUse(true, 0);
    QCOMPARE(m_services, QStringList());
    QCOMPARE(m_programs, QStringList());
}

void ManagerStartTest::absentStartSucceeds()
{
    firstUse(false, 0);
    QCOMPARE(m_services, QStringList{QStringLiteral("vactivitymanagerd.desktop")});
    QCOMPARE(m_programs, QStringList());
}

void ManagerStartTest::absentStartFails()
{
    firstUse(false, 1);
    QCOMPARE(m_services, QStringList{QStringLiteral("vactivitymanagerd.desktop")});
    QCOMPARE(m_programs, QStringList{QStringLiteral("vactivitymanagerd ")});
}

QTEST_GUILESS_MAIN(ManagerStartTest)
#include "ambitmanagerstarttest.moc"
