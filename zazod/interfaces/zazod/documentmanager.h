#ifndef ZAZOD_DOCUMENTMANAGER_H
#define ZAZOD_DOCUMENTMANAGER_H

// What application plug-ins see of the document manager: the open documents,
// opening and closing, and the signals the manager emits around them. A child
// of the document manager.

#include <QList>
#include <QObject>
#include <QScopedPointer>

class VUrl;

namespace Penna
{
class Document;
}

namespace Zazod
{
class DocumentManagerPrivate;

class DocumentManager : public QObject
{
    Q_OBJECT
public:
    // documentManager: the ZazodDocManager this facade stands for; also its parent.
    explicit DocumentManager(void *documentManager);
    ~DocumentManager() override;

    const QList<Penna::Document *> &documents() const;
    // The open document with that URL, null when none.
    Penna::Document *findUrl(const VUrl &url) const;
    Penna::Document *openUrl(const VUrl &url, const QString &encoding = QString());
    // Closes the document with its URL (the editor asks about unsaved changes).
    bool closeDocument(Penna::Document *document);
    // Asks to save the modified ones, then closes them all.
    bool closeDocumentList(QList<Penna::Document *> documents);

Q_SIGNALS:
    void documentCreated(Penna::Document *document);
    void documentWillBeDeleted(Penna::Document *document);
    // Emitted after the deletion: the pointer serves only for comparison.
    void documentDeleted(Penna::Document *document);
    void aboutToLoadDocuments();
    void documentsLoaded(const QList<Penna::Document *> &documents);
    void aboutToDeleteDocuments(const QList<Penna::Document *> &documents);
    void documentsDeleted(const QList<Penna::Document *> &documents);

private:
    QScopedPointer<DocumentManagerPrivate> d;
};
}

#endif
