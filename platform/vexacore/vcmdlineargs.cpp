#include "vcmdlineargs.h"

#include "vaboutdata.h"
#include "vcmdlineoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QScopedPointer>
#include <QDir>
#include <QRegExp>

#include <cstdio>
#include <cstdlib>

namespace
{
bool s_tempFileSet = false;
char s_programName[] = "vexa";
char *s_defaultArgv[] = {s_programName, nullptr};
int s_argc = 1;
char **s_argv = s_defaultArgv;
const VAboutData *s_about = nullptr;
VCmdLineOptions *s_options = nullptr;
bool s_tempFileOption = false;
VCmdLineArgs *s_parsed = nullptr;

VCmdLineOptions &registeredOptions()
{
    if (!s_options) {
        s_options = new VCmdLineOptions;
    }
    return *s_options;
}

// The toolkit's own options, which the application object reads from argv
// later: accepted here and kept out of the help text.
const char *const s_toolkitValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry", "qwindowtitle", "qwindowicon",
    "display",  "geometry",           "style",         "stylesheet", "session",         "name",         "title",
    "visual",   "qmljsdebugger"};
const char *const s_toolkitSwitches[] = {"reverse", "widgetcount", "sync", "nograb", "dograb"};

void writeOut(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    fflush(stream);
}
}

void VCmdLineArgs::init(int argc, char **argv)
{
    s_argc = argc;
    s_argv = argv;
}

void VCmdLineArgs::init(int argc, char **argv, const VAboutData *about)
{
    init(argc, argv);
    s_about = about;
}

void VCmdLineArgs::addCmdLineOptions(const VCmdLineOptions &options)
{
    registeredOptions().add(options);
}

void VCmdLineArgs::addTempFileOption()
{
    s_tempFileOption = true;
}

VCmdLineArgs::ParseResult VCmdLineArgs::parse(const QStringList &arguments, const VCmdLineOptions &options,
                                              bool tempFileOption, VCmdLineArgs *result, QString *message)
{
    QCommandLineParser parser;
    // "-session x" and "-s x" alike: one dash takes a whole word.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    QList<QPair<QString, QCommandLineOption>> registered;
    QString alias;
    for (const VCmdLineOptions::Entry &entry : options.entries()) {
        const QString name = QString::fromLatin1(entry.name);
        if (name.startsWith(QLatin1Char('+'))) {
            parser.addPositionalArgument(name.mid(1), entry.description.toString(), name.mid(1));
            continue;
        }
        if (name.size() == 1 && entry.description.isEmpty()) {
            alias = name;
            continue;
        }
        const int space = name.indexOf(QLatin1Char(' '));
        const QString longName = space < 0 ? name : name.left(space);
        QStringList names;
        if (!alias.isEmpty()) {
            names << alias;
        }
        names << longName;
        alias.clear();
        QCommandLineOption option(names, entry.description.toString());
        if (space >= 0) {
            QString valueName = name.mid(space + 1);
            valueName.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
            option.setValueName(valueName);
            option.setDefaultValue(QString::fromLocal8Bit(entry.defaultValue));
        }
        parser.addOption(option);
        registered.append(qMakePair(longName, option));
    }
    const QCommandLineOption tempFile(
        QStringLiteral("tempfile"),
        vi18n("The files/URLs opened by the application will be deleted after use").toString());
    if (tempFileOption) {
        parser.addOption(tempFile);
    }
    for (const char *name : s_toolkitValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : s_toolkitSwitches) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments)) {
        if (message) {
            *message = parser.errorText();
        }
        return Failed;
    }
    if (parser.isSet(help)) {
        // The help text names the program through the application object.
        QScopedPointer<QCoreApplication> application;
        if (!QCoreApplication::instance()) {
            application.reset(new QCoreApplication(s_argc, s_argv));
        }
        if (message) {
            *message = parser.helpText();
        }
        return HelpShown;
    }
    if (parser.isSet(version)) {
        return VersionShown;
    }
    *result = VCmdLineArgs();
    for (const auto &entry : registered) {
        if (parser.isSet(entry.second)) {
            // The last of repeated values counts.
            result->setOption(entry.first.toLatin1(), parser.value(entry.second));
        }
    }
    if (tempFileOption) {
        setTempFileSet(parser.isSet(tempFile));
    }
    for (const QString &positional : parser.positionalArguments()) {
        result->addArgument(positional);
    }
    return Parsed;
}

VCmdLineArgs *VCmdLineArgs::parsedArgs()
{
    if (s_parsed) {
        return s_parsed;
    }
    QStringList arguments;
    for (int i = 0; i < s_argc; ++i) {
        arguments << QString::fromLocal8Bit(s_argv[i]);
    }
    auto *parsed = new VCmdLineArgs;
    QString message;
    switch (parse(arguments, registeredOptions(), s_tempFileOption, parsed, &message)) {
    case Parsed:
        break;
    case Failed:
        writeOut(stderr, message + QLatin1Char('\n'));
        std::exit(1);
    case HelpShown:
        writeOut(stdout, message);
        std::exit(0);
    case VersionShown: {
        const QString name = s_about ? s_about->programName() : arguments.value(0);
        const QString versionText = s_about ? s_about->version() : QString();
        writeOut(stdout, name + QLatin1Char(' ') + versionText + QLatin1Char('\n'));
        std::exit(0);
    }
    }
    s_parsed = parsed;
    return s_parsed;
}

int &VCmdLineArgs::qtArgc()

{
    return s_argc;
}

char **VCmdLineArgs::qtArgv()
{
    return s_argv;
}

VCmdLineArgs::VCmdLineArgs() = default;

void VCmdLineArgs::setOption(const QByteArray &option, const QString &value)
{
    m_options.insert(option, value);
}

void VCmdLineArgs::addArgument(const QString &argument)
{
    m_arguments.append(argument);
}

bool VCmdLineArgs::isSet(const QByteArray &option) const
{
    return m_options.contains(option);
}

QString VCmdLineArgs::getOption(const QByteArray &option) const
{
    return m_options.value(option);
}

int VCmdLineArgs::count() const
{
    return m_arguments.size();
}

QString VCmdLineArgs::arg(int i) const
{
    return m_arguments.value(i);
}

VUrl VCmdLineArgs::url(int i) const
{
    const QString argument = arg(i);
    // "scheme:" with at least two letters: a URL; a single letter would be a drive.
    static const QRegExp scheme(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]+:"));
    if (argument.isEmpty() || scheme.indexIn(argument) == 0) {
        return VUrl(argument);
    }
    if (QDir::isAbsolutePath(argument)) {
        return VUrl::fromPath(argument);
    }
    return VUrl::fromPath(QDir::current().absoluteFilePath(argument));
}

bool VCmdLineArgs::isTempFileSet()
{
    return s_tempFileSet;
}

void VCmdLineArgs::setTempFileSet(bool set)
{
    s_tempFileSet = set;
}
