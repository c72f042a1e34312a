// View settings: defaults, clamping, per-view answers and the keys that
// belong to one instance only, notification and the write-back of a group.

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikview.h"
#include "orvikviewconfig.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// A per-view instance without a view that counts its notices.
class CountingConfig : public ZazodViewConfig
{
public:
    CountingConfig()
        : ZazodViewConfig(static_cast<ZazodView *>(nullptr))
    {
    }
    void updateConfig() override { ++notices; }
    int notices = 0;
};
}

class ZazodViewConfigTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        editor = ZazodGlobal::self();
        QVERIFY(ZazodViewConfig::global());
    }

    void defaults();
    void clamping_data();
    void clamping();
    void negativeAutoCenterChangesNothing();
    void perViewInstance();
    void groupValues();
    void writeBack();
    void leavingViModeEndsUndoMerging_data();
    void leavingViModeEndsUndoMerging();

private:
    ZazodGlobal *editor = nullptr;
    QTemporaryDir dir;
};

void ZazodViewConfigTest::defaults()
{
    VConfig config(dir.filePath(QStringLiteral("emptyrc")), VConfig::SimpleConfig);
    ZazodViewConfig *global = ZazodViewConfig::global();
    global->readConfig(VConfigGroup(&config, "Zazod View Defaults"));
    QCOMPARE(global->dynWordWrap(), false);
    QCOMPARE(global->dynWordWrapIndicators(), 1);
    QCOMPARE(global->dynWordWrapAlignIndent(), 80);
    QCOMPARE(global->scrollBarMiniMapWidth(), 60);
    QCOMPARE(global->foldingBar(), true);
    QCOMPARE(global->searchFlags(), qint64(140));
    QCOMPARE(global->maxHistorySize(), 100);
    QCOMPARE(global->defaultMarkType(), 1u);
    QCOMPARE(global->allowMarkMenu(), true);
    QCOMPARE(global->automaticCompletionInvocation(), true);
    QCOMPARE(global->wordCompletionMinimalWordLength(), 3);
    QCOMPARE(global->wordCompletionRemoveTail(), true);
    QCOMPARE(global->viInputMode(), false);
    QCOMPARE(global->foldFirstLine(), false);
}

void ZazodViewConfigTest::clamping_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");

    QTest::newRow("indicators below") << "indicators" << -3 << 0;
    QTest::newRow("indicators inside") << "indicators" << 2 << 2;
    QTest::newRow("indicators above") << "indicators" << 81 << 80;
    QTest::newRow("scroll bars above") << "scrollbars" << 200 << 80;
    QTest::newRow("scroll bars below") << "scrollbars" << -1 << 0;
    QTest::newRow("align indent unchecked") << "align" << 500 << 500;
}

void ZazodViewConfigTest::clamping()
{
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(int, stored);

    CountingConfig config;
    if (key == QLatin1String("indicators")) {
        config.setDynWordWrapIndicators(value);
        QCOMPARE(config.dynWordWrapIndicators(), stored);
    } else if (key == QLatin1String("scrollbars")) {
        config.setShowScrollbars(value);
        QCOMPARE(config.showScrollbars(), stored);
    } else {
        config.setDynWordWrapAlignIndent(value);
        QCOMPARE(config.dynWordWrapAlignIndent(), stored);
    }
    QCOMPARE(config.notices, 1);
}

void ZazodViewConfigTest::negativeAutoCenterChangesNothing()
{
    CountingConfig config;
    config.setAutoCenterLines(-1);
    QCOMPARE(config.notices, 0);
    QCOMPARE(config.autoCenterLines(), ZazodViewConfig::global()->autoCenterLines());
    config.setAutoCenterLines(4);
    config.setAutoCenterLines(4);
    QCOMPARE(config.notices, 1);
    QCOMPARE(config.autoCenterLines(), 4);
}

void ZazodViewConfigTest::perViewInstance()
{
    const QString path = dir.filePath(QStringLiteral("viewrc"));
    {
        VConfig config(path, VConfig::SimpleConfig);
        VConfigGroup group(&config, "Zazod View Defaults");
        group.writeEntry("Maximum Search History Size", 7);
        group.writeEntry("Allow Mark Menu", false);
        group.writeEntry("Line Numbers", true);
        config.sync();
    }
    VConfig config(path, VConfig::SimpleConfig);
    ZazodViewConfig *global = ZazodViewConfig::global();
    global->readConfig(VConfigGroup(&config, "Zazod View Defaults"));
    QCOMPARE(global->maxHistorySize(), 7);
    QCOMPARE(global->allowMarkMenu(), false);

    CountingConfig view;
    QCOMPARE(view.maxHistorySize(), 100);
    QCOMPARE(view.allowMarkMenu(), true);
    QCOMPARE(view.lineNumbers(), true);
    QCOMPARE(view.patternHistoryModel(), global->patternHistoryModel());
    QCOMPARE(view.replacementHistoryModel(), global->replacementHistoryModel());
    view.setAllowMarkMenu(false);
    QCOMPARE(view.notices, 0);
    QCOMPARE(view.allowMarkMenu(), false);

    // Its own value stays when the global one changes later.
    view.setLineNumbers(false);
    global->setLineNumbers(true);
    QCOMPARE(view.lineNumbers(), false);
    global->setLineNumbers(false);
}

void ZazodViewConfigTest::groupValues()
{
    const QString path = dir.filePath(QStringLiteral("historyrc"));
    QStringList history;
    for (int i = 0; i < 150; ++i)
        history << QStringLiteral("pattern %1").arg(i);
    {
        VConfig config(path, VConfig::SimpleConfig);
        VConfigGroup group(&config, "Zazod View Defaults");
        group.writeEntry("Search Pattern History", history);
        group.writeEntry("Auto Center Lines", -5);
        group.writeEntry("Default Mark Type", 64);
        config.sync();
    }
    VConfig config(path, VConfig::SimpleConfig);
    ZazodViewConfig *global = ZazodViewConfig::global();
    global->setAutoCenterLines(0);
    global->readConfig(VConfigGroup(&config, "Zazod View Defaults"));
    QCOMPARE(global->patternHistoryModel()->stringList(), history);
    QCOMPARE(global->autoCenterLines(), 0);
    QCOMPARE(global->defaultMarkType(), 64u);
    QCOMPARE(global->searchFlags(), qint64(140));
}

void ZazodViewConfigTest::writeBack()
{
    const QString path = dir.filePath(QStringLiteral("writerc"));
    VConfig config(path, VConfig::SimpleConfig);
    VConfigGroup group(&config, "Zazod View Defaults");
    ZazodViewConfig *global = ZazodViewConfig::global();
    global->setSearchFlags(8 | 256);
    global->setViInputMode(true);
    global->setDefaultMarkType(2);
    global->writeConfig(group);
    QCOMPARE(group.readEntry("Search/Replace Flags", 0), 264);
    QCOMPARE(group.readEntry("Vi Input Mode", false), true);
    QCOMPARE(group.readEntry("Default Mark Type", 0u), 2u);
    QCOMPARE(group.keyList().size(), 33);
    global->setViInputMode(false);
}

void ZazodViewConfigTest::leavingViModeEndsUndoMerging_data()
{
    QTest::addColumn<QList<bool>>("modes");
    QTest::addColumn<int>("undoSteps");

    QTest::newRow("vi mode left") << QList<bool>{true, false} << 2;
    QTest::newRow("vi mode turned on only") << QList<bool>{true} << 1;
    QTest::newRow("off while already set off") << QList<bool>{false, false} << 1;
}

void ZazodViewConfigTest::leavingViModeEndsUndoMerging()
{
    QFETCH(QList<bool>, modes);
    QFETCH(int, undoSteps);

    ZazodDocument document;
    ZazodView view(&document);
    ZazodViewConfig config(&view);
    // Start with the key set on this instance where the row needs it.
    if (!modes.first())
        config.setViInputMode(false);
    document.setUndoMergeAllEdits(true);
    for (bool on : modes)
        config.setViInputMode(on);
    // An insertion and a removal: one undo step while all edits merge, two
    // once merging ended.
    document.editStart();
    document.editInsertText(0, 0, QStringLiteral("ab"));
    document.editEnd();
    document.editStart();
    document.editRemoveText(0, 0, 1);
    document.editEnd();
    QCOMPARE(document.undoCount(), undoSteps);
}

QTEST_MAIN(ZazodViewConfigTest)

#include "orvikviewconfigtest.moc"
