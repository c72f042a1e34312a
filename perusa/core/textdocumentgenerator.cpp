/*
 * Lets a converter that produces a QTextDocument act as a paged document. While it converts, it
 * reports links, annotations, titles and metadata by signal, and the first three are stored with
 * their place in the text. Afterwards loadDocumentWithPassword() turns those places into page
 * numbers and fractions of a page and builds the Page objects. Rendering, text extraction,
 * printing and export then work on the same text document, which stays until doCloseDocument().
 * Its coordinates run on from page to page, so page n, counted from 0, starts at n times the page
 * height.
 */
#include "textdocumentgenerator.h"
#include "debugarea_p.h"
#include "textdocumentgenerator_p.h"

#include "action.h"
#include "annotations.h"
#include "page.h"
#include "textpage.h"
#include "ui_textdocumentsettings.h"

#include "vconfigdialog.h"
#include "vdebug.h"
#include "vfontrequester.h"
#include "vlocalizedstring.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFormLayout>
#include <QPainter>
#include <QPrinter>
#include <QStack>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextStream>

#include <utility>

using namespace Perusa;

namespace
{

// A usable page: a laid-out document without a height cannot be paged.
bool hasPageSize(const QTextDocument *document)
{
    // Rounded because the code below divides by the rounded height: 0.4 is above zero but would
    // become a divisor of 0.
    const QSizeF size = document->pageSize();
    return qRound(size.width()) > 0 && qRound(size.height()) > 0;
}

}

// ---- TextDocumentUtils ----------------------------------------------------

DocumentViewport TextDocumentUtils::calculateViewport(QTextDocument *document, const QTextBlock &block)
{
    // With pages 800 high, a block at y = 1700 is on page 1700 / 800 = 2 and 100 below its top, so
    // y becomes 100 / 800 = 0.125. A height or width that is not positive gives 0 instead of a
    // division.
    const QSizeF pageSize = document->pageSize();
    const QRectF rect = document->documentLayout()->blockBoundingRect(block);
    const int pageHeight = qRound(pageSize.height());

    DocumentViewport viewport(pageHeight > 0 ? qRound(rect.y()) / pageHeight : 0);
    viewport.position.enabled = true;
    viewport.position.x = pageSize.width() > 0 ? rect.x() / pageSize.width() : 0;
    viewport.position.y = pageHeight > 0 ? (qRound(rect.y()) % pageHeight) / pageSize.height() : 0;
    viewport.position.anchor = DocumentViewport::AnchorCentre;
    return viewport;
}

// Places the text from begin to end as fractions of the page size. Each way out sets page, and -1
// means that the range has no single place. The two exits for missing layouts and lines leave rect
// as the caller passed it, but a range that runs onto a later line does get a rect, which
// createTextPage() uses.
void TextDocumentUtils::calculateBoundingRect(QTextDocument *document, int begin, int end, QRectF &rect, int &page)
{
    const QSizeF pageSize = document->pageSize();
    QAbstractTextDocumentLayout *layout = document->documentLayout();

    const QTextBlock startBlock = document->findBlock(begin);
    const QRectF startBoundingRect = layout->blockBoundingRect(startBlock);
    const QTextBlock endBlock = document->findBlock(end);
    const QRectF endBoundingRect = layout->blockBoundingRect(endBlock);

    QTextLayout *startLayout = startBlock.layout();
    QTextLayout *endLayout = endBlock.layout();
    // A position outside the document finds an invalid block, and such a block has no layout.
    if (!startLayout || !endLayout) {
        vWarning(Perusa::DebugArea) << "Start or end layout not found" << startLayout << endLayout;
        page = -1;
        return;
    }

    // A QTextLayout counts from the start of its block: position 105 in a block that starts at 100
    // is 5.
    const int startPos = begin - startBlock.position();
    const int endPos = end - endBlock.position();
    const QTextLine startLine = startLayout->lineForTextPosition(startPos);
    const QTextLine endLine = endLayout->lineForTextPosition(endPos);
    const int pageHeight = qRound(pageSize.height());
    // A block not laid out yet, or a document without pages, places nothing.
    if (!startLine.isValid() || !endLine.isValid() || pageHeight <= 0 || pageSize.width() <= 0) {
        page = -1;
        return;
    }

    // Lines are placed relative to their block, so the block's own corner is added to reach
    // document coordinates.
    const double x1 = startLine.cursorToX(startPos) + startBoundingRect.left();
    const double y1 = startLine.y() + startBoundingRect.top();
    const double x2 = endLine.cursorToX(endPos) + endBoundingRect.left();
    const double y2 = endBoundingRect.top() + endLine.y() + endLine.height();

    const int offset = qRound(y1) % pageHeight;
    // An end left of the start shows a line break between them, say from x = 500 to x = 20 on the
    // next line. The rect is then a strip 3 units wide where the range starts.
    if (x1 > x2) {
        // The range runs onto a later line.
        rect = QRectF(x1 / pageSize.width(), offset / pageSize.height(), 3 / pageSize.width(),
                      startLine.height() / pageSize.height());
        page = -1;
        return;
    }
    // The start decides the page: y1 = 1640 with pages of 800 gives page 2 and an offset of 40.
    // The rect reaches from the top of the start line to the bottom of the end line.
    page = qRound(y1) / pageHeight;
    rect = QRectF(x1 / pageSize.width(), offset / pageSize.height(), (x2 - x1) / pageSize.width(),
                  (y2 - y1) / pageSize.height());
}

// ---- TextDocumentConverter ------------------------------------------------

TextDocumentConverter::TextDocumentConverter()
    : QObject(nullptr)
    , d_ptr(new TextDocumentConverterPrivate)
{
}

TextDocumentConverter::~TextDocumentConverter()
{
    delete d_ptr;
}

// A converter reimplements this or convertWithPassword(). With neither, there is no document and
// the load ends in OpenError.
QTextDocument *TextDocumentConverter::convert(const QString &)
{
    return nullptr;
}

// Ignores the password. The document has to be stored with setDocument(), because
// loadDocumentWithPassword() fetches it from document(); a reimplementation must do the same.
Document::OpenResult TextDocumentConverter::convertWithPassword(const QString &fileName, const QString &)
{
    QTextDocument *converted = convert(fileName);
    setDocument(converted);
    return converted ? Document::OpenSuccess : Document::OpenError;
}

QTextDocument *TextDocumentConverter::document()
{
    return d_ptr->mDocument;
}

// Replaces the pointer and deletes nothing. After a successful load the generator holds the same
// document as textDocument and is the one to delete it.
void TextDocumentConverter::setDocument(QTextDocument *document)
{
    d_ptr->mDocument = document;
}

DocumentViewport TextDocumentConverter::calculateViewport(QTextDocument *document, const QTextBlock &block)
{
    return TextDocumentUtils::calculateViewport(document, block);
}

// Null until initializeGenerator() has set mParent, so a converter cannot count on it in its own
// constructor.
Generator *TextDocumentConverter::generator() const
{
    return d_ptr->mParent ? d_ptr->mParent->q_func() : nullptr;
}

// ---- TextDocumentGeneratorPrivate -----------------------------------------

TextDocumentGeneratorPrivate::TextDocumentGeneratorPrivate(TextDocumentConverter *converter)
    : converter(converter)
{
}

TextDocumentGeneratorPrivate::~TextDocumentGeneratorPrivate()
{
    delete converter;
    delete textDocument;
}

// Runs after the settings have been read, as it takes the font from them. The connections have to
// be direct: queued signals would wait for the generator's own thread, and the lists would still
// be empty when loadDocumentWithPassword() resolves them.
void TextDocumentGeneratorPrivate::initializeGenerator()
{
    Q_Q(TextDocumentGenerator);

    converter->d_ptr->mParent = this;
    if (generalSettings)
        font = generalSettings->font();

    q->setFeature(Generator::ExtractsText);
    q->setFeature(Generator::PrintsNatively);
    q->setFeature(Generator::PrintsToFile);

    // Converters report while they convert, on the loading thread.
    QObject::connect(
        converter, &TextDocumentConverter::addAction, q,
        [this](Action *link, int begin, int end) { addAction(link, begin, end); }, Qt::DirectConnection);
    QObject::connect(
        converter, &TextDocumentConverter::addAnnotation, q,
        [this](Annotation *annotation, int begin, int end) { addAnnotation(annotation, begin, end); },
        Qt::DirectConnection);
    QObject::connect(
        converter, &TextDocumentConverter::addTitle, q,
        [this](int level, const QString &title, const QTextBlock &block) { addTitle(level, title, block); },
        Qt::DirectConnection);
    QObject::connect(
        converter, qOverload<const QString &, const QString &, const QString &>(&TextDocumentConverter::addMetaData), q,
        [this](const QString &key, const QString &value, const QString &title) { addMetaData(key, value, title); },
        Qt::DirectConnection);
    QObject::connect(
        converter, qOverload<DocumentInfo::Key, const QString &>(&TextDocumentConverter::addMetaData), q,
        [this](DocumentInfo::Key key, const QString &value) { addMetaData(key, value); }, Qt::DirectConnection);
    QObject::connect(converter, &TextDocumentConverter::error, q, &Generator::error, Qt::DirectConnection);
    QObject::connect(converter, &TextDocumentConverter::warning, q, &Generator::warning, Qt::DirectConnection);
    QObject::connect(converter, &TextDocumentConverter::notice, q, &Generator::notice, Qt::DirectConnection);
}

// From here on the action is held by the generator, which later passes it on or deletes it. The
// same goes for annotations.
void TextDocumentGeneratorPrivate::addAction(Action *action, int cursorBegin, int cursorEnd)
{
    if (!action)
        return;
    linkPositions.append(LinkPosition{cursorBegin, cursorEnd, action});
}

void TextDocumentGeneratorPrivate::addAnnotation(Annotation *annotation, int cursorBegin, int cursorEnd)
{
    if (!annotation)
        return;
    // The back-end's own annotation: the viewer does not store it.
    annotation->setFlags(annotation->flags() | Annotation::External);
    annotationPositions.append(AnnotationPosition{cursorBegin, cursorEnd, annotation});
}

// The block is a handle into the text document, not a copy, so it is of use only while that
// document exists.
void TextDocumentGeneratorPrivate::addTitle(int level, const QString &title, const QTextBlock &position)
{
    titlePositions.append(TitlePosition{level, title, position});
}

void TextDocumentGeneratorPrivate::addMetaData(const QString &key, const QString &value, const QString &title)
{
    documentInfo.set(key, value, title);
}

void TextDocumentGeneratorPrivate::addMetaData(DocumentInfo::Key key, const QString &value)
{
    documentInfo.set(key, value);
}

// Needs the finished text document. Each action is either moved to linkInfos or deleted, yet
// linkPositions still holds the pointers, so afterwards that list may be cleared but its actions
// must not be deleted through it.
void TextDocumentGeneratorPrivate::generateLinkInfos()
{
    for (const LinkPosition &position : qAsConst(linkPositions)) {
        LinkInfo info;
        info.action = position.action;
        TextDocumentUtils::calculateBoundingRect(textDocument, position.begin, position.end, info.rect, info.page);
        // A link with no place on a page is owned by nothing else.
        if (info.page >= 0)
            linkInfos.append(info);
        else
            delete position.action;
    }
}

// Hands the annotations over in the same way, with the same rule for annotationPositions.
void TextDocumentGeneratorPrivate::generateAnnotationInfos()
{
    for (const AnnotationPosition &position : qAsConst(annotationPositions)) {
        AnnotationInfo info;
        info.annotation = position.annotation;
        QRectF rect;
        TextDocumentUtils::calculateBoundingRect(textDocument, position.begin, position.end, rect, info.page);
        if (info.page >= 0)
            annotationInfos.append(info);
        else
            delete position.annotation;
    }
}

// Builds the title tree with a stack of open titles and their levels, the root at the bottom with
// level 0. For levels 1, 2, 2, 1 the second title goes under the first; the third pops its equal
// and goes under the first too; the last pops down to the root. A title of level 1 or higher
// therefore finds a parent before the stack runs empty. Levels may skip: a 3 right after a 1
// becomes its child.
void TextDocumentGeneratorPrivate::generateTitleInfos()
{
    QStack<QPair<int, QDomNode>> parentNodeStack;
    // DOM nodes are handles to shared data, so appending to this one changes synopsis itself.
    QDomNode parentNode = synopsis;
    parentNodeStack.push(qMakePair(0, parentNode));

    for (const TitlePosition &position : qAsConst(titlePositions)) {
        const DocumentViewport viewport = TextDocumentUtils::calculateViewport(textDocument, position.position);

        // The title itself is used as the tag name of the element.
        QDomElement item = synopsis.createElement(position.title);
        // An empty title makes no element; what follows it nests as if it
        // were not there.
        if (item.isNull())
            continue;
        item.setAttribute(QStringLiteral("Viewport"), viewport.toString());

        while (!parentNodeStack.isEmpty()) {
            if (parentNodeStack.top().first < position.level) {
                parentNode = parentNodeStack.top().second;
                break;
            }
            parentNodeStack.pop();
        }
        parentNode.appendChild(item);
        parentNodeStack.push(qMakePair(position.level, QDomNode(item)));
    }
}

// For a load that fails before the positions are resolved, when the reported actions and
// annotations have no other owner. After generateLinkInfos() and generateAnnotationInfos() it
// would delete objects that were passed on or are already gone.
void TextDocumentGeneratorPrivate::discardPositions()
{
    titlePositions.clear();
    for (const LinkPosition &position : qAsConst(linkPositions))
        delete position.action;
    linkPositions.clear();
    for (const AnnotationPosition &position : qAsConst(annotationPositions))
        delete position.annotation;
    annotationPositions.clear();
}

// Collects the characters of one page with their rects; without a usable document the TextPage is
// empty, not null. The range comes from two hit tests just inside the margins: with pages 800 high
// and a margin of 10, page 1 is probed at y = 810 and y = 1590.
TextPage *TextDocumentGeneratorPrivate::createTextPage(int pageNumber) const
{
    auto *textPage = new TextPage;
    if (!textDocument || !hasPageSize(textDocument))
        return textPage;

    const qreal margin = textDocument->rootFrame()->frameFormat().margin();
    const qreal height = textDocument->pageSize().height();
    QAbstractTextDocumentLayout *layout = textDocument->documentLayout();
    // FuzzyHit settles for the nearest character, where an exact test could find none and give -1.
    const int start = layout->hitTest(QPointF(margin, pageNumber * height + margin), Qt::FuzzyHit);
    const int end = layout->hitTest(QPointF(margin, (pageNumber + 1) * height - margin), Qt::FuzzyHit);

    QTextCursor cursor(textDocument);
    for (int i = start; i < end - 1; ++i) {
        cursor.setPosition(i);
        cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
        QString text = cursor.selectedText();
        if (text.length() != 1)
            continue;
        QRectF rect;
        int page = 0;
        // The last character of a line can begin at the right and end at the left of the next
        // line. That comes back as page -1 and is recorded as a line break. The page number is
        // used for nothing else here.
        TextDocumentUtils::calculateBoundingRect(textDocument, i, i + 1, rect, page);
        if (page == -1)
            text = QStringLiteral("\n");
        textPage->append(text, new NormalizedRect(rect.left(), rect.top(), rect.right(), rect.bottom()));
    }
    return textPage;
}

QVariant TextDocumentGeneratorPrivate::metaData(const QString &key, const QVariant &) const
{
    if (key == QLatin1String("DocumentTitle"))
        return documentInfo.get(QStringLiteral("title"));
    return QVariant();
}

// Without a document the image is null; without a usable page size it is a blank white page of the
// requested size.
QImage TextDocumentGeneratorPrivate::image(PixmapRequest *request)
{
    if (!textDocument)
        return QImage();

    QImage image(request->width(), request->height(), QImage::Format_ARGB32);
    image.fill(Qt::white);

    const int width = qRound(textDocument->pageSize().width());
    const int height = qRound(textDocument->pageSize().height());
    if (width <= 0 || height <= 0)
        return image;

    QPainter painter(&image);
    // Scaling comes first, so that the shift below counts in document units. A request of 1200 x
    // 1600 for pages of 600 x 800 scales by 2, and page 3 moves up by 3 * 800 = 2400 units, not
    // pixels.
    painter.scale(qreal(request->width()) / width, qreal(request->height()) / height);

    const QRect rect(0, request->pageNumber() * height, width, height);
    painter.translate(QPoint(0, request->pageNumber() * height * -1));
    // The rect is in document coordinates, so the clip has to follow the scaling and the shift.
    // The paint context gets the same rect, which lets the layout pass over blocks outside this
    // page.
    painter.setClipRect(rect);

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = rect;
    // Setting the font lays the whole document out again: only on a change.
    if (textDocument->defaultFont() != font)
        textDocument->setDefaultFont(font);
    textDocument->documentLayout()->draw(&painter, context);
    painter.end();
    return image;
}

// ---- TextDocumentGenerator ------------------------------------------------

TextDocumentGenerator::TextDocumentGenerator(TextDocumentConverter *converter, const QString &configName,
                                             QObject *parent, const QVariantList &args)
    : Generator(*new TextDocumentGeneratorPrivate(converter), parent, args)
{
    Q_D(TextDocumentGenerator);
    // The settings have to exist and be read before initializeGenerator(), which copies the font
    // from them.
    d->generalSettings = new TextDocumentSettings(configName, this);
    d->generalSettings->readConfig();
    d->initializeGenerator();
}

TextDocumentGenerator::TextDocumentGenerator(TextDocumentConverter *converter, QObject *parent,
                                             const QVariantList &args)
    : Generator(*new TextDocumentGeneratorPrivate(converter), parent, args)
{
    Q_D(TextDocumentGenerator);
    d->initializeGenerator();
}

TextDocumentGenerator::~TextDocumentGenerator() = default;

Document::OpenResult TextDocumentGenerator::loadDocumentWithPassword(const QString &fileName,
                                                                     QVector<Page *> &pagesVector,
                                                                     const QString &password)
{
    // A result other than success is returned as the converter gave it, after the titles, links
    // and annotations reported on the way have been discarded.
    Q_D(TextDocumentGenerator);
    Document::OpenResult result = d->converter->convertWithPassword(fileName, password);
    QTextDocument *converted = result == Document::OpenSuccess ? d->converter->document() : nullptr;
    // Without a page size the document cannot be cut into pages.
    if (result == Document::OpenSuccess && (!converted || !hasPageSize(converted))) {
        // textDocument is not set yet, so the document is deleted here, and the converter's
        // pointer is cleared with it so as not to outlive it.
        delete converted;
        d->converter->setDocument(nullptr);
        result = Document::OpenError;
    }
    if (result != Document::OpenSuccess) {
        d->textDocument = nullptr;
        d->discardPositions();
        return result;
    }

    // The generator owns the document from here on. The three steps below read textDocument, so it
    // has to be set before them.
    d->textDocument = converted;
    d->generateTitleInfos();
    d->generateLinkInfos();
    d->generateAnnotationInfos();

    const int pageCount = d->textDocument->pageCount();
    pagesVector.resize(pageCount);
    const QSizeF size = d->textDocument->pageSize();
    const int width = qRound(size.width());
    const int height = qRound(size.height());

    // Sorted by page first, because setObjectRects() is given the list of a page in one call.
    QVector<QLinkedList<ObjectRect *>> objects(pageCount);
    for (const TextDocumentGeneratorPrivate::LinkInfo &info : qAsConst(d->linkInfos)) {
        // Negative pages were dropped earlier, so this bound keeps the index inside the vector. No
        // page will take the action, hence the delete.
        if (info.page >= pageCount) {
            delete info.action;
            continue;
        }
        const QRectF rect = info.rect;
        objects[info.page].append(new ObjectRect(rect.left(), rect.top(), rect.left() + rect.width(),
                                                 rect.top() + rect.height(), false, ObjectRect::Action, info.action));
    }

    QVector<QList<Annotation *>> annotations(pageCount);
    for (const TextDocumentGeneratorPrivate::AnnotationInfo &info : qAsConst(d->annotationInfos)) {
        if (info.page >= pageCount) {
            delete info.annotation;
            continue;
        }
        annotations[info.page].append(info.annotation);
    }

    for (int i = 0; i < pageCount; ++i) {
        // This is the same rounded size that image() scales by, so page and picture agree in their
        // proportions.
        auto *page = new Page(i, width, height, Rotation0);
        pagesVector[i] = page;
        if (!objects.at(i).isEmpty())
            page->setObjectRects(objects.at(i));
        for (Annotation *annotation : annotations.at(i))
            page->addAnnotation(annotation);
    }
    return Document::OpenSuccess;
}

bool TextDocumentGenerator::canGeneratePixmap() const
{
    return Generator::canGeneratePixmap();
}

void TextDocumentGenerator::generatePixmap(PixmapRequest *request)
{
    Generator::generatePixmap(request);
}

TextPage *TextDocumentGenerator::textPage(Page *page)
{
    Q_D(TextDocumentGenerator);
    return d->createTextPage(page->number());
}

bool TextDocumentGenerator::print(QPrinter &printer)
{
    Q_D(TextDocumentGenerator);
    if (!d->textDocument)
        return false;
    d->textDocument->print(&printer);
    return true;
}

const DocumentInfo *TextDocumentGenerator::generateDocumentInfo()
{
    Q_D(TextDocumentGenerator);
    // Points to a member, whose content is replaced when the document is closed.
    return &d->documentInfo;
}

const DocumentSynopsis *TextDocumentGenerator::generateDocumentSynopsis()
{
    Q_D(TextDocumentGenerator);
    if (!d->synopsis.hasChildNodes())
        return nullptr;
    return &d->synopsis;
}

ExportFormat::List TextDocumentGenerator::exportFormats() const
{
    // Built on the first call and reused by later ones. Plain text and PDF are offered in any
    // case, ODF and HTML only if Qt's document writer supports them.
    static const ExportFormat::List formats = [] {
        ExportFormat::List list;
        list.append(ExportFormat::standardFormat(ExportFormat::PlainTextExport));
        list.append(ExportFormat::standardFormat(ExportFormat::PdfExport));
        const QList<QByteArray> written = QTextDocumentWriter::supportedDocumentFormats();
        if (written.contains("ODF"))
            list.append(ExportFormat::standardFormat(ExportFormat::OpenDocumentTextExport));
        if (written.contains("HTML"))
            list.append(ExportFormat::standardFormat(ExportFormat::HtmlExport));
        return list;
    }();
    return formats;
}

bool TextDocumentGenerator::exportTo(const QString &fileName, const ExportFormat &format)
{
    Q_D(TextDocumentGenerator);
    if (!d->textDocument || !format.mimeType())
        return false;

    const QString mime = format.mimeType()->name();
    if (mime == QLatin1String("application/pdf")) {
        // print() returns nothing, so opening the file is the one check of this branch that can
        // report a failure. The printer is given the name, not this file object.
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        d->textDocument->print(&printer);
        return true;
    }
    if (mime == QLatin1String("text/plain")) {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QTextStream out(&file);
        out << d->textDocument->toPlainText();
        // QTextStream buffers its output, so the status can speak for the whole text only after a
        // flush.
        out.flush();
        return out.status() == QTextStream::Ok;
    }
    if (mime == QLatin1String("application/vnd.oasis.opendocument.text")) {
        QTextDocumentWriter odfWriter(fileName, "odf");
        return odfWriter.write(d->textDocument);
    }
    if (mime == QLatin1String("text/html")) {
        QTextDocumentWriter htmlWriter(fileName, "html");
        return htmlWriter.write(d->textDocument);
    }
    return false;
}

bool TextDocumentGenerator::doCloseDocument()
{
    Q_D(TextDocumentGenerator);
    // Compared and cleared before the delete, so that the converter does not keep a pointer to a
    // deleted document. If it holds a different one, that stays.
    if (d->converter->document() == d->textDocument)
        d->converter->setDocument(nullptr);
    delete d->textDocument;
    d->textDocument = nullptr;

    // Cleared without deleting, since a successful load has passed the actions and annotations on
    // or deleted them already. discardPositions() here would delete them a second time.
    d->titlePositions.clear();
    d->linkPositions.clear();
    d->linkInfos.clear();
    d->annotationPositions.clear();
    d->annotationInfos.clear();
    d->documentInfo = DocumentInfo();
    d->synopsis = DocumentSynopsis();
    return true;
}

// True means that the font has changed. It is only stored here; image() gives it to the text
// document at the next rendering.
bool TextDocumentGenerator::reparseConfig()
{
    Q_D(TextDocumentGenerator);
    if (!d->generalSettings)
        return false;
    const QFont configured = d->generalSettings->font();
    if (configured == d->font)
        return false;
    d->font = configured;
    return true;
}

void TextDocumentGenerator::addPages(VConfigDialog *)
{
    vWarning(Perusa::DebugArea) << "You forgot to reimplement addPages in your TextDocumentGenerator";
}

TextDocumentSettings *TextDocumentGenerator::generalSettings()
{
    Q_D(TextDocumentGenerator);
    // The constructor without a config name creates no settings, so callers have to expect null,
    // as reparseConfig() does.
    return d->generalSettings;
}

// ---- TextDocumentSettings -------------------------------------------------

TextDocumentSettings::TextDocumentSettings(const QString &config, QObject *parent)
    : VConfigSkeleton(config, parent)
{
    // The item name is tied to the widget named vcfg_Font further down; renaming one means
    // renaming the other.
    addItemFont(QStringLiteral("Font"), m_font, QFont());
}

QFont TextDocumentSettings::font() const
{
    return m_font;
}

// ---- TextDocumentSettingsWidget -------------------------------------------

TextDocumentSettingsWidgetPrivate::TextDocumentSettingsWidgetPrivate(Ui::TextDocumentSettings *ui)
    : mUi(ui)
{
}

TextDocumentSettingsWidgetPrivate::~TextDocumentSettingsWidgetPrivate()
{
    // The Ui object is a plain class of pointers, not a QObject, so no parent deletes it. The
    // widgets it points to are children of the settings widget.
    delete mUi;
}

TextDocumentSettingsWidget::TextDocumentSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , d_ptr(new TextDocumentSettingsWidgetPrivate(new Ui::TextDocumentSettings))
{
    Q_D(TextDocumentSettingsWidget);
    // Creates formLayout, so it has to come before rows are added, here or through addRow().
    d->mUi->setupUi(this);

    // Named after the item, so that the settings dialog binds it.
    d->mFont = new VFontRequester(this);
    d->mFont->setObjectName(QStringLiteral("vcfg_Font"));
    d->mUi->formLayout->addRow(i18n("&Default Font:"), d->mFont);
}

TextDocumentSettingsWidget::~TextDocumentSettingsWidget()
{
    delete d_ptr;
}

void TextDocumentSettingsWidget::addRow(const QString &label, QWidget *widget)
{
    Q_D(TextDocumentSettingsWidget);
    d->mUi->formLayout->addRow(label, widget);
}
