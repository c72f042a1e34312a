// conduitclient copy [--noninteractive] SRC DEST
//
// Copies SRC (a file, http or https URL, or a local path) to DEST, replacing
// an existing DEST without a question. Exit status 0 only when DEST holds
// SRC's bytes; otherwise one line on standard error, status 1, and DEST as
// it was.

#include <conduit/filecopyjob.h>
#include <conduit/netaccess.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace
{
// A text without a scheme is a local path, relative ones from the current folder.
VUrl urlFromArgument(const QString &argument)
{
    if (QUrl(argument).scheme().isEmpty())
        return VUrl::fromPath(QFileInfo(argument).absoluteFilePath());
    return VUrl(argument);
}

int fail(const QString &message)
{
    QTextStream(stderr) << "conduitclient: " << message << '\n';
    return 1;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() != QLatin1String("copy"))
        return fail(QStringLiteral("usage: conduitclient copy [--noninteractive] SRC DEST"));
    args.removeFirst();
    // Nothing is ever asked: the option is accepted for callers that say so.
    args.removeAll(QStringLiteral("--noninteractive"));
    if (args.size() != 2)
        return fail(QStringLiteral("usage: conduitclient copy [--noninteractive] SRC DEST"));

    const VUrl source = urlFromArgument(args.at(0));
    const VUrl destination = urlFromArgument(args.at(1));
    if (!source.isValid() || source.isEmpty())
        return fail(QStringLiteral("'%1' is no valid source").arg(args.at(0)));
    if (!destination.isValid() || destination.isEmpty())
        return fail(QStringLiteral("'%1' is no valid destination").arg(args.at(1)));

    Conduit::Job *job = Conduit::file_copy(source, destination, -1, Conduit::Overwrite | Conduit::HideProgressInfo);
    const bool copied = Conduit::NetAccess::synchronousRun(job, nullptr);
    delete job;
    if (!copied)
        return fail(Conduit::NetAccess::lastErrorString());
    return 0;
}
