/*
 * Reads one desktop entry into a map of key to text and answers later lookups without going back
 * to the file. The constructors fill the private data, from a file or from given values, and
 * decide validity there; the static functions wrap the result in a counted pointer. Simple getters
 * read the map directly, while property() handles computed and aliased keys first, then the map,
 * splitting known list keys. Service types and MIME types are split once, at construction.
 */
#include "vservice.h"

#include "vconfig.h"
#include "vconfiggroup.h"
#include "vlocalizedstring.h"
#include "vstandarddirs.h"

#include <QFileInfo>
#include <QRegExp>

// Invalid by default, so a constructor that returns early leaves an object that can still be
// queried: it has its path and empty entries.
class VServicePrivate
{
public:
    bool valid = false;
    QString entryPath;
    // Text as the configuration gave it; list values stay unsplit here.
    QMap<QString, QString> entries;
    QStringList serviceTypes;
    QStringList mimeTypes;
};

namespace
{
const QString entryGroup = QStringLiteral("Desktop Entry");

// Keys whose values are lists, in either the ";" or the "," form.
bool isListKey(const QString &key)
{
    static const QStringList keys = {QStringLiteral("ServiceTypes"), QStringLiteral("X-VEXA-ServiceTypes"),
                                     QStringLiteral("MimeType"),     QStringLiteral("X-VEXA-PluginInfo-Depends"),
                                     QStringLiteral("Keywords"),     QStringLiteral("Categories")};
    return keys.contains(key);
}

// Splits at ";" and ",", trims each item and drops empty ones. A backslash makes the next
// character literal: "a\;b; c,,d" gives "a;b", "c" and "d". A backslash at the very end has
// nothing to escape and is kept.
QStringList splitList(const QString &text)
{
    QStringList result;
    QString item;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            item += text.at(++i);
        } else if (c == QLatin1Char(';') || c == QLatin1Char(',')) {
            if (!item.trimmed().isEmpty())
                result.append(item.trimmed());
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.trimmed().isEmpty())
        result.append(item.trimmed());
    return result;
}
}

VService::VService(const QString &entryPath)
    : d(new VServicePrivate)
{
    d->entryPath = entryPath;
    // A missing path or a folder stops here, before a VConfig is made for it.
    if (!QFileInfo(entryPath).isFile())
        return;
    VConfig file(QFileInfo(entryPath).absoluteFilePath(), VConfig::SimpleConfig);
    if (!file.hasGroup(entryGroup))
        return;
    d->entries = file.entryMap(entryGroup);
    // The X-VEXA types go first, and removeDuplicates() keeps first occurrences, so a type named
    // under both keys is listed once, at its earlier place.
    d->serviceTypes = splitList(d->entries.value(QStringLiteral("X-VEXA-ServiceTypes")))
                      + splitList(d->entries.value(QStringLiteral("ServiceTypes")));
    d->serviceTypes.removeDuplicates();
    d->mimeTypes = splitList(d->entries.value(QStringLiteral("MimeType")));
    // A missing Type counts as Service, but a missing or empty Name makes the entry invalid, as
    // does another type such as Link.
    const QString type = d->entries.value(QStringLiteral("Type"), QStringLiteral("Service"));
    d->valid = !d->entries.value(QStringLiteral("Name")).isEmpty()
               && (type == QLatin1String("Service") || type == QLatin1String("Application"));
}

VService::VService(const QString &name, const QString &library, const QStringList &serviceTypes)
    : d(new VServicePrivate)
{
    d->entries.insert(QStringLiteral("Name"), name);
    d->entries.insert(QStringLiteral("Type"), QStringLiteral("Service"));
    if (!library.isEmpty())
        d->entries.insert(QStringLiteral("X-VEXA-Library"), library);
    d->serviceTypes = serviceTypes;
    d->valid = !name.isEmpty();
}

VService::~VService()
{
    delete d;
}

VService::Ptr VService::serviceByDesktopPath(const QString &path)
{
    // The pointer holds the object from the start, so an invalid service is deleted on return and
    // the caller gets null.
    Ptr service(new VService(path));
    return service->isValid() ? service : Ptr();
}

VService::Ptr VService::application(const QString &name, const QString &exec)
{
    Ptr service(new VService(name, QString(), QStringList()));
    // Overwrites the "Service" type set by the constructor. The entry path stays empty, and an
    // empty name yields a non-null pointer whose isValid() is false.
    service->d->entries.insert(QStringLiteral("Type"), QStringLiteral("Application"));
    service->d->entries.insert(QStringLiteral("Exec"), exec);
    return service;
}

VService::Ptr VService::serviceByDesktopName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return Ptr();
    const QString path = VGlobal::dirs()->findResource("services", name + QStringLiteral(".desktop"));
    return path.isEmpty() ? Ptr() : serviceByDesktopPath(path);
}

bool VService::isValid() const
{
    return d->valid;
}
QString VService::entryPath() const
{
    return d->entryPath;
}

// Only the last suffix is removed, and the result is lower case: "/x/Foo.Bar.desktop" gives
// "foo.bar".
QString VService::desktopEntryName() const
{
    return d->entryPath.isEmpty() ? QString() : QFileInfo(d->entryPath).completeBaseName().toLower();
}

QString VService::type() const
{
    return d->entries.value(QStringLiteral("Type"), QStringLiteral("Service"));
}
QString VService::name() const
{
    return d->entries.value(QStringLiteral("Name"));
}
QString VService::comment() const
{
    return d->entries.value(QStringLiteral("Comment"));
}
QString VService::genericName() const
{
    return d->entries.value(QStringLiteral("GenericName"));
}
QString VService::icon() const
{
    return d->entries.value(QStringLiteral("Icon"));
}

// The X-VEXA key wins; an empty value there falls back to "Library" just as a missing one does.
QString VService::library() const
{
    const QString library = d->entries.value(QStringLiteral("X-VEXA-Library"));
    return library.isEmpty() ? d->entries.value(QStringLiteral("Library")) : library;
}

QString VService::exec() const
{
    return d->entries.value(QStringLiteral("Exec"));
}

QString VService::pluginKeyword() const
{
    return d->entries.value(QStringLiteral("X-VEXA-PluginKeyword"));
}
QStringList VService::serviceTypes() const
{
    return d->serviceTypes;
}
bool VService::hasServiceType(const QString &serviceType) const
{
    return d->serviceTypes.contains(serviceType);
}
QStringList VService::mimeTypes() const
{
    return d->mimeTypes;
}
bool VService::hasMimeType(const QString &mimeType) const
{
    return d->mimeTypes.contains(mimeType);
}

// Only "true", in whatever case, hides the service; "1" or "yes" does not.
bool VService::noDisplay() const
{
    const QString v = d->entries.value(QStringLiteral("NoDisplay")).toLower();
    return v == QLatin1String("true");
}

// Goes through property() to pick up the X-VEXA alias. A missing or non-numeric value gives 1, not
// 0, so an entry with an explicit 0 ranks below one that says nothing.
int VService::initialPreference() const
{
    bool ok = false;
    const int v = property(QStringLiteral("InitialPreference")).toString().toInt(&ok);
    return ok ? v : 1;
}

QVariant VService::property(const QString &name) const
{
    if (name == QLatin1String("DesktopEntryName"))
        return desktopEntryName();
    if (name == QLatin1String("DesktopEntryPath"))
        return d->entryPath;
    if (name == QLatin1String("Library"))
        return library().isEmpty() ? QVariant() : QVariant(library());
    if (name == QLatin1String("ServiceTypes"))
        return d->serviceTypes;
    if (name == QLatin1String("MimeType") || name == QLatin1String("MimeTypes"))
        return d->mimeTypes;
    // The alias is consulted only when the plain key is absent: with just
    // X-VEXA-InitialPreference=8 the answer is "8", but a plain key wins even when empty.
    if (name == QLatin1String("InitialPreference") && !d->entries.contains(name))
        return d->entries.contains(QStringLiteral("X-VEXA-InitialPreference"))
                   ? QVariant(d->entries.value(QStringLiteral("X-VEXA-InitialPreference")))
                   : QVariant();
    const auto it = d->entries.constFind(name);
    if (it == d->entries.cend())
        return QVariant();
    if (isListKey(name))
        return splitList(it.value());
    return it.value();
}

QVariant VService::property(const QString &name, QVariant::Type type) const
{
    QVariant v = property(name);
    // An absent key stays invalid even when Bool is asked for, so callers can tell it from false.
    if (!v.isValid())
        return v;
    if (type == QVariant::Bool) {
        const QString t = v.toString().trimmed().toLower();
        return t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("yes")
               || t == QLatin1String("on");
    }
    // List keys were split by property(name) already; this serves other keys, whose text is split
    // only because the caller asks for a list.
    if (type == QVariant::StringList && v.type() == QVariant::String)
        return splitList(v.toString());
    // convert() changes v in place: "12" as Int becomes 12, while "abc" fails and ends as an
    // invalid variant.
    if (v.convert(int(type)))
        return v;
    return QVariant();
}

QStringList VService::propertyNames() const
{
    QStringList names = d->entries.keys();
    // These two are computed rather than stored, so they are added by hand; duplicates go in case
    // the file has such keys itself.
    names << QStringLiteral("DesktopEntryName") << QStringLiteral("DesktopEntryPath");
    names.removeDuplicates();
    return names;
}

QString VService::noInterfaceError(const char *interfaceName) const
{
    return i18n("The service '%1' does not provide an interface '%2' with keyword '%3'", name(),
                QString::fromLatin1(interfaceName), pluginKeyword());
}
