/*
 * Runs a text document for its views: it builds the helper objects, keeps the views, the name and
 * the line marks, and carries out the edit primitives. A primitive checks its arguments, opens a
 * transaction with editStart, records the change for undo, applies it to the buffer, moves marks
 * when lines shift, announces the text change and closes with editEnd. Transactions nest by a
 * counter, and just the outermost pair reaches the undo manager, the buffer and the views. Marks
 * sit in a hash keyed by line and also carry their line, so key and field must change together.
 */
#include "orvikdocument.h"
#include "orvikdocument_p.h"

#include "orvikautoindent.h"
#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikpartpluginmanager.h"
#include "orvikhlmanager.h"
#include "orvikmodemanager.h"
#include "orvikmodifiedundo.h"
#include "orvikonthefly.h"
#include "orvikprinter.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikswapfile.h"
#include "orviktextbuffer.h"
#include "orviktextcursor.h"
#include "orviktextrange.h"
#include "orvikundomanager.h"
#include "orvikview.h"

#include <vdirwatch.h>
#include <vlocalizedstring.h>

#include <penna/editor.h>
#include <penna/message.h>

#include <QApplication>
#include <QColor>
#include <QDBusConnection>
#include <QMetaMethod>
#include <QPixmap>

namespace
{
// Numbers the session-bus paths; never decreases, so no path is reused.
int s_dbusObjectCounter = 0;

// The file name shown for a URL: line breaks become spaces.
QString cleanedFileName(const QString &fileName)
{
    QString name = fileName;
    // The pair goes first: "a\r\nb" becomes "a b", while replacing the single characters first
    // would leave two spaces.
    name.replace(QLatin1String("\r\n"), QLatin1String(" "));
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name;
}

QString urlFileName(const VUrl &url)
{
    // A URL that ends in a slash still yields its last component instead of an empty name.
    return url.fileName(VUrl::IgnoreTrailingSlash);
}

// Whether a primitive may run with these arguments.
bool checkArguments(const ZazodDocument *document, int line, int col, int len)
{
    // Tests the lower bounds and the read-write state; whether the line exists is left to the
    // caller, which gets a null line for one past the end.
    return line >= 0 && col >= 0 && len >= 0 && document->isReadWrite();
}
}

ZazodBrowserExtension::ZazodBrowserExtension(ZazodDocument *document)
    : Plexa::BrowserExtension(document)
    , m_doc(document)
{
    setObjectName(QStringLiteral("orvikpartbrowserextension"));
    emit enableAction("print", true);
}

void ZazodBrowserExtension::print()
{
    m_doc->printDialog();
}

// Helpers are built in dependency order: undo manager, buffer and indenter exist before the
// settings object, and the first view comes after the settings, the highlighting and the document
// name. Plugins are told last, so that they meet a document with its connections in place.
ZazodDocument::ZazodDocument(bool singleViewMode, bool browserView, bool readOnly, QWidget *parentWidget,
                             QObject *parent)
    : Penna::Document(parent)
    , d(new ZazodDocumentPrivate(this, singleViewMode, browserView, readOnly))
{
    qRegisterMetaType<Penna::Mark>();
    qRegisterMetaType<Penna::MarkInterface::MarkChangeAction>();

    d->m_undoManager = new ZazodUndoManager(this);
    d->m_buffer = new ZazodBuffer(this);
    d->m_indenter = new ZazodAutoIndent(this);

    // The settings come after the user-choice flags and the name.
    d->m_config = new ZazodDocumentConfig(this);

    setProgressInfo(false);

    // The session bus: one path per document object, never reused.
    ++s_dbusObjectCounter;
    // The counter is raised before it is used, so the first document gets the path ending in 1.
    d->m_dbusObjectPath = QStringLiteral("/Zazod/Document/%1").arg(s_dbusObjectCounter);
    QDBusConnection::sessionBus().registerObject(
        d->m_dbusObjectPath, this, QDBusConnection::ExportAdaptors | QDBusConnection::ExportScriptableSlots);

    ZazodGlobal::self()->registerDocument(this);

    // The "None" highlighting until a mode is chosen.
    d->m_buffer->setHighlight(0);

    d->m_swapfile = new Zazod::SwapFile(this);
    d->m_extension = new ZazodBrowserExtension(this);

    // Changes of the file on disk, noticed by the watcher all documents share.
    VDirWatch *watcher = ZazodGlobal::self()->dirWatch();
    connect(watcher, &VDirWatch::dirty, this, &ZazodDocument::slotModOnHdDirty);
    connect(watcher, &VDirWatch::created, this, &ZazodDocument::slotModOnHdCreated);
    connect(watcher, &VDirWatch::deleted, this, &ZazodDocument::slotModOnHdDeleted);

    // The indenter was created before the settings object, so it picks up the settings here.
    d->m_indenter->updateConfig();

    connect(d->m_buffer, &ZazodBuffer::tagLines, this, &ZazodDocument::tagLines);
    connect(ZazodGlobal::self()->hlManager(), &ZazodHlManager::changed, this, &ZazodDocument::internalHlChanged);
    connect(this, &Plexa::ReadOnlyPart::started, this, &ZazodDocument::slotStarted);
    connect(this, &Plexa::ReadOnlyPart::completed, this, &ZazodDocument::slotCompleted);
    connect(this, &Plexa::ReadOnlyPart::canceled, this, &ZazodDocument::slotCanceled);

    // The document is registered by now, but the search for equal names skips the document itself,
    // so it does not count as its own namesake.
    updateDocName();

    if (d->m_bSingleViewMode && parentWidget) {
        Penna::View *view = createView(parentWidget);
        insertChildClient(view);
        view->show();
        setWidget(view);
    }

    // Undo and redo both count as exclusive edits: a receiver of exclusiveEditStart and
    // exclusiveEditEnd cannot tell from them which of the two ran.
    connect(d->m_undoManager, &ZazodUndoManager::undoChanged, this, &ZazodDocument::undoChanged);
    connect(d->m_undoManager, &ZazodUndoManager::undoStart, this, &Penna::Document::exclusiveEditStart);
    connect(d->m_undoManager, &ZazodUndoManager::undoEnd, this, &Penna::Document::exclusiveEditEnd);
    connect(d->m_undoManager, &ZazodUndoManager::redoStart, this, &Penna::Document::exclusiveEditStart);
    connect(d->m_undoManager, &ZazodUndoManager::redoEnd, this, &Penna::Document::exclusiveEditEnd);

    connect(this, &Plexa::ReadWritePart::sigQueryClose, this, &ZazodDocument::slotQueryClose_save);

    onTheFlySpellCheckingEnabled(d->m_config->onTheFlySpellCheck());

    if (ZazodPartPluginManager *plugins = ZazodPartPluginManager::self())
        plugins->addDocument(this);
}

// The order matters. Receivers of the first signal can still reach the text and the views, the
// spell checker goes before the dictionary ranges are cleared, and the views go while the buffer
// and the settings they draw from still exist. Marks are deleted here because the hash holds plain
// pointers.
ZazodDocument::~ZazodDocument()
{
    emit aboutToDeleteMovingInterfaceContent(this);

    delete d->dictionaries.m_onTheFlyChecker;
    d->dictionaries.m_onTheFlyChecker = nullptr;

    clearDictionaryRanges();

    emit aboutToClose(this);

    deactivateDirWatch();

    // The views go before the document's own objects, first to last.
    setAutoDeleteWidget(false);
    // In single view mode the part's widget is itself one of the views deleted below, so automatic
    // deletion is switched off in both directions before the loop.
    setAutoDeletePart(false);
    while (!d->m_views.isEmpty()) {
        // The view leaves m_views before it is deleted, so code that runs during its destruction
        // does not find it there. Its pennaView pointer has to be fetched while the view is alive.
        ZazodView *view = d->m_views.takeFirst();
        d->m_textEditViews.removeAll(view->pennaView());
        delete view;
    }
    d->m_textEditViews.clear();
    d->m_activeView = nullptr;

    if (ZazodPartPluginManager *plugins = ZazodPartPluginManager::self())
        plugins->removeDocument(this);

    qDeleteAll(d->marks.m_marks);
    d->marks.m_marks.clear();

    delete d->m_config;
    d->m_config = nullptr;

    ZazodGlobal::self()->deregisterDocument(this);
}

// ---------------------------------------------------------------- part

QWidget *ZazodDocument::widget()
{
    if (!d->m_bSingleViewMode)
        return nullptr;
    if (Plexa::ReadWritePart::widget())
        return Plexa::ReadWritePart::widget();

    Penna::View *view = createView(nullptr);
    insertChildClient(view);
    setWidget(view);
    return view;
}

Penna::Editor *ZazodDocument::editor()
{
    return qobject_cast<Penna::Editor *>(ZazodGlobal::self());
}

// ---------------------------------------------------------------- state

const QList<Penna::View *> &ZazodDocument::views() const
{
    // Holds the same views in the same order as zazodViews(), as the public view type; addView and
    // removeView keep the two lists in step.
    return d->m_textEditViews;
}

const QString &ZazodDocument::documentName() const
{
    return d->m_docName;
}

const QList<ZazodView *> &ZazodDocument::zazodViews() const
{
    return d->m_views;
}

bool ZazodDocument::ownedView(ZazodView *view) const
{
    return d->m_views.contains(view);
}

ZazodView *ZazodDocument::activeZazodView() const
{
    return d->m_activeView;
}

int ZazodDocument::documentNameNumber() const
{
    return d->m_docNameNumber;
}

ZazodDocumentConfig *ZazodDocument::config() const
{
    return d->m_config;
}

bool ZazodDocument::isSingleViewMode() const
{
    return d->m_bSingleViewMode;
}

bool ZazodDocument::isBrowserView() const
{
    return d->m_bBrowserView;
}

bool ZazodDocument::isReadOnlyRequested() const
{
    return d->m_bReadOnly;
}

QString ZazodDocument::dbusObjectPath() const
{
    return d->m_dbusObjectPath;
}

ZazodBuffer &ZazodDocument::buffer() const
{
    return *d->m_buffer;
}

bool ZazodDocument::isEditRunning() const
{
    return d->m_editIsRunning;
}

int ZazodDocument::editSessionNumber() const
{
    // This is the nesting depth of open transactions, not an identifier: 0 means none is open, 1
    // means the outermost one is.
    return d->m_editSessionNumber;
}

ZazodUndoManager *ZazodDocument::undoManager() const
{
    return d->m_undoManager;
}

ZazodAutoIndent *ZazodDocument::autoIndent() const
{
    return d->m_indenter;
}

Zazod::SwapFile *ZazodDocument::swapFile() const
{
    return d->m_swapfile;
}

ZazodBrowserExtension *ZazodDocument::zazodBrowserExtension() const
{
    return d->m_extension;
}

const QHash<int, Penna::Mark *> &ZazodDocument::marks()
{
    // The hash is keyed by line number and owns its marks; a caller that keeps a pointer loses it
    // as soon as the mark is cleared or merged.
    return d->marks.m_marks;
}

const QHash<int, Penna::Mark *> &ZazodDocument::marks() const
{
    return d->marks.m_marks;
}

Penna::AnnotationModel *ZazodDocument::annotationModel() const
{
    return d->m_annotationModel;
}

const QMap<QString, QString> &ZazodDocument::storedVariables() const
{
    return d->variables.m_storedVariables;
}

ZazodOnTheFlyChecker *ZazodDocument::onTheFlyChecker() const
{
    return d->dictionaries.m_onTheFlyChecker;
}

bool ZazodDocument::isOnTheFlySpellCheckingEnabled() const
{
    return d->dictionaries.m_onTheFlySpellChecking;
}

ZazodDocument::DictionaryRangeList ZazodDocument::dictionaryRanges() const
{
    return d->dictionaries.m_dictionaryRanges;
}

QString ZazodDocument::defaultDictionary() const
{
    return d->dictionaries.m_defaultDictionary;
}

bool ZazodDocument::isModifiedOnDiskWarning() const
{
    return d->diskState.m_modOnHdWarning;
}

const QString &ZazodDocument::dirWatchPath() const
{
    return d->diskState.m_dirWatchFile;
}

bool ZazodDocument::isModifiedOnDisk() const
{
    return d->diskState.m_modOnHd;
}

Penna::ModificationInterface::ModifiedOnDiskReason ZazodDocument::modifiedOnDiskReason() const
{
    return d->diskState.m_modOnHdReason;
}

ZazodDocument::FileOperation ZazodDocument::fileOperationState() const
{
    return d->m_documentState;
}

bool ZazodDocument::isReloading() const
{
    return d->m_reloading;
}

void ZazodDocument::setReadWriteStateBeforeLoading(bool readWrite)
{
    d->m_readWriteStateBeforeLoading = readWrite;
}

void ZazodDocument::setUserSetEncodingForNextReload()
{
    d->m_userSetEncodingForNextReload = true;
}

bool ZazodDocument::userSetEncodingForNextReload() const
{
    return d->m_userSetEncodingForNextReload;
}

bool ZazodDocument::fileTypeSetByUser() const
{
    return d->m_fileTypeSetByUser;
}

void ZazodDocument::setIndentationModeChosenByUser()
{
    d->m_indentationModeChosenByUser = true;
}

bool ZazodDocument::indentationModeChosenByUser() const
{
    return d->m_indentationModeChosenByUser;
}

// ---------------------------------------------------------------- views

Penna::View *ZazodDocument::createView(QWidget *parent)
{
    // The view is not put into the view lists here; that is the work of addView.
    auto *view = new ZazodView(this, parent);
    // While the warning about a change on disk is due, a view made in the meantime has to raise it
    // too when it gets the focus.
    if (d->diskState.m_modOnHdWarning)
        connect(view, &Penna::View::focusIn, this, [this](Penna::View *v) { slotModifiedOnDisk(v); });
    emit viewCreated(this, view);

    // Messages for every view reach the new one too.
    for (Penna::Message *message : qAsConst(d->messages.m_messageOrder)) {
        // A message bound to a certain view is skipped, since it was never meant for this one.
        if (!message->view())
            view->postMessage(message, d->messages.m_messageHash.value(message));
    }
    return view;
}

Penna::View *ZazodDocument::activeView() const
{
    return d->m_activeView;
}

// Takes the view into both lists and makes it the active one. A null view or one already listed is
// ignored, so calling this twice does not make a view draw or get told things twice.
void ZazodDocument::addView(ZazodView *view)
{
    if (!view || d->m_views.contains(view))
        return;
    d->m_views.append(view);
    d->m_textEditViews.append(view->pennaView());

    // The file type's and the document's own view variables reach the new view.
    if (!d->m_fileType.isEmpty())
        readVariableLine(ZazodGlobal::self()->modeManager()->fileType(d->m_fileType).variables, true);
    readVariables(true);

    d->m_activeView = view;
}

// Forgets the view without deleting it. If it was the active one, no other view takes its place,
// so activeView() may be null while views remain.
void ZazodDocument::removeView(ZazodView *view)
{
    if (!view)
        return;
    if (d->m_activeView == view)
        d->m_activeView = nullptr;
    d->m_views.removeAll(view);
    d->m_textEditViews.removeAll(view->pennaView());
}

void ZazodDocument::setActiveView(ZazodView *view)
{
    d->m_activeView = view;
}

void ZazodDocument::tagLines(int start, int end)
{
    for (ZazodView *view : qAsConst(d->m_views))
        view->tagLines(start, end, true);
}

void ZazodDocument::repaintViews(bool paintOnlyDirty)
{
    for (ZazodView *view : qAsConst(d->m_views))
        view->repaintText(paintOnlyDirty);
}

// Looks for a parent in order of closeness: the part's own widget, the active view, then whichever
// window of the application is active. The result can be null when there is none of these.
QWidget *ZazodDocument::dialogParent()
{
    if (QWidget *w = Plexa::ReadWritePart::widget())
        return w;
    if (d->m_activeView)
        return d->m_activeView;
    return QApplication::activeWindow();
}

// ---------------------------------------------------------------- switches

void ZazodDocument::setReadWrite(bool readWrite)
{
    if (isReadWrite() == readWrite)
        return;
    Plexa::ReadWritePart::setReadWrite(readWrite);
    // What the load said about the document being read-only no longer holds.
    if (readWrite) {
        // The member is emptied before the first delete, so anything that runs during a message's
        // destruction sees a finished list. A message already gone reads as null through its
        // QPointer, and deleting null does nothing.
        const QList<QPointer<Penna::Message>> stale = d->m_readOnlyMessages;
        d->m_readOnlyMessages.clear();
        for (const QPointer<Penna::Message> &message : stale)
            delete message.data();
    }
    for (ZazodView *view : qAsConst(d->m_views)) {
        view->slotUpdateUndo();
        view->slotReadWriteChanged();
    }
    emit readWriteChanged(this);
}

// Views and listeners are told just when the flag really changes. The undo manager is told in
// either case, because its own record of the saved state has to follow even when the flag already
// had this value.
void ZazodDocument::setModified(bool modified)
{
    if (isModified() != modified) {
        Plexa::ReadWritePart::setModified(modified);
        // The flag is read back because the base class decides whether to take the new value; if
        // it did not, nothing is announced.
        if (isModified() == modified) {
            for (ZazodView *view : qAsConst(d->m_views))
                view->slotUpdateUndo();
            emit modifiedChanged(this);
        }
    }
    d->m_undoManager->setModified(modified);
}

// ---------------------------------------------------------------- names

void ZazodDocument::updateDocName()
{
    const QString fileName = urlFileName(url());
    const QString cleaned = cleanedFileName(fileName);

    // A name already made from this file name is kept with its number, even when the documents it
    // was told apart from are gone. An empty URL does not take this way out, so an untitled
    // document is numbered anew on each call.
    if (!url().isEmpty() && (d->m_docName == cleaned || d->m_docName.startsWith(cleaned + QLatin1String(" (")))) {
        return;
    }

    int count = -1;
    for (ZazodDocument *doc : ZazodGlobal::self()->zazodDocuments()) {
        // Looks for the highest number in use, not for a gap: with numbers 0 and 2 taken, count
        // ends at 2 and this document gets 3, shown as "(4)". With no namesake count stays -1 and
        // the number is 0.
        if (doc != this && urlFileName(doc->url()) == fileName && doc->d->m_docNameNumber > count)
            count = doc->d->m_docNameNumber;
    }
    d->m_docNameNumber = count + 1;

    const QString oldName = d->m_docName;
    d->m_docName = cleaned;
    if (d->m_docName.isEmpty())
        d->m_docName = i18n("Untitled");
    if (d->m_docNameNumber > 0)
        d->m_docName = QStringLiteral("%1 (%2)").arg(d->m_docName).arg(d->m_docNameNumber + 1);

    if (oldName != d->m_docName)
        emit documentNameChanged(this);
}

// ---------------------------------------------------------------- text access

int ZazodDocument::lines() const
{
    return d->m_buffer->lines();
}

QString ZazodDocument::line(int line) const
{
    Zazod::TextLine l = plainZazodTextLine(line);
    return l ? l->text() : QString();
}

int ZazodDocument::lineLength(int line) const
{
    Zazod::TextLine l = plainZazodTextLine(line);
    // The value -1 tells a line that does not exist from an empty one, whose length is 0.
    return l ? l->length() : -1;
}

QString ZazodDocument::text() const
{
    return d->m_buffer->text();
}

// Brings the highlighting up to this line before handing it out, which is why it is not const.
// Code that needs just the text should take plainZazodTextLine, which does no such work.
Zazod::TextLine ZazodDocument::zazodTextLine(int line)
{
    d->m_buffer->ensureHighlighted(line);
    return plainZazodTextLine(line);
}

Zazod::TextLine ZazodDocument::plainZazodTextLine(int line) const
{
    // Out of range gives a null line, which callers test before they use it.
    if (line < 0 || line >= d->m_buffer->lines())
        return Zazod::TextLine();
    return d->m_buffer->line(line);
}

bool ZazodDocument::startEditing()
{
    editStart();
    return true;
}

bool ZazodDocument::endEditing()
{
    editEnd();
    return true;
}

// ---------------------------------------------------------------- transactions

void ZazodDocument::editStart()
{
    if (d->m_editSessionNumber++ > 0)
        return;

    d->m_editIsRunning = true;
    d->m_undoManager->editStart();
    for (ZazodView *view : qAsConst(d->m_views))
        view->editStart();
    d->m_buffer->editStart();
}

// Closes one level. The outermost call wraps long lines if that is set, then ends the buffer's and
// the undo manager's transaction, updates the views and finally reports the change. A call with
// nothing open is ignored, so the count does not fall below 0.
void ZazodDocument::editEnd()
{
    if (d->m_editSessionNumber == 0)
        return;

    // Static word wrap of what the outermost transaction changed, inside it
    // and so inside its undo step; never while undo, redo or an input
    // method run (the undo manager is inactive then), nor while an operation
    // holds it off.
    if (d->m_buffer->editingChangedBuffer() && d->m_editSessionNumber == 1 && d->m_undoManager->isActive()
        && d->m_config->wordWrap() && !d->m_wordWrapSuppressed) {
        // The count is still 1 here. The edits made by wrapping nest to 2 and come back to 1
        // inside their own editEnd, which sees 2 and therefore does not start wrapping again.
        wrapText(d->m_buffer->editingMinimalLineChanged(), d->m_buffer->editingMaximalLineChanged());
    }

    if (--d->m_editSessionNumber > 0)
        return;

    d->m_buffer->editEnd();
    d->m_undoManager->editEnd();

    // The buffer's line range and change flags are read after its editEnd; they describe the
    // transaction just closed until the next one starts.
    const bool linesChanged = d->m_buffer->editingChangedNumberOfLines();
    for (ZazodView *view : qAsConst(d->m_views))
        view->editEnd(d->m_buffer->editingMinimalLineChanged(), d->m_buffer->editingMaximalLineChanged(), linesChanged);

    // A transaction that changed no text still had to reach the views above, to match their
    // editStart, but it neither marks the document modified nor emits textChanged.
    if (!d->m_buffer->editingChangedBuffer()) {
        d->m_editIsRunning = false;
        return;
    }

    setModified(true);
    // Receivers still see isEditRunning() as true while the count is already 0, so an edit made by
    // a receiver opens a transaction, and an undo step, of its own.
    emit textChanged(this);
    d->m_editIsRunning = false;
}

// Remembers the present nesting depth so that popEditState can return to it, whatever was opened
// or closed in between; the calls stack.
void ZazodDocument::pushEditState()
{
    d->m_editStateStack.push(d->m_editSessionNumber);
}

void ZazodDocument::popEditState()
{
    if (d->m_editStateStack.isEmpty())
        return;

    // The difference says which way to go: 2 saved and 3 open gives -1 and one editEnd, while 2
    // saved and 0 open gives 2 and two calls of editStart. Just one of the loops runs. With
    // nothing saved the call does nothing.
    const int count = d->m_editStateStack.pop() - d->m_editSessionNumber;
    for (int i = count; i < 0; ++i)
        editEnd();
    for (int i = 0; i < count; ++i)
        editStart();
}

void ZazodDocument::setUndoMergeAllEdits(bool merge)
{
    // Switching merging on again is ignored, so no new safe point is set inside a run of edits
    // that is already being merged. Switching it off is not filtered.
    if (merge && d->m_isInUndoMergeAllEdits)
        return;
    d->m_undoManager->undoSafePoint();
    d->m_undoManager->setAllowComplexMerge(merge);
    d->m_isInUndoMergeAllEdits = merge;
}

void ZazodDocument::inputMethodStart()
{
    d->m_undoManager->inputMethodStart();
}

void ZazodDocument::inputMethodEnd()
{
    d->m_undoManager->inputMethodEnd();
}

// ---------------------------------------------------------------- primitives

const Zazod::TextLineData *ZazodDocumentPrivate::editedLine(int line)
{
    if (!m_highlightAheadSuppressed)
        m_buffer->ensureHighlighted(line);
    if (line < 0 || line >= m_buffer->lines())
        return nullptr;
    return m_buffer->lineData(line);
}

// Notes which text signals have ever had a receiver, so that the primitives can skip building and
// emitting the others. A further signal guarded by such a bit has to be added here, or its
// receivers would hear nothing.
void ZazodDocument::connectNotify(const QMetaMethod &signal)
{
    static const QMetaMethod inserted = QMetaMethod::fromSignal(
        qOverload<Penna::Document *, const Penna::Range &>(&Penna::Document::textInserted));
    static const QMetaMethod removed = QMetaMethod::fromSignal(
        qOverload<Penna::Document *, const Penna::Range &>(&Penna::Document::textRemoved));
    // The two forms of textRemoved are separate signals with separate bits, because the one that
    // carries the text is the dearer one for large removals.
    static const QMetaMethod removedWithText = QMetaMethod::fromSignal(
        qOverload<Penna::Document *, const Penna::Range &, const QString &>(&Penna::Document::textRemoved));
    if (signal == inserted)
        d->m_connectedTextSignals |= ZazodDocumentPrivate::TextInsertedSignal;
    else if (signal == removed)
        d->m_connectedTextSignals |= ZazodDocumentPrivate::TextRemovedSignal;
    else if (signal == removedWithText)
        d->m_connectedTextSignals |= ZazodDocumentPrivate::TextRemovedWithTextSignal;
    Penna::Document::connectNotify(signal);
}

void ZazodDocumentPrivate::announceTextRemoved(const Penna::Range &range, const QString &oldText)
{
    if (m_connectedTextSignals & TextRemovedSignal)
        emit q->textRemoved(q, range);
    if (m_connectedTextSignals & TextRemovedWithTextSignal)
        emit q->textRemoved(q, range, oldText);
}

// Inserts within one line; a column past the end is allowed and filled up with spaces. Inserting
// nothing succeeds without opening a transaction, so it leaves no undo step.
bool ZazodDocument::editInsertText(int line, int col, const QString &s)
{
    if (!checkArguments(this, line, col, 0))
        return false;
    const Zazod::TextLineData *l = d->editedLine(line);
    if (!l)
        return false;
    if (s.isEmpty())
        return true;

    editStart();

    QString s2 = s;
    const int length = l->length();
    if (col > length) {
        // A line of length 4 and "x" at column 7 become "   x" put in at column 4. Undo and the
        // signal get the padded text as well, so undoing also takes the spaces away.
        s2 = QString(col - length, QLatin1Char(' ')) + s;
        col = length;
    }

    d->m_undoManager->slotTextInserted(line, col, s2);
    d->m_buffer->insertText(Penna::Cursor(line, col), s2);
    if (d->m_connectedTextSignals & ZazodDocumentPrivate::TextInsertedSignal)
        emit textInserted(this, Penna::Range(line, col, line, col + s2.length()));

    editEnd();
    return true;
}

// Removes within one line and never reaches into the next; the length is cut at the line end.
// Length 0 succeeds at any column, while a column at or past the end with a real length fails.
bool ZazodDocument::editRemoveText(int line, int col, int len)
{
    if (!checkArguments(this, line, col, len))
        return false;
    const Zazod::TextLineData *l = d->editedLine(line);
    if (!l)
        return false;
    if (len == 0)
        return true;
    if (col >= l->length())
        return false;

    editStart();

    // On a line of 10 characters, column 8 with length 5 removes the last 2. The old text is
    // copied now, since l points at the data that removeText is about to change.
    len = qMin(len, l->length() - col);
    const QString oldText = l->mid(col, len);

    d->m_undoManager->slotTextRemoved(line, col, oldText);
    d->m_buffer->removeText(Penna::Range(Penna::Cursor(line, col), Penna::Cursor(line, col + len)));

    d->announceTextRemoved(Penna::Range(line, col, line, col + len), oldText);

    editEnd();
    return true;
}

// Records and sets the flag that says a line break came from automatic wrapping. The flag is set
// on the line itself and not through a buffer call.
bool ZazodDocument::editMarkLineAutoWrapped(int line, bool autowrapped)
{
    if (!checkArguments(this, line, 0, 0))
        return false;
    Zazod::TextLine l = zazodTextLine(line);
    if (!l)
        return false;

    editStart();
    d->m_undoManager->slotMarkLineAutoWrapped(line, autowrapped);
    l->setAutoWrapped(autowrapped);
    editEnd();
    return true;
}

// Splits a line at col. The rest becomes a line of its own when newLine is set or no line follows;
// otherwise it is put in front of the next line and the line count stays. newLineAdded may be
// null.
bool ZazodDocument::editWrapLine(int line, int col, bool newLine, bool *newLineAdded)
{
    if (!checkArguments(this, line, col, 0))
        return false;
    const Zazod::TextLineData *l = d->editedLine(line);
    if (!l)
        return false;
    // A split past the line end is a split at the end.
    col = qMin(col, l->length());

    editStart();

    // Fetched before the split, because afterwards line + 1 would be the new line. Null means the
    // split is at the last line and has to add one.
    const Zazod::TextLineData *nextLine = d->editedLine(line + 1);
    const int length = l->length();
    d->m_undoManager->slotLineWrapped(line, col, length - col, (!nextLine || newLine));

    if (!nextLine || newLine) {
        d->m_buffer->wrapLine(Penna::Cursor(line, col));

        // Marks below the line, and the line's own mark when the whole text
        // moves down, move one line down.
        QList<Penna::Mark *> moved;
        for (auto it = d->marks.m_marks.begin(); it != d->marks.m_marks.end();) {
            Penna::Mark *mark = it.value();
            // A split at column 0 leaves an empty line above and moves the whole text down, so the
            // mark on the line follows its text.
            if (mark->line > line || (col == 0 && mark->line == line)) {
                moved.append(mark);
                it = d->marks.m_marks.erase(it);
            } else {
                ++it;
            }
        }
        // The marks are put back after all of them were taken out; raising them one by one in the
        // hash could overwrite the mark of a line not moved yet.
        for (Penna::Mark *mark : qAsConst(moved)) {
            mark->line++;
            d->marks.m_marks.insert(mark->line, mark);
        }
        if (!moved.isEmpty())
            emit marksChanged(this);

        if (newLineAdded)
            *newLineAdded = true;
    } else {
        d->m_buffer->wrapLine(Penna::Cursor(line, col));
        // With "abcd" split at 2 above "ef", the wrap gives "ab", "cd", "ef", and joining line + 2
        // to the line before it gives "ab", "cdef". No line is gained, so marks stay.
        d->m_buffer->unwrapLine(line + 2);
        if (newLineAdded)
            *newLineAdded = false;
    }

    // The inserted text is the line break alone, which is the range from the split to the start of
    // the next line.
    if (d->m_connectedTextSignals & ZazodDocumentPrivate::TextInsertedSignal)
        emit textInserted(this, Penna::Range(line, col, line + 1, 0));

    editEnd();
    return true;
}

// The reverse of editWrapLine: joins the next line to this one, whole with removeLine, or just its
// first length characters without it. It fails on the last line, which has nothing to join.
bool ZazodDocument::editUnWrapLine(int line, bool removeLine, int length)
{
    if (!checkArguments(this, line, 0, length))
        return false;
    const Zazod::TextLineData *l = d->editedLine(line);
    const Zazod::TextLineData *nextLine = d->editedLine(line + 1);
    if (!l || !nextLine)
        return false;

    editStart();

    // Read before the join; it is where the line break stood, both for undo and for the removed
    // range.
    const int col = l->length();
    d->m_undoManager->slotLineUnWrapped(line, col, length, removeLine);

    if (removeLine) {
        d->m_buffer->unwrapLine(line + 1);
        d->joinMarksOfNextLine(line);
    } else {
        // Only the first characters of the next line join; the line count
        // stays and no mark moves (this undoes a wrap onto an existing line).
        d->m_buffer->wrapLine(Penna::Cursor(line + 1, qMin(length, nextLine->length())));
        d->m_buffer->unwrapLine(line + 1);
    }

    d->announceTextRemoved(Penna::Range(line, col, line + 1, 0), QStringLiteral("\n"));

    editEnd();
    return true;
}

// Moves the marks below a joined line up by one and merges the mark of the line that was joined
// into the one above it.
void ZazodDocumentPrivate::joinMarksOfNextLine(int line)
{
    if (marks.m_marks.isEmpty())
        return;
    QList<Penna::Mark *> moved;
    for (auto it = marks.m_marks.begin(); it != marks.m_marks.end();) {
        Penna::Mark *mark = it.value();
        if (mark->line >= line + 1) {
            moved.append(mark);
            it = marks.m_marks.erase(it);
        } else {
            ++it;
        }
    }
    for (Penna::Mark *mark : qAsConst(moved)) {
        if (mark->line == line + 1) {
            // With type 1 on the line and type 2 on the next, the remaining mark gets type 3. The
            // upper object is deleted here because the insert below would overwrite its entry and
            // lose it. No other collision can occur, as the marks further down are all out of the
            // hash.
            if (Penna::Mark *upper = marks.m_marks.take(line)) {
                mark->type |= upper->type;
                delete upper;
            }
        }
        mark->line--;
        marks.m_marks.insert(mark->line, mark);
    }
    if (!moved.isEmpty())
        emit q->marksChanged(q);
}

// Puts in a new line before line, or after the last one when line equals lines(). The buffer has
// no call for a single line here, so a wrap makes an empty line and the text goes into it.
bool ZazodDocument::editInsertLine(int line, const QString &s)
{
    if (line < 0 || !isReadWrite())
        return false;
    if (line > lines())
        return false;

    editStart();

    d->m_undoManager->slotLineInserted(line, s);

    if (line > 0) {
        Zazod::TextLine previous = plainZazodTextLine(line - 1);
        d->m_buffer->wrapLine(Penna::Cursor(line - 1, previous->length()));
    } else {
        d->m_buffer->wrapLine(Penna::Cursor(0, 0));
    }
    d->m_buffer->insertText(Penna::Cursor(line, 0), s);

    if (d->shiftMarks(line, 1))
        emit marksChanged(this);

    Penna::Range range(0, 0, 1, 0);
    if (line > 0) {
        const int previousLength = lineLength(line - 1);
        range = Penna::Range(line - 1, previousLength, line, lineLength(line));
    }
    emit textInserted(this, range);

    editEnd();
    return true;
}

bool ZazodDocument::editInsertLines(int line, QVector<Zazod::TextLine> newLines)
{
    // The count is taken first, because the function passed on moves the lines into the buffer. It
    // runs once, before this call returns, so capturing by reference holds.
    const int count = newLines.size();
    return editInsertLineRun(line, count, [&]() { d->m_buffer->insertLines(line, std::move(newLines)); });
}

bool ZazodDocument::editInsertLines(int line, Zazod::TextLineRun newLines)
{
    const int count = newLines.lines();
    return editInsertLineRun(line, count, [&]() { d->m_buffer->insertLines(line, std::move(newLines)); });
}

// The shared part of both forms of editInsertLines: insertIntoBuffer does the actual insertion,
// while the undo item, the marks and the signal are handled here. An empty run is refused, as the
// range below needs at least one line.
bool ZazodDocument::editInsertLineRun(int line, int count, const std::function<void()> &insertIntoBuffer)
{
    if (line < 0 || line > lines() || count == 0 || !isReadWrite())
        return false;

    editStart();
    // One item for the run (undone and redone as one edit each), not one
    // for each line.
    if (d->m_undoManager->isRecording())
        d->m_undoManager->addRecordedItem(new ZazodModifiedInsertLines(this, line, count));
    // Measured before the insertion, for the start of the announced range.
    const int previousLength = line > 0 ? lineLength(line - 1) : 0;
    insertIntoBuffer();
    if (d->shiftMarks(line, count))
        emit marksChanged(this);
    const int last = line + count - 1;
    emit textInserted(this, line > 0 ? Penna::Range(line - 1, previousLength, last, lineLength(last))
                                     : Penna::Range(0, 0, count, 0));
    editEnd();
    return true;
}

// While this is on, editedLine leaves highlighting alone, so a long run of primitives does not
// highlight lines again between its edits. Whoever switches it on has to switch it off.
void ZazodDocument::setHighlightAheadSuppressed(bool suppressed)
{
    d->m_highlightAheadSuppressed = suppressed;
}

bool ZazodDocument::isHighlightAheadSuppressed() const
{
    return d->m_highlightAheadSuppressed;
}

bool ZazodDocument::editRemoveLine(int line)
{
    return editRemoveLines(line, line);
}

bool ZazodDocument::editRemoveLines(int from, int to, QVector<Zazod::TextLine> *handedOut)
{
    if (to < from || from < 0 || to >= lines() || !isReadWrite())
        return false;

    // The document never has no line: removing its only line empties it.
    if (lines() == 1)
        return editRemoveText(0, 0, lineLength(0));

    editStart();

    // When every line goes, one empty line stays: the removal of line 0 is
    // recorded as the removal of its text, so that undo gives back exactly
    // the old lines and not one empty line more.
    const bool wholeDocument = from == 0 && to == lines() - 1;
    // The items sample the lines before they change; the removed lines'
    // data leaves the buffer as it was.
    const bool recording = d->m_undoManager->isRecording();
    ZazodUndo *firstText = nullptr;
    if (wholeDocument && recording)
        firstText = new ZazodModifiedRemoveText(this, 0, 0, d->m_buffer->lineData(0)->text());
    QVector<Zazod::TextLine> removedLines;
    d->m_buffer->removeLines(from, to, &removedLines);
    Zazod::TextLine firstLine;
    if (wholeDocument) {
        firstLine = removedLines.first();
        removedLines.removeFirst();
    }
    if (handedOut)
        *handedOut = removedLines;
    if (recording) {
        d->m_undoManager->addRecordedItem(new ZazodModifiedRemoveLines(this, wholeDocument ? 1 : from, removedLines));
        if (firstText)
            d->m_undoManager->addRecordedItem(firstText);
    }

    // Marks on the removed lines go (each announced), those below move up.
    QList<Penna::Mark *> removed;
    QList<Penna::Mark *> moved;
    for (auto it = d->marks.m_marks.begin(); it != d->marks.m_marks.end();) {
        Penna::Mark *mark = it.value();
        if (mark->line >= from && mark->line <= to) {
            removed.append(mark);
            it = d->marks.m_marks.erase(it);
        } else if (mark->line > to) {
            moved.append(mark);
            it = d->marks.m_marks.erase(it);
        } else {
            ++it;
        }
    }
    for (Penna::Mark *mark : qAsConst(moved)) {
        mark->line -= to - from + 1;
        d->marks.m_marks.insert(mark->line, mark);
    }
    for (Penna::Mark *mark : qAsConst(removed)) {
        // The signal carries a copy because the mark is deleted first; receivers find the hash
        // already in its final state.
        const Penna::Mark copy = *mark;
        delete mark;
        emit markChanged(this, copy, Penna::MarkInterface::MarkRemoved);
    }
    if (!removed.isEmpty() || !moved.isEmpty())
        emit marksChanged(this);

    Penna::Range range(Penna::Cursor(from, 0), Penna::Cursor(to + 1, 0));
    if (lines() + (to - from) == to) {
        // The removed lines ended the document: the range runs from the end
        // of the line before to the end of the last removed line.
        range.setEnd(Penna::Cursor(to, removedLines.last()->length()));
        if (from > 0)
            range.setStart(Penna::Cursor(from - 1, lineLength(from - 1)));
    }
    emit textRemoved(this, range);
    // Joining a million lines costs more than the rest of the removal: only
    // for a listener that asks for the text.
    static const QMetaMethod removedWithText = QMetaMethod::fromSignal(
        qOverload<Penna::Document *, const Penna::Range &, const QString &>(&Penna::Document::textRemoved));
    if (isSignalConnected(removedWithText)) {
        QString oldText = firstLine ? firstLine->text() + QLatin1Char('\n') : QString();
        for (const Zazod::TextLine &line : qAsConst(removedLines))
            oldText += line->text() + QLatin1Char('\n');
        emit textRemoved(this, range, oldText);
    }

    editEnd();
    return true;
}

// Moves the marks from line from on by delta lines and says whether there were any, leaving it to
// the caller to emit marksChanged.
bool ZazodDocumentPrivate::shiftMarks(int from, int delta)
{
    QList<Penna::Mark *> moved;
    for (auto it = marks.m_marks.begin(); it != marks.m_marks.end();) {
        if (it.value()->line >= from) {
            moved.append(it.value());
            it = marks.m_marks.erase(it);
        } else {
            ++it;
        }
    }
    for (Penna::Mark *mark : qAsConst(moved)) {
        mark->line += delta;
        marks.m_marks.insert(mark->line, mark);
    }
    return !moved.isEmpty();
}

// ---------------------------------------------------------------- undo

void ZazodDocument::undo()
{
    d->m_undoManager->undo();
}

void ZazodDocument::redo()
{
    d->m_undoManager->redo();
}

int ZazodDocument::undoCount() const
{
    return d->m_undoManager->undoCount();
}

int ZazodDocument::redoCount() const
{
    return d->m_undoManager->redoCount();
}

// ---------------------------------------------------------------- marks

uint ZazodDocument::mark(int line)
{
    Penna::Mark *m = d->marks.m_marks.value(line);
    return m ? m->type : 0;
}

// Replaces what the line carried: receivers hear the removal of the old mark and then the addition
// of the new one. A type of 0 just clears the line.
void ZazodDocument::setMark(int line, uint markType)
{
    clearMark(line);
    addMark(line, markType);
}

void ZazodDocument::clearMark(int line)
{
    if (line < 0 || line > lastLine())
        return;
    // The mark leaves the hash before the signals go out, so a receiver that asks for the line's
    // mark gets 0.
    Penna::Mark *mark = d->marks.m_marks.take(line);
    if (!mark)
        return;
    const Penna::Mark copy = *mark;
    emit markChanged(this, copy, MarkRemoved);
    emit marksChanged(this);
    delete mark;
    tagLines(line, line);
    repaintViews(true);
}

// Adds type bits to a line, making the mark if there is none. A line outside the document, or bits
// the line already carries, change nothing and emit nothing.
void ZazodDocument::addMark(int line, uint markType)
{
    if (line < 0 || line > lastLine() || markType == 0)
        return;

    Penna::Mark *mark = d->marks.m_marks.value(line);
    if (mark) {
        // Only the bits the line does not carry yet are news.
        markType &= ~mark->type;
        if (markType == 0)
            return;
        mark->type |= markType;
    } else {
        mark = new Penna::Mark;
        mark->line = line;
        mark->type = markType;
        d->marks.m_marks.insert(line, mark);
    }

    Penna::Mark added;
    added.line = line;
    added.type = markType;
    emit markChanged(this, added, MarkAdded);
    emit marksChanged(this);
    tagLines(line, line);
    repaintViews(true);
}

void ZazodDocument::removeMark(int line, uint markType)
{
    if (line < 0 || line > lastLine())
        return;
    Penna::Mark *mark = d->marks.m_marks.value(line);
    if (!mark)
        return;
    // Cut to the bits the line carries, so the signal reports what really went: taking 10 from a
    // line with 7 reports 2 and leaves 5. When no bit remains, the mark itself is deleted below.
    markType &= mark->type;
    if (markType == 0)
        return;
    mark->type &= ~markType;

    Penna::Mark removed;
    removed.line = line;
    removed.type = markType;
    emit markChanged(this, removed, MarkRemoved);

    if (mark->type == 0) {
        d->marks.m_marks.remove(line);
        delete mark;
    }
    emit marksChanged(this);
    tagLines(line, line);
    repaintViews(true);
}

void ZazodDocument::clearMarks()
{
    // Line by line from a list of the marked lines: taking the first entry
    // of the hash again and again would walk its buckets each time. Marks
    // that receivers add meanwhile go in the next round.
    while (!d->marks.m_marks.isEmpty()) {
        const QList<int> marked = d->marks.m_marks.keys();
        for (int line : marked) {
            Penna::Mark *mark = d->marks.m_marks.take(line);
            // A receiver of an earlier signal in this round may have cleared the line already.
            if (!mark)
                continue;
            const Penna::Mark copy = *mark;
            delete mark;
            emit markChanged(this, copy, MarkRemoved);
            tagLines(copy.line, copy.line);
        }
    }
    // Sent once for the whole run, after the last mark is gone, and also when there was none; the
    // repaint is likewise done once.
    emit marksChanged(this);
    repaintViews(true);
}

void ZazodDocument::setMarkPixmap(MarkTypes type, const QPixmap &pixmap)
{
    d->marks.m_markPixmaps.insert(type, pixmap);
}

QPixmap ZazodDocument::markPixmap(MarkTypes type) const
{
    return d->marks.m_markPixmaps.value(type);
}

void ZazodDocument::setMarkDescription(MarkTypes type, const QString &text)
{
    d->marks.m_markDescriptions.insert(type, text);
}

QString ZazodDocument::markDescription(MarkTypes type) const
{
    return d->marks.m_markDescriptions.value(type);
}

QColor ZazodDocument::markColor(MarkTypes type) const
{
    const uint value = type;
    // The allowed values are those made of the lowest seven bits; others get an invalid colour,
    // which callers can tell by QColor::isValid.
    if (value == 0 || value > 127)
        return QColor();
    return ZazodRendererConfig::global()->lineMarkerColor(value);
}

void ZazodDocument::setEditableMarks(uint markMask)
{
    d->marks.m_editableMarks = markMask;
}

uint ZazodDocument::editableMarks() const
{
    return d->marks.m_editableMarks;
}

void ZazodDocument::requestMarkTooltip(int line, QPoint position)
{
    Penna::Mark *mark = d->marks.m_marks.value(line);
    if (!mark)
        return;
    bool handled = false;
    // The answer in handled is not used here, unlike in the two functions below, which return it
    // to the caller.
    emit markToolTipRequested(this, *mark, position, handled);
}

bool ZazodDocument::handleMarkClick(int line)
{
    Penna::Mark *mark = d->marks.m_marks.value(line);
    if (!mark)
        return false;
    bool handled = false;
    emit markClicked(this, *mark, handled);
    // Stays false when there is no mark, no receiver or none that took the click, so the caller
    // can go on with its own reaction.
    return handled;
}

bool ZazodDocument::handleMarkContextMenu(int line, QPoint position)
{
    Penna::Mark *mark = d->marks.m_marks.value(line);
    if (!mark)
        return false;
    bool handled = false;
    emit markContextMenuRequested(this, *mark, position, handled);
    return handled;
}

// ---------------------------------------------------------------- settings

void ZazodDocument::onTheFlySpellCheckingEnabled(bool enable)
{
    if (enable == (d->dictionaries.m_onTheFlyChecker != nullptr)) {
        d->dictionaries.m_onTheFlySpellChecking = enable;
        return;
    }
    if (enable) {
        d->dictionaries.m_onTheFlyChecker = new ZazodOnTheFlyChecker(this);
    } else {
        delete d->dictionaries.m_onTheFlyChecker;
        d->dictionaries.m_onTheFlyChecker = nullptr;
    }
    d->dictionaries.m_onTheFlySpellChecking = enable;
    for (ZazodView *view : qAsConst(d->m_views))
        view->reflectOnTheFlySpellCheckStatus(enable);
}

void ZazodDocument::internalHlChanged()
{
    makeAttribs();
}

// ---------------------------------------------------------------- printing

void ZazodDocument::print()
{
    ZazodPrinter::print(this);
}

void ZazodDocument::printDialog()
{
    ZazodPrinter::print(this);
}

// Renews the colours and styles in all renderers before any view is drawn again. With
// needInvalidate the buffer also forgets which lines are highlighted, which has to happen before
// the views ask it for lines.
void ZazodDocument::makeAttribs(bool needInvalidate)
{
    for (ZazodView *view : qAsConst(d->m_views))
        view->renderer()->updateAttributes();

    if (needInvalidate)
        d->m_buffer->invalidateHighlighting();

    for (ZazodView *view : qAsConst(d->m_views)) {
        view->tagAll();
        view->updateView(true);
    }
}

void ZazodDocument::bufferHlChanged()
{
    // No invalidation is asked for here: the change comes from the buffer, and just the renderers
    // and views have to catch up. The indenter is checked before the signal, so receivers meet it
    // in its new state.
    makeAttribs(false);
    d->m_indenter->checkRequiredStyle();
    emit highlightingModeChanged(this);
}

// Hands the document's settings on to the objects that keep values of their own. configChanged
// comes last, so its receivers find the buffer, the indenter and the views already updated.
void ZazodDocument::updateConfig()
{
    d->m_undoManager->updateConfig();

    // The mode is set first, so that the indenter takes over the remaining settings for the new
    // mode and not for the old one.
    d->m_indenter->setMode(d->m_config->indentationMode());
    d->m_indenter->updateConfig();

    d->m_buffer->setTabWidth(d->m_config->tabWidth());

    for (ZazodView *view : qAsConst(d->m_views))
        view->updateDocumentConfig();

    if (d->dictionaries.m_onTheFlyChecker)
        d->dictionaries.m_onTheFlyChecker->updateConfig();

    emit configChanged();
}
