#ifndef ORVIK_DOCMANAGER_H
#define ORVIK_DOCMANAGER_H

// The editor application's document manager: owns every open document (made
// by the editor component), opens URLs into them, closes them with their views
// in every main window, keeps their meta-information across runs and writes
// and restores the open-document list of a session. One per application,
// owned by ZazodApp.

#include "orvikdocumentinfo.h"

#include <vurl.h>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QScopedPointer>
#include <QUrl>

class VConfig;
class VConfigGroup;
class ZazodMainWindow;

namespace Penna
{
class Document;
class Editor;
}

namespace Zazod
{
class DocumentManager;
}

class ZazodDocManager : public QObject
{
    Q_OBJECT
public:
    explicit ZazodDocManager(QObject *parent);
    ~ZazodDocManager() override;

    static ZazodDocManager *self();

    Zazod::DocumentManager *documentManager() const { return m_documentManager; }
    Penna::Editor *editor() const { return m_editor; }

    uint documents() const;
    // The n-th document, null for n at or beyond documents().
    Penna::Document *document(uint n) const;
    const QList<Penna::Document *> &documentList() const { return m_docList; }
    // The document's record; null for a document that is not listed.
    ZazodDocumentInfo *documentInfo(Penna::Document *doc) const;
    int findDocument(Penna::Document *doc) const;
    // The first document with that URL after cleaning its path, null when none.
    Penna::Document *findDocument(const VUrl &url) const;
    bool isOpen(VUrl url) const;
    QList<Penna::Document *> modifiedDocumentList() const;

    void setSuppressOpeningErrorDialogs(bool suppress);

    Penna::Document *createDoc(const ZazodDocumentInfo &info = ZazodDocumentInfo());
    Penna::Document *openUrl(const VUrl &url, const QString &encoding = QString(), bool isTempFile = false,
                             const ZazodDocumentInfo &info = ZazodDocumentInfo());
    QList<Penna::Document *> openUrls(const QList<VUrl> &urls, const QString &encoding = QString(),
                                      bool isTempFile = false, const ZazodDocumentInfo &info = ZazodDocumentInfo());

    bool closeDocuments(const QList<Penna::Document *> &docs, bool closeUrl = true);
    bool closeDocument(Penna::Document *doc, bool closeUrl = true);
    bool closeOtherDocuments(Penna::Document *doc);
    bool closeOtherDocuments(uint n);
    bool closeAllDocuments(bool closeUrl = true);
    bool closeDocumentList(QList<Penna::Document *> docs);

    // Asks document by document whether the application may close.
    bool queryCloseDocuments(ZazodMainWindow *window);

    // Meta-information store ("metainfos") and the session's document list.
    bool computeUrlMD5(const VUrl &url, QByteArray &digest);
    void saveMetaInfos(const QList<Penna::Document *> &docs);
    // True when the document now shows the URL.
    bool loadMetaInfos(Penna::Document *doc, const VUrl &url);
    // A list that a restore has not finished is written whole: the
    // documents open now, then the ones still to come as they were read.
    void saveDocumentList(VConfig *config);
    // Restores the first documents of the list at once and the rest from the
    // event loop; "Count" is taken only as far as the groups go.
    void restoreDocumentList(VConfig *config);
    // The documents of the last restore still to be opened.
    int pendingRestores() const;

    bool metaInfosEnabled() const { return m_saveMetaInfos; }
    void setMetaInfosEnabled(bool enabled) { m_saveMetaInfos = enabled; }
    int metaInfosLifetimeDays() const { return m_daysMetaInfos; }
    void setMetaInfosLifetimeDays(int days) { m_daysMetaInfos = days; }

Q_SIGNALS:
    void documentCreated(Penna::Document *doc);
    // Emitted after the deletion: the pointer serves only for comparison.
    void documentDeleted(Penna::Document *doc);
    void initialDocumentReplaced();

public Q_SLOTS:
    void saveAll();
    void reloadAll();
    void closeOrphaned();
    void saveSelected(const QList<Penna::Document *> &docs);

private Q_SLOTS:
    void slotModifiedOnDisc(Penna::Document *doc, bool modified,
                            Penna::ModificationInterface::ModifiedOnDiskReason reason);
    void slotModChanged(Penna::Document *doc);
    void slotModChanged1(Penna::Document *doc);
    void showRestoreErrors();
    void documentOpened();
    void documentUrlChanged(Penna::Document *doc);

private:
    void deleteDoc(Penna::Document *doc);
    // Loads u into doc: its stored meta-information when it matches, else the URL itself.
    void loadUrl(Penna::Document *doc, const VUrl &u);
    // Remembers doc as opened from the temporary file u (a local file that
    // exists), to be deleted when the document closes or the program quits.
    void recordTemporaryFile(Penna::Document *doc, const VUrl &u);
    // Deletes the temporary files of the documents still open, unless changed.
    void deleteTemporaryFiles();
    // Deletes one recorded temporary file: unchanged at once, changed only
    // when closing a document and the user agrees (at quit it stays).
    void finishTemporaryFile(const QPair<VUrl, QDateTime> &entry, bool closing);
    void setViewActivationBlocked(bool blocked);
    // Closes docs with view activation blocked in every window, then shows the first document.
    bool closeInBulk(const QList<Penna::Document *> &docs, bool closeUrl);
    void expireMetaInfos();
    // The hexadecimal MD5 of the document's file: the document's own digest
    // of its last load or save when it has one, else the file read again.
    bool documentMD5(Penna::Document *doc, QByteArray &digest);
    // One restored document (or the restore loop) is done; the last one schedules the summary.
    void restoredOne();
    void restoreDocument(const VConfigGroup &group, bool first);
    // One turn of the restore of the documents past the first ones.
    void restorePending();
    void cancelPendingRestores();
    static QString documentGroup(int i);

    // ---- the lookup index
    // Takes the document out of the documents filed under the key.
    void removeFromBucket(const QUrl &key, Penna::Document *doc) const;
    // Files the document under the URL it has now, when that is not the one
    // it is filed under; a document the index does not know is left alone.
    void fileUnderUrl(Penna::Document *doc) const;
    void unfile(Penna::Document *doc);

    Zazod::DocumentManager *m_documentManager = nullptr;
    QList<Penna::Document *> m_docList;
    QHash<Penna::Document *, ZazodDocumentInfo *> m_docInfos;
    VConfig *m_metaInfos = nullptr;
    bool m_saveMetaInfos = true;
    int m_daysMetaInfos = 0;
    Penna::Editor *m_editor = nullptr;
    QMap<Penna::Document *, QPair<VUrl, QDateTime>> m_tempFiles;
    QString m_openingErrors;
    int m_documentStillToRestore = 0;
    // The groups of a restore still to be opened, from m_pendingNext to
    // m_pendingEnd, in a configuration held in memory only; null when none.
    QScopedPointer<VConfig> m_pendingRestore;
    int m_pendingNext = 0;
    int m_pendingEnd = 0;
    bool m_suppressOpeningErrorDialogs = false;

    // Lookups without a walk of the list. Documents are only ever appended,
    // so a running number given to each orders them as the list does: the
    // position of one is found by bisection, and of several documents with
    // the same URL the one with the lowest number comes first in the list.
    // The URLs are the ones the documents had when they last said their URL
    // changed (or the manager last opened, saved or restored them); a lookup
    // that finds a document whose URL moved on files it anew.
    struct IndexEntry {
        quint64 number = 0;
        // The key of the bucket the document is in, when it is in one.
        QUrl filedUnder;
        bool filed = false;
    };
    // The running number of a document the index knows, else 0.
    quint64 numberOf(Penna::Document *doc) const;
    mutable QHash<Penna::Document *, IndexEntry> m_index;
    quint64 m_nextDocNumber = 0;
    mutable QHash<QUrl, QList<Penna::Document *>> m_docsByUrl;
};

#endif
