/*
 * Starts the editor, or passes the command line to an instance that already runs. vexamain parses
 * the options, collects the running instances from the session bus and lets chooseZazodInstance
 * pick a service name; an empty name leads to a new ZazodApp in this process. Otherwise
 * handOffToZazodInstance sends the request as a series of D-Bus calls and, with "block" and at
 * least one document, stays in an event loop with a ZazodWaiter connected to the instance's
 * signals. The choice itself uses neither bus nor environment, as vexamain passes both in as plain
 * values.
 */
#include "orvikmain.h"

#include "orvikapp.h"
#include "orvikfirstpainttrace.h"
#include "orvikrunninginstanceinfo.h"
#include "orvikwaiter.h"

#include <orvikglobal.h>

#include <vaboutdata.h>
#include <vcmdlineargs.h>
#include <vcmdlineoptions.h>
#include <vcomponentdata.h>
#include <vlocalizedstring.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include <cstdio>

namespace
{
const QString s_servicePrefix = QStringLiteral("org.vexa.zazod-");
const QString s_objectPath = QStringLiteral("/MainApplication");
const QString s_interface = QStringLiteral("org.vexa.Zazod.Application");

void printError(const QString &text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    fflush(stderr);
}

QDBusMessage callInstance(const QString &service, const QString &method, const QVariantList &arguments = {})
{
    // The call blocks until the reply arrives. A failure comes back as a message of another type
    // than ReplyMessage, so a caller that cares must test the type; activateSession, setCursor and
    // activate are sent without doing so.
    QDBusMessage call = QDBusMessage::createMethodCall(service, s_objectPath, s_interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call);
}

}

VCmdLineOptions zazodCmdLineOptions()
{
    // A one-letter entry carries no text and stands right before its long option. The start-up
    // code asks only for the long names, so a renamed option must be changed there too.
    VCmdLineOptions options;
    options.add("s");
    options.add("start <name>", vi18n("Start Zazod with a given session"));
    options.add("startanon", vi18n("Start Zazod with a new anonymous session, implies '-n'"));
    options.add("n");
    options.add("new", vi18n("Force start of a new zazod instance (is ignored if start is used and another zazod "
                             "instance already has the given session opened), forced if no parameters and no URLs "
                             "are given at all"));
    options.add("b");
    options.add("block", vi18n("If using an already running zazod instance, block until it exits, if URLs given to "
                               "open"));
    options.add("p");
    options.add("pid <pid>", vi18n("Only try to reuse zazod instance with this pid (is ignored if start is used and "
                                   "another zazod instance already has the given session opened)"));
    options.add("e");
    options.add("encoding <name>", vi18n("Set encoding for the file to open"));
    options.add("l");
    options.add("line <line>", vi18n("Navigate to this line"));
    options.add("c");
    options.add("column <column>", vi18n("Navigate to this column"));
    options.add("i");
    options.add("stdin", vi18n("Read the contents of stdin"));
    options.add("u");
    options.add("use", vi18n("Reuse existing Zazod instance; default, only for compatibility"));
    options.add("+[URL]", vi18n("Document to open"));
    return options;
}

namespace
{
// The text piped in: each line with one line feed, nothing for the end of the input.
QString readStandardInput(const VCmdLineArgs &args)
{
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    QTextStream stream(&input);
    // Must come before the first read, as text already decoded is not converted again. An unknown
    // codec name leaves the stream on its default.
    if (args.isSet("encoding")) {
        if (QTextCodec *codec = QTextCodec::codecForName(args.getOption("encoding").toUtf8())) {
            stream.setCodec(codec);
        }
    }
    QString text;
    QString line;
    // A last line without a line feed gains one, and CR LF becomes LF: "a\r\nb" turns into
    // "a\nb\n". Empty input gives an empty text.
    while (stream.readLineInto(&line)) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

int cursorValue(const VCmdLineArgs &args, const QByteArray &option)
{
    if (!args.isSet(option)) {
        return 0;
    }
    return args.getOption(option).toInt(nullptr, 10) - 1;
}
}

ZazodStartChoice chooseZazodInstance(const VCmdLineArgs &args, const QMap<QString, QString> &running,
                                     const QByteArray &zazodPid)
{
    ZazodStartChoice choice;
    if (args.isSet("new")) {
        choice.forceNew = true;
    } else {
        // "block" is not counted, so "block" alone still starts a new instance. "startanon" needs
        // no entry, since it forces a new one below.
        static const char *const counted[] = {"start", "new", "pid", "encoding", "line", "column", "stdin", "use"};
        bool any = args.count() > 0;
        for (const char *option : counted) {
            any = any || args.isSet(option);
        }
        choice.forceNew = !any;
    }

    if (args.isSet("startanon")) {
        choice.forceNew = true;
    } else if (args.isSet("start")) {
        choice.startSession = args.getOption("start");
        // An instance that has the session open wins even over "new". With {"work":
        // "org.vexa.zazod-4242"} running, "start work" picks that service and resets forceNew. A
        // session found nowhere leaves forceNew as it was.
        const auto found = running.constFind(choice.startSession);
        if (found != running.constEnd()) {
            choice.service = found.value();
            choice.forceNew = false;
            choice.sessionAlreadyOpen = true;
        }
    }

    if (!choice.forceNew && choice.service.isEmpty()) {
        const QStringList services = running.values();
        // The option beats the environment: pid 4242 gives "org.vexa.zazod-4242", kept only when
        // it is among the running services. Otherwise the first one in session-name order is
        // taken, and with none running the name stays empty.
        if (args.isSet("pid") || !zazodPid.isEmpty()) {
            const QString pid = args.isSet("pid") ? args.getOption("pid") : QString::fromLocal8Bit(zazodPid);
            choice.service = s_servicePrefix + pid;
            if (!services.contains(choice.service)) {
                choice.service.clear();
            }
        }
        if (choice.service.isEmpty() && !services.isEmpty()) {
            choice.service = services.first();
        }
    }
    return choice;
}

int handOffToZazodInstance(VCmdLineArgs *args, const QString &service, const QString &startSession,
                           bool sessionAlreadyOpen)
{
    int status = 0;
    // Goes out before the documents, so that they are opened after the switch of session.
    if (args->isSet("start") && !sessionAlreadyOpen) {
        callInstance(service, QStringLiteral("activateSession"), {startSession});
    }

    const QString encoding = args->isSet("encoding") ? args->getOption("encoding") : QString();
    const bool tempFile = VCmdLineArgs::isTempFileSet();
    const bool wait = args->isSet("block") && args->count() > 0;

    QStringList tokens;
    for (int i = 0; i < args->count(); ++i) {
        const QDBusMessage reply = callInstance(service, QStringLiteral("tokenOpenUrl"),
                                                {args->url(i).url(), encoding, tempFile});
        // A document that fails is skipped and the others still go out; only a usable token is
        // waited for.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1
            || !reply.arguments().constFirst().isValid()) {
            continue;
        }
        const QString token = reply.arguments().constFirst().toString();
        if (!token.isEmpty() && token != QLatin1String("ERROR")) {
            tokens.append(token);
        }
    }

    if (args->isSet("stdin")) {
        // The pipe belongs to this process, so the text is read here to its end and sent whole.
        const QDBusMessage reply = callInstance(service, QStringLiteral("openInput"), {readStandardInput(*args)});
        if (reply.type() != QDBusMessage::ReplyMessage) {
            printError(QStringLiteral("zazod: the running instance did not take the standard input: %1")
                           .arg(reply.errorMessage()));
            status = 1;
        }
    }

    if (args->isSet("line") || args->isSet("column")) {
        callInstance(service, QStringLiteral("setCursor"), {cursorValue(*args, "line"), cursorValue(*args, "column")});
    }
    callInstance(service, QStringLiteral("activate"));

    VApplication app;
    app.disableSessionManagement();

    if (!wait) {
        return status;
    }
    // Without a token there is no documentClosed to wait for, so waiting is refused with status 1.
    if (tokens.isEmpty()) {
        printError(QStringLiteral("zazod: the running instance opened none of the documents, not waiting"));
        return 1;
    }
    auto *waiter = new ZazodWaiter(&app, service, tokens);
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(service, s_objectPath, s_interface, QStringLiteral("exiting"), waiter, SLOT(exiting()));
    bus.connect(service, s_objectPath, s_interface, QStringLiteral("documentClosed"), waiter,
                SLOT(documentClosed(QString)));
    const int result = app.exec();
    // A failed hand-over of standard input outranks the result of the wait.
    return status ? status : result;
}

int vexamain(int argc, char **argv)
{
    VAboutData about("zazod", QByteArray(), vi18n("Zazod"), ZazodApp::zazodVersion(true).toLatin1(),
                     vi18n("Zazod - Advanced Text Editor"), VAboutData::License_LGPL_V2,
                     vi18n("(c) 2000-2026 The Zazod Authors"), VLocalizedString(), "https://zazod.vexa.org",
                     "zazod-devel@vexa.org");
    about.setOrganizationDomain("vexa.org");
    about.addAuthor(vi18n("The Zazod developers"), vi18n("Core developers"), "zazod-devel@vexa.org",
                    "https://zazod.vexa.org");
    about.addCredit(vi18n("The Vexa translators"), vi18n("Translations"), "vexa-i18n@vexa.org",
                    "https://i18n.vexa.org");
    VComponentData component(&about);

    // The editor component registers itself with the editor chooser when its
    // library loads; referring to it keeps the linker from dropping it.
    static volatile bool editorLoaded = false;
    editorLoaded = ZazodGlobal::exists();

    VCmdLineArgs::init(argc, argv, &about);
    VCmdLineArgs::addCmdLineOptions(zazodCmdLineOptions());
    VCmdLineArgs::addTempFileOption();
    VCmdLineArgs *args = VCmdLineArgs::parsedArgs();

    ZazodStartChoice choice;
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    // Without a session bus the choice keeps its defaults, and the empty service leads to a new
    // instance.
    if (bus) {
        ZazodRunningInstanceMap map;
        if (!fillinRunningZazodAppInstances(&map)) {
            return 1;
        }
        QMap<QString, QString> running;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            // The map holds pointers, so the names are copied out before the map is cleaned up.
            running.insert(it.key(), it.value()->serviceName);
        }
        cleanupRunningZazodAppInstanceMap(&map);
        choice = chooseZazodInstance(*args, running, qgetenv("ZAZOD_PID"));
    }

    if (bus && !choice.service.isEmpty()) {
        // The instance may have quit since the list was made; the start then goes on as a new
        // instance.
        const QDBusReply<bool> registered = bus->isServiceRegistered(choice.service);
        if (registered.isValid() && registered.value()) {
            return handOffToZazodInstance(args, choice.service, choice.startSession, choice.sessionAlreadyOpen);
        }
    }

    int result = 0;
    {
        // The block destroys the application object before vexamain returns.
        ZazodApp app(args);
        if (!app.shouldExit()) {
            ZazodFirstPaintTrace::installIfAsked();
            result = app.exec();
        }
    }
    return result;
}
