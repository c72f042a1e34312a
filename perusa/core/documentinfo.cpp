/*
 * Builds and reads an XML tree of document properties; the constructor makes the root element that
 * set() and get() look under. The enum overload of set() turns a standard key into its element
 * name and translated title through one table, then hands both to the string overload, which does
 * the writing. Lookups take the first element with the key's tag name.
 */
#include "documentinfo.h"

#include "debugarea_p.h"
#include "vdebug.h"
#include "vlocalizedstring.h"

namespace Perusa
{

namespace
{

struct KeyEntry {
    const char *key;
    const char *title;
};

// Indexed directly by the enum, so the rows must keep the order of DocumentInfo::Key: Pages is 7
// and row 7 is "pages". A new key needs its row at the same position.
const KeyEntry keyEntries[] = {
    {"title", "Title"},
    {"subject", "Subject"},
    {"description", "Description"},
    {"author", "Author"},
    {"creator", "Creator"},
    {"producer", "Producer"},
    {"copyright", "Copyright"},
    {"pages", "Pages"},
    {"creationDate", "Created"},
    {"modificationDate", "Modified"},
    {"mimeType", "Mime Type"},
    {"category", "Category"},
    {"keywords", "Keywords"},
    {"filePath", "File Path"},
    {"documentSize", "File Size"},
    {"pageSize", "Page Size"},
};

bool isStandardKey(DocumentInfo::Key key)
{
    // Invalid equals the number of rows, 16, so letting it through would read one past the end of
    // the table.
    return key >= DocumentInfo::Title && key < DocumentInfo::Invalid;
}

}

DocumentInfo::DocumentInfo()
    : QDomDocument(QStringLiteral("DocumentInformation"))
{
    appendChild(createElement(QStringLiteral("DocumentInfo")));
}

void DocumentInfo::set(const QString &key, const QString &value, const QString &title)
{
    QDomElement docElement = documentElement();
    QDomElement element = docElement.elementsByTagName(key).item(0).toElement();
    const bool created = element.isNull();
    if (created)
        element = createElement(key);
    // Both attributes are rewritten on an existing element too, so a call without a title replaces
    // the earlier title with an empty one.
    element.setAttribute(QStringLiteral("value"), value);
    element.setAttribute(QStringLiteral("title"), title);
    if (created)
        docElement.appendChild(element);
}

void DocumentInfo::set(Key key, const QString &value)
{
    const QString keyString = getKeyString(key);
    if (keyString.isEmpty()) {
        vWarning(Perusa::DebugArea) << "Invalid key passed";
        return;
    }
    set(keyString, value, getKeyTitle(key));
}

QString DocumentInfo::get(const QString &key) const
{
    const QDomElement element = documentElement().elementsByTagName(key).item(0).toElement();
    if (element.isNull())
        return QString();
    return element.attribute(QStringLiteral("value"));
}

QString DocumentInfo::getKeyString(Key key)
{
    return isStandardKey(key) ? QString::fromLatin1(keyEntries[key].key) : QString();
}

QString DocumentInfo::getKeyTitle(Key key)
{
    return isStandardKey(key) ? i18n(keyEntries[key].title) : QString();
}

}
