// The file-type registry: merging stored and generated types, the sorted
// list under "Normal", saving, mask matching and detection by URL, backup
// suffixes and content.

#include "documentfixture.h"
#include "messagecapture.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikhlmanager.h"
#include "orvikmodemanager.h"
#include "orvikwildcardmatcher.h"
#include "syntaxtestdata.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vurl.h>

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace SyntaxTest;

namespace
{
// The path has to name the same file that VConfig opens as "orvikmoderc", since the tests write
// through VConfig but remove and replace the file by this path. XDG_CONFIG_HOME must be set: with
// an empty value the path would be relative to the working directory.
QString modeRcPath()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("orvikmoderc"));
}

// Definition headers of the test: all in sections starting with "T".
QByteArray definition(const QByteArray &name, const QByteArray &section, const QByteArray &extra = QByteArray())
{
    // The version is fixed at "2"; storedTypeMerge() relies on it when it pairs a definition with
    // stored versions "2" and "1". The extra text goes in as ready-made attributes, so it has to
    // bring its own quotes.
    return language("name=\"" + name + "\" section=\"" + section + "\" version=\"2\" " + extra);
}

// The types that are not made from the shipped definitions: "Normal", those
// of the test's definitions and the stored ones (sections starting "T" or
// empty).
QStringList ourTypes(const ZazodModeManager &modes)
{
    QStringList names;
    for (const ZazodFileType *type : modes.list()) {
        // Case is ignored because sortedBySectionThenName() also uses a section "tmarkup". A
        // definition added by a test under another initial letter would silently drop out of the
        // returned list.
        if (type->section.isEmpty() || type->section.startsWith(QLatin1Char('T'), Qt::CaseInsensitive))
            names << type->name;
    }
    return names;
}

// A document whose URL the test sets without opening anything.
class UrlDocument : public ZazodDocument
{
public:
    void putUrl(const QString &path) { setUrl(VUrl::fromPath(path)); }
};

// Adds one group to the file and leaves the groups of earlier calls in place, so a test can build
// up several types. Values are written as plain strings, so a list has to be given in its stored
// form, such as "*.y;*.x".
void writeStored(const QString &group, const QMap<QString, QString> &entries)
{
    VConfig config(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    VConfigGroup cg(&config, group);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        cg.writeEntry(it.key(), it.value());
    // Brings the entries to disk before the function returns. A registry built afterwards reads
    // them from there, which is why the tests call this before they create their ZazodModeManager.
    config.sync();
}
}

// QtTest calls init() and cleanup() around each test function and around each row of a data table,
// so every row starts without stored groups from the row before. Most tests first write
// definitions or groups, then build the registry, then look at its list or ask it to detect a
// type.
class OrvikModeManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void onlyNormalWithoutTypes();
    void sortedBySectionThenName();
    void generatedTypeFields();
    void storedTypeMerge_data();
    void storedTypeMerge();
    void savedNormalIsOrdinary();
    void saveVariables_data();
    void saveVariables();
    void saveDropsMissingGroups();
    void saveSameNameTwice();
    void saveListsRoundTrip_data();
    void saveListsRoundTrip();
    void saveUnwritable();
    void brokenDefinitionGivesErrorType();
    void unknownName();
    void wildcardMatch_data();
    void wildcardMatch();
    void wildcardMatchAgreesWithFnmatch();
    void wildcardsFindPriorities_data();
    void wildcardsFindPriorities();
    void detectByUrl_data();
    void detectByUrl();
    void detectByContent_data();
    void detectByContent();
    void detectWithoutDocument();
    void detectWithoutUrl();
};

// Clears up before the test as well as after it, so that files left by an interrupted run cannot
// change the first result. A missing file is fine: remove() then returns false and the result is
// not looked at.
void OrvikModeManagerTest::init()
{
    clean();
    QFile::remove(modeRcPath());
}

void OrvikModeManagerTest::cleanup()
{
    clean();
    // This takes away a file but not a folder, so a test that puts a folder at this path, as
    // saveUnwritable() does, has to remove it itself.
    QFile::remove(modeRcPath());
}

void OrvikModeManagerTest::onlyNormalWithoutTypes()
{
    ZazodHlManager hl;
    ZazodModeManager modes;
    QCOMPARE(ourTypes(modes), QStringList{"Normal"});
    // "Normal" is expected at the head of the list whatever its section or name would sort to;
    // savedNormalIsOrdinary() relies on the same place.
    const ZazodFileType *normal = modes.list().first();
    QCOMPARE(normal->name, QStringLiteral("Normal"));
    QCOMPARE(normal->highlighting, QStringLiteral("None"));
    QVERIFY(normal->highlightingGenerated);
    // -1 marks a type that has no group in the stored file. Stored types carry the index of their
    // group, which starts at 0.
    QCOMPARE(normal->number, -1);
    QCOMPARE(normal->priority, 0);
    QVERIFY2(normal->wildcards.isEmpty(), qPrintable(normal->wildcards.join(QLatin1Char('|'))));
    QCOMPARE(normal->nameTranslated(), QStringLiteral("Normal"));
    // Compares addresses, not contents: the lookup by name has to return the entry of the list
    // itself and not an equal copy.
    QCOMPARE(&modes.fileType(QStringLiteral("Normal")), normal);
}

void OrvikModeManagerTest::sortedBySectionThenName()
{
    // The file names run against the expected order, so the order of loading cannot pass for
    // sorting.
    write(QStringLiteral("1.xml"), definition("zeta", "TMarkup"));
    write(QStringLiteral("2.xml"), definition("Alpha", "tmarkup"));
    write(QStringLiteral("3.xml"), definition("Beta", "TCode"));
    write(QStringLiteral("4.xml"), definition("Gamma", "TCode"));
    writeStored(QStringLiteral("stored"), {{"Section", "TCode"}});
    ZazodHlManager hl;
    ZazodModeManager modes;
    // Sections are compared without case: "TMarkup" and "tmarkup" count as one, and the name then
    // puts "Alpha" before "zeta". With case they would be two sections and "zeta" would come
    // first, as 'M' sorts before 'm'. "stored" stands between the generated types, so both kinds
    // go through one sort.
    QCOMPARE(ourTypes(modes).join(","), QStringLiteral("Normal,Beta,Gamma,stored,Alpha,zeta"));
}

void OrvikModeManagerTest::generatedTypeFields()
{
    // The doubled separator in the extensions and the trailing one in the MIME type must not
    // produce empty list items; the comparisons below expect two masks and one type.
    write(QStringLiteral("g.xml"),
          definition("Gen", "TSec",
                     "extensions=\"*.g;;*.gen\" mimetype=\"text/x-g;\" priority=\"7\" indenter=\"cstyle\""));
    write(QStringLiteral("h.xml"), definition("Hen", "TSec", "priority=\"high\""));
    ZazodHlManager hl;
    ZazodModeManager modes;
    const ZazodFileType &gen = modes.fileType(QStringLiteral("Gen"));
    QCOMPARE(gen.section, QStringLiteral("TSec"));
    QCOMPARE(gen.wildcards, (QStringList{"*.g", "*.gen"}));
    QCOMPARE(gen.mimetypes, QStringList{"text/x-g"});
    QCOMPARE(gen.priority, 7);
    QCOMPARE(gen.indenter, QStringLiteral("cstyle"));
    // A generated type takes the name of its definition as its highlighting too.
    QCOMPARE(gen.highlighting, QStringLiteral("Gen"));
    QCOMPARE(gen.highlightingVersion, QStringLiteral("2"));
    QVERIFY(gen.highlightingGenerated);
    QCOMPARE(gen.number, -1);
    // "high" is not a number, and the priority falls back to 0. That still leaves the type open to
    // detection, unlike a negative value.
    QCOMPARE(modes.fileType(QStringLiteral("Hen")).priority, 0);
}

void OrvikModeManagerTest::storedTypeMerge_data()
{
    QTest::addColumn<QString>("storedVersion");
    QTest::addColumn<bool>("keepsStored");
    // The stored version is compared with the definition's "2". Equal means the user's stored
    // settings still apply; a different or absent version lets the definition replace them.
    QTest::newRow("same version") << "2" << true;
    QTest::newRow("other version") << "1" << false;
    QTest::newRow("no version") << QString() << false;
}

void OrvikModeManagerTest::storedTypeMerge()
{
    QFETCH(QString, storedVersion);
    QFETCH(bool, keepsStored);
    write(QStringLiteral("m.xml"), definition("Merged", "TDef", "extensions=\"*.def\" priority=\"3\""));
    // Each stored value differs from what the definition gives, so every comparison below tells
    // which side supplied the field. For the priority, 9 means the stored group and 3 the
    // definition.
    QMap<QString, QString> stored{{"Section", "TStored"},    {"Wildcards", "*.st;*.nd"},
                                  {"Priority", "9"},         {"Variables", "zazod: tab-width 3;"},
                                  {"Highlighting", "Other"}, {"Highlighting Generated", "false"},
                                  {"Indenter", "python"}};
    // The third row passes a null string, which leaves the key out of the group altogether instead
    // of writing an empty version.
    if (!storedVersion.isNull())
        stored.insert(QStringLiteral("Highlighting Version"), storedVersion);
    writeStored(QStringLiteral("Merged"), stored);

    ZazodHlManager hl;
    ZazodModeManager modes;
    const ZazodFileType &type = modes.fileType(QStringLiteral("Merged"));
    // The group's place in the file as the registry reads it, the shipped
    // groups below the user's included.
    const QStringList groups = VConfig(QStringLiteral("orvikmoderc"), VConfig::NoGlobals).groupList();
    const int position = groups.indexOf(QStringLiteral("Merged"));
    QVERIFY2(position >= 0, qPrintable(groups.join(QLatin1Char('|'))));
    // The number is the index in the whole group list, so a fixed value would break as soon as
    // other groups came before this one.
    QCOMPARE(type.number, position);
    // Checked outside the branches because the variables come from the stored group in every row,
    // even where the definition wins the other fields.
    QCOMPARE(type.variables, QStringLiteral("zazod: tab-width 3;"));
    if (keepsStored) {
        QCOMPARE(type.section, QStringLiteral("TStored"));
        QCOMPARE(type.wildcards, (QStringList{"*.st", "*.nd"}));
        QCOMPARE(type.priority, 9);
        QCOMPARE(type.highlighting, QStringLiteral("Other"));
        QCOMPARE(type.indenter, QStringLiteral("python"));
        QVERIFY(!type.highlightingGenerated);
    } else {
        QCOMPARE(type.section, QStringLiteral("TDef"));
        QCOMPARE(type.wildcards, QStringList{"*.def"});
        QCOMPARE(type.priority, 3);
        QCOMPARE(type.highlighting, QStringLiteral("Merged"));
        // The definition names no indenter, so the stored "python" has to give way to an empty
        // value: the replacement also clears fields the definition leaves blank.
        QVERIFY2(type.indenter.isEmpty(), qPrintable(type.indenter));
        QVERIFY(type.highlightingGenerated);
        // The type now carries the definition's version in place of the outdated stored one.
        QCOMPARE(type.highlightingVersion, QStringLiteral("2"));
    }
    // One type of that name, not two.
    QCOMPARE(ourTypes(modes).count(QStringLiteral("Merged")), 1);
}

void OrvikModeManagerTest::savedNormalIsOrdinary()
{
    ZazodHlManager hl;
    ZazodModeManager modes;
    // save() is given copies because it refreshes the registry's own list, and the entries of that
    // list must not be its input at the same time.
    QList<ZazodFileType *> copies;
    for (const ZazodFileType *type : modes.list())
        copies.append(new ZazodFileType(*type));
    modes.save(copies);
    // The copies remain the caller's after save(), so they are deleted here. The checks below work
    // on entries fetched again from the registry.
    qDeleteAll(copies);

    VConfig stored(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    QVERIFY2(stored.groupList().contains(QStringLiteral("Normal")),
             qPrintable(stored.groupList().join(QLatin1Char('|'))));
    // Saving the full list wrote a group for the head entry too. On reading back, that group
    // becomes a second type beside the built-in head instead of being merged into it.
    QCOMPARE(ourTypes(modes).count(QStringLiteral("Normal")), 2);
    const ZazodFileType *head = modes.list().first();
    QCOMPARE(head->number, -1);
    // With two types of the same name, the lookup returns the first in the list, which is the
    // built-in one.
    QCOMPARE(&modes.fileType(QStringLiteral("Normal")), head);
    bool ordinary = false;
    // The head has number -1, so a "Normal" with a number of 0 or more can only be the one read
    // from the file.
    for (const ZazodFileType *type : modes.list())
        ordinary = ordinary || (type->name == QLatin1String("Normal") && type->number >= 0);
    QVERIFY(ordinary);
}

void OrvikModeManagerTest::saveVariables_data()
{
    QTest::addColumn<QString>("variables");
    QTest::addColumn<QString>("stored");
    // A line without the prefix "zazod: " gets it on saving, and an empty line becomes the bare
    // prefix. The third row shows that the prefix counts wherever it stands: "x zazod: y;" is
    // stored unchanged although it does not begin with it.
    QTest::newRow("plain line") << "indent-width 4;" << "zazod: indent-width 4;";
    QTest::newRow("empty") << QString() << "zazod: ";
    QTest::newRow("prefix inside") << "x zazod: y;" << "x zazod: y;";
    QTest::newRow("prefixed") << "zazod: tab-width 2;" << "zazod: tab-width 2;";
}

void OrvikModeManagerTest::saveVariables()
{
    QFETCH(QString, variables);
    QFETCH(QString, stored);
    ZazodHlManager hl;
    ZazodModeManager modes;
    ZazodFileType type;
    type.name = QStringLiteral("Mine");
    type.section = QStringLiteral("TMine");
    type.wildcards = QStringList{"*.a;b", "*.c"};
    type.priority = 4;
    type.variables = variables;
    // The object lives on the stack and is still used after the call, so save() may neither keep
    // nor delete the pointers it is given.
    modes.save({&type});

    VConfig config(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    // Read through a config object of its own, which shows what reached the disk; the checks on
    // the registry below show what it made of that.
    QCOMPARE(config.group("Mine").readEntry("Variables", QString()), stored);
    const ZazodFileType &read = modes.fileType(QStringLiteral("Mine"));
    QCOMPARE(read.variables, stored);
    // The list syntax keeps a separator inside a mask.
    QCOMPARE(read.wildcards, type.wildcards);
    QCOMPARE(read.priority, 4);
    // save() leaves this one group in the file, so its index is 0.
    QCOMPARE(read.number, 0);
}

void OrvikModeManagerTest::saveDropsMissingGroups()
{
    writeStored(QStringLiteral("Old"), {{"Section", "TOld"}});
    writeStored(QStringLiteral("Kept"), {{"Section", "TKept"}});
    ZazodHlManager hl;
    ZazodModeManager modes;
    // "Kept" comes before "Old" although it was written later, because "TKept" sorts before
    // "TOld".
    QCOMPARE(ourTypes(modes), (QStringList{"Normal", "Kept", "Old"}));
    // A copy and not a reference, since save() refreshes the list a reference would point into.
    ZazodFileType kept = modes.fileType(QStringLiteral("Kept"));
    modes.save({&kept});
    // The list passed to save() is the complete new state, not a set of changes: a stored type
    // left out of it loses its group. A caller who wants to change one type still has to pass all
    // the others.
    QCOMPARE(ourTypes(modes), (QStringList{"Normal", "Kept"}));
    VConfig config(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    QCOMPARE(config.groupList(), QStringList{"Kept"});
}

void OrvikModeManagerTest::saveSameNameTwice()
{
    ZazodHlManager hl;
    ZazodModeManager modes;
    ZazodFileType first;
    first.name = QStringLiteral("Twin");
    first.section = QStringLiteral("TFirst");
    first.wildcards = QStringList{"*.one"};
    first.priority = 1;
    // Starts as a copy with the same name, then changes each field that is checked below, so that
    // a mixture of the two would show.
    ZazodFileType second = first;
    second.section = QStringLiteral("TSecond");
    second.wildcards = QStringList{"*.two"};
    second.priority = 2;
    // The type's name is also its group's name, so both entries go to the group "Twin" and the
    // later one overwrites the first. The order of the list therefore decides what is kept:
    // section "TSecond", mask "*.two", priority 2.
    modes.save({&first, &second});

    VConfig config(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    QCOMPARE(config.groupList(), QStringList{"Twin"});
    QCOMPARE(ourTypes(modes).count(QStringLiteral("Twin")), 1);
    const ZazodFileType &read = modes.fileType(QStringLiteral("Twin"));
    QCOMPARE(read.section, QStringLiteral("TSecond"));
    QCOMPARE(read.wildcards, QStringList{"*.two"});
    QCOMPARE(read.priority, 2);
}

void OrvikModeManagerTest::saveListsRoundTrip_data()
{
    QTest::addColumn<QStringList>("masks");
    QTest::addColumn<QStringList>("mimeTypes");
    // The stored form separates items with ';', so a ';' inside an item has to be escaped. The
    // item ";" consists of nothing but the separator.
    QTest::newRow("separator") << QStringList{"*.a;b", ";"} << QStringList{"text/x-a;b"};
    QTest::newRow("backslash") << QStringList{"a\\b", "\\", "x\\;y"} << QStringList{"text/x\\y"};
    QTest::newRow("blanks") << QStringList{"my file.txt", "a b c"} << QStringList{"text/x a"};
    // An empty item between others keeps its place in a stored list, whereas generatedTypeFields()
    // expects empty items in a definition's extensions to be dropped.
    QTest::newRow("empty item in the middle") << QStringList{"*.a", "", "*.b"} << QStringList{"text/plain"};
}

void OrvikModeManagerTest::saveListsRoundTrip()
{
    QFETCH(QStringList, masks);
    QFETCH(QStringList, mimeTypes);
    ZazodHlManager hl;
    ZazodModeManager modes;
    ZazodFileType type;
    type.name = QStringLiteral("Lists");
    type.section = QStringLiteral("TLists");
    type.wildcards = masks;
    type.mimetypes = mimeTypes;
    modes.save({&type});
    QCOMPARE(modes.fileType(QStringLiteral("Lists")).wildcards, masks);
    QCOMPARE(modes.fileType(QStringLiteral("Lists")).mimetypes, mimeTypes);
    // Read back by a registry of its own, from the file alone.
    ZazodModeManager again;
    QCOMPARE(again.fileType(QStringLiteral("Lists")).wildcards, masks);
    QCOMPARE(again.fileType(QStringLiteral("Lists")).mimetypes, mimeTypes);
}

void OrvikModeManagerTest::saveUnwritable()
{
    // The group makes sure that the file exists, so that removing it below succeeds, and puts a
    // type into the registry's list that the file can no longer supply afterwards.
    writeStored(QStringLiteral("Before"), {{"Section", "TBefore"}});
    ZazodHlManager hl;
    ZazodModeManager modes;
    // A folder where the file should be: it can be neither read nor replaced.
    QVERIFY(QFile::remove(modeRcPath()));
    QVERIFY(QDir().mkpath(modeRcPath()));

    ZazodFileType lost;
    lost.name = QStringLiteral("Lost");
    lost.section = QStringLiteral("TLost");
    // The capture has to exist before save() runs, as the warning is given during that call.
    VexaTest::MessageCapture capture;
    modes.save({&lost});
    const QStringList warnings = capture.texts(QtWarningMsg, QStringLiteral("vexa.area.13020"));
    QVERIFY2(!warnings.isEmpty(), "a failed save is reported on the file-type area");

    // The list is what the file gives now, not what was meant to be saved.
    QVERIFY2(modes.fileType(QStringLiteral("Lost")).name.isEmpty(),
             qPrintable(modes.fileType(QStringLiteral("Lost")).name));
    ZazodModeManager reread;
    // The comparison is with a second registry built under the same conditions and not with a
    // fixed list. A failed save thus has to leave the same types as a fresh start would.
    QCOMPARE(ourTypes(modes), ourTypes(reread));
    // The cleanup by QFile::remove() would leave the folder standing, and the later tests could
    // not write their groups.
    QVERIFY(QDir(modeRcPath()).removeRecursively());
}

void OrvikModeManagerTest::brokenDefinitionGivesErrorType()
{
    // The tag is never closed, so the file cannot be parsed. The returned path is needed because
    // it forms part of the name of the type that reports the error.
    const QString path = write(QStringLiteral("broken.xml"), "<language name=\"x\"");
    ZazodHlManager hl;
    ZazodModeManager modes;
    const ZazodFileType &type = modes.fileType(QStringLiteral("Error: %1").arg(path));
    QCOMPARE(type.name, QStringLiteral("Error: %1").arg(path));
    // The placeholders contain no '*' or '?', so this mask takes nothing but a file of exactly
    // that name, and the error entry does not claim ordinary documents.
    QCOMPARE(type.wildcards, QStringList{"invalid_file.invalid_file"});
    QCOMPARE(type.mimetypes, QStringList{"invalid_file/invalid_file"});
    QVERIFY(type.highlightingGenerated);
}

void OrvikModeManagerTest::unknownName()
{
    ZazodHlManager hl;
    ZazodModeManager modes;
    // An unknown name yields a reference to an empty type, not a null pointer. Callers recognise
    // it by the empty name; the number alone does not do, since generated types have -1 too.
    const ZazodFileType &none = modes.fileType(QStringLiteral("no such type"));
    QVERIFY2(none.name.isEmpty(), qPrintable(none.name));
    QVERIFY2(none.highlighting.isEmpty(), qPrintable(none.highlighting));
    QCOMPARE(none.number, -1);
    // Names compare exactly.
    QVERIFY2(modes.fileType(QStringLiteral("normal")).name.isEmpty(),
             qPrintable(modes.fileType(QStringLiteral("normal")).name));
}

void OrvikModeManagerTest::wildcardMatch_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("matches");
    QTest::newRow("suffix") << "/home/user/notes.txt" << "*.txt" << true << true;
    QTest::newRow("bare suffix") << ".txt" << "*.txt" << true << true;
    QTest::newRow("other suffix") << "/a/notes.txy" << "*.txt" << true << false;
    // A mask is tried on the whole candidate and on each part that follows a '/'. For
    // "/src/Makefile" those parts are "src/Makefile" and "Makefile", and the last one matches.
    // "OldMakefile" fails below because no part begins in the middle of a name.
    QTest::newRow("tail name") << "/src/Makefile" << "Makefile" << true << true;
    QTest::newRow("whole name") << "Makefile" << "Makefile" << true << true;
    QTest::newRow("longer name") << "/src/OldMakefile" << "Makefile" << true << false;
    QTest::newRow("case") << "/src/Makefile" << "makefile" << true << false;
    QTest::newRow("case insensitive") << "/src/Makefile" << "makefile" << false << true;
    QTest::newRow("star") << "/x/y" << "*" << true << true;
    QTest::newRow("star empty") << "" << "*" << true << true;
    // An empty mask matches nothing, not even an empty name or the empty part after the slash in
    // "/x/". detectByUrl() depends on this for its stray separators.
    QTest::newRow("empty mask") << "/x/y" << "" << true << false;
    QTest::newRow("empty mask, empty name") << "" << "" << true << false;
    QTest::newRow("empty mask, name ending in slash") << "/x/" << "" << true << false;
    QTest::newRow("question") << "/x/a.c" << "?.c" << true << true;
    // The parts tried are "/x/ab.c", "x/ab.c" and "ab.c". "b.c" would match, but it does not
    // follow a slash.
    QTest::newRow("question tail") << "/x/ab.c" << "?.c" << true << false;
    QTest::newRow("question whole name") << "a.c" << "?.c" << true << true;
    QTest::newRow("question too short") << ".c" << "?.c" << true << false;
    QTest::newRow("inner star") << "/p/CMakeLists.txt" << "CMake*.txt" << true << true;
    QTest::newRow("inner star fails") << "/p/CMakeLists.txx" << "CMake*.txt" << true << false;
    QTest::newRow("two stars") << "/p/a.tar.gz" << "*.tar*gz" << true << true;
    QTest::newRow("candidate too short") << "c" << "abc" << true << false;
    QTest::newRow("directory part") << "/pkg/debian/control" << "*/debian/control" << true << true;
    // The mask requires a '/' directly before "debian", and "xdebian" has another letter there.
    QTest::newRow("directory part, longer folder") << "/pkg/xdebian/control" << "*/debian/control" << true << false;
    QTest::newRow("folder and name") << "/pkg/debian/control" << "debian/control" << true << true;
    QTest::newRow("inner star after a slash") << "/p/CMakeLists.txt" << "C*.txt" << true << true;
    QTest::newRow("inner star inside a name") << "/p/xCMakeLists.txt" << "C*.txt" << true << false;
    // A star also runs across slashes: the part "a/b/c.txt" matches "a*.txt" with the star
    // standing for "/b/c".
    QTest::newRow("star spans folders") << "/a/b/c.txt" << "a*.txt" << true << true;
    QTest::newRow("case insensitive tail") << "/src/OldMakefile" << "makefile" << false << false;
}

void OrvikModeManagerTest::wildcardMatch()
{
    QFETCH(QString, candidate);
    QFETCH(QString, mask);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, matches);
    QCOMPARE(ZazodWildcardMatcher::exactMatch(candidate, mask, caseSensitive), matches);
}

// Every name over "a", "b", "/" and every mask over those and "*", "?" up to
// a few characters, against Python's fnmatchcase applied to the whole name
// and to each tail after a '/'.
void OrvikModeManagerTest::wildcardMatchAgreesWithFnmatch()
{
    // Builds all words up to the given length, shortest first, starting with the empty one. Three
    // letters and length 4 give 1 + 3 + 9 + 27 + 81 = 121 names; five give 781 masks.
    auto words = [](const QString &alphabet, int maxLength) {
        QStringList all{QString()};
        // Holds the words of the previous length alone. Extending these by each letter yields
        // every longer word exactly once; extending the full list would repeat the short ones.
        QStringList last{QString()};
        for (int length = 1; length <= maxLength; ++length) {
            QStringList next;
            for (const QString &word : qAsConst(last)) {
                for (const QChar c : alphabet)
                    next.append(word + c);
            }
            all += next;
            last = next;
        }
        return all;
    };
    const QStringList names = words(QStringLiteral("ab/"), 4);
    const QStringList masks = words(QStringLiteral("ab/*?"), 4);

    QByteArray input;
    // The leading letter tells names from masks and keeps the line of an empty word from being
    // empty, which the script's line[0] could not handle.
    for (const QString &name : names)
        input += "N" + name.toUtf8() + '\n';
    for (const QString &mask : masks)
        input += "M" + mask.toUtf8() + '\n';
    // The script drops the empty piece after the last newline and answers with one row per mask,
    // one digit per name, both in the order sent. It rules out the empty mask itself, because
    // fnmatchcase would match it with an empty name. In fnmatchcase '*' and '?' take a '/' as
    // well, so the matcher has to do the same.
    const QString script = QStringLiteral(
        "import sys\n"
        "from fnmatch import fnmatchcase\n"
        "names, masks = [], []\n"
        "for line in sys.stdin.read().split('\\n')[:-1]:\n"
        "    (names if line[0] == 'N' else masks).append(line[1:])\n"
        "def match(name, mask):\n"
        "    if not mask:\n"
        "        return False\n"
        "    tails = [name] + [name[i + 1:] for i, c in enumerate(name) if c == '/']\n"
        "    return any(fnmatchcase(t, mask) for t in tails)\n"
        "for mask in masks:\n"
        "    print(''.join('1' if match(n, mask) else '0' for n in names))\n");
    QByteArray out;
    if (VexaTest::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script}, input, &out) != 0)
        QSKIP("no python3 to compare with");
    const QList<QByteArray> rows = out.split('\n');
    // Splitting at newlines leaves an empty piece after the last one, so complete output gives one
    // row more than there are masks.
    QVERIFY2(rows.size() > masks.size(), "one answer line per mask");

    for (int m = 0; m < masks.size(); ++m) {
        const QByteArray &row = rows.at(m);
        // Checked before the inner loop, which reads the row by the index of the name.
        QCOMPARE(row.size(), names.size());
        for (int n = 0; n < names.size(); ++n) {
            const bool expected = row.at(n) == '1';
            // The case argument is left to its default; the words use lower-case letters
            // throughout, so case cannot affect the comparison.
            if (ZazodWildcardMatcher::exactMatch(names.at(n), masks.at(m)) != expected)
                QFAIL(qPrintable(QStringLiteral("mask \"%1\" against \"%2\": expected %3")
                                     .arg(masks.at(m), names.at(n), expected ? "a match" : "no match")));
        }
    }
}

void OrvikModeManagerTest::wildcardsFindPriorities_data()
{
    // Two stored types, "A" sorted before "B", both matching "*.x".
    QTest::addColumn<int>("priorityA");
    QTest::addColumn<int>("priorityB");
    QTest::addColumn<QString>("found");
    // Among matching types the highest priority wins, and a later type has to exceed the earlier
    // one to replace it. A negative priority takes a type out of detection, while 0 still takes
    // part: with -1 and 0 the result is "B".
    QTest::newRow("tie: earlier wins") << 2 << 2 << "A";
    QTest::newRow("higher later wins") << 2 << 3 << "B";
    QTest::newRow("negative never") << -1 << -1 << "";
    QTest::newRow("one negative") << -1 << 0 << "B";
}

void OrvikModeManagerTest::wildcardsFindPriorities()
{
    QFETCH(int, priorityA);
    QFETCH(int, priorityB);
    QFETCH(QString, found);
    // The matching mask is the second of the list, so the search has to go beyond a type's first
    // mask.
    writeStored(QStringLiteral("B"),
                {{"Section", "T"}, {"Wildcards", "*.y;*.x"}, {"Priority", QString::number(priorityB)}});
    writeStored(QStringLiteral("A"),
                {{"Section", "T"}, {"Wildcards", "*.x"}, {"Priority", QString::number(priorityA)}});
    ZazodHlManager hl;
    ZazodModeManager modes;
    QCOMPARE(modes.wildcardsFind(QStringLiteral("/dir/file.x")), found);
}

void OrvikModeManagerTest::detectByUrl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("backupSuffix");
    QTest::addColumn<QString>("type");
    QTest::newRow("plain") << "/src/main.cpp" << "~" << "Cpp";
    QTest::newRow("backup suffix") << "/src/main.cpp~" << "~" << "Cpp";
    QTest::newRow("own backup suffix") << "/src/main.cpp.sav" << ".sav" << "Cpp";
    QTest::newRow("bak") << "/src/main.cpp.bak" << "~" << "Cpp";
    QTest::newRow("BAK") << "/src/main.cpp.BAK" << "~" << "Cpp";
    QTest::newRow("orig") << "/src/main.cpp.orig" << "~" << "Cpp";
    QTest::newRow("new") << "/src/main.cpp.new" << "~" << "Cpp";
    // One suffix is removed, not a chain of them: "main.cpp.orig.bak" becomes "main.cpp.orig",
    // which "*.cpp" does not match.
    QTest::newRow("one suffix only") << "/src/main.cpp.orig.bak" << "~" << "";
    // "~" is recognised even when another backup suffix is configured; the configured one is tried
    // in addition to the fixed list.
    QTest::newRow("suffix of the list with another backup suffix") << "/src/main.cpp~" << ".sav" << "Cpp";
    QTest::newRow("no match") << "/src/main.txt" << "~" << "";
    QTest::newRow("name mask") << "/src/Makefile" << "~" << "Make";
    QTest::newRow("name mask, longer name") << "/src/OldMakefile" << "~" << "";
    QTest::newRow("name mask, backup") << "/src/GNUmakefile~" << "~" << "Make";
}

void OrvikModeManagerTest::detectByUrl()
{
    QFETCH(QString, path);
    QFETCH(QString, backupSuffix);
    QFETCH(QString, type);
    writeStored(QStringLiteral("Cpp"), {{"Section", "T"}, {"Wildcards", "*.cpp"}, {"Priority", "1"}});
    writeStored(QStringLiteral("Make"), {{"Section", "T"}, {"Wildcards", "Makefile;GNUmakefile"}, {"Priority", "1"}});
    // Empty masks (stray separators) with the highest priority claim nothing.
    writeStored(QStringLiteral("Stray"), {{"Section", "T"}, {"Wildcards", ";;"}, {"Priority", "9"}});
    UrlDocument doc;
    // The setting is shared by all documents of the process and has to be in place before the
    // detection. It is put back to "~" at the end so that later tests do not see this row's value.
    ZazodDocumentConfig::global()->setBackupSuffix(backupSuffix);
    ZazodModeManager modes;
    doc.putUrl(path);
    QCOMPARE(modes.fileType(&doc, QString()), type);
    ZazodDocumentConfig::global()->setBackupSuffix(QStringLiteral("~"));
}

void OrvikModeManagerTest::detectByContent_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<int>("priorityA");
    QTest::addColumn<int>("priorityB");
    QTest::addColumn<QString>("type");
    // The priorities work as they do for masks: the earlier type wins a tie, the higher value wins
    // otherwise, and a negative one excludes the type. The rows on the document's text use 0 to
    // show that it is enough to be chosen.
    QTest::newRow("file, tie") << true << 1 << 1 << "PdfA";
    QTest::newRow("file, higher later") << true << 1 << 5 << "PdfB";
    QTest::newRow("file, all negative") << true << -1 << -2 << "";
    QTest::newRow("text, tie") << false << 0 << 0 << "PdfA";
    QTest::newRow("text, one negative") << false << -1 << 0 << "PdfB";
}

void OrvikModeManagerTest::detectByContent()
{
    QFETCH(bool, fromFile);
    QFETCH(int, priorityA);
    QFETCH(int, priorityB);
    QFETCH(QString, type);
    writeStored(QStringLiteral("PdfA"),
                {{"Section", "T"}, {"Mimetypes", "application/pdf"}, {"Priority", QString::number(priorityA)}});
    writeStored(
        QStringLiteral("PdfB"),
        {{"Section", "T"}, {"Mimetypes", "text/plain;application/pdf"}, {"Priority", QString::number(priorityB)}});
    // The opening "%PDF-" identifies the data as application/pdf. The type "PdfB" lists that MIME
    // type second, so its whole list has to be searched.
    const QByteArray pdf = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
    UrlDocument doc;
    ZazodModeManager modes;
    // A name no mask knows.
    doc.putUrl(QStringLiteral("/tmp/unnamed"));
    QString contentFile;
    QTemporaryDir dir;
    // With a content file the document stays empty, so the answer must come from the file.
    // Otherwise the file name stays empty and the detection has to use the document's text.
    if (fromFile) {
        contentFile = dir.filePath(QStringLiteral("content"));
        QVERIFY(VexaTest::writeFile(contentFile, pdf));
    } else {
        DocumentFixture::fill(doc, QString::fromLatin1(pdf).split(QLatin1Char('\n')));
    }
    QCOMPARE(modes.fileType(&doc, contentFile), type);
}

void OrvikModeManagerTest::detectWithoutDocument()
{
    // The mask "*" would take any name, so the empty result shows that without a document the
    // masks are not consulted. A null document is thus a permitted argument and yields an empty
    // name.
    writeStored(QStringLiteral("Any"), {{"Section", "T"}, {"Wildcards", "*"}});
    ZazodHlManager hl;
    ZazodModeManager modes;
    const QString detected = modes.fileType(nullptr, QString());
    QVERIFY2(detected.isEmpty(), qPrintable(detected));
}

void OrvikModeManagerTest::detectWithoutUrl()
{
    // A mask that takes every name, the empty one too: without a URL the
    // masks are not asked at all.
    writeStored(QStringLiteral("Any"), {{"Section", "T"}, {"Wildcards", "*"}, {"Priority", "5"}});
    // No priority is stored here, and the type can still be found, so a missing entry does not
    // count as negative. "Any" has the higher priority 5, and it would win if its mask were tried.
    writeStored(QStringLiteral("Pdf"), {{"Section", "T"}, {"Mimetypes", "application/pdf"}});
    UrlDocument doc;
    ZazodModeManager modes;
    // Confirms the precondition: a new document has no URL until putUrl() gives it one.
    QVERIFY2(doc.url().isEmpty(), qPrintable(doc.url().toString()));
    DocumentFixture::fill(doc, {"%PDF-1.4", "1 0 obj", "<< /Type /Catalog >>", "endobj"});
    QCOMPARE(modes.fileType(&doc, QString()), QStringLiteral("Pdf"));
}

// The moc file is included at the end because the class with Q_OBJECT is defined in this source
// file and not in a header; its generated code needs the full class definition before it.
QTEST_MAIN(OrvikModeManagerTest)

#include "orvikmodemanagertest.moc"
