#ifndef PERUSA_FIXTUREHOST_H
#define PERUSA_FIXTUREHOST_H

// What every viewer test needs to act as the viewer component: the fixture
// back-end on the plug-in path, its document types in the MIME database,
// a writer for fixture documents and an observer that records what the
// document tells it.

#include "observer.h"
#include "vmimetype.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Perusa
{
class Document;
class Generator;
}

namespace FixtureHost
{

// Call first in main(), before the application object: puts the fixture
// plug-in folder on the plug-in path and its MIME types into the test's
// data folder.
void setUp();

// Writes "PERUSA-FIXTURE" and the body into dir/name, and removes the data
// an earlier document of that name and size left; the file's path.
QString writeDocument(const QString &dir, const QString &name, const QByteArray &body);

VMimeType::Ptr mimeType(const QString &name);

// The fixture back-end's event log (see fixturegenerator.h); empty for no
// back-end.
QStringList events(const Perusa::Generator *generator);
void clearEvents(Perusa::Generator *generator);
// The back-end of the open document, or null.
Perusa::Generator *generator(Perusa::Document *document);
// Writes the body as dir/doc.pfixture and opens it in the document; its
// back-end with an empty event log, or null when the open fails.
Perusa::Generator *openDocument(Perusa::Document *document, const QString &dir, const QByteArray &body);
// Memory figures of a large machine with most of it free, so that nothing
// is reclaimed unless a test asks for it.
void setPlentyOfMemory();
// How often the loader has made a fixture back-end in this process.
int createdBackends();

}

// Records every notification as one line of text, in order:
// "setup <pages> <flags>", "viewport <smooth>", "page <n> <flags>",
// "cleared <flags>", "visible", "zoom <step>", "current <previous> <current>".
class RecordingObserver : public Perusa::DocumentObserver
{
public:
    void notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags) override;
    void notifyViewportChanged(bool smoothMove) override;
    void notifyPageChanged(int pageNumber, int changedFlags) override;
    void notifyContentsCleared(int changedFlags) override;
    void notifyVisibleRectsChanged() override;
    void notifyZoom(int factor) override;
    void notifyCurrentPageChanged(int previous, int current) override;
    bool canUnloadPixmap(int pageNumber) const override;

    QStringList takeLog();

    QStringList log;
    bool unloadable = true;
};

#endif
