/*
 * Tests VConfigSkeleton through two small derived settings classes whose items are bound to plain
 * member variables: reading the configuration fills the members and writing it takes the values
 * from them. Most tests put raw text into a fresh file, construct the settings object, which reads
 * at once, and then compare the members. Tests that write also look at the resulting file text or
 * load it into a second object. init() must run first, as it picks the file name the other slots
 * share through m_name.
 */
#include "vconfigskeleton.h"
#include "vexatest.h"

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// A small settings class as an application would derive one.
class Settings : public VConfigSkeleton
{
public:
    // The order matters: an item belongs to the group that is current when it is added, and
    // readConfig() comes last so that every item and its limits exist before the first read.
    explicit Settings(const QString &file)
        : VConfigSkeleton(file)
    {
        setCurrentGroup(QStringLiteral("General"));
        QList<ItemEnum::Choice> choices;
        for (const char *name : {"Low", "Normal", "Greedy"})
            choices.append(ItemEnum::Choice{QString::fromLatin1(name), QString(), QString()});
        // Built by hand rather than by an addItem helper, so the group is passed explicitly. The
        // value is an index into the choices, and the default 1 means "Normal".
        level = new ItemEnum(currentGroup(), QStringLiteral("Level"), levelValue, choices, 1);
        addItem(level, QStringLiteral("Level"));
        addItemBool(QStringLiteral("Flag"), flagValue, true);
        seconds = addItemUInt(QStringLiteral("Seconds"), secondsValue, 5);
        // The limits apply to values read from the file: 0 becomes 1 and 7200 becomes 3600.
        seconds->setMinValue(1);
        seconds->setMaxValue(3600);
        setCurrentGroup(QStringLiteral("Look"));
        addItemColor(QStringLiteral("Paper"), paperValue, QColor(Qt::white));
        addItemString(QStringLiteral("Command"), commandValue, QStringLiteral("run %f"));
        // The item's name and its key differ here: findItem() looks for "Count", while the file
        // holds "CountKey".
        addItemInt(QStringLiteral("Count"), countValue, -3, QStringLiteral("CountKey"));
        readConfig();
    }

    ItemEnum *level;
    ItemUInt *seconds;
    // The initial values of these members all differ from the item defaults, so a test that sees a
    // default knows the read has assigned it.
    int levelValue = 0;
    bool flagValue = false;
    quint32 secondsValue = 0;
    QColor paperValue;
    QString commandValue;
    int countValue = 0;
};

// Settings holding lists.
class ListSettings : public VConfigSkeleton
{
public:
    explicit ListSettings(const QString &file)
        : VConfigSkeleton(file)
    {
        setCurrentGroup(QStringLiteral("Lists"));
        addItemStringList(QStringLiteral("Names"), names, {QStringLiteral("a"), QStringLiteral("b")});
        // Without a default given, the list is expected to be empty when the file has no such key.
        addItemIntList(QStringLiteral("Sizes"), sizes);
        readConfig();
    }

    QStringList names;
    QList<int> sizes;
};
}

// Qt Test calls init() before each test function and each data row, so no test sees a file left by
// another one.
class VConfigSkeletonTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void defaultsWithoutFile();
    void readsFile_data();
    void readsFile();
    void writeKeepsNamesAndDropsDefaults();
    void immutableItems();
    void itemsAndNames();
    void lists();
    void useDefaults();
    void writeFailureKeepsValues();

private:
    QString userFile() const;
    QString m_name;
};

QString VConfigSkeletonTest::userFile() const
{
    // Has to name the same file the skeleton opens for the bare name m_name, so XDG_CONFIG_HOME
    // must be set before the tests run.
    return QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QLatin1Char('/') + m_name;
}

void VConfigSkeletonTest::init()
{
    // Static, so the number keeps growing over the whole run: vconfigskeletontest1rc,
    // vconfigskeletontest2rc and so on.
    static int counter = 0;
    m_name = QStringLiteral("vconfigskeletontest%1rc").arg(++counter);
}

void VConfigSkeletonTest::defaultsWithoutFile()
{
    Settings settings(m_name);
    QCOMPARE(settings.levelValue, 1);
    QCOMPARE(settings.flagValue, true);
    QCOMPARE(settings.secondsValue, 5u);
    QCOMPARE(settings.paperValue, QColor(Qt::white));
    QCOMPARE(settings.commandValue, QStringLiteral("run %f"));
    QCOMPARE(settings.countValue, -3);
    settings.readConfig();
    QCOMPARE(settings.levelValue, 1);
    // Reading twice must not create the file; only writing may.
    QVERIFY(!QFile::exists(userFile()));
}

void VConfigSkeletonTest::readsFile_data()
{
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<int>("level");
    QTest::addColumn<uint>("seconds");

    QTest::newRow("choice by name") << QByteArray("Level=Greedy\nSeconds=60\n") << 2 << 60u;
    QTest::newRow("name in other case") << QByteArray("Level=low\n") << 0 << 5u;
    // A number is accepted as the index of a choice, so 2 means "Greedy". An unknown name or an
    // index past the last choice gives the default 1.
    QTest::newRow("choice by number") << QByteArray("Level=2\n") << 2 << 5u;
    QTest::newRow("unknown name") << QByteArray("Level=Huge\n") << 1 << 5u;
    QTest::newRow("number past the choices") << QByteArray("Level=7\n") << 1 << 5u;
    QTest::newRow("below the minimum") << QByteArray("Seconds=0\n") << 1 << 1u;
    QTest::newRow("above the maximum") << QByteArray("Seconds=7200\n") << 1 << 3600u;
    // A negative number must not wrap around to a huge unsigned value, which would end at 3600; it
    // is raised to the minimum 1.
    QTest::newRow("negative") << QByteArray("Seconds=-4\n") << 1 << 1u;
    // Too large for 32 bits, yet still treated as a number above the maximum, unlike text that is
    // no number, which gives the default 5.
    QTest::newRow("past the type") << QByteArray("Seconds=99999999999999\n") << 1 << 3600u;
    QTest::newRow("no number") << QByteArray("Seconds=abc\n") << 1 << 5u;
}

void VConfigSkeletonTest::readsFile()
{
    QFETCH(QByteArray, general);
    QFETCH(int, level);
    QFETCH(uint, seconds);

    // The Look group is the same for each row, showing that a bad value in General does not
    // disturb the items after it.
    QVERIFY(VexaTest::writeFile(userFile(), "[General]\n" + general + "[Look]\nPaper=10,20,30\nCountKey=9\n"));
    Settings settings(m_name);
    QCOMPARE(settings.levelValue, level);
    QCOMPARE(settings.secondsValue, quint32(seconds));
    QCOMPARE(settings.paperValue, QColor(10, 20, 30));
    QCOMPARE(settings.countValue, 9);
}

void VConfigSkeletonTest::writeKeepsNamesAndDropsDefaults()
{
    QVERIFY(VexaTest::writeFile(userFile(), "[General]\nFlag=false\n[Other]\nkept=1\n"));
    Settings settings(m_name);
    QCOMPARE(settings.flagValue, false);
    // Created after the constructor's read, so it counts only what the write emits: one signal for
    // three changed values.
    QSignalSpy changed(&settings, &VConfigSkeleton::configChanged);
    settings.levelValue = 2;
    settings.flagValue = true; // the default again
    settings.commandValue = QStringLiteral("other");
    settings.writeConfig();
    QCOMPARE(changed.count(), 1);

    const QByteArray text = VexaTest::readFile(userFile());
    QVERIFY2(text.contains("Level=Greedy"), text.constData());
    // A value equal to its default is removed from the file, so the old "Flag=false" line has to
    // vanish instead of turning into "Flag=true".
    QVERIFY2(!text.contains("Flag="), text.constData());
    // Entries that no item describes, such as the group Other, survive a write.
    QVERIFY2(text.contains("Command=other") && text.contains("kept=1"), text.constData());
    QVERIFY2(!text.contains("Seconds"), text.constData());

    Settings again(m_name);
    QCOMPARE(again.levelValue, 2);
    QCOMPARE(again.flagValue, true);
    QCOMPARE(again.commandValue, QStringLiteral("other"));

    settings.setDefaults();
    QCOMPARE(settings.levelValue, 1);
    QCOMPARE(settings.commandValue, QStringLiteral("run %f"));
}

void VConfigSkeletonTest::immutableItems()
{
    // The [$i] mark locks this one key; Seconds in the same group stays changeable.
    QVERIFY(VexaTest::writeFile(userFile(), "[General]\nLevel[$i]=Low\nSeconds=30\n"));
    Settings settings(m_name);
    QVERIFY(settings.isImmutable(QStringLiteral("Level")));
    QVERIFY(settings.level->isImmutable());
    QVERIFY(!settings.isImmutable(QStringLiteral("Seconds")));
    QVERIFY(!settings.isImmutable(QStringLiteral("NoSuchItem")));
    QCOMPARE(settings.levelValue, 0);

    settings.setDefaults();
    // Defaults skip a locked item: Level stays at 0, "Low", from the file, while Seconds goes from
    // 30 back to 5.
    QCOMPARE(settings.levelValue, 0);
    QCOMPARE(settings.secondsValue, 5u);

    // The member is a plain int, so nothing stops the assignment. The write discards it and puts
    // the file's value back into the member.
    settings.levelValue = 2;
    settings.writeConfig();
    QCOMPARE(settings.levelValue, 0);
    const QByteArray written = VexaTest::readFile(userFile());
    QVERIFY2(written.contains("Level[$i]=Low"), written.constData());
}

void VConfigSkeletonTest::itemsAndNames()
{
    Settings settings(m_name);
    QStringList names;
    // items() is expected in the order of adding. The list is built from keys, not names, so Count
    // shows up as CountKey.
    for (const VConfigSkeletonItem *item : settings.items())
        names.append(item->group() + QLatin1Char('/') + item->key());
    QCOMPARE(names, (QStringList{QStringLiteral("General/Level"), QStringLiteral("General/Flag"),
                                 QStringLiteral("General/Seconds"), QStringLiteral("Look/Paper"),
                                 QStringLiteral("Look/Command"), QStringLiteral("Look/CountKey")}));
    QVERIFY(settings.findItem(QStringLiteral("Count")));
    QCOMPARE(settings.findItem(QStringLiteral("Count"))->key(), QStringLiteral("CountKey"));
    QCOMPARE(settings.seconds->minValue(), QVariant(1u));
    QCOMPARE(settings.seconds->maxValue(), QVariant(3600u));
    QCOMPARE(settings.level->choices().size(), 3);
}

void VConfigSkeletonTest::lists()
{
    ListSettings settings(m_name);
    QCOMPARE(settings.names, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(settings.sizes, QList<int>());
    // The comma inside the first element must not be taken for a separator: two elements go in and
    // two must come back.
    settings.names = QStringList{QStringLiteral("x,y"), QStringLiteral("z")};
    settings.sizes = QList<int>{120, -4, 600};
    QVERIFY(settings.writeConfig());

    ListSettings again(m_name);
    QCOMPARE(again.names, (QStringList{QStringLiteral("x,y"), QStringLiteral("z")}));
    QCOMPARE(again.sizes, (QList<int>{120, -4, 600}));
    QCOMPARE(again.findItem(QStringLiteral("Sizes"))->property().value<QList<int>>(), (QList<int>{120, -4, 600}));

    // Back at the defaults, the keys leave the file.
    again.setDefaults();
    QVERIFY(again.writeConfig());
    const QByteArray text = VexaTest::readFile(userFile());
    QVERIFY2(!text.contains("Names") && !text.contains("Sizes"), text.constData());
}

void VConfigSkeletonTest::useDefaults()
{
    QVERIFY(VexaTest::writeFile(userFile(), "[General]\nLevel=Greedy\nSeconds=30\n[Look]\nCommand=edit\n"));
    Settings settings(m_name);
    // useDefaults() returns the state that was in force before the call, so both first calls give
    // false and the later two give true.
    QVERIFY(!settings.useDefaults(false));
    QVERIFY(!settings.useDefaults(true));
    QCOMPARE(settings.levelValue, 1);
    QCOMPARE(settings.secondsValue, 5u);
    QCOMPARE(settings.commandValue, QStringLiteral("run %f"));
    // A second call with true changes nothing.
    QVERIFY(settings.useDefaults(true));
    QCOMPARE(settings.levelValue, 1);
    QVERIFY(settings.useDefaults(false));
    // Switching back restores the values that were loaded before, 2, 30 and "edit", so the
    // defaults were only laid over them.
    QCOMPARE(settings.levelValue, 2);
    QCOMPARE(settings.secondsValue, 30u);
    QCOMPARE(settings.commandValue, QStringLiteral("edit"));
}

void VConfigSkeletonTest::writeFailureKeepsValues()
{
    // The file's folder cannot be written.
    const QString folder = QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/locked-") + m_name;
    const QString file = folder + QStringLiteral("/settingsrc");
    QVERIFY(VexaTest::writeFile(file, "[General]\nSeconds=30\n"));
    // Both the file and its folder are locked, so neither writing in place nor putting a new file
    // in its place can work.
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Reports by number instead of QVERIFY, so the final comparison shows which step failed: 2 for
    // the permissions setup, 3 for a write that claimed success, 4 for lost values or a wrong
    // signal count.
    const int result = VexaTest::runInChild([&file] {
        if (!VexaTest::dropPermissionOverrides())
            return 2;
        Settings settings(file);
        QSignalSpy changed(&settings, &VConfigSkeleton::configChanged);
        settings.secondsValue = 60;
        settings.commandValue = QStringLiteral("other");
        if (settings.writeConfig())
            return 3;
        // Nothing was read back over the new values.
        if (settings.secondsValue != 60 || settings.commandValue != QLatin1String("other") || changed.count() != 1)
            return 4;
        return 0;
    });
    // Unlocked before the result is compared, since a failing QCOMPARE leaves the function and
    // would leave the folder locked.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(result, 0);
    // The failed write must leave the old content whole, neither emptied nor partly replaced.
    QCOMPARE(VexaTest::readFile(file), QByteArray("[General]\nSeconds=30\n"));
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    VConfigSkeletonTest test;
    // qExec() returns the number of failed tests, so the exit code is 0 only when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "vconfigskeletontest.moc"
