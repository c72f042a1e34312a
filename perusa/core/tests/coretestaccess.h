/*
 * Forwards a test's call to the private record of a Document, with one inline function for each
 * member and no state or checks of its own. Accessors that take a document fetch the record
 * through documentPrivate() on each call, while the wrappers of static helpers name the class
 * directly and need no document. A function that returns a reference gives the live field:
 * assigning through it changes the document at once and skips whatever the public interface would
 * do along with it. Such a reference points into the record, so it must not be kept beyond the
 * record's life.
 */
#ifndef CORETESTACCESS_H
#define CORETESTACCESS_H

// How the tests and benchmarks of the viewer's document model reach the
// document's private state. This is the one test-side file that includes
// document_p.h: every test, benchmark and fuzz target that needs a
// member of Perusa::DocumentPrivate goes through the accessor of that
// name here (fields by reference, so that a test can also set them up),
// so that a change to the private record shows here first.

#include "document.h"
#include "document_p.h"

#include <QColor>
#include <QList>
#include <QString>

namespace CoreTestAccess
{

using namespace Perusa;

// The private record itself, for the classes that are built on one (the
// script runner and its executor).
inline DocumentPrivate *documentPrivate(Document *document)
{
    // The pointer is passed on unchecked and the accessors below dereference it directly, so they
    // need a live document.
    return DocumentPrivate::get(document);
}

// The static helpers.
inline QString docDataFileName(const VUrl &url, qint64 documentSize)
{
    return DocumentPrivate::docDataFileName(url, documentSize);
}

inline QList<QColor> wordColors(const QColor &color, int wordCount)
{
    return DocumentPrivate::wordColors(color, wordCount);
}

inline qulonglong getTotalMemory()
{
    return DocumentPrivate::getTotalMemory();
}

inline qulonglong getFreeMemory(qulonglong *freeSwap = nullptr)
{
    // Without a second argument a null pointer goes on to the helper, and the caller gets the
    // returned figure alone.
    return DocumentPrivate::getFreeMemory(freeSwap);
}

// The members, by name.
inline bool &annotationsEditable(Document *document)
{
    return documentPrivate(document)->annotationsEditable;
}

inline ArchiveData *&archiveData(Document *document)
{
    // A reference to the pointer, so a test can compare it with null after a close as well as
    // follow it to the data. Assigning to it only changes the pointer; nothing here deletes the
    // old object.
    return documentPrivate(document)->archiveData;
}

inline QString &backendServiceName(Document *document)
{
    return documentPrivate(document)->backendServiceName;
}

inline void calculateMaxTextPages(Document *document)
{
    documentPrivate(document)->calculateMaxTextPages();
}

inline qulonglong calculateMemoryToFree(Document *document)
{
    return documentPrivate(document)->calculateMemoryToFree();
}

inline bool canAddAnnotationsNatively(Document *document)
{
    return documentPrivate(document)->canAddAnnotationsNatively();
}

inline void cleanupPixmapMemory(Document *document)
{
    // Passes no amount, so that the record's own behaviour without one is what runs; the overload
    // below hands over the caller's figure.
    documentPrivate(document)->cleanupPixmapMemory();
}

inline void cleanupPixmapMemory(Document *document, qulonglong memoryToFree)
{
    documentPrivate(document)->cleanupPixmapMemory(memoryToFree);
}

inline QString &docDataPath(Document *document)
{
    // roundTrip() in the archive tests expects this to be empty for a document that came out of an
    // archive.
    return documentPrivate(document)->docDataPath;
}

inline QVariant documentMetaData(Document *document, const QString &key, const QVariant &option)
{
    return documentPrivate(document)->documentMetaData(key, option);
}

inline qint64 &fileSize(Document *document)
{
    return documentPrivate(document)->fileSize;
}

inline QPointer<FontExtractionThread> &fontScanThread(Document *document)
{
    // A QPointer turns null by itself when the thread object is deleted, so test it for null
    // before each use.
    return documentPrivate(document)->fontScanThread;
}

inline Generator *&generator(Document *document)
{
    return documentPrivate(document)->generator;
}

inline QLinkedList<AllocatedPixmap *> &heldPixmaps(Document *document)
{
    return documentPrivate(document)->heldPixmaps;
}

inline qulonglong &heldPixmapsMemory(Document *document)
{
    // A field apart from heldPixmaps(): changing the list through its reference leaves this number
    // as it was, so a test that sets up both must keep them in step.
    return documentPrivate(document)->heldPixmapsMemory;
}

inline QList<int> &heldTextPages(Document *document)
{
    return documentPrivate(document)->heldTextPages;
}

inline QLinkedList<DocumentViewport>::iterator &historyCursor(Document *document)
{
    // A QLinkedList iterator is valid only as long as the element it points to. A test that clears
    // or replaces the list this cursor points into has to set the cursor again before it is used.
    return documentPrivate(document)->historyCursor;
}

inline bool isNormalizedRectangleFullyVisible(Document *document, const NormalizedRect &rectOfInterest, int rectPage)
{
    return documentPrivate(document)->isNormalizedRectangleFullyVisible(rectOfInterest, rectPage);
}

inline QList<FontInfo> &knownFonts(Document *document)
{
    return documentPrivate(document)->knownFonts;
}

inline bool loadDocumentInfo(Document *document)
{
    return documentPrivate(document)->loadDocumentInfo();
}

inline bool loadDocumentInfo(Document *document, QFile &infoFile)
{
    // The file is lent by reference and stays the caller's, which lets a test choose the source
    // that the overload above leaves to the record.
    return documentPrivate(document)->loadDocumentInfo(infoFile);
}

inline QHash<QString, GeneratorInfo> &loadedBackends(Document *document)
{
    // Looking up a missing name with operator[] on this reference inserts an empty entry; use
    // value() or contains() to look without changing anything.
    return documentPrivate(document)->loadedBackends;
}

inline QString &localFilePath(Document *document)
{
    return documentPrivate(document)->localFilePath;
}

inline bool &lowMemoryWarned(Document *document)
{
    return documentPrivate(document)->lowMemoryWarned;
}

inline void notifyAnnotationChanges(Document *document, int page)
{
    documentPrivate(document)->notifyAnnotationChanges(page);
}

inline QList<DocumentObserver *> &observers(Document *document)
{
    return documentPrivate(document)->observers;
}

inline PageController *&pageController(Document *document)
{
    return documentPrivate(document)->pageController;
}

inline PageSize::List &pageSizesCache(Document *document)
{
    return documentPrivate(document)->pageSizesCache;
}

inline QVector<Page *> &pages(Document *document)
{
    // The vector holds plain pointers: removing or overwriting an element through this reference
    // deletes no Page.
    return documentPrivate(document)->pages;
}

inline QString pagesSizeString(Document *document)
{
    return documentPrivate(document)->pagesSizeString();
}

inline QString &pendingDestination(Document *document)
{
    return documentPrivate(document)->pendingDestination;
}

inline DocumentViewport &pendingViewport(Document *document)
{
    return documentPrivate(document)->pendingViewport;
}

inline void performAddPageAnnotation(Document *document, int page, Annotation *annotation)
{
    documentPrivate(document)->performAddPageAnnotation(page, annotation);
}

inline QLinkedList<PixmapRequest *> &queuedPixmapRequests(Document *document)
{
    return documentPrivate(document)->queuedPixmapRequests;
}

inline void refreshPixmaps(Document *document, int pageNumber)
{
    documentPrivate(document)->refreshPixmaps(pageNumber);
}

inline void requestDone(Document *document, PixmapRequest *request)
{
    documentPrivate(document)->requestDone(request);
}

inline void rotationFinished(Document *document, int page, Page *perusaPage)
{
    documentPrivate(document)->rotationFinished(page, perusaPage);
}

inline QLinkedList<PixmapRequest *> &runningPixmapRequests(Document *document)
{
    return documentPrivate(document)->runningPixmapRequests;
}

inline QMap<int, RunningSearch *> &runningSearches(Document *document)
{
    // As with any QMap, operator[] on a missing key adds a null pointer under it, which the
    // document would then find in its own map.
    return documentPrivate(document)->runningSearches;
}

inline bool &saveAsRequiredForAnnotations(Document *document)
{
    return documentPrivate(document)->saveAsRequiredForAnnotations;
}

inline void saveDocumentInfo(Document *document)
{
    documentPrivate(document)->saveDocumentInfo();
}

inline bool savePageDocumentInfo(Document *document, VTemporaryFile *infoFile, int what)
{
    return documentPrivate(document)->savePageDocumentInfo(infoFile, what);
}

inline Scripter *&scripter(Document *document)
{
    return documentPrivate(document)->scripter;
}

inline void setPageBoundingBox(Document *document, int page, const NormalizedRect &boundingBox)
{
    documentPrivate(document)->setPageBoundingBox(page, boundingBox);
}

inline void setRotationInternal(Document *document, int rotation, bool notify)
{
    // Neither argument has a default here, so each call states whether observers are to be
    // notified.
    documentPrivate(document)->setRotationInternal(rotation, notify);
}

inline bool &showLimitedAnnotSupportWarning(Document *document)
{
    // DocumentArchiveTest::addNote() reads this flag, together with saveAsRequiredForAnnotations()
    // and canAddAnnotationsNatively(), to tell whether a message box is coming.
    return documentPrivate(document)->showLimitedAnnotSupportWarning;
}

inline void slotTimedMemoryCheck(Document *document)
{
    documentPrivate(document)->slotTimedMemoryCheck();
}

inline VTemporaryFile *&stdinTempFile(Document *document)
{
    return documentPrivate(document)->stdinTempFile;
}

inline int &textPageLimit(Document *document)
{
    return documentPrivate(document)->textPageLimit;
}

inline QUndoStack *&undoStack(Document *document)
{
    return documentPrivate(document)->undoStack;
}

inline VUrl &url(Document *document)
{
    // Can be set while a document is open: cannotArchive() does so to imitate a document from
    // standard input, without touching the file that was really opened.
    return documentPrivate(document)->url;
}

inline QLinkedList<DocumentViewport> &viewportHistory(Document *document)
{
    return documentPrivate(document)->viewportHistory;
}

inline QSet<View *> &views(Document *document)
{
    return documentPrivate(document)->views;
}

}

#endif
