#ifndef VEXA_FUZZCOMMON_H
#define VEXA_FUZZCOMMON_H

// What every reader's libFuzzer harness shares: one headless application
// made at the first input, the readers' own diagnostics silenced (each input
// would print them), and the input written to a file for readers that take
// a path. Header only: each harness is one source built by run-fuzzer.sh.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

// The richest application class the reader's library builds with.
#if __has_include(<QApplication>)
#include <QApplication>
#define VEXA_FUZZ_APPLICATION QApplication
#elif __has_include(<QGuiApplication>)
#include <QGuiApplication>
#define VEXA_FUZZ_APPLICATION QGuiApplication
#else
#define VEXA_FUZZ_APPLICATION QCoreApplication
#endif

namespace VexaFuzz
{
inline void silence(QtMsgType, const QMessageLogContext &, const QString &) { }

// A widget (or GUI) application when gui, else a core one; made once,
// never deleted.
inline void ensureApplication(bool gui = false)
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(silence);
    static int argc = 1;
    static char name[] = "vexafuzz";
    static char *argv[] = {name, nullptr};
    if (gui)
        new VEXA_FUZZ_APPLICATION(argc, argv);
    else
        new QCoreApplication(argc, argv);
}

// A folder of the process's own for the files the inputs become.
inline QString workDir()
{
    static QTemporaryDir dir;
    return dir.path();
}

// The input as the file at path, where a reader looks for its file; a file
// that cannot be written ends the run, as no input could be read.
inline void writeInputAt(const uint8_t *data, size_t size, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
}

// The input as the file name inside workDir(); its path.
inline QString writeInput(const uint8_t *data, size_t size, const QString &name)
{
    const QString path = workDir() + QLatin1Char('/') + name;
    writeInputAt(data, size, path);
    return path;
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

// Text inputs: the bytes read as UTF-8 (invalid sequences become U+FFFD,
// which the readers see from files too).
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
}

// The input read as UTF-16 code units, for readers of strings that never
// were UTF-8 (key sequences with private-use and lone surrogate units).
inline QString units(const uint8_t *data, size_t size)
{
    return QString(reinterpret_cast<const QChar *>(data), int(size / 2));
}
}

#endif
