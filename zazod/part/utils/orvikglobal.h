#ifndef ORVIK_GLOBAL_H
#define ORVIK_GLOBAL_H

// The editor component's process-wide object: created on first use through
// self(), it keeps the registry of live documents and views and counts one
// reference for each of them (and for each document line buffer); when the
// last reference goes, it deletes itself.

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class ZazodDocument;
class ZazodDocumentConfig;
class ZazodGlobalConfig;
class ZazodHlManager;
class ZazodView;
class ZazodGlobalPrivate;

class ZazodGlobal : public QObject
{
    Q_OBJECT

public:
    // The editor object, built when none exists.
    static ZazodGlobal *self();
    // Whether an editor object exists now (without building one).
    static bool exists() { return s_self != nullptr; }

    // Called by the document's constructor and destructor.
    void registerDocument(ZazodDocument *document);
    void deregisterDocument(ZazodDocument *document);
    // Called by the view's constructor and destructor.
    void registerView(ZazodView *view);
    void deregisterView(ZazodView *view);

    // One reference per document line buffer.
    static void takeReference();
    static void releaseReference();
    static int references() { return s_ref; }

    // Registered documents and views, in registration order.
    const QList<ZazodDocument *> &zazodDocuments() const;
    const QList<ZazodView *> &views() const;

    // The syntax-definition registry, made first by the constructor.
    ZazodHlManager *hlManager() const;

    // The global settings objects of the component and of documents.
    ZazodGlobalConfig *globalConfig() const;
    ZazodDocumentConfig *documentConfig() const;

    // The encoding new documents start with when nothing else decides.
    QString defaultEncoding() const;
    void setDefaultEncoding(const QString &encoding);

private:
    ZazodGlobal();
    ~ZazodGlobal() override;

    std::unique_ptr<ZazodGlobalPrivate> d;

    static ZazodGlobal *s_self;
    static int s_ref;
};

#endif
