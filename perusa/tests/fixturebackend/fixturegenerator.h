#ifndef PERUSA_FIXTUREGENERATOR_H
#define PERUSA_FIXTUREGENERATOR_H

// The back-end plug-in every viewer test opens documents with. It reads a
// small text format of its own (see fixturedocument.h) and renders each
// page in one flat colour, so that pixels can be checked. What it was asked
// is kept in an event log the tests read through the meta-object
// ("events"), since they do not link the plug-in.

#include "fixturedocument.h"
#include "generator.h"
#include "documentinfo.h"
#include "documentsynopsis.h"
#include "interfaces/configinterface.h"
#include "interfaces/printinterface.h"
#include "interfaces/saveinterface.h"

#include <QHash>
#include <QMutex>
#include <QVector>
#include <QScopedPointer>
#include <QStringList>

class FixtureGenerator : public Perusa::Generator
{
    Q_OBJECT
    // While above 0, canGeneratePixmap() answers false and counts down.
    Q_PROPERTY(int busyAnswers MEMBER m_busyAnswers)
    // When set, requests are kept unanswered until completeHeld().
    Q_PROPERTY(bool holdRequests MEMBER m_holdRequests)
public:
    FixtureGenerator(QObject *parent, const QVariantList &args);
    ~FixtureGenerator() override;

    Perusa::Document::OpenResult loadDocumentWithPassword(const QString &fileName, QVector<Perusa::Page *> &pagesVector,
                                                          const QString &password) override;
    Perusa::Document::OpenResult loadDocumentFromDataWithPassword(const QByteArray &fileData,
                                                                  QVector<Perusa::Page *> &pagesVector,
                                                                  const QString &password) override;
    QList<Perusa::FontInfo> fontsForPage(int page) override;
    QVariant metaData(const QString &key, const QVariant &option) const override;
    const Perusa::DocumentInfo *generateDocumentInfo() override;
    const Perusa::DocumentSynopsis *generateDocumentSynopsis() override;
    const QList<Perusa::EmbeddedFile *> *embeddedFiles() const override;
    Perusa::PageSize::List pageSizes() const override;
    PageSizeMetric pagesSizeMetric() const override;
    void pageSizeChanged(const Perusa::PageSize &pageSize, const Perusa::PageSize &oldPageSize) override;
    void rotationChanged(Perusa::Rotation orientation, Perusa::Rotation oldOrientation) override;
    bool canGeneratePixmap() const override;
    // Logs "print <document name>|<orientation>|<pages, 1-based>".
    bool print(QPrinter &printer) override;
    Perusa::ExportFormat::List exportFormats() const override;
    // Logs "export <mime type> <file>"; writes the type and the words.
    bool exportTo(const QString &fileName, const Perusa::ExportFormat &format) override;
    void generatePixmap(Perusa::PixmapRequest *request) override;

    // What happened, oldest first: "load <file>", "password <text>",
    // "request <page> <w>x<h> prio <p> obs <address>" with the flags
    // " async", " preload", " force" and " tile <l> <t> <r> <b>" as they
    // apply, "render <page> <w>x<h>", "text <page>", "fonts <page>", "busy",
    // "rotation <new> <old>", "pagesize <new> <old>", "close", ...
    Q_INVOKABLE QStringList events() const;
    // Renders and completes the requests kept while holdRequests was set;
    // how many there were.
    Q_INVOKABLE int completeHeld();
    Q_INVOKABLE void clearEvents();
    // The back-end's keyword, as its service gave it.
    Q_INVOKABLE QString keyword() const;

    bool hasDocumentFeature(const QString &feature) const { return m_document.features.contains(feature); }
    void logEvent(const QString &event) const { log(event); }

protected Q_SLOTS:
    Perusa::Generator::PrintError printError() const;
    void requestFontData(const Perusa::FontInfo &font, QByteArray *data);
    // With the feature "dynamicsource", the source reference at a point of
    // a page in document units: "dynamic.tex" at the line int(absY) and
    // column int(absX), logged as "dynamicsource <page> <x> <y>"; none
    // without it. The caller owns it.
    const Perusa::SourceReference *dynamicSourceReference(int pageNr, double absX, double absY);

protected:
    bool doCloseDocument() override;
    QImage image(Perusa::PixmapRequest *request) override;
    Perusa::TextPage *textPage(Perusa::Page *page) override;

    void log(const QString &event) const;
    // Durations, transitions, page actions, links and movies of a page.
    void addPresentationObjects(Perusa::Page *page) const;
    Perusa::Document::OpenResult load(const QByteArray &bytes, const QString &origin,
                                      QVector<Perusa::Page *> &pagesVector, const QString &password);

    QString m_keyword;
    FixtureDocument m_document;
    QByteArray m_loadedBytes;
    mutable QMutex m_logMutex;
    mutable QStringList m_events;
    mutable int m_busyAnswers = 0;
    bool m_holdRequests = false;
    QList<Perusa::PixmapRequest *> m_held;
    QScopedPointer<Perusa::DocumentInfo> m_info;
    QScopedPointer<Perusa::DocumentSynopsis> m_synopsis;
    // Where each page's words stand in m_document.texts.
    QHash<int, QVector<int>> m_textsByPage;
    QList<Perusa::EmbeddedFile *> m_embeddedFiles;
    Perusa::ExportFormat::List m_exportFormats;
};

// The same with a settings page in the viewer's settings dialog.
class FixtureConfigGenerator : public FixtureGenerator, public Perusa::ConfigInterface
{
    Q_OBJECT
    Q_INTERFACES(Perusa::ConfigInterface)
    // What the next reparseConfig() answers; true at first.
    Q_PROPERTY(bool reparseResult MEMBER m_reparseResult)
public:
    FixtureConfigGenerator(QObject *parent, const QVariantList &args);

    bool reparseConfig() override;
    void addPages(VConfigDialog *dialog) override;

private:
    bool m_reparseResult = true;
};

// A back-end that saves changes ("save <file> <options>" in the log; a
// name ending in ".fail", or "feature savefails", fails with "fixture
// refuses") and has print options; with "feature proxy" it keeps
// annotations in the document too, and saving writes the document anew.
class FixtureSaveGenerator : public FixtureGenerator, public Perusa::SaveInterface, public Perusa::PrintInterface
{
    Q_OBJECT
    Q_INTERFACES(Perusa::SaveInterface Perusa::PrintInterface)
public:
    FixtureSaveGenerator(QObject *parent, const QVariantList &args);
    ~FixtureSaveGenerator() override;

    bool supportsOption(SaveOption option) const override;
    bool save(const QString &fileName, SaveOptions options, QString *errorText) override;
    Perusa::AnnotationProxy *annotationProxy() const override;
    QWidget *printConfigurationWidget() const override;

private:
    mutable Perusa::AnnotationProxy *m_proxy = nullptr;
};

// What a factory makes when it is asked for a back-end but has another
// class under that keyword.
class FixtureNotAGenerator : public QObject
{
    Q_OBJECT
public:
    FixtureNotAGenerator(QObject *parent, const QVariantList &args);
};

#endif
