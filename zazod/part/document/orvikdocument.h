#ifndef ORVIK_DOCUMENT_H
#define ORVIK_DOCUMENT_H

// The text document of the editor component. It owns its line buffer, undo
// manager and marks, keeps its views in creation order, and is the one place
// where text changes: through edit transactions and seven edit primitives.
// Created by the editor object (or a part factory), owned by the host. Its
// state is kept in ZazodDocumentPrivate (orvikdocument_p.h), which only the
// document's own sources read.

#include "orviktextline.h"
#include "orviktextlinerun.h"

#include <penna/annotationinterface.h>
#include <penna/configinterface.h>
#include <penna/cursor.h>
#include <penna/document.h>
#include <penna/highlightinterface.h>
#include <penna/mark.h>
#include <penna/markinterface.h>
#include <penna/messageinterface.h>
#include <penna/modificationinterface.h>
#include <penna/movinginterface.h>
#include <penna/movingrangefeedback.h>
#include <penna/parameterizedsessionconfiginterface.h>
#include <penna/range.h>
#include <penna/recoveryinterface.h>
#include <penna/searchinterface.h>
#include <penna/sessionconfiginterface.h>
#include <penna/variableinterface.h>

#include <QHash>
#include <QMap>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QVarLengthArray>

#include <functional>
#include <memory>

#include <plexa/browserextension.h>

#include <vmimetype.h>
#include <vurl.h>

class QAction;
class ZazodAutoIndent;
class ZazodBuffer;
class ZazodDocument;
class ZazodDocumentConfig;
class ZazodDocumentPrivate;
class ZazodHighlighting;
class ZazodOnTheFlyChecker;
class ZazodUndoManager;
class ZazodView;

namespace Conduit
{
class Job;
}

namespace Penna
{
class Message;
}

namespace Zazod
{
class SwapFile;
class TextBuffer;
}

// What a browser-like host sees of a document: the print action.
class ZazodBrowserExtension : public Plexa::BrowserExtension
{
    Q_OBJECT

public:
    explicit ZazodBrowserExtension(ZazodDocument *document);

public Q_SLOTS:
    void print();

private:
    ZazodDocument *m_doc;
};

class ZazodDocument : public Penna::Document,
                      public Penna::SessionConfigInterface,
                      public Penna::ParameterizedSessionConfigInterface,
                      public Penna::SearchInterface,
                      public Penna::MarkInterface,
                      public Penna::VariableInterface,
                      public Penna::ModificationInterface,
                      public Penna::ConfigInterface,
                      public Penna::AnnotationInterface,
                      public Penna::HighlightInterface,
                      public Penna::MovingInterface,
                      public Penna::RecoveryInterface,
                      public Penna::MessageInterface,
                      private Penna::MovingRangeFeedback
{
    Q_OBJECT
    Q_INTERFACES(Penna::SessionConfigInterface)
    Q_INTERFACES(Penna::ParameterizedSessionConfigInterface)
    Q_INTERFACES(Penna::SearchInterface)
    Q_INTERFACES(Penna::MarkInterface)
    Q_INTERFACES(Penna::VariableInterface)
    Q_INTERFACES(Penna::ModificationInterface)
    Q_INTERFACES(Penna::ConfigInterface)
    Q_INTERFACES(Penna::AnnotationInterface)
    Q_INTERFACES(Penna::HighlightInterface)
    Q_INTERFACES(Penna::MovingInterface)
    Q_INTERFACES(Penna::RecoveryInterface)
    Q_INTERFACES(Penna::MessageInterface)

public:
    explicit ZazodDocument(bool singleViewMode = false, bool browserView = false, bool readOnly = false,
                           QWidget *parentWidget = nullptr, QObject *parent = nullptr);
    ~ZazodDocument() override;

    // ------------------------------------------------------------ part
    QWidget *widget() override;
    void setReadWrite(bool readWrite = true) override;
    void setModified(bool modified) override;
    using Plexa::ReadWritePart::setModified;

    // ------------------------------------------------------------ document
    Penna::Editor *editor() override;
    Penna::View *createView(QWidget *parent) override;
    Penna::View *activeView() const override;
    const QList<Penna::View *> &views() const override;
    const QString &documentName() const override;
    QString mimeType() override;
    bool setEncoding(const QString &encoding) override;
    const QString &encoding() const override;
    QByteArray checksum() const override;
    bool documentReload() override;
    bool documentSave() override;
    bool documentSaveAs() override;

    bool startEditing() override;
    bool endEditing() override;

    QString text() const override;
    QString text(const Penna::Range &range, bool block = false) const override;
    QChar character(const Penna::Cursor &position) const override;
    QStringList textLines(const Penna::Range &range, bool block = false) const override;
    QString line(int line) const override;
    int lines() const override;
    Penna::Cursor documentEnd() const override;
    int totalCharacters() const override;
    int lineLength(int line) const override;

    // The text operations are slots too, so that scripts and other
    // components can call them by name.
public Q_SLOTS:
    bool setText(const QString &text) override;
    bool setText(const QStringList &text) override;
    bool clear() override;
    bool insertText(const Penna::Cursor &position, const QString &text, bool block = false) override;
    bool insertText(const Penna::Cursor &position, const QStringList &text, bool block = false) override;
    bool removeText(const Penna::Range &range, bool block = false) override;
    bool replaceText(const Penna::Range &range, const QString &text, bool block = false) override;
    bool replaceText(const Penna::Range &range, const QStringList &text, bool block = false) override;
    bool insertLine(int line, const QString &text) override;
    bool insertLines(int line, const QStringList &text) override;
    bool removeLine(int line) override;

public:
    QString mode() const override;
    QString highlightingMode() const override;
    QStringList modes() const override;
    QStringList highlightingModes() const override;
    bool setMode(const QString &name) override;
    bool setHighlightingMode(const QString &name) override;
    QString highlightingModeSection(int index) const override;
    QString modeSection(int index) const override;

    // ------------------------------------------------------------ interfaces
    QVector<Penna::Range> searchText(const Penna::Range &range, const QString &pattern,
                                     const Penna::Search::SearchOptions options = Penna::Search::Default) override;
    Penna::Search::SearchOptions supportedSearchOptions() const override;

    void readSessionConfig(const VConfigGroup &config) override;
    void writeSessionConfig(VConfigGroup &config) override;
    void readParameterizedSessionConfig(const VConfigGroup &config, unsigned long configParameters) override;
    void writeParameterizedSessionConfig(VConfigGroup &config, unsigned long configParameters) override;

    uint mark(int line) override;
    void setMark(int line, uint markType) override;
    void clearMark(int line) override;
    void addMark(int line, uint markType) override;
    void removeMark(int line, uint markType) override;
    const QHash<int, Penna::Mark *> &marks() override;
    const QHash<int, Penna::Mark *> &marks() const;
    void clearMarks() override;
    void setMarkPixmap(MarkTypes type, const QPixmap &pixmap) override;
    QPixmap markPixmap(MarkTypes type) const override;
    void setMarkDescription(MarkTypes type, const QString &text) override;
    QString markDescription(MarkTypes type) const override;
    QColor markColor(MarkTypes type) const override;
    void setEditableMarks(uint markMask) override;
    uint editableMarks() const override;

    QString variable(const QString &name) const override;
    QString setVariable(const QString &name, const QString &value) override;

    Penna::MovingCursor *
    newMovingCursor(const Penna::Cursor &position,
                    Penna::MovingCursor::InsertBehavior insertBehavior = Penna::MovingCursor::StayOnInsert) override;
    Penna::MovingRange *
    newMovingRange(const Penna::Range &range,
                   Penna::MovingRange::InsertBehaviors insertBehaviors = Penna::MovingRange::DoNotExpand,
                   Penna::MovingRange::EmptyBehavior emptyBehavior = Penna::MovingRange::AllowEmpty) override;
    qint64 revision() const override;
    qint64 lastSavedRevision() const override;
    void lockRevision(qint64 revision) override;
    void unlockRevision(qint64 revision) override;
    void transformCursor(Penna::Cursor &cursor, Penna::MovingCursor::InsertBehavior insertBehavior, qint64 fromRevision,
                         qint64 toRevision = -1) override;
    void transformCursor(int &line, int &column, Penna::MovingCursor::InsertBehavior insertBehavior,
                         qint64 fromRevision, qint64 toRevision = -1) override;
    void transformRange(Penna::Range &range, Penna::MovingRange::InsertBehaviors insertBehaviors,
                        Penna::MovingRange::EmptyBehavior emptyBehavior, qint64 fromRevision,
                        qint64 toRevision = -1) override;

    void setAnnotationModel(Penna::AnnotationModel *model) override;
    Penna::AnnotationModel *annotationModel() const override;

    void setModifiedOnDisk(ModifiedOnDiskReason reason) override;
    void setModifiedOnDiskWarning(bool on) override;

    QStringList configKeys() const override;
    QVariant configValue(const QString &key) override;
    void setConfigValue(const QString &key, const QVariant &value) override;

    bool isDataRecoveryAvailable() const override;
    void recoverData() override;
    void discardDataRecovery() override;

    Penna::Attribute::Ptr defaultStyle(const DefaultStyle ds) const override;
    QList<AttributeBlock> lineAttributes(const unsigned int line) override;
    QStringList embeddedHighlightingModes() const override;
    QString highlightingModeAt(const Penna::Cursor &position) override;
    Penna::Attribute::Ptr attributeAt(const Penna::Cursor &position) override;

    bool postMessage(Penna::Message *message) override;

    // ------------------------------------------------------------ views
    const QList<ZazodView *> &zazodViews() const;
    bool ownedView(ZazodView *view) const;
    ZazodView *activeZazodView() const;
    // Called by the views' constructors, destructors and focus-in.
    void addView(ZazodView *view);
    void removeView(ZazodView *view);
    void setActiveView(ZazodView *view);
    void repaintViews(bool paintOnlyDirty = true);
    // The widget dialogs are parented on.
    QWidget *dialogParent();

    // ------------------------------------------------------------ names, settings
    void updateDocName();
    int documentNameNumber() const;
    // Applies changed document settings; called by the document settings
    // at the end of a change.
    void updateConfig();
    ZazodDocumentConfig *config() const;
    bool isSingleViewMode() const;
    bool isBrowserView() const;
    bool isReadOnlyRequested() const;
    bool isModifiedOnDiskWarning() const;
    // The path the document is registered under on the session bus.
    QString dbusObjectPath() const;

    // ------------------------------------------------------------ text lines
    ZazodBuffer &buffer() const;
    // Redoes the attributes (with needInvalidate also all highlighting of
    // the line buffer); told by the line buffer when its highlighting changed.
    void makeAttribs(bool needInvalidate = true);
    void bufferHlChanged();
    // The line buffer reports a missing file through these.
    using Penna::Document::setOpeningError;
    using Penna::Document::setOpeningErrorMessage;
    // The shared line, or null for a line outside the document.
    Zazod::TextLine zazodTextLine(int line);
    Zazod::TextLine plainZazodTextLine(int line) const;

    // ------------------------------------------------------------ transactions
    void editStart();
    void editEnd();
    bool isEditRunning() const;
    int editSessionNumber() const;
    void pushEditState();
    void popEditState();
    void setUndoMergeAllEdits(bool merge);
    void inputMethodStart();
    void inputMethodEnd();

    // The seven edit primitives: false means nothing was done.
    bool editInsertText(int line, int col, const QString &s);
    bool editRemoveText(int line, int col, int len);
    bool editWrapLine(int line, int col, bool newLine = true, bool *newLineAdded = nullptr);
    bool editUnWrapLine(int line, bool removeLine = true, int length = 0);
    bool editInsertLine(int line, const QString &s);
    bool editRemoveLine(int line);
    // The lines' data as they were goes to removedLines when given (of the
    // whole document, all but the first line's, whose text is removed).
    bool editRemoveLines(int from, int to, QVector<Zazod::TextLine> *removedLines = nullptr);
    // The lines put in before line, in one buffer edit, as editInsertLine
    // for each would; the buffer takes the line objects with their markers.
    bool editInsertLines(int line, QVector<Zazod::TextLine> newLines);
    // The same for lines kept as a load keeps them, with the run's markers.
    bool editInsertLines(int line, Zazod::TextLineRun newLines);
    // While set, the primitives do not highlight ahead of the lines they
    // edit: during an undo or redo, whose transaction end highlights what
    // it changed.
    void setHighlightAheadSuppressed(bool suppressed);
    bool isHighlightAheadSuppressed() const;
    bool editMarkLineAutoWrapped(int line, bool autowrapped);

    // Static word wrap of the lines from startLine to endLine at the
    // configured column.
    bool wrapText(int startLine, int endLine);

    // ------------------------------------------------------------ undo
    ZazodUndoManager *undoManager() const;
    ZazodAutoIndent *autoIndent() const;
    Zazod::SwapFile *swapFile() const;
    ZazodBrowserExtension *zazodBrowserExtension() const;
    ZazodOnTheFlyChecker *onTheFlyChecker() const;
public Q_SLOTS:
    void undo();
    void redo();

public:
    int undoCount() const;
    int redoCount() const;

    // ------------------------------------------------------------ spell checking
    void onTheFlySpellCheckingEnabled(bool enable);
    bool isOnTheFlySpellCheckingEnabled() const;

    // ------------------------------------------------------------ text operations, marks, messages
    int lastLine() const { return lines() - 1; }
    // Virtual columns count display cells, tabs expanded to the tab width;
    // 0 for a line outside the document.
    int toVirtualColumn(int line, int column) const;
    int toVirtualColumn(const Penna::Cursor &cursor) const;
    int fromVirtualColumn(int line, int column) const;
    int fromVirtualColumn(const Penna::Cursor &cursor) const;
    // The part of a block range on one line, lined up by virtual columns.
    Penna::Range rangeOnLine(Penna::Range range, int line) const;

    // Requests of the icon border; click and context menu tell whether a
    // receiver handled them.
    void requestMarkTooltip(int line, QPoint position);
    bool handleMarkClick(int line);
    bool handleMarkContextMenu(int line, QPoint position);

    // Whether the editor runs in simple mode and the settings allow it.
    bool simpleMode() const;
    // From startLine on, down or up, the first line modified or saved since
    // loading; -1 when there is none.
    int findModifiedLine(int startLine, bool down);

    // ------------------------------------------------------------ opening, saving, closing, file types, variables
    // Opening: the part's open closes the old document first, then loads.
    bool openUrl(const VUrl &url) override;
    bool closeUrl() override;
    using Plexa::ReadWritePart::closeUrl;
    bool queryClose() override;
    bool save() override;
    bool saveAs(const VUrl &url) override;

    // The MIME type sniffed from the first 1024 bytes of the text.
    VMimeType::Ptr mimeTypeForContent();
    // Registers the file (its target, for a link) with the shared watcher;
    // an empty path stands for the part's local file.
    void activateDirWatch(const QString &useFileName = QString());
    void deactivateDirWatch();
    // The path registered with the watcher; empty when none.
    const QString &dirWatchPath() const;
    // What the document is doing with its file; the numbers are those the
    // state always had.
    enum class FileOperation {
        Idle = 0,
        Loading = 1,
        Saving = 2,
        // Save As was asked for; the save itself has not started yet.
        SaveAsRequested = 3,
        SavingAs = 4,
    };
    FileOperation fileOperationState() const;
    bool isReloading() const;
    // The read-write state the document gets back when the running load
    // completes (a journal found at the load keeps it read-only).
    void setReadWriteStateBeforeLoading(bool readWrite);
    // The encoding the user picked applies to the next reload and is not
    // overridden by the file's arguments or a directory file.
    void setUserSetEncodingForNextReload();
    bool userSetEncodingForNextReload() const;
    // The "could not be loaded" message and the opening error.
    void showAndSetOpeningErrorAccess();

    // Asks before a save as overwrites an existing local file.
    bool checkOverwrite(VUrl url, QWidget *parent);
    // The MD5 of the file's content (through the same decompression as the
    // loader); false when no digest could be made.
    bool createDigest();
    const QByteArray &digest() const;
    void removeTrailingSpaces();

    // File types and highlighting.
    bool updateFileType(const QString &newType, bool user = false);
    bool fileTypeSetByUser() const;
    void setDontChangeHlOnSave();
    void bomSetByUser();
    // The indentation mode was chosen by the user (the indentation menu,
    // "set-indent-mode"): a change of file type keeps it from then on.
    void setIndentationModeChosenByUser();
    bool indentationModeChosenByUser() const;
    // The default style at a position, -1 when there is none.
    int defStyleNum(int line, int column);
    bool isComment(int line, int column);

    // Document variables: modelines, directory files, file-type lines.
    void readVariables(bool onlyViewAndRenderer = false);
    void readDirConfig();
    void readVariableLine(QString t, bool onlyViewAndRenderer = false);
    void setViewVariable(QString var, QString val);
    static bool checkBoolValue(QString value, bool *result);
    static bool checkIntValue(QString value, int *result);
    static bool checkColorValue(QString value, QColor &col);
    const QMap<QString, QString> &storedVariables() const;

public Q_SLOTS:
    void slotQueryClose_save(bool *handled, bool *abortClosing);

private Q_SLOTS:
    void slotStarted(Conduit::Job *job);
    void slotCompleted();
    void slotCanceled();
    void slotTriggerLoadingMessage();
    void slotAbortLoading();

public:
    // ------------------------------------------------------------ changes on disk, reloading
    // The next check on focus is skipped (a modal dialog gives the focus back).
    void ignoreModifiedOnDiskOnce();
    // Why the file on disk differs, in a sentence; empty when it does not.
    QString reasonedMOHString() const;
    bool isModifiedOnDisk() const;
    ModifiedOnDiskReason modifiedOnDiskReason() const;

public Q_SLOTS:
    // The shared watcher's notices; another document's path is ignored.
    void slotModOnHdDirty(const QString &path);
    void slotModOnHdCreated(const QString &path);
    void slotModOnHdDeleted(const QString &path);

public:
    // ------------------------------------------------------------ editing commands, session, dictionaries, encodings
    // The highlighting the line buffer uses.
    ZazodHighlighting *highlight() const;
    // Keyboard editing at a view's cursor; the view's selection (persistent or
    // not, block or not), overwrite mode and vi replace mode are honoured.
    // typeChars keeps printable characters and tabs; false when nothing was
    // inserted.
    bool typeChars(ZazodView *view, const QString &chars);
    void newLine(ZazodView *view);
    void backspace(ZazodView *view, const Penna::Cursor &position);
    void del(ZazodView *view, const Penna::Cursor &position);
    void insertTab(ZazodView *view, const Penna::Cursor &position);
    void paste(ZazodView *view, const QString &text);
    // Swaps the character before the position with the one at it (at a line
    // start the first two).
    void transpose(const Penna::Cursor &position);
    // Indents (change above 0), unindents (below 0) or cleans (0) the lines of
    // the range.
    void indent(Penna::Range range, int change);
    // Recomputes the indentation of the range's lines with the indenter.
    void align(ZazodView *view, const Penna::Range &range);
    bool wordWrap() const;
    int wordWrapAt() const;
    // While suppressed, static word wrap leaves the lines that edits make
    // longer alone; the setting itself stays. Returns the state before.
    bool setWordWrapSuppressed(bool suppressed);
    bool pageUpDownMovesCursor() const;

    // Comments: change above 0 comments, below 0 uncomments, 0 toggles the
    // line (the view's cursor line) or the view's selection.
    void comment(ZazodView *view, uint line, uint column, int change);
    void addStartLineCommentToSingleLine(int line, int attribute);
    bool removeStartLineCommentFromSingleLine(int line, int attribute);
    void addStartStopCommentToSingleLine(int line, int attribute);
    bool removeStartStopCommentFromSingleLine(int line, int attribute);
    void addStartLineCommentToSelection(ZazodView *view, int attribute);
    bool removeStartLineCommentFromSelection(ZazodView *view, int attribute);
    void addStartStopCommentToSelection(ZazodView *view, int attribute);
    bool removeStartStopCommentFromSelection(ZazodView *view, int attribute);
    bool removeStartStopCommentFromRegion(const Penna::Cursor &start, const Penna::Cursor &end, int attribute);
    bool removeStringFromBeginning(int line, const QString &text);
    bool removeStringFromEnd(int line, const QString &text);
    // Moves the position to the next (previous) non-space character, across
    // lines; false, with both set to -1, when there is none.
    bool nextNonSpaceCharPos(int &line, int &column);
    bool previousNonSpaceCharPos(int &line, int &column);

    enum TextTransform { Uppercase = 0, Lowercase = 1, Capitalize = 2 };
    // Changes case in the view's selection, else of the character at position.
    void transform(ZazodView *view, const Penna::Cursor &position, TextTransform how);
    // Joins the lines first to last into one, parts separated by one space.
    void joinLines(uint first, uint last);
    // The word around the position; empty between non-word characters.
    QString getWord(const Penna::Cursor &position);
    // The bracket pair at range's start (the bracket before it first, unless in
    // overwrite mode), searched at most lineLimit lines away among characters
    // of the same attribute; on success the range spans the pair.
    bool findMatchingBracket(Penna::Range &range, int lineLimit);
    void newBracketMark(const Penna::Cursor &position, Penna::Range &mark, int lineLimit);

    // Dictionary ranges: a range of text may carry its own spelling dictionary;
    // the ranges never overlap.
    typedef QList<QPair<Penna::MovingRange *, QString>> DictionaryRangeList;
    DictionaryRangeList dictionaryRanges() const;
    QString defaultDictionary() const;
    // The checker's dictionary for a range it marked misspelled; empty without checker.
    QString dictionaryForMisspelledRange(const Penna::Range &range) const;
    void clearMisspellingForWord(const QString &word);
    // Deletes the range and every pair that holds it; emits nothing.
    void deleteDictionaryRange(Penna::MovingRange *range);

    // Encoded characters of the highlighting (for spell checking): whether one
    // begins inside the range; the decoded text with offset lists (position,
    // offset) from decoded to encoded (first) and back (second); a position
    // mapped through such a list; and encodable characters written encoded.
    bool containsCharacterEncoding(const Penna::Range &range);
    typedef QList<QPair<int, int>> OffsetList;
    QString decodeCharacters(const Penna::Range &range, OffsetList &decToEncOffsetList, OffsetList &encToDecOffsetList);
    static int computePositionWrtOffsets(const OffsetList &offsetList, int position);
    void replaceCharactersByEncoding(const Penna::Range &range);

public Q_SLOTS:
    void tagLines(int start, int end);
    Q_SCRIPTABLE void print();
    void printDialog();
    void slotModifiedOnDisk(Penna::View *view = nullptr) override;
    void setDictionary(const QString &newDictionary, const Penna::Range &range);
    void revertToDefaultDictionary(const Penna::Range &range);
    void clearDictionaryRanges();
    void setDefaultDictionary(const QString &name);
    // Re-checks the range; the invalid range stands for the whole document.
    void refreshOnTheFlyCheck(const Penna::Range &range = Penna::Range::invalid());
    void setWordWrap(bool on);
    void setWordWrapAt(uint column);
    void setPageUpDownMovesCursor(bool on);
    // Drops the table entry of a closed message with its action handles.
    void messageDestroyed(Penna::Message *message);

Q_SIGNALS:
    void readWriteChanged(Penna::Document *document);
    void charactersSemiInteractivelyInserted(const Penna::Cursor &position, const QString &text);
    void editLineWrapped(int line, int col, int len);
    void editLineUnWrapped(int line, int col);
    // A moving range of a text buffer of this document, over the lines
    // startLine..endLine, moved, changed or went: the views that show it
    // (view, or every view when view is null) repaint those lines.
    void textRangeChanged(Penna::View *view, int startLine, int endLine, bool rangeWithAttribute);
    void undoChanged();
    void configChanged();
    void markToolTipRequested(Penna::Document *document, Penna::Mark mark, QPoint position, bool &handled);
    void markContextMenuRequested(Penna::Document *document, Penna::Mark mark, QPoint pos, bool &handled);
    void markClicked(Penna::Document *document, Penna::Mark mark, bool &handled);
    void marksChanged(Penna::Document *document) override;
    void markChanged(Penna::Document *document, Penna::Mark mark,
                     Penna::MarkInterface::MarkChangeAction action) override;
    void variableChanged(Penna::Document *document, const QString &name, const QString &value) override;
    void aboutToDeleteMovingInterfaceContent(Penna::Document *document);
    void aboutToInvalidateMovingInterfaceContent(Penna::Document *document);
    void annotationModelChanged(Penna::AnnotationModel *oldModel, Penna::AnnotationModel *newModel);
    void modifiedOnDisk(Penna::Document *document, bool isModified,
                        Penna::ModificationInterface::ModifiedOnDiskReason reason) override;
    void aboutToRemoveText(const Penna::Range &range);
    void dictionaryRangesPresent(bool yesNo);
    void defaultDictionaryChanged(ZazodDocument *document);

protected:
    bool openFile() override;
    bool saveFile() override;
    void connectNotify(const QMetaMethod &signal) override;

private Q_SLOTS:
    void internalHlChanged();

private:
    // Feedback of the dictionary ranges.
    void rangeEmpty(Penna::MovingRange *range) override;
    void rangeInvalid(Penna::MovingRange *range) override;

    // Document variables are read in two steps: the lines of one source
    // (the document's windows, a folder file, one line) are parsed first,
    // then of all the assignments to one setting only the last that would
    // change something is applied. Repeating "mode" or "syntax" in a line
    // thus costs no more than saying it once.
    struct VariableAssignment;
    // On the stack for the modelines of a document: in the heap of a large
    // document each allocation of some size is slow.
    using VariableAssignments = QVarLengthArray<VariableAssignment, 128>;
    void collectVariableLine(const QString &line, bool onlyViewAndRenderer, VariableAssignments &assignments);
    void applyVariables(const VariableAssignments &assignments);
    // The edit of both editInsertLines: count lines put in before line by
    // insertIntoBuffer.
    bool editInsertLineRun(int line, int count, const std::function<void()> &insertIntoBuffer);

    std::unique_ptr<ZazodDocumentPrivate> d;
};

#endif
