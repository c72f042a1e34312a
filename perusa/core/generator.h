#ifndef PERUSA_GENERATOR_H
#define PERUSA_GENERATOR_H

#include "area.h"
#include "document.h"
#include "exportformat.h"
#include "fontinfo.h"
#include "pagesize.h"
#include "pixmaprequest.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVector>

class QMutex;
class QPrinter;

namespace Perusa
{

class DocumentInfo;
class DocumentSynopsis;
class EmbeddedFile;
class GeneratorPrivate;
class Page;
class SourceReference;
class TextPage;

// The base of every back-end plug-in: loads a document into pages and
// renders page images, text, information, fonts, exports and prints on the
// document's request. Image rendering and text extraction may run in the
// base's worker threads; their results come back on the GUI thread.
class Generator : public QObject
{
    Q_OBJECT
public:
    // What a back-end can do; it declares each with setFeature.
    enum GeneratorFeature {
        RendersInThread = 0,
        ExtractsText = 1,
        LoadsFromMemory = 2,
        ListsFonts = 3,
        ChangesPageSize = 4,
        PrintsNatively = 5,
        PrintsPostScript = 6,
        PrintsToFile = 7,
        RendersTiles = 8,
    };

    enum PageSizeMetric { None, Points, Pixels };

    // Answers of printError(); the print Part turns them into texts.
    enum PrintError {
        NoPrintError = 0,
        UnknownPrintError = 1,
        TemporaryFileOpenPrintError,
        FileConversionPrintError,
        PrintingProcessCrashPrintError,
        PrintingProcessStartPrintError,
        PrintToFilePrintError,
        InvalidPrinterStatePrintError,
        UnableToFindFilePrintError,
        NoFileToPrintError,
        NoBinaryToPrintError,
        InvalidPageSizePrintError,
        // A print or conversion command ran and exited with a failure status.
        PrintingProcessFailedPrintError = 12,
    };

    Generator(QObject *parent, const QVariantList &args);
    ~Generator() override;

    virtual bool loadDocument(const QString &fileName, QVector<Page *> &pagesVector);
    virtual bool loadDocumentFromData(const QByteArray &fileData, QVector<Page *> &pagesVector);
    virtual Document::OpenResult loadDocumentWithPassword(const QString &fileName, QVector<Page *> &pagesVector,
                                                          const QString &password);
    virtual Document::OpenResult
    loadDocumentFromDataWithPassword(const QByteArray &fileData, QVector<Page *> &pagesVector, const QString &password);

    // Waits for the worker threads, then doCloseDocument().
    bool closeDocument();

    virtual bool canGeneratePixmap() const;
    virtual void generatePixmap(PixmapRequest *request);
    virtual bool canGenerateTextPage() const;
    virtual void generateTextPage(Page *page);

    virtual const DocumentInfo *generateDocumentInfo();
    virtual const DocumentSynopsis *generateDocumentSynopsis();
    // Page -1 stands for fonts that belong to no page.
    virtual QList<Perusa::FontInfo> fontsForPage(int page);
    virtual const QList<EmbeddedFile *> *embeddedFiles() const;
    virtual PageSizeMetric pagesSizeMetric() const;

    bool hasFeature(GeneratorFeature feature) const;

    virtual void rotationChanged(Rotation orientation, Rotation oldOrientation);
    virtual PageSize::List pageSizes() const;
    virtual void pageSizeChanged(const PageSize &pageSize, const PageSize &oldPageSize);
    virtual bool print(QPrinter &printer);
    virtual QVariant metaData(const QString &key, const QVariant &option) const;
    virtual ExportFormat::List exportFormats() const;
    virtual bool exportTo(const QString &fileName, const ExportFormat &format);
    // Where the platform's password store keeps the file's password.
    virtual void walletDataForFile(const QString &fileName, QString *walletName, QString *walletFolder,
                                   QString *walletKey) const;

    // The document served, none while no document uses the back-end.
    Document *document() const;
    QVariant documentMetaData(const QString &key, const QVariant &option = QVariant()) const;
    // For the back-end's own use: guards what image() and textPage() share
    // with calls on the GUI thread.
    QMutex *userMutex() const;

    void setDPI(const QSizeF &dpi);
    QSizeF dpi() const;

Q_SIGNALS:
    void error(const QString &message, int duration);
    void warning(const QString &message, int duration);
    void notice(const QString &message, int duration);

protected:
    Generator(GeneratorPrivate &dd, QObject *parent, const QVariantList &args);

    virtual bool doCloseDocument() = 0;
    // Renders in the image thread for threaded requests.
    virtual QImage image(PixmapRequest *request);
    // Extracts in the text thread for threaded extraction.
    virtual TextPage *textPage(Page *page);

    void setFeature(GeneratorFeature feature, bool on = true);

    // For back-ends that complete work themselves.
    void signalPixmapRequestDone(PixmapRequest *request);
    void signalTextGenerationDone(Page *page, TextPage *textPage);
    void updatePageBoundingBox(int page, const NormalizedRect &boundingBox);

protected Q_SLOTS:
    // Invoked by name by the document; back-ends declare slots of the same
    // signature to provide them.
    void requestFontData(const Perusa::FontInfo &font, QByteArray *data);
    const Perusa::SourceReference *dynamicSourceReference(int pageNr, double absX, double absY);
    Perusa::Generator::PrintError printError() const;

protected:
    GeneratorPrivate *const d_ptr;

private:
    Q_DECLARE_PRIVATE(Generator)
    Q_DISABLE_COPY(Generator)
    friend class PixmapGenerationThread;
    friend class TextPageGenerationThread;
    friend class FontExtractionThread;
    friend class Document;
    friend class DocumentPrivate;
};

}

Q_DECLARE_METATYPE(Perusa::Generator::PrintError)

#define PerusaGeneratorInterface_iid "org.vexa.perusa.Generator"

#endif
