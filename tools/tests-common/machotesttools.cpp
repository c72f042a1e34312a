/*
 * Runs external programs for tests and builds Mach-O fixtures with them. Both compile and link go
 * through run, which turns failure into a nonzero status, so callers decide what a failure means.
 * The usual path is missingToolchain to see whether fixtures can be made, generatedSource for C
 * text that the caller writes to a file, compile for an object and link for the finished image.
 * Nothing is cached: each call looks up its tool again.
 */
#include "machotesttools.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace MachOTest
{
QString rebaseTool()
{
    // A variable that is set but empty counts as unset, and the path built in through the macro is
    // used.
    const QByteArray tool = qgetenv("MACHO_REBASE_TOOL");
    return tool.isEmpty() ? QStringLiteral(MACHO_REBASE_TOOL) : QString::fromLocal8Bit(tool);
}

QString framelistTool()
{
    const QByteArray tool = qgetenv("MACHO_FRAMELIST_TOOL");
    return tool.isEmpty() ? QStringLiteral(MACHO_FRAMELIST_TOOL) : QString::fromLocal8Bit(tool);
}

namespace
{
// Applies the file size limit in the child, between fork and exec.
class LimitedProcess : public QProcess
{
public:
    explicit LimitedProcess(qint64 fileSizeLimit)
        : m_fileSizeLimit(fileSizeLimit)
    {
    }

protected:
    void setupChildProcess() override
    {
        if (m_fileSizeLimit < 0)
            return;
        // An ignored signal stays ignored across exec, so the default action is put back first;
        // otherwise a write past the limit would only fail with EFBIG.
        signal(SIGXFSZ, SIG_DFL);
        const rlimit limit = {rlim_t(m_fileSizeLimit), rlim_t(m_fileSizeLimit)};
        // _exit skips the exit handlers copied from the parent, and leaving here means the program
        // never runs without its limit.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(125);
    }

private:
    qint64 m_fileSizeLimit;
};
}

Result run(const QString &program, const QStringList &arguments, int timeoutMs, qint64 fileSizeLimit)
{
    Result result;
    LimitedProcess process(fileSizeLimit);
    process.start(program, arguments);
    // A program that cannot be started gives the untouched Result: status -1 and no output.
    if (!process.waitForStarted(30000))
        return result;
    // A program that reads standard input sees its end at once instead of waiting until the
    // timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed child to end before process is destroyed; output gathered so far is
        // dropped.
        process.waitForFinished();
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    // exitCode means nothing after a crash, so death by a signal such as SIGXFSZ is reported as
    // -1.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

bool makeSpecialFile(const QString &kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("fifo"))
        return mkfifo(name.constData(), 0644) == 0;
    if (kind == QLatin1String("folder"))
        return mkdir(name.constData(), 0755) == 0;
    // Creating a device node normally takes privileges, so false is an ordinary outcome here for
    // an unprivileged user.
    if (kind == QLatin1String("device"))
        return mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    return false;
}

void addSpecialFileRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("device") << QStringLiteral("device");
}

QString clang()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("clang"));
    // The unversioned name wins, then the newest version: with only clang-15 and clang-16
    // installed, 20 down to 17 miss and clang-16 is taken.
    for (int version = 20; found.isEmpty() && version >= 14; --version)
        found = QStandardPaths::findExecutable(QStringLiteral("clang-%1").arg(version));
    return found;
}

QString ld64()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("ld64.lld"));
    for (int version = 20; found.isEmpty() && version >= 14; --version)
        found = QStandardPaths::findExecutable(QStringLiteral("ld64.lld-%1").arg(version));
    return found;
}

QString missingToolchain()
{
    if (clang().isEmpty())
        return QStringLiteral("clang is not installed (package clang)");
    if (ld64().isEmpty())
        return QStringLiteral("ld64.lld is not installed (package lld)");
    return QString();
}

// The generated main reads table[1] and calls f0, so pointers must be at least 2 and functions at
// least 1.
QByteArray generatedSource(int pointers, int functions)
{
    QByteArray source = "extern int ext(int);\n"
                        "extern void other(void);\n";
    source += "int objects[" + QByteArray::number(pointers) + "];\n";
    source += "int *table[" + QByteArray::number(pointers) + "] = {\n";
    for (int i = 0; i < pointers; ++i)
        source += "    &objects[" + QByteArray::number(i) + "],\n";
    source += "};\n";
    // Shapes that give frames with and without saved registers, large frames
    // and leaf functions.
    for (int i = 0; i < functions; ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (i % 4) {
        case 0:
            // With i = 4 the body is "return ext(x) + 4": work remains after the call, so it
            // cannot become a plain jump to ext.
            source += "int f" + n + "(int x) { return ext(x) + " + n + "; }\n";
            break;
        case 1:
            // The values a and b are needed after later calls, so they must be kept across them in
            // saved registers or on the stack.
            source += "int f" + n
                      + "(int x, int y) { int a = ext(x); int b = ext(y); int c = ext(a + b);"
                        " return a * b + c + ext(c - a) + "
                      + n + "; }\n";
            break;
        case 2:
            // volatile keeps the 300-element array in the frame under -O1, and the mask 255 keeps
            // both indexes inside it.
            source += "int f" + n
                      + "(int x) { volatile int big[300]; big[x & 255] = x;"
                        " return ext(big[(x + 1) & 255]); }\n";
            break;
        default:
            // The leaf shape, with no call: i = 3 gives "int f3(int x) { return x * 3 + 1; }".
            source += "int f" + n + "(int x) { return x * " + n + " + 1; }\n";
            break;
        }
    }
    source += "int main(void) { other(); return *table[1] + f0(1); }\n";
    return source;
}

bool compile(const QString &target, const QString &source, const QString &object, QString *error,
             const QStringList &extra)
{
    QStringList arguments{QStringLiteral("-target"), target, QStringLiteral("-c"), QStringLiteral("-O1"), source,
                          QStringLiteral("-o"),      object};
    arguments += extra;
    const Result r = run(clang(), arguments);
    // error may be null and is written only on failure. The two-argument arg fills both markers in
    // one pass, so a percent sign in the command line is not taken for a marker.
    if (r.status != 0 && error)
        *error = QStringLiteral("clang %1 failed: %2")
                     .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(r.err));
    return r.status == 0;
}

bool link(const QString &arch, const QString &kind, const QStringList &objects, const QString &output, QString *error,
          const QStringList &extra)
{
    // dynamic_lookup lets symbols no object defines, such as ext and other, stay unresolved at
    // link time.
    QStringList arguments{QStringLiteral("-arch"),
                          arch,
                          QStringLiteral("-platform_version"),
                          QStringLiteral("macos"),
                          QStringLiteral("11.0"),
                          QStringLiteral("11.0"),
                          kind,
                          QStringLiteral("-undefined"),
                          QStringLiteral("dynamic_lookup")};
    // Mach-O C symbols carry a leading underscore, so the entry point for main is _main.
    if (kind == QLatin1String("-execute"))
        arguments << QStringLiteral("-e") << QStringLiteral("_main");
    arguments += extra;
    arguments += objects;
    arguments << QStringLiteral("-o") << output;
    const Result r = run(ld64(), arguments);
    if (r.status != 0 && error)
        *error = QStringLiteral("ld64.lld %1 failed: %2")
                     .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(r.err));
    return r.status == 0;
}
}
