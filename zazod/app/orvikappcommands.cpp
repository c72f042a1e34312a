#include "orvikappcommands.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"
#include "../part/utils/orvikwritecommandhelp.h"

#include <penna/commandinterface.h>
#include <penna/document.h>
#include <penna/editor.h>
#include <penna/view.h>
#include <vlocalizedstring.h>
#include <vurl.h>

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QVector>

ZazodAppCommands *ZazodAppCommands::m_instance = nullptr;

namespace
{
Penna::CommandInterface *commandInterface()
{
    ZazodDocManager *manager = ZazodDocManager::self();
    return manager ? qobject_cast<Penna::CommandInterface *>(manager->editor()) : nullptr;
}

// Runs the slot once control is back in the event loop, so that the command
// has returned before windows or documents go; nothing when the target went meanwhile.
void later(QObject *target, const char *slot)
{
    QMetaObject::invokeMethod(target, slot, Qt::QueuedConnection);
}

// What an editor command works on.
struct Target {
    Penna::View *view;
    Penna::Document *doc;
    ZazodMainWindow *mainWin;
    ZazodViewManager *viewManager;
    ZazodDocManager *docManager;
    const QString &word;
    const QStringList &args;
    const QRegExp &match; // the command's pattern, matched: its captures are the word's flags
    QString &msg;
};

void write(Target &t)
{
    if (!t.match.cap(1).isEmpty()) {
        t.docManager->saveAll();
        t.msg = i18n("All documents written to disk");
    } else if (t.doc) {
        t.doc->documentSave();
        t.msg = i18n("Document written to disk");
    }
}

void quit(Target &t)
{
    const bool save = !t.match.cap(1).isEmpty();
    const bool allDocuments = !t.match.cap(2).isEmpty();
    const bool doNotSave = !t.match.cap(3).isEmpty();
    if (allDocuments) {
        if (save) {
            t.docManager->saveAll();
        }
        if (doNotSave) {
            const QList<Penna::Document *> docs = t.docManager->documentList();
            for (Penna::Document *d : docs) {
                if (d->isModified()) {
                    d->setModified(false);
                }
            }
        }
        later(t.mainWin, "slotFileQuit");
        return;
    }
    if (t.doc && save && t.doc->isModified()) {
        t.doc->documentSave();
    }
    if (t.doc && doNotSave) {
        t.doc->setModified(false);
    }
    if (t.viewManager->count() < 2) {
        later(t.mainWin, t.docManager->documents() < 2 ? "slotFileQuit" : "slotFileClose");
    } else {
        later(t.viewManager, "slotCloseCurrentViewSpace");
    }
}

void exitApp(Target &t)
{
    if (!t.match.cap(1).isEmpty()) {
        t.docManager->saveAll();
        later(t.mainWin, "slotFileQuit");
        return;
    }
    if (t.doc && t.doc->isModified()) {
        t.doc->documentSave();
    }
    later(t.mainWin, t.docManager->documents() < 2 ? "slotFileQuit" : "slotFileClose");
}

// One command family: the words it registers with the command line
// (separated by spaces, each matched by the pattern), the pattern a typed
// word must match (its captures are the flags its handler reads), the
// handler (null: editing another file) and its help text. The patterns match
// no word in common, so the order of the table is the order the words
// register in.
struct AppCommand {
    const char *words;
    const char *pattern;
    void (*run)(Target &target);
    const char *help;
};

const AppCommand appCommands[] = {
    {"q qa qall q! qa! qall! wq wqa", "(w)?q(a|all)?(!)?", quit,
     "<p><b>q/qa/wq/wqa &mdash; [write and] quit</b></p>"
     "<p>Usage: <tt><b>[w]q[a]</b></tt></p>"
     "<p>Quits the application. If <tt>w</tt> is prepended, it also writes"
     " the document(s) to disk. This command "
     "can be called in several ways:<br />"
     " <tt>q</tt> &mdash; closes the current view.<br />"
     " <tt>qa</tt> &mdash; closes all views, effectively quitting the application.<br />"
     " <tt>wq</tt> &mdash; writes the current document to disk and closes its view.<br />"
     " <tt>wqa</tt> &mdash; writes all documents to disk and quits.</p>"
     "<p>In all cases, if the view being closed is the last view, the application quits. "
     "If no file name is associated with the document and it should be written to disk, "
     "a file dialog will be shown.</p>"},
    // "w" is the editor component's own command, which shows the same help:
    // a word taken twice would keep the whole object out of the registry, so
    // only "wa" registers, while "w" still matches for help.
    {"wa", "w(a)?", write, ZazodCommands::writeCommandHelp},
    {"x xa", "x(a)?", exitApp,
     "<p><b>x/xa &mdash; write and quit</b></p>"
     "<p>Usage: <tt><b>x[a]</b></tt></p>"
     "<p>Saves document(s) and quits (e<b>x</b>its). This command "
     "can be called in two ways:<br />"
     " <tt>x</tt> &mdash; closes the current view.<br />"
     " <tt>xa</tt> &mdash; closes all views, effectively quitting the application.</p>"
     "<p>In all cases, if the view being closed is the last view, the application quits. "
     "If no file name is associated with the document and it should be written to disk, "
     "a file dialog will be shown.</p>"
     "<p>Unlike the 'w' commands, this command only writes the document if it is modified."
     "</p>"},
    {"new vnew", "(v)?new",
     [](Target &t) {
         t.viewManager->splitViewSpace(nullptr, t.match.cap(1).isEmpty() ? Qt::Vertical : Qt::Horizontal);
         t.viewManager->slotDocumentNew();
     },
     "<p><b>[v]new &mdash; split view and create new document</b></p>"
     "<p>Usage: <tt><b>[v]new</b></tt></p>"
     "<p>Splits the current view and opens a new document in the new view."
     " This command can be called in two ways:<br />"
     " <tt>new</tt> &mdash; splits the view horizontally and opens a new document.<br />"
     " <tt>vnew</tt> &mdash; splits the view vertically and opens a new document.<br />"
     "</p>"},
    {"e edit tabe tabedit tabnew", "e(dit)?|tabe(dit)?|tabnew", nullptr,
     "<p><b>e[dit] &mdash; reload current document</b></p>"
     "<p>Usage: <tt><b>e[dit]</b></tt></p>"
     "<p>Starts <b>e</b>diting the current document again. This is useful to re-edit"
     " the current file, when it has been changed by another program.</p>"},
    {"enew", "enew", [](Target &t) { t.viewManager->slotDocumentNew(); }, nullptr},
    {"sp split", "sp(lit)?", [](Target &t) { t.viewManager->splitViewSpace(nullptr, Qt::Vertical); },
     "<p><b>sp,split&mdash; Split horizontally the current view into two</b></p>"
     "<p>Usage: <tt><b>sp[lit]</b></tt></p>"
     "<p>The result is two views on the same document.</p>"},
    {"vs vsplit", "vs(plit)?", [](Target &t) { t.viewManager->splitViewSpace(nullptr, Qt::Horizontal); },
     "<p><b>vs,vsplit&mdash; Split vertically the current view into two</b></p>"
     "<p>Usage: <tt><b>vs[plit]</b></tt></p>"
     "<p>The result is two views on the same document.</p>"},
    {"only", "on(ly)?", [](Target &t) { t.viewManager->slotCloseOtherViews(); }, nullptr},
    {"bd bdelete tabc tabclose", "bd(elete)?|tabc(lose)?", [](Target &t) { later(t.mainWin, "slotFileClose"); },
     nullptr},
};

constexpr int appCommandCount = int(sizeof(appCommands) / sizeof(appCommands[0]));

// The patterns of the table, in its order, made once.
const QVector<QRegExp> &appCommandPatterns()
{
    static const QVector<QRegExp> patterns = [] {
        QVector<QRegExp> list;
        for (const AppCommand &command : appCommands)
            list << QRegExp(QString::fromLatin1(command.pattern));
        return list;
    }();
    return patterns;
}

// The index of the first family whose pattern the whole word matches, with
// the matched pattern in match; -1 when none does.
int findAppCommand(const QString &word, QRegExp &match)
{
    const QVector<QRegExp> &patterns = appCommandPatterns();
    for (int i = 0; i < appCommandCount; ++i) {
        match = patterns.at(i);
        if (match.exactMatch(word))
            return i;
    }
    return -1;
}
}

ZazodAppCommands::ZazodAppCommands()
{
    if (Penna::CommandInterface *iface = commandInterface()) {
        iface->registerCommand(this);
    }
}

ZazodAppCommands::~ZazodAppCommands()
{
    if (Penna::CommandInterface *iface = commandInterface()) {
        iface->unregisterCommand(this);
    }
    if (m_instance == this) {
        m_instance = nullptr;
    }
}

const QStringList &ZazodAppCommands::cmds()
{
    static const QStringList words = [] {
        QStringList list;
        for (const AppCommand &command : appCommands)
            list << QString::fromLatin1(command.words).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return list;
    }();
    return words;
}

bool ZazodAppCommands::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    QStringList args = cmd.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (args.isEmpty()) {
        return true;
    }
    const QString command = args.takeFirst();

    ZazodMainWindow *mainWin = ZazodApp::self()->activeMainWindow();
    if (!mainWin) {
        return true;
    }
    QRegExp match;
    const int index = findAppCommand(command, match);
    if (index < 0) {
        return true;
    }
    if (!appCommands[index].run) {
        edit(view, command, args);
        return true;
    }
    Target target{view,
                  view ? view->document() : nullptr,
                  mainWin,
                  mainWin->viewManager(),
                  ZazodDocManager::self(),
                  command,
                  args,
                  match,
                  msg};
    appCommands[index].run(target);
    return true;
}

void ZazodAppCommands::edit(Penna::View *view, const QString &word, const QStringList &args)
{
    ZazodMainWindow *mainWin = ZazodApp::self()->activeMainWindow();
    ZazodViewManager *viewManager = mainWin->viewManager();
    const QString argument = args.join(QLatin1Char(' '));

    if (argument.isEmpty() && word == QLatin1String("tabnew")) {
        // A new tab is a new document, not the current one again.
        viewManager->slotDocumentNew();
        return;
    }
    if (argument.isEmpty() || argument == QLatin1String("!")) {
        if (view) {
            view->document()->documentReload();
        }
        return;
    }

    const VUrl url = resolveEditTarget(argument, mainWin->activeDocumentUrl());
    ZazodDocManager *docManager = ZazodDocManager::self();
    if (Penna::Document *doc = docManager->findDocument(url)) {
        viewManager->activateView(doc);
        return;
    }
    if (!url.isLocalFile() || QFileInfo::exists(url.toLocalFile())) {
        // A remote file the editor opens (and reports when it is missing).
        viewManager->openUrl(url, QString(), true, false, ZazodDocumentInfo());
        return;
    }
    // Only a local file that is not there yet is made, empty.
    Penna::Document *doc = viewManager->openUrl(VUrl(), QString(), true, false, ZazodDocumentInfo());
    if (doc) {
        doc->saveAs(url);
    }
}

VUrl ZazodAppCommands::resolveEditTarget(const QString &argument, const VUrl &base)
{
    static const QRegExp scheme(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*:/.*"));
    if (scheme.exactMatch(argument)) {
        return VUrl(QUrl(argument));
    }

    VUrl folder = base;
    QString dir;
    if (folder.isValid() && !folder.isEmpty()) {
        const QString path = static_cast<const QUrl &>(folder).path();
        dir = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    } else {
        folder = VUrl::fromPath(QDir::currentPath() + QLatin1Char('/'));
        dir = QDir::currentPath() + QLatin1Char('/');
    }
    if (dir.isEmpty()) {
        dir = QStringLiteral("/");
    }

    QString path = argument.startsWith(QLatin1Char('/')) ? argument : dir + argument;
    path = QDir::cleanPath(path);
    // Nothing lies above the root.
    while (path.startsWith(QLatin1String("/..")) && (path.size() == 3 || path.at(3) == QLatin1Char('/'))) {
        path = path.mid(3);
        if (path.isEmpty()) {
            path = QStringLiteral("/");
        }
    }

    QUrl result(folder);
    result.setPath(path, QUrl::DecodedMode);
    return VUrl(result.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment));
}

bool ZazodAppCommands::help(Penna::View *, const QString &cmd, QString &msg)
{
    QRegExp match;
    const int index = findAppCommand(cmd, match);
    if (index < 0 || !appCommands[index].help) {
        return false;
    }
    msg = i18n(appCommands[index].help);
    return true;
}
