// The settings base (batches), the part-wide settings and the document
// settings: keys, defaults, the global/per-document pattern, notification,
// reading and writing groups.

#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"

#include "vexatest.h"

#include <vcharsets.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vlocale.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <functional>

namespace
{
// Drives the settings classes through a shared table that holds, for each document setting, its
// key, default, another accepted value and accessor lambdas, so one test body can run over all of
// them. A test typically fills the global configuration, lets the first use of the editor object
// read it, then attaches a settings object to a document and compares values and configChanged
// counts. The configuration and the editor object are process-wide state, so they are emptied or
// released around every test. Groups must be written before the editor object is first requested.
// Further tests write groups to files in a temporary directory and read them back, once with
// Python's configparser.
const QString DocumentGroup = QStringLiteral("Zazod Document Defaults");
const QString PartGroup = QStringLiteral("Zazod Part Defaults");

// One key of "Zazod Document Defaults" with its getter and setter.
struct Key {
    // The name serves both as the configuration key and as the row name in the data-driven tests,
    // so it must be unique: documentKey returns the first match.
    QString name;
    QVariant defaultValue;
    QVariant otherValue; // a valid value that differs from the default
    QString writtenDefault; // the default as the file holds it
    std::function<QVariant(const ZazodDocumentConfig &)> get;
    std::function<void(ZazodDocumentConfig &, const QVariant &)> set;
};

// The getter's result is cast to int before it is wrapped, so unsigned and enum-like getters give
// the same QVariant type as the expected values. Without the cast, comparing values from different
// getters would depend on their return types. The written form is the plain decimal number, for
// example "8" for a default of 8.
#define INT_KEY(name, def, other, getter, setter)                                                                      \
    Key                                                                                                                \
    {                                                                                                                  \
        QStringLiteral(name), QVariant(int(def)), QVariant(int(other)), QString::number(def),                          \
            [](const ZazodDocumentConfig &c) { return QVariant(int(c.getter())); },                                    \
            [](ZazodDocumentConfig &c, const QVariant &v) { c.setter(v.toInt()); }                                     \
    }
// Differs from INT_KEY only in the setter call, which converts to uint explicitly. The table still
// holds int values, so the comparisons work the same way for both kinds.
#define UINT_KEY(name, def, other, getter, setter)                                                                     \
    Key                                                                                                                \
    {                                                                                                                  \
        QStringLiteral(name), QVariant(int(def)), QVariant(int(other)), QString::number(def),                          \
            [](const ZazodDocumentConfig &c) { return QVariant(int(c.getter())); },                                    \
            [](ZazodDocumentConfig &c, const QVariant &v) { c.setter(uint(v.toInt())); }                               \
    }
// The other value is the negated default, so it can't be given by mistake as the same value. For a
// default of true the entry holds true, false and the text "true": booleans are expected in the
// file as words, not as 1 or 0.
#define BOOL_KEY(name, def, getter, setter)                                                                            \
    Key                                                                                                                \
    {                                                                                                                  \
        QStringLiteral(name), QVariant(bool(def)), QVariant(!bool(def)),                                               \
            (def) ? QStringLiteral("true") : QStringLiteral("false"),                                                  \
            [](const ZazodDocumentConfig &c) { return QVariant(c.getter()); },                                         \
            [](ZazodDocumentConfig &c, const QVariant &v) { c.setter(v.toBool()); }                                    \
    }
// Both values go through QStringLiteral, which takes string literals only, so a default that is
// known only at run time needs an entry written out by hand, as "Encoding" has.
#define STRING_KEY(name, def, other, getter, setter)                                                                   \
    Key                                                                                                                \
    {                                                                                                                  \
        QStringLiteral(name), QVariant(QStringLiteral(def)), QVariant(QStringLiteral(other)), QStringLiteral(def),     \
            [](const ZazodDocumentConfig &c) { return QVariant(c.getter()); },                                         \
            [](ZazodDocumentConfig &c, const QVariant &v) { c.setter(v.toString()); }                                  \
    }

// In the order in which the group is read and written.
const QList<Key> &documentKeys()
{
    // Built once on first use and kept until the program ends, so references to its entries stay
    // valid. "Encoding" has an invalid QVariant as its default because the real one depends on the
    // locale; tests that need it must put localeEncoding() in its place. A new setting added here
    // is picked up by the tests that loop over the table, but the literal count of 30 in two tests
    // has to be raised as well.
    static const QList<Key> keys = {
        INT_KEY("Tab Width", 8, 4, tabWidth, setTabWidth),
        INT_KEY("Indentation Width", 2, 4, indentationWidth, setIndentationWidth),
        STRING_KEY("Indentation Mode", "normal", "cstyle", indentationMode, setIndentationMode),
        UINT_KEY("Tab Handling", 2, 1, tabHandling, setTabHandling),
        BOOL_KEY("Word Wrap", false, wordWrap, setWordWrap),
        INT_KEY("Word Wrap Column", 80, 72, wordWrapAt, setWordWrapAt),
        BOOL_KEY("PageUp/PageDown Moves Cursor", false, pageUpDownMovesCursor, setPageUpDownMovesCursor),
        BOOL_KEY("Smart Home", true, smartHome, setSmartHome),
        BOOL_KEY("Show Tabs", true, showTabs, setShowTabs),
        BOOL_KEY("Indent On Tab", true, tabIndentsEnabled, setTabIndents),
        BOOL_KEY("Keep Extra Spaces", false, keepExtraSpaces, setKeepExtraSpaces),
        BOOL_KEY("Indent On Text Paste", false, indentPastedText, setIndentPastedText),
        BOOL_KEY("Indent On Backspace", false, backspaceIndents, setBackspaceIndents),
        BOOL_KEY("Show Spaces", false, showSpaces, setShowSpaces),
        BOOL_KEY("ReplaceTabsDyn", false, replaceTabsDyn, setReplaceTabsDyn),
        INT_KEY("Remove Spaces", 0, 1, removeSpaces, setRemoveSpaces),
        BOOL_KEY("Newline At EOF", false, newLineAtEof, setNewLineAtEof),
        BOOL_KEY("Overwrite Mode", false, ovr, setOvr),
        Key{QStringLiteral("Encoding"), QVariant(), QVariant(QStringLiteral("ISO-8859-15")), QString(),
            [](const ZazodDocumentConfig &c) { return QVariant(c.encoding()); },
            [](ZazodDocumentConfig &c, const QVariant &v) { c.setEncoding(v.toString()); }},
        INT_KEY("End of Line", 0, 1, eol, setEol),
        BOOL_KEY("Allow End of Line Detection", true, allowEolDetection, setAllowEolDetection),
        BOOL_KEY("BOM", false, bom, setBom),
        BOOL_KEY("Allow Simple Mode", true, allowSimpleMode, setAllowSimpleMode),
        UINT_KEY("Backup Flags", 0, 3, backupFlags, setBackupFlags),
        INT_KEY("Search Dir Config Depth", 9, -1, searchDirConfigDepth, setSearchDirConfigDepth),
        STRING_KEY("Backup Prefix", "", "bak/", backupPrefix, setBackupPrefix),
        STRING_KEY("Backup Suffix", "~", ".bak", backupSuffix, setBackupSuffix),
        BOOL_KEY("No sync", false, swapFileNoSync, setSwapFileNoSync),
        BOOL_KEY("On-The-Fly Spellcheck", false, onTheFlySpellCheck, setOnTheFlySpellCheck),
        INT_KEY("Line Length Limit", 4096, 1024, lineLengthLimit, setLineLengthLimit),
    };
    return keys;
}

const Key &documentKey(const QString &name)
{
    // A linear search is enough for this small table and keeps it in one list, whose order also
    // matters to its readers.
    for (const Key &key : documentKeys()) {
        if (key.name == name)
            return key;
    }
    // Ends the program on a mistyped name, so a test can't run against the wrong setting. The
    // return after it is not reached and only gives the function a value on every path.
    qFatal("no key %s", qPrintable(name));
    return documentKeys().first();
}

// The name the locale's codec has, which an empty "Encoding" stands for.
QString localeEncoding()
{
    // Computed at run time, so the expected default matches whatever locale the tests run under.
    return QString::fromLatin1(VGlobal::locale()->codecForEncoding()->name());
}

// A settings object that only counts its notifications.
class CountingConfig : public ZazodConfig
{
public:
    // This is the hook the base class calls when a notification is due; counting here makes
    // batching testable without a document or an editor object.
    void updateConfig() override { ++updates; }
    int updates = 0;
};

// Reads the raw text rather than going through VConfig, so it shows what really reached the disk.
// Keys come back in file order and a repeated key would appear twice. From "Tab Width=8" it takes
// "Tab Width", the part before the first equals sign, so an equals sign inside a value does no
// harm.
QStringList keysInFile(const QString &file, const QString &group)
{
    QStringList keys;
    const QList<QByteArray> lines = VexaTest::readFile(file).split('\n');
    bool inGroup = false;
    for (const QByteArray &raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // The whole header must match, so a group whose name merely begins with the wanted one
            // is not taken. Each header also ends the previous group, since the flag is assigned
            // anew every time.
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        if (inGroup && line.contains(QLatin1Char('=')))
            keys.append(line.section(QLatin1Char('='), 0, 0));
    }
    return keys;
}
}

// Qt Test runs each private slot as a test and calls the slot with the same name plus _data once
// beforehand to get its rows. init and cleanup run around each row, not around the _data call, so
// a _data function must not create the editor object: the check in init would then fail.
class ZazodConfigTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void batches_data();
    void batches();
    void setterBatchesAndNotifies();

    void partDefaults_data();
    void partDefaults();
    void setFallbackEncoding_data();
    void setFallbackEncoding();

    void documentDefaults_data();
    void documentDefaults();
    void perDocumentFollowsGlobal_data();
    void perDocumentFollowsGlobal();
    void equalValueNotifiesNobody_data();
    void equalValueNotifiesNobody();
    void refusedValues_data();
    void refusedValues();
    void refusedValueInGroupKeepsInitial_data();
    void refusedValueInGroupKeepsInitial();
    void tabHandlingIsGlobal();
    void globalNotifiesEveryDocument();
    void setEncoding_data();
    void setEncoding();
    void emptyEncodingPinsGlobalName();
    void globalEncodingIsEditorDefault();
    void codecFallsBack_data();
    void codecFallsBack();
    void onTheFlySpellCheckFollowsPlatform();
    void removeSpacesKeepsTwoBits();
    void eolString_data();
    void eolString();
    void readGroup_data();
    void readGroup();
    void standAloneInstance();
    void globalInstanceWithoutEditorObject();
    void writeGroupInTableOrder();
    void writtenGroupsReadByConfigParser();

private:
    // The first call in a test builds the editor object, and with it the global settings are read
    // from the configuration. Whatever a test stores in the document group must therefore be
    // written before this is called. Later calls return the same instance.
    ZazodDocumentConfig *global() { return ZazodGlobal::self()->documentConfig(); }
    // Shared by all tests of one run, so each test uses a file name of its own. Tests that examine
    // the complete contents of a file remove it first.
    QTemporaryDir m_dir;
};

void ZazodConfigTest::init()
{
    // Every test starts from an empty configuration and a fresh editor object.
    VConfigGroup(VGlobal::config(), DocumentGroup).deleteGroup();
    VConfigGroup(VGlobal::config(), PartGroup).deleteGroup();
    // The platform's spelling group is cleared too, because the spell check test writes to it and
    // the global settings take their answer from there.
    VConfigGroup(VGlobal::config(), QStringLiteral("Spelling")).deleteGroup();
    // Settings are read when the editor object is built, so one left over from an earlier test
    // would keep its old values and ignore the groups just emptied.
    QVERIFY(!ZazodGlobal::exists());
}

void ZazodConfigTest::cleanup()
{
    // Releases one reference at a time until the object is gone, so a test need not balance the
    // references it caused, even when a failed check makes it return early.
    while (ZazodGlobal::exists())
        ZazodGlobal::releaseReference();
    // Both global pointers must be cleared together with the editor object; otherwise the next
    // test would start with pointers to destroyed settings.
    QVERIFY(!ZazodDocumentConfig::global());
    QVERIFY(!ZazodGlobalConfig::global());
}

void ZazodConfigTest::batches_data()
{
    // "(" configStart, ")" configEnd; expected notifications after each step.
    QTest::addColumn<QString>("steps");
    // The digit at each position is the total number of notifications after the step at the same
    // position, so both strings need the same length and a total can't pass 9. For "())(" the
    // depth goes 1, 0, stays 0 at the extra end, then 1, and the totals are 0, 1, 1, 1. An extra
    // end must not push the depth below zero, or the next batch would never notify.
    QTest::addColumn<QString>("updates");

    QTest::newRow("one batch") << QStringLiteral("()") << QStringLiteral("01");
    QTest::newRow("nested batches notify at the outermost end") << QStringLiteral("(())") << QStringLiteral("0001");
    QTest::newRow("end without a batch does nothing") << QStringLiteral(")") << QStringLiteral("0");
    QTest::newRow("extra ends after a batch") << QStringLiteral("())(") << QStringLiteral("0111");
    QTest::newRow("two batches in a row") << QStringLiteral("()()") << QStringLiteral("0112");
    QTest::newRow("unclosed batch") << QStringLiteral("(()") << QStringLiteral("000");
}

void ZazodConfigTest::batches()
{
    QFETCH(QString, steps);
    QFETCH(QString, updates);

    CountingConfig config;
    for (int i = 0; i < steps.size(); ++i) {
        if (steps.at(i) == QLatin1Char('('))
            config.configStart();
        else
            config.configEnd();
        // Checked after every step and not just at the end, so a notification that comes too early
        // is caught even if the final total is right.
        QVERIFY2(config.updates == updates.at(i).digitValue(),
                 qPrintable(QStringLiteral("after step %1: %2 notifications, expected %3")
                                .arg(i)
                                .arg(config.updates)
                                .arg(updates.at(i))));
    }
}

void ZazodConfigTest::setterBatchesAndNotifies()
{
    // Building the editor object up front keeps its construction, and any setting it reads, out of
    // the part watched by the spy.
    ZazodGlobal::self();
    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    QSignalSpy changed(&document, &ZazodDocument::configChanged);

    // Two levels are open while the setters run. Each setter opens and closes a batch of its own,
    // so the depth goes from 2 to 3 and back to 2 and nothing is sent. The second configEnd
    // reaches zero and sends one signal for all five changes; the third finds no open batch and
    // does nothing.
    config.configStart();
    config.configStart();
    config.setTabWidth(3);
    config.setIndentationWidth(5);
    config.setWordWrap(true);
    config.setBackupSuffix(QStringLiteral(".old"));
    config.setEol(2);
    config.configEnd();
    QCOMPARE(changed.count(), 0);
    config.configEnd();
    QCOMPARE(changed.count(), 1);
    config.configEnd();
    QCOMPARE(changed.count(), 1);

    // Outside a batch each setter notifies at once.
    config.setTabWidth(6);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(config.tabWidth(), 6);
}

void ZazodConfigTest::partDefaults_data()
{
    // A null text means the key is left out of the group, which is different from storing an empty
    // one. The last two columns are separate because the stored name and the codec in use can
    // differ.
    QTest::addColumn<QString>("proberText");
    QTest::addColumn<QString>("fallbackText");
    QTest::addColumn<int>("proberType");
    QTest::addColumn<QString>("fallbackEncoding");
    QTest::addColumn<QString>("fallbackCodec");

    QTest::newRow("empty group") << QString() << QString() << 1 << QStringLiteral("ISO-8859-15")
                                 << QStringLiteral("ISO-8859-15");
    QTest::newRow("stored values") << QStringLiteral("7") << QStringLiteral("KOI8-R") << 7 << QStringLiteral("KOI8-R")
                                   << QStringLiteral("KOI8-R");
    QTest::newRow("spelled differently") << QStringLiteral("0") << QStringLiteral("latin1") << 0
                                         << QStringLiteral("ISO-8859-1") << QStringLiteral("ISO-8859-1");
    // An unknown name is dropped and the stored name stays empty, yet the codec still falls back
    // to ISO-8859-15. Callers that need a usable codec must therefore ask for the codec and not
    // look it up by the name.
    QTest::newRow("unknown name stays empty")
        << QString() << QStringLiteral("no-such-encoding") << 1 << QString() << QStringLiteral("ISO-8859-15");
    // Text that isn't a number makes the read return its default, 1, just as if the key were
    // absent.
    QTest::newRow("prober type unreadable")
        << QStringLiteral("many") << QString() << 1 << QStringLiteral("ISO-8859-15") << QStringLiteral("ISO-8859-15");
}

void ZazodConfigTest::partDefaults()
{
    QFETCH(QString, proberText);
    QFETCH(QString, fallbackText);
    QFETCH(int, proberType);
    QFETCH(QString, fallbackEncoding);
    QFETCH(QString, fallbackCodec);

    // These entries have to be in place before ZazodGlobal::self() below builds the settings that
    // read them.
    VConfigGroup group(VGlobal::config(), PartGroup);
    if (!proberText.isNull())
        group.writeEntry("Encoding Prober Type", proberText);
    if (!fallbackText.isNull())
        group.writeEntry("Fallback Encoding", fallbackText);

    ZazodGlobalConfig *config = ZazodGlobal::self()->globalConfig();
    QCOMPARE(ZazodGlobalConfig::global(), config);
    QCOMPARE(int(config->proberType()), proberType);
    QCOMPARE(config->fallbackEncoding(), fallbackEncoding);
    QVERIFY(config->fallbackCodec());
    QCOMPARE(QString::fromLatin1(config->fallbackCodec()->name()), fallbackCodec);

    // What is written is what is stored.
    VConfig out(m_dir.filePath(QStringLiteral("partrc")), VConfig::SimpleConfig);
    VConfigGroup written(&out, PartGroup);
    config->writeConfig(written);
    // The fallbacks -1 and "unset" occur in no row, so a key that was not written can't pass as a
    // correct value. This matters most for the unknown name, where an empty string is expected and
    // the key must still be there.
    QCOMPARE(written.readEntry("Encoding Prober Type", -1), proberType);
    QCOMPARE(written.readEntry("Fallback Encoding", QStringLiteral("unset")), fallbackEncoding);
}

void ZazodConfigTest::setFallbackEncoding_data()
{
    QTest::addColumn<QString>("stored"); // in the group before construction
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");

    // The unknown stored name is refused at construction, so no name is held when the empty one is
    // set. Setting an empty name then succeeds and fills in ISO-8859-15, both as name and as
    // codec.
    QTest::newRow("empty while none stored")
        << QStringLiteral("no-such") << QString() << true << QStringLiteral("ISO-8859-15");
    QTest::newRow("empty keeps the stored one")
        << QStringLiteral("KOI8-R") << QString() << true << QStringLiteral("KOI8-R");
    QTest::newRow("known name as the codec spells it")
        << QString() << QStringLiteral("utf8") << true << QStringLiteral("UTF-8");
    // The codec name is picked out of a descriptive text, and only that name is kept.
    QTest::newRow("descriptive name") << QString() << QStringLiteral("Cyrillic ( KOI8-R )") << true
                                      << QStringLiteral("KOI8-R");
    // A failed call reports false and leaves the earlier name and codec as they were.
    QTest::newRow("unknown name") << QStringLiteral("KOI8-R") << QStringLiteral("klingon-8") << false
                                  << QStringLiteral("KOI8-R");
}

void ZazodConfigTest::setFallbackEncoding()
{
    QFETCH(QString, stored);
    QFETCH(QString, name);
    QFETCH(bool, result);
    QFETCH(QString, after);

    if (!stored.isNull())
        VConfigGroup(VGlobal::config(), PartGroup).writeEntry("Fallback Encoding", stored);
    ZazodGlobalConfig *config = ZazodGlobal::self()->globalConfig();
    QCOMPARE(config->setFallbackEncoding(name), result);
    QCOMPARE(config->fallbackEncoding(), after);
    // Name and codec must agree after each call, whether it succeeded or not.
    QCOMPARE(QString::fromLatin1(config->fallbackCodec()->name()), after);
}

void ZazodConfigTest::documentDefaults_data()
{
    QTest::addColumn<QString>("key");
    // Only the name travels through Qt's data table; the test looks up the entry again, so Key
    // with its function members need not be known to the meta-type system.
    for (const Key &key : documentKeys())
        QTest::newRow(qPrintable(key.name)) << key.name;
}

void ZazodConfigTest::documentDefaults()
{
    QFETCH(QString, key);
    const Key &k = documentKey(key);
    QCOMPARE(ZazodDocumentConfig::global(), global());
    QVERIFY(global()->isGlobal());
    // The empty group makes the read fall back to the locale's encoding, which the table can't
    // hold as a constant.
    const QVariant expected = k.name == QLatin1String("Encoding") ? QVariant(localeEncoding()) : k.defaultValue;
    QCOMPARE(k.get(*global()), expected);
}

void ZazodConfigTest::perDocumentFollowsGlobal_data()
{
    documentDefaults_data();
}

void ZazodConfigTest::perDocumentFollowsGlobal()
{
    QFETCH(QString, key);
    const Key &k = documentKey(key);
    ZazodDocumentConfig *globalConfig = global();
    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    QVERIFY(!config.isGlobal());
    QCOMPARE(k.get(config), k.get(*globalConfig));
    // The global getter for this key ignores what is stored in it, so setting the global instance
    // would not change the answer and the steps below could not hold.
    if (k.name == QLatin1String("On-The-Fly Spellcheck"))
        return; // the global answer comes from the platform's setting, below

    // Follows a later change of the global instance.
    k.set(*global(), k.otherValue);
    QCOMPARE(k.get(*global()), k.otherValue);
    QCOMPARE(k.get(config), k.otherValue);

    if (k.name == QLatin1String("Tab Handling"))
        return; // no value of its own

    // Once it stores the global's value it no longer follows.
    const QVariant globalValue = k.get(*global());
    k.set(config, globalValue);
    // "Encoding" has no usable default in the table, so another known name is used; it has to
    // differ from ISO-8859-15, the value the document now holds.
    const QVariant back = k.name == QLatin1String("Encoding") ? QVariant(QStringLiteral("KOI8-R")) : k.defaultValue;
    k.set(*global(), back);
    QCOMPARE(k.get(*global()), back);
    QCOMPARE(k.get(config), globalValue);
}

void ZazodConfigTest::equalValueNotifiesNobody_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("notificationsForRepeat");
    for (const Key &key : documentKeys()) {
        int repeat = 0;
        // No equality test for these two.
        if (key.name == QLatin1String("Tab Handling") || key.name == QLatin1String("Encoding"))
            repeat = 1;
        QTest::newRow(qPrintable(key.name)) << key.name << repeat;
    }
}

void ZazodConfigTest::equalValueNotifiesNobody()
{
    global();
    QFETCH(QString, key);
    QFETCH(int, notificationsForRepeat);
    const Key &k = documentKey(key);

    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    QSignalSpy changed(&document, &ZazodDocument::configChanged);
    // The first call stores a value in settings that had none and notifies once. The repeat finds
    // an equal value and stays silent, except for the two keys whose setters notify on each
    // accepted call.
    k.set(config, k.otherValue);
    QCOMPARE(changed.count(), 1);
    k.set(config, k.otherValue);
    QCOMPARE(changed.count(), 1 + notificationsForRepeat);
}

void ZazodConfigTest::refusedValues_data()
{
    // The setters return nothing for these keys, so a refusal shows only in the unchanged value
    // and the missing signal. Zero, negative numbers and numbers that are too large are covered,
    // including both ends of the 32-bit range.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("tab width 0") << QStringLiteral("Tab Width") << 0;
    QTest::newRow("tab width -3") << QStringLiteral("Tab Width") << -3;
    QTest::newRow("indentation width 0") << QStringLiteral("Indentation Width") << 0;
    QTest::newRow("word wrap column 0") << QStringLiteral("Word Wrap Column") << 0;
    QTest::newRow("word wrap column -80") << QStringLiteral("Word Wrap Column") << -80;
    // A Tab key press builds a string of tab-width spaces.
    QTest::newRow("tab width 201") << QStringLiteral("Tab Width") << 201;
    QTest::newRow("tab width largest 32-bit") << QStringLiteral("Tab Width") << 2147483647;
    // Written as a subtraction because 2147483648 doesn't fit an int, so the smallest value can't
    // be formed by negating a plain int literal.
    QTest::newRow("tab width smallest 32-bit") << QStringLiteral("Tab Width") << int(-2147483647 - 1);
    QTest::newRow("indentation width 201") << QStringLiteral("Indentation Width") << 201;
    QTest::newRow("indentation width 100000000") << QStringLiteral("Indentation Width") << 100000000;
    QTest::newRow("word wrap column 4097") << QStringLiteral("Word Wrap Column") << 4097;
    QTest::newRow("word wrap column largest 32-bit") << QStringLiteral("Word Wrap Column") << 2147483647;
}

void ZazodConfigTest::refusedValues()
{
    global();
    QFETCH(QString, key);
    QFETCH(int, value);
    const Key &k = documentKey(key);

    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    QSignalSpy changed(&document, &ZazodDocument::configChanged);
    // This is the inherited value, so comparing with it alone can't tell whether the refused call
    // marked the setting as set. The change of the global instance further down settles that: a
    // setting wrongly marked as set would no longer follow.
    const QVariant before = k.get(config);
    k.set(config, value);
    QCOMPARE(k.get(config), before);
    QCOMPARE(changed.count(), 0);
    // Still unset: it follows the global instance.
    k.set(*global(), k.otherValue);
    QCOMPARE(k.get(config), k.otherValue);

    // By now the global instance holds the other value, not the default, which also shows that a
    // refusal keeps the current value and does not reset it.
    const QVariant globalBefore = k.get(*global());
    k.set(*global(), value);
    QCOMPARE(k.get(*global()), globalBefore);
}

void ZazodConfigTest::refusedValueInGroupKeepsInitial_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // The expected values are the initial ones: 8, 2 and 80. Text such as "wide" can't be
    // converted and yields the default, while "2147483647" converts properly and is then refused
    // for its range; both end at 8.
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("Tab Width 0") << QStringLiteral("Tab Width") << QStringLiteral("0") << QVariant(8);
    QTest::newRow("Indentation Width -1") << QStringLiteral("Indentation Width") << QStringLiteral("-1") << QVariant(2);
    QTest::newRow("Word Wrap Column 0") << QStringLiteral("Word Wrap Column") << QStringLiteral("0") << QVariant(80);
    // An unknown name leaves the encoding empty, unlike a missing key, which is read as the
    // locale's name.
    QTest::newRow("unknown Encoding") << QStringLiteral("Encoding") << QStringLiteral("klingon-8")
                                      << QVariant(QString());
    QTest::newRow("Tab Width not a number") << QStringLiteral("Tab Width") << QStringLiteral("wide") << QVariant(8);
    QTest::newRow("Tab Width largest 32-bit") << QStringLiteral("Tab Width") << QStringLiteral("2147483647")
                                              << QVariant(8);
    QTest::newRow("Indentation Width 201") << QStringLiteral("Indentation Width") << QStringLiteral("201")
                                           << QVariant(2);
    QTest::newRow("Word Wrap Column 4097") << QStringLiteral("Word Wrap Column") << QStringLiteral("4097")
                                           << QVariant(80);
}

void ZazodConfigTest::refusedValueInGroupKeepsInitial()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);

    VConfigGroup(VGlobal::config(), DocumentGroup).writeEntry(key, text);
    QCOMPARE(documentKey(key).get(*global()), expected);
    // An empty name must still give a working codec, and it is the locale's.
    if (key == QLatin1String("Encoding"))
        QCOMPARE(global()->codec(), VGlobal::locale()->codecForEncoding());
}

void ZazodConfigTest::tabHandlingIsGlobal()
{
    global();
    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    QSignalSpy changed(&document, &ZazodDocument::configChanged);
    // The call on a document's settings stores nothing, so both the document and the global
    // instance keep answering 2, but the batch it opens still sends a signal. A caller can't take
    // that signal as proof of a changed value.
    config.setTabHandling(0);
    QCOMPARE(changed.count(), 1); // its own batch still closes
    QCOMPARE(config.tabHandling(), global()->tabHandling());
    QCOMPARE(config.tabHandling(), 2u);
    global()->setTabHandling(1);
    QCOMPARE(config.tabHandling(), 1u);
}

void ZazodConfigTest::globalNotifiesEveryDocument()
{
    ZazodGlobal *editor = ZazodGlobal::self();
    // Documents register themselves with the editor object.
    ZazodDocument first;
    ZazodDocument second;
    // The comparison includes the order: documents are listed in the order they were created.
    QCOMPARE(editor->zazodDocuments(), (QList<ZazodDocument *>{&first, &second}));
    QSignalSpy firstChanged(&first, &ZazodDocument::configChanged);
    QSignalSpy secondChanged(&second, &ZazodDocument::configChanged);

    global()->configStart();
    global()->setTabWidth(3);
    global()->setShowSpaces(true);
    global()->setBackupPrefix(QStringLiteral("x"));
    // The batch on the global instance holds back the signals of all documents, not just the
    // global's own state. Three changes then give each document exactly one signal when the batch
    // ends.
    QCOMPARE(firstChanged.count(), 0);
    global()->configEnd();
    QCOMPARE(firstChanged.count(), 1);
    QCOMPARE(secondChanged.count(), 1);

    // One batch for a whole read.
    VConfig in(m_dir.filePath(QStringLiteral("readrc")), VConfig::SimpleConfig);
    VConfigGroup group(&in, DocumentGroup);
    group.writeEntry("Tab Width", 5);
    // A read runs through many setters, each with its own batch, so it needs an outer batch around
    // them. Without one, the counts would rise by more than one per document.
    global()->readConfig(group);
    QCOMPARE(firstChanged.count(), 2);
    QCOMPARE(secondChanged.count(), 2);
    QCOMPARE(global()->tabWidth(), 5);

    // A document's own change tells that document only.
    ZazodDocumentConfig own(&first);
    own.setTabWidth(9);
    QCOMPARE(firstChanged.count(), 3);
    QCOMPARE(secondChanged.count(), 2);
}

void ZazodConfigTest::setEncoding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("stored");

    QTest::newRow("canonical") << QStringLiteral("UTF-8") << true << QStringLiteral("UTF-8");
    QTest::newRow("other spelling") << QStringLiteral("latin1") << true << QStringLiteral("ISO-8859-1");
    QTest::newRow("older spelling") << QStringLiteral("ISO 8859-15") << true << QStringLiteral("ISO-8859-15");
    QTest::newRow("unknown") << QStringLiteral("klingon-8") << false << QStringLiteral("KOI8-R");
}

void ZazodConfigTest::setEncoding()
{
    global();
    QFETCH(QString, name);
    QFETCH(bool, result);
    QFETCH(QString, stored);

    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    // Set before the spy is created, so this first signal isn't counted, and the unknown name has
    // an earlier value to fall back to that differs from the locale's or the global's.
    QVERIFY(config.setEncoding(QStringLiteral("KOI8-R")));
    QSignalSpy changed(&document, &ZazodDocument::configChanged);
    QCOMPARE(config.setEncoding(name), result);
    QCOMPARE(config.encoding(), stored);
    QCOMPARE(changed.count(), result ? 1 : 0);
    // The same name again notifies again.
    QCOMPARE(config.setEncoding(name), result);
    QCOMPARE(changed.count(), result ? 2 : 0);
    QCOMPARE(QString::fromLatin1(config.codec()->name()), stored);
}

void ZazodConfigTest::emptyEncodingPinsGlobalName()
{
    QVERIFY(global()->setEncoding(QStringLiteral("ISO-8859-15")));
    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    QVERIFY(!config.isSetEncoding());
    // An empty name is resolved at once to the name currently inherited and stored as the
    // document's own. This differs from leaving it unset: the later change of the global to KOI8-R
    // no longer reaches the document.
    QVERIFY(config.setEncoding(QString()));
    QVERIFY(config.isSetEncoding());
    QCOMPARE(config.encoding(), QStringLiteral("ISO-8859-15"));
    QVERIFY(global()->setEncoding(QStringLiteral("KOI8-R")));
    QCOMPARE(config.encoding(), QStringLiteral("ISO-8859-15"));

    // On the global instance an empty name stands for its own encoding.
    QVERIFY(global()->setEncoding(QString()));
    QCOMPARE(global()->encoding(), QStringLiteral("KOI8-R"));
}

void ZazodConfigTest::globalEncodingIsEditorDefault()
{
    ZazodGlobal *editor = ZazodGlobal::self();
    QCOMPARE(editor->defaultEncoding(), localeEncoding()); // from reading the empty group
    // An accepted name on the global instance is also handed to the editor object as its default,
    // in the codec's own spelling: "koi8-r" arrives as "KOI8-R". A refused name leaves that
    // default alone.
    QVERIFY(global()->setEncoding(QStringLiteral("koi8-r")));
    QCOMPARE(editor->defaultEncoding(), QStringLiteral("KOI8-R"));
    QVERIFY(!global()->setEncoding(QStringLiteral("klingon-8")));
    QCOMPARE(editor->defaultEncoding(), QStringLiteral("KOI8-R"));

    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    // Only the global instance may change the editor's default; a document's encoding is its own
    // matter.
    QVERIFY(config.setEncoding(QStringLiteral("UTF-16")));
    QCOMPARE(editor->defaultEncoding(), QStringLiteral("KOI8-R"));
}

void ZazodConfigTest::codecFallsBack_data()
{
    QTest::addColumn<QString>("documentName"); // null: not set
    QTest::addColumn<QString>("groupName"); // the global's name read from the group
    QTest::addColumn<QString>("codec");

    QTest::newRow("own name") << QStringLiteral("KOI8-R") << QStringLiteral("ISO-8859-15") << QStringLiteral("KOI8-R");
    QTest::newRow("global's name") << QString() << QStringLiteral("ISO-8859-15") << QStringLiteral("ISO-8859-15");
    // The name in the group is refused, so neither the document nor the global instance holds one
    // and the lookup goes on to the locale's codec. The order is own name, global's name, locale.
    QTest::newRow("locale's codec") << QString() << QStringLiteral("klingon-8") << localeEncoding();
}

void ZazodConfigTest::codecFallsBack()
{
    QFETCH(QString, documentName);
    QFETCH(QString, groupName);
    QFETCH(QString, codec);

    VConfigGroup(VGlobal::config(), DocumentGroup).writeEntry("Encoding", groupName);
    global();
    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    if (!documentName.isNull())
        QVERIFY(config.setEncoding(documentName));
    QVERIFY(config.codec());
    QCOMPARE(QString::fromLatin1(config.codec()->name()), codec);
}

void ZazodConfigTest::onTheFlySpellCheckFollowsPlatform()
{
    // The stored key is set to true while the spelling group is empty, so the two sources disagree
    // and the check shows which of them answers.
    VConfigGroup(VGlobal::config(), DocumentGroup).writeEntry("On-The-Fly Spellcheck", true);
    global();
    QVERIFY2(!global()->onTheFlySpellCheck(), "the stored value must not answer for the global instance");

    VConfigGroup spelling(VGlobal::config(), QStringLiteral("Spelling"));
    // Written after the global settings were built and still seen, so the spelling group is read
    // at the time of the call and not cached. An unset document inherits that live answer, while
    // an explicit false of its own wins over it.
    spelling.writeEntry("checkerEnabledByDefault", true);
    QVERIFY(global()->onTheFlySpellCheck());
    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    QVERIFY(config.onTheFlySpellCheck());
    config.setOnTheFlySpellCheck(false);
    QVERIFY(!config.onTheFlySpellCheck());

    VConfig out(m_dir.filePath(QStringLiteral("spellrc")), VConfig::SimpleConfig);
    VConfigGroup written(&out, DocumentGroup);
    global()->writeConfig(written);
    QCOMPARE(written.readEntry("On-The-Fly Spellcheck", QString()), QStringLiteral("true"));

    spelling.writeEntry("checkerEnabledByDefault", false);
    QVERIFY(!global()->onTheFlySpellCheck());
}

void ZazodConfigTest::removeSpacesKeepsTwoBits()
{
    global();
    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    QSignalSpy changed(&document, &ZazodDocument::configChanged);
    // Only the two lowest bits are kept: 6 is binary 110 and is stored as 2. The equality test
    // comes before the masking, so repeating 6 compares 6 with 2 and notifies again, while passing
    // 2 finds an equal value and stays silent. In the same way 5, binary 101, becomes 1.
    config.setRemoveSpaces(6);
    QCOMPARE(config.removeSpaces(), 2u);
    QCOMPARE(changed.count(), 1);
    config.setRemoveSpaces(6);
    QCOMPARE(changed.count(), 2);
    config.setRemoveSpaces(2);
    QCOMPARE(changed.count(), 2);
    config.setRemoveSpaces(5);
    QCOMPARE(config.removeSpaces(), 1u);
}

void ZazodConfigTest::eolString_data()
{
    QTest::addColumn<int>("eol");
    QTest::addColumn<QString>("string");
    QTest::newRow("unix") << 0 << QStringLiteral("\n");
    QTest::newRow("dos") << 1 << QStringLiteral("\r\n");
    QTest::newRow("mac") << 2 << QStringLiteral("\r");
    // Numbers outside 0 to 2 give the unix line end, on both sides of the range.
    QTest::newRow("5") << 5 << QStringLiteral("\n");
    QTest::newRow("-1") << -1 << QStringLiteral("\n");
}

void ZazodConfigTest::eolString()
{
    global();
    QFETCH(int, eol);
    QFETCH(QString, string);
    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    config.setEol(eol);
    // The number is stored unchanged even when it has no line end of its own; the fallback is
    // applied only when the string is asked for.
    QCOMPARE(config.eol(), eol);
    QCOMPARE(config.eolString(), string);
    global()->setEol(eol);
    QCOMPARE(global()->eolString(), string);
}

void ZazodConfigTest::readGroup_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("Tab Width") << QStringLiteral("Tab Width") << QStringLiteral("3") << QVariant(3);
    QTest::newRow("Indentation Mode") << QStringLiteral("Indentation Mode") << QStringLiteral("python")
                                      << QVariant(QStringLiteral("python"));
    QTest::newRow("Tab Handling") << QStringLiteral("Tab Handling") << QStringLiteral("0") << QVariant(0);
    QTest::newRow("PageUp/PageDown Moves Cursor")
        << QStringLiteral("PageUp/PageDown Moves Cursor") << QStringLiteral("true") << QVariant(true);
    QTest::newRow("Smart Home") << QStringLiteral("Smart Home") << QStringLiteral("false") << QVariant(false);
    // The mask applies to values from the group as well: 7 is binary 111 and is read as 3.
    QTest::newRow("Remove Spaces 7") << QStringLiteral("Remove Spaces") << QStringLiteral("7") << QVariant(3);
    QTest::newRow("Encoding") << QStringLiteral("Encoding") << QStringLiteral("utf8")
                              << QVariant(QStringLiteral("UTF-8"));
    QTest::newRow("End of Line") << QStringLiteral("End of Line") << QStringLiteral("2") << QVariant(2);
    QTest::newRow("Backup Flags") << QStringLiteral("Backup Flags") << QStringLiteral("3") << QVariant(3);
    // For this key and for "Line Length Limit" -1 is an accepted value, unlike for the widths,
    // where negative numbers are refused.
    QTest::newRow("Search Dir Config Depth")
        << QStringLiteral("Search Dir Config Depth") << QStringLiteral("-1") << QVariant(-1);
    QTest::newRow("Backup Suffix") << QStringLiteral("Backup Suffix") << QStringLiteral(".orig")
                                   << QVariant(QStringLiteral(".orig"));
    QTest::newRow("No sync") << QStringLiteral("No sync") << QStringLiteral("true") << QVariant(true);
    QTest::newRow("Line Length Limit") << QStringLiteral("Line Length Limit") << QStringLiteral("-1") << QVariant(-1);
}

void ZazodConfigTest::readGroup()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);

    VConfigGroup(VGlobal::config(), DocumentGroup).writeEntry(key, text);
    const Key &k = documentKey(key);
    // Checked first on the global instance, which read the group, and then on a document that has
    // nothing set and must pass on the same answer.
    QCOMPARE(k.get(*global()), expected);
    ZazodDocument document;
    ZazodDocumentConfig config(&document);
    QCOMPARE(k.get(config), expected);
}

void ZazodConfigTest::standAloneInstance()
{
    // Differs from the default of 8, so the answer of 5 below can only come from the global
    // instance and not from an initial value in the new object.
    global()->setTabWidth(5);
    VConfig in(m_dir.filePath(QStringLiteral("alonerc")), VConfig::SimpleConfig);
    VConfigGroup group(&in, DocumentGroup);
    group.writeEntry("Tab Width", 0);
    group.writeEntry("Indentation Width", 7);

    // Built from a group alone, with no document behind it. It must neither count as global nor
    // take the place of the registered global instance, which the next two checks confirm.
    ZazodDocumentConfig config(group);
    QVERIFY(!config.isGlobal());
    QCOMPARE(ZazodDocumentConfig::global(), global());
    QCOMPARE(config.indentationWidth(), 7);
    // The refused tab width stays unset and follows the global instance.
    QCOMPARE(config.tabWidth(), 5);
    global()->setTabWidth(6);
    QCOMPARE(config.tabWidth(), 6);
    // Keys the group lacks were read with their defaults and are set.
    global()->setBackupSuffix(QStringLiteral(".bak"));
    QCOMPARE(config.backupSuffix(), QStringLiteral("~"));
}

void ZazodConfigTest::globalInstanceWithoutEditorObject()
{
    VConfigGroup(VGlobal::config(), DocumentGroup).writeEntry("Encoding", QStringLiteral("KOI8-R"));
    {
        // Constructed without arguments, a settings object makes itself the global instance. This
        // is possible here because no editor object, which would own one, has been built. The
        // inner scope destroys it so that the last check can see the global pointer cleared.
        ZazodDocumentConfig config;
        QVERIFY(config.isGlobal());
        QCOMPARE(ZazodDocumentConfig::global(), &config);
        QCOMPARE(config.encoding(), QStringLiteral("KOI8-R"));
        QVERIFY2(!ZazodGlobal::exists(), "reading the encoding must not build an editor object");
    }
    QVERIFY(!ZazodDocumentConfig::global());
}

void ZazodConfigTest::writeGroupInTableOrder()
{
    const QString file = m_dir.filePath(QStringLiteral("orderrc"));
    // Keys left from an earlier write would otherwise be merged into the result and spoil the
    // comparison of the complete set.
    QFile::remove(file);
    {
        // The scope ends before the file is read, so the writer is synced and gone by then.
        VConfig out(file, VConfig::SimpleConfig);
        VConfigGroup group(&out, DocumentGroup);
        global()->writeConfig(group);
        QVERIFY(out.sync());
    }
    QStringList expected;
    for (const Key &key : documentKeys())
        expected.append(key.name);
    QStringList got = keysInFile(file, DocumentGroup);
    // Compared before the sets, so a key written twice or a key missing from both writer and table
    // shows up as a wrong count.
    QCOMPARE(got.size(), 30);
    // The configuration file keeps its keys sorted: the order of writing
    // does not show there, the set of keys does.
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);

    // Read back, every value is the default again, in the file's forms.
    VConfig in(file, VConfig::SimpleConfig);
    VConfigGroup group(&in, DocumentGroup);
    for (const Key &key : documentKeys()) {
        // The marker tells an absent key from one written empty, which matters for "Backup
        // Prefix", whose default is an empty string.
        const QString text = group.readEntry(key.name, QStringLiteral("<missing>"));
        const QString expectedText = key.name == QLatin1String("Encoding") ? localeEncoding() : key.writtenDefault;
        QVERIFY2(text == expectedText,
                 qPrintable(QStringLiteral("%1 written as \"%2\", expected \"%3\"").arg(key.name, text, expectedText)));
    }
}

void ZazodConfigTest::writtenGroupsReadByConfigParser()
{
    const QString file = m_dir.filePath(QStringLiteral("pythonrc"));
    QFile::remove(file);
    // Two settings are moved off their defaults so that the output shows stored changes and not
    // just defaults; the rest keep theirs.
    global()->setPageUpDownMovesCursor(true);
    global()->setBackupFlags(3);
    {
        VConfig out(file, VConfig::SimpleConfig);
        VConfigGroup part(&out, PartGroup);
        // Both groups go into one file, so the parser must also find each group under its own
        // header.
        ZazodGlobal::self()->globalConfig()->writeConfig(part);
        VConfigGroup group(&out, DocumentGroup);
        global()->writeConfig(group);
        QVERIFY(out.sync());
    }

    // configparser lowercases keys unless optionxform is replaced, and it gives percent signs a
    // special meaning unless interpolation is off; either would keep the values from being
    // compared as written. A mistyped or missing key raises an exception and gives a nonzero exit
    // code.
    const QString script = QStringLiteral(
        "import configparser, sys\n"
        "c = configparser.ConfigParser(interpolation=None)\n"
        "c.optionxform = str\n"
        "c.read(sys.argv[1])\n"
        "d = c['Zazod Document Defaults']\n"
        "p = c['Zazod Part Defaults']\n"
        "print(d['PageUp/PageDown Moves Cursor'], d['Smart Home'], d['Tab Width'], d['Backup Flags'],"
        " d['Backup Suffix'], p['Encoding Prober Type'], p['Fallback Encoding'], len(d))\n");
    QByteArray output;
    // With -c the script itself takes no place among the file arguments, so the file is
    // sys.argv[1].
    const int code = VexaTest::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script, file}, QByteArray(),
                                          &output);
    QVERIFY2(code == 0, output.constData());
    // In print order: the changed boolean, three document values with 3 as the changed backup
    // flags, the suffix, the prober type, the fallback encoding, and 30 for the number of document
    // keys. That last number must grow with the table.
    QCOMPARE(output.trimmed(), QByteArray("true true 8 3 ~ 1 ISO-8859-15 30"));
}

// The test class is declared with Q_OBJECT in a .cpp file, so the generated .moc has to be
// included after the class for its meta-object code to be compiled.
QTEST_MAIN(ZazodConfigTest)

#include "orvikconfigtest.moc"
