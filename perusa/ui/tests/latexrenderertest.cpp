#include "confinedprocess.h"
#include "latexrenderer.h"

#include "vstandarddirs.h"

#include "messagecapture.h"
#include "vexatest.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using GuiUtils::ConfinedProcess;
using GuiUtils::LatexRenderer;

namespace
{

QString readFile(const QString &path)
{
    return QString::fromUtf8(VexaTest::readFile(path));
}

using VexaTest::writeFile;

QStringList lines(QString text)
{
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Stand-ins for latex and dvipng, run with nothing else on PATH and confined
// as the real ones, with the shell, the tools they call and their log folder
// besides. They record
// their arguments, folder and file-access settings in STUB_LOG; latex copies
// its source there and makes a DVI file unless told to fail, dvipng copies
// a sample PNG to its output. STUB_SLEEP makes one of them hang, STUB_DELAY
// makes latex take that many seconds.
const char latexStub[] =
    "#!/bin/sh\n"
    ": > \"$STUB_LOG/latex\"\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$STUB_LOG/latex\"; last=\"$a\"; done\n"
    "printf '%s\\n%s\\n%s\\n' \"$PWD\" \"$openin_any\" \"$openout_any\" > \"$STUB_LOG/latex.env\"\n"
    "/bin/ls -A > \"$STUB_LOG/latex.ls\"\n"
    "[ \"$STUB_SLEEP\" = latex ] && exec /bin/sleep 100\n"
    "[ -n \"$STUB_DELAY\" ] && /bin/sleep \"$STUB_DELAY\"\n"
    "while IFS= read -r line || [ -n \"$line\" ]; do printf '%s\\n' \"$line\"; done < \"$last\" > "
    "\"$STUB_LOG/source.tex\"\n"
    "base=\"${last%.tex}\"\n"
    ": > \"$base.log\"; : > \"$base.aux\"\n"
    "echo \"This is the latex stub\"\n"
    "if [ \"$STUB_LATEX_FAILS\" = 1 ]; then echo '! Undefined control sequence.'; exit 1; fi\n"
    ": > \"$base.dvi\"\n";
const char dvipngStub[] = "#!/bin/sh\n"
                          ": > \"$STUB_LOG/dvipng\"\n"
                          "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$STUB_LOG/dvipng\"; done\n"
                          "[ \"$STUB_SLEEP\" = dvipng ] && exec /bin/sleep 100\n"
                          "/bin/cp \"$STUB_LOG/sample.png\" \"${1#-o}\"\n";

// Every file and folder below a folder, by relative path.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

}

class LatexRendererTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void mightContainLatex_data();
    void mightContainLatex();
    void securityCheck_data();
    void securityCheck();
    void nothingToRender_data();
    void nothingToRender();
    void rendersThroughBothPrograms();
    void undoesNoteEscaping();
    void missingPrograms_data();
    void missingPrograms();
    void latexErrorLeavesHtml();
    void hangingProgramIsStopped_data();
    void hangingProgramIsStopped();
    void noteHasOneTimeBudget();
    void renderingLetsTheLoopTurn();
    void stoppedRenderingLeavesNothing_data();
    void stoppedRenderingLeavesNothing();
    void confinementMissingRendersNothing_data();
    void confinementMissingRendersNothing();

    void realTex();
    void realTexRefusesFileAccess();
    void realTexReadsNothingBeside();
    void realTexSearchesOnlyItsFolder_data();
    void realTexSearchesOnlyItsFolder();
    void realTexReadsNoFileOutside_data();
    void realTexReadsNoFileOutside();
    void realTexShowsNoFileOutside();
    void realTexStartsNoProgram_data();
    void realTexStartsNoProgram();

private:
    void installStubs(const QStringList &programs);
    bool useRealTex();
    QString useTestHome();
    QStringList scratchFiles() const;

    QByteArray m_path;
    QByteArray m_home;
    QTemporaryDir *m_dir = nullptr;
    QString m_log;
    QString m_tmp;
};

void LatexRendererTest::initTestCase()
{
    m_path = qgetenv("PATH");
    m_home = qgetenv("HOME");
}

void LatexRendererTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QDir root(m_dir->path());
    root.mkdir(QStringLiteral("bin"));
    root.mkdir(QStringLiteral("log"));
    root.mkdir(QStringLiteral("tmp"));
    m_log = m_dir->filePath(QStringLiteral("log"));
    m_tmp = m_dir->filePath(QStringLiteral("tmp"));
    // The renderer's scratch files land in a folder of the test's own.
    qputenv("TMPDIR", QFile::encodeName(m_tmp));
    qputenv("STUB_LOG", QFile::encodeName(m_log));
    qunsetenv("STUB_SLEEP");
    qunsetenv("STUB_LATEX_FAILS");
    QImage sample(7, 5, QImage::Format_ARGB32);
    sample.fill(Qt::transparent);
    QVERIFY(sample.save(m_log + QStringLiteral("/sample.png")));
    installStubs(QStringList{"latex", "dvipng"});
    ConfinedProcess::setTestGrants(QStringList{m_log}, QStringList{"/bin/sh", "/bin/ls", "/bin/cp", "/bin/sleep"});
}

void LatexRendererTest::cleanup()
{
    ConfinedProcess::setTestGrants(QStringList(), QStringList());
    ConfinedProcess::setTestFailure(ConfinedProcess::NoTestFailure);
    qputenv("PATH", m_path);
    qputenv("HOME", m_home);
    delete m_dir;
}

void LatexRendererTest::installStubs(const QStringList &programs)
{
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    for (const QString &name : {QStringLiteral("latex"), QStringLiteral("dvipng")})
        QFile::remove(bin + QLatin1Char('/') + name);
    for (const QString &program : programs) {
        const QString path = bin + QLatin1Char('/') + program;
        QVERIFY(writeFile(path, program == QLatin1String("latex") ? QByteArray(latexStub) : QByteArray(dvipngStub)));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", QFile::encodeName(bin));
}

// The machine's own latex and dvipng instead of the stubs; false where they
// are not installed.
bool LatexRendererTest::useRealTex()
{
    ConfinedProcess::setTestGrants(QStringList(), QStringList());
    qputenv("PATH", m_path);
    return !VStandardDirs::findExe(QStringLiteral("latex")).isEmpty()
           && !VStandardDirs::findExe(QStringLiteral("dvipng")).isEmpty();
}

// A home folder of the test's own, until the test ends.
QString LatexRendererTest::useTestHome()
{
    const QString home = m_dir->filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    return home;
}

QStringList LatexRendererTest::scratchFiles() const
{
    return filesBelow(m_tmp);
}

void LatexRendererTest::mightContainLatex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("plain") << "no formula" << false;
    QTest::newRow("one pair") << "a $$x$$ b" << true;
    QTest::newRow("opening only") << "a $$x" << false;
    QTest::newRow("nothing between") << "$$$$" << false;
    QTest::newRow("a space between") << "$$ $$" << true;
    QTest::newRow("two formulas") << "$$a$$ and $$b$$" << true;
}

void LatexRendererTest::mightContainLatex()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(LatexRenderer::mightContainLatex(text), expected);
}

void LatexRendererTest::securityCheck_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("formula") << "\\frac{a}{b} + x^2" << true;
    QTest::newRow("def brace") << "\\def{x}" << false;
    QTest::newRow("def space") << "\\def x" << false;
    QTest::newRow("input brace") << "\\input{file}" << false;
    QTest::newRow("input space") << "\\input file" << false;
    QTest::newRow("write digit") << "\\write18{rm x}" << false;
    QTest::newRow("definecolor") << "\\definecolor{c}{rgb}{1,0,0}" << true;
    QTest::newRow("inputfoo") << "\\inputfoo" << true;
    QTest::newRow("Def") << "\\Def{x}" << true;
    QTest::newRow("openin") << "\\openin1=file" << false;
    QTest::newRow("readline") << "\\readline1 to\\x" << false;
    QTest::newRow("InputIfFileExists") << "\\InputIfFileExists{f}{}{}" << false;
    QTest::newRow("scantokens") << "\\scantokens{x}" << false;
    QTest::newRow("edef") << "\\edef\\x{y}" << false;
    QTest::newRow("gdef") << "\\gdef\\x{y}" << false;
    QTest::newRow("xdef") << "\\xdef\\x{y}" << false;
    QTest::newRow("providecommand") << "\\providecommand{\\x}{y}" << false;
    QTest::newRow("def at the end") << "x + \\def" << false;
    QTest::newRow("input at the end") << "x\\input" << false;
    QTest::newRow("hidden backslash") << "^^5cinput{file}" << false;
    // Every way a formula can reach a command that reads or writes a file.
    QTest::newRow("input as an environment") << "\\begin{input}{secret}\\end{input}" << false;
    QTest::newRow("include as an environment") << "\\begin{include}{secret}" << false;
    QTest::newRow("environment after a space") << "\\begin {input}{secret}" << false;
    QTest::newRow("environment after a comment") << "\\begin%\n{input}{secret}" << false;
    QTest::newRow("environment name from a macro") << "\\begin{\\jobname}" << false;
    QTest::newRow("environment in lower case made") << "\\lowercase{\\begin{INPUT}{secret}}" << false;
    QTest::newRow("filecontents") << "\\begin{filecontents}{x.tex}y\\end{filecontents}" << false;
    QTest::newRow("closing the formula's own environment") << "x \\end{eqnarray*}" << false;
    QTest::newRow("document end") << "\\end{document}" << false;
    QTest::newRow("csname") << "\\csname input\\endcsname{secret}" << false;
    QTest::newRow("immediate") << "\\immediate\\openout1=x" << false;
    QTest::newRow("openout") << "\\openout1=x" << false;
    QTest::newRow("write") << "\\write1{x}" << false;
    QTest::newRow("read") << "\\read1 to\\x" << false;
    QTest::newRow("special") << "\\special{ps: (x) run}" << false;
    QTest::newRow("catcode") << "\\catcode`\\|=0 |input{secret}" << false;
    QTest::newRow("hidden input") << "^^5c^^69nput{secret}" << false;
    QTest::newRow("hidden begin") << "\\begin^^7binput^^7d{secret}" << false;
    QTest::newRow("font file") << "\\font\\x=secret \\x" << false;
    QTest::newRow("pdfTeX file dump") << "\\pdffiledump length 9{secret.tex}" << false;
    QTest::newRow("pdfTeX digest") << "\\pdfmdfivesum file {secret.tex}" << false;
    QTest::newRow("IfFileExists") << "\\IfFileExists{secret}{a}{b}" << false;
    QTest::newRow("label writes the aux file") << "x \\label{a}" << false;
    QTest::newRow("string") << "\\string\\input" << false;
    QTest::newRow("matrix") << "\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}" << true;
    QTest::newRow("array with its columns") << "\\begin{array}{cc} 1 & 2 \\end{array}" << true;
    QTest::newRow("cases") << "f(x) = \\begin{cases} 0 & x < 0 \\\\ 1 \\end{cases}" << true;
    // Names built at run time and the kernel's programming layer.
    QTest::newRow("UseName") << "\\UseName{input}{secret}" << false;
    QTest::newRow("UseName in another case") << "\\usename{input}{secret}" << false;
    QTest::newRow("UseName over lines") << "x\n\\UseName\n{input}\n{secret}" << false;
    QTest::newRow("UseName in an environment") << "\\begin{cases} \\UseName{input}{secret} \\end{cases}" << false;
    QTest::newRow("programming syntax") << "\\ExplSyntaxOn \\file_input:n {secret} \\ExplSyntaxOff" << false;
    QTest::newRow("programming syntax in another case") << "\\explsyntaxon \\file_input:n {secret}" << false;
    QTest::newRow("programming syntax over lines") << "\\ExplSyntaxOn\n\\file_input:n\n{secret}" << false;
    QTest::newRow("use:c") << "\\use:c {input}{secret}" << false;
    QTest::newRow("cs:w") << "\\cs:w input \\cs_end: {secret}" << false;
    QTest::newRow("iow_open") << "\\iow_open:Nn \\g_tmpa_iow {x}" << false;
    QTest::newRow("ExpandArgs") << "\\ExpandArgs{c}{input}{secret}" << false;
    QTest::newRow("NewDocumentCommand") << "\\NewDocumentCommand\\x{}{y}" << false;
    QTest::newRow("NewCommandCopy") << "\\NewCommandCopy\\x\\input \\x{secret}" << false;
    QTest::newRow("subscript after a command") << "\\sum_{i=0}^n x_i + \\int_0^1 f" << true;
    QTest::newRow("hook arrows") << "A \\hookrightarrow B \\hookleftarrow C" << true;
    QTest::newRow("colon in math") << "f \\colon A \\to B, \\{x : x > 0\\}" << true;
}

void LatexRendererTest::securityCheck()
{
    QFETCH(QString, formula);
    QFETCH(bool, allowed);
    QCOMPARE(LatexRenderer::securityCheck(formula), allowed);
}

void LatexRendererTest::nothingToRender_data()
{
    QTest::addColumn<QString>("html");

    QTest::newRow("no dollars") << "<p>plain note</p>";
    QTest::newRow("empty formula") << "<p>$$ $$</p>";
    QTest::newRow("refused formula") << "<p>$$\\input{/etc/passwd}$$</p>";
}

void LatexRendererTest::nothingToRender()
{
    QFETCH(QString, html);
    LatexRenderer renderer;
    QString text = html;
    QString output = QStringLiteral("untouched");
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.0.debug=true"));
    VexaTest::MessageCapture capture;
    QCOMPARE(renderer.renderLatexInHtml(text, Qt::black, 12, 150, output), LatexRenderer::Ok);
    QLoggingCategory::setFilterRules(QString());
    // A refused formula says so in the debug area.
    QCOMPARE(capture.texts(QtDebugMsg, QStringLiteral("vexa.area.0")).filter(QStringLiteral("Formula refused")).size(),
             html.contains(QLatin1String("input")) ? 1 : 0);
    QCOMPARE(text, html);
    QCOMPARE(output, QStringLiteral("untouched"));
    QVERIFY2(!QFile::exists(m_log + QStringLiteral("/latex")), "latex never ran");
}

void LatexRendererTest::rendersThroughBothPrograms()
{
    QStringList files;
    {
        LatexRenderer renderer;
        QString html = QStringLiteral("a $$x^2$$ b $$x^2$$ c");
        QString output;
        QCOMPARE(renderer.renderLatexInHtml(html, QColor(255, 0, 0), 12, 150, output), LatexRenderer::Ok);
        QVERIFY2(output.contains(QStringLiteral("This is the latex stub")), qPrintable(output));

        const QStringList latexArguments = lines(readFile(m_log + QStringLiteral("/latex")));
        QCOMPARE(latexArguments.size(), 4);
        // The source is named relative to the folder latex runs in, a
        // folder of its own inside the temporary folder that holds nothing
        // else while latex runs, and where its output goes.
        const QString folder = lines(readFile(m_log + QStringLiteral("/latex.env"))).value(0);
        const QFileInfo sourceInfo(QDir(folder), latexArguments.at(3));
        const QString source = sourceInfo.absoluteFilePath();
        QVERIFY2(!latexArguments.at(3).contains(QLatin1Char('/')), qPrintable(latexArguments.at(3)));
        QCOMPARE(QFileInfo(folder).absolutePath(), QDir(m_tmp).absolutePath());
        QVERIFY2(QFileInfo(folder).fileName().startsWith(QLatin1String("vexalatex-")), qPrintable(folder));
        QCOMPARE(lines(readFile(m_log + QStringLiteral("/latex.ls"))), QStringList{sourceInfo.fileName()});
        QVERIFY2(sourceInfo.fileName().startsWith(QLatin1String("vexalatex-")), qPrintable(sourceInfo.fileName()));
        QVERIFY2(source.endsWith(QLatin1String(".tex")), qPrintable(source));
        QCOMPARE(latexArguments.mid(0, 3),
                 (QStringList{"-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape"}));
        QCOMPARE(lines(readFile(m_log + QStringLiteral("/latex.env"))),
                 (QStringList{sourceInfo.absolutePath(), "p", "p"}));
        QCOMPARE(readFile(m_log + QStringLiteral("/source.tex")),
                 QStringLiteral("\\documentclass[12pt]{article} \\usepackage{color} "
                                "\\usepackage{amsmath,latexsym,amsfonts,amssymb,ulem} \\pagestyle{empty} "
                                "\\begin{document} {\\color[rgb]{1,0,0} \\begin{eqnarray*} x^2 "
                                "\\end{eqnarray*}} \\end{document}\n"));

        const QString base = sourceInfo.absolutePath() + QLatin1Char('/') + sourceInfo.baseName();
        QCOMPARE(lines(readFile(m_log + QStringLiteral("/dvipng"))),
                 (QStringList{"-o" + base + ".png", "-Ttight", "-bgTransparent", "-D 150", base + ".dvi"}));

        // Both formulas get the tag of the last rendering.
        const QString tag = QStringLiteral(" <img width=\"7\" height=\"5\" align=\"middle\" src=\"%1\"  "
                                           "alt=\"$$x^2$$\" title=\"$$x^2$$\"  /> ")
                                .arg(base + QStringLiteral(".png"));
        QCOMPARE(html, QStringLiteral("a ") + tag + QStringLiteral(" b ") + tag + QStringLiteral(" c"));

        // Only the two images remain, each in its folder; the source, log,
        // aux and dvi are gone.
        files = scratchFiles().filter(QRegularExpression(QStringLiteral("\\.")));
        QCOMPARE(files.size(), 2);
        for (const QString &file : qAsConst(files))
            QVERIFY2(file.endsWith(QLatin1String(".png")), qPrintable(file));
        QCOMPARE(scratchFiles().size(), 4);
    }
    QVERIFY2(scratchFiles().isEmpty(), "the images go with the renderer");
}

void LatexRendererTest::undoesNoteEscaping()
{
    LatexRenderer renderer;
    QString html = QStringLiteral("$$x &lt; y<br>&amp; z$$");
    QString output;
    QCOMPARE(renderer.renderLatexInHtml(html, Qt::black, 10, 100, output), LatexRenderer::Ok);
    const QString sourceText = readFile(m_log + QStringLiteral("/source.tex"));
    QVERIFY2(sourceText.contains(QStringLiteral("eqnarray*} x < y & z \\end")), qPrintable(sourceText));
    // The alt text is the note's own, escaped once more.
    QVERIFY2(html.contains(QStringLiteral("alt=\"$$x &amp;lt; y&lt;br&gt;&amp;amp; z$$\"")), qPrintable(html));
}

void LatexRendererTest::missingPrograms_data()
{
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("message");

    QTest::newRow("no latex") << QStringList{"dvipng"} << int(LatexRenderer::LatexMissing) << "Could not find latex!";
    QTest::newRow("no dvipng") << QStringList{"latex"} << int(LatexRenderer::DvipngMissing) << "Could not find dvipng!";
}

void LatexRendererTest::missingPrograms()
{
    QFETCH(QStringList, programs);
    QFETCH(int, expected);
    QFETCH(QString, message);

    installStubs(programs);
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.*.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    LatexRenderer renderer;
    QString html = QStringLiteral("<p>$$x$$</p>");
    QString output;
    QCOMPARE(int(renderer.renderLatexInHtml(html, Qt::black, 12, 150, output)), expected);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(html, QStringLiteral("<p>$$x$$</p>"));
    QVERIFY2(scratchFiles().isEmpty(), qPrintable(scratchFiles().join(QLatin1Char(' '))));

    QString fileName = QStringLiteral("stale");
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.*.debug=false"));
    QCOMPARE(int(renderer.handleLatex(fileName, QStringLiteral("x"), Qt::black, 12, 150, output)), expected);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(fileName.isEmpty());
}

void LatexRendererTest::latexErrorLeavesHtml()
{
    qputenv("STUB_LATEX_FAILS", "1");
    LatexRenderer renderer;
    QString html = QStringLiteral("$$\\undefined$$");
    QString output;
    QCOMPARE(renderer.renderLatexInHtml(html, Qt::black, 12, 150, output), LatexRenderer::LatexError);
    QCOMPARE(html, QStringLiteral("$$\\undefined$$"));
    QVERIFY2(output.contains(QStringLiteral("! Undefined control sequence.")), qPrintable(output));
    QVERIFY(!QFile::exists(m_log + QStringLiteral("/dvipng")));
    QVERIFY(scratchFiles().isEmpty());
}

void LatexRendererTest::hangingProgramIsStopped_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("expected");

    QTest::newRow("latex") << QByteArray("latex") << int(LatexRenderer::LatexError);
    QTest::newRow("dvipng") << QByteArray("dvipng") << int(LatexRenderer::DvipngError);
}

void LatexRendererTest::hangingProgramIsStopped()
{
    QFETCH(QByteArray, program);
    QFETCH(int, expected);

    qputenv("STUB_SLEEP", program);
    LatexRenderer renderer;
    QString html = QStringLiteral("$$x$$");
    QString output;
    QCOMPARE(int(renderer.renderLatexInHtml(html, Qt::black, 12, 150, output)), expected);
    QCOMPARE(html, QStringLiteral("$$x$$"));
    QVERIFY2(scratchFiles().isEmpty(), qPrintable(scratchFiles().join(QLatin1Char(' '))));
}

// Each formula of a note may take its time, but all of them together stop
// at the note's budget.
void LatexRendererTest::noteHasOneTimeBudget()
{
    qputenv("STUB_DELAY", "6");
    LatexRenderer renderer;
    const QString before = QStringLiteral("$$a$$ $$b$$ $$c$$ $$d$$ $$e$$");
    QString html = before;
    QString output;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(renderer.renderLatexInHtml(html, Qt::black, 12, 150, output), LatexRenderer::LatexError);
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(html, before);
    QVERIFY2(output.contains(QStringLiteral("longer than 10 seconds")), qPrintable(output));
}

// The window's event loop goes on while the programs run, and the result
// comes from it.
void LatexRendererTest::renderingLetsTheLoopTurn()
{
    qputenv("STUB_DELAY", "1");
    LatexRenderer renderer;
    QSignalSpy rendered(&renderer, &LatexRenderer::rendered);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(20);
    renderer.startRendering(QStringLiteral("$$a$$ and $$b$$"), Qt::black, 12, 150);
    QVERIFY(renderer.isRendering());
    QCOMPARE(rendered.count(), 0);
    QVERIFY(rendered.wait(20000));
    QVERIFY2(ticks > 10, qPrintable(QString::number(ticks)));
    QVERIFY(!renderer.isRendering());
    const QList<QVariant> result = rendered.takeFirst();
    QCOMPARE(result.at(0).value<LatexRenderer::Error>(), LatexRenderer::Ok);
    QCOMPARE(result.at(1).toString().count(QStringLiteral("<img ")), 2);
    QVERIFY2(result.at(2).toString().contains(QStringLiteral("This is the latex stub")),
             qPrintable(result.at(2).toString()));
}

void LatexRendererTest::stoppedRenderingLeavesNothing_data()
{
    QTest::addColumn<bool>("destroyed");

    QTest::newRow("stopped") << false;
    QTest::newRow("renderer destroyed") << true;
}

// A rendering stopped half-way, by the user or by the note window going,
// ends its program and leaves no file and no signal.
void LatexRendererTest::stoppedRenderingLeavesNothing()
{
    QFETCH(bool, destroyed);
    qputenv("STUB_SLEEP", "latex");
    auto *renderer = new LatexRenderer;
    QSignalSpy rendered(renderer, &LatexRenderer::rendered);
    renderer->startRendering(QStringLiteral("$$x$$"), Qt::black, 12, 150);
    QTRY_VERIFY(QFile::exists(m_log + QStringLiteral("/latex.ls")));
    QElapsedTimer timer;
    timer.start();
    if (destroyed) {
        delete renderer;
        renderer = nullptr;
    } else {
        renderer->stopRendering();
        QVERIFY(!renderer->isRendering());
        QTest::qWait(100);
        QCOMPARE(rendered.count(), 0);
    }
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY2(scratchFiles().isEmpty(), qPrintable(scratchFiles().join(QLatin1Char(' '))));
    delete renderer;
}

void LatexRendererTest::confinementMissingRendersNothing_data()
{
    QTest::addColumn<int>("failure");

    QTest::newRow("set-up fails") << int(ConfinedProcess::FailsToSetUp);
    QTest::newRow("child cannot confine itself") << int(ConfinedProcess::FailsInChild);
}

// Where latex cannot run confined it does not run: the note stays as it was
// and the output says why.
void LatexRendererTest::confinementMissingRendersNothing()
{
    QFETCH(int, failure);
    ConfinedProcess::setTestFailure(ConfinedProcess::TestFailure(failure));
    LatexRenderer renderer;
    QString html = QStringLiteral("<p>$$x^2$$</p>");
    QString output;
    QCOMPARE(renderer.renderLatexInHtml(html, Qt::black, 12, 150, output), LatexRenderer::ConfinementMissing);
    QCOMPARE(html, QStringLiteral("<p>$$x^2$$</p>"));
    QVERIFY2(output.contains(QStringLiteral("Landlock")), qPrintable(output));
    QVERIFY2(!QFile::exists(m_log + QStringLiteral("/latex")), "latex never ran");
    QVERIFY2(scratchFiles().isEmpty(), qPrintable(scratchFiles().join(QLatin1Char(' '))));
}

void LatexRendererTest::realTex()
{
    if (!useRealTex())
        QSKIP("latex and dvipng are not installed");

    LatexRenderer renderer;
    QString html = QStringLiteral("<p>$$\\frac{a}{b} + x^2$$</p>");
    QString output;
    QCOMPARE(renderer.renderLatexInHtml(html, Qt::black, 12, 150, output), LatexRenderer::Ok);
    const QRegularExpression tag(QStringLiteral("^<p> <img width=\"(\\d+)\" height=\"(\\d+)\" align=\"middle\" "
                                                "src=\"([^\"]+)\"  alt=\"[^\"]+\" title=\"[^\"]+\"  /> </p>$"));
    const QRegularExpressionMatch match = tag.match(html);
    QVERIFY2(match.hasMatch(), qPrintable(html));
    const QImage image(match.captured(3));
    QVERIFY(!image.isNull());
    QCOMPARE(QString::number(image.width()), match.captured(1));

    QString broken = QStringLiteral("$$\\nosuchcommand x$$");
    QCOMPARE(renderer.renderLatexInHtml(broken, Qt::black, 12, 150, output), LatexRenderer::LatexError);
    QVERIFY2(output.contains(QStringLiteral("Undefined control sequence")), qPrintable(output));
    QCOMPARE(broken, QStringLiteral("$$\\nosuchcommand x$$"));
}

void LatexRendererTest::realTexRefusesFileAccess()
{
    if (!useRealTex())
        QSKIP("latex and dvipng are not installed");

    // A file outside the scratch folder that no formula may read.
    const QString marker = m_dir->filePath(QStringLiteral("marker.tex"));
    QVERIFY(writeFile(marker, "SECRETMARKERTEXT\n"));
    const QStringList attempts = {
        QStringLiteral("\\openin5=%1 \\read5 to\\x \\x").arg(marker),
        QStringLiteral("\\newread\\r \\openin\\r=%1 \\readline\\r to\\x \\x").arg(marker),
        QStringLiteral("\\InputIfFileExists{%1}{}{}").arg(marker),
        QStringLiteral("\\input{%1}").arg(marker),
        QStringLiteral("x \\def"),
        QStringLiteral("\\immediate\\write18{cat %1}").arg(marker),
        QStringLiteral("^^5cinput{%1}").arg(marker),
    };
    LatexRenderer renderer;
    for (const QString &attempt : attempts) {
        QString html = QStringLiteral("$$") + attempt + QStringLiteral("$$");
        const QString before = html;
        QString output;
        QCOMPARE(renderer.renderLatexInHtml(html, Qt::black, 12, 150, output), LatexRenderer::Ok);
        QCOMPARE(html, before);
        QVERIFY2(!output.contains(QStringLiteral("SECRETMARKERTEXT")), qPrintable(output));
    }
}

// Past the check too, latex finds no file of the temporary folder it used to
// run in, and leaves nothing behind there.
void LatexRendererTest::realTexReadsNothingBeside()
{
    if (!useRealTex())
        QSKIP("latex and dvipng are not installed");

    QVERIFY(writeFile(m_tmp + QStringLiteral("/secret.tex"), "SECRETMARKERTEXT\n"));
    const QStringList before = scratchFiles();
    {
        LatexRenderer renderer;
        QString html = QStringLiteral("$$\\begin{input}{secret}\\end{input}$$");
        QString output;
        QCOMPARE(renderer.renderLatexInHtml(html, Qt::black, 12, 150, output), LatexRenderer::Ok);
        QCOMPARE(html, QStringLiteral("$$\\begin{input}{secret}\\end{input}$$"));
        QVERIFY(output.isEmpty());

        for (const QString &formula : {QStringLiteral("\\input{secret}"), QStringLiteral("\\input{../secret}")}) {
            QString file;
            renderer.handleLatex(file, formula, Qt::black, 12, 150, output);
            QVERIFY2(!output.contains(QStringLiteral("SECRETMARKERTEXT")), qPrintable(output));
            QVERIFY2(output.contains(QStringLiteral("secret")), qPrintable(output));
        }
    }
    QCOMPARE(scratchFiles(), before);
}

void LatexRendererTest::realTexSearchesOnlyItsFolder_data()
{
    QTest::addColumn<QString>("formula");
    // Past the check: what latex itself may open. HOME, TEXINPUTS and the
    // absolute folder below are the test's own; %1 is that folder.
    QTest::newRow("file of the user's own tree") << "\\input{homesecret} x";
    QTest::newRow("file on the user's search path") << "\\input{pathsecret} x";
    QTest::newRow("absolute path") << "\\input{%1/pathsecret} x";
    QTest::newRow("parent path") << "\\input{../../pathsecret} x";
    QTest::newRow("by a name built at run time") << "\\UseName{input}{homesecret} x";
    QTest::newRow("through the programming layer") << "\\ExplSyntaxOn \\file_input:n {pathsecret} \\ExplSyntaxOff x";
    QTest::newRow("writing an absolute path")
        << "\\ExplSyntaxOn \\iow_open:Nn \\g_tmpa_iow {%1/written} \\iow_now:Nn \\g_tmpa_iow {x} "
           "\\iow_close:N \\g_tmpa_iow \\ExplSyntaxOff x";
    QTest::newRow("writing a parent path") << "\\immediate\\openout5=../../written \\immediate\\write5{x} x";
}

void LatexRendererTest::realTexSearchesOnlyItsFolder()
{
    QFETCH(QString, formula);
    if (!useRealTex())
        QSKIP("latex and dvipng are not installed");

    // Each file, once read, prints its marker on latex's output.
    const QString home = useTestHome();
    const QString inputs = m_dir->filePath(QStringLiteral("inputs"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/texmf/tex/latex")));
    QVERIFY(QDir().mkpath(inputs));
    QVERIFY(writeFile(home + QStringLiteral("/texmf/tex/latex/homesecret.tex"),
                      "\\immediate\\write16{SECRETMARKER-HOME}\n"));
    QVERIFY(writeFile(inputs + QStringLiteral("/pathsecret.tex"), "\\immediate\\write16{SECRETMARKER-PATH}\n"));
    qputenv("TEXINPUTS", QFile::encodeName(inputs + QLatin1Char(':')));
    // The parent paths of the rows start in the renderer's folder below tmp.
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("pathsecret.tex")), "\\immediate\\write16{SECRETMARKER-UP}\n"));

    LatexRenderer renderer;
    QString file;
    QString output;
    // What the marker looks like when it is written.
    renderer.handleLatex(file, QStringLiteral("\\immediate\\write16{SECRETMARKER-SELF} x"), Qt::black, 12, 150, output);
    const bool printed = output.contains(QStringLiteral("SECRETMARKER-SELF"));

    renderer.handleLatex(file, formula.arg(inputs), Qt::black, 12, 150, output);
    qunsetenv("TEXINPUTS");
    QVERIFY(printed);
    QVERIFY2(!output.contains(QStringLiteral("SECRETMARKER")), qPrintable(output));
    QVERIFY(!QFile::exists(inputs + QStringLiteral("/written.tex")));
    QVERIFY(!QFile::exists(inputs + QStringLiteral("/written")));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("written.tex"))));
    QVERIFY(!QFile::exists(m_tmp + QStringLiteral("/written.tex")));
}

void LatexRendererTest::realTexReadsNoFileOutside_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("reads");
    // What each formula gets is printed between brackets. %1 is the test's
    // home folder, %2 the temporary folder the renderer's folders are made
    // in; each holds a marker file secret.tex, and so does the home folder's
    // own TeX tree as homesecret.tex.
    QTest::newRow("the formula's own file, for comparison") << "\\pdffiledump length 16 {\\jobname.tex}" << true;
    QTest::newRow("dump of a parent path") << "\\pdffiledump length 16 {../secret.tex}" << false;
    QTest::newRow("dump of the temporary folder") << "\\pdffiledump length 16 {%2/secret.tex}" << false;
    QTest::newRow("dump of the home folder") << "\\pdffiledump length 16 {%1/secret.tex}" << false;
    QTest::newRow("dump of the user's tree by name") << "\\pdffiledump length 16 {homesecret.tex}" << false;
    QTest::newRow("dump of the user's tree by path")
        << "\\pdffiledump length 16 {%1/texmf/tex/latex/homesecret.tex}" << false;
    QTest::newRow("dump over lines") << "\\pdffiledump\nlength\n16\n{../secret.tex}" << false;
    QTest::newRow("digest of a parent path") << "\\pdfmdfivesum file {../secret.tex}" << false;
    QTest::newRow("digest of the home folder") << "\\pdfmdfivesum file {%1/secret.tex}" << false;
    QTest::newRow("size of a parent path") << "\\pdffilesize{../secret.tex}" << false;
    QTest::newRow("date of a parent path") << "\\pdffilemoddate{../secret.tex}" << false;
    QTest::newRow("size of the home folder") << "\\pdffilesize{%1/secret.tex}" << false;
}

// Past the command check (handleLatex has none), the file primitives of
// the typesetter get nothing of a file outside the formula's folder.
void LatexRendererTest::realTexReadsNoFileOutside()
{
    QFETCH(QString, formula);
    QFETCH(bool, reads);
    if (!useRealTex())
        QSKIP("latex and dvipng are not installed");

    const QString home = useTestHome();
    QVERIFY(QDir().mkpath(home + QStringLiteral("/texmf/tex/latex")));
    const QByteArray marker("SECRETMARKERTEXT\n");
    for (const QString &file : {m_tmp + QStringLiteral("/secret.tex"), home + QStringLiteral("/secret.tex"),
                                home + QStringLiteral("/texmf/tex/latex/homesecret.tex")})
        QVERIFY(writeFile(file, marker));

    LatexRenderer renderer;
    QString file;
    QString output;
    formula.replace(QLatin1String("%1"), home).replace(QLatin1String("%2"), m_tmp);
    renderer.handleLatex(file, QStringLiteral("\\message{[") + formula + QStringLiteral("]} x"), Qt::black, 12, 150,
                         output);
    QVERIFY2(!file.isEmpty(), qPrintable(output));
    QCOMPARE(!output.contains(QStringLiteral("[]")), reads);
    QVERIFY2(!output.contains(QString::fromLatin1(marker.left(12).toHex().toUpper())), qPrintable(output));
    QVERIFY2(!output.contains(
                 QString::fromLatin1(QCryptographicHash::hash(marker, QCryptographicHash::Md5).toHex().toUpper())),
             qPrintable(output));
}

// The formula of a hostile note passes the command check, builds the name of
// a file primitive at run time and would show a file beside the formula's
// folder in the image: the image is the same whether that file is there or
// not.
void LatexRendererTest::realTexShowsNoFileOutside()
{
    if (!useRealTex())
        QSKIP("latex and dvipng are not installed");

    const QString note = QStringLiteral(
        "$$x \\ProvideTextCommand{\\seName}{OT1}{}\\text{\\escapechar=-1 "
        "\\fontencoding{U}\\selectfont\\seName{pdffiledump}length 60 {../secret.tex}}$$");
    const QString secret = m_tmp + QStringLiteral("/secret.tex");
    QVERIFY(writeFile(secret, "SECRETMARKERTEXT\n"));
    LatexRenderer renderer;
    QStringList images;
    for (int pass = 0; pass < 2; ++pass) {
        QString html = note;
        QString output;
        QCOMPARE(renderer.renderLatexInHtml(html, Qt::black, 12, 150, output), LatexRenderer::Ok);
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("src=\"([^\"]+)\"")).match(html);
        QVERIFY2(match.hasMatch(), qPrintable(html));
        images << match.captured(1);
        QFile::remove(secret);
    }
    QCOMPARE(QImage(images.at(0)), QImage(images.at(1)));
}

void LatexRendererTest::realTexStartsNoProgram_data()
{
    QTest::addColumn<QString>("formula");
    // A font TeX does not have makes it ask the font generators for one.
    QTest::newRow("font of an unknown name") << "\\newfont{\\zz}{anyname}\\zz a";
    QTest::newRow("font shape of an unknown font")
        << "\\DeclareFontFamily{OT1}{zz}{}\\DeclareFontShape{OT1}{zz}{m}{n}{<-> zzfont}{}"
           "\\usefont{OT1}{zz}{m}{n} a";
    QTest::newRow("shell escape") << "\\immediate\\write18{mktextfm shell} x";
}

// The programs latex and dvipng may start are stand-ins placed first on the
// search path, which leave a marker when run; none is, and nothing is made
// outside the formula's folder.
void LatexRendererTest::realTexStartsNoProgram()
{
    QFETCH(QString, formula);
    if (!useRealTex())
        QSKIP("latex and dvipng are not installed");

    const QString fake = m_dir->filePath(QStringLiteral("fake"));
    QVERIFY(QDir().mkpath(fake));
    for (const char *name : {"mktextfm", "mktexpk", "mktextex", "mktexmf", "mktexfmt", "mf", "mf-nowin", "gs"}) {
        const QString path = fake + QLatin1Char('/') + QLatin1String(name);
        QVERIFY(writeFile(path, "#!/bin/sh\n: > \"$STUB_LOG/started-${0##*/}\"\nexit 1\n"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", QFile::encodeName(fake) + ':' + m_path);
    const QString home = useTestHome();
    {
        LatexRenderer renderer;
        QString file;
        QString output;
        renderer.handleLatex(file, formula, Qt::black, 12, 150, output);
    }
    QCOMPARE(QDir(m_log).entryList(QStringList{QStringLiteral("started-*")}), QStringList());
    QCOMPARE(filesBelow(home), QStringList());
    QCOMPARE(scratchFiles(), QStringList());
}

QTEST_MAIN(LatexRendererTest)
#include "latexrenderertest.moc"
