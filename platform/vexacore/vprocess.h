#ifndef VPROCESS_H
#define VPROCESS_H

// A child process started from a program and a list of arguments, never from
// a shell command line, so that no argument is ever interpreted by a shell.
// Output can be read separately or with standard error merged into standard
// output; finished() reports the exit code and status.

#include <QProcess>
#include <QStringList>

class VProcess : public QProcess
{
    Q_OBJECT
public:
    explicit VProcess(QObject *parent = nullptr);
    ~VProcess() override;

    // The program and its arguments; the program is looked up in PATH when
    // it is a bare name.
    void setProgram(const QString &program, const QStringList &arguments = QStringList());
    // The first entry is the program, the rest its arguments.
    void setProgram(const QStringList &argv);
    // Appends an argument (the first one given becomes the program).
    VProcess &operator<<(const QString &argument);
    VProcess &operator<<(const QStringList &arguments);
    void clearProgram();
    // The program followed by its arguments.
    QStringList commandLine() const;

    // SeparateChannels, MergedChannels or ForwardedChannels, as QProcess has them.
    void setOutputChannelMode(ProcessChannelMode mode);
    ProcessChannelMode outputChannelMode() const;

    // Starts the program set before; errors come through errorOccurred().
    void start();

    // Starts, waits for the end and returns the exit code: -2 when the
    // program could not be started, -1 when it crashed or was killed because
    // it ran longer than msecs (-1 waits without limit).
    int execute(int msecs = -1);

    static int execute(const QString &program, const QStringList &arguments = QStringList(), int msecs = -1);
    static int execute(const QStringList &argv, int msecs = -1);
};

#endif
