#include "orvikappcommands.h"

#include "orvikapp.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"

#include <penna/commandinterface.h>
#include <penna/document.h>
#include <penna/editor.h>
#include <penna/view.h>
#include <vlocalizedstring.h>
#include <vurl.h>

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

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
}

ZazodAppCommands::ZazodAppCommands()
    : re_write(QStringLiteral("w(a)?"))
    , re_close(QStringLiteral("bd(elete)?|tabc(lose)?"))
    , re_quit(QStringLiteral("(w)?q(a|all)?(!)?"))
    , re_exit(QStringLiteral("x(a)?"))
    , re_edit(QStringLiteral("e(dit)?|tabe(dit)?|tabnew"))
    , re_new(QStringLiteral("(v)?new"))
    , re_split(QStringLiteral("sp(lit)?"))
    , re_vsplit(QStringLiteral("vs(plit)?"))
    , re_only(QStringLiteral("on(ly)?"))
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
    // "w" is the editor component's own command: a word taken twice would
    // keep the whole object out of the registry.
    static const QStringList words{
        QStringLiteral("q"),      QStringLiteral("qa"),      QStringLiteral("qall"),   QStringLiteral("q!"),
        QStringLiteral("qa!"),    QStringLiteral("qall!"),   QStringLiteral("wq"),     QStringLiteral("wa"),
        QStringLiteral("wqa"),    QStringLiteral("x"),       QStringLiteral("xa"),     QStringLiteral("new"),
        QStringLiteral("vnew"),   QStringLiteral("e"),       QStringLiteral("edit"),   QStringLiteral("enew"),
        QStringLiteral("sp"),     QStringLiteral("split"),   QStringLiteral("vs"),     QStringLiteral("vsplit"),
        QStringLiteral("only"),   QStringLiteral("tabe"),    QStringLiteral("tabedit"), QStringLiteral("tabnew"),
        QStringLiteral("bd"),     QStringLiteral("bdelete"), QStringLiteral("tabc"),   QStringLiteral("tabclose")};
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
    ZazodViewManager *viewManager = mainWin->viewManager();
    ZazodDocManager *docManager = ZazodDocManager::self();
    Penna::Document *doc = view ? view->document() : nullptr;

    if (re_write.exactMatch(command)) {
        if (!re_write.cap(1).isEmpty()) {
            docManager->saveAll();
            msg = i18n("All documents written to disk");
        } else if (doc) {
            doc->documentSave();
            msg = i18n("Document written to disk");
        }
    } else if (re_close.exactMatch(command)) {
        later(mainWin, "slotFileClose");
    } else if (re_quit.exactMatch(command)) {
        const bool save = !re_quit.cap(1).isEmpty();
        const bool allDocuments = !re_quit.cap(2).isEmpty();
        const bool doNotSave = !re_quit.cap(3).isEmpty();
        if (allDocuments) {
            if (save) {
                docManager->saveAll();
            }
            if (doNotSave) {
                const QList<Penna::Document *> docs = docManager->documentList();
                for (Penna::Document *d : docs) {
                    if (d->isModified()) {
                        d->setModified(false);
                    }
                }
            }
            later(mainWin, "slotFileQuit");
        } else {
            if (doc && save && doc->isModified()) {
                doc->documentSave();
            }
            if (doc && doNotSave) {
                doc->setModified(false);
            }
            if (viewManager->count() < 2) {
                later(mainWin, docManager->documents() < 2 ? "slotFileQuit" : "slotFileClose");
            } else {
                later(viewManager, "slotCloseCurrentViewSpace");
            }
        }
    } else if (re_exit.exactMatch(command)) {
        if (!re_exit.cap(1).isEmpty()) {
            docManager->saveAll();
            later(mainWin, "slotFileQuit");
        } else {
            if (doc && doc->isModified()) {
                doc->documentSave();
            }
            later(mainWin, docManager->documents() < 2 ? "slotFileQuit" : "slotFileClose");
        }
    } else if (re_edit.exactMatch(command)) {
        edit(view, command, args);
    } else if (re_new.exactMatch(command)) {
        viewManager->splitViewSpace(nullptr, re_new.cap(1).isEmpty() ? Qt::Vertical : Qt::Horizontal);
        viewManager->slotDocumentNew();
    } else if (command == QLatin1String("enew")) {
        viewManager->slotDocumentNew();
    } else if (re_split.exactMatch(command)) {
        viewManager->splitViewSpace(nullptr, Qt::Vertical);
    } else if (re_vsplit.exactMatch(command)) {
        viewManager->splitViewSpace(nullptr, Qt::Horizontal);
    } else if (re_only.exactMatch(command)) {
        viewManager->slotCloseOtherViews();
    }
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
    while (path.startsWith(QLatin1String("/.."))
           && (path.size() == 3 || path.at(3) == QLatin1Char('/'))) {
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
    if (re_write.exactMatch(cmd)) {
        msg = i18n("<p><b>w/wa &mdash; write document(s) to disk</b></p>"
                   "<p>Usage: <tt><b>w[a]</b></tt></p>"
                   "<p>Writes the current document(s) to disk. "
                   "It can be called in two ways:<br />"
                   " <tt>w</tt> &mdash; writes the current document to disk<br />"
                   " <tt>wa</tt> &mdash; writes all documents to disk.</p>"
                   "<p>If no file name is associated with the document, "
                   "a file dialog will be shown.</p>");
        return true;
    }
    if (re_quit.exactMatch(cmd)) {
        msg = i18n("<p><b>q/qa/wq/wqa &mdash; [write and] quit</b></p>"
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
                   "a file dialog will be shown.</p>");
        return true;
    }
    if (re_exit.exactMatch(cmd)) {
        msg = i18n("<p><b>x/xa &mdash; write and quit</b></p>"
                   "<p>Usage: <tt><b>x[a]</b></tt></p>"
                   "<p>Saves document(s) and quits (e<b>x</b>its). This command "
                   "can be called in two ways:<br />"
                   " <tt>x</tt> &mdash; closes the current view.<br />"
                   " <tt>xa</tt> &mdash; closes all views, effectively quitting the application.</p>"
                   "<p>In all cases, if the view being closed is the last view, the application quits. "
                   "If no file name is associated with the document and it should be written to disk, "
                   "a file dialog will be shown.</p>"
                   "<p>Unlike the 'w' commands, this command only writes the document if it is modified."
                   "</p>");
        return true;
    }
    if (re_split.exactMatch(cmd)) {
        msg = i18n("<p><b>sp,split&mdash; Split horizontally the current view into two</b></p>"
                   "<p>Usage: <tt><b>sp[lit]</b></tt></p>"
                   "<p>The result is two views on the same document.</p>");
        return true;
    }
    if (re_vsplit.exactMatch(cmd)) {
        msg = i18n("<p><b>vs,vsplit&mdash; Split vertically the current view into two</b></p>"
                   "<p>Usage: <tt><b>vs[plit]</b></tt></p>"
                   "<p>The result is two views on the same document.</p>");
        return true;
    }
    if (re_new.exactMatch(cmd)) {
        msg = i18n("<p><b>[v]new &mdash; split view and create new document</b></p>"
                   "<p>Usage: <tt><b>[v]new</b></tt></p>"
                   "<p>Splits the current view and opens a new document in the new view."
                   " This command can be called in two ways:<br />"
                   " <tt>new</tt> &mdash; splits the view horizontally and opens a new document.<br />"
                   " <tt>vnew</tt> &mdash; splits the view vertically and opens a new document.<br />"
                   "</p>");
        return true;
    }
    if (re_edit.exactMatch(cmd)) {
        msg = i18n("<p><b>e[dit] &mdash; reload current document</b></p>"
                   "<p>Usage: <tt><b>e[dit]</b></tt></p>"
                   "<p>Starts <b>e</b>diting the current document again. This is useful to re-edit"
                   " the current file, when it has been changed by another program.</p>");
        return true;
    }
    return false;
}
