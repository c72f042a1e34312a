#ifndef MACHOTESTTOOLS_H
#define MACHOTESTTOOLS_H

// Running the Mach-O tools and the compiler and linker that make linked
// fixtures, for the tests of rebase and framelist.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace MachOTest
{
struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The tools under test; MACHO_REBASE_TOOL and MACHO_FRAMELIST_TOOL point the
// tests at other builds of them (the sanitizer builds).
QString rebaseTool();
QString framelistTool();

// Runs program with arguments (no shell) and collects its output. A program
// that has not ended after timeoutMs is killed (status -1); fileSizeLimit,
// when not negative, is the largest file in bytes it may write, with
// SIGXFSZ at its default (as "ulimit -f" leaves it).
Result run(const QString &program, const QStringList &arguments, int timeoutMs = 240000, qint64 fileSizeLimit = -1);

// Makes a file of kind at path that is no regular file: "fifo", "folder" or
// "device" (a node like the null device, in the test's own folder). False
// when the machine does not let the test make it.
bool makeSpecialFile(const QString &kind, const QString &path);
// The rows of a test table of those kinds, in a column "kind".
void addSpecialFileRows();

// clang and ld64.lld from the path, or an empty text when missing.
QString clang();
QString ld64();
// Why the linked fixtures cannot be made, or an empty text when they can.
QString missingToolchain();

// C source with a table of pointers entries to distinct objects and
// functions of varied shapes f0, f1, ... (each calls the external ext), plus
// main; for linked fixtures whose rebase information and unwind tables are known.
QByteArray generatedSource(int pointers, int functions);

// Compiles (or assembles) source for target into object; false with the
// compiler's messages in error.
bool compile(const QString &target, const QString &source, const QString &object, QString *error,
             const QStringList &extra = QStringList());
// Links objects into output for arch ("x86_64" or "arm64"); kind is "-dylib",
// "-bundle" or "-execute".
bool link(const QString &arch, const QString &kind, const QStringList &objects, const QString &output, QString *error,
          const QStringList &extra = QStringList());
}

#endif
