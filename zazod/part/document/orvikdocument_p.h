#ifndef ORVIK_DOCUMENT_P_H
#define ORVIK_DOCUMENT_P_H

// The state of a ZazodDocument, owned by the document and read only by its
// own source files. Each interface group that keeps state of its own (marks,
// variables, messages, dictionaries, the file on disk) has it in a keeper
// object of its own; the rest sits in the private class itself, with the
// helpers that only the document's sources call.

#include "orvikdocument.h"

#include <conduit/job.h>
#include <penna/mark.h>
#include <penna/markinterface.h>
#include <penna/message.h>
#include <penna/modificationinterface.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QSharedPointer>
#include <QStack>
#include <QString>

class QAction;
class ZazodAutoIndent;
class ZazodBrowserExtension;
class ZazodBuffer;
class ZazodDocumentConfig;
class ZazodOnTheFlyChecker;
class ZazodUndoManager;
class ZazodView;

namespace Penna
{
class AnnotationModel;
class View;
}

namespace Zazod
{
class SwapFile;
}

// The marks of the lines, with what the document knows of each mark type.
class ZazodMarkKeeper
{
public:
    // One record per marked line, owned; a line is here exactly while its
    // type mask is not 0.
    QHash<int, Penna::Mark *> m_marks;
    QHash<int, QPixmap> m_markPixmaps;
    QHash<int, QString> m_markDescriptions;
    uint m_editableMarks = Penna::MarkInterface::markType01;
};

// The document variables read from the text and kept for later views.
class ZazodVariableKeeper
{
public:
    QMap<QString, QString> m_storedVariables;
};

// The messages posted to the views.
class ZazodMessageKeeper
{
public:
    // The posted messages, each with shared handles of its actions.
    QHash<Penna::Message *, QList<QSharedPointer<QAction>>> m_messageHash;
    // The same messages in the order they came, for views made later.
    QList<Penna::Message *> m_messageOrder;
};

// The spelling dictionaries of the text and its on-the-fly checker.
class ZazodDictionaryKeeper
{
public:
    bool m_onTheFlySpellChecking = false;
    ZazodOnTheFlyChecker *m_onTheFlyChecker = nullptr;
    ZazodDocument::DictionaryRangeList m_dictionaryRanges;
    QString m_defaultDictionary;
};

// What the document knows of its file on disk: the watched path and whether
// (and why) the file differs from what was loaded or saved.
class ZazodDiskStateKeeper
{
public:
    QString m_dirWatchFile;
    bool m_modOnHd = false;
    Penna::ModificationInterface::ModifiedOnDiskReason m_modOnHdReason = Penna::ModificationInterface::OnDiskUnmodified;
    bool m_modOnHdWarning = false;
    // -1 skip the next check once, 0 no prompt open, 1 the prompt is open.
    int m_modOnHdPromptState = 0;
};

class ZazodDocumentPrivate
{
public:
    ZazodDocumentPrivate(ZazodDocument *document, bool singleViewMode, bool browserView, bool readOnly)
        : q(document)
        , m_bSingleViewMode(singleViewMode)
        , m_bBrowserView(browserView)
        , m_bReadOnly(readOnly)
    {
    }

    // ---- edit primitives
    // Moves the marks of the lines at or after from by delta lines.
    bool shiftMarks(int from, int delta);
    // After the next line joined the line: the marks below move up one line
    // and the joined line carries the types of both (announced when any
    // moved).
    void joinMarksOfNextLine(int line);
    // The removal of range, whose text was oldText, to the receivers of the
    // two textRemoved signals; oldText is read only when the one that
    // carries it has a receiver.
    void announceTextRemoved(const Penna::Range &range, const QString &oldText);
    // The line a primitive is about to change, highlighted ahead first
    // unless the running operation holds that off; null outside the
    // document. Read before the change only: no share of it is taken.
    const Zazod::TextLineData *editedLine(int line);

    // ---- opening, saving
    // Clears the modified-on-disk state and announces it, when it was set.
    void clearModOnHd();
    // The backup copy before a save; false when the save must stop.
    bool makeBackup();

    ZazodDocument *const q;

    // The text signals of the primitives that ever had a receiver. One
    // nobody listens to is not emitted: emitting it costs about a tenth of a
    // small edit, and joining many lines emits five for each.
    enum TextSignal {
        TextInsertedSignal = 1,
        TextRemovedSignal = 2,
        TextRemovedWithTextSignal = 4,
    };
    int m_connectedTextSignals = 0;

    const bool m_bSingleViewMode;
    const bool m_bBrowserView;
    const bool m_bReadOnly;
    QList<ZazodView *> m_views;
    QList<Penna::View *> m_textEditViews;
    ZazodView *m_activeView = nullptr;

    int m_editSessionNumber = 0;
    QStack<int> m_editStateStack;
    bool m_editIsRunning = false;
    bool m_isInUndoMergeAllEdits = false;

    ZazodUndoManager *m_undoManager = nullptr;
    ZazodMarkKeeper marks;
    ZazodVariableKeeper variables;
    Penna::AnnotationModel *m_annotationModel = nullptr;

    ZazodBuffer *m_buffer = nullptr;
    ZazodAutoIndent *m_indenter = nullptr;

    ZazodDocumentConfig *m_config = nullptr;
    QString m_docName = QStringLiteral("need init");
    int m_docNameNumber = 0;
    QString m_fileType;
    QString m_dbusObjectPath;
    Zazod::SwapFile *m_swapfile = nullptr;
    ZazodBrowserExtension *m_extension = nullptr;

    ZazodMessageKeeper messages;
    ZazodDictionaryKeeper dictionaries;
    ZazodDiskStateKeeper diskState;

    // ---- opening, saving, closing, file types
    ZazodDocument::FileOperation m_documentState = ZazodDocument::FileOperation::Idle;
    bool m_readWriteStateBeforeLoading = false;
    // The current load has shown its "could not be loaded" message.
    bool m_loadFailureShown = false;
    // The local copy of a remote document is written; the upload runs.
    bool m_uploading = false;
    QPointer<Conduit::Job> m_loadingJob;
    QPointer<Penna::Message> m_loadingMessage;
    // The load's messages that say the document was made read-only (invalid
    // characters, wrapped lines): they go once it is writable again.
    QList<QPointer<Penna::Message>> m_readOnlyMessages;
    bool m_reloading = false;
    bool m_userSetEncodingForNextReload = false;
    bool m_fileTypeSetByUser = false;
    bool m_hlSetByUser = false;
    bool m_bomSetByUser = false;
    bool m_indentationModeChosenByUser = false;

    // ---- editing commands
    bool m_wordWrapSuppressed = false;
    // Held while an operation joins many lines into one: the joined line is
    // highlighted again when its transaction ends, so highlighting each
    // next line ahead of its join would be thrown away.
    bool m_highlightAheadSuppressed = false;
};

#endif
