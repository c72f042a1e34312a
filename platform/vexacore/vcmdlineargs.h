#ifndef VCMDLINEARGS_H
#define VCMDLINEARGS_H

// The parsed command line of a program: the options given (by name, with
// their values) and the positional arguments, read as URLs. The parser that
// fills it from argv comes with the program's entry; this holds the result.

#include "vurl.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

class VCmdLineArgs
{
public:
    VCmdLineArgs();

    // Records an option as given, with its value (empty for a switch).
    void setOption(const QByteArray &option, const QString &value = QString());
    // Appends a positional argument.
    void addArgument(const QString &argument);

    bool isSet(const QByteArray &option) const;
    // The option's value; empty when it was not given.
    QString getOption(const QByteArray &option) const;

    // Positional arguments.
    int count() const;
    QString arg(int i) const;
    // The i-th positional argument as a URL: a relative path is taken
    // relative to the current folder, anything with a scheme as it stands.
    VUrl url(int i) const;

    // The program's own argc/argv, kept for the application object, which
    // hands them to the toolkit. Before init() a one-word command line.
    static void init(int argc, char **argv);
    static int &qtArgc();
    static char **qtArgv();

    // Whether the platform's "--tempfile" option was given: the files on the
    // command line are temporary, to be deleted once closed.
    static bool isTempFileSet();
    static void setTempFileSet(bool set);

private:
    QHash<QByteArray, QString> m_options;
    QStringList m_arguments;
};

#endif
