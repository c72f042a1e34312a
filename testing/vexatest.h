#ifndef VEXATEST_H
#define VEXATEST_H

// Small helpers shared by the test programs: fixture files and paths.

#include <QByteArray>
#include <QString>

#include <functional>

namespace VexaTest
{
// Writes bytes to a file, creating its folder; false on any failure.
bool writeFile(const QString &path, const QByteArray &bytes);

// The whole content of a file, or a null array when it cannot be read.
QByteArray readFile(const QString &path);

// A fixture under the calling test's tests/data/ folder.
QString dataPath(const char *sourceDir, const QString &name);

// Runs a program with arguments (never through a shell) and returns its exit
// code, or -1 when it could not be started or did not finish in time.
int runProgram(const QString &program, const QStringList &arguments, const QByteArray &input = QByteArray(),
               QByteArray *output = nullptr, int timeoutMs = 60000);

// Runs body in a forked child process and returns its exit code, or -1 when
// the child was killed by a signal or could not be started. For limits and
// permissions that the test process itself must not take on.
int runInChild(const std::function<int()> &body);

// Gives up, in the calling process, the super-user's power to ignore file
// and folder permissions, so that permission bits apply as to anyone. True
// when they now apply (always for an ordinary user). Call it in a child.
bool dropPermissionOverrides();

// Limits, in the calling process, the size of files it may write; a write
// past it fails (instead of killing the process). Call it in a child.
bool limitFileSize(qint64 bytes);

// The same two restrictions, undone again, for a test whose process cannot
// be forked usefully (a bus connection or a Qt thread does not follow into
// a child). Permission overrides are set aside for the calling thread only;
// true when permission bits now apply to it.
bool suspendPermissionOverrides();
void restorePermissionOverrides();

// A field of /proc/self/status in bytes ("VmRSS:", "VmHWM:"), -1 when it
// cannot be read.
qint64 statusBytes(const char *field);

// How far the peak memory of the process grows while body runs; -1 when it
// cannot be measured here.
qint64 peakGrowth(const std::function<void()> &body);

// Whether the program runs under the address sanitizer, whose memory says
// nothing about the program's own.
bool underSanitizer();

// Serves the events for a moment, so that the toolkit's own animations still
// in flight end before the process exits: a line edit's clear button fades
// in and out as text comes and goes, with an animation that only the
// toolkit's animation timer holds and that stops on its next tick once its
// widget is gone. Call it at the end of a program whose tests type into such
// fields.
void letToolkitAnimationsEnd();

// Lowers the process's file size limit (and ignores SIGXFSZ) until
// restoreFileSizeLimit(); only what is written meanwhile is affected.
bool lowerFileSizeLimit(qint64 bytes);
void restoreFileSizeLimit();
}

#define VEXA_DATA(name) VexaTest::dataPath(VEXA_TEST_SOURCE_DIR, QStringLiteral(name))

#endif
