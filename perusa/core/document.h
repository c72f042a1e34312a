#ifndef PERUSA_DOCUMENT_H
#define PERUSA_DOCUMENT_H

#include "documentviewport.h"
#include "exportformat.h"
#include "pagesize.h"
#include "fontinfo.h"
#include "vmimetype.h"
#include "vurl.h"

#include <QLinkedList>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QVector>

class QColor;
class QPrinter;
class QWidget;
class VComponentData;
class VConfigDialog;
class VXMLGUIClient;

namespace Perusa
{

class Action;
class Annotation;
class BookmarkManager;
class DocumentInfo;
class DocumentObserver;
class DocumentSynopsis;
class EmbeddedFile;
class DocumentPrivate;
class FormFieldButton;
class FormFieldChoice;
class FormFieldText;
class MovieAction;
class NormalizedPoint;
class Page;
class PageSize;
class PixmapRequest;
class RegularAreaRect;
class RenditionAction;
class SourceReference;
class View;
class VisiblePageRect;

// The viewer's document model. One object serves a viewer component for its
// whole life: openDocument fills it from a file (or standard input) through
// a back-end plug-in, closeDocument empties it, and the observers that show
// it hear of every change. Owns its pages, its back-ends and the page-image
// requests handed to it.
class Document : public QObject
{
    Q_OBJECT
public:
    enum OpenResult {
        OpenSuccess = 0,
        OpenError = 1,
        OpenNeedsPassword = 2, // or the password given was wrong
    };

    enum SearchType {
        FindNext = 0,
        FindPrevious = 1,
        FindAll = 2,
        FindAllWords = 3,
        FindAnyWord = 4,
    };

    enum SearchStatus {
        SearchMatched = 0,
        SearchNoMatch = 1,
        SearchAborted = 2,
        SearchAtDocumentEnd = 3,
    };

    // What the back-end can write back into the document file.
    enum SaveCapability {
        SaveFormsCapability = 1,
        SaveAnnotationsCapability = 2,
    };

    // How requestPixmaps treats the observer's requests still queued.
    enum PixmapRequestFlag {
        NoRequestFlags = 0, // drops those for pages requested again
        RemoveEarlierRequests = 1, // drops them all
    };
    Q_DECLARE_FLAGS(PixmapRequestFlags, PixmapRequestFlag)

    // widget, which may be null, parents the back-end choice and gives the
    // output resolution.
    explicit Document(QWidget *widget);
    ~Document() override;

    // localFile is the file to read (the local copy of a remote URL); a url
    // whose file name is "-" reads standard input instead. The password is
    // handed to the back-end as it is and kept nowhere.
    OpenResult openDocument(const QString &localFile, const VUrl &url, const VMimeType::Ptr &mime,
                            const QString &password = QString());
    // Nothing when no document is open.
    void closeDocument();

    // Observers are kept and notified in the order they were added.
    void addObserver(DocumentObserver *observer);
    void removeObserver(DocumentObserver *observer);
    // After the viewer's settings changed.
    void reparseConfig();

    bool isOpened() const;
    VUrl currentDocument() const;
    uint pages() const;
    // Null for a negative number or one not below pages().
    const Page *page(int number) const;
    // The back-end's GUI extension, null without one.
    VXMLGUIClient *guiClient();

    // Viewport and navigation history.
    const DocumentViewport &viewport() const;
    // -1 while no viewport of the open document has been set.
    int currentPage() const;
    void setViewport(const DocumentViewport &viewport, DocumentObserver *excludeObserver = nullptr,
                     bool smoothMove = false);
    // Clamped to the pages of the document.
    void setViewportPage(int page, DocumentObserver *excludeObserver = nullptr, bool smoothMove = false);
    void setPrevViewport();
    void setNextViewport();
    bool historyAtBegin() const;
    bool historyAtEnd() const;
    // Tells every other observer to zoom by a step; nothing is stored.
    void setZoom(int factor, DocumentObserver *excludeObserver = nullptr);
    // Where the next opened document starts, consumed by that open.
    void setNextDocumentViewport(const DocumentViewport &viewport);
    void setNextDocumentDestination(const QString &namedDestination);
    const QVector<VisiblePageRect *> &visiblePageRects() const;
    // Takes the rectangles over and frees the previous ones.
    void setVisiblePageRects(const QVector<VisiblePageRect *> &visiblePageRects,
                             DocumentObserver *excludeObserver = nullptr);

    // Back-end plug-ins.
    QStringList supportedMimeTypes() const;
    int configurableGenerators() const;
    void fillConfigDialog(VConfigDialog *dialog);
    // Of the open document's back-end; null when closed.
    const VComponentData *componentData() const;

    // About the open document; each answers its neutral value (null,
    // false, empty, 0) while no document is open.
    const DocumentInfo *documentInfo() const;
    const DocumentSynopsis *documentSynopsis() const;
    const QList<EmbeddedFile *> *embeddedFiles() const;
    QVariant metaData(const QString &key, const QVariant &option = QVariant()) const;
    bool canProvideFontInformation() const;
    bool supportsPageSizes() const;
    bool supportsTiles() const;
    PageSize::List pageSizes() const;
    // The fonts come one by one through gotFont, then fontReadingEnded; a
    // second reading of the document replays them at once.
    void startFontReading();
    void stopFontReading();
    QByteArray fontData(const FontInfo &font) const;
    bool canExportToText() const;
    bool exportToText(const QString &fileName) const;
    ExportFormat::List exportFormats() const;
    bool exportTo(const QString &fileName, const ExportFormat &format) const;
    // 0 none, 1 native, 2 through PostScript.
    int printingSupport() const;
    bool supportsPrintToFile() const;
    bool canConfigurePrinter() const;
    bool print(QPrinter &printer);
    // The last print failure for people; empty when unknown.
    QString printError() const;
    QWidget *printConfigurationWidget() const;
    bool canSaveChanges() const;
    bool canSaveChanges(SaveCapability capability) const;
    bool saveChanges(const QString &fileName);
    bool saveChanges(const QString &fileName, QString *errorText);
    // Where the password store keeps the file's password; the outputs stay
    // as they are without a document.
    void walletDataForFile(const QString &fileName, QString *walletName, QString *walletFolder,
                           QString *walletKey) const;

    // Text search. A search is known by the caller's id; its end comes as
    // searchFinished. Highlights carry the id and the colour.
    bool supportsSearching() const;
    void searchText(int searchID, const QString &text, bool fromStart, Qt::CaseSensitivity caseSensitivity,
                    SearchType type, bool moveViewport, const QColor &color);
    // Goes on with the search's stored text, case, type and colour.
    void continueSearch(int searchID);
    void continueSearch(int searchID, SearchType type);
    // Forgets the search and takes its highlights away.
    void resetSearch(int searchID);
    // The page takes the area over; none clears the selection.
    void setPageTextSelection(int page, RegularAreaRect *rect, const QColor &color);

    void registerView(View *view);
    void unregisterView(View *view);

    BookmarkManager *bookmarkManager() const;
    // The bookmarked pages, 1-based and ascending.
    QList<int> bookmarkedPageList() const;
    // The same as runs: "1-3,6"; empty without bookmarks.
    QString bookmarkedPageRange() const;

    // Carries out a link's, field's or page's action; null is ignored.
    void processAction(const Action *action);
    // Opens the source file at the reference's line in the external editor
    // of the settings, unless a receiver of sourceReferenceActivated does;
    // null is ignored.
    void processSourceReference(const SourceReference *reference);
    // The back-end's source reference at a point of a page, for the caller
    // to delete; null without one.
    const SourceReference *dynamicSourceReference(int pageNr, double absX, double absY);

    // Page images. The document takes every request over; all requests of
    // one call come from one observer. Lower priorities are served first.
    void requestPixmaps(const QLinkedList<PixmapRequest *> &requests, PixmapRequestFlags flags);
    void requestPixmaps(const QLinkedList<PixmapRequest *> &requests);
    // Has the back-end extract the page's text now.
    void requestTextPage(uint pageNumber);
    // Quarter turns clockwise applied to every page.
    int rotation() const;

    // The width and height every page shares, (-1, -1) when they differ or
    // there are no pages.
    QSizeF allPagesSize() const;
    // The page's size with its unit and paper name for people; empty when
    // the back-end gives no usable size.
    QString pageSizeString(int page) const;
    // For printing: 1 (landscape) when landscape pages are the majority,
    // else 0 (portrait).
    int orientation() const;

    bool canModifyPageAnnotation(const Annotation *annotation) const;
    bool canRemovePageAnnotation(const Annotation *annotation) const;

    // Annotation edits, each an undo step (drags and typing merge). The
    // document takes an added annotation over; its geometry is given as
    // drawn on the rotated page.
    void addPageAnnotation(int page, Annotation *annotation);
    // Frames a change of the annotation object's properties: prepare
    // before changing it, modify after.
    void prepareToModifyAnnotationProperties(Annotation *annotation);
    void modifyPageAnnotationProperties(int page, Annotation *annotation);
    // The delta in normalized, unrotated page units.
    void translatePageAnnotation(int page, Annotation *annotation, const Perusa::NormalizedPoint &delta);
    void editPageAnnotationContents(int page, Annotation *annotation, const QString &newContents, int newCursorPos,
                                    int prevCursorPos, int prevAnchorPos);
    void removePageAnnotation(int page, Annotation *annotation);
    // One undo step for all of them.
    void removePageAnnotations(int page, const QList<Annotation *> &annotations);
    bool canUndo() const;
    bool canRedo() const;
    // Off, no annotation can be modified (removal stays allowed).
    void setAnnotationEditingEnabled(bool enable);
    // While a document is open and editing is on.
    bool isAnnotationEditingEnabled() const;

    // Stores the open document and its annotations as one zip file at the
    // local path; false on any failure, leaving an existing file as it was.
    bool saveDocumentArchive(const QString &fileName);
    // Opens a document archive from its local path.
    OpenResult openDocumentArchive(const QString &docFile, const VUrl &url, const QString &password = QString());

public Q_SLOTS:
    // Ends every running search at its next step.
    void cancelSearch();
    // 0 to 3; other values are ignored.
    void setRotation(int rotation);
    // One of the back-end's paper sizes; nothing for any other.
    void setPageSize(const Perusa::PageSize &size);

    void undo();
    void redo();
    // Form edits from the widgets; each an undo step, typing merges.
    void editFormText(int pageNumber, Perusa::FormFieldText *form, const QString &newContents, int newCursorPos,
                      int prevCursorPos, int prevAnchorPos);
    void editFormList(int pageNumber, Perusa::FormFieldChoice *form, const QList<int> &newChoices);
    void editFormCombo(int pageNumber, Perusa::FormFieldChoice *form, const QString &newText, int newCursorPos,
                       int prevCursorPos, int prevAnchorPos);
    // One state per button, in the buttons' order.
    void editFormButtons(int pageNumber, const QList<Perusa::FormFieldButton *> &formButtons,
                         const QList<bool> &newButtonStates);

Q_SIGNALS:
    void close();
    void quit();
    void linkFind();
    void linkGoToPage();
    void linkPresentation();
    void linkEndPresentation();
    void openUrl(const VUrl &url);
    // Duration in ms, -1 for the default.
    void error(const QString &text, int duration);
    void warning(const QString &text, int duration);
    void notice(const QString &text, int duration);
    void gotFont(const Perusa::FontInfo &font);
    void fontReadingProgress(int page);
    void fontReadingEnded();
    void searchFinished(int searchID, Perusa::Document::SearchStatus endStatus);
    void sourceReferenceActivated(const QString &absFileName, int line, int col, bool *handled);
    void processMovieAction(const Perusa::MovieAction *action);
    void canUndoChanged(bool undoAvailable);
    void canRedoChanged(bool redoAvailable);
    void processRenditionAction(const Perusa::RenditionAction *action);
    void annotationContentsChangedByUndoRedo(Perusa::Annotation *annotation, const QString &contents, int cursorPos,
                                             int anchorPos);
    void formTextChangedByUndoRedo(int page, Perusa::FormFieldText *form, const QString &contents, int cursorPos,
                                   int anchorPos);
    void formListChangedByUndoRedo(int page, Perusa::FormFieldChoice *form, const QList<int> &choices);
    void formComboChangedByUndoRedo(int page, Perusa::FormFieldChoice *form, const QString &text, int cursorPos,
                                    int anchorPos);
    void formButtonsChangedByUndoRedo(int page, const QList<Perusa::FormFieldButton *> &formButtons);

private:
    friend class DocumentPrivate;
    friend class View;
    DocumentPrivate *const d;

    // Re-renders what is shown of one page, after edits the back-end draws.
    Q_PRIVATE_SLOT(d, void refreshPixmaps(int))

    Q_DISABLE_COPY(Document)
};

}

Q_DECLARE_OPERATORS_FOR_FLAGS(Perusa::Document::PixmapRequestFlags)
Q_DECLARE_METATYPE(Perusa::Document::SearchStatus)

#endif
