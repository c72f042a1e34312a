// Snippet repository files and the store: what a file reads as and what a
// save writes, the error boxes of damaged files, the enabled list and the
// shortcuts in the session configuration, where saves of foreign files go,
// new repositories from a name, in-place renames and the load order.

#include "snippettestsupport.h"

#include <hostilexml.h>
#include <vaction.h>
#include <vscripteddialogresponder.h>
#include <vuser.h>

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QtTest>

using namespace SnippetTest;

// Drives snippet repositories through real files in a personal folder, a download folder and a
// temporary folder that plays the system's data folder. Most tests follow one path: write a file
// or a configuration entry, load a repository from it, change it through its setters or the
// store's model, then read the file and the session configuration back. The store and the session
// configuration are shared by the tests, so the rows are cleared between them and the tests
// largely keep to file names of their own. Message boxes are answered by a scripted responder,
// which has to be set up before the call that raises the box.
class SnippetRepositoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    // Has to stay the first test: Qt Test runs the slots in the order of their declaration, and
    // the rows the store loaded by itself are cleared before the next one starts.
    void loadOrder();
    void write();
    void read_data();
    void read();
    void readErrors_data();
    void readErrors();
    void largeAndBrokenFiles_data();
    void largeAndBrokenFiles();
    void enabling();
    void shortcuts();
    void cloneOnSave_data();
    void cloneOnSave();
    void saveFailureKeepsEverything();
    void fullDiskKeepsOldFile();
    void createFromName_data();
    void createFromName();
    void createFromNameKeepsFilesApart();
    void remove();
    void renameInPlace();

private:
    // Lives as long as the test object and deletes its folder when destroyed, so the system files
    // last through all tests.
    QTemporaryDir m_system;
    QString systemFolder(const QString &kind = QStringLiteral("data")) const
    {
        return m_system.path() + QLatin1String("/penna_snippets/") + kind + QLatin1Char('/');
    }
};

// Plants four files in three folders before a test asks for the store. The name shared.xml is
// there three times, in the personal, system and download folders, and only.xml once, so the load
// order test can tell which of several equal names gets a row.
void SnippetRepositoryTest::initTestCase()
{
    QVERIFY(m_system.isValid());
    // The second folder stands for the system's data folder.
    VGlobal::dirs()->addResourceDir("data", m_system.path(), false);
    QVERIFY(
        VexaTest::writeFile(personalFolder() + QLatin1String("shared.xml"),
                            repositoryXml(QStringLiteral("Personal"), QStringLiteral("*"), {QStringLiteral("p|1")})));
    QVERIFY(VexaTest::writeFile(systemFolder() + QLatin1String("shared.xml"),
                                repositoryXml(QStringLiteral("System"), QStringLiteral("*"), {QStringLiteral("s|1")})));
    QVERIFY(VexaTest::writeFile(systemFolder() + QLatin1String("only.xml"),
                                repositoryXml(QStringLiteral("System only"), QStringLiteral("*"), {})));
    QVERIFY(VexaTest::writeFile(personalFolder(QStringLiteral("gleaner")) + QLatin1String("shared.xml"),
                                repositoryXml(QStringLiteral("Downloaded"), QStringLiteral("*"), {})));
}

// Qt Test calls this before each test function and again before each data row, so the rows of a
// table do not see the repositories of the rows before them.
void SnippetRepositoryTest::init()
{
    // Only the load order test looks at the rows the store loaded.
    if (QTest::currentTestFunction() != QByteArray("loadOrder"))
        clearStore();
}

// Checks both the choice of files and the two steps of loading. Four files give three rows: the
// personal shared.xml hides the system one of the same name, while the one in the download folder
// still gets a row of its own.
void SnippetRepositoryTest::loadOrder()
{
    SnippetStore *snippets = store();
    QCOMPARE(snippets->rowCount(), 3);
    // The rows are there at once, but the files are read only when the event loop runs. Until then
    // each row shows the placeholder text and has no snippets.
    for (int i = 0; i < snippets->rowCount(); ++i) {
        QCOMPARE(snippets->item(i)->text(), QStringLiteral("<empty repository>"));
        QCOMPARE(snippets->item(i)->rowCount(), 0);
    }
    // Lets the delayed reading happen; without it the names below would still be placeholders.
    QCoreApplication::processEvents();
    QStringList names;
    for (int i = 0; i < snippets->rowCount(); ++i)
        names.append(snippets->item(i)->text());
    QCOMPARE(names,
             QStringList({QStringLiteral("Personal"), QStringLiteral("System only"), QStringLiteral("Downloaded")}));
    QCOMPARE(snippetNames(snippets->item(0)), QStringList(QStringLiteral("p")));
    QCOMPARE(snippets->repositoryForFile(personalFolder() + QLatin1String("shared.xml")),
             dynamic_cast<SnippetRepository *>(snippets->item(0)));
    // The hidden system file must not be known to the store at all, not just be missing from the
    // visible rows.
    QVERIFY(!snippets->repositoryForFile(systemFolder() + QLatin1String("shared.xml")));
}

// Compares a whole saved file with a stored sample, so a change in attribute order, indentation or
// escaping fails here too. The ampersand in the name, the greater-than sign in a fill-in and the
// line breaks in the other are the characters worth watching.
void SnippetRepositoryTest::write()
{
    const QString file = personalFolder() + QLatin1String("golden.xml");
    SnippetRepository *repository = loadRepository(file);
    repository->setText(QStringLiteral("Sample & Co"));
    repository->setFileTypes({QStringLiteral("C++"), QStringLiteral("Python")});
    repository->setAuthors(QStringLiteral("Ann Example"));
    repository->setLicense(QStringLiteral("BSD"));
    repository->setCompletionNamespace(QStringLiteral("ns"));
    repository->setScript(QStringLiteral("function twice(x) { return x + x; }"));
    // This snippet leaves the postfix unset and the next one the prefix and the arguments, so the
    // sample also fixes how unset parts are written.
    auto *max = new Snippet;
    max->setText(QStringLiteral("max"));
    max->setPrefix(QStringLiteral("int"));
    max->setArguments(QStringLiteral("(a, b)"));
    max->setSnippet(QStringLiteral("${a} > ${b} ? ${a} : ${b}"));
    // The repository is a model item and takes ownership of the snippet appended to it, so the
    // test deletes neither of them.
    repository->appendRow(max);
    auto *loop = new Snippet;
    loop->setText(QStringLiteral("loop"));
    loop->setPostfix(QStringLiteral("forever"));
    loop->setSnippet(QStringLiteral("for (;;) {\n    ${cursor}\n}"));
    repository->appendRow(loop);
    QVERIFY(repository->save());
    QCOMPARE(QString::fromUtf8(VexaTest::readFile(file)),
             QString::fromUtf8(VexaTest::readFile(VEXA_DATA("golden.xml"))));

    // A file without types is written back with "*"; the script is there
    // also when empty.
    const QString general = personalFolder() + QLatin1String("general.xml");
    QVERIFY(VexaTest::writeFile(general, "<snippets name=\"G\"/>"));
    SnippetRepository *reread = loadRepository(general);
    QVERIFY(reread->save());
    const QByteArray written = VexaTest::readFile(general);
    QVERIFY2(
        written.startsWith("<snippets name=\"G\" filetypes=\"*\" authors=\"\" license=\"\" namespace=\"\">\n <script"),
        written.constData());
}

// Each row gives the file's bytes, the file types expected and the names of the snippets that
// survive. The repository is named R in all rows because the test compares that name as a
// constant.
void SnippetRepositoryTest::read_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("fileTypes");
    QTest::addColumn<QStringList>("snippets");

    // An entry such as "a|x" stands for a snippet a with the fill-in x. The star is not kept as a
    // type: a repository for all types has an empty list, the same as one without the attribute.
    QTest::newRow("star means all types") << repositoryXml("R", "*", {"a|x"}) << QStringList() << QStringList{"a"};
    QTest::newRow("no filetypes attribute")
        << QByteArray("<snippets name=\"R\"><item><match>a</match><fillin>x</fillin></item></snippets>")
        << QStringList() << QStringList{"a"};
    // Split at the semicolons, "C++;;Python" has three parts, and the empty middle one is dropped
    // instead of becoming a type without a name.
    QTest::newRow("empty part between semicolons")
        << repositoryXml("R", "C++;;Python", {}) << QStringList{"C++", "Python"} << QStringList();
    // Of four items two are kept. The second has an empty name and the third no fill-in, so both
    // go. The fourth shows that the fill-in may come before the name and that unknown elements,
    // inside an item or beside it, are passed over.
    QTest::newRow("items without name or fill-in are dropped")
        << QByteArray("<snippets name=\"R\" filetypes=\"C\"><item><match>one</match><fillin>1</fillin></item>"
                      "<item><match></match><fillin>2</fillin></item><item><match>three</match></item>"
                      "<junk/><item><fillin>4</fillin><match>four</match><extra>e</extra></item></snippets>")
        << QStringList{"C"} << QStringList{"one", "four"};
    // In ISO-8859-1 the single byte E9 is an e with an acute accent, while in UTF-8 that letter is
    // the pair C3 A9. The name comes out right only if the reader follows the encoding declared in
    // the file.
    QTest::newRow("non-UTF-8 declared encoding") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><snippets name=\"R\"><item><match>\xe9t\xe9</match>"
        "<fillin>x</fillin></item></snippets>") << QStringList()
                                                 << QStringList{QString::fromUtf8("\xc3\xa9t\xc3\xa9")};
}

// All rows write to the same path, so each one replaces the file of the row before.
void SnippetRepositoryTest::read()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, fileTypes);
    QFETCH(QStringList, snippets);
    const QString file = personalFolder() + QLatin1String("read.xml");
    QVERIFY(VexaTest::writeFile(file, xml));
    SnippetRepository *repository = loadRepository(file);
    QCOMPARE(repository->text(), QStringLiteral("R"));
    QCOMPARE(repository->fileTypes(), fileTypes);
    QCOMPARE(snippetNames(repository), snippets);
}

// The message column has two forms. With %1 in it, it is the complete text once the path is filled
// in; without, it is only the beginning of a rich text message whose rest is checked piece by
// piece.
void SnippetRepositoryTest::readErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");

    // The helper's XML has a lower-case root; the test recognises this row by its file name and
    // changes the tags to "Snippets" before writing. Element names are compared with their case,
    // so the file is refused.
    QTest::newRow("root of another case") << QStringLiteral("case.xml") << repositoryXml("Snippets", "*", {})
                                          << QStringLiteral("Invalid XML snippet file: %1");
    QTest::newRow("root named Snippets") << QStringLiteral("upper.xml") << QByteArray("<Snippets name=\"R\"/>")
                                         << QStringLiteral("Invalid XML snippet file: %1");
    // Empty XML is the sign for the test to create a folder of this name instead of a file.
    QTest::newRow("unreadable") << QStringLiteral("folder.xml") << QByteArray()
                                << QStringLiteral("Cannot open snippet repository %1.");
    // The file name holds the characters of a tag and of an entity literally. Escaped for the box,
    // a<b>&amp;.xml has to become a&lt;b&gt;&amp;amp;.xml; put in as it is, it would turn into
    // bold text and a lone ampersand.
    QTest::newRow("parse error, markup in the path")
        << QStringLiteral("a<b>&amp;.xml") << QByteArray("<snippets name=\"R\"><item></snippets>")
        << QStringLiteral("<qt>The error <b>");
    // The nesting is cut off at 256 levels with an ordinary error, long before the 100,000 levels
    // could use up the stack of a recursive reader.
    QTest::newRow("100,000 nested elements")
        << QStringLiteral("deep.xml")
        << "<snippets name=\"R\">" + HostileXml::deepNesting(100000, "item") + "</snippets>"
        << QStringLiteral("<qt>The error <b>Elements are nested deeper than 256 levels</b>");
    // This and the next row are small files that grow enormously when their entities are replaced.
    // Both must end in the error box, not in a load that eats the memory.
    QTest::newRow("quadratic entity blow-up")
        << QStringLiteral("quadratic.xml") << HostileXml::quadraticBlowup("snippets")
        << QStringLiteral("<qt>The error <b>The document expands");
    QTest::newRow("billion laughs") << QStringLiteral("laughs.xml") << HostileXml::billionLaughs("snippets")
                                    << QStringLiteral("<qt>The error <b>The document expands");
}

void SnippetRepositoryTest::readErrors()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    const QString file = personalFolder() + name;
    // A folder exists under the path but cannot be opened as a file, which gives an unreadable
    // repository without touching permissions.
    if (xml.isEmpty())
        QVERIFY(QDir().mkpath(file));
    else if (name == QLatin1String("case.xml"))
        QVERIFY(VexaTest::writeFile(
            file, QByteArray(xml).replace("<snippets", "<Snippets").replace("</snippets>", "</Snippets>")));
    else
        QVERIFY(VexaTest::writeFile(file, xml));

    VScriptedDialogResponder responder;
    // The box comes up while the repository is being loaded, so the answer has to be waiting
    // before that call.
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    SnippetRepository *repository = loadRepository(file);
    QCOMPARE(responder.requests().count(), 1);
    const VDialogResponder::Request request = responder.requests().first();
    if (message.contains(QLatin1String("%1"))) {
        QCOMPARE(request.text, message.arg(file));
    } else {
        // The path and the parser's words come as text, not as markup.
        QVERIFY2(request.text.startsWith(message), qPrintable(request.text));
        QVERIFY2(request.text.contains(file.toHtmlEscaped()), qPrintable(request.text));
        QVERIFY2(request.text.endsWith(QLatin1String("</qt>")), qPrintable(request.text));
    }
    // A failed read leaves the repository as it was before reading: the placeholder name and no
    // snippets.
    QCOMPARE(repository->text(), QStringLiteral("<empty repository>"));
    QCOMPARE(repository->rowCount(), 0);
}

// Here only the number of snippets and the presence of an error count, so the expected values are
// a flag and a row count.
void SnippetRepositoryTest::largeAndBrokenFiles_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("snippets");

    QByteArray large("<snippets name=\"R\">");
    const QByteArray item("<item><match>n</match><fillin>" + QByteArray(1000, 'x') + "</fillin></item>");
    // One item is 1046 bytes and the opening tag 19, so the loop stops after 10025 items, the
    // first count that reaches 10 MiB.
    while (large.size() < 10 * 1024 * 1024)
        large += item;
    const int count = large.count("<item>");
    QTest::newRow("10 MB") << QByteArray(large + "</snippets>") << false << count;
    // The cut falls inside a fill-in, after some 5000 complete items. Still no row is expected: a
    // parse error drops what was read before it.
    QTest::newRow("truncated") << large.left(large.size() / 2) << true << 0;
    // Read with replacement characters: a partial load.
    QTest::newRow("bytes that are not UTF-8")
        << QByteArray("<snippets name=\"R\"><item><match>\xff\xfe</match><fillin>x</fillin></item></snippets>") << false
        << 1;
    // The file holds one space, so it has no root element and counts as damaged.
    QTest::newRow("empty file") << QByteArray(" ") << true << 0;
}

void SnippetRepositoryTest::largeAndBrokenFiles()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, error);
    QFETCH(int, snippets);
    const QString file = personalFolder() + QLatin1String("large.xml");
    QVERIFY(VexaTest::writeFile(file, xml));
    VScriptedDialogResponder responder;
    if (error)
        responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    SnippetRepository *repository = loadRepository(file);
    // Nothing left over means the error box really came in the rows that expect one.
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(repository->rowCount(), snippets);
}

// Follows the list of enabled repositories through switching one off and on again. The second path
// belongs to no loaded repository and must survive every change.
void SnippetRepositoryTest::enabling()
{
    const QString other = QStringLiteral("/somewhere/else.xml");
    const QString file = personalFolder() + QLatin1String("enabled.xml");
    QVERIFY(VexaTest::writeFile(file, repositoryXml("E", "*", {})));
    // The list has to be written before the load, as the repository takes its check mark from it.
    setEnabledRepositories({file, other});
    SnippetRepository *repository = loadRepository(file);
    QCOMPARE(repository->checkState(), Qt::Checked);
    QCOMPARE(enabledRepositories(), QStringList({file, other}));

    const QModelIndex index = repository->index();
    QVERIFY(store()->setData(index, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(enabledRepositories(), QStringList(other));
    QVERIFY(store()->setData(index, Qt::Checked, Qt::CheckStateRole));
    // Switching off takes the path out and switching on appends it, so {file, other} becomes
    // {other} and then {other, file}: the old position is not restored.
    QCOMPARE(enabledRepositories(), QStringList({other, file}));
    // The change is on disk at once: a fresh read of the configuration sees it.
    VSharedConfig::Ptr config = ZazodGlobal::self()->sessionConfig();
    VConfig reread(config->name(), VConfig::SimpleConfig);
    QCOMPARE(VConfigGroup(&reread, QStringLiteral("Snippets")).readEntry("enabledRepositories", QStringList()),
             QStringList({other, file}));
    QVERIFY2(repository->data(Qt::ToolTipRole).toString().startsWith(QLatin1String("Applies to all filetypes")),
             qPrintable(repository->data(Qt::ToolTipRole).toString()));
    // Set on the item itself this time, not through the store; the tool tip depends on the check
    // state and now speaks of that instead of the file types.
    repository->setData(Qt::Unchecked, Qt::CheckStateRole);
    QCOMPARE(
        repository->data(Qt::ToolTipRole).toString(),
        QStringLiteral("Repository is disabled, the contained snippets will not be shown during code-completion."));
}

// Shortcuts are kept in the session configuration, not in the XML file: one group per repository,
// named after its full path, and in it one key per snippet name.
void SnippetRepositoryTest::shortcuts()
{
    const QString file = personalFolder() + QLatin1String("keys.xml");
    QVERIFY(VexaTest::writeFile(file, repositoryXml("K", "*", {"one|1", "two|2", "same|3", "same|4"})));
    // Written before the load because the snippets pick up their keys while the file is read.
    VConfigGroup group = store()->getConfig().group(QLatin1String("repository ") + file);
    group.writeEntry("shortcut one", QStringList{QStringLiteral("Ctrl+Shift+F"), QStringLiteral("Alt+F")});
    group.writeEntry("shortcut two", QStringList{QStringLiteral("Ctrl+T")});
    // An entry is a pair of main and alternate key. An empty second part stands for no alternate.
    group.writeEntry("shortcut same", QStringList{QStringLiteral("Ctrl+S"), QString()});
    SnippetRepository *repository = loadRepository(file);
    QCOMPARE(repository->rowCount(), 4);
    auto *one = static_cast<Snippet *>(repository->child(0));
    QCOMPARE(
        one->action()->shortcuts(VAction::ActiveShortcut),
        (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+F")), QKeySequence(QStringLiteral("Alt+F"))}));
    // The loaded keys become the defaults too, so active and default shortcuts are equal after a
    // load.
    QCOMPARE(one->action()->shortcuts(VAction::DefaultShortcut), one->action()->shortcuts(VAction::ActiveShortcut));
    QCOMPARE(one->action()->text(), QStringLiteral("insert snippet one"));
    QCOMPARE(one->action()->parent(), ZazodGlobal::self()->snippetGlobal());
    // The entry of "two" is a list with one key instead of a pair, and it is ignored as a whole:
    // the snippet gets no shortcut.
    QVERIFY2(static_cast<Snippet *>(repository->child(1))->action()->shortcut().isEmpty(),
             qPrintable(static_cast<Snippet *>(repository->child(1))->action()->shortcut().toString()));
    QCOMPARE(static_cast<Snippet *>(repository->child(2))->action()->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+S")));

    // Two snippets of one name share the key: the last written wins.
    static_cast<Snippet *>(repository->child(2))->action()->setShortcut(QKeySequence(QStringLiteral("Ctrl+1")));
    // The save goes through the rows in order, so Ctrl+1 of the third row is written first and
    // then replaced by Ctrl+2 of the fourth under the same key.
    static_cast<Snippet *>(repository->child(3))->action()->setShortcut(QKeySequence(QStringLiteral("Ctrl+2")));
    QVERIFY(repository->save());
    QCOMPARE(group.readEntry("shortcut same", QStringList()), QStringList({QStringLiteral("Ctrl+2"), QString()}));
    // A snippet whose keys were not changed gets the same pair written back, alternate included.
    QCOMPARE(group.readEntry("shortcut one", QStringList()),
             QStringList({QStringLiteral("Ctrl+Shift+F"), QStringLiteral("Alt+F")}));
}

// The download folder is handled like the system's: a file there is not edited in place either.
void SnippetRepositoryTest::cloneOnSave_data()
{
    QTest::addColumn<bool>("system");
    QTest::newRow("system data folder") << true;
    QTest::newRow("download folder") << false;
}

void SnippetRepositoryTest::cloneOnSave()
{
    QFETCH(bool, system);
    // Each row has its own file name. With a shared one, the clone left by the first row would
    // occupy the "1_" name and the second row would end up with another number.
    const QString name = system ? QStringLiteral("clone.xml") : QStringLiteral("fetched.xml");
    const QString original = (system ? systemFolder() : personalFolder(QStringLiteral("gleaner"))) + name;
    const QByteArray xml = repositoryXml("C", "*", {"a|1"});
    QVERIFY(VexaTest::writeFile(original, xml));
    // The plain name is taken already in the personal folder, and so is 0_.
    QVERIFY(VexaTest::writeFile(personalFolder() + name, "taken"));
    QVERIFY(VexaTest::writeFile(personalFolder() + QLatin1String("0_") + name, "taken"));
    setEnabledRepositories({original});
    SnippetRepository *repository = loadRepository(original);

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("information"));
    // The repository moves itself to the new file during this save, after telling the user once.
    QVERIFY(repository->save());
    QCOMPARE(responder.requests().count(), 1);
    QVERIFY2(responder.requests().first().text.startsWith(
                 QLatin1String("You have edited a data file not located in your personal data directory")),
             qPrintable(responder.requests().first().text));
    // The first free name is taken: clone.xml and 0_clone.xml exist, so the copy becomes
    // 1_clone.xml.
    const QString clone = personalFolder() + QLatin1String("1_") + name;
    QCOMPARE(repository->file(), clone);
    // Neither the edited original nor a file that already had the name may change by a single
    // byte.
    QCOMPARE(VexaTest::readFile(original), xml);
    QCOMPARE(VexaTest::readFile(personalFolder() + name), QByteArray("taken"));
    QVERIFY2(VexaTest::readFile(clone).contains("<match>a</match>"), VexaTest::readFile(clone).constData());
    // The next save goes to the clone without asking; the enabled list is
    // never touched by a save.
    QVERIFY(repository->save());
    QCOMPARE(responder.requests().count(), 1);
    QCOMPARE(enabledRepositories(), QStringList(original));
}

// A save that cannot open its file must leave the rest alone too: the path of the repository and
// the shortcuts in the configuration.
void SnippetRepositoryTest::saveFailureKeepsEverything()
{
    const QString file = personalFolder() + QLatin1String("blocked.xml");
    // Loaded before the folder of that name exists; the other way round the load itself would
    // already raise an error box.
    SnippetRepository *repository = loadRepository(file);
    repository->setText(QStringLiteral("Blocked"));
    auto *snippet = new Snippet;
    snippet->setText(QStringLiteral("s"));
    snippet->setSnippet(QStringLiteral("x"));
    snippet->action()->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    repository->appendRow(snippet);
    // A folder where the file should go cannot be written over.
    QVERIFY(QDir().mkpath(file));

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    QVERIFY(!repository->save());
    QCOMPARE(responder.requests().first().text,
             QStringLiteral("Output file '%1' could not be opened for writing").arg(file));
    QVERIFY(QFileInfo(file).isDir());
    QCOMPARE(repository->file(), file);
    // The shortcut must not be stored when the file was not written, or the configuration would
    // hold a key for a snippet that is in no file.
    QVERIFY(!store()->getConfig().group(QLatin1String("repository ") + file).hasKey("shortcut s"));
}

// Lets the write fail midway instead of at opening: the new fill-in alone has 100,000 characters,
// while the process may write files of 4096 bytes at most.
void SnippetRepositoryTest::fullDiskKeepsOldFile()
{
    const QString file = personalFolder() + QLatin1String("full.xml");
    const QByteArray old = repositoryXml("Full", "*", {"old|1"});
    QVERIFY(VexaTest::writeFile(file, old));
    SnippetRepository *repository = loadRepository(file);
    auto *snippet = new Snippet;
    snippet->setText(QStringLiteral("big"));
    snippet->setSnippet(QString(100000, QLatin1Char('b')));
    repository->appendRow(snippet);

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    QVERIFY(VexaTest::lowerFileSizeLimit(4096));
    // The result is kept and checked only after the limit is lifted. A failing QVERIFY returns
    // from the function at once and would leave the limit in force for the tests that follow.
    const bool saved = repository->save();
    VexaTest::restoreFileSizeLimit();
    QVERIFY(!saved);
    // The old content must still be complete, so the new one may not be written straight over it.
    QCOMPARE(VexaTest::readFile(file), old);
    QCOMPARE(repository->file(), file);
}

// A slash would lead into another folder and becomes a dash, so "../up" turns into the plain file
// name "..-up.xml". A backslash stays, being an ordinary character in names here, and ".." with
// the ending added gives "...xml".
void SnippetRepositoryTest::createFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("slash") << QStringLiteral("Tools/Misc") << QStringLiteral("Tools-Misc.xml");
    QTest::newRow("parent folder") << QStringLiteral("../up") << QStringLiteral("..-up.xml");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a\\b.xml");
    QTest::newRow("only dots") << QStringLiteral("..") << QStringLiteral("...xml");
}

void SnippetRepositoryTest::createFromName()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    SnippetRepository *repository = SnippetRepository::createRepoFromName(name);
    QCOMPARE(repository->file(), personalFolder() + fileName);
    // Whatever the name contains, the file must lie directly in the personal folder.
    QCOMPARE(QFileInfo(repository->file()).absolutePath() + QLatin1Char('/'), personalFolder());
    // Only the file name is changed; the repository shows the name as it was typed, slash
    // included.
    QCOMPARE(repository->text(), name);
    QCOMPARE(repository->checkState(), Qt::Checked);
    QVERIFY2(enabledRepositories().contains(repository->file()),
             qPrintable(enabledRepositories().join(QLatin1Char('|'))));
    QCOMPARE(repository->authors(), VUser(VUser::UseEffectiveUID).fullName());
    QCOMPARE(store()->item(store()->rowCount() - 1), static_cast<QStandardItem *>(repository));
    // Creating a repository enables it and adds it as the last row, but the file appears only with
    // the first save.
    QVERIFY(!QFile::exists(repository->file()));
    QVERIFY(repository->save());
    QVERIFY(QFile::exists(repository->file()));
    // Takes the file and the enabled entry away again, so they do not stay behind for later tests.
    repository->remove();
}

// Two repositories must not share a file, whether their names are equal or only become equal once
// the slash is replaced.
void SnippetRepositoryTest::createFromNameKeepsFilesApart()
{
    SnippetRepository *first = SnippetRepository::createRepoFromName(QStringLiteral("Twice"));
    // The first "Twice" has not been saved yet, so looking at the disk is not enough: the path of
    // a repository already in the store counts as taken too.
    SnippetRepository *second = SnippetRepository::createRepoFromName(QStringLiteral("Twice"));
    SnippetRepository *slash = SnippetRepository::createRepoFromName(QStringLiteral("a/b"));
    QVERIFY(slash->save());
    // "a/b" already occupies a-b.xml, so this one gets the number: a-b_1.xml.
    SnippetRepository *dash = SnippetRepository::createRepoFromName(QStringLiteral("a-b"));
    QCOMPARE(QFileInfo(first->file()).fileName(), QStringLiteral("Twice.xml"));
    QCOMPARE(QFileInfo(second->file()).fileName(), QStringLiteral("Twice_1.xml"));
    QCOMPARE(QFileInfo(slash->file()).fileName(), QStringLiteral("a-b.xml"));
    QCOMPARE(QFileInfo(dash->file()).fileName(), QStringLiteral("a-b_1.xml"));
    QVERIFY(dash->save());
    const QString slashFile = slash->file();
    // Removing one of the pair must delete its own file and leave the other's.
    dash->remove();
    QVERIFY(QFile::exists(slashFile));
    slash->remove();
    // These two were never saved, so removing them has to cope with a file that does not exist.
    first->remove();
    second->remove();
}

// Removal has four effects, checked in turn: the object, its file, its entry in the enabled list
// and its row in the store.
void SnippetRepositoryTest::remove()
{
    const QString file = personalFolder() + QLatin1String("gone.xml");
    QVERIFY(VexaTest::writeFile(file, repositoryXml("Gone", "*", {"a|1"})));
    setEnabledRepositories({file});
    SnippetRepository *repository = loadRepository(file);
    // A QPointer turns null when its object is destroyed. It shows that the repository is deleted
    // before the call returns, so the plain pointer must not be used afterwards.
    QPointer<SnippetRepository> guard(repository);
    const int rows = store()->rowCount();
    repository->remove();
    QVERIFY(!guard);
    QVERIFY(!QFile::exists(file));
    QVERIFY2(enabledRepositories().isEmpty(), qPrintable(enabledRepositories().join(QLatin1Char('|'))));
    QCOMPARE(store()->rowCount(), rows - 1);
}

// Renames through the model, as an edit in a view does. Such an edit saves by itself, so the test
// never calls save.
void SnippetRepositoryTest::renameInPlace()
{
    const QString file = personalFolder() + QLatin1String("rename.xml");
    QVERIFY(VexaTest::writeFile(file, repositoryXml("Old", "*", {"before|1"})));
    VConfigGroup group = store()->getConfig().group(QLatin1String("repository ") + file);
    group.writeEntry("shortcut before", QStringList{QStringLiteral("Ctrl+R"), QString()});
    SnippetRepository *repository = loadRepository(file);
    // A plain index stays usable here because the renames neither add nor remove rows.
    const QModelIndex snippetIndex = repository->child(0)->index();

    // An empty name is refused and the old one stays; an item without a name would be dropped at
    // the next read.
    QVERIFY(!store()->setData(snippetIndex, QString(), Qt::EditRole));
    QCOMPARE(repository->child(0)->text(), QStringLiteral("before"));

    QVERIFY(store()->setData(snippetIndex, QStringLiteral("after"), Qt::EditRole));
    QVERIFY2(VexaTest::readFile(file).contains("<match>after</match>"), VexaTest::readFile(file).constData());
    // The shortcut follows the snippet to its new name, while the entry under the old name stays
    // in the group.
    QCOMPARE(group.readEntry("shortcut after", QStringList()), QStringList({QStringLiteral("Ctrl+R"), QString()}));
    QVERIFY(group.hasKey("shortcut before"));

    // Renaming the repository changes the name inside the file; the file itself keeps its path.
    QVERIFY(store()->setData(repository->index(), QStringLiteral("New"), Qt::EditRole));
    QVERIFY2(VexaTest::readFile(file).startsWith("<snippets name=\"New\""), VexaTest::readFile(file).constData());
}

// Creates the application object before the tests run; the actions with their shortcuts and the
// delayed loading depend on it.
QTEST_MAIN(SnippetRepositoryTest)

#include "snippetrepositorytest.moc"
