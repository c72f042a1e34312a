// The file types the editor ships (data/config/orvikmoderc): each language's
// usual indentation reaches a document opened from a file of that language,
// a user's own settings for a type win over the shipped ones, saving every
// type keeps them in effect, and a shipped type the user deleted stays gone.

#include "documentfixture.h"
#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikmodemanager.h"
#include "vexatest.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vurl.h>

#include <QTemporaryDir>
#include <QtTest>

using DocumentFixture::MessageDocument;

namespace
{
QString userModeRc()
{
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("orvikmoderc"));
}

ZazodModeManager *modes()
{
    return ZazodGlobal::self()->modeManager();
}

// The global defaults differ from every shipped value, so that a value the
// document shows comes from its file type and not from the defaults.
const int s_globalIndentWidth = 3;
const int s_globalTabWidth = 6;
}

class OrvikShippedModesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void indentationOfOpenedFile_data();
    void indentationOfOpenedFile();
    void savedTypesKeepShippedSettings();
    void deletedShippedTypeStaysDeleted();

private:
    // Opens a file of that name (with a line of text) in the document.
    bool open(ZazodDocument &doc, const QString &fileName);

    QTemporaryDir m_dir;
};

void OrvikShippedModesTest::initTestCase()
{
    QVERIFY2(m_dir.isValid(), qPrintable(m_dir.errorString()));
    // As a host does: the editor object, and the defaults set below,
    // outlive each test's document.
    ZazodGlobal::takeReference();
    QVERIFY(ZazodGlobal::self());
    ZazodDocumentConfig *global = ZazodDocumentConfig::global();
    global->setIndentationWidth(s_globalIndentWidth);
    global->setTabWidth(s_globalTabWidth);
}

void OrvikShippedModesTest::cleanupTestCase()
{
    ZazodGlobal::releaseReference();
}

void OrvikShippedModesTest::init()
{
    QFile::remove(userModeRc());
    modes()->update();
}

void OrvikShippedModesTest::cleanup()
{
    ZazodDocumentConfig::global()->setReplaceTabsDyn(false);
    QFile::remove(userModeRc());
    modes()->update();
}

bool OrvikShippedModesTest::open(ZazodDocument &doc, const QString &fileName)
{
    const QString path = m_dir.filePath(fileName);
    if (!VexaTest::writeFile(path, "text\n"))
        return false;
    return doc.openUrl(VUrl::fromPath(path));
}

void OrvikShippedModesTest::indentationOfOpenedFile_data()
{
    QTest::addColumn<QString>("fileName");
    // A variable line the user stores for the type; empty for none.
    QTest::addColumn<QString>("userVariables");
    // The default it overrides; a row whose type says nothing shows it.
    QTest::addColumn<bool>("defaultReplaceTabs");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("indentWidth");
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<bool>("replaceTabs");

    const QString none;
    QTest::newRow("C") << "main.c" << none << false << "C" << 4 << s_globalTabWidth << true;
    QTest::newRow("C++") << "main.cpp" << none << false << "C++" << 4 << s_globalTabWidth << true;
    QTest::newRow("C++ header") << "main.h" << none << false << "C++" << 4 << s_globalTabWidth << true;
    QTest::newRow("JavaScript") << "app.js" << none << false << "JavaScript" << 4 << s_globalTabWidth << true;
    QTest::newRow("Python") << "a.py" << none << false << "Python" << 4 << s_globalTabWidth << true;
    QTest::newRow("JSON") << "package.json" << none << false << "JSON" << 2 << s_globalTabWidth << true;
    QTest::newRow("YAML") << "a.yaml" << none << false << "YAML" << 2 << s_globalTabWidth << true;
    QTest::newRow("CMake list") << "CMakeLists.txt" << none << false << "CMake" << 2 << s_globalTabWidth << true;
    QTest::newRow("CMake module") << "Find.cmake" << none << false << "CMake" << 2 << s_globalTabWidth << true;
    QTest::newRow("XML") << "a.xml" << none << false << "XML" << 2 << s_globalTabWidth << true;
    QTest::newRow("Makefile") << "Makefile" << none << true << "Makefile" << 8 << 8 << false;
    QTest::newRow("lower-case makefile") << "makefile" << none << true << "Makefile" << 8 << 8 << false;
    QTest::newRow("GNU makefile") << "GNUmakefile" << none << true << "Makefile" << 8 << 8 << false;
    QTest::newRow("make include") << "rules.mk" << none << true << "Makefile" << 8 << 8 << false;
    // A patch sets no width of its own, it only keeps its tabs.
    QTest::newRow("diff") << "x.diff" << none << true << "Diff" << s_globalIndentWidth << s_globalTabWidth << false;
    QTest::newRow("patch") << "x.patch" << none << true << "Diff" << s_globalIndentWidth << s_globalTabWidth << false;
    // A language without shipped settings keeps the defaults.
    QTest::newRow("shell keeps the defaults")
        << "run.sh" << none << true << "Bash" << s_globalIndentWidth << s_globalTabWidth << true;
    QTest::newRow("user's C++ line wins")
        << "main.cpp" << "zazod: indent-width 5; replace-tabs off;" << true << "C++" << 5 << s_globalTabWidth << false;
    QTest::newRow("user's Makefile line wins") << "Makefile" << "zazod: indent-width 7; replace-tabs on;" << false
                                               << "Makefile" << 7 << s_globalTabWidth << true;
}

void OrvikShippedModesTest::indentationOfOpenedFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, userVariables);
    QFETCH(bool, defaultReplaceTabs);
    QFETCH(QString, mode);
    QFETCH(int, indentWidth);
    QFETCH(int, tabWidth);
    QFETCH(bool, replaceTabs);

    if (!userVariables.isEmpty()) {
        VConfig config(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
        VConfigGroup(&config, mode).writeEntry(QStringLiteral("Variables"), userVariables);
        QVERIFY2(config.sync(), qPrintable(config.filePath()));
        modes()->update();
    }
    ZazodDocumentConfig::global()->setReplaceTabsDyn(defaultReplaceTabs);

    MessageDocument doc;
    QVERIFY2(open(doc, fileName), qPrintable(fileName));
    QCOMPARE(doc.mode(), mode);
    QCOMPARE(doc.config()->indentationWidth(), indentWidth);
    QCOMPARE(doc.config()->tabWidth(), tabWidth);
    QCOMPARE(doc.config()->replaceTabsDyn(), replaceTabs);
}

void OrvikShippedModesTest::savedTypesKeepShippedSettings()
{
    // What the file-type page does on apply: every type, as listed, into
    // the user's file.
    QMap<QString, QString> before;
    QList<ZazodFileType *> copies;
    for (const ZazodFileType *type : modes()->list()) {
        before.insert(type->name, type->variables);
        copies.append(new ZazodFileType(*type));
    }
    modes()->save(copies);
    qDeleteAll(copies);

    for (const QString &name :
         {QStringLiteral("C++"), QStringLiteral("JSON"), QStringLiteral("Makefile"), QStringLiteral("Diff")}) {
        const ZazodFileType &type = modes()->fileType(name);
        QCOMPARE(type.name, name);
        QCOMPARE(type.variables, before.value(name));
    }
    const ZazodFileType &makefile = modes()->fileType(QStringLiteral("Makefile"));
    QCOMPARE(makefile.wildcards, (QStringList{"Makefile", "makefile", "GNUmakefile", "*.mk", "*.mak"}));
    QCOMPARE(makefile.highlighting, QStringLiteral("None"));

    MessageDocument cpp;
    QVERIFY(open(cpp, QStringLiteral("saved.cpp")));
    QCOMPARE(cpp.config()->indentationWidth(), 4);
    QVERIFY(cpp.config()->replaceTabsDyn());
    MessageDocument make;
    QVERIFY(open(make, QStringLiteral("Makefile")));
    QCOMPARE(make.mode(), QStringLiteral("Makefile"));
    QCOMPARE(make.config()->indentationWidth(), 8);
    QVERIFY(!make.config()->replaceTabsDyn());
}

// The page saves a list without the type the user deleted: the shipped
// copy below must not bring it back.
void OrvikShippedModesTest::deletedShippedTypeStaysDeleted()
{
    QList<ZazodFileType *> copies;
    for (const ZazodFileType *type : modes()->list()) {
        if (type->name != QLatin1String("Makefile"))
            copies.append(new ZazodFileType(*type));
    }
    modes()->save(copies);
    qDeleteAll(copies);

    QVERIFY2(modes()->fileType(QStringLiteral("Makefile")).name.isEmpty(), "the deleted type is listed again");
    const ZazodModeManager reread;
    QVERIFY2(reread.fileType(QStringLiteral("Makefile")).name.isEmpty(), "the deleted type is read again");
    MessageDocument doc;
    QVERIFY(open(doc, QStringLiteral("Makefile")));
    QCOMPARE(doc.mode(), QString());
}

QTEST_MAIN(OrvikShippedModesTest)

#include "orvikshippedmodestest.moc"
