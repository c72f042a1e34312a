#ifndef VCMDLINEARGS_H
#define VCMDLINEARGS_H

// The parsed command line of a program: the options given (by their long
// name, with their values) and the positional arguments, read as URLs.
// A program calls init() with its argv and about data, registers its option
// tables with addCmdLineOptions() (and addTempFileOption()), then reads
// parsedArgs(); "--help" and "--version" are answered there.

#include "vurl.h"

class VAboutData;
class VCmdLineOptions;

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
    static void init(int argc, char **argv, const VAboutData *about);
    static void addCmdLineOptions(const VCmdLineOptions &options);
    // Adds the platform's "--tempfile" switch.
    static void addTempFileOption();
    // The command line parsed against the registered options; parsed once,
    // owned by this class. A parse error is written to standard error and
    // ends the process with status 1; "--help" and "--version" print and end
    // it with status 0.
    static VCmdLineArgs *parsedArgs();
    // Parses arguments (the program name first) against options; false with
    // a message on error. The workhorse of parsedArgs().
    enum ParseResult { Parsed, Failed, HelpShown, VersionShown };
    static ParseResult parse(const QStringList &arguments, const VCmdLineOptions &options, bool tempFileOption,
                             VCmdLineArgs *result, QString *message);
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
