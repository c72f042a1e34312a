/*
 * Checks the settings object from its key table to its lifetime: defaults and bounds, clamping,
 * stored values, writing, the tools file, the account name and deletion. A case's body runs in a
 * forked child, mostly through inChild, which turns the body's bool into an exit status that the
 * parent compares with 0. Input goes in through files under the XDG folders, written by the parent
 * before the child calls Settings::instance; the details of a mismatch come out on stderr.
 * keyTable is the reference for both defaults and registrationOrder, so a key added to Settings
 * needs a row there, at the position of its registration.
 */
#include "settings.h"
#include "vexatest.h"
#include "vuser.h"

#include <hostilexml.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <cstdio>
#include <functional>
#include <unistd.h>

using Perusa::Settings;

#ifdef __SANITIZE_ADDRESS__
// Set in a child that ends with exit() on purpose while the test process's
// objects (the application, the test logger, threads that did not follow
// into the fork) are alive: the leak check at its exit would report them
// all and turn its status into a failure.
static bool s_childSkipsLeakCheck = false;

// The leak checker looks this hook up by its plain C name, hence the extern "C". It asks when the
// check is about to run, not at startup, so a child can still set the flag after the fork.
extern "C" int __lsan_is_turned_off()
{
    return s_childSkipsLeakCheck;
}
#endif

namespace
{

// Points at the list of the running inChild body and is null outside of it. It has to be a global
// because a Qt message handler is a plain function and can capture nothing.
QStringList *messages = nullptr;

// Takes messages of every type and category without telling them apart, so a test that compares
// the whole log also fails on an unexpected extra warning.
void collect(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (messages)
        messages->append(text);
}

// QVariant cannot compare lists of ints itself.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // One list is enough to enter this branch: a list against any other type then fails on the
    // type check instead of reaching the general comparison below.
    if (a.userType() == qMetaTypeId<QList<int>>() || b.userType() == qMetaTypeId<QList<int>>())
        return a.userType() == b.userType() && a.value<QList<int>>() == b.value<QList<int>>();
    return a == b;
}

// An element as one text with its attributes sorted: the XML library writes
// attributes in no fixed order.
QString canonical(const QDomElement &element)
{
    // Example: <tool type="ink" id="1"><engine/></tool> becomes "<tool id=1 type=ink<engine >>".
    // Children stand before the closing bracket in document order, so a changed order or nesting
    // changes the text. Character data is not included, so a difference in it goes unnoticed.
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int n = 0; n < map.count(); ++n)
        attributes.append(map.item(n).nodeName() + QLatin1Char('=') + map.item(n).nodeValue());
    // Sorting makes two elements equal when they differ only in the order of their attributes.
    attributes.sort();
    QString text = QLatin1Char('<') + element.tagName() + QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += canonical(child);
    return text + QLatin1Char('>');
}

// The tools as canonical texts, or an empty text for one that does not
// parse, has line breaks or a declaration.
QStringList canonicalTools(const QStringList &tools)
{
    QStringList result;
    for (const QString &tool : tools) {
        QDomDocument document;
        // Both conditions are checked on the raw text, because parsing would drop the declaration
        // and the line breaks between attributes and so hide them.
        const bool oneLine = !tool.contains(QLatin1Char('\n')) && !tool.startsWith(QLatin1String("<?xml"));
        // A bad tool still takes its place in the result as an empty text. The list keeps its
        // length, and the empty text cannot equal the canonical form of a valid tool, which has at
        // least its brackets.
        result.append(oneLine && document.setContent(tool) ? canonical(document.documentElement()) : QString());
    }
    return result;
}

// Where a config name given to Settings::instance ends up on disk. This holds for plain names
// only; writeConfigFailure passes an absolute path and does not come through here.
QString configPath(const QString &name)
{
    return QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QLatin1Char('/') + name;
}

// The one place for the user's tools file. cleanup removes it after each case, since it would
// otherwise be used instead of the shipped tools in the cases that follow.
QString userToolsPath()
{
    return QFile::decodeName(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/perusa/tools.xml");
}

// The settings object is one per process: every case runs in a child of its
// own, with the messages of the default area collected (debug output on
// unless asked otherwise).
int inChild(const std::function<bool(QStringList &)> &body, bool debugOn = true)
{
    // The body's result comes back as the exit status, 0 for true and 1 for false. A child that
    // aborts gives -1, as selfBeforeInstanceIsFatal expects, so comparing with 0 catches a crash
    // as well. Changes the body makes to captured variables stay in the child.
    return VexaTest::runInChild([&body, debugOn] {
        QStringList collected;
        messages = &collected;
        // The rule only switches debug messages of this one category. Warnings still arrive with
        // debugOn false, so an empty log there means that nothing was warned about either.
        QLoggingCategory::setFilterRules(debugOn ? QStringLiteral("vexa.area.0.debug=true")
                                                 : QStringLiteral("vexa.area.0.debug=false"));
        qInstallMessageHandler(collect);
        const bool ok = body(collected);
        // The default handler returns before the pointer is cleared and the list goes out of
        // scope, so that a message sent while the child shuts down does not reach a dead list.
        qInstallMessageHandler(nullptr);
        messages = nullptr;
        return ok ? 0 : 1;
    });
}

// The whole table of keys, in registration order.
struct Key {
    // Plain literals in Latin-1, turned into QString where they are compared. The key also serves
    // as the name of the test row, so it has to be unique over the whole table, not just within
    // its group.
    const char *group;
    const char *key;
    // An invalid variant means that the default is not compared, because it depends on the tools
    // file or the account. Group, key, bounds and choices are still checked for such a row.
    QVariant defaultValue;
    // An invalid variant stands for "no bound" and is compared like a value, so a bound that
    // appears in Settings without being entered here fails the test.
    QVariant minimum;
    QVariant maximum;
    // The names in order of their stored number: with SlidesTransition the default 9 is "Replace",
    // counted from 0. Inserting a name in the middle would shift the meaning of the numbers behind
    // it. Empty for items that are not an ItemEnum.
    QStringList choices;
};

// Builds a new list on each call. The order of the rows matters to registrationOrder, which
// compares the whole sequence, while defaults looks each key up by name.
QList<Key> keyTable()
{
    const QVariant none;
    const QVariant t(true);
    const QVariant f(false);
    // These two fix the integer type in the variant: unsigned keys are written with u, signed ones
    // with i. SlidesScreen needs the signed one for its minimum of -2.
    auto u = [](uint v) { return QVariant::fromValue<quint32>(v); };
    auto i = [](int v) { return QVariant::fromValue<qint32>(v); };
    return {
        {"Dlg Performance", "EnableCompositing", t, none, none, {}},
        {"Debugging Options", "DebugDrawBoundaries", f, none, none, {}},
        {"Debugging Options", "DebugDrawAnnotationRect", f, none, none, {}},
        {"Contents", "ContentsSearchCaseSensitive", f, none, none, {}},
        {"Contents", "ContentsSearchRegularExpression", f, none, none, {}},
        {"Reviews", "ReviewsSearchCaseSensitive", f, none, none, {}},
        {"Reviews", "ReviewsSearchRegularExpression", f, none, none, {}},
        {"Reviews", "AnnotationTools", QVariant(), none, none, {}}, // from the tools file, tested apart
        {"Zoom", "ZoomMode", u(1), none, u(3), {}},
        {"General", "ShellOpenFileInTabs", f, none, none, {}},
        {"General", "ShowOSD", t, none, none, {}},
        {"General", "DisplayDocumentTitle", t, none, none, {}},
        {"General", "DisplayDocumentNameOrPath", i(0), none, none, {"Name", "Path"}},
        {"General", "UseVTTSD", t, none, none, {}},
        {"General", "WatchFile", t, none, none, {}},
        {"Dlg Presentation", "SlidesBackgroundColor", QColor(0, 0, 0), none, none, {}},
        {"Dlg Presentation",
         "SlidesTransition",
         i(9),
         none,
         none,
         {"BlindsHorizontal", "BlindsVertical", "BoxIn", "BoxOut", "Dissolve", "GlitterDown", "GlitterRight",
          "GlitterRightDown", "Random", "Replace", "SplitHorizontalIn", "SplitHorizontalOut", "SplitVerticalIn",
          "SplitVerticalOut", "WipeDown", "WipeRight", "WipeLeft", "WipeUp"}},
        {"Dlg Presentation", "SlidesCursor", i(0), none, none, {"HiddenDelay", "Visible", "Hidden"}},
        {"Dlg Presentation", "SlidesShowProgress", t, none, none, {}},
        {"Dlg Presentation", "SlidesShowSummary", f, none, none, {}},
        {"Dlg Presentation", "SlidesPencilColor", QColor(Qt::red), none, none, {}},
        {"Dlg Presentation", "SlidesTransitionsEnabled", t, none, none, {}},
        {"Dlg Presentation", "SlidesScreen", i(-2), i(-2), i(20), {}},
        {"Main View", "ShowLeftPanel", t, none, none, {}},
        {"Main View", "SplitterSizes", QVariant::fromValue(QList<int>()), none, none, {}},
        {"Main View", "ShowBottomBar", t, none, none, {}},
        {"Nav Panel", "CurrentPageOnly", f, none, none, {}},
        {"Nav Panel", "GroupByAuthor", t, none, none, {}},
        {"Nav Panel", "GroupByPage", t, none, none, {}},
        {"Nav Panel", "FilterBookmarks", f, none, none, {}},
        {"Nav Panel", "SyncThumbnailsViewport", t, none, none, {}},
        {"Nav Panel", "TocPageColumn", t, none, none, {}},
        {"Nav Panel", "SidebarShowText", t, none, none, {}},
        {"Nav Panel", "SidebarIconSize", u(48), none, none, {}},
        {"PageView", "EditToolBarPlacement", i(0), none, none, {}},
        {"PageView", "ShowScrollBars", t, none, none, {}},
        {"PageView", "ScrollOverlap", u(0), u(0), u(50), {}},
        {"PageView", "ViewColumns", u(3), u(1), u(8), {}},
        {"PageView", "TrimMargins", f, none, none, {}},
        {"PageView", "ViewContinuous", t, none, none, {}},
        {"PageView", "ViewMode", i(0), none, none, {"Single", "Facing", "FacingFirstCentered", "Summary"}},
        {"PageView",
         "MouseMode",
         i(0),
         none,
         none,
         {"Browse", "Zoom", "RectSelect", "TextSelect", "TableSelect", "Magnifier"}},
        {"PageView", "ShowSourceLocationsGraphically", f, none, none, {}},
        {"Search", "SearchCaseSensitive", f, none, none, {}},
        {"Search", "SearchFromCurrentPage", t, none, none, {}},
        {"Dlg Accessibility", "HighlightImages", f, none, none, {}},
        {"Dlg Accessibility", "HighlightLinks", f, none, none, {}},
        {"Dlg Accessibility", "RecolorForeground", QColor(QStringLiteral("#600000")), none, none, {}},
        {"Dlg Accessibility", "RecolorBackground", QColor(QStringLiteral("#f0f0f0")), none, none, {}},
        {"Dlg Accessibility", "BWThreshold", u(127), u(2), u(253), {}},
        {"Dlg Accessibility", "BWContrast", u(2), u(2), u(6), {}},
        {"Identity", "IdentityAuthor", QVariant(), none, none, {}}, // from the account, tested apart
    };
}

// The setter of a bounded key, by key.
void setBounded(const QString &key, qint64 value)
{
    // Goes through the static setters, since the clamp and its message belong to them. The value
    // arrives as qint64 so that one column can hold signed and unsigned keys; negative values make
    // sense only for SlidesScreen, the one key here with a signed setter. A key not listed changes
    // nothing.
    if (key == QLatin1String("ViewColumns"))
        Settings::setViewColumns(uint(value));
    else if (key == QLatin1String("BWThreshold"))
        Settings::setBWThreshold(uint(value));
    else if (key == QLatin1String("BWContrast"))
        Settings::setBWContrast(uint(value));
    else if (key == QLatin1String("SlidesScreen"))
        Settings::setSlidesScreen(int(value));
    else if (key == QLatin1String("ZoomMode"))
        Settings::setZoomMode(uint(value));
    else if (key == QLatin1String("ScrollOverlap"))
        Settings::setScrollOverlap(uint(value));
}

// The counterpart of setBounded: a new bounded key needs a branch in both. Unlike there, the last
// return takes whatever key is left, so an unlisted key would read ScrollOverlap.
qint64 bounded(const QString &key)
{
    if (key == QLatin1String("ViewColumns"))
        return Settings::viewColumns();
    if (key == QLatin1String("BWThreshold"))
        return Settings::bWThreshold();
    if (key == QLatin1String("BWContrast"))
        return Settings::bWContrast();
    if (key == QLatin1String("SlidesScreen"))
        return Settings::slidesScreen();
    if (key == QLatin1String("ZoomMode"))
        return Settings::zoomMode();
    return Settings::scrollOverlap();
}

}

// Qt Test finds the cases through the private slots. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row, with init and cleanup around each run.
class SettingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void defaults_data();
    void defaults();
    void registrationOrder();
    void gettersGiveTheDefaults();
    void identityAuthor_data();
    void identityAuthor();
    void annotationTools_data();
    void annotationTools();
    void annotationToolsUnreadable();
    void hostileToolsFile_data();
    void hostileToolsFile();
    void shippedToolsFile();
    void clamping_data();
    void clamping();
    void storedValues_data();
    void storedValues();
    void settersStayInMemory();
    void writeConfigFailure();
    void secondInstanceIsIgnored();
    void deletingClearsTheHolder();
    void unloadDeletesTheObject();
    void selfBeforeInstanceIsFatal();

private:
    // Name of the config file for the current run, set by init. The tests copy it into a local so
    // that the child's body can capture it without capturing this.
    QString m_name;
};

void SettingsTest::init()
{
    // Counts data rows too, not just test functions, so the first run gets perusasettingstest1rc,
    // the second perusasettingstest2rc and so on. A file written by one row is therefore not read
    // by the next.
    static int counter = 0;
    m_name = QStringLiteral("perusasettingstest%1rc").arg(++counter);
}

void SettingsTest::cleanup()
{
    // The result is ignored because most cases leave no file there. The check afterwards is what
    // counts: it also fails when a folder is in the file's place, as annotationToolsUnreadable
    // creates one and QFile::remove does not delete folders.
    QFile::remove(userToolsPath());
    QVERIFY(!QFile::exists(userToolsPath()));
}

void SettingsTest::defaults_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("minimum");
    QTest::addColumn<QVariant>("maximum");
    QTest::addColumn<QStringList>("choices");
    for (const Key &k : keyTable())
        QTest::newRow(k.key) << QString::fromLatin1(k.group) << QString::fromLatin1(k.key) << k.defaultValue
                             << k.minimum << k.maximum << k.choices;
}

// Compares one registered item with its table row in a fresh process that has no config file, so
// that what it reads are the defaults.
void SettingsTest::defaults()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, minimum);
    QFETCH(QVariant, maximum);
    QFETCH(QStringList, choices);

    const QString name = m_name;
    QCOMPARE(inChild([&](QStringList &) {
                 Settings::instance(name);
                 // Found by key as the preferences bind their "vcfg_" widgets.
                 VConfigSkeletonItem *item = Settings::self()->findItem(key);
                 // Returning here gives a readable failure for a missing key; the lines below use
                 // the item without a further check.
                 if (!item) {
                     std::fprintf(stderr, "\nno item %s", qPrintable(key));
                     return false;
                 }
                 QStringList names;
                 // Only enum items have choices. For other items the names stay empty and match
                 // the empty list in the table, so a key that turned into an enum, or stopped
                 // being one, is noticed.
                 if (auto *choiceItem = dynamic_cast<VConfigSkeleton::ItemEnum *>(item)) {
                     for (const auto &choice : choiceItem->choices())
                         names.append(choice.name);
                 }
                 // Rows with an invalid default skip the value alone: AnnotationTools and
                 // IdentityAuthor.
                 const bool valueOk = !defaultValue.isValid() || sameValue(item->property(), defaultValue);
                 if (!valueOk || item->group() != group || item->key() != key || item->minValue() != minimum
                     || item->maxValue() != maximum || names != choices) {
                     // The child hands back nothing but a status, so the actual values have to go
                     // to stderr. The leading line break keeps them apart from the output of the
                     // test logger.
                     std::fprintf(stderr, "\n%s/%s: value %s min %s max %s choices %s", qPrintable(item->group()),
                                  qPrintable(item->key()), qPrintable(item->property().toString()),
                                  qPrintable(item->minValue().toString()), qPrintable(item->maxValue().toString()),
                                  qPrintable(names.join(QLatin1Char(','))));
                     return false;
                 }
                 return true;
             }),
             0);
    // Reading alone writes nothing.
    QVERIFY(!QFile::exists(configPath(m_name)));
}

// Checks order and completeness together: 14 keys of the core, then the 52 rows of keyTable, 66 in
// all.
void SettingsTest::registrationOrder()
{
    const QString name = m_name;
    QCOMPARE(inChild([&name](QStringList &) {
                 Settings::instance(name);
                 QStringList got;
                 const VConfigSkeletonItem::List items = Settings::self()->items();
                 // The core's own keys come first.
                 for (int n = 14; n < items.size(); ++n)
                     got.append(items.at(n)->group() + QLatin1Char('/') + items.at(n)->key());
                 QStringList expected;
                 for (const Key &k : keyTable())
                     expected.append(QString::fromLatin1(k.group) + QLatin1Char('/') + QString::fromLatin1(k.key));
                 if (got != expected)
                     std::fprintf(stderr, "\nitems: %s", qPrintable(got.join(QLatin1Char(' '))));
                 // The size is compared first, so first() is not called on an empty list. Adding a
                 // key means changing the 52 here as well as the table; a new key of the core
                 // changes the 14, here and in the loop above.
                 return items.size() == 14 + 52 && got == expected
                        && items.first()->key() == QLatin1String("MemoryLevel");
             }),
             0);
}

void SettingsTest::gettersGiveTheDefaults()
{
    // A sample of the static getters, named after their keys.
    const QString name = m_name;
    // Where defaults reads through the items, this reads through the static getters, and so
    // catches a getter tied to the wrong item. The enum constants are checked against the numbers
    // at the same time: Replace has to be 9, the default in the table.
    QCOMPARE(inChild([&name](QStringList &) {
                 Settings::instance(name);
                 return Settings::viewColumns() == 3 && Settings::sidebarIconSize() == 48
                        && Settings::slidesTransition() == Settings::EnumSlidesTransition::Replace
                        && Settings::slidesScreen() == -2 && Settings::bWThreshold() == 127
                        && Settings::bWContrast() == 2 && Settings::recolorForeground() == QColor(0x60, 0, 0)
                        && Settings::recolorBackground() == QColor(0xf0, 0xf0, 0xf0)
                        && Settings::slidesPencilColor() == QColor(Qt::red) && Settings::zoomMode() == 1
                        && Settings::splitterSizes().isEmpty() && Settings::showOSD() && Settings::useVTTSD()
                        && Settings::mouseMode() == Settings::EnumMouseMode::Browse
                        && Settings::viewMode() == Settings::EnumViewMode::Single
                        && Settings::displayDocumentNameOrPath() == Settings::EnumDisplayDocumentNameOrPath::Name
                        && Settings::slidesCursor() == Settings::EnumSlidesCursor::HiddenDelay
                        && !Settings::debugDrawBoundaries()
                        && Settings::editToolBarPlacement() == 0
                        // The core's keys live on in the same object.
                        && Settings::slidesAdvanceTime() == 5 && Perusa::SettingsCore::self() == Settings::self();
             }),
             0);
}

// The first row takes its expectation from the system the test runs on, the others from made-up
// accounts that setTestAccount puts in its place.
void SettingsTest::identityAuthor_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("author");

    // The process's own account, as the password database gives it.
    QByteArray line;
    // Asked for by the effective user id. getent prints one line with fields separated by colons:
    // login, password, user id, group id, comment, home folder, shell.
    QCOMPARE(VexaTest::runProgram(QStringLiteral("getent"), {QStringLiteral("passwd"), QString::number(geteuid())},
                                  QByteArray(), &line),
             0);
    const QStringList fields = QString::fromLocal8Bit(line.trimmed()).split(QLatin1Char(':'));
    // Without this check a short or empty line would make at(4) go out of range.
    QVERIFY2(fields.size() >= 5, line.constData());
    // The comment field is itself a list with commas, with the full name in front. "Ada
    // Lovelace,Room 1,555" gives "Ada Lovelace"; ",Room 1" gives an empty name, and then the login
    // is expected.
    const QString fullName = fields.at(4).section(QLatin1Char(','), 0, 0);
    QTest::newRow("own account") << QString() << QString() << (fullName.isEmpty() ? fields.at(0) : fullName);
    QTest::newRow("full name") << "ada" << "Ada Lovelace,Room 1,555" << "Ada Lovelace";
    QTest::newRow("no full name") << "ada" << "" << "ada";
    QTest::newRow("only other fields") << "ada" << ",Room 1" << "ada";
}

void SettingsTest::identityAuthor()
{
    QFETCH(QString, login);
    QFETCH(QString, comment);
    QFETCH(QString, author);

    const QString name = m_name;
    QCOMPARE(inChild([&](QStringList &) {
                 // Has to come before Settings::instance, so that the test account is in place by
                 // the time the default author is worked out.
                 VUser::setTestAccount(login, comment);
                 Settings::instance(name);
                 if (Settings::identityAuthor() != author)
                     std::fprintf(stderr, "\nauthor: %s", qPrintable(Settings::identityAuthor()));
                 return Settings::identityAuthor() == author;
             }),
             0);
}

// The expected tools are written as ordinary XML and go through canonicalTools like the real ones,
// so the order of attributes here does not matter. An empty warning means that the log has to stay
// empty.
void SettingsTest::annotationTools_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<QString>("warning");

    const QString ink = QStringLiteral("<tool id=\"1\" type=\"ink\"><engine type=\"SmoothLine\" color=\"#00ff00\">"
                                       "<annotation type=\"Ink\" color=\"#00ff00\" width=\"2\"/></engine></tool>");
    const QString highlight = QStringLiteral(
        "<tool id=\"2\" type=\"highlight\"><engine type=\"TextSelector\" color=\"#ffff00\">"
        "<annotation type=\"Highlight\" color=\"#ffff00\"/></engine></tool>");
    const QString damaged = QStringLiteral("AnnotatingTools XML file seems to be damaged");
    QTest::newRow("two tools and a separator")
        << "tools-two-and-separator.xml" << QStringList{ink, highlight} << QString();
    // A comment as the first child gives no tools at all, and no warning, while in the next row a
    // comment further on leaves the tool in the result. Both are fixed here as the expected
    // behaviour.
    QTest::newRow("comment first") << "tools-comment-first.xml" << QStringList() << QString();
    QTest::newRow("comment between") << "tools-comment-between.xml"
                                     << QStringList{QStringLiteral(
                                            "<tool id=\"1\" type=\"ink\"><engine type=\"SmoothLine\"/></tool>")}
                                     << QString();
    QTest::newRow("first of two roots, not at the top")
        << "tools-nested-root.xml"
        << QStringList{QStringLiteral("<tool id=\"7\" type=\"stamp\"><engine type=\"PickPoint\" size=\"64\">"
                                      "<annotation type=\"Stamp\" icon=\"approved\"/></engine></tool>")}
        << QString();
    // XML that parses but lacks the element is no error: an empty list and a quiet log. The
    // warning is kept for content that does not parse, which includes the empty file.
    QTest::newRow("no annotatingTools element") << "tools-without-root.xml" << QStringList() << QString();
    QTest::newRow("damaged") << "tools-damaged.xml" << QStringList() << damaged;
    QTest::newRow("empty file") << "" << QStringList() << damaged;
}

void SettingsTest::annotationTools()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, tools);
    QFETCH(QString, warning);

    // The user's data folder comes before the shipped one.
    const QByteArray content = fixture.isEmpty() ? QByteArray() : VexaTest::readFile(VEXA_DATA("") + fixture);
    // Stops when a named fixture reads as empty; otherwise the row would silently test the same
    // thing as "empty file".
    QVERIFY(fixture.isEmpty() || !content.isEmpty());
    QVERIFY(VexaTest::writeFile(userToolsPath(), content));

    const QString name = m_name;
    QCOMPARE(inChild([&](QStringList &log) {
                 Settings::instance(name);
                 const QStringList got = canonicalTools(Settings::annotationTools());
                 const QStringList expectedLog = warning.isEmpty() ? QStringList() : QStringList{warning};
                 if (got != canonicalTools(tools) || log != expectedLog)
                     std::fprintf(stderr, "\ntools: %s\nlog: %s", qPrintable(got.join(QLatin1Char('\n'))),
                                  qPrintable(log.join(QLatin1Char('|'))));
                 // The log is compared as a whole, so the warning has to come exactly once and
                 // alone.
                 return got == canonicalTools(tools) && log == expectedLog;
             }),
             0);
}

void SettingsTest::annotationToolsUnreadable()
{
    // A file without read permission, and a folder in the file's place.
    QVERIFY(VexaTest::writeFile(userToolsPath(), VexaTest::readFile(VEXA_DATA("tools-two-and-separator.xml"))));
    // An empty set of permissions is mode 000: the file exists but nobody may open it by the mode
    // bits.
    QVERIFY(QFile::setPermissions(userToolsPath(), QFileDevice::Permissions()));
    const QString name = m_name;
    const auto unreadable = [&name](QStringList &log) {
        // Mode bits do not stop a process with root rights, so the child gives up its overrides
        // before Settings touches the file. If that fails the case fails, as it could prove
        // nothing.
        if (!VexaTest::dropPermissionOverrides())
            return false;
        Settings::instance(name);
        if (!Settings::annotationTools().isEmpty())
            return false;
        if (log != QStringList{QStringLiteral("Unable to open AnnotatingTools XML definition")})
            std::fprintf(stderr, "\nlog: %s", qPrintable(log.join(QLatin1Char('|'))));
        return log == QStringList{QStringLiteral("Unable to open AnnotatingTools XML definition")};
    };
    QCOMPARE(inChild(unreadable), 0);
    // Removing needs write permission on the folder, not on the file, so mode 000 is no obstacle.
    // The path has to be free before a folder of the same name can be made.
    QVERIFY(QFile::remove(userToolsPath()));

    // A folder exists under the right name but cannot be opened as a file. The same body runs
    // again and expects the same warning as for the missing permission.
    QVERIFY(QDir().mkpath(userToolsPath()));
    QCOMPARE(inChild(unreadable), 0);
    // cleanup cannot remove a folder, so it has to go here.
    QVERIFY(QDir().rmdir(userToolsPath()));
}

void SettingsTest::hostileToolsFile_data()
{
    // The rows come from the shared helper, made for the root element that Settings looks for. The
    // test relies on them having a QByteArray column called xml.
    HostileXml::addRows("annotatingTools");
}

// A hostile tools file of the user's counts as damaged: no tools, one warning.
void SettingsTest::hostileToolsFile()
{
    QFETCH(QByteArray, xml);
    QVERIFY(VexaTest::writeFile(userToolsPath(), xml));
    const QString name = m_name;
    QCOMPARE(inChild([&name](QStringList &log) {
                 Settings::instance(name);
                 const QStringList expectedLog{QStringLiteral("AnnotatingTools XML file seems to be damaged")};
                 if (log != expectedLog)
                     std::fprintf(stderr, "\nlog: %s", qPrintable(log.join(QLatin1Char('|'))));
                 return Settings::annotationTools().isEmpty() && log == expectedLog;
             }),
             0);
    // Checking the removal also shows that the file was still there, so Settings did not delete or
    // move it after the failed parse.
    QVERIFY(QFile::remove(userToolsPath()));
}

// Relies on cleanup having removed the user's file after the case before. The content of the
// shipped file is not fixed here, only its form, so tools can be added or changed without touching
// this test.
void SettingsTest::shippedToolsFile()
{
    // Without a file of the user's, the shipped tools: each one tool
    // element on one line, without declaration.
    const QString name = m_name;
    QCOMPARE(inChild([&name](QStringList &log) {
                 Settings::instance(name);
                 const QStringList tools = Settings::annotationTools();
                 // An empty list would pass the loop below without a single check, so it is
                 // refused first.
                 if (tools.isEmpty() || !log.isEmpty())
                     return false;
                 for (const QString &tool : tools) {
                     QDomDocument document;
                     if (!document.setContent(tool) || document.documentElement().tagName() != QLatin1String("tool")
                         || tool.contains(QLatin1Char('\n')) || tool.startsWith(QLatin1String("<?xml"))
                         || document.documentElement().firstChildElement(QStringLiteral("engine")).isNull())
                         return false;
                 }
                 return true;
             }),
             0);
}

// Each bounded key is tried beyond a limit, and some on the limit or inside it, where no message
// may appear: ViewColumns 8 is stored as 8, while 9 is stored as 8 with a message.
void SettingsTest::clamping_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<QString>("message");

    // Builds the expected text for a value below the minimum. The comparison is exact, so the
    // double spaces around the value belong to the text. Example: "setViewColumns: value  0  is
    // less than the minimum value of 1".
    const auto less = [](const char *key, qint64 value, int minimum) {
        return QStringLiteral("set%1: value  %2  is less than the minimum value of %3")
            .arg(QLatin1String(key))
            .arg(value)
            .arg(minimum);
    };
    const auto greater = [](const char *key, qint64 value, int maximum) {
        return QStringLiteral("set%1: value  %2  is greater than the maximum value of %3")
            .arg(QLatin1String(key))
            .arg(value)
            .arg(maximum);
    };
    QTest::newRow("ViewColumns 0") << "ViewColumns" << qint64(0) << qint64(1) << less("ViewColumns", 0, 1);
    QTest::newRow("ViewColumns 9") << "ViewColumns" << qint64(9) << qint64(8) << greater("ViewColumns", 9, 8);
    QTest::newRow("ViewColumns 8") << "ViewColumns" << qint64(8) << qint64(8) << QString();
    QTest::newRow("BWThreshold 1") << "BWThreshold" << qint64(1) << qint64(2) << less("BWThreshold", 1, 2);
    QTest::newRow("BWThreshold 254") << "BWThreshold" << qint64(254) << qint64(253) << greater("BWThreshold", 254, 253);
    QTest::newRow("BWContrast 7") << "BWContrast" << qint64(7) << qint64(6) << greater("BWContrast", 7, 6);
    QTest::newRow("BWContrast 0") << "BWContrast" << qint64(0) << qint64(2) << less("BWContrast", 0, 2);
    QTest::newRow("SlidesScreen -3") << "SlidesScreen" << qint64(-3) << qint64(-2) << less("SlidesScreen", -3, -2);
    QTest::newRow("SlidesScreen 21") << "SlidesScreen" << qint64(21) << qint64(20) << greater("SlidesScreen", 21, 20);
    QTest::newRow("SlidesScreen -1") << "SlidesScreen" << qint64(-1) << qint64(-1) << QString();
    QTest::newRow("ZoomMode 4") << "ZoomMode" << qint64(4) << qint64(3) << greater("ZoomMode", 4, 3);
    QTest::newRow("ZoomMode 0") << "ZoomMode" << qint64(0) << qint64(0) << QString();
    QTest::newRow("ScrollOverlap 51") << "ScrollOverlap" << qint64(51) << qint64(50)
                                      << greater("ScrollOverlap", 51, 50);
    QTest::newRow("ScrollOverlap 0") << "ScrollOverlap" << qint64(0) << qint64(0) << QString();
}

// Three children per row: debug output on, debug output off, then a config file with locked keys.
// The first two can share a config name because setters do not write the file, so the second child
// starts from the defaults again.
void SettingsTest::clamping()
{
    QFETCH(QString, key);
    QFETCH(qint64, value);
    QFETCH(qint64, stored);
    QFETCH(QString, message);

    const QString name = m_name;
    const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message};
    // With debug output on the clamp says so, without it clamps silently.
    for (const bool debugOn : {true, false}) {
        QCOMPARE(inChild(
                     [&](QStringList &log) {
                         Settings::instance(name);
                         // Drops whatever was logged while the object was created, so that only
                         // the setter's own output is compared.
                         log.clear();
                         setBounded(key, value);
                         const QStringList want = debugOn ? expected : QStringList();
                         if (log != want || bounded(key) != stored)
                             std::fprintf(stderr, "\nstored %lld, log: %s", bounded(key),
                                          qPrintable(log.join(QLatin1Char('|'))));
                         return bounded(key) == stored && log == want;
                     },
                     debugOn),
                 0);
    }

    // A locked key keeps the file's value, after the message all the same.
    QVERIFY(VexaTest::writeFile(configPath(m_name), "[PageView]\nViewColumns[$i]=5\nScrollOverlap[$i]=7\n"
                                                    "[Zoom]\nZoomMode[$i]=2\n[Dlg Presentation]\nSlidesScreen[$i]=3\n"
                                                    "[Dlg Accessibility]\nBWThreshold[$i]=100\nBWContrast[$i]=4\n"));
    // The file locks all six bounded keys with [$i], so it serves every row. Its values lie within
    // the limits and differ from every "stored" value in the rows.
    QCOMPARE(inChild([&](QStringList &log) {
                 Settings::instance(name);
                 const qint64 before = bounded(key);
                 log.clear();
                 setBounded(key, value);
                 // The check of before against stored guards the test itself: if both were the
                 // same number, a setter that ignored the lock could not be told from one that
                 // respects it. For ViewColumns 9 the file's 5 has to stay, although the clamp to
                 // 8 is still logged.
                 return bounded(key) == before && before != stored && log == expected;
             }),
             0);
}

// What reading the file does with odd values. Numbers out of range move to the nearest limit, as
// ViewColumns=-4 gives 1 and BWThreshold=999 gives 253; text that is no number gives the default,
// as ZoomMode=abc gives 1.
void SettingsTest::storedValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    const auto u = [](uint v) { return QVariant::fromValue<quint32>(v); };
    const auto i = [](int v) { return QVariant::fromValue<qint32>(v); };
    QTest::newRow("ViewColumns 0") << QByteArray("[PageView]\nViewColumns=0\n") << "ViewColumns" << u(1);
    QTest::newRow("ViewColumns 5") << QByteArray("[PageView]\nViewColumns=5\n") << "ViewColumns" << u(5);
    QTest::newRow("ViewColumns negative") << QByteArray("[PageView]\nViewColumns=-4\n") << "ViewColumns" << u(1);
    QTest::newRow("BWThreshold 999") << QByteArray("[Dlg Accessibility]\nBWThreshold=999\n") << "BWThreshold" << u(253);
    QTest::newRow("SlidesScreen -7") << QByteArray("[Dlg Presentation]\nSlidesScreen=-7\n") << "SlidesScreen" << i(-2);
    QTest::newRow("ZoomMode abc") << QByteArray("[Zoom]\nZoomMode=abc\n") << "ZoomMode" << u(1);
    QTest::newRow("ZoomMode 9") << QByteArray("[Zoom]\nZoomMode=9\n") << "ZoomMode" << u(3);
    // Choices can be stored by name or by position, counted from 0: Dissolve is the fifth
    // transition and reads as 4.
    QTest::newRow("choice by name") << QByteArray("[Dlg Presentation]\nSlidesTransition=Dissolve\n")
                                    << "SlidesTransition" << i(4);
    QTest::newRow("choice by position") << QByteArray("[PageView]\nMouseMode=3\n") << "MouseMode" << i(3);
    QTest::newRow("choice unknown") << QByteArray("[PageView]\nMouseMode=Lasso\n") << "MouseMode" << i(0);
    // Choices are not clamped like numbers: 12 with four view modes gives the default 0, not the
    // last mode 3.
    QTest::newRow("choice out of range") << QByteArray("[PageView]\nViewMode=12\n") << "ViewMode" << i(0);
    QTest::newRow("locked choice") << QByteArray("[PageView]\nViewMode[$i]=Summary\n") << "ViewMode" << i(3);
    QTest::newRow("colour") << QByteArray("[Dlg Accessibility]\nRecolorForeground=10,20,30\n") << "RecolorForeground"
                            << QVariant(QColor(10, 20, 30));
    QTest::newRow("int list") << QByteArray("[Main View]\nSplitterSizes=100,400\n") << "SplitterSizes"
                              << QVariant::fromValue(QList<int>{100, 400});
    // The comma separates the entries and the quotes inside them stay as they are. Together with
    // the author row it shows that a stored value wins over a default taken from the tools file or
    // the account.
    QTest::newRow("string list") << QByteArray("[Reviews]\nAnnotationTools=<tool id=\"1\"/>,<tool id=\"2\"/>\n")
                                 << "AnnotationTools"
                                 << QVariant(QStringList{QStringLiteral("<tool id=\"1\"/>"),
                                                         QStringLiteral("<tool id=\"2\"/>")});
    QTest::newRow("author") << QByteArray("[Identity]\nIdentityAuthor=Grace\n") << "IdentityAuthor"
                            << QVariant(QStringLiteral("Grace"));
}

void SettingsTest::storedValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QVariant, value);

    QVERIFY(VexaTest::writeFile(configPath(m_name), file));
    const QString name = m_name;
    QCOMPARE(inChild([&](QStringList &) {
                 Settings::instance(name);
                 // Rows may only name registered keys, since the found item is used at once.
                 // Reading through the item rather than a getter lets one body serve every type.
                 const QVariant got = Settings::self()->findItem(key)->property();
                 if (!sameValue(got, value))
                     std::fprintf(stderr, "\n%s read as %s", qPrintable(key), qPrintable(got.toString()));
                 return sameValue(got, value);
             }),
             0);
}

// Two children on one config file: the first sets and writes, the second starts from the disk
// alone. Together they show that nothing is saved until writeConfig is called.
void SettingsTest::settersStayInMemory()
{
    const QString name = m_name;
    const QString path = configPath(m_name);
    QCOMPARE(inChild([&](QStringList &) {
                 Settings::instance(name);
                 // Connected before the setters, so that a signal sent by any of them would be
                 // counted.
                 QSignalSpy changed(Settings::self(), &VConfigSkeleton::configChanged);
                 Settings::setViewColumns(5);
                 Settings::setMouseMode(Settings::EnumMouseMode::TextSelect);
                 Settings::setSplitterSizes({120, 600});
                 Settings::setIdentityAuthor(QStringLiteral("Grace"));
                 Settings::setRecolorForeground(QColor(1, 2, 3));
                 Settings::setShowOSD(false);
                 if (QFile::exists(path) || !changed.isEmpty())
                     return false;
                 // Six changed keys give one signal, sent by the write. The operands run from left
                 // to right, so the signal count and the file are looked at after writeConfig.
                 return Settings::self()->writeConfig() && changed.size() == 1 && QFile::exists(path);
             }),
             0);
    // A new process reads back what was written.
    QCOMPARE(inChild([&](QStringList &) {
                 // The values differ from the defaults, so they can only come from the file.
                 // BWThreshold was not set and has to read as its default 127, which shows that
                 // writing left other keys alone.
                 Settings::instance(name);
                 return Settings::viewColumns() == 5 && Settings::mouseMode() == Settings::EnumMouseMode::TextSelect
                        && Settings::splitterSizes() == QList<int>{120, 600}
                        && Settings::identityAuthor() == QLatin1String("Grace")
                        && Settings::recolorForeground() == QColor(1, 2, 3) && !Settings::showOSD()
                        && Settings::bWThreshold() == 127;
             }),
             0);
}

// A failed write has to return false, keep the new values in memory and leave the old file as it
// was.
void SettingsTest::writeConfigFailure()
{
    // The file lives in a folder that cannot be written.
    const QString folder = QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/locked");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(VexaTest::writeFile(folder + QStringLiteral("/perusapartrc"), "[PageView]\nViewColumns=4\n"));
    // Both the folder and the file are made read-only. A writer that replaces the file through a
    // temporary one needs the folder, one that writes in place needs the file, so neither way
    // works.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QVERIFY(QFile::setPermissions(folder + QStringLiteral("/perusapartrc"), QFileDevice::ReadOwner));
    const QString name = folder + QStringLiteral("/perusapartrc");
    // The result is kept instead of compared at once: a failing QCOMPARE leaves the function, and
    // the folder would stay locked.
    const int result = inChild([&](QStringList &) {
        if (!VexaTest::dropPermissionOverrides())
            return false;
        Settings::instance(name);
        Settings::setViewColumns(6);
        Settings::setBWContrast(5);
        const bool written = Settings::self()->writeConfig();
        return !written && Settings::viewColumns() == 6 && Settings::bWContrast() == 5;
    });
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(result, 0);
    // Compared byte for byte, so a truncated or half-written file fails as well.
    QCOMPARE(VexaTest::readFile(name), QByteArray("[PageView]\nViewColumns=4\n"));
}

void SettingsTest::secondInstanceIsIgnored()
{
    QVERIFY(VexaTest::writeFile(configPath(m_name), "[PageView]\nViewColumns=6\n"));
    const QString name = m_name;
    const QString other = m_name + QStringLiteral("other");
    QCOMPARE(inChild([&](QStringList &log) {
                 Settings::instance(name);
                 // Remembered to show that the second call neither replaces the object nor points
                 // it at the other file.
                 Settings *first = Settings::self();
                 log.clear();
                 // A second component of the process, on its own file.
                 Settings::instance(other);
                 // Set after the ignored call, so the value shows which file the object belongs
                 // to: 2 has to replace the 6 in the first file, and the other file must not come
                 // into being.
                 Settings::setViewColumns(2);
                 const bool ok = Settings::self() == first && first->config()->name() == name
                                 && log
                                        == QStringList{QStringLiteral(
                                            "Settings::instance called after the first use - ignoring")}
                                 && first->writeConfig();
                 return ok;
             }),
             0);
    const QByteArray config = VexaTest::readFile(configPath(m_name));
    QVERIFY2(config.contains("ViewColumns=2"), config.constData());
    QVERIFY(!QFile::exists(configPath(other)));
}

void SettingsTest::deletingClearsTheHolder()
{
    const QString name = m_name;
    const QString other = m_name + QStringLiteral("other");
    QCOMPARE(inChild([&](QStringList &log) {
                 Settings::instance(name);
                 delete Settings::self();
                 // The holder has to notice a deletion from outside. If it kept the old pointer,
                 // the next instance call would be taken for a second one and be ignored with a
                 // warning.
                 if (Perusa::SettingsCore::exists())
                     return false;
                 log.clear();
                 Settings::instance(other);
                 // ViewColumns has to be the default 3, read by a new object on a config name that
                 // has no file.
                 return log.isEmpty() && Settings::self()->config()->name() == other && Settings::viewColumns() == 3;
             }),
             0);
}

void SettingsTest::unloadDeletesTheObject()
{
    // The process ends normally: the holder deletes the object on its way.
    const QString marker = QDir::tempPath() + QStringLiteral("/perusasettings-deleted");
    // A marker left by an earlier run would make the last check pass without the object having
    // been deleted.
    QFile::remove(marker);
    const QString name = m_name;
    // Calls runInChild directly, because the body has to end the process itself and does not
    // return a bool to inChild.
    const int status = VexaTest::runInChild([&] {
#ifdef __SANITIZE_ADDRESS__
        s_childSkipsLeakCheck = true;
#endif
        Settings::instance(name);
        // The file is the only trace that survives the child. The reference to marker stays valid
        // although exit() is under way, because exit() does not unwind the stack.
        QObject::connect(Settings::self(), &QObject::destroyed, [&marker] {
            const int fd = ::open(QFile::encodeName(marker).constData(), O_CREAT | O_WRONLY, 0600);
            if (fd >= 0)
                ::close(fd);
        });
        ::exit(0);
        // Not reached, but it gives the lambda its int return type.
        return 0;
    });
    QCOMPARE(status, 0);
    QVERIFY(QFile::exists(marker));
}

void SettingsTest::selfBeforeInstanceIsFatal()
{
    // The fatal message reaches the handler, then the child aborts.
    const QString log = QDir::tempPath() + QStringLiteral("/perusasettings-fatal");
    QFile::remove(log);
    // Static, so that the message handler can use it without a capture: only a lambda that
    // captures nothing converts to the function pointer Qt wants. It is set before the fork, so
    // the child has the path too.
    static QString *logPath = nullptr;
    logPath = new QString(log);
    QCOMPARE(VexaTest::runInChild([] {
                 // Stored in a file, since the child is gone before the parent can read its
                 // memory. Other types of message are passed over, so they cannot overwrite the
                 // fatal text.
                 qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
                     if (type == QtFatalMsg)
                         VexaTest::writeFile(*logPath, text.toUtf8());
                 });
                 Settings::self();
                 // Reached only if self() comes back. The status would then be 0 instead of the -1
                 // of an aborted child, and the comparison fails.
                 return 0;
             }),
             -1);
    QCOMPARE(VexaTest::readFile(log), QByteArray("you need to call Settings::instance before using"));
}

// Runs on a QCoreApplication, so no display is needed; the colours compared above are plain values
// that work without one. The moc output is included below because the class with Q_OBJECT is
// declared in a source file rather than a header.
QTEST_GUILESS_MAIN(SettingsTest)
#include "settingstest.moc"
