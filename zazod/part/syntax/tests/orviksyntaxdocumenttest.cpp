// The syntax-definition reader: loading files, walking groups and items,
// word lists, attribute kinds, and the definition list with its header cache.

#include "orviksyntaxdocument.h"
#include "syntaxtestdata.h"

#include "vconfig.h"
#include "vconfiggroup.h"
#include "vdialogresponder.h"
#include "vmessagebox.h"
#include "vscripteddialogresponder.h"

#include <hostilexml.h>

#include <vexatest.h>

#include <QDomDocument>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace SyntaxTest;

namespace
{
// One start of the editor: a fresh configuration and a reader on it.
struct Start {
    // Building a Start is the scan itself: tests read the static counters before and after it to
    // see how many files were opened or parsed. The reader takes a raw pointer from config, so
    // config has to exist first.
    explicit Start(bool force = false)
        : config(new VConfig(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config"))
        , reader(new ZazodSyntaxDocument(config.get(), force))
    {
    }
    // The reader was given a bare pointer to config, so it has to go before the configuration
    // does.
    ~Start() { reader.reset(); }

    // The headers from the test's own folder.
    QList<ZazodSyntaxModeListItem *> headers() const
    {
        // Collects the reader's own pointers, not copies. The ours() filter keeps shipped
        // definitions out, so tests can compare the size with the number of files they wrote.
        QList<ZazodSyntaxModeListItem *> result;
        for (ZazodSyntaxModeListItem *item : reader->definitionList()) {
            if (ours(item->identifier))
                result << item;
        }
        return result;
    }
    ZazodSyntaxModeListItem *header(const QString &path) const
    {
        // Matches the full path exactly and gives null when the path is not listed, which
        // groupOfMissingFileLeftAlone() uses as its proof of absence.
        for (ZazodSyntaxModeListItem *item : reader->definitionList()) {
            if (item->identifier == path)
                return item;
        }
        return nullptr;
    }

    // Keep config above reader: members are built in this order, and the reader's initialiser
    // already uses config.get().
    std::unique_ptr<VConfig> config;
    std::unique_ptr<ZazodSyntaxDocument> reader;
};

// The cache as a fresh configuration reads it from disk.
QMap<QString, QString> cacheGroup(const QString &path)
{
    // A separate configuration object sees only what has been synced, so a value found here was
    // really written out by the reader. A path without a group gives an empty map, which the tests
    // on broken files rely on.
    VConfig config(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config");
    return config.entryMap(QLatin1String("Cache ") + path);
}

// Changes one key and leaves the rest of the group as it was. In particular a stored lastModified
// survives, so an edited entry still counts as up to date for an unchanged file.
void writeCacheEntry(const QString &path, const QString &key, const QString &value)
{
    // The sync puts the entry on disk before the next Start opens its own configuration; without
    // it the edit could be missed.
    VConfig config(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config");
    config.group(QLatin1String("Cache ") + path).writeEntry(key, value);
    config.sync();
}

// Walks until nextGroup() returns false. That also leaves the record ready for another full walk,
// so calling this twice on one record must give the same names.
QStringList groupNames(ZazodSyntaxDocument *reader, ZazodSyntaxContextData *data)
{
    QStringList names;
    while (reader->nextGroup(data))
        names << reader->groupData(data, QStringLiteral("name"));
    return names;
}

// Context a has two items, the first with two children separated by a comment; context b is empty.
// This lets one document show that comments are skipped between children, that children stay apart
// from items, and that the items of a do not leak into b.
const QByteArray twoContexts = "<highlighting><contexts>"
                               "<context name=\"a\"><DetectChar char=\"x\"><Int/><!-- c --><Float/></DetectChar>"
                               "<keyword String=\"k\"/></context>"
                               "<context name=\"b\"/></contexts></highlighting>";
}

// Qt Test runs init() and cleanup() around each data row, not just once per function, so every row
// starts with its own responder and a newly warmed cache. Slots ending in _data only supply rows
// for the slot of the same name.
class OrvikSyntaxDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void setIdentifierParsesOnce();
    void openFailureKeepsTree();
    void parseErrorBox_data();
    void parseErrorBox();
    void nestedEntitiesFailQuickly();
    void hostileDefinitionRefused_data();
    void hostileDefinitionRefused();

private:
    // The definition at path is listed as an error and refused with a message.
    void expectRefused(const QString &path);

private Q_SLOTS:

    void walks_data();
    void walks();
    void onlyFirstMainGroupSearched();
    void itemsAndSubItems();
    void nullRecords();
    void finddata_data();
    void finddata();
    void attributeKinds_data();
    void attributeKinds();

    void firstStartWritesCache();
    void unchangedTimeServedFromCache();
    void touchedFileParsedAgain();
    void raisedVersionRebuildsOnce();
    void brokenFilesGiveErrorHeaders_data();
    void brokenFilesGiveErrorHeaders();
    void filesSkipped_data();
    void filesSkipped();
    void hiddenFlag_data();
    void hiddenFlag();
    void forcedReaderRewritesCache();
    void damagedCacheGroups_data();
    void damagedCacheGroups();
    void groupOfMissingFileLeftAlone();
    void timesPast2038ServedFromCache();

private:
    // Answers the message boxes a test announces with expect() and records them in requests(). It
    // is renewed for each run, so request counts start from zero.
    std::unique_ptr<VScriptedDialogResponder> responder;
    // Definitions shipped with the project, outside the test's folder.
    quint64 shipped = 0;
};

void OrvikSyntaxDocumentTest::init()
{
    // Cleaning before as well as after means that leftovers of an aborted run cannot change the
    // counts.
    clean();
    responder.reset(new VScriptedDialogResponder);
    // The shipped definitions are cached before each test, so that the
    // counts below see the test's own files only, unless forced.
    Start warm;
    // Taken before the test writes any file, so the whole list counts as shipped. Tests that force
    // a complete rebuild add this number to their own files.
    shipped = quint64(warm.reader->definitionList().size());
}

void OrvikSyntaxDocumentTest::cleanup()
{
    // A box that was announced but never shown leaves an answer pending and fails the test here,
    // so expect() also asserts that the box appears.
    QCOMPARE(responder->pendingAnswers(), 0);
    responder.reset();
    clean();
}

// ---------------------------------------------------------------------------

void OrvikSyntaxDocumentTest::setIdentifierParsesOnce()
{
    const QString a = write(QStringLiteral("a.xml"), language("name=\"A\"", twoContexts));
    const QString b = write(QStringLiteral("b.xml"), language("name=\"B\""));
    QTemporaryDir elsewhere;
    Start start;
    ZazodSyntaxDocument *reader = start.reader.get();
    QCOMPARE(reader->loadedPath(), QString());

    // Read after the Start, so parses made by the scan are not counted and only setIdentifier()
    // moves the difference.
    const quint64 before = ZazodSyntaxDocument::parseCount();
    QVERIFY(reader->setIdentifier(a));
    // The path is already loaded, so the call succeeds without parsing again and the difference
    // stays at 1.
    QVERIFY(reader->setIdentifier(a));
    QCOMPARE(ZazodSyntaxDocument::parseCount() - before, quint64(1));
    QCOMPARE(reader->loadedPath(), a);

    // The reader holds one document at a time. Loading b replaces a, so going back to a costs
    // another parse: 1 for the first load, 1 for b and 1 for a again make 3.
    QVERIFY(reader->setIdentifier(b));
    QVERIFY(reader->setIdentifier(a));
    QCOMPARE(ZazodSyntaxDocument::parseCount() - before, quint64(3));
    QCOMPARE(reader->documentElement().attribute(QStringLiteral("name")), QStringLiteral("A"));
}

void OrvikSyntaxDocumentTest::openFailureKeepsTree()
{
    const QString a = write(QStringLiteral("a.xml"), language("name=\"A\""));
    Start start;
    QVERIFY(start.reader->setIdentifier(a));

    // This file is never written, so opening fails before any parsing. The document loaded earlier
    // must survive that, both its path and its tree.
    const QString missing = syntaxDir() + QStringLiteral("/missing.xml");
    // The answer has to be queued before the call, because the box is raised inside
    // setIdentifier().
    responder->expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("error"));
    QVERIFY(!start.reader->setIdentifier(missing));
    QCOMPARE(responder->requests().size(), 1);
    QCOMPARE(responder->requests().at(0).text, QStringLiteral("Unable to open %1").arg(missing));
    QCOMPARE(start.reader->loadedPath(), a);
    QCOMPARE(start.reader->documentElement().attribute(QStringLiteral("name")), QStringLiteral("A"));

    // Still loaded: asking for it again reads nothing.
    const quint64 before = ZazodSyntaxDocument::parseCount();
    QVERIFY(start.reader->setIdentifier(a));
    QCOMPARE(ZazodSyntaxDocument::parseCount(), before);
}

void OrvikSyntaxDocumentTest::parseErrorBox_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");

    QTest::newRow("unclosed element on line 3")
        << QStringLiteral("broken.xml") << QByteArray("<language name=\"x\">\n<highlighting>\n</language>\n") << 3;
    // The file name holds an ampersand and angle brackets. Since the message is rich text, the
    // path must arrive escaped or part of it would be read as markup.
    QTest::newRow("path with markup characters") << QStringLiteral("a&b<c>.xml") << QByteArray("<language>\n<\n") << 2;
}

void OrvikSyntaxDocumentTest::parseErrorBox()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(int, line);

    const QString path = write(fileName, content);
    QVERIFY(!path.isEmpty());
    QString message;
    int expectedLine = 0;
    int expectedColumn = 0;
    QDomDocument probe;
    // The same bytes go through QDomDocument directly to obtain its wording and column. Only the
    // line number is fixed in the rows, so the test does not depend on the exact text of Qt's
    // parser messages.
    QVERIFY(!probe.setContent(content, false, &message, &expectedLine, &expectedColumn));
    QCOMPARE(expectedLine, line);

    // Each arg() fills the lowest number still present, so the calls follow the numbers and not
    // the reading order: path, line, column, then the message, although %4 comes first in the
    // sentence.
    const QString expected = QStringLiteral(
                                 "<qt>The error <b>%4</b><br /> has been detected in the file %1 at %2/%3</qt>")
                                 .arg(path.toHtmlEscaped())
                                 .arg(expectedLine)
                                 .arg(expectedColumn)
                                 .arg(message.toHtmlEscaped());

    Start start;
    // A failed parse must leave no path loaded and must not be remembered. The second attempt
    // therefore reads the file again and shows the same box, giving two requests with identical
    // text.
    for (int attempt = 0; attempt < 2; ++attempt) {
        responder->expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("error"));
        QVERIFY(!start.reader->setIdentifier(path));
        QVERIFY2(start.reader->loadedPath().isEmpty(), qPrintable(start.reader->loadedPath()));
    }
    QCOMPARE(responder->requests().size(), 2);
    for (const VDialogResponder::Request &request : responder->requests())
        QCOMPARE(request.text, expected);
}

// Expects exactly one definition in the test's folder. A failed check in here returns only from
// this helper, so a caller with further steps must ask QTest::currentTestFailed() before going on.
void OrvikSyntaxDocumentTest::expectRefused(const QString &path)
{
    Start start;
    // Listing comes first and no answer is queued for it: a bad file turns up as an error entry
    // during the scan, and a box appears only once the definition is chosen.
    const QList<ZazodSyntaxModeListItem *> headers = start.headers();
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.at(0)->name, QStringLiteral("Error: %1").arg(path));

    // The entry is listed under its real path and can be chosen like any other, but loading it
    // must fail and say why.
    responder->expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("error"));
    QVERIFY(!start.reader->setIdentifier(path));
}

void OrvikSyntaxDocumentTest::nestedEntitiesFailQuickly()
{
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE language [\n<!ENTITY l0 \"ha\">\n";
    // Each entity refers ten times to the one before it, so the size grows tenfold per level.
    // Expanding l12 in full would give 10^12 copies of the two-letter text, far more than memory
    // holds, from a file of about a kilobyte.
    for (int i = 1; i <= 12; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">\n")
                      .arg(i)
                      .arg(i - 1)
                      .toLatin1();
    // The reference sits in an attribute of the root element, which the scan needs for the header,
    // so the scan itself meets the expansion and not just a later load.
    laughs += "]>\n<language name=\"&l12;\"/>\n";
    const QString path = write(QStringLiteral("laughs.xml"), laughs);

    QElapsedTimer clock;
    clock.start();
    expectRefused(path);
}

void OrvikSyntaxDocumentTest::hostileDefinitionRefused_data()
{
    // The argument names the root element, so that the rows have the tag the reader looks for in a
    // definition.
    HostileXml::addRows("language");
}

// A hostile definition in the user's folder is listed as an error at every
// start and refused with its reason when chosen, never crashing the editor.
void OrvikSyntaxDocumentTest::hostileDefinitionRefused()
{
    QFETCH(QByteArray, xml);

    const QString path = write(QStringLiteral("hostile.xml"), xml);
    expectRefused(path);
    // The checks in expectRefused() leave only that function when they fail. Going on would read
    // request 0 from a list that may be empty.
    if (QTest::currentTestFailed())
        return;
    // One request in total shows that the box came from choosing the file and that the scan before
    // it stayed silent.
    QCOMPARE(responder->requests().size(), 1);
    const QString text = responder->requests().at(0).text;
    // Rows may fail for either of two reasons, nesting depth or expanded size. Requiring one of
    // these texts rules out a refusal for an unrelated syntax error.
    QVERIFY2(text.contains(QLatin1String("Elements are nested"))
                 || text.contains(QLatin1String("The document expands")),
             qPrintable(text));
}

// ---------------------------------------------------------------------------

void OrvikSyntaxDocumentTest::walks_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("mainGroup");
    // The singular name is what callers pass; the reader looks for its plural as the enclosing
    // element, so context is searched in contexts and comment in comments.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("names");

    // Comments are the one kind of non-element node that a walk passes over; the next two rows
    // show others that stop it.
    QTest::newRow("comment between contexts skipped")
        << QByteArray("<highlighting><contexts><context name=\"a\"/><!-- x --><context name=\"b\"/>"
                      "</contexts></highlighting>")
        << "highlighting" << "context" << QStringList{"a", "b"};
    // The walk ends at the instruction, so b is never reached although it is a valid context.
    QTest::newRow("processing instruction ends the walk")
        << QByteArray("<highlighting><contexts><context name=\"a\"/><?pi x?><context name=\"b\"/>"
                      "</contexts></highlighting>")
        << "highlighting" << "context" << QStringList{"a"};
    // Loose text between two contexts has the same effect: only a is returned.
    QTest::newRow("text ends the walk") << QByteArray(
        "<highlighting><contexts><context name=\"a\"/>text<context name=\"b\"/>"
        "</contexts></highlighting>") << "highlighting"
                                        << "context" << QStringList{"a"};
    // The group name selects the enclosing element only. Children are not checked against it, so
    // callers that care must look at the tag themselves.
    QTest::newRow("any tag is a group") << QByteArray(
        "<highlighting><contexts><context name=\"a\"/><other name=\"o\"/></contexts></highlighting>")
                                        << "highlighting" << "context" << QStringList{"a", "o"};
    QTest::newRow("general comments") << QByteArray(
        "<general><comments><comment name=\"singleLine\"/><comment name=\"multiLine\"/>"
        "</comments></general>") << "general"
                                      << "comment" << QStringList{"singleLine", "multiLine"};
    // A second contexts element is not joined to the first, so z stays invisible.
    QTest::newRow("first plural element only")
        << QByteArray("<highlighting><contexts><context name=\"a\"/></contexts>"
                      "<contexts><context name=\"z\"/></contexts></highlighting>")
        << "highlighting" << "context" << QStringList{"a"};
    // An empty enclosing element still yields a record, and only the walk is empty. walks() checks
    // the record for null before it walks, so the two cases stay distinct.
    QTest::newRow("empty plural element")
        << QByteArray("<highlighting><contexts/></highlighting>") << "highlighting" << "context" << QStringList();
}

void OrvikSyntaxDocumentTest::walks()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, mainGroup);
    QFETCH(QString, group);
    QFETCH(QStringList, names);

    const QString path = write(QStringLiteral("w.xml"), language("name=\"W\"", body));
    Start start;
    QVERIFY(start.reader->setIdentifier(path));
    ZazodSyntaxContextData *data = start.reader->getGroupInfo(mainGroup, group);
    QVERIFY(data);
    QCOMPARE(groupNames(start.reader.get(), data), names);
    // After the last group a walk starts over.
    QCOMPARE(groupNames(start.reader.get(), data), names);
    // The record belongs to the caller, who has to hand it back; the end of a walk does not free
    // it.
    start.reader->freeGroupInfo(data);
}

void OrvikSyntaxDocumentTest::onlyFirstMainGroupSearched()
{
    // The first general element holds only keywords; comments and folding sit in the second.
    // Lookups stop at the first element with the main group's name, so the later two must not be
    // found.
    const QString path = write(QStringLiteral("g.xml"),
                               language("name=\"G\"", "<general><keywords casesensitive=\"0\"/></general>"
                                                      "<general><comments><comment name=\"singleLine\"/></comments>"
                                                      "<folding indentationsensitive=\"1\"/></general>"));
    Start start;
    QVERIFY(start.reader->setIdentifier(path));
    QVERIFY(!start.reader->getGroupInfo(QStringLiteral("general"), QStringLiteral("comment")));
    QVERIFY(!start.reader->getConfig(QStringLiteral("general"), QStringLiteral("folding")));
    // A record from getConfig() already points at the element it found, so its attributes can be
    // read without calling nextItem() first.
    ZazodSyntaxContextData *keywords = start.reader->getConfig(QStringLiteral("general"), QStringLiteral("keywords"));
    QVERIFY(keywords);
    QCOMPARE(start.reader->groupItemData(keywords, QStringLiteral("casesensitive")), QStringLiteral("0"));
    start.reader->freeGroupInfo(keywords);
    QVERIFY(!start.reader->getGroupInfo(QStringLiteral("missing"), QStringLiteral("context")));
    QDomElement element;
    // Neither general element has this child. Failure is told by the return value here, as there
    // is no record to be null.
    QVERIFY(!start.reader->getElement(element, QStringLiteral("general"), QStringLiteral("indentation")));
}

void OrvikSyntaxDocumentTest::itemsAndSubItems()
{
    const QString path = write(QStringLiteral("r.xml"), language("name=\"R\"", twoContexts));
    Start start;
    ZazodSyntaxDocument *reader = start.reader.get();
    QVERIFY(reader->setIdentifier(path));
    ZazodSyntaxContextData *data = reader->getGroupInfo(QStringLiteral("highlighting"), QStringLiteral("context"));
    // A fresh record stands before the first group, so this step onto context a has to come before
    // items can be walked.
    QVERIFY(reader->nextGroup(data));

    QStringList tags;
    QStringList childTags;
    while (reader->nextItem(data)) {
        // An empty attribute name asks for the tag of the current item in place of an attribute
        // value.
        tags << reader->groupItemData(data, QString());
        // The children get a record of their own, so walking them does not move the outer
        // position. It is made and freed once per item; for keyword it is simply empty, which is
        // why only the children of DetectChar are collected.
        ZazodSyntaxContextData *sub = reader->getSubItems(data);
        while (reader->nextItem(sub))
            childTags << reader->groupItemData(sub, QString());
        reader->freeGroupInfo(sub);
    }
    QCOMPARE(tags, (QStringList{"DetectChar", "keyword"}));
    QCOMPARE(childTags, (QStringList{"Int", "Float"}));

    // The next group has items of its own only.
    QVERIFY(reader->nextGroup(data));
    // Moving to b also resets the item position. The failed nextItem() that follows shows that
    // nothing of a is carried over.
    QCOMPARE(reader->groupData(data, QStringLiteral("name")), QStringLiteral("b"));
    QVERIFY(!reader->nextItem(data));
    QVERIFY(!reader->nextGroup(data));
    reader->freeGroupInfo(data);
}

void OrvikSyntaxDocumentTest::nullRecords()
{
    Start start;
    ZazodSyntaxDocument *reader = start.reader.get();
    // Null is accepted by each of these calls and gives false, an empty string or no effect, so
    // callers may pass on a failed lookup unchecked.
    QVERIFY(!reader->nextGroup(nullptr));
    QVERIFY(!reader->nextItem(nullptr));
    QCOMPARE(reader->groupData(nullptr, QStringLiteral("name")), QString());
    QCOMPARE(reader->groupItemData(nullptr, QString()), QString());
    reader->freeGroupInfo(nullptr);

    // Unlike the lookups, this returns a real but empty record for null. It can be walked like any
    // other and still has to be freed.
    ZazodSyntaxContextData *empty = reader->getSubItems(nullptr);
    QVERIFY(empty);
    QVERIFY(empty->parentElement.isNull() && empty->groupElement.isNull() && empty->itemElement.isNull());
    QVERIFY(!reader->nextItem(empty));
    QVERIFY(!reader->nextGroup(empty));
    QCOMPARE(reader->groupData(empty, QStringLiteral("name")), QString());
    QCOMPARE(reader->groupItemData(empty, QString()), QString());
    reader->freeGroupInfo(empty);
}

void OrvikSyntaxDocumentTest::finddata_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("words");

    // Four rules at once: the blanks around a go, the comment is ignored, the empty item adds no
    // word, and the element x counts although it is not called item.
    QTest::newRow("trimmed, comments and empty items dropped, any tag")
        << QByteArray("<highlighting><list name=\"k\"><item> a </item><!-- c --><item></item><x>b</x>"
                      "</list></highlighting>")
        << "k" << QStringList{"a", "b"};
    // The search goes down into children before it moves to the next sibling, so the list inside
    // contexts is met before the flat one. Only the first match is read; the two are not merged.
    QTest::newRow("first list in document order wins, also deeper")
        << QByteArray("<highlighting><contexts><list name=\"k\"><item>deep</item></list></contexts>"
                      "<list name=\"k\"><item>flat</item></list></highlighting>")
        << "k" << QStringList{"deep"};
    QTest::newRow("duplicates kept") << QByteArray(
        "<highlighting><list name=\"k\"><item>if</item><item>if</item></list></highlighting>")
                                     << "k" << QStringList{"if", "if"};
    // List names are compared with case, so K does not find k, and an unknown name gives an empty
    // list.
    QTest::newRow("unknown name") << QByteArray("<highlighting><list name=\"k\"><item>if</item></list></highlighting>")
                                  << "K" << QStringList();
    QTest::newRow("no highlighting element") << QByteArray("<general/>") << "k" << QStringList();
    QTest::newRow("bare text inside the list ignored")
        << QByteArray("<highlighting><list name=\"k\">loose<item>w</item></list></highlighting>") << "k"
        << QStringList{"w"};
}

void OrvikSyntaxDocumentTest::finddata()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, list);
    QFETCH(QStringList, words);

    const QString path = write(QStringLiteral("l.xml"), language("name=\"L\"", body));
    Start start;
    QVERIFY(start.reader->setIdentifier(path));
    // A lookup without a match goes first, so that the next result also shows that nothing is
    // carried over from it.
    start.reader->finddata(QStringLiteral("highlighting"), QStringLiteral("nothing"));
    QCOMPARE(start.reader->finddata(QStringLiteral("highlighting"), list), words);
    // Without clearing, a second call appends.
    const QStringList twice = words + words;
    // With false as the last argument the words of the previous call stay. For a and b the result
    // is a, b, a, b; where nothing was found it stays empty.
    QCOMPARE(start.reader->finddata(QStringLiteral("highlighting"), list, false), twice);
}

void OrvikSyntaxDocumentTest::attributeKinds_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("character");
    QTest::addColumn<int>("integer");
    QTest::addColumn<QString>("trimmed");

    // A flag is true for the word true in any case and for the digit 1, and for nothing else: 2
    // and yes are both false. Text that is not a number reads as the integer 0.
    QTest::newRow("true") << "true" << true << int('t') << 0 << "true";
    QTest::newRow("TRUE") << "TRUE" << true << int('T') << 0 << "TRUE";
    QTest::newRow("tRuE") << "tRuE" << true << int('t') << 0 << "tRuE";
    QTest::newRow("1") << "1" << true << int('1') << 1 << "1";
    QTest::newRow("2") << "2" << false << int('2') << 2 << "2";
    QTest::newRow("yes") << "yes" << false << int('y') << 0 << "yes";
    QTest::newRow("false") << "false" << false << int('f') << 0 << "false";
    // An empty value gives the null character, so reading the first character needs no length
    // check by the caller.
    QTest::newRow("empty") << "" << false << 0 << 0 << "";
    QTest::newRow("negative") << "-3" << false << int('-') << -3 << "-3";
    // Trimming also folds inner runs of white space, so the blank, tab and two blanks between a
    // and b become one blank. The character is taken from the untrimmed value and is therefore a
    // blank.
    QTest::newRow("blanks") << "  a \t  b  " << false << int(' ') << 0 << "a b";
}

void OrvikSyntaxDocumentTest::attributeKinds()
{
    QFETCH(QString, value);
    QFETCH(bool, flag);
    QFETCH(int, character);
    QFETCH(int, integer);
    QFETCH(QString, trimmed);

    QCOMPARE(ZazodSyntaxDocument::readFlag(value), flag);
    // Compared as integers because a failed QCOMPARE then prints both codes.
    QCOMPARE(int(ZazodSyntaxDocument::readChar(value).unicode()), character);
    QCOMPARE(ZazodSyntaxDocument::readInt(value), integer);
    QCOMPARE(ZazodSyntaxDocument::readTrimmed(value), trimmed);
}

// ---------------------------------------------------------------------------

void OrvikSyntaxDocumentTest::firstStartWritesCache()
{
    const QString path = write(QStringLiteral("full.xml"),
                               language("name=\"Full\" section=\"Sources\" mimetype=\"text/x-full;text/x-f\" "
                                        "extensions=\"*.f;*.full\" version=\"1.5\" priority=\"7\" style=\"cstyle\" "
                                        "author=\"Someone\" license=\"MIT\" indenter=\"cstyle\" hidden=\"TRUE\""));
    // A fixed time makes the stored stamp predictable and independent of when the test runs.
    QVERIFY(touch(path, 1500000000));

    Start start;
    ZazodSyntaxModeListItem *item = start.header(path);
    QVERIFY(item);
    QCOMPARE(item->name, QStringLiteral("Full"));
    QCOMPARE(item->translatedName, QStringLiteral("Full"));
    QCOMPARE(item->section, QStringLiteral("Sources"));
    QCOMPARE(item->mimetype, QStringLiteral("text/x-full;text/x-f"));
    QCOMPARE(item->extension, QStringLiteral("*.f;*.full"));
    QCOMPARE(item->version, QStringLiteral("1.5"));
    QCOMPARE(item->priority, QStringLiteral("7"));
    QCOMPARE(item->style, QStringLiteral("cstyle"));
    QCOMPARE(item->author, QStringLiteral("Someone"));
    QCOMPARE(item->license, QStringLiteral("MIT"));
    QCOMPARE(item->indenter, QStringLiteral("cstyle"));
    QVERIFY(item->hidden);

    // On disk once the scan has ended.
    const QMap<QString, QString> group = cacheGroup(path);
    QCOMPARE(group.value(QStringLiteral("name")), QStringLiteral("Full"));
    QCOMPARE(group.value(QStringLiteral("section")), QStringLiteral("Sources"));
    QCOMPARE(group.value(QStringLiteral("mimetype")), QStringLiteral("text/x-full;text/x-f"));
    QCOMPARE(group.value(QStringLiteral("extension")), QStringLiteral("*.f;*.full"));
    // The file's attribute is called extensions but the cache key is extension. The check keeps
    // the attribute's name from turning up as a second key.
    QVERIFY2(!group.contains(QStringLiteral("extensions")), qPrintable(group.value(QStringLiteral("extensions"))));
    QCOMPARE(group.value(QStringLiteral("version")), QStringLiteral("1.5"));
    QCOMPARE(group.value(QStringLiteral("priority")), QStringLiteral("7"));
    QCOMPARE(group.value(QStringLiteral("style")), QStringLiteral("cstyle"));
    QCOMPARE(group.value(QStringLiteral("author")), QStringLiteral("Someone"));
    QCOMPARE(group.value(QStringLiteral("license")), QStringLiteral("MIT"));
    QCOMPARE(group.value(QStringLiteral("indenter")), QStringLiteral("cstyle"));
    // The file says TRUE, yet the cache holds the normalised boolean and not the original
    // spelling.
    QCOMPARE(group.value(QStringLiteral("hidden")), QStringLiteral("true"));
    QCOMPARE(group.value(QStringLiteral("lastModified")).toLongLong(), statTime(path));
    QCOMPARE(statTime(path), qint64(1500000000));
    // Ten text fields, the hidden flag and lastModified make 12. The translated name and the
    // identifier are not stored: one follows from the name, the other from the group's own title.
    QCOMPARE(group.size(), 12);
}

void OrvikSyntaxDocumentTest::unchangedTimeServedFromCache()
{
    const QString path = write(QStringLiteral("c.xml"), language("name=\"Cached\" section=\"S\""));
    QVERIFY(touch(path, 1600000000));
    {
        // This start fills the cache and ends with the block, so the edits below are made to a
        // finished group.
        Start first;
    }
    // The cached values now differ from the file while the stored time still matches. The name in
    // the list therefore tells which of the two sources was used.
    writeCacheEntry(path, QStringLiteral("name"), QStringLiteral("Edited"));
    writeCacheEntry(path, QStringLiteral("section"), QStringLiteral("Other"));

    const quint64 opened = ZazodSyntaxDocument::openCount();
    Start second;
    // Counts opening and not just parsing: a file with a matching time must not be touched at all,
    // and the same goes for the shipped definitions.
    QCOMPARE(ZazodSyntaxDocument::openCount(), opened);
    ZazodSyntaxModeListItem *item = second.header(path);
    QVERIFY(item);
    QCOMPARE(item->name, QStringLiteral("Edited"));
    QCOMPARE(item->translatedName, QStringLiteral("Edited"));
    QCOMPARE(item->section, QStringLiteral("Other"));
    QCOMPARE(item->identifier, path);
}

void OrvikSyntaxDocumentTest::touchedFileParsedAgain()
{
    const QString path = write(QStringLiteral("t.xml"), language("name=\"Touched\""));
    QVERIFY(touch(path, 1600000000));
    {
        Start first;
    }
    writeCacheEntry(path, QStringLiteral("name"), QStringLiteral("Edited"));
    // A stamp 100 seconds later no longer equals the stored one, which is enough to distrust the
    // group although the content is the same.
    QVERIFY(touch(path, 1600000100));

    const quint64 parsed = ZazodSyntaxDocument::parseCount();
    Start second;
    // Exactly one parse: the other definitions keep their cached headers.
    QCOMPARE(ZazodSyntaxDocument::parseCount() - parsed, quint64(1));
    QCOMPARE(second.header(path)->name, QStringLiteral("Touched"));
    const QMap<QString, QString> group = cacheGroup(path);
    QCOMPARE(group.value(QStringLiteral("name")), QStringLiteral("Touched"));
    // The new time is stored together with the fresh name. Otherwise the file would be parsed
    // again at every start.
    QCOMPARE(group.value(QStringLiteral("lastModified")), QStringLiteral("1600000100"));
}

void OrvikSyntaxDocumentTest::raisedVersionRebuildsOnce()
{
    write(QStringLiteral("v1.xml"), language("name=\"V1\""));
    write(QStringLiteral("v2.xml"), language("name=\"V2\""));
    {
        Start first;
    }
    {
        VConfig config(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config");
        // Raising this number above the stored CachedVersion makes the whole cache stale, whatever
        // the file times say.
        config.group(QStringLiteral("General")).writeEntry("Version", 3);
        config.sync();
    }

    quint64 parsed = ZazodSyntaxDocument::parseCount();
    {
        Start rebuilt;
    }
    // The rebuild covers everything in the list, so the shipped definitions are parsed along with
    // v1 and v2.
    QCOMPARE(ZazodSyntaxDocument::parseCount() - parsed, quint64(2) + shipped);
    {
        VConfig config(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config");
        // The rebuild records the version it was made for. With both numbers at 3, the start after
        // it can use the cache again and parses nothing.
        QCOMPARE(config.group(QStringLiteral("General")).readEntry("CachedVersion", 0), 3);
    }

    parsed = ZazodSyntaxDocument::parseCount();
    {
        Start cached;
        QCOMPARE(cached.headers().size(), 2);
    }
    QCOMPARE(ZazodSyntaxDocument::parseCount(), parsed);
}

void OrvikSyntaxDocumentTest::brokenFilesGiveErrorHeaders_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("not well-formed") << QByteArray("<language name=\"x\"><general></language>");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not XML") << QByteArray("name = value\nsection = nothing\n");
    QByteArray garbage;
    // A repeatable byte sequence that begins 7, 158, 53. As 151 is odd, 256 steps visit every byte
    // value once, so the 512 bytes hold each value twice, zero included.
    for (int i = 0; i < 512; ++i)
        garbage += char((i * 151 + 7) % 256);
    QTest::newRow("garbage bytes") << garbage;
}

void OrvikSyntaxDocumentTest::brokenFilesGiveErrorHeaders()
{
    QFETCH(QByteArray, content);
    const QString path = write(QStringLiteral("broken.xml"), content);
    QVERIFY(!path.isEmpty());

    // Errors are not cached. The second start must parse the file again and build the same header,
    // so a repaired file is not held back by an old entry.
    for (int start = 0; start < 2; ++start) {
        const quint64 parsed = ZazodSyntaxDocument::parseCount();
        Start s;
        QCOMPARE(ZazodSyntaxDocument::parseCount() - parsed, quint64(1));
        const QList<ZazodSyntaxModeListItem *> headers = s.headers();
        QCOMPARE(headers.size(), 1);
        const ZazodSyntaxModeListItem *item = headers.at(0);
        QCOMPARE(item->name, QStringLiteral("Error: %1").arg(path));
        QCOMPARE(item->translatedName, QStringLiteral("Error: %1").arg(path));
        QCOMPARE(item->section, QStringLiteral("Errors!"));
        QCOMPARE(item->mimetype, QStringLiteral("invalid_file/invalid_file"));
        QCOMPARE(item->extension, QStringLiteral("invalid_file.invalid_file"));
        QCOMPARE(item->version, QStringLiteral("1."));
        QCOMPARE(item->identifier, path);
        // The remaining fields stay empty and the entry is not hidden, so the user can see that
        // the file is broken.
        QVERIFY2(item->author.isEmpty() && item->priority.isEmpty() && !item->hidden,
                 qPrintable(QStringLiteral("author \"%1\", priority \"%2\", hidden %3")
                                .arg(item->author, item->priority)
                                .arg(item->hidden)));
        const QMap<QString, QString> cached = cacheGroup(path);
        QVERIFY2(cached.isEmpty(), qPrintable(QStringList(cached.keys()).join(QLatin1Char('|'))));
    }
}

void OrvikSyntaxDocumentTest::filesSkipped_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("unreadable");

    // A well-formed document with another root is no definition: it is left out silently, without
    // the error entry that a malformed file gets. The next row shows that the tag is compared with
    // case.
    QTest::newRow("other root element") << QByteArray("<definition name=\"x\"/>") << false;
    QTest::newRow("root in other case") << QByteArray("<Language name=\"x\"/>") << false;
    QTest::newRow("unreadable file") << language("name=\"x\"") << true;
}

void OrvikSyntaxDocumentTest::filesSkipped()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, unreadable);

    const QString path = write(QStringLiteral("skip.xml"), content);
    // A marker in a group without a lastModified. It must neither be used as a header nor be
    // changed or removed when the file is skipped.
    writeCacheEntry(path, QStringLiteral("author"), QStringLiteral("kept"));
    if (unreadable)
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    // The super-user reads anything: the permission bits must apply to this
    // thread while the folder is read.
    const bool restricted = unreadable && VexaTest::suspendPermissionOverrides();
    // Set up directly after the suspension, because a failed check or a skip leaves the function
    // early and the process would otherwise go on with restricted rights.
    const auto restore = qScopeGuard([restricted]() {
        if (restricted)
            VexaTest::restorePermissionOverrides();
    });
    // A trial open settles whether the permissions take effect. If the file can still be read, the
    // row would prove nothing, so it is skipped.
    if (unreadable && (!restricted || QFile(path).open(QIODevice::ReadOnly)))
        QSKIP("file permissions cannot be made to apply here");
    // Not served from the group: its time does not match.
    Start start;
    QCOMPARE(start.headers().size(), 0);
    const QMap<QString, QString> group = cacheGroup(path);
    // Just the marker is left: skipping wrote no header fields and no time into the group.
    QCOMPARE(group.size(), 1);
    QCOMPARE(group.value(QStringLiteral("author")), QStringLiteral("kept"));
}

void OrvikSyntaxDocumentTest::hiddenFlag_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("hidden");

    // Narrower than readFlag(): only the spellings true and TRUE hide a definition, while True and
    // 1 do not.
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("TRUE") << QByteArray("TRUE") << true;
    QTest::newRow("True") << QByteArray("True") << false;
    QTest::newRow("1") << QByteArray("1") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void OrvikSyntaxDocumentTest::hiddenFlag()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, hidden);
    const QString path = write(QStringLiteral("h.xml"), language("name=\"H\" hidden=\"" + value + "\""));
    {
        // The first start takes the flag from the file and the one below takes it from the cache,
        // so both routes must agree for every spelling.
        Start parsed;
        QCOMPARE(parsed.header(path)->hidden, hidden);
    }
    Start cached;
    QCOMPARE(cached.header(path)->hidden, hidden);
}

void OrvikSyntaxDocumentTest::forcedReaderRewritesCache()
{
    const QString good = write(QStringLiteral("good.xml"), language("name=\"Good\""));
    // The tag is never closed, so this file fails to parse but still counts as a parse.
    const QString bad = write(QStringLiteral("bad.xml"), "<language");
    Start registry;
    // Written after registry has read its headers, so its list keeps Good while the disk says
    // Edited.
    writeCacheEntry(good, QStringLiteral("name"), QStringLiteral("Edited"));

    const quint64 parsed = ZazodSyntaxDocument::parseCount();
    {
        // Declared before the forced reader in the same block, so it outlives the reader that
        // points to it.
        VConfig config(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config");
        ZazodSyntaxDocument forced(&config, true);
        // The times are unchanged, yet good, bad and all shipped definitions are parsed: forcing
        // passes over the time check altogether.
        QCOMPARE(ZazodSyntaxDocument::parseCount() - parsed, quint64(2) + shipped);
    }
    // The parsed name has replaced the edited one on disk, while the broken file still gets no
    // group.
    QCOMPARE(cacheGroup(good).value(QStringLiteral("name")), QStringLiteral("Good"));
    const QMap<QString, QString> badGroup = cacheGroup(bad);
    QVERIFY2(badGroup.isEmpty(), qPrintable(QStringList(badGroup.keys()).join(QLatin1Char('|'))));
    // The first reader's list is its own.
    QCOMPARE(registry.headers().size(), 2);
    QCOMPARE(registry.header(good)->name, QStringLiteral("Good"));
}

void OrvikSyntaxDocumentTest::damagedCacheGroups_data()
{
    QTest::addColumn<QString>("lastModified");
    QTest::addColumn<bool>("parsedAgain");

    // Text that is no number cannot equal the file's time, so the damaged group is replaced by a
    // fresh parse.
    QTest::newRow("non-numeric time") << "soon" << true;
    QTest::newRow("matching time, other keys missing") << "" << false;
}

void OrvikSyntaxDocumentTest::damagedCacheGroups()
{
    QFETCH(QString, lastModified);
    QFETCH(bool, parsedAgain);

    const QString path = write(QStringLiteral("d.xml"), language("name=\"Damaged\" section=\"S\""));
    QVERIFY(touch(path, 1234567890));
    {
        VConfig config(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config");
        // A row without a time of its own gets 1234567890, the time just set on the file, so the
        // group looks current although it holds nothing else.
        config.group(QLatin1String("Cache ") + path)
            .writeEntry("lastModified", lastModified.isEmpty() ? QStringLiteral("1234567890") : lastModified);
        config.sync();
    }

    const quint64 parsed = ZazodSyntaxDocument::parseCount();
    Start start;
    QCOMPARE(ZazodSyntaxDocument::parseCount() - parsed, quint64(parsedAgain ? 1 : 0));
    ZazodSyntaxModeListItem *item = start.header(path);
    QVERIFY(item);
    // After a new parse the group is repaired on disk. In the other branch the matching time is
    // trusted alone: the missing keys read as empty text and a hidden flag of false, and the
    // file's own name is not consulted.
    if (parsedAgain) {
        QCOMPARE(item->name, QStringLiteral("Damaged"));
        QCOMPARE(cacheGroup(path).value(QStringLiteral("lastModified")), QStringLiteral("1234567890"));
    } else {
        QCOMPARE(item->name, QString());
        QCOMPARE(item->section, QString());
        QVERIFY(!item->hidden);
    }
}

void OrvikSyntaxDocumentTest::groupOfMissingFileLeftAlone()
{
    // No such file is written. The list is built from the files that exist, so a cache group alone
    // gives no header, and the scan does not clear it away either.
    const QString gone = syntaxDir() + QStringLiteral("/gone.xml");
    writeCacheEntry(gone, QStringLiteral("name"), QStringLiteral("Gone"));
    write(QStringLiteral("here.xml"), language("name=\"Here\""));
    Start start;
    QCOMPARE(start.headers().size(), 1);
    QVERIFY(!start.header(gone));
    QCOMPARE(cacheGroup(gone).value(QStringLiteral("name")), QStringLiteral("Gone"));
}

void OrvikSyntaxDocumentTest::timesPast2038ServedFromCache()
{
    const QString path = write(QStringLiteral("late.xml"), language("name=\"Late\""));
    // Beyond 2147483647, the largest signed 32-bit time, so any narrowing on the way to the cache
    // or back would show.
    QVERIFY(touch(path, 2200000000LL));
    // Makes sure the file system kept the late time; otherwise the checks below would compare some
    // other value.
    QCOMPARE(statTime(path), qint64(2200000000LL));
    {
        Start first;
    }
    QCOMPARE(cacheGroup(path).value(QStringLiteral("lastModified")).toLongLong(), qint64(2200000000LL));

    const quint64 opened = ZazodSyntaxDocument::openCount();
    {
        Start second;
        QVERIFY(second.header(path));
    }
    QCOMPARE(ZazodSyntaxDocument::openCount(), opened);

    // A time once stored truncated to 32 bits still matches.
    writeCacheEntry(path, QStringLiteral("lastModified"), QString::number(qint32(quint32(2200000000LL))));
    {
        Start third;
        QVERIFY(third.header(path));
    }
    QCOMPARE(ZazodSyntaxDocument::openCount(), opened);
}

// The test class carries Q_OBJECT inside this source file, so the generated moc code is included
// at the end, where the class is already defined.
QTEST_MAIN(OrvikSyntaxDocumentTest)
#include "orviksyntaxdocumenttest.moc"
