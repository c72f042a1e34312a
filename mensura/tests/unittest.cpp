/*
 * Runs one empty Qt Test case without a GUI application.
 */
#include <QtTest>
class UnitTest : public QObject { Q_OBJECT private Q_SLOTS: void x() {} };
QTEST_GUILESS_MAIN(UnitTest)
#include "unittest.moc"
