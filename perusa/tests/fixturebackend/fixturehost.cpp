/*
 * Installs the fixture back-end for the viewer tests and gives them handles on it. setUp()
 * prepares the environment and the MIME folder; after that openDocument() writes a document,
 * closes the open one, opens the new one and hands back its back-end with the load events dropped.
 * The back-end's log is reached by method name through the meta-object, while RecordingObserver
 * gathers the document's own notifications as text until takeLog() empties them.
 */
#include "fixturehost.h"

#include "document.h"

#include <QCoreApplication>
#include "coretestaccess.h"
#include "generator.h"
#include "vexatest.h"
#include "vmemoryinfo.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace FixtureHost
{

void setUp()
{
    qputenv("VEXA_PLUGIN_PATH", FIXTURE_PLUGIN_DIR);
    const QString dataHome = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    const QString packages = (dataHome.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : dataHome)
                             + QStringLiteral("/mime/packages");
    QDir().mkpath(packages);
    const QString target = packages + QStringLiteral("/perusa-fixture.xml");
    // QFile::copy() refuses to overwrite, so a file left by an earlier run has to go first or its
    // old contents would stay in use.
    QFile::remove(target);
    QFile::copy(QStringLiteral(FIXTURE_MIME_FILE), target);
}

QString writeDocument(const QString &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir + QLatin1Char('/') + name;
    const QByteArray bytes = "PERUSA-FIXTURE\n" + body;
    VexaTest::writeFile(path, bytes);
    // A document written anew starts without the data a document of the
    // same name and size kept in an earlier test.
    QFile::remove(CoreTestAccess::docDataFileName(VUrl::fromPath(path), bytes.size()));
    return path;
}

VMimeType::Ptr mimeType(const QString &name)
{
    return VMimeType::mimeType(name);
}

QStringList events(const Perusa::Generator *generator)
{
    QStringList list;
    // A direct call has filled the list by the time invokeMethod() returns. The const_cast is
    // needed because invokeMethod() takes a plain QObject pointer.
    if (generator)
        QMetaObject::invokeMethod(const_cast<Perusa::Generator *>(generator), "events", Qt::DirectConnection,
                                  Q_RETURN_ARG(QStringList, list));
    return list;
}

void clearEvents(Perusa::Generator *generator)
{
    if (generator)
        QMetaObject::invokeMethod(generator, "clearEvents", Qt::DirectConnection);
}

Perusa::Generator *generator(Perusa::Document *document)
{
    return CoreTestAccess::generator(document);
}

Perusa::Generator *openDocument(Perusa::Document *document, const QString &dir, const QByteArray &body)
{
    const QString path = writeDocument(dir, QStringLiteral("doc.pfixture"), body);
    // A document opens nothing over an open one (the pages of the first would
    // be left to nobody): as the viewer component does, close it first.
    document->closeDocument();
    if (document->openDocument(path, VUrl(path), mimeType(QStringLiteral("application/x-perusa-fixture")))
        != Perusa::Document::OpenSuccess)
        return nullptr;
    Perusa::Generator *backend = generator(document);
    // Opening is itself logged, so the log is emptied here and a test sees just what it causes
    // afterwards.
    clearEvents(backend);
    return backend;
}

void setPlentyOfMemory()
{
    VMemoryInfo::Figures figures;
    // 64 GiB in bytes. The ULL suffix matters, since shifting a plain int this far would overflow.
    figures.totalMemory = 64ULL << 30;
    figures.freeMemory = 32ULL << 30;
    figures.freeSwap = 0;
    VMemoryInfo::setTestFigures(figures);
}

int createdBackends()
{
    // The count is a property on the application object, so it reads 0 before that object exists
    // or while nothing has set it.
    return QCoreApplication::instance() ? QCoreApplication::instance()->property("perusaFixtureCreated").toInt() : 0;
}

}

void RecordingObserver::notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags)
{
    log.append(QStringLiteral("setup %1 %2").arg(pages.count()).arg(setupFlags));
}

void RecordingObserver::notifyViewportChanged(bool smoothMove)
{
    log.append(QStringLiteral("viewport %1").arg(int(smoothMove)));
}

void RecordingObserver::notifyPageChanged(int pageNumber, int changedFlags)
{
    log.append(QStringLiteral("page %1 %2").arg(pageNumber).arg(changedFlags));
}

void RecordingObserver::notifyContentsCleared(int changedFlags)
{
    log.append(QStringLiteral("cleared %1").arg(changedFlags));
}

void RecordingObserver::notifyVisibleRectsChanged()
{
    log.append(QStringLiteral("visible"));
}

void RecordingObserver::notifyZoom(int factor)
{
    log.append(QStringLiteral("zoom %1").arg(factor));
}

void RecordingObserver::notifyCurrentPageChanged(int previous, int current)
{
    log.append(QStringLiteral("current %1 %2").arg(previous).arg(current));
}

bool RecordingObserver::canUnloadPixmap(int) const
{
    return unloadable;
}

QStringList RecordingObserver::takeLog()
{
    QStringList taken = log;
    log.clear();
    return taken;
}
