#include "vprocess.h"

VProcess::VProcess(QObject *parent)
    : QProcess(parent)
{
}

VProcess::~VProcess()
{
    // A process still running when its object goes is ended, not orphaned.
    if (state() != NotRunning) {
        kill();
        waitForFinished(5000);
    }
}

void VProcess::setProgram(const QString &program, const QStringList &arguments)
{
    QProcess::setProgram(program);
    QProcess::setArguments(arguments);
}

void VProcess::setProgram(const QStringList &argv)
{
    if (argv.isEmpty()) {
        clearProgram();
        return;
    }
    setProgram(argv.first(), argv.mid(1));
}

VProcess &VProcess::operator<<(const QString &argument)
{
    if (program().isEmpty())
        setProgram(argument);
    else
        QProcess::setArguments(arguments() << argument);
    return *this;
}

VProcess &VProcess::operator<<(const QStringList &arguments)
{
    for (const QString &argument : arguments)
        *this << argument;
    return *this;
}

void VProcess::clearProgram()
{
    QProcess::setProgram(QString());
    QProcess::setArguments(QStringList());
}

QStringList VProcess::commandLine() const
{
    if (program().isEmpty())
        return QStringList();
    return QStringList(program()) + arguments();
}

void VProcess::setOutputChannelMode(ProcessChannelMode mode)
{
    setProcessChannelMode(mode);
}

QProcess::ProcessChannelMode VProcess::outputChannelMode() const
{
    return processChannelMode();
}

void VProcess::start()
{
    QProcess::start(QIODevice::ReadWrite);
}

int VProcess::execute(int msecs)
{
    start();
    if (!waitForStarted(-1))
        return -2;
    // Nothing can be written during a blocking run: a program that reads its
    // input sees its end instead of waiting for ever.
    closeWriteChannel();
    if (!waitForFinished(msecs)) {
        kill();
        waitForFinished(-1);
        return -1;
    }
    return exitStatus() == NormalExit ? exitCode() : -1;
}

int VProcess::execute(const QString &program, const QStringList &arguments, int msecs)
{
    VProcess process;
    // The program's output goes where ours goes, as from a shell.
    process.setOutputChannelMode(ForwardedChannels);
    process.setProgram(program, arguments);
    return process.execute(msecs);
}

int VProcess::execute(const QStringList &argv, int msecs)
{
    if (argv.isEmpty())
        return -2;
    return execute(argv.first(), argv.mid(1), msecs);
}
