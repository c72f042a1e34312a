/*
 * Presents the open document to scripts: page count, current page, file and info values, embedded
 * files, form fields and named destinations. wrapDocument builds the global object around a
 * DocumentPrivate pointer, and the callbacks get that pointer back as void * and work on the live
 * document. Values come from the page list, the URL or the generator, while moves of the view go
 * through the owning Document. wrapDocument must run before initType, which uses the prototype
 * without creating it. JSData and JSField wrap the files and fields, so their own initType must
 * have run before a script asks for one.
 */
#include "joss_document.h"

#include "joss_data.h"
#include "joss_field.h"

#include "document.h"
// The script's document object is wrapped around the document's private
// part: scripts change pages (not the const ones Document hands out) and
// read the back-end's document info, files and named viewports as
// loaded, not as the viewer caches them.
#include "document_p.h"
#include "documentinfo.h"
#include "documentviewport.h"
#include "form.h"
#include "generator.h"
#include "page.h"

#include "jossinterpreter.h"
#include "jossprototype.h"

#include <QWidget>

namespace Perusa
{

namespace
{

JossPrototype *g_docProto = nullptr;

DocumentPrivate *docOf(void *object)
{
    return static_cast<DocumentPrivate *>(object);
}

const DocumentInfo *documentInfoOf(DocumentPrivate *doc)
{
    // Null when there is no generator, so both callers test the result before reading from it.
    return doc->generator ? doc->generator->generateDocumentInfo() : nullptr;
}

QString infoValue(void *object, const QString &key)
{
    const DocumentInfo *info = documentInfoOf(docOf(object));
    // Without document info the six info properties fall back to a null QString, not to undefined.
    return info ? info->get(key) : QString();
}

// The page at a script's index, or null.
const Page *pageAt(JossContext *context, void *object, const JossArguments &arguments)
{
    DocumentPrivate *doc = docOf(object);
    const int index = arguments.at(0).toInt32(context);
    // Valid indexes run from 0 to count - 1: with 10 pages, 9 gives the last page, while 10 and -1
    // give null. The test has to come before at(), which requires a valid index.
    if (index < 0 || index >= doc->pages.count())
        return nullptr;
    return doc->pages.at(index);
}

JossObject docGetNumPages(JossContext *, void *object)
{
    return JossNumber(docOf(object)->pages.count());
}

JossObject docGetPageNum(JossContext *, void *object)
{
    return JossNumber(docOf(object)->owner->currentPage());
}

void docSetPageNum(JossContext *context, void *object, const JossObject &value)
{
    Document *document = docOf(object)->owner;
    const int page = value.toInt32(context);
    // Assigning the page that is already current does nothing, so the viewport is not set again
    // and the reader's place within the page is kept.
    if (page != document->currentPage())
        document->setViewportPage(page);
}

JossObject docGetDocumentFileName(JossContext *, void *object)
{
    return JossString(docOf(object)->url.fileName());
}

JossObject docGetFilesize(JossContext *, void *object)
{
    return JossNumber(double(docOf(object)->fileSize));
}

JossObject docGetPath(JossContext *, void *object)
{
    return JossString(docOf(object)->url.pathOrUrl());
}

JossObject docGetURL(JossContext *, void *object)
{
    return JossString(docOf(object)->url.prettyUrl());
}

JossObject docGetPermStatusReady(JossContext *, void *)
{
    return JossBoolean(true);
}

JossObject docGetDataObjects(JossContext *context, void *object)
{
    DocumentPrivate *doc = docOf(object);
    const QList<EmbeddedFile *> *files = doc->generator ? doc->generator->embeddedFiles() : nullptr;
    // A missing generator and a generator without a file list both give an empty array, so a
    // script can loop over dataObjects without a null test.
    if (!files)
        return JossArray(context, 0);
    JossArray list(context, files->count());
    // Array elements are set as properties named by their index: "0", "1" and so on.
    for (int i = 0; i < files->count(); ++i)
        list.setProperty(context, QString::number(i), JSData::wrapFile(context, files->at(i)));
    return list;
}

JossObject docGetExternal(JossContext *, void *object)
{
    // Inside the viewer's own main window the document is not external.
    const QWidget *widget = docOf(object)->dialogParent;
    // Only a direct parent named perusa::Shell makes the answer false. With no dialog parent, or a
    // parent of another name, it is true, so this literal has to follow the main window's object
    // name.
    const QObject *parent = widget ? widget->parent() : nullptr;
    return JossBoolean(!(parent && parent->objectName() == QLatin1String("perusa::Shell")));
}

JossObject docGetInfo(JossContext *context, void *object)
{
    // A new object is built on each read, so what a script writes into it does not reach the
    // document.
    JossObject result;
    const DocumentInfo *info = documentInfoOf(docOf(object));
    if (!info)
        return result;
    static const char *const keys[] = {"title", "author", "subject", "keywords", "creator", "producer"};
    for (const char *key : keys) {
        const QString name = QString::fromLatin1(key);
        const QString value = info->get(name);
        // Empty values are left out, so the script finds no such property here, whereas the direct
        // properties such as author still give a string.
        if (value.isEmpty())
            continue;
        // Each value is stored under two spellings: for "title", left(1) in upper case plus mid(1)
        // gives "Title", and the next line adds "title" itself.
        result.setProperty(context, name.left(1).toUpper() + name.mid(1), value);
        result.setProperty(context, name, value);
    }
    return result;
}

// One word supplies both the function name and the lookup key: author makes docGet_author, which
// asks for "author". The argument must therefore be spelled exactly like the info key.
#define PERUSA_DOC_INFO_GETTER(key)                                                                                    \
    JossObject docGet_##key(JossContext *, void *object)                                                               \
    {                                                                                                                  \
        return JossString(infoValue(object, QStringLiteral(#key)));                                                    \
    }
PERUSA_DOC_INFO_GETTER(author)
PERUSA_DOC_INFO_GETTER(creator)
PERUSA_DOC_INFO_GETTER(keywords)
PERUSA_DOC_INFO_GETTER(producer)
PERUSA_DOC_INFO_GETTER(title)
PERUSA_DOC_INFO_GETTER(subject)
#undef PERUSA_DOC_INFO_GETTER

JossObject docGetField(JossContext *context, void *object, const JossArguments &arguments)
{
    DocumentPrivate *doc = docOf(object);
    const QString name = arguments.at(0).toString(context);
    // Pages are searched in order and the first field with the name wins, so later fields sharing
    // it are not returned. A name found nowhere gives undefined. qAsConst keeps the loop from
    // detaching the shared page list.
    for (Page *page : qAsConst(doc->pages)) {
        const QLinkedList<FormField *> fields = page->formFields();
        for (FormField *field : fields) {
            if (field->name() == name)
                return JSField::wrapField(context, field, page);
        }
    }
    return JossUndefined();
}

JossObject docGetPageLabel(JossContext *context, void *object, const JossArguments &arguments)
{
    const Page *page = pageAt(context, object, arguments);
    // An index out of range gives an empty label instead of an exception in the script.
    return JossString(page ? page->label() : QString());
}

JossObject docGetPageRotation(JossContext *context, void *object, const JossArguments &arguments)
{
    const Page *page = pageAt(context, object, arguments);
    // The orientation counts quarter turns, so 3 gives 270 degrees. A bad index gives 0, which a
    // script cannot tell from an unrotated page.
    return JossNumber(page ? int(page->orientation()) * 90 : 0);
}

JossObject docGotoNamedDest(JossContext *context, void *object, const JossArguments &arguments)
{
    DocumentPrivate *doc = docOf(object);
    const QString name = arguments.at(0).toString(context);
    if (!doc->generator)
        return JossUndefined();
    // The generator answers a destination name with a viewport in text form, which
    // DocumentViewport parses. If the result is not valid the view stays where it is, and the
    // script gets undefined either way.
    const DocumentViewport viewport(doc->generator->metaData(QStringLiteral("NamedViewport"), name).toString());
    if (viewport.isValid())
        doc->owner->setViewport(viewport);
    return JossUndefined();
}

// Accepts the call and does nothing, so a script that makes it carries on.
JossObject docSyncAnnotScan(JossContext *, void *, const JossArguments &)
{
    return JossUndefined();
}

}

void JSDocument::initType(JossContext *context)
{
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;

    // The prototype exists already: wrapDocument made it for the global object.
    g_docProto->defineProperty(context, QStringLiteral("numPages"), docGetNumPages);
    g_docProto->defineProperty(context, QStringLiteral("pageNum"), docGetPageNum, docSetPageNum);
    g_docProto->defineProperty(context, QStringLiteral("documentFileName"), docGetDocumentFileName);
    g_docProto->defineProperty(context, QStringLiteral("filesize"), docGetFilesize);
    g_docProto->defineProperty(context, QStringLiteral("path"), docGetPath);
    g_docProto->defineProperty(context, QStringLiteral("URL"), docGetURL);
    g_docProto->defineProperty(context, QStringLiteral("permStatusReady"), docGetPermStatusReady);
    g_docProto->defineProperty(context, QStringLiteral("dataObjects"), docGetDataObjects);
    g_docProto->defineProperty(context, QStringLiteral("external"), docGetExternal);
    g_docProto->defineProperty(context, QStringLiteral("info"), docGetInfo);
    g_docProto->defineProperty(context, QStringLiteral("author"), docGet_author);
    g_docProto->defineProperty(context, QStringLiteral("creator"), docGet_creator);
    g_docProto->defineProperty(context, QStringLiteral("keywords"), docGet_keywords);
    g_docProto->defineProperty(context, QStringLiteral("producer"), docGet_producer);
    g_docProto->defineProperty(context, QStringLiteral("title"), docGet_title);
    g_docProto->defineProperty(context, QStringLiteral("subject"), docGet_subject);

    g_docProto->defineFunction(context, QStringLiteral("getField"), docGetField);
    g_docProto->defineFunction(context, QStringLiteral("getPageLabel"), docGetPageLabel);
    g_docProto->defineFunction(context, QStringLiteral("getPageRotation"), docGetPageRotation);
    g_docProto->defineFunction(context, QStringLiteral("gotoNamedDest"), docGotoNamedDest);
    g_docProto->defineFunction(context, QStringLiteral("syncAnnotScan"), docSyncAnnotScan);
}

JossGlobalObject JSDocument::wrapDocument(DocumentPrivate *document)
{
    // This creates an empty prototype only; its properties and functions are added when initType
    // runs afterwards. Later documents reuse the same prototype, each with a global object of its
    // own.
    if (!g_docProto)
        g_docProto = new JossPrototype;
    return g_docProto->constructGlobalObject(document);
}

}
