#include "vexatest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace VexaTest
{
bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size() && f.flush();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray all = f.readAll();
    if (all.isNull())
        all = QByteArray("");
    return all;
}

QString dataPath(const char *sourceDir, const QString &name)
{
    return QDir(QString::fromLocal8Bit(sourceDir)).filePath(QStringLiteral("data/") + name);
}

int runProgram(const QString &program, const QStringList &arguments, const QByteArray &input,
               QByteArray *output, int timeoutMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, arguments);
    if (!p.waitForStarted(timeoutMs))
        return -1;
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
}
