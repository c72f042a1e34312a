/*
 * Checks a process-wide settings object by running each case in a child process and comparing the
 * number that comes back. init() picks a new configuration file name, the case may write that file
 * in the parent, and the child then passes the same name to SettingsCore::instance() and reads the
 * static accessors. The file has to be written before the child starts, because the child reads
 * it. What the child logs reaches the test body as a list of plain strings.
 */
#include "settingscore.h"
#include "vexatest.h"

#include <QFile>
#include <QLoggingCategory>
#include <QtTest>

#include <functional>

using Perusa::SettingsCore;

namespace
{

// Points at the list of the running inChild() body and is null otherwise. qInstallMessageHandler()
// takes a plain function, which can't capture the list, so the handler finds it here.
QStringList *messages = nullptr;

// Keeps the text alone, so expected messages are written without category or severity. While no
// list is set, messages are dropped.
void collect(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (messages)
        messages->append(text);
}

// Reads XDG_CONFIG_HOME at each call. If the variable is unset the path becomes "/" plus the name,
// so the tests need it to name a writable directory.
QString configPath(const QString &name)
{
    return QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QLatin1Char('/') + name;
}

// The settings object is one per process: every case runs in a child of
// its own, with the core's debug messages collected.
int inChild(const std::function<bool(QStringList &)> &body)
{
    return VexaTest::runInChild([&body] {
        QStringList collected;
        messages = &collected;
        // Has to come before the body: a disabled category drops its debug messages before a
        // handler sees them.
        QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
        qInstallMessageHandler(collect);
        const bool ok = body(collected);
        // Handler and pointer are both reset before the list goes out of scope, so a later message
        // can't be appended to a dead list.
        qInstallMessageHandler(nullptr);
        messages = nullptr;
        // The body answers with a bool and true becomes 0, which is why the cases compare with 0.
        return ok ? 0 : 1;
    });
}

class ComponentSettings : public SettingsCore
{
public:
    // readConfig() runs after the base is built, so the values from the file are in place when the
    // constructor returns.
    explicit ComponentSettings(const QString &file)
        : SettingsCore(file)
    {
        readConfig();
    }
};

}

class SettingsCoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void defaultsWithoutFile();
    void itemsOfTheTable();
    void valuesFromTheFile_data();
    void valuesFromTheFile();
    void slidesAdvanceTimeIsClamped_data();
    void slidesAdvanceTimeIsClamped();
    void settersLeaveLockedItems();
    void secondInstanceIsIgnored();
    void derivedClassBecomesTheProcessObject();
    void selfBeforeInstanceIsAnError();

private:
    // Set by init() before each test function and each data row.
    QString m_name;
};

void SettingsCoreTest::init()
{
    // Static, so it goes on counting over data rows: settingscoretest1rc, settingscoretest2rc and
    // so on. With a fixed name, one row would read the file another row had written.
    static int counter = 0;
    m_name = QStringLiteral("settingscoretest%1rc").arg(++counter);
}

void SettingsCoreTest::defaultsWithoutFile()
{
    const QString name = m_name;
    QCOMPARE(inChild([&name](QStringList &) {
                 SettingsCore::instance(name);
                 // The checks are joined into one result, so a single wrong default fails the
                 // child without telling which one it was.
                 return SettingsCore::memoryLevel() == SettingsCore::EnumMemoryLevel::Normal
                        && SettingsCore::enableThreading() && SettingsCore::textAntialias() == 1
                        && SettingsCore::graphicsAntialias() == 1 && SettingsCore::textHinting() == 0
                        && SettingsCore::paperColor() == QColor(Qt::white) && !SettingsCore::changeColors()
                        && SettingsCore::renderMode() == SettingsCore::EnumRenderMode::Inverted
                        && !SettingsCore::chooseGenerators()
                        && SettingsCore::externalEditor() == SettingsCore::EnumExternalEditor::Zazod
                        && SettingsCore::externalEditorCommand() == QLatin1String("zazod --use --line %l --column %c")
                        && !SettingsCore::slidesAdvance() && SettingsCore::slidesAdvanceTime() == 5
                        && !SettingsCore::slidesLoop();
             }),
             0);
    // Reading defaults must not create the file.
    QVERIFY(!QFile::exists(configPath(m_name)));
}

void SettingsCoreTest::itemsOfTheTable()
{
    const QString name = m_name;
    QCOMPARE(inChild([&name](QStringList &) {
                 SettingsCore::instance(name);
                 QStringList keys;
                 // The keys are compared in list order, so moving an item fails the test just as
                 // renaming it does.
                 for (const VConfigSkeletonItem *item : SettingsCore::self()->items())
                     keys.append(item->group() + QLatin1Char('/') + item->key());
                 const QStringList expected{"Core Performance/MemoryLevel",
                                            "Core Performance/EnableThreading",
                                            "Core Performance/TextAntialias",
                                            "Core Performance/GraphicsAntialias",
                                            "Core Performance/TextHinting",
                                            "Document/PaperColor",
                                            "Document/ChangeColors",
                                            "Document/RenderMode",
                                            "Core General/ChooseGenerators",
                                            "Core General/ExternalEditor",
                                            "Core General/ExternalEditorCommand",
                                            "Core Presentation/SlidesAdvance",
                                            "Core Presentation/SlidesAdvanceTime",
                                            "Core Presentation/SlidesLoop"};
                 auto *level = static_cast<VConfigSkeleton::ItemEnum *>(
                     SettingsCore::self()->findItem(QStringLiteral("MemoryLevel")));
                 QStringList levels;
                 for (const auto &choice : level->choices())
                     levels.append(choice.name);
                 auto *editor = static_cast<VConfigSkeleton::ItemEnum *>(
                     SettingsCore::self()->findItem(QStringLiteral("ExternalEditor")));
                 // A choice's index is its stored number: "Greedy" is at index 3, the 3 that
                 // valuesFromTheFile() expects for that name.
                 return keys == expected && levels == QStringList{"Low", "Normal", "Aggressive", "Greedy"}
                        && editor->choices().size() == 6 && editor->choices().at(5).name == QLatin1String("Lyxclient");
             }),
             0);
}

void SettingsCoreTest::valuesFromTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("memoryLevel");
    QTest::addColumn<int>("renderMode");
    QTest::addColumn<uint>("advanceTime");

    // Each row states all three values, so entries its file leaves out are checked against their
    // defaults: 1, 0 and 5.
    QTest::newRow("names") << QByteArray("[Core Performance]\nMemoryLevel=Greedy\n[Document]\nRenderMode=BlackWhite\n")
                           << 3 << 3 << 5u;
    // A name that matches no choice counts as absent: "Huge" gives 1 and "x" gives 0.
    QTest::newRow("unknown names") << QByteArray("[Core Performance]\nMemoryLevel=Huge\n[Document]\nRenderMode=x\n")
                                   << 1 << 0 << 5u;
    // The limits of 1 and 3600 hold for values read from a file too, not just for the setter.
    QTest::newRow("time below the minimum") << QByteArray("[Core Presentation]\nSlidesAdvanceTime=0\n") << 1 << 0 << 1u;
    QTest::newRow("time above the maximum")
        << QByteArray("[Core Presentation]\nSlidesAdvanceTime=99999\n") << 1 << 0 << 3600u;
    QTest::newRow("time in range") << QByteArray("[Core Presentation]\nSlidesAdvanceTime=42\n") << 1 << 0 << 42u;
}

void SettingsCoreTest::valuesFromTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, memoryLevel);
    QFETCH(int, renderMode);
    QFETCH(uint, advanceTime);

    QVERIFY(VexaTest::writeFile(configPath(m_name), file));
    const QString name = m_name;
    QCOMPARE(inChild([&](QStringList &) {
                 SettingsCore::instance(name);
                 return SettingsCore::memoryLevel() == memoryLevel && SettingsCore::renderMode() == renderMode
                        && SettingsCore::slidesAdvanceTime() == advanceTime;
             }),
             0);
}

void SettingsCoreTest::slidesAdvanceTimeIsClamped_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<uint>("stored");
    QTest::addColumn<QString>("message");

    // QDebug quotes a QString and puts spaces between its parts, so the inner quotes belong to the
    // expected text.
    QTest::newRow("zero") << 0u << 1u << "\"setSlidesAdvanceTime: value \" 0 \" is less than the minimum value of 1\"";
    QTest::newRow("two hours")
        << 7200u << 3600u << "\"setSlidesAdvanceTime: value \" 7200 \" is greater than the maximum value of 3600\"";
    QTest::newRow("a minute") << 60u << 60u << QString();
    QTest::newRow("the maximum") << 3600u << 3600u << QString();
}

void SettingsCoreTest::slidesAdvanceTimeIsClamped()
{
    QFETCH(uint, value);
    QFETCH(uint, stored);
    QFETCH(QString, message);

    const QString name = m_name;
    QCOMPARE(inChild([&](QStringList &log) {
                 SettingsCore::instance(name);
                 // Drops whatever instance() logged, leaving the setter's messages alone to be
                 // compared.
                 log.clear();
                 SettingsCore::setSlidesAdvanceTime(value);
                 // A list holding one empty string would not equal an empty log, so no message has
                 // to mean an empty list.
                 const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message};
                 if (log != expected)
                     qWarning("messages: %s", qPrintable(log.join(QLatin1Char('|'))));
                 return SettingsCore::slidesAdvanceTime() == stored && log == expected;
             }),
             0);
}

void SettingsCoreTest::settersLeaveLockedItems()
{
    // Behind a key, [$i] locks that entry; behind a group name it locks the whole group.
    QVERIFY(VexaTest::writeFile(configPath(m_name), "[Core Presentation]\nSlidesAdvanceTime[$i]=30\nSlidesLoop=true\n"
                                                    "[Core Performance][$i]\nMemoryLevel=Low\n"));
    const QString name = m_name;
    QCOMPARE(inChild([&name](QStringList &) {
                 SettingsCore::instance(name);
                 SettingsCore::setSlidesAdvanceTime(60);
                 SettingsCore::setMemoryLevel(SettingsCore::EnumMemoryLevel::Greedy);
                 // TextHinting is not in the file, yet its locked group keeps it at the default 0.
                 // SlidesLoop has no lock and does change, which shows that the setters work at
                 // all.
                 SettingsCore::setTextHinting(1);
                 SettingsCore::setSlidesLoop(false);
                 return SettingsCore::slidesAdvanceTime() == 30 && SettingsCore::memoryLevel() == 0
                        && SettingsCore::textHinting() == 0 && !SettingsCore::slidesLoop();
             }),
             0);
}

void SettingsCoreTest::secondInstanceIsIgnored()
{
    QVERIFY(VexaTest::writeFile(configPath(m_name), "[Core General]\nChooseGenerators=true\n"));
    const QString name = m_name;
    QCOMPARE(inChild([&name](QStringList &log) {
                 SettingsCore::instance(name);
                 SettingsCore *first = SettingsCore::self();
                 log.clear();
                 SettingsCore::instance(QStringLiteral("other"));
                 // The first call wins: same object, same file name, and the value from the first
                 // file can still be read.
                 return SettingsCore::self() == first && first->config()->name() == name
                        && SettingsCore::chooseGenerators()
                        && log
                               == QStringList{
                                   QStringLiteral("SettingsCore::instance called after the first use - ignoring")};
             }),
             0);
}

void SettingsCoreTest::derivedClassBecomesTheProcessObject()
{
    // Only this second file holds a memory level, so the 2 read later can't come from the first
    // object, which gives the default 1.
    const QString component = m_name + QStringLiteral("component");
    QVERIFY(VexaTest::writeFile(configPath(component), "[Core Performance]\nMemoryLevel=Aggressive\n"));
    const QString name = m_name;
    QCOMPARE(inChild([&](QStringList &) {
                 SettingsCore::instance(name);
                 bool ok = SettingsCore::memoryLevel() == 1;
                 {
                     // Building a derived object moves self() and the static accessors over to it,
                     // although instance() has already run. The result is kept in a variable
                     // because the object is gone by the return.
                     ComponentSettings settings(component);
                     ok = ok && SettingsCore::self() == &settings && SettingsCore::memoryLevel() == 2
                          && settings.config()->name() == component;
                 }
                 return ok;
             }),
             0);
}

void SettingsCoreTest::selfBeforeInstanceIsAnError()
{
    // The body would return 0 after self(), so -1 shows that the child never got that far. The
    // handler runs without a list here and keeps the child's messages out of the test output.
    QCOMPARE(VexaTest::runInChild([] {
                 qInstallMessageHandler(collect);
                 SettingsCore::self();
                 return 0;
             }),
             -1);
}

QTEST_GUILESS_MAIN(SettingsCoreTest)
#include "settingscoretest.moc"
