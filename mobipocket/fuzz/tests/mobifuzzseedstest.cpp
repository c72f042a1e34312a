/*
 * Runs the seed writer as a separate process and judges it from outside, by its exit code, its two
 * output streams and the files it leaves behind. The rows of refused_data each drive one run of
 * refused, while writesSeeds covers the one accepted form. The build has to define MOBIFUZZSEEDS
 * as a string literal naming the program.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The seed writer of the fuzzer: one folder argument, no option taken for a
// folder name.
class MobiFuzzSeedsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refused_data();
    void refused();
    void writesSeeds();
};

void MobiFuzzSeedsTest::refused_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no argument") << QStringList();
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")};
    QTest::newRow("a folder named like an option") << QStringList{QStringLiteral("-corpus")};
    // This is still one argument, so the program refuses it for its empty first character and not
    // for the argument count.
    QTest::newRow("an empty name") << QStringList{QString()};
    QTest::newRow("two folders") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("a folder and an option") << QStringList{QStringLiteral("a"), QStringLiteral("--help")};
}

void MobiFuzzSeedsTest::refused()
{
    QFETCH(QStringList, arguments);

    // Each row gets its own working folder, so a relative name such as "-corpus" would show up in
    // it if the program created it.
    QTemporaryDir work;
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.start(QStringLiteral(MOBIFUZZSEEDS), arguments);
    // Also false when the program could not be started, so a wrong path fails here.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardError(), QByteArray("usage: mobifuzzseeds FOLDER\n"));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    // Nothing was made.
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void MobiFuzzSeedsTest::writesSeeds()
{
    QTemporaryDir work;
    // Neither level exists yet, so the program has to create both.
    const QString corpus = work.filePath(QStringLiteral("new/corpus"));
    QProcess process;
    process.start(QStringLiteral(MOBIFUZZSEEDS), QStringList{corpus});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardError(), QByteArray());
    const QStringList seeds = QDir(corpus).entryList(QDir::Files, QDir::Name);
    // The listing is sorted by name, so a new seed belongs at its sorted place here.
    QCOMPARE(seeds, (QStringList{QStringLiteral("alternating-image-records"), QStringLiteral("huffdic"),
                                 QStringLiteral("huffdic-shared-dictionaries"), QStringLiteral("palmdoc"),
                                 QStringLiteral("palmdoc-huge-record"), QStringLiteral("stored")}));
    // The record table starts at byte 78, so a larger file holds more than the fixed header.
    for (const QString &seed : seeds)
        QVERIFY2(QFileInfo(QDir(corpus).filePath(seed)).size() > 78, qPrintable(seed));
}

QTEST_GUILESS_MAIN(MobiFuzzSeedsTest)
#include "mobifuzzseedstest.moc"
