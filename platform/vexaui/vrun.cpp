#include "vrun.h"

#include "vlocalizedstring.h"
#include "vmessagebox.h"
#include "vmimetype.h"
#include "vtoolinvocation.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>

namespace VRun
{
namespace
{
Opener &opener()
{
    static Opener current;
    return current;
}

QStringList &temporaryFiles()
{
    static QStringList files;
    return files;
}

void removeTemporaryFiles()
{
    for (const QString &file : qAsConst(temporaryFiles())) {
        QFile::remove(file);
    }
    temporaryFiles().clear();
}

void keepTemporaryFile(const VUrl &url)
{
    if (!url.isLocalFile()) {
        return;
    }
    if (temporaryFiles().isEmpty()) {
        qAddPostRoutine(removeTemporaryFiles);
    }
    temporaryFiles() << url.toLocalFile();
}

// Characters that mean something to a shell; outside quotes an Exec line
// that has them is not run, as no shell reads it here.
bool isShellSyntax(QChar c)
{
    static const QString syntax = QStringLiteral(";|&<>`$()");
    return syntax.contains(c);
}

// The words of an Exec line: separated by unquoted blanks; inside double
// quotes a backslash keeps the next character; single quotes keep everything
// up to the next one. Field codes are left in the words.
bool splitExecLine(const QString &line, QStringList *words, QString *error)
{
    QString word;
    bool inWord = false;
    QChar quote;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            } else if (quote == QLatin1Char('"') && c == QLatin1Char('\\') && i + 1 < line.size()) {
                word += line.at(++i);
            } else {
                word += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inWord) {
                *words << word;
                word.clear();
                inWord = false;
            }
            continue;
        }
        inWord = true;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            word += line.at(++i);
        } else if (isShellSyntax(c)) {
            *error = i18n("The command line uses the shell's '%1', which is not supported.", QString(c));
            return false;
        } else {
            word += c;
        }
    }
    if (!quote.isNull()) {
        *error = i18n("A quote of the command line is not closed.");
        return false;
    }
    if (inWord) {
        *words << word;
    }
    if (words->isEmpty()) {
        *error = i18n("The command line names no program.");
        return false;
    }
    return true;
}

// A local file goes as its path, whether a file or a URL is asked for;
// anything else as its URL.
QString fileArgument(const VUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.url();
}
}

QList<QStringList> processDesktopExec(const VService &service, const QList<VUrl> &urls, QString *error)
{
    QString reason;
    QStringList words;
    if (!splitExecLine(service.exec(), &words, &reason)) {
        if (error) {
            *error = reason;
        }
        return {};
    }

    // A line taking one file at a time runs once per file.
    bool single = false;
    bool takesFiles = false;
    for (const QString &word : qAsConst(words)) {
        for (int i = 0; i + 1 < word.size(); ++i) {
            if (word.at(i) != QLatin1Char('%')) {
                continue;
            }
            const QChar code = word.at(++i);
            if (code == QLatin1Char('f') || code == QLatin1Char('u')) {
                single = true;
                takesFiles = true;
            } else if (code == QLatin1Char('F') || code == QLatin1Char('U')) {
                takesFiles = true;
            }
        }
    }
    QList<QList<VUrl>> runs;
    if (single && urls.size() > 1) {
        for (const VUrl &url : urls) {
            runs << QList<VUrl>{url};
        }
    } else {
        runs << urls;
    }

    QList<QStringList> result;
    for (const QList<VUrl> &runUrls : qAsConst(runs)) {
        QStringList arguments;
        for (const QString &word : qAsConst(words)) {
            if (word == QLatin1String("%F") || word == QLatin1String("%U")) {
                for (const VUrl &url : runUrls) {
                    arguments << fileArgument(url);
                }
                continue;
            }
            if (word == QLatin1String("%i")) {
                if (!service.icon().isEmpty()) {
                    arguments << QStringLiteral("--icon") << service.icon();
                }
                continue;
            }
            QString expanded;
            bool dropped = false;
            for (int i = 0; i < word.size(); ++i) {
                const QChar c = word.at(i);
                if (c != QLatin1Char('%')) {
                    expanded += c;
                    continue;
                }
                const QChar code = i + 1 < word.size() ? word.at(++i) : QChar();
                switch (code.toLatin1()) {
                case '%':
                    expanded += QLatin1Char('%');
                    break;
                case 'f':
                    expanded += runUrls.isEmpty() ? QString() : fileArgument(runUrls.first());
                    dropped = dropped || runUrls.isEmpty();
                    break;
                case 'u':
                    expanded += runUrls.isEmpty() ? QString() : fileArgument(runUrls.first());
                    dropped = dropped || runUrls.isEmpty();
                    break;
                case 'c':
                    expanded += service.name();
                    break;
                case 'k':
                    expanded += service.entryPath();
                    break;
                case 'd':
                case 'D':
                case 'n':
                case 'N':
                case 'v':
                case 'm':
                    // Codes the desktop no longer uses; they stand for nothing.
                    dropped = true;
                    break;
                case 'F':
                case 'U':
                    if (error) {
                        *error = i18n("The command line's '%%1' is not a word of its own.", QString(code));
                    }
                    return {};
                default:
                    if (error) {
                        *error = code.isNull()
                                     ? i18n("The command line ends in a lone '%'.")
                                     : i18n("The command line has the unknown field code '%%1'.", QString(code));
                    }
                    return {};
                }
            }
            // A code that stands for nothing leaves no empty argument behind.
            if (!(dropped && expanded.isEmpty())) {
                arguments << expanded;
            }
        }
        if (!takesFiles) {
            for (const VUrl &url : runUrls) {
                arguments << fileArgument(url);
            }
        }
        result << arguments;
    }
    return result;
}

bool run(const VService &service, const QList<VUrl> &urls, QWidget *window, bool tempFiles)
{
    QString error;
    const QList<QStringList> commands = processDesktopExec(service, urls, &error);
    QList<QPair<QString, QStringList>> programs;
    for (QStringList command : commands) {
        const QString name = command.takeFirst();
        const QString program = name.contains(QLatin1Char('/')) ? name : QStandardPaths::findExecutable(name);
        if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
            error = i18n("Could not find the program '%1'.", name);
            break;
        }
        programs << qMakePair(program, command);
    }
    if (commands.isEmpty() || programs.size() != commands.size()) {
        VMessageBox::error(window, i18n("Could not start %1: %2", service.name(), error));
        return false;
    }
    if (tempFiles) {
        for (const VUrl &url : urls) {
            keepTemporaryFile(url);
        }
    }
    bool started = true;
    for (const auto &program : qAsConst(programs)) {
        if (!VToolInvocation::startDetached(program.first, program.second)) {
            VMessageBox::error(window, i18n("Could not start %1.", program.first));
            started = false;
        }
    }
    return started;
}

bool isExecutableFile(const VUrl &url, const QString &mimetype)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo info(url.toLocalFile());
    if (info.isDir())
        return false;
    if (info.isFile() && info.isExecutable())
        return true;
    const VMimeType::Ptr type = VMimeType::mimeType(mimetype);
    if (!type)
        return false;
    static const char *const programTypes[] = {"application/x-executable",        "application/x-sharedlib",
                                               "application/x-shellscript",       "application/x-desktop",
                                               "application/x-ms-dos-executable", "application/x-msdownload"};
    for (const char *name : programTypes) {
        if (type->is(QLatin1String(name)))
            return true;
    }
    return false;
}

namespace
{
// Whether the URL may be handed to an opener at all: with runExecutables
// off, an executable file is refused rather than run.
bool mayOpen(const VUrl &url, bool runExecutables)
{
    if (url.isEmpty() || !url.isValid()) {
        return false;
    }
    return runExecutables || !url.isLocalFile() || !QFileInfo(url.toLocalFile()).isExecutable()
           || QFileInfo(url.toLocalFile()).isDir();
}
}

bool runUrl(const VUrl &url, const QString &mimetype, QWidget *window, bool tempFile, bool runExecutables)
{
    Q_UNUSED(window)
    if (!mayOpen(url, runExecutables)) {
        return false;
    }
    if (tempFile) {
        keepTemporaryFile(url);
    }
    if (opener()) {
        return opener()(url, mimetype);
    }
    return QDesktopServices::openUrl(url);
}

void runUrlWatched(const VUrl &url, const QString &mimetype, QObject *context,
                   const std::function<void(bool opened)> &outcome, bool tempFile, bool runExecutables)
{
    const QPointer<QObject> guard(context);
    const auto tell = [guard, context, outcome](bool opened) {
        if (outcome && (!context || guard)) {
            outcome(opened);
        }
    };
    if (!mayOpen(url, runExecutables)) {
        tell(false);
        return;
    }
    if (tempFile) {
        keepTemporaryFile(url);
    }
    if (opener()) {
        tell(opener()(url, mimetype));
        return;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        tell(false);
        return;
    }
    // Not a child of the caller: the viewer the opener runs outlives the
    // window that asked for it, and is never killed with it.
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                     [process, tell](int code, QProcess::ExitStatus status) {
                         tell(status == QProcess::NormalExit && code == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
        // A program that cannot be started never finishes.
        if (error == QProcess::FailedToStart) {
            tell(false);
            process->deleteLater();
        }
    });
    process->start(program, {fileArgument(url)});
}

void runUrlOrTell(const VUrl &url, const QString &mimetype, QWidget *window, const QString &text,
                  const QString &caption, bool tempFile, bool runExecutables)
{
    const QPointer<QWidget> parent(window);
    runUrlWatched(
        url, mimetype, nullptr,
        [parent, text, caption](bool opened) {
            if (!opened) {
                VMessageBox::sorry(parent, text, caption);
            }
        },
        tempFile, runExecutables);
}

void setOpener(const Opener &o)
{
    opener() = o;
}
}
