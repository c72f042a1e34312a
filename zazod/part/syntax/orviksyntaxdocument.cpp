/*
 * Finds the syntax definition files, keeps a list of their header data, and gives access to the
 * contents of one definition at a time. The constructor builds the list, taking headers from the
 * cache configuration where the file time still matches and parsing the file otherwise. Later
 * setIdentifier() loads one file into the tree this object holds, and getConfig(), getGroupInfo()
 * and finddata() search that tree, so it has to succeed first. Walks through the tree keep their
 * position in a ZazodSyntaxContextData that the caller moves with nextGroup() and nextItem() and
 * gives back through freeGroupInfo().
 */
#include "orviksyntaxdocument.h"

#include "vconfig.h"
#include "vconfiggroup.h"
#include "vdebug.h"
#include "vglobal.h"
#include "vlocalizedstring.h"
#include "vmessagebox.h"
#include "vstandarddirs.h"
#include "vxmlreader.h"

#include <QApplication>
#include <QDomNodeList>
#include <QFile>

#include <sys/stat.h>

namespace
{

// Real definitions are at most a few hundred kilobytes.
constexpr qint64 definitionMaximumSize = qint64(16) * 1024 * 1024;

// Both counters are shared by all documents of the process and are not reset here. They count
// attempts, so files that fail to open or parse are included.
quint64 s_parseCount = 0;
quint64 s_openCount = 0;

// A runtime text through the translation of a context; empty stays empty.
QString translated(const char *context, const QString &text)
{
    if (text.isEmpty())
        return text;
    const QByteArray utf8 = text.toUtf8();
    return i18nc(context, utf8.constData());
}

// The modification time of a file in seconds, 0 when it cannot be asked.
qint64 modificationTime(const QString &path)
{
    struct stat sb;
    if (::stat(QFile::encodeName(path).constData(), &sb) != 0)
        return 0;
    return qint64(sb.st_mtime);
}

// Cached times were once kept in 32 bits; both sides are compared that way
// so that old entries and times past 2038 still match.
bool sameTime(qint64 cached, qint64 actual)
{
    // For example 2147483648, one past the signed 32-bit maximum, was kept as -2147483648; both
    // sides fold to that value and match. The price is that times exactly 2^32 seconds apart look
    // equal.
    return qint32(quint32(quint64(cached))) == qint32(quint32(quint64(actual)));
}

// The next node from start on that is not a comment, as an element (null
// for anything else, which ends a walk).
QDomElement elementFrom(QDomNode node)
{
    // Only comments are passed over. Text or a processing instruction between elements turns into
    // a null element, and the walk ends there.
    while (node.isComment())
        node = node.nextSibling();
    return node.toElement();
}
}

class ZazodSyntaxDocumentPrivate
{
public:
    QList<ZazodSyntaxModeListItem *> definitions;
    // The file whose tree is loaded; null when the tree belongs to no identifier, as after the
    // header scan or a failed parse.
    QString loadedPath;
    // Result buffer of finddata(), which hands out a reference to it.
    QStringList foundList;
    // Not owned: the destructor leaves it alone, so it has to outlive this object.
    VConfig *cacheConfig = nullptr;
    // Not owned. While set, messages are appended here and no message box is shown.
    QStringList *errorSink = nullptr;

    void error(const QString &text)
    {
        if (errorSink)
            errorSink->append(text);
        else
            VMessageBox::error(QApplication::activeWindow(), text);
    }
};

ZazodSyntaxDocument::ZazodSyntaxDocument(VConfig *config, bool force)
    : d(new ZazodSyntaxDocumentPrivate)
{
    // Has to precede setupModeList(), which reads and writes the cache through it.
    d->cacheConfig = config;
    setupModeList(force);
}

ZazodSyntaxDocument::~ZazodSyntaxDocument()
{
    // Pointers taken from definitionList() end here.
    qDeleteAll(d->definitions);
    delete d;
}

bool ZazodSyntaxDocument::setIdentifier(const QString &identifier)
{
    // A path already loaded is not read again, even if the file has changed on disk since. The
    // null test is needed because Qt treats a null and an empty string as equal: without it an
    // empty identifier would pass as loaded when nothing is.
    if (!d->loadedPath.isNull() && identifier == d->loadedPath)
        return true;

    QFile file(identifier);
    ++s_openCount;
    // Nothing has been parsed yet at this point, so the earlier tree and its loadedPath stay valid
    // when opening fails.
    if (!file.open(QIODevice::ReadOnly)) {
        d->error(i18n("Unable to open %1", identifier));
        return false;
    }

    ++s_parseCount;
    VXmlReader reader(definitionMaximumSize);
    const bool parsed = reader.read(this, &file);
    const QString errorMessage = reader.errorString();
    const int line = reader.errorLine();
    const int column = reader.errorColumn();
    file.close();
    if (!parsed) {
        // The parser worked directly on this object's tree, so the earlier definition can no
        // longer be relied on. Forgetting the path makes the next call for it parse again.
        d->loadedPath.clear();
        const QByteArray message = errorMessage.toUtf8();
        // The path and the parser's message go into rich text as they are.
        d->error(i18n("<qt>The error <b>%4</b><br /> has been detected in the file %1 at %2/%3</qt>",
                      identifier.toHtmlEscaped(), QString::number(line), QString::number(column),
                      i18nc("QXml", message.constData()).toHtmlEscaped()));
        return false;
    }

    d->loadedPath = identifier;
    return true;
}

void ZazodSyntaxDocument::setErrorSink(QStringList *errors)
{
    // The list must outlive its use here; passing null brings the message boxes back.
    d->errorSink = errors;
}

QString ZazodSyntaxDocument::loadedPath() const
{
    return d->loadedPath;
}

const QList<ZazodSyntaxModeListItem *> &ZazodSyntaxDocument::definitionList() const
{
    return d->definitions;
}

// ---------------------------------------------------------------------------

bool ZazodSyntaxDocument::nextGroup(ZazodSyntaxContextData *data)
{
    if (!data)
        return false;
    // A null group means "before the first", so the same call starts the walk and continues it.
    // After the last group the element is null again and another call would start over; loops have
    // to stop at the first false.
    data->groupElement = elementFrom(data->groupElement.isNull() ? data->parentElement.firstChild()
                                                                 : data->groupElement.nextSibling());
    // The items of the previous group are no items of this one.
    data->itemElement = QDomElement();
    return !data->groupElement.isNull();
}

bool ZazodSyntaxDocument::nextItem(ZazodSyntaxContextData *data)
{
    if (!data)
        return false;
    // Works like nextGroup(), one level down: it starts with the first child of the current group
    // and starts over if called again after false.
    data->itemElement = elementFrom(data->itemElement.isNull() ? data->groupElement.firstChild()
                                                               : data->itemElement.nextSibling());
    return !data->itemElement.isNull();
}

QString ZazodSyntaxDocument::groupItemData(const ZazodSyntaxContextData *data, const QString &name) const
{
    if (!data || data->itemElement.isNull())
        return QString();
    // An empty name asks for the element's tag name instead of an attribute; an attribute that is
    // absent gives an empty text.
    if (name.isEmpty())
        return data->itemElement.tagName();
    return data->itemElement.attribute(name);
}

QString ZazodSyntaxDocument::groupData(const ZazodSyntaxContextData *data, const QString &name) const
{
    if (!data || data->groupElement.isNull())
        return QString();
    return data->groupElement.attribute(name);
}

// The counterpart of getConfig(), getGroupInfo() and getSubItems(), which create their result with
// new and leave it to the caller. Null is allowed.
void ZazodSyntaxDocument::freeGroupInfo(ZazodSyntaxContextData *data)
{
    delete data;
}

// Moves the position one level down: the current item becomes the group, so nextItem() on the
// result walks the item's children. The given data stays unchanged and still has to be freed
// separately. Null data gives an empty position, on which nextItem() returns false.
ZazodSyntaxContextData *ZazodSyntaxDocument::getSubItems(ZazodSyntaxContextData *data)
{
    auto *sub = new ZazodSyntaxContextData;
    if (data) {
        sub->parentElement = data->groupElement;
        sub->groupElement = data->itemElement;
    }
    return sub;
}

bool ZazodSyntaxDocument::getElement(QDomElement &element, const QString &mainGroupName, const QString &config)
{
    // Only the first child of the root with the main group's name is searched; a second one of
    // that name is not looked at. element is left untouched when the result is false.
    QDomNode node = documentElement().firstChild();
    while (!node.isNull() && !(node.isElement() && node.toElement().tagName() == mainGroupName))
        node = node.nextSibling();
    if (node.isNull())
        return false;

    QDomNode child = node.firstChild();
    while (!child.isNull()) {
        if (child.isElement() && child.toElement().tagName() == config) {
            element = child.toElement();
            return true;
        }
        child = child.nextSibling();
    }
    return false;
}

ZazodSyntaxContextData *ZazodSyntaxDocument::getConfig(const QString &mainGroupName, const QString &config)
{
    QDomElement element;
    if (!getElement(element, mainGroupName, config))
        return nullptr;
    auto *data = new ZazodSyntaxContextData;
    // The element is set as the current item, so groupItemData() can read it at once without a
    // nextItem() call.
    data->itemElement = element;
    return data;
}

ZazodSyntaxContextData *ZazodSyntaxDocument::getGroupInfo(const QString &mainGroupName, const QString &group)
{
    QDomElement element;
    // The container is expected under the plural: group "context" looks for an element "contexts".
    // It becomes the parent, so nextGroup() must be called before there is a group to read.
    if (!getElement(element, mainGroupName, group + QLatin1Char('s')))
        return nullptr;
    auto *data = new ZazodSyntaxContextData;
    data->parentElement = element;
    return data;
}

// Returns the shared buffer by reference: the next call changes what an earlier caller still
// holds, so keep a copy. With clearList false the words are added behind those already found, and
// a missing main group or list adds nothing.
QStringList &ZazodSyntaxDocument::finddata(const QString &mainGroup, const QString &type, bool clearList)
{
    if (clearList)
        d->foundList.clear();

    QDomNode node = documentElement().firstChild();
    while (!node.isNull() && !(node.isElement() && node.toElement().tagName() == mainGroup))
        node = node.nextSibling();
    if (node.isNull())
        return d->foundList;

    // Finds lists at any depth below the main group, in document order; the first whose name
    // matches is used and the search stops there.
    const QDomNodeList lists = node.toElement().elementsByTagName(QStringLiteral("list"));
    for (int i = 0; i < lists.count(); ++i) {
        const QDomElement list = lists.item(i).toElement();
        if (list.attribute(QStringLiteral("name")) != type)
            continue;
        for (QDomNode child = list.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!child.isElement())
                continue;
            const QString word = child.toElement().text().trimmed();
            if (!word.isEmpty())
                d->foundList.append(word);
        }
        break;
    }
    return d->foundList;
}

// ---------------------------------------------------------------------------

bool ZazodSyntaxDocument::readFlag(const QString &value)
{
    // Accepts "true" in any case or a number equal to 1, so "TRUE", "1" and "01" are true while
    // "yes", "2" and an empty text are false.
    if (value.toLower() == QLatin1String("true"))
        return true;
    bool ok = false;
    return value.toInt(&ok) == 1 && ok;
}

QChar ZazodSyntaxDocument::readChar(const QString &value)
{
    return value.isEmpty() ? QChar(0) : value.at(0);
}

int ZazodSyntaxDocument::readInt(const QString &value)
{
    // Gives 0 for text that is no decimal number or does not fit an int, so a caller cannot tell
    // this from a real 0.
    return value.toInt();
}

QString ZazodSyntaxDocument::readTrimmed(const QString &value)
{
    // Goes further than trimming the ends: runs of white space inside shrink to one space, so "  a
    // b " becomes "a b".
    return value.simplified();
}

quint64 ZazodSyntaxDocument::parseCount()
{
    return s_parseCount;
}

quint64 ZazodSyntaxDocument::openCount()
{
    return s_openCount;
}

// ---------------------------------------------------------------------------

void ZazodSyntaxDocument::setupModeList(bool force)
{
    if (!d->definitions.isEmpty())
        return;

    VConfigGroup general(d->cacheConfig, QStringLiteral("General"));
    const int version = general.readEntry("Version", 0);
    // A raised Version makes the whole cache stale. With Version 5 and CachedVersion 4, 5 is
    // recorded and the files are parsed despite matching times; on the next start 5 > 5 is false
    // and the cache counts again.
    if (version > general.readEntry("CachedVersion", 0)) {
        general.writeEntry("CachedVersion", version);
        force = true;
    }

    const QStringList files = VGlobal::dirs()->findAllResources("data", QStringLiteral("revuvidur/syntax/*.xml"),
                                                                VStandardDirs::NoDuplicates);

    for (const QString &path : files) {
        VConfigGroup cache(d->cacheConfig, QLatin1String("Cache ") + path);
        const qint64 mtime = modificationTime(path);

        // The keyList() test matters when the file's time cannot be asked: that gives 0, equal to
        // the default of a missing entry, and a file without a cache group would otherwise become
        // an item without a name.
        if (!force && !cache.keyList().isEmpty() && sameTime(cache.readEntry("lastModified", qlonglong(0)), mtime)) {
            auto *item = new ZazodSyntaxModeListItem;
            item->name = cache.readEntry("name");
            // The cache holds the untranslated section and name, so a change of language takes
            // effect without parsing again.
            item->section = translated("Language Section", cache.readEntry("section"));
            item->mimetype = cache.readEntry("mimetype");
            item->extension = cache.readEntry("extension");
            item->version = cache.readEntry("version");
            item->priority = cache.readEntry("priority");
            item->style = cache.readEntry("style");
            item->author = cache.readEntry("author");
            item->license = cache.readEntry("license");
            item->indenter = cache.readEntry("indenter");
            item->hidden = cache.readEntry("hidden", false);
            item->identifier = path;
            item->translatedName = translated("Language", item->name);
            d->definitions.append(item);
            continue;
        }

        QFile file(path);
        ++s_openCount;
        if (!file.open(QIODevice::ReadOnly))
            continue;

        ++s_parseCount;
        const bool parsed = VXmlReader(definitionMaximumSize).read(this, &file);
        file.close();
        if (!parsed) {
            // A file that does not parse still gets an entry, which shows the user which one is
            // broken. Nothing is cached for it, so later scans try it again.
            auto *item = new ZazodSyntaxModeListItem;
            item->name = QStringLiteral("Error: %1").arg(path);
            item->translatedName = i18n("Error: %1", path);
            item->section = i18n("Errors!");
            item->mimetype = QStringLiteral("invalid_file/invalid_file");
            item->extension = QStringLiteral("invalid_file.invalid_file");
            item->version = QStringLiteral("1.");
            item->identifier = path;
            d->definitions.append(item);
            continue;
        }

        const QDomElement root = documentElement();
        // Well-formed XML with another root element is left out without a message or a cache
        // entry.
        if (root.isNull() || root.tagName() != QLatin1String("language"))
            continue;

        auto *item = new ZazodSyntaxModeListItem;
        item->name = root.attribute(QStringLiteral("name"));
        item->section = root.attribute(QStringLiteral("section"));
        item->mimetype = root.attribute(QStringLiteral("mimetype"));
        item->extension = root.attribute(QStringLiteral("extensions"));
        item->version = root.attribute(QStringLiteral("version"));
        item->priority = root.attribute(QStringLiteral("priority"));
        item->style = root.attribute(QStringLiteral("style"));
        item->author = root.attribute(QStringLiteral("author"));
        item->license = root.attribute(QStringLiteral("license"));
        item->indenter = root.attribute(QStringLiteral("indenter"));
        const QString hidden = root.attribute(QStringLiteral("hidden"));
        // Stricter than readFlag(): only these two spellings hide a definition, "1" or "True" do
        // not.
        item->hidden = hidden == QLatin1String("true") || hidden == QLatin1String("TRUE");
        item->identifier = path;

        // Written before the translation below. Were the translated section cached, the next start
        // would pass an already translated text through the translation again.
        cache.writeEntry("name", item->name);
        cache.writeEntry("section", item->section);
        cache.writeEntry("mimetype", item->mimetype);
        cache.writeEntry("extension", item->extension);
        cache.writeEntry("version", item->version);
        cache.writeEntry("priority", item->priority);
        cache.writeEntry("style", item->style);
        cache.writeEntry("author", item->author);
        cache.writeEntry("license", item->license);
        cache.writeEntry("indenter", item->indenter);
        cache.writeEntry("hidden", item->hidden);
        // The whole time, so that it equals what the file system reports
        // also after 2038; reading compares it in 32 bits as before.
        cache.writeEntry("lastModified", qlonglong(mtime));

        item->section = translated("Language Section", item->section);
        item->translatedName = translated("Language", item->name);
        d->definitions.append(item);
    }

    // The parsed headers leave the last file's tree behind; it is not loaded.
    d->loadedPath.clear();

    if (d->cacheConfig)
        d->cacheConfig->sync();
}
