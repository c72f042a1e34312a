#include "part.h"

#include "document.h"
#include "fixturehost.h"

#include <vcomponentdata.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

class PartTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void constructsOffscreen();
};

void PartTest::constructsOffscreen()
{
    QWidget window;
    Part *part = new Part(&window, nullptr, QVariantList(), VComponentData("perusa"));
    QVERIFY(part->widget());
    QCOMPARE(part->embedMode(), EmbedUnknown);
    delete part;
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "parttest.moc"
