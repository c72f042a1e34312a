#ifndef PERUSA_TEXTDOCUMENTGENERATOR_H
#define PERUSA_TEXTDOCUMENTGENERATOR_H

// The base of back-ends whose format turns into a Qt rich-text document: the
// back-end's converter builds the QTextDocument and reports links,
// annotations, headings and metadata; the generator lays it out in pages and
// does everything the viewer asks of it.

#include "document.h"
#include "documentinfo.h"
#include "documentsynopsis.h"
#include "documentviewport.h"
#include "generator.h"
#include "interfaces/configinterface.h"

#include "vconfigskeleton.h"

#include <QFont>
#include <QObject>
#include <QTextBlock>
#include <QWidget>

class QTextDocument;

namespace Perusa
{

class Action;
class Annotation;
class TextDocumentConverterPrivate;
class TextDocumentGeneratorPrivate;
class TextDocumentSettingsWidgetPrivate;

// Turns one file into a QTextDocument, reporting what it finds by signals
// while it converts. Owned by its generator.
class TextDocumentConverter : public QObject
{
    Q_OBJECT
    friend class TextDocumentGenerator;
    friend class TextDocumentGeneratorPrivate;

public:
    TextDocumentConverter();
    ~TextDocumentConverter() override;

    // The document built; the generator takes it over. None by default.
    virtual QTextDocument *convert(const QString &fileName);
    // Converts, ignoring the password: 0 with a document, 1 without.
    virtual Document::OpenResult convertWithPassword(const QString &fileName, const QString &password);

    QTextDocument *document();

Q_SIGNALS:
    void addAction(Perusa::Action *link, int cursorBegin, int cursorEnd);
    void addAnnotation(Perusa::Annotation *annotation, int cursorBegin, int cursorEnd);
    void addTitle(int level, const QString &title, const QTextBlock &position);
    void addMetaData(const QString &key, const QString &value, const QString &title);
    void addMetaData(Perusa::DocumentInfo::Key key, const QString &value);
    void error(const QString &message, int duration);
    void warning(const QString &message, int duration);
    void notice(const QString &message, int duration);

protected:
    void setDocument(QTextDocument *document);
    DocumentViewport calculateViewport(QTextDocument *document, const QTextBlock &block);
    Generator *generator() const;

private:
    TextDocumentConverterPrivate *const d_ptr;
    Q_DECLARE_PRIVATE(TextDocumentConverter)
    Q_DISABLE_COPY(TextDocumentConverter)
};

// The default font of rich-text back-ends, in the back-end's configuration
// file.
class TextDocumentSettings : public VConfigSkeleton
{
    Q_OBJECT
public:
    TextDocumentSettings(const QString &config, QObject *parent);

    QFont font() const;

private:
    QFont m_font;
};

// The settings page of a rich-text back-end: the default font first, then
// the back-end's own rows.
class TextDocumentSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TextDocumentSettingsWidget(QWidget *parent = nullptr);
    ~TextDocumentSettingsWidget() override;

    void addRow(const QString &label, QWidget *widget);

private:
    TextDocumentSettingsWidgetPrivate *const d_ptr;
    Q_DECLARE_PRIVATE(TextDocumentSettingsWidget)
    Q_DISABLE_COPY(TextDocumentSettingsWidget)
};

class TextDocumentGenerator : public Generator, public ConfigInterface
{
    Q_OBJECT
    Q_INTERFACES(Perusa::ConfigInterface)
    friend class TextDocumentConverter;

public:
    // Takes the converter over; the settings live in configName.
    TextDocumentGenerator(TextDocumentConverter *converter, const QString &configName, QObject *parent,
                          const QVariantList &args);
    TextDocumentGenerator(TextDocumentConverter *converter, QObject *parent, const QVariantList &args);
    ~TextDocumentGenerator() override;

    Document::OpenResult loadDocumentWithPassword(const QString &fileName, QVector<Page *> &pagesVector,
                                                  const QString &password) override;
    bool canGeneratePixmap() const override;
    void generatePixmap(PixmapRequest *request) override;
    const DocumentInfo *generateDocumentInfo() override;
    const DocumentSynopsis *generateDocumentSynopsis() override;
    bool print(QPrinter &printer) override;
    ExportFormat::List exportFormats() const override;
    bool exportTo(const QString &fileName, const ExportFormat &format) override;

    bool reparseConfig() override;
    void addPages(VConfigDialog *dialog) override;

    TextDocumentSettings *generalSettings();

protected:
    bool doCloseDocument() override;
    TextPage *textPage(Page *page) override;

private:
    Q_DECLARE_PRIVATE(TextDocumentGenerator)
    Q_DISABLE_COPY(TextDocumentGenerator)
};

}

#endif
