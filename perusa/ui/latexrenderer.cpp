#include "latexrenderer.h"

#include "vdebug.h"
#include "vprocess.h"
#include "vstandarddirs.h"

#include <QDir>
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

using namespace GuiUtils;

namespace
{

// Neither program may hold the note window longer than this.
const int programTimeLimit = 10000;

// latex and dvipng run in the scratch folder and may read and write only
// there, besides the system's TeX trees that the formula's classes and fonts
// come from. A file name that a formula spells, whichever command it reaches,
// is searched in the folder and those trees only: the user's own trees and
// search paths are replaced by the folder, and absolute or parent paths are
// refused by the tools' paranoid setting.
int runTool(VProcess &process, const QString &program, const QStringList &arguments, const QString &folder)
{
    process.setOutputChannelMode(QProcess::MergedChannels);
    process.setProgram(program, arguments);
    process.setWorkingDirectory(folder);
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
    process.setProcessEnvironment(environment);
    return process.execute(programTimeLimit);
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

LatexRenderer::LatexRenderer() = default;

LatexRenderer::~LatexRenderer()
{
    for (const QString &file : qAsConst(m_fileList)) {
        QFile::remove(file);
        // Each image sits in the folder its formula was rendered in, which
        // goes with whatever latex may have left there.
        const QFileInfo folder(QFileInfo(file).absolutePath());
        if (folder.fileName().startsWith(QLatin1String("vexalatex-")))
            QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

LatexRenderer::Error LatexRenderer::renderLatexInHtml(QString &html, const QColor &textColor, int fontSize,
                                                      int resolution, QString &latexOutput)
{
    if (!html.contains(QLatin1String("$$")))
        return Ok;

    QRegExp formula(QStringLiteral("\\$\\$.+\\$\\$"));
    formula.setMinimal(true);

    // Each formula text once; the last rendering of it wins.
    QMap<QString, QString> replaceMap;
    int pos = 0;
    while (pos >= 0 && pos < html.length()) {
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

        QString fileName;
        const Error returnCode = handleLatex(fileName, latex, textColor, fontSize, resolution, latexOutput);
        if (returnCode != Ok)
            return returnCode;
        replaceMap[match] = fileName;
    }

    for (auto it = replaceMap.constBegin(); it != replaceMap.constEnd(); ++it) {
        const QImage image(it.value());
        if (image.isNull())
            continue;
        QString escaped = it.key().toHtmlEscaped();
        escaped.replace(QLatin1Char('"'), QLatin1String("&quot;"));
        const QString tag = QStringLiteral(" <img width=\"%1\" height=\"%2\" align=\"middle\" src=\"%3\"  alt=\"%4\" "
                                           "title=\"%4\"  /> ")
                                .arg(image.width())
                                .arg(image.height())
                                .arg(it.value(), escaped);
        html.replace(it.key(), tag);
    }
    return Ok;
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

LatexRenderer::Error LatexRenderer::handleLatex(QString &fileName, const QString &latexFormula, const QColor &color,
                                                int fontSize, int resolution, QString &latexOutput)
{
    fileName.clear();

    // A folder of its own, holding nothing but the formula's file while
    // latex runs in it: with openin_any=p latex reads only below it (or in
    // TeX's own tree), so no other file of the temporary folder is reachable.
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/vexalatex-XXXXXX"));
    if (!scratch.isValid())
        return LatexError;
    const QString folder = QDir(scratch.path()).absolutePath();
    auto *tempFile = new QFile(folder + QLatin1Char('/') + QFileInfo(folder).fileName() + QStringLiteral(".tex"));
    if (!tempFile->open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        delete tempFile;
        return LatexError;
    }
    const QString tempFileName = tempFile->fileName();
    const QFileInfo tempFileInfo(tempFileName);
    const QString tempFilePath = tempFileInfo.absolutePath();
    const QString base = tempFilePath + QDir::separator() + tempFileInfo.baseName();

    {
        QTextStream tempStream(tempFile);
        tempStream << "\\documentclass[" << fontSize
                   << "pt]{article} \\usepackage{color} \\usepackage{amsmath,latexsym,amsfonts,amssymb,ulem} "
                      "\\pagestyle{empty} \\begin{document} {\\color[rgb]{"
                   << color.redF() << "," << color.greenF() << "," << color.blueF() << "} \\begin{eqnarray*} "
                   << latexFormula << " \\end{eqnarray*}} \\end{document}";
        tempStream.flush();
    }
    tempFile->close();

    const QString latexExecutable = VStandardDirs::findExe(QStringLiteral("latex"));
    if (latexExecutable.isEmpty()) {
        vDebug() << "Could not find latex!";
        delete tempFile;
        return LatexMissing;
    }

    int latexResult;
    {
        VProcess latexProc;
        latexResult = runTool(latexProc, latexExecutable,
                              QStringList() << QStringLiteral("-interaction=nonstopmode")
                                            << QStringLiteral("-halt-on-error") << QStringLiteral("-no-shell-escape")
                                            << QStringLiteral("-output-directory=%1").arg(tempFilePath)
                                            // Relative to the folder it runs in: with
                                            // openin_any=p latex reads no absolute path.
                                            << tempFileInfo.fileName(),
                              tempFilePath);
        QByteArray output = latexProc.readAll();
        const int zero = output.indexOf('\0');
        if (zero >= 0)
            output.truncate(zero);
        latexOutput = QString::fromLocal8Bit(output);
    }

    QFile::remove(tempFileName);
    QFile::remove(base + QStringLiteral(".log"));
    QFile::remove(base + QStringLiteral(".aux"));
    delete tempFile;

    const QString dviFile = base + QStringLiteral(".dvi");
    // A run killed at the limit may have left half a DVI file.
    if (latexResult == -1 || !QFile::exists(dviFile)) {
        QFile::remove(dviFile);
        return LatexError;
    }

    const QString dvipngExecutable = VStandardDirs::findExe(QStringLiteral("dvipng"));
    if (dvipngExecutable.isEmpty()) {
        vDebug() << "Could not find dvipng!";
        QFile::remove(dviFile);
        return DvipngMissing;
    }

    const QString pngFile = base + QStringLiteral(".png");
    int dvipngResult;
    {
        VProcess dvipngProc;
        dvipngResult = runTool(dvipngProc, dvipngExecutable,
                               QStringList() << QStringLiteral("-o%1").arg(pngFile) << QStringLiteral("-Ttight")
                                             << QStringLiteral("-bgTransparent")
                                             << QStringLiteral("-D %1").arg(resolution) << dviFile,
                               tempFilePath);
    }
    QFile::remove(dviFile);

    if (dvipngResult == -1 || !QFile::exists(pngFile)) {
        QFile::remove(pngFile);
        return DvipngError;
    }
    fileName = pngFile;
    m_fileList << pngFile;
    // The image stays, alone in its folder, until the renderer goes.
    scratch.setAutoRemove(false);
    return Ok;
}
