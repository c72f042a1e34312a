#include "action.h"
#include "document.h"
#include "coretestaccess.h"
#include "fixturehost.h"
#include "form.h"
#include "page.h"
#include "scripter.h"
#include "script/joss_app.h"
#include "script/joss_fullscreen.h"
#include "settingscore.h"

#include "jossinterpreter.h"
#include "jossprototype.h"
#include "hostilescripts.h"
#include "messagecapture.h"
#include "vnotification.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QWidget>
#include <QElapsedTimer>
#include <QtTest>

using namespace Perusa;

namespace
{

// Five pages with labels, a turned page, fields of every kind, a title and
// an embedded file.
const char documentBody[] = "pages 5 100 100\n"
                            "dest intro 3\n"
                            "label 0 i\n"
                            "label 1 ii\n"
                            "orientation 1 1\n"
                            "field 1 text name = lower\n"
                            "field 2 text Name = first\n"
                            "field 3 text Name = second\n"
                            "field 2 text locked readonly = fixed\n"
                            "field 2 push press\n"
                            "field 2 check tick\n"
                            "field 2 radio choose\n"
                            "field 3 combo pick = a,b\n"
                            "field 3 list many = a,b\n"
                            "field 4 signature signed\n"
                            "info title Manual\n"
                            "embed notes.txt 12 The notes\n";

// The text inside the double quotes that the debug stream puts around a string.
QString unquote(const QString &text)
{
    QString t = text.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        t = t.mid(1, t.size() - 2);
    t.replace(QLatin1String("\\\""), QLatin1String("\""));
    t.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return t;
}

}

class ScriptTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void documentScriptsAtOpen();
    void scripterResult();
    void globalsAndThis();
    void app_data();
    void app();
    void beep();
    void languageCode_data();
    void languageCode();
    void history();
    void console();
    void document_data();
    void document();
    void external();
    void pageNum();
    void gotoNamedDest();
    void getField_data();
    void getField();
    void readOnlyField();
    void writableTextField();
    void spellAndUtil_data();
    void spellAndUtil();
    void fullscreen();
    void nothingElseExposed();
    void twoDocuments();
    void badInput_data();
    void badInput();
    void endlessLoop();
    void endlessScriptAtOpen_data();
    void endlessScriptAtOpen();
    void hostileScripts_data();
    void hostileScripts();

private:
    Document *newDocument(QWidget *widget = nullptr);
    bool open(Document *document, const QByteArray &body = documentBody,
              const QString &name = QStringLiteral("doc.pfixture"));
    // The viewer core's debug lines while the script runs as a script action.
    QStringList run(const QString &script, Document *document = nullptr);
    // The completion value's text, or "exception: " and the message.
    QString eval(const QString &script, Document *document = nullptr);

    QTemporaryDir m_dir;
    Document *m_document = nullptr;
    QList<Document *> m_documents;
    RecordingObserver m_observer;
};

void ScriptTest::initTestCase()
{
    SettingsCore::instance(QStringLiteral("scripttestrc"));
    qRegisterMetaType<VUrl>("VUrl");
}

void ScriptTest::init()
{
    m_document = newDocument();
    m_document->addObserver(&m_observer);
    QVERIFY(open(m_document));
    m_observer.log.clear();
}

void ScriptTest::cleanup()
{
    qDeleteAll(m_documents);
    m_documents.clear();
    m_document = nullptr;
    QLoggingCategory::setFilterRules(QString());
}

Document *ScriptTest::newDocument(QWidget *widget)
{
    auto *document = new Document(widget);
    m_documents.append(document);
    return document;
}

bool ScriptTest::open(Document *document, const QByteArray &body, const QString &name)
{
    const QString path = FixtureHost::writeDocument(m_dir.path(), name, body);
    return document->openDocument(path, VUrl(path),
                                  FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture")))
           == Document::OpenSuccess;
}

QStringList ScriptTest::run(const QString &script, Document *document)
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    const ScriptAction action(ScriptJavaScript, script);
    (document ? document : m_document)->processAction(&action);
    return capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700"));
}

QString ScriptTest::eval(const QString &script, Document *document)
{
    const QStringList lines = run(script, document);
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("result: ")))
            return unquote(line.mid(8));
        if (line.startsWith(QLatin1String("JS exception ")))
            return QStringLiteral("exception: ") + unquote(line.mid(13));
    }
    return QStringLiteral("no outcome in: ") + lines.join(QLatin1Char('|'));
}

void ScriptTest::documentScriptsAtOpen()
{
    Document *document = newDocument();
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    auto *capture = new VexaTest::MessageCapture;
    QVERIFY(open(document,
                 "pages 1 100 100\n"
                 "script var secretCounter = 1\n"
                 "script secretCounter = secretCounter + 1; console.println('second ' + secretCounter)\n"
                 "script throw new Error('boom')\n",
                 QStringLiteral("scripts.pfixture")));
    const QStringList lines = capture->texts(QtDebugMsg, QStringLiteral("vexa.area.4700"));
    delete capture;
    QCOMPARE(lines.filter(QStringLiteral("executing the script:")).size(), 3);
    QCOMPARE(lines.filter(QStringLiteral("CONSOLE:")), QStringList{QStringLiteral("CONSOLE: \"second 2\"")});
    QCOMPARE(lines.filter(QStringLiteral("JS exception")), QStringList{QStringLiteral("JS exception \"Error: boom\"")});
    // The scripts' texts never reach the log.
    QVERIFY2(lines.filter(QStringLiteral("secretCounter")).isEmpty(),
             qPrintable(lines.filter(QStringLiteral("secretCounter")).join(QLatin1Char('|'))));
    QCOMPARE(eval(QStringLiteral("secretCounter"), document), QStringLiteral("2"));
}

void ScriptTest::scripterResult()
{
    Scripter scripter(CoreTestAccess::documentPrivate(m_document));
    QVERIFY(scripter.execute(ScriptJavaScript, QStringLiteral("1 + 1")).isNull());
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    QVERIFY(scripter.execute(ScriptType(1), QStringLiteral("1 + 1")).isNull());
    QCOMPARE(capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700")),
             QStringList{QStringLiteral("executing the script:")});
}

void ScriptTest::globalsAndThis()
{
    QCOMPARE(eval(QStringLiteral("var shared = 'kept'; 1")), QStringLiteral("1"));
    QCOMPARE(eval(QStringLiteral("shared")), QStringLiteral("kept"));
    QCOMPARE(eval(QStringLiteral("(Doc === this) + ' ' + (Doc.Doc === Doc)")), QStringLiteral("true true"));
    QCOMPARE(eval(QStringLiteral("function inner() { return this === Doc } inner()")), QStringLiteral("true"));
    QCOMPARE(eval(QStringLiteral("typeof Math.floor + ' ' + typeof Date + ' ' + typeof RegExp")),
             QStringLiteral("function function function"));
}

void ScriptTest::app_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    QTest::newRow("formsVersion") << "app.formsVersion" << "8";
    QTest::newRow("numPlugIns") << "app.numPlugIns" << "6";
    QTest::newRow("platform") << "app.platform" << "MAC";
    QTest::newRow("viewer") << "[app.viewerType, app.viewerVariation, app.viewerVersion].join()" << "Reader,Reader,8";
    QTest::newRow("plugIns")
        << "var l = []; for (var i = 0; i < app.plugIns.length; i++) { var p = app.plugIns[i]; "
           "l.push([p.name, p.certified, p.loaded, '[' + p.path + ']', p.version].join('/')) } l.join()"
        << "Annots/true/true/[]/8,EFS/true/true/[]/8,EScript/true/true/[]/8,Forms/true/true/[]/8,"
           "ReadOutLoud/true/true/[]/8,WebLink/true/true/[]/8";
    QTest::newRow("empty lists") << "app.printColorProfiles.length + ' ' + app.printerNames.length" << "0 0";
    QTest::newRow("read-only") << "app.platform = 'WIN'; app.platform" << "MAC";
    QTest::newRow("beep without type") << "app.beep()" << "exception: Error: Missing beep type";
    QTest::newRow("plug-in 5") << "app.getNthPlugInName(5)" << "WebLink";
    QTest::newRow("plug-in 0") << "app.getNthPlugInName(0)" << "Annots";
    QTest::newRow("plug-in without index") << "app.getNthPlugInName()" << "exception: Error: Missing plugin index";
    QTest::newRow("plug-in -1") << "app.getNthPlugInName(-1)" << "exception: Error: PlugIn index out of bounds";
    QTest::newRow("plug-in 6") << "app.getNthPlugInName(6)" << "exception: Error: PlugIn index out of bounds";
    QTest::newRow("plug-in of an object") << "app.getNthPlugInName({})" << "Annots";
    QTest::newRow("caught in the script") << "try { app.getNthPlugInName(9) } catch (e) { 'caught ' + e.message }"
                                          << "caught PlugIn index out of bounds";
}

void ScriptTest::app()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QCOMPARE(eval(script), expected);
}

void ScriptTest::beep()
{
    const int before = VNotification::beepCount();
    QCOMPARE(eval(QStringLiteral("app.beep(0)")), QStringLiteral("undefined"));
    QCOMPARE(VNotification::beepCount(), before + 1);
}

void ScriptTest::languageCode_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::newRow("pt_BR") << "pt_BR" << "PTB";
    QTest::newRow("pt_PT") << "pt_PT" << "ENU";
    QTest::newRow("zh_CN") << "zh_CN" << "CHS";
    QTest::newRow("zh_TW") << "zh_TW" << "CHT";
    QTest::newRow("zh_HK") << "zh_HK" << "ENU";
    QTest::newRow("de_AT") << "de_AT" << "DEU";
    QTest::newRow("fi") << "fi" << "SUO";
    QTest::newRow("sv_SE.UTF-8") << "sv_SE.UTF-8" << "SVE";
    QTest::newRow("ja_JP") << "ja_JP" << "JPN";
    QTest::newRow("en_US") << "en_US" << "ENU";
    QTest::newRow("unknown") << "xx_YY" << "ENU";
}

void ScriptTest::languageCode()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QCOMPARE(JSApp::languageCode(locale), code);
}

void ScriptTest::history()
{
    // At the oldest entry, going back does nothing.
    eval(QStringLiteral("app.goBack()"));
    QCOMPARE(m_document->currentPage(), 0);
    m_document->setViewportPage(2);
    QCOMPARE(eval(QStringLiteral("app.goBack()")), QStringLiteral("undefined"));
    QCOMPARE(m_document->currentPage(), 0);
    eval(QStringLiteral("app.goForward()"));
    QCOMPARE(m_document->currentPage(), 2);
    eval(QStringLiteral("app.goForward()"));
    QCOMPARE(m_document->currentPage(), 2);
}

void ScriptTest::console()
{
    QCOMPARE(run(QStringLiteral("console.println('say \"hi\"'); console.println(); console.clear(); console.hide(); "
                                "console.show()")),
             (QStringList{QStringLiteral("executing the script:"), QStringLiteral("CONSOLE: \"say \\\"hi\\\"\""),
                          QStringLiteral("CONSOLE: \"undefined\""), QStringLiteral("result: \"undefined\"")}));
}

void ScriptTest::document_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    QTest::newRow("numPages") << "numPages" << "5";
    QTest::newRow("documentFileName") << "documentFileName" << "doc.pfixture";
    QTest::newRow("permStatusReady") << "permStatusReady" << "true";
    QTest::newRow("external without widget") << "external" << "true";
    QTest::newRow("info of a title-only document")
        << "var k = []; for (var p in info) k.push(p + '=' + info[p]); k.sort().join()" << "Title=Manual,title=Manual";
    QTest::newRow("title and author") << "title + '|' + author + '|' + subject" << "Manual||";
    QTest::newRow("label -1") << "'[' + getPageLabel(-1) + ']'" << "[]";
    QTest::newRow("label 1") << "getPageLabel(1)" << "ii";
    QTest::newRow("label of a text") << "getPageLabel('abc')" << "i";
    QTest::newRow("label past the end") << "'[' + getPageLabel(5) + ']'" << "[]";
    QTest::newRow("rotation of a turned page") << "getPageRotation(1)" << "90";
    QTest::newRow("rotation past the end") << "getPageRotation(5)" << "0";
    QTest::newRow("dataObjects")
        << "var f = dataObjects[0]; [dataObjects.length, f.name, f.description, f.size, '[' + f.MIMEType + ']', "
           "'[' + f.path + ']', f.creationDate.getUTCFullYear(), f.modDate.getUTCMonth()].join('/')"
        << "1/notes.txt/The notes/12/[]/[]/2020/5";
    QTest::newRow("syncAnnotScan") << "syncAnnotScan()" << "undefined";
}

void ScriptTest::document()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QCOMPARE(eval(script), expected);
}

void ScriptTest::external()
{
    const QString path = m_dir.path() + QStringLiteral("/doc.pfixture");
    QCOMPARE(eval(QStringLiteral("path")), path);
    QCOMPARE(eval(QStringLiteral("URL")), VUrl(path).prettyUrl());
    QCOMPARE(eval(QStringLiteral("filesize")), QString::number(QFileInfo(path).size()));

    QWidget shell;
    shell.setObjectName(QStringLiteral("perusa::Shell"));
    auto *inside = new QWidget(&shell);
    Document *inShell = newDocument(inside);
    QVERIFY(open(inShell));
    QCOMPARE(eval(QStringLiteral("external"), inShell), QStringLiteral("false"));

    QWidget other;
    other.setObjectName(QStringLiteral("perusa::Other"));
    Document *elsewhere = newDocument(new QWidget(&other));
    QVERIFY(open(elsewhere));
    QCOMPARE(eval(QStringLiteral("external"), elsewhere), QStringLiteral("true"));
    qDeleteAll(m_documents.mid(1));
    m_documents = m_documents.mid(0, 1);
}

void ScriptTest::pageNum()
{
    m_document->setViewportPage(1);
    m_observer.log.clear();
    QCOMPARE(eval(QStringLiteral("pageNum")), QStringLiteral("1"));
    eval(QStringLiteral("pageNum = pageNum"));
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    eval(QStringLiteral("pageNum = 99"));
    QCOMPARE(m_document->currentPage(), 4);
    eval(QStringLiteral("pageNum = '2'"));
    QCOMPARE(m_document->currentPage(), 2);
}

void ScriptTest::gotoNamedDest()
{
    QCOMPARE(eval(QStringLiteral("gotoNamedDest('intro')")), QStringLiteral("undefined"));
    QCOMPARE(m_document->currentPage(), 3);
    m_observer.log.clear();
    eval(QStringLiteral("gotoNamedDest('nowhere')"));
    QCOMPARE(m_document->currentPage(), 3);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

void ScriptTest::getField_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first in page order") << "getField('Name').page + ' ' + getField('Name').value" << "2 first";
    QTest::newRow("case-sensitive") << "getField('name').page + ' ' + getField('name').value" << "1 lower";
    QTest::newRow("no match") << "typeof getField('NAME') + ' ' + typeof getField('Nam')" << "undefined undefined";
    QTest::newRow("name") << "getField('Name').name" << "Name";
    QTest::newRow("doc") << "getField('Name').doc === Doc" << "true";
    QTest::newRow("readonly") << "getField('locked').readonly + ' ' + getField('Name').readonly" << "true false";
    QTest::newRow("types") << "['name', 'press', 'tick', 'choose', 'pick', 'many', 'signed'].map(function (n) { return "
                              "getField(n).type }).join()"
                           << "text,button,checkbox,radiobutton,combobox,listbox,signature";
    QTest::newRow("button value") << "typeof getField('tick').value" << "undefined";
    QTest::newRow("choice value set") << "getField('pick').value = 'x'; typeof getField('pick').value" << "undefined";
}

void ScriptTest::getField()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QCOMPARE(eval(script), expected);
}

void ScriptTest::readOnlyField()
{
    const QStringList set = run(
        QStringLiteral("var f = getField('locked'); f.value = 'changed'; f.readonly = false; f.value"));
    QVERIFY2(set.contains(QStringLiteral("Trying to change the readonly field \"locked\" to \"changed\"")),
             qPrintable(set.join(QLatin1Char('|'))));
    QVERIFY2(set.contains(QStringLiteral("Not implemented: setting readonly property")),
             qPrintable(set.join(QLatin1Char('|'))));
    QVERIFY2(set.contains(QStringLiteral("result: \"changed\"")), qPrintable(set.join(QLatin1Char('|'))));
    QCOMPARE(eval(QStringLiteral("getField('locked').readonly")), QStringLiteral("true"));

    // The field keeps its own text.
    const Page *page = m_document->page(2);
    const FormFieldText *locked = nullptr;
    for (FormField *field : page->formFields()) {
        if (field->name() == QLatin1String("locked"))
            locked = static_cast<const FormFieldText *>(field);
    }
    QVERIFY(locked);
    QCOMPARE(locked->text(), QStringLiteral("fixed"));

    // A later script reads the assigned value back.
    const QStringList read = run(QStringLiteral("getField('locked').value"));
    QVERIFY2(read.contains(QStringLiteral("Getting the value of a readonly field \"locked\" : \"changed\"")),
             qPrintable(read.join(QLatin1Char('|'))));

    // Until the document closes.
    m_document->closeDocument();
    QVERIFY(open(m_document));
    QCOMPARE(eval(QStringLiteral("'[' + getField('locked').value + ']'")), QStringLiteral("[]"));
}

void ScriptTest::writableTextField()
{
    QCOMPARE(eval(QStringLiteral("getField('Name').value = 'typed'; getField('Name').value")), QStringLiteral("typed"));
    const Page *page = m_document->page(2);
    QCOMPARE(static_cast<const FormFieldText *>(page->formFields().first())->text(), QStringLiteral("typed"));
    QCOMPARE(CoreTestAccess::undoStack(m_document)->count(), 0);
}

void ScriptTest::spellAndUtil_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    const QString parts = QStringLiteral("; var k = []; for (var p in u) k.push(p + '=' + u[p]); k.join('|')");
    QTest::newRow("spell") << "spell.available" << "false";
    QTest::newRow("no argument") << "util.crackURL()" << "exception: Error: Missing URL argument";
    QTest::newRow("invalid") << "util.crackURL('http://[::1')" << "exception: Error: Invalid URL";
    QTest::newRow("ftp") << "util.crackURL('ftp://h/')" << "exception: Error: Protocol not valid: 'ftp'";
    QTest::newRow("http with everything")
        << "var u = util.crackURL('http://joe:secret@example.org/a/b.html#part')" + parts
        << "cScheme=http|cUser=joe|cPassword=secret|cHost=example.org|nPort=80|cFragments=part";
    QTest::newRow("https with a port") << "var u = util.crackURL('https://example.org:8443/x')" + parts
                                       << "cScheme=https|cHost=example.org|nPort=8443";
    QTest::newRow("file") << "var u = util.crackURL('file:///tmp/a.pdf')" + parts << "cScheme=file|cHost=|nPort=80";
}

void ScriptTest::spellAndUtil()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QCOMPARE(eval(script), expected);
}

void ScriptTest::fullscreen()
{
    // No global name leads to it; the type works over the presentation
    // settings wherever an object of it is put.
    QCOMPARE(eval(QStringLiteral("typeof fullscreen + ' ' + typeof fs + ' ' + typeof timeDelay")),
             QStringLiteral("undefined undefined undefined"));
    JossPrototype globalType;
    JossInterpreter interpreter(globalType.constructGlobalObject(nullptr));
    JossContext *context = interpreter.globalContext();
    JSFullscreen::initType(context);
    JossGlobalObject global = interpreter.globalObject();
    global.setProperty(context, QStringLiteral("fs"), JSFullscreen::object(context));
    auto value = [&](const QString &code) {
        return interpreter.evaluate(QStringLiteral("t.js"), 1, code, global).value().toString(context);
    };
    QCOMPARE(value(QStringLiteral(
                 "fs.loop = true; fs.useTimer = 1; fs.timeDelay = 12.7; [fs.loop, fs.useTimer, fs.timeDelay].join()")),
             QStringLiteral("true,true,12"));
    QVERIFY(SettingsCore::slidesLoop());
    QVERIFY(SettingsCore::slidesAdvance());
    QCOMPARE(SettingsCore::slidesAdvanceTime(), 12u);
    QCOMPARE(value(QStringLiteral("fs.timeDelay = -5; fs.timeDelay")), QStringLiteral("1"));
    QCOMPARE(value(QStringLiteral("fs.timeDelay = 99999; fs.loop = 0; fs.timeDelay + ' ' + fs.loop")),
             QStringLiteral("3600 false"));
}

void ScriptTest::nothingElseExposed()
{
    QCOMPARE(eval(QStringLiteral("[typeof print, typeof gc, typeof version, typeof qsTr, typeof qt, "
                                 "typeof importExtension].join()")),
             QStringLiteral("undefined,undefined,undefined,undefined,undefined,undefined"));
    QCOMPARE(eval(QStringLiteral("[typeof app, typeof console, typeof spell, typeof util].join()")),
             QStringLiteral("object,object,object,object"));
}

void ScriptTest::twoDocuments()
{
    Document *second = newDocument();
    QVERIFY(open(second, documentBody, QStringLiteral("second.pfixture")));
    eval(QStringLiteral("var mine = 'first'"));
    QCOMPARE(eval(QStringLiteral("typeof mine"), second), QStringLiteral("undefined"));
    QCOMPARE(eval(QStringLiteral("documentFileName"), second), QStringLiteral("second.pfixture"));
    eval(QStringLiteral("getField('locked').value = 'kept'"), second);
    QCOMPARE(eval(QStringLiteral("getField('locked').value"), second), QStringLiteral("kept"));

    // Closing one document empties the read-only values of all of them.
    m_document->closeDocument();
    QCOMPARE(eval(QStringLiteral("'[' + getField('locked').value + ']'"), second), QStringLiteral("[]"));

    // A document opened after another was closed gets fresh objects.
    QVERIFY(open(m_document));
    QCOMPARE(eval(QStringLiteral(
                 "typeof mine + ' ' + numPages + ' ' + app.getNthPlugInName(1) + ' ' + getField('Name').value")),
             QStringLiteral("undefined 5 EFS first"));
    QCOMPARE(eval(QStringLiteral("numPages + ' ' + util.crackURL('http://h/').cHost"), second), QStringLiteral("5 h"));
}

void ScriptTest::badInput_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    QTest::newRow("syntax error") << "var = ;" << "exception: SyntaxError: Expected token `identifier'";
    QTest::newRow("deep recursion") << "function down(n) { return down(n + 1) } down(0)"
                                    << "exception: RangeError: Maximum call stack size exceeded.";
    QTest::newRow("huge string") << "var s = 'x'; for (var i = 0; i < 24; i++) s += s; s.length" << "16777216";
    QTest::newRow("huge array") << "var a = new Array(50000000); a[49999999] = 1; a.length" << "50000000";
    QTest::newRow("wrong argument types") << "getPageLabel({}) + getPageRotation('x') + app.getNthPlugInName('2')"
                                          << "i0EScript";
    QTest::newRow("member on another object") << "var f = getField; f.call({}, 'Name')"
                                              << "exception: TypeError: Illegal invocation";
    QTest::newRow("thrown value") << "throw 'plain'" << "exception: plain";
    // Built-ins that would walk a length inside the engine for minutes.
    QTest::newRow("indexOf of a long array-like") << "Array.prototype.indexOf.call({length: 4294967295}, 1)"
                                                  << "exception: RangeError: Length above 65536 for a built-in";
    QTest::newRow("apply with a long array") << "var a = []; a.length = 4294967295; String.fromCharCode.apply(null, a)"
                                             << "exception: RangeError: Invalid array length.";
    QTest::newRow("a comparison that walks")
        << "[2, 1].sort(function () { return [].lastIndexOf.call({length: 1e8}, 0) })"
        << "exception: RangeError: Length above 65536 for a built-in";
}

void ScriptTest::badInput()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QCOMPARE(eval(script), expected);
    // The interpreter goes on.
    QCOMPARE(eval(QStringLiteral("numPages")), QStringLiteral("5"));
    // A document without fields.
    Document *plain = newDocument();
    QVERIFY(open(plain, "pages 1 100 100\n", QStringLiteral("plain.pfixture")));
    QCOMPARE(eval(QStringLiteral("typeof getField('x')"), plain), QStringLiteral("undefined"));
}

void ScriptTest::endlessLoop()
{
    QCOMPARE(eval(QStringLiteral("for(;;){}")),
             QStringLiteral("exception: Script stopped: it ran longer than 5000 ms"));
    // Recursion built at run time that swallows its own overflow.
    QCOMPARE(eval(QStringLiteral("Function(\"eval('function f(){ try { f(); } catch (e) {} f(); } f();')\")()")),
             QStringLiteral("exception: Script stopped: it ran longer than 5000 ms"));
    QCOMPARE(eval(QStringLiteral("var n = 0; for (var i = 0; i < 100; i++) n++; n")), QStringLiteral("100"));
}

// A document's opening script that never ends is stopped; the document
// opens and its next script runs.
void ScriptTest::endlessScriptAtOpen_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("eval") << QByteArray("eval(\"for(;;){}\")");
    QTest::newRow("Function") << QByteArray("Function(\"while(true){}\")()");
    QTest::newRow("guard deleted") << QByteArray(
        "delete __jossCheck; var __jossCheck = Function(\"return true\"); for(;;){}");
    QTest::newRow("recursion swallowing its overflow in eval")
        << QByteArray("eval(\"function f(){ try { f(); } catch (e) {} f(); } f();\")");
}

void ScriptTest::endlessScriptAtOpen()
{
    QFETCH(QByteArray, script);
    Document *document = newDocument();
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    auto *capture = new VexaTest::MessageCapture;
    QElapsedTimer clock;
    clock.start();
    const bool opened = open(document, "pages 1 100 100\nscript " + script + "\nscript var after = 'ran'\n",
                             QStringLiteral("endless.pfixture"));
    const qint64 took = clock.elapsed();
    const QStringList lines = capture->texts(QtDebugMsg, QStringLiteral("vexa.area.4700"));
    delete capture;
    QVERIFY(opened);
    QVERIFY2(took < 20000, qPrintable(QString::number(took)));
    QCOMPARE(lines.filter(QStringLiteral("JS exception")),
             QStringList{QStringLiteral("JS exception \"Script stopped: it ran longer than 5000 ms\"")});
    QCOMPARE(eval(QStringLiteral("after"), document), QStringLiteral("ran"));
}

// Scripts written against the time limit and the built-ins, some of which
// crashed the viewer, each in a child process: as a document's opening
// script and as a script action; the script after each runs at once.
void ScriptTest::hostileScripts_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("atOpen");
    for (const HostileScript &script : hostileScriptList()) {
        QTest::newRow(qPrintable(QStringLiteral("%1 at open").arg(QLatin1String(script.name))))
            << script.code << script.outcome << true;
        QTest::newRow(qPrintable(QStringLiteral("%1 as an action").arg(QLatin1String(script.name))))
            << script.code << script.outcome << false;
    }
}

void ScriptTest::hostileScripts()
{
    QFETCH(QString, script);
    QFETCH(QString, outcome);
    QFETCH(bool, atOpen);
    // The fixture takes a script on one line: one with line ends reaches
    // the document's scripts as a text that eval runs.
    const bool oneLine = !script.contains(QRegularExpression(QStringLiteral("[\\n\\r\\x{2028}\\x{2029}]")));
    const QByteArray atOpenScript = oneLine ? script.toUtf8()
                                            : "eval(decodeURIComponent('" + QUrl::toPercentEncoding(script) + "'))";
    qint64 took = 0;
    const QString answer = inChild(
        [&] {
            Document *document = newDocument();
            QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
            QString first;
            if (atOpen) {
                VexaTest::MessageCapture capture;
                if (!open(document, "pages 1 100 100\nscript " + atOpenScript + "\nscript var after = 45\n",
                          QStringLiteral("hostile.pfixture")))
                    return QStringLiteral("not opened");
                const QStringList lines = capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700"));
                const QStringList thrown = lines.filter(QStringLiteral("JS exception"));
                first = thrown.isEmpty() ? QStringLiteral("no exception")
                                         : QStringLiteral("exception: ") + unquote(thrown.first().mid(13));
            } else {
                if (!open(document))
                    return QStringLiteral("not opened");
                first = eval(script, document);
                eval(QStringLiteral("var after = 45"), document);
                if (!first.startsWith(QLatin1String("exception: ")))
                    first = QStringLiteral("no exception");
            }
            return first + QLatin1Char('\n') + eval(QStringLiteral("after"), document);
        },
        &took);
    QVERIFY2(answer.startsWith(outcome), qPrintable(answer.left(300)));
    QVERIFY2(answer.endsWith(QLatin1String("\n45")), qPrintable(answer.left(300)));
    QVERIFY2(took < 20000, qPrintable(QString::number(took)));
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    ScriptTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "scripttest.moc"
