#include "latexrenderer.h"

#include "confinedprocess.h"

#include "vdebug.h"
#include "vlocalizedstring.h"
#include "vprocess.h"
#include "vstandarddirs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcessEnvironment>
#include <QRegExp>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

using namespace GuiUtils;

// One rendering: the formulas of a note (or one formula alone) under one
// time budget, and the formula under way.
struct LatexRenderer::Rendering {
    QString html;
    // Each formula as the note has it, dollar signs included, and as latex
    // gets it.
    QVector<QPair<QString, QString>> formulas;
    int next = 0;
    QColor color;
    int fontSize = 0;
    int resolution = 0;
    QDeadlineTimer deadline;
    // Null until latex ran or the confinement failed.
    QString latexOutput;
    bool outOfTime = false;
    QMap<QString, QString> images;

    enum Step { Latex, Dvipng } step = Latex;
    std::unique_ptr<QTemporaryDir> folder;
    // The formula's files without their extension.
    QString base;

    bool done = false;
    Error error = Ok;
};

namespace
{

// latex and dvipng see the system's TeX trees, their own folder and nothing
// else: the user's own trees, search paths and configuration folder are
// replaced by the folder, and the font generators (scripts that would start
// more programs) are off. The paranoid setting refuses absolute and parent
// paths besides.
QProcessEnvironment toolEnvironment(const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Any search path of the user's (TEXINPUTS and the like) could lead to
    // their files; only where the configuration itself lies is kept.
    const QStringList names = environment.keys();
    for (const QString &name : names) {
        if (name.startsWith(QLatin1String("TEX")) && name != QLatin1String("TEXMFCNF"))
            environment.remove(name);
    }
    for (const char *tree : {"TEXMFHOME", "TEXMFVAR", "TEXMFCONFIG", "TEXMFLOCAL", "TEXMFOUTPUT"})
        environment.insert(QLatin1String(tree), folder);
    environment.insert(QStringLiteral("TEXMFAUXTREES"), QString());
    environment.insert(QStringLiteral("TEXMFDOTDIR"), QStringLiteral("."));
    environment.insert(QStringLiteral("TEXINPUTS"), QStringLiteral(".:$TEXMF/tex/{latex,generic,}//"));
    environment.insert(QStringLiteral("openin_any"), QStringLiteral("p"));
    environment.insert(QStringLiteral("openout_any"), QStringLiteral("p"));
    environment.insert(QStringLiteral("shell_escape"), QStringLiteral("f"));
    for (const char *generator : {"MKTEXTEX", "MKTEXTFM", "MKTEXPK", "MKTEXMF", "MKTEXFMT", "MKOCP", "MKOFM"})
        environment.insert(QLatin1String(generator), QStringLiteral("0"));
    return environment;
}

bool overlaps(const QString &a, const QString &b)
{
    return a == b || a.startsWith(b + QLatin1Char('/')) || b.startsWith(a + QLatin1Char('/'));
}

// The TeX distribution's trees as its own file lookup names them: what the
// programs may read. None that holds or lies in the home or temporary
// folder. Looked up once, as they change only with the installation.
QStringList texTrees()
{
    static QStringList trees;
    if (!trees.isEmpty())
        return trees;
    const QString lookup = VStandardDirs::findExe(QStringLiteral("kpsewhich"));
    if (lookup.isEmpty())
        return trees;
    VProcess process;
    process.setProgram(lookup, QStringList{QStringLiteral("-expand-braces=$TEXMF:$TEXMFCNF")});
    // The user's trees are "." here, and left out below.
    process.setProcessEnvironment(toolEnvironment(QStringLiteral(".")));
    if (process.execute(5000) != 0)
        return trees;
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    const QString temp = QFileInfo(QDir::tempPath()).canonicalFilePath();
    const QStringList paths = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed().split(QLatin1Char(':'));
    for (QString path : paths) {
        if (path.startsWith(QLatin1String("!!")))
            path.remove(0, 2);
        if (!QDir::isAbsolutePath(path))
            continue;
        const QFileInfo info(path);
        const QString tree = info.canonicalFilePath();
        if (tree.isEmpty() || !info.isDir() || tree == QLatin1String("/") || overlaps(tree, home)
            || overlaps(tree, temp) || trees.contains(tree))
            continue;
        trees << tree;
    }
    return trees;
}

// The environments a formula may open: \begin and \end run the command of
// the name they are given, so any other name could reach a file command.
const QSet<QString> &mathEnvironments()
{
    static const QSet<QString> names = {
        QStringLiteral("array"),   QStringLiteral("matrix"),      QStringLiteral("pmatrix"),
        QStringLiteral("bmatrix"), QStringLiteral("Bmatrix"),     QStringLiteral("vmatrix"),
        QStringLiteral("Vmatrix"), QStringLiteral("smallmatrix"), QStringLiteral("cases"),
        QStringLiteral("aligned"), QStringLiteral("alignedat"),   QStringLiteral("gathered"),
        QStringLiteral("split"),   QStringLiteral("subarray"),    QStringLiteral("tabular"),
    };
    return names;
}

}

LatexRenderer::LatexRenderer(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<Error>();
    m_budgetTimer.setSingleShot(true);
    connect(&m_budgetTimer, &QTimer::timeout, this, [this] {
        if (m_process) {
            m_rendering->outOfTime = true;
            m_process->kill();
        }
    });
}

LatexRenderer::~LatexRenderer()
{
    stopRendering();
    for (const QString &file : qAsConst(m_fileList)) {
        QFile::remove(file);
        // Each image sits in the folder its formula was rendered in, which
        // goes with whatever latex may have left there.
        const QFileInfo folder(QFileInfo(file).absolutePath());
        if (folder.fileName().startsWith(QLatin1String("vexalatex-")))
            QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

void LatexRenderer::startRendering(const QString &html, const QColor &textColor, int fontSize, int resolution)
{
    auto rendering = std::make_unique<Rendering>();
    rendering->html = html;
    rendering->color = textColor;
    rendering->fontSize = fontSize;
    rendering->resolution = resolution;

    QRegExp formula(QStringLiteral("\\$\\$.+\\$\\$"));
    formula.setMinimal(true);
    int pos = 0;
    while (html.contains(QLatin1String("$$")) && pos >= 0 && pos < html.length()) {
        pos = formula.indexIn(html, pos);
        if (pos < 0)
            break;
        const QString match = formula.cap(0);
        pos += formula.matchedLength();

        QString latex = match;
        latex.remove(QStringLiteral("$$"));
        latex = latex.trimmed();
        if (latex.isEmpty())
            continue;
        if (!securityCheck(latex)) {
            vDebug() << "Formula refused: it could reach a command that reads or writes files";
            continue;
        }
        // Undo the note editor's escaping.
        latex.replace(QLatin1String("&gt;"), QLatin1String(">"));
        latex.replace(QLatin1String("&lt;"), QLatin1String("<"));
        latex.replace(QLatin1String("&amp;"), QLatin1String("&"));
        latex.replace(QLatin1String("&quot;"), QLatin1String("\""));
        latex.replace(QLatin1String("&apos;"), QLatin1String("'"));
        latex.replace(QLatin1String("<br>"), QLatin1String(" "));
        if (!securityCheck(latex)) {
            vDebug() << "Formula refused: it could reach a command that reads or writes files";
            continue;
        }
        rendering->formulas.append(qMakePair(match, latex));
    }
    start(std::move(rendering));
}

void LatexRenderer::stopRendering()
{
    m_budgetTimer.stop();
    if (m_process) {
        // Ended and gone at once, with no signal to come.
        ConfinedProcess *process = m_process;
        m_process = nullptr;
        process->disconnect(this);
        delete process;
    }
    m_rendering.reset();
}

bool LatexRenderer::isRendering() const
{
    return m_rendering != nullptr;
}

LatexRenderer::Error LatexRenderer::renderLatexInHtml(QString &html, const QColor &textColor, int fontSize,
                                                      int resolution, QString &latexOutput)
{
    startRendering(html, textColor, fontSize, resolution);
    return wait(latexOutput, &html);
}

LatexRenderer::Error LatexRenderer::handleLatex(QString &fileName, const QString &latexFormula, const QColor &color,
                                                int fontSize, int resolution, QString &latexOutput)
{
    fileName.clear();
    auto rendering = std::make_unique<Rendering>();
    rendering->formulas.append(qMakePair(QString(), latexFormula));
    rendering->color = color;
    rendering->fontSize = fontSize;
    rendering->resolution = resolution;
    start(std::move(rendering));
    const Error error = wait(latexOutput, nullptr);
    if (error == Ok)
        fileName = m_fileList.constLast();
    return error;
}

LatexRenderer::Error LatexRenderer::wait(QString &latexOutput, QString *html)
{
    QEventLoop loop;
    Error result = Ok;
    const QMetaObject::Connection connection = connect(
        this, &LatexRenderer::rendered, &loop, [&](Error error, const QString &renderedHtml, const QString &output) {
            result = error;
            if (html)
                *html = renderedHtml;
            if (!output.isNull())
                latexOutput = output;
            loop.quit();
        });
    if (isRendering())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(connection);
    return result;
}

void LatexRenderer::start(std::unique_ptr<Rendering> rendering)
{
    stopRendering();
    m_rendering = std::move(rendering);
    m_rendering->deadline = QDeadlineTimer(timeBudget);
    nextFormula();
}

void LatexRenderer::nextFormula()
{
    Rendering &rendering = *m_rendering;
    if (rendering.next == rendering.formulas.size()) {
        for (auto it = rendering.images.constBegin(); it != rendering.images.constEnd(); ++it) {
            const QImage image(it.value());
            if (it.key().isEmpty() || image.isNull())
                continue;
            QString escaped = it.key().toHtmlEscaped();
            escaped.replace(QLatin1Char('"'), QLatin1String("&quot;"));
            const QString tag = QStringLiteral(" <img width=\"%1\" height=\"%2\" align=\"middle\" src=\"%3\"  "
                                               "alt=\"%4\" title=\"%4\"  /> ")
                                    .arg(image.width())
                                    .arg(image.height())
                                    .arg(it.value(), escaped);
            rendering.html.replace(it.key(), tag);
        }
        finish(Ok);
        return;
    }

    // A folder of its own, holding nothing but the formula's file when
    // latex starts in it: the only one the programs may write in.
    rendering.folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vexalatex-XXXXXX"));
    if (!rendering.folder->isValid()) {
        finish(LatexError);
        return;
    }
    const QString folder = QDir(rendering.folder->path()).absolutePath();
    const QString name = QFileInfo(folder).fileName();
    rendering.base = folder + QDir::separator() + name;
    QFile source(rendering.base + QStringLiteral(".tex"));
    if (!source.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        finish(LatexError);
        return;
    }
    {
        const QColor &color = rendering.color;
        QTextStream stream(&source);
        stream << "\\documentclass[" << rendering.fontSize
               << "pt]{article} \\usepackage{color} \\usepackage{amsmath,latexsym,amsfonts,amssymb,ulem} "
                  "\\pagestyle{empty} \\begin{document} {\\color[rgb]{"
               << color.redF() << "," << color.greenF() << "," << color.blueF() << "} \\begin{eqnarray*} "
               << rendering.formulas.at(rendering.next).second << " \\end{eqnarray*}} \\end{document}";
    }
    source.close();

    const QString latex = VStandardDirs::findExe(QStringLiteral("latex"));
    if (latex.isEmpty()) {
        vDebug() << "Could not find latex!";
        finish(LatexMissing);
        return;
    }
    rendering.step = Rendering::Latex;
    // The source is named relative to the folder latex runs in, which is
    // where its output goes: told of an output folder, latex would also look
    // up the parent paths a formula names there.
    runTool(latex, QStringList{QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                               QStringLiteral("-no-shell-escape"), name + QStringLiteral(".tex")});
}

void LatexRenderer::runTool(const QString &program, const QStringList &arguments)
{
    Rendering &rendering = *m_rendering;
    const Error failure = rendering.step == Rendering::Latex ? LatexError : DvipngError;
    const qint64 remaining = rendering.deadline.remainingTime();
    if (remaining == 0) {
        rendering.outOfTime = true;
        finish(failure);
        return;
    }

    const QString folder = QFileInfo(rendering.base).absolutePath();
    auto *process = new ConfinedProcess(this);
    process->setOutputChannelMode(QProcess::MergedChannels);
    process->setProgram(program, arguments);
    process->setWorkingDirectory(folder);
    process->setProcessEnvironment(toolEnvironment(folder));
    for (const QString &tree : texTrees())
        process->addReadable(tree);
    process->addWritable(folder);
    process->addExecutable(QFileInfo(program).canonicalFilePath());
    const QString lookup = VStandardDirs::findExe(QStringLiteral("kpsewhich"));
    if (!lookup.isEmpty())
        process->addExecutable(QFileInfo(lookup).canonicalFilePath());

    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, &LatexRenderer::toolFinished);
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            toolFinished();
    });
    m_process = process;
    if (!process->startConfined()) {
        m_process = nullptr;
        rendering.latexOutput = process->confinementError();
        delete process;
        finish(ConfinementMissing);
        return;
    }
    // Ended already: it could not be started.
    if (m_process != process)
        return;
    // A program that reads its input sees its end instead of waiting.
    process->closeWriteChannel();
    m_budgetTimer.start(int(qMin<qint64>(remaining, timeBudget)));
}

void LatexRenderer::toolFinished()
{
    ConfinedProcess *process = m_process;
    if (!process)
        return;
    m_process = nullptr;
    m_budgetTimer.stop();
    process->deleteLater();
    Rendering &rendering = *m_rendering;

    const QString confinement = process->confinementError();
    if (!confinement.isEmpty()) {
        rendering.latexOutput = confinement;
        finish(ConfinementMissing);
        return;
    }
    const bool completed = process->error() != QProcess::FailedToStart && process->exitStatus() == QProcess::NormalExit
                           && !rendering.outOfTime;
    const QString dviFile = rendering.base + QStringLiteral(".dvi");
    const QString pngFile = rendering.base + QStringLiteral(".png");

    if (rendering.step == Rendering::Latex) {
        QByteArray output = process->readAll();
        const int zero = output.indexOf('\0');
        if (zero >= 0)
            output.truncate(zero);
        rendering.latexOutput = QString::fromLocal8Bit(output);
        if (process->error() == QProcess::FailedToStart)
            rendering.latexOutput = process->errorString();
        if (rendering.latexOutput.isNull())
            rendering.latexOutput = QStringLiteral("");
        QFile::remove(rendering.base + QStringLiteral(".tex"));
        QFile::remove(rendering.base + QStringLiteral(".log"));
        QFile::remove(rendering.base + QStringLiteral(".aux"));
        // A run killed at the limit may have left half a DVI file.
        if (!completed || !QFile::exists(dviFile)) {
            QFile::remove(dviFile);
            finish(LatexError);
            return;
        }
        const QString dvipng = VStandardDirs::findExe(QStringLiteral("dvipng"));
        if (dvipng.isEmpty()) {
            vDebug() << "Could not find dvipng!";
            QFile::remove(dviFile);
            finish(DvipngMissing);
            return;
        }
        rendering.step = Rendering::Dvipng;
        runTool(dvipng, QStringList{QStringLiteral("-o%1").arg(pngFile), QStringLiteral("-Ttight"),
                                    QStringLiteral("-bgTransparent"), QStringLiteral("-D %1").arg(rendering.resolution),
                                    dviFile});
        return;
    }

    QFile::remove(dviFile);
    if (!completed || !QFile::exists(pngFile)) {
        QFile::remove(pngFile);
        finish(DvipngError);
        return;
    }
    m_fileList << pngFile;
    // The image stays, alone in its folder, until the renderer goes.
    rendering.folder->setAutoRemove(false);
    rendering.folder.reset();
    rendering.images[rendering.formulas.at(rendering.next).first] = pngFile;
    ++rendering.next;
    nextFormula();
}

void LatexRenderer::finish(Error error)
{
    Rendering &rendering = *m_rendering;
    rendering.done = true;
    rendering.error = error;
    if (rendering.outOfTime) {
        if (!rendering.latexOutput.isEmpty())
            rendering.latexOutput += QLatin1Char('\n');
        rendering.latexOutput += i18n("Rendering stopped: the note's formulas took longer than %1 seconds.",
                                      timeBudget / 1000);
    }
    rendering.folder.reset();
    // The result goes out from the event loop, never from inside a
    // program's signal or the call that started the rendering.
    QMetaObject::invokeMethod(this, &LatexRenderer::deliver, Qt::QueuedConnection);
}

void LatexRenderer::deliver()
{
    if (!m_rendering || !m_rendering->done)
        return;
    const std::unique_ptr<Rendering> rendering = std::move(m_rendering);
    emit rendered(rendering->error, rendering->html, rendering->latexOutput);
}

bool LatexRenderer::mightContainLatex(const QString &text)
{
    if (!text.contains(QLatin1String("$$")))
        return false;
    QRegExp formula(QStringLiteral("\\$\\$.+\\$\\$"));
    formula.setMinimal(true);
    return formula.lastIndexIn(text) != -1;
}

bool LatexRenderer::securityCheck(const QString &latexText)
{
    // TeX reads "^^5c" as a backslash, which would hide a command from the
    // list below.
    if (latexText.contains(QLatin1String("^^")))
        return false;
    static const QRegExp forbidden(QStringLiteral(
        "\\\\(def|let|futurelet|newcommand|renewcommand|else|fi|write|input|include|chardef|catcode|makeatletter|"
        "noexpand|toksdef|every|errhelp|errorstopmode|scrollmode|nonstopmode|batchmode|read|csname|newhelp|relax|"
        "afterground|afterassignment|expandafter|noexpand|special|command|loop|repeat|toks|output|line|mathcode|"
        "name|item|section|mbox|DeclareRobustCommand|openin|readline|InputIfFileExists|scantokens|edef|gdef|xdef|"
        "providecommand|"
        // Reading, writing and naming files.
        "immediate|openout|closeout|closein|newwrite|newread|shipout|font|endinput|IfFileExists|includeonly|"
        "includegraphics|usepackage|RequirePackage|documentclass|LoadClass|listfiles|nofiles|tableofcontents|"
        "listoffigures|listoftables|bibliography|bibliographystyle|addtocontents|addcontentsline|label|index|"
        "glossary|makeindex|makeglossary|verbatiminput|lstinputlisting|filecontents|"
        // Spelling a command's name from letters: changed letters inside
        // \begin, new environments, character codes.
        "lowercase|uppercase|MakeLowercase|MakeUppercase|MakeTextLowercase|MakeTextUppercase|lccode|uccode|"
        "sfcode|delcode|newenvironment|renewenvironment|ifcsname|detokenize|string|"
        // pdfTeX's own file primitives, which latex has in DVI mode too.
        "pdf[a-zA-Z]*)([^a-zA-Z]|$)"));
    if (latexText.contains(forbidden))
        return false;
    // The kernel's programming layer reaches every command by a name built
    // at run time (\UseName{input}, \use:c, \cs:w ... \cs_end:) and opens
    // files itself (\file_input:n, \iow_open:Nn): neither its syntax nor its
    // document-level doors are allowed, in whatever case they are written.
    static const QRegularExpression programming(
        QStringLiteral(
            "\\\\(ExplSyntaxOn|ExplSyntaxOff|ProvidesExpl[a-z]*|UseName|UseExpandableTagHook|ExpandArgs|"
            "[a-z]*DocumentCommand|[a-z]*DocumentEnvironment|[a-z]*CommandCopy|[a-z]*EnvironmentCopy|"
            "AddToHook|AddToHookNext|RemoveFromHook|UseHook|UseOneTimeHook|NewHook|NewReversedHook|"
            "NewMirroredHookPair|ActivateGenericHook|AtBeginDocument|AtEndDocument|AtEndOfClass|AtEndOfPackage|"
            "DeclareOption|ProcessOptions|ShowCommand|cs|use)(?![a-z])"),
        QRegularExpression::CaseInsensitiveOption);
    if (latexText.contains(programming))
        return false;
    // A name in the layer's own form, letters and underscores with a colon
    // and the argument letters: math has no such command.
    static const QRegularExpression signature(QStringLiteral("\\\\[a-zA-Z_@]+:[a-zA-Z]"));
    if (latexText.contains(signature))
        return false;
    // \begin and \end only with the literal name of a math environment.
    static const QRegularExpression environment(
        QStringLiteral("\\\\(?:begin|end)(?![a-zA-Z])(?:[ \\t\\r\\n]*\\{([a-zA-Z]+\\*?)\\})?"));
    QRegularExpressionMatchIterator it = environment.globalMatch(latexText);
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        if (!mathEnvironments().contains(name))
            return false;
    }
    return true;
}
