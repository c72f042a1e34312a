// Starts the editor application object with a command line given as
// arguments and prints what start-up left behind, one "key: value" line each,
// for the start-up tests (each case needs a process of its own).
//
//   orvikapphelper [+decline|+accept] [+no-editor] [+tempfile] [+touch] [+quit] [+restore=<file>] [--name[=value]]... [urls...]
//
// "+touch" changes the documents' files on disk (their time) before the application quits.
// "+quit" runs the event loop and chooses File > Quit in the active window
// from it; "quit answered: yes" follows once the loop has ended, and a loop
// that does not end within a generous bound exits the process with status 5.
// "+restore" starts as a session-management restart whose saved state is the given file.
// "--name" options go to the application's parsed command line; "+decline"
// and "+accept" answer the session chooser; "+no-editor" hides the editor component.
// Every dialog request is answered with its default and printed.

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orviksessionmanager.h"
#include "orvikviewmanager.h"

#include <orvikglobal.h>

#include <penna/document.h>
#include <penna/editorchooser.h>
#include <penna/view.h>
#include <vactioncollection.h>
#include <vcmdlineargs.h>
#include <vcomponentdata.h>
#include <vconfig.h>
#include <vdialogresponder.h>
#include <vmainwindow.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QFileInfo>

#include <QDBusConnection>
#include <QLoggingCategory>

#include <cstdio>
#include <unistd.h>

namespace
{
QString escaped(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

void print(const QString &key, const QString &value)
{
    const QByteArray line = (key + QStringLiteral(": ") + escaped(value) + QLatin1Char('\n')).toUtf8();
    fwrite(line.constData(), 1, size_t(line.size()), stdout);
    fflush(stdout);
}

void messages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg && qstrcmp(context.category, "vexa.area.13001") == 0) {
        print(QStringLiteral("debug"), text);
    }
}

class PrintingResponder : public VDialogResponder
{
public:
    Answer respond(const Request &request) override
    {
        print(QStringLiteral("request"), kindName(request.kind) + QLatin1Char('|') + request.variant + QLatin1Char('|')
                                             + request.caption + QLatin1Char('|') + request.text);
        return Answer();
    }
};
}

int main(int argc, char **argv)
{
    static VComponentData component("zazod");
    VCmdLineArgs args;
    QString restoreFrom;
    bool noEditor = false;
    bool touch = false;
    bool quit = false;
    int answer = -1;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("+decline") || arg == QLatin1String("+accept")) {
            answer = arg == QLatin1String("+accept");
        } else if (arg == QLatin1String("+no-editor")) {
            noEditor = true;
        } else if (arg.startsWith(QLatin1String("+restore="))) {
            restoreFrom = arg.mid(9);
        } else if (arg == QLatin1String("+touch")) {
            touch = true;
        } else if (arg == QLatin1String("+quit")) {
            quit = true;
        } else if (arg == QLatin1String("+tempfile")) {
            VCmdLineArgs::setTempFileSet(true);
        } else if (arg.startsWith(QLatin1String("--"))) {
            const int eq = arg.indexOf(QLatin1Char('='));
            args.setOption(arg.mid(2, eq < 0 ? -1 : eq - 2).toLatin1(), eq < 0 ? QString() : arg.mid(eq + 1));
        } else {
            args.addArgument(arg);
        }
    }
    static char programName[] = "orvikapphelper";
    static char sessionOption[] = "-session";
    static char sessionId[] = "testsession";
    static char *qtArgv[] = {programName, sessionOption, sessionId, nullptr};
    static int qtArgc = 1;
    if (!restoreFrom.isEmpty()) {
        // Where the platform keeps what the session manager saved for this process.
        const QString target = VConfig(QStringLiteral("session/zazod_testsession"), VConfig::SimpleConfig, "appdata")
                                   .filePath();
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (!QFile::copy(restoreFrom, target)) {
            return 4;
        }
        qtArgc = 3;
    }
    VCmdLineArgs::init(qtArgc, qtArgv);

    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13001.debug=true"));
    qInstallMessageHandler(messages);
    PrintingResponder responder;
    VDialogResponder::install(&responder);
    if (answer >= 0) {
        ZazodSessionManager::setChooseSessionOverride([answer]() {
            print(QStringLiteral("chooser"), QStringLiteral("asked"));
            return answer == 1;
        });
    }
    if (noEditor) {
        Penna::EditorChooser::unregisterEditor(QStringLiteral("orvikpart"));
    } else {
        // Keeps the component's library, and with it its registration, in the process.
        print(QStringLiteral("editor before start"), ZazodGlobal::exists() ? "yes" : "no");
    }
    qputenv("ZAZOD_PID", "inherited");

    int status = 0;
    {
        ZazodApp app(&args);
        print(QStringLiteral("shouldExit"), app.shouldExit() ? "yes" : "no");
        print(QStringLiteral("restored"), app.isSessionRestored() ? "yes" : "no");
        print(QStringLiteral("registered"),
              QDBusConnection::sessionBus().objectRegisteredAt(QStringLiteral("/MainApplication")) ? "yes" : "no");
        print(QStringLiteral("ZAZOD_PID matches"),
              qgetenv("ZAZOD_PID") == QByteArray::number(QCoreApplication::applicationPid()) ? "yes" : "no");
        print(QStringLiteral("quit on last window closed"), app.quitOnLastWindowClosed() ? "yes" : "no");
        print(QStringLiteral("windows"), QString::number(app.mainWindows()));
        const ZazodSession::Ptr session = app.sessionManager()->activeSession();
        print(QStringLiteral("session"), session->sessionFileRelative());
        ZazodDocManager *manager = app.documentManager();
        print(QStringLiteral("documents"), QString::number(manager->documents()));
        for (uint i = 0; i < manager->documents(); ++i) {
            Penna::Document *doc = manager->document(i);
            print(QStringLiteral("document %1 url").arg(i), doc->url().url());
            print(QStringLiteral("document %1 text").arg(i), doc->text());
            print(QStringLiteral("document %1 encoding").arg(i), doc->encoding());
        }
        for (uint i = 0; touch && i < manager->documents(); ++i) {
            QFile file(manager->document(i)->url().toLocalFile());
            if (file.open(QIODevice::ReadWrite)) {
                file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
            }
        }
        if (ZazodMainWindow *window = app.activeMainWindow()) {
            if (Penna::View *view = window->viewManager()->activeView()) {
                const Penna::Cursor c = view->cursorPosition();
                print(QStringLiteral("active document"), QString::number(manager->findDocument(view->document())));
                print(QStringLiteral("cursor"), QStringLiteral("%1,%2").arg(c.line()).arg(c.column()));
            }
        }
        print(QStringLiteral("still to restore"), QString::number(manager->pendingRestores()));
        if (quit && !app.shouldExit()) {
            ZazodMainWindow *window = app.activeMainWindow();
            print(QStringLiteral("window shown"), window && window->isVisible() ? "yes" : "no");
            const QSize screen = VMainWindow::desktopSize(nullptr);
            print(QStringLiteral("screen"), QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()));
            if (window) {
                const QSize size = window->size();
                print(QStringLiteral("window size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
                QAction *action = window->actionCollection()->action(QStringLiteral("file_quit"));
                QTimer::singleShot(0, action, [action, manager]() {
                    print(QStringLiteral("still to restore at quit"), QString::number(manager->pendingRestores()));
                    action->trigger();
                });
            }
            // Only a guard: a start that never answers must not hang the test.
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, []() {
                print(QStringLiteral("quit answered"), QStringLiteral("no"));
                ::_exit(5);
            });
            guard.start(60000);
            status = app.exec();
            print(QStringLiteral("quit answered"), QStringLiteral("yes"));
        }
    }
    VDialogResponder::install(nullptr);
    return status;
}
