#ifndef PERUSA_TEXTDOCUMENTGENERATOR_P_H
#define PERUSA_TEXTDOCUMENTGENERATOR_P_H

#include "documentinfo.h"
#include "documentsynopsis.h"
#include "generator_p.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QTextBlock>

class QFormLayout;
class QTextDocument;
class VFontRequester;

namespace Ui
{
class TextDocumentSettings;
}

namespace Perusa
{

class Action;
class Annotation;
class DocumentViewport;
class TextDocumentConverter;
class TextDocumentGenerator;
class TextDocumentSettings;
class TextPage;

// Where the laid-out text document puts positions and blocks.
namespace TextDocumentUtils
{
// The viewport of the page where the block starts, at its top-left.
DocumentViewport calculateViewport(QTextDocument *document, const QTextBlock &block);
// The normalized rectangle on its page of the characters begin to end; page
// -1 when the range wraps onto a later line or has no layout.
void calculateBoundingRect(QTextDocument *document, int begin, int end, QRectF &rect, int &page);
}

class TextDocumentConverterPrivate
{
public:
    TextDocumentGeneratorPrivate *mParent = nullptr;
    QTextDocument *mDocument = nullptr;
};

// The state of a rich-text back-end: its converter, the converted document
// and what the converter reported about it.
class TextDocumentGeneratorPrivate : public GeneratorPrivate
{
public:
    explicit TextDocumentGeneratorPrivate(TextDocumentConverter *converter);
    ~TextDocumentGeneratorPrivate() override;

    Q_DECLARE_PUBLIC(TextDocumentGenerator)

    void initializeGenerator();

    // Private slots of the converter's signals.
    void addAction(Action *action, int cursorBegin, int cursorEnd);
    void addAnnotation(Annotation *annotation, int cursorBegin, int cursorEnd);
    void addTitle(int level, const QString &title, const QTextBlock &position);
    void addMetaData(const QString &key, const QString &value, const QString &title);
    void addMetaData(DocumentInfo::Key key, const QString &value);

    void generateLinkInfos();
    void generateAnnotationInfos();
    void generateTitleInfos();
    // Frees what a failed conversion had reported.
    void discardPositions();

    TextPage *createTextPage(int pageNumber) const;

    QVariant metaData(const QString &key, const QVariant &option) const override;
    QImage image(PixmapRequest *request) override;

    struct TitlePosition {
        int level;
        QString title;
        QTextBlock position;
    };
    struct LinkPosition {
        int begin;
        int end;
        Action *action;
    };
    struct LinkInfo {
        int page;
        QRectF rect;
        Action *action;
    };
    struct AnnotationPosition {
        int begin;
        int end;
        Annotation *annotation;
    };
    struct AnnotationInfo {
        int page;
        Annotation *annotation;
    };

    TextDocumentConverter *converter;
    QTextDocument *textDocument = nullptr;
    DocumentInfo documentInfo;
    DocumentSynopsis synopsis;
    QList<TitlePosition> titlePositions;
    QList<LinkPosition> linkPositions;
    QList<LinkInfo> linkInfos;
    QList<AnnotationPosition> annotationPositions;
    QList<AnnotationInfo> annotationInfos;
    TextDocumentSettings *generalSettings = nullptr;
    QFont font;
};

class TextDocumentSettingsWidgetPrivate
{
public:
    explicit TextDocumentSettingsWidgetPrivate(Ui::TextDocumentSettings *ui);
    ~TextDocumentSettingsWidgetPrivate();

    VFontRequester *mFont = nullptr;
    Ui::TextDocumentSettings *mUi;
};

}

#endif
