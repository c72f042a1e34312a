#include "vcmdlineargs.h"

#include <QDir>
#include <QRegExp>

namespace
{
bool s_tempFileSet = false;
char s_programName[] = "vexa";
char *s_defaultArgv[] = {s_programName, nullptr};
int s_argc = 1;
char **s_argv = s_defaultArgv;
}

void VCmdLineArgs::init(int argc, char **argv)
{
    s_argc = argc;
    s_argv = argv;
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
