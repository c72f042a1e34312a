#include "metatype.h"

#include "customtyperegistry_p.h"
#include "metaenumvariable.h"
#include "safestring.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QRegExp>
#include <QStringList>

#include <mutex>

using namespace Vorlage;

namespace
{

const QString TrueString = QStringLiteral("True");
const QString FalseString = QStringLiteral("False");

QString truth(bool value)
{
    return value ? TrueString : FalseString;
}

// "title": each character after a word boundary upper-cased, the text up to
// the next one kept. What stands before the first boundary is dropped.
QString titleCase(const QString &text)
{
    QRegExp rx(QStringLiteral("\\b(.)"));
    rx.setMinimal(true);
    QString result;
    int pos = rx.indexIn(text);
    while (pos != -1) {
        result += rx.cap(1).toUpper();
        const int next = rx.indexIn(text, pos + 1);
        result += text.mid(pos + 1, next == -1 ? -1 : next - pos - 1);
        pos = next;
    }
    return result;
}

QString swapCase(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c.category() == QChar::Letter_Uppercase)
            c = c.toLower();
        else if (c.category() == QChar::Letter_Lowercase)
            c = c.toUpper();
    }
    return result;
}

QVariant stringLookUp(const QVariant &object, const QString &property)
{
    const SafeString safeString = object.value<SafeString>();
    const QString &text = safeString.get();

    if (property == QLatin1String("capitalize")) {
        if (text.isEmpty())
            return QString();
        return QString(text.at(0).toUpper() + text.mid(1));
    }
    if (property == QLatin1String("isalnum")) {
        for (const QChar c : text) {
            if (!c.isLetterOrNumber())
                return FalseString;
        }
        return TrueString;
    }
    if (property == QLatin1String("isalpha")) {
        if (text.isEmpty())
            return FalseString;
        for (const QChar c : text) {
            if (!c.isLetter())
                return FalseString;
        }
        return TrueString;
    }
    if (property == QLatin1String("isdigit")) {
        for (const QChar c : text) {
            if (!c.isNumber())
                return FalseString;
        }
        return TrueString;
    }
    if (property == QLatin1String("islower"))
        return truth(text.toLower() == text);
    if (property == QLatin1String("isspace"))
        return truth(text.trimmed().isEmpty());
    if (property == QLatin1String("istitle")) {
        const QRegExp lowerStart(QStringLiteral("\\b[a-z]"), Qt::CaseSensitive);
        return truth(lowerStart.indexIn(text) == -1);
    }
    if (property == QLatin1String("isupper"))
        return truth(text.toUpper() == text);
    if (property == QLatin1String("lower"))
        return QVariant::fromValue(safeString.nestedString().toLower());
    if (property == QLatin1String("splitlines")) {
        QVariantList lines;
        const QStringList parts = text.split(QLatin1Char('\n'));
        for (const QString &part : parts)
            lines.append(part);
        return lines;
    }
    if (property == QLatin1String("strip"))
        return QVariant::fromValue(safeString.nestedString().trimmed());
    if (property == QLatin1String("swapcase"))
        return swapCase(text);
    if (property == QLatin1String("title"))
        return titleCase(text);
    if (property == QLatin1String("upper"))
        return QVariant::fromValue(safeString.nestedString().toUpper());
    return QVariant();
}

QVariant objectLookUp(const QVariant &object, const QString &property)
{
    return doQobjectLookUp(object.value<QObject *>(), property);
}

QVariant enumLookUp(const QVariant &object, const QString &property)
{
    const MetaEnumVariable mev = object.value<MetaEnumVariable>();
    if (property == QLatin1String("name"))
        return QString::fromLatin1(mev.enumerator.name());
    if (property == QLatin1String("value"))
        return mev.value;
    if (property == QLatin1String("key"))
        return QString::fromLatin1(mev.enumerator.valueToKey(mev.value));
    if (property == QLatin1String("scope"))
        return QString::fromLatin1(mev.enumerator.scope());
    if (property == QLatin1String("keyCount"))
        return mev.enumerator.keyCount();

    bool ok = false;
    const int index = property.toInt(&ok);
    if (ok && index < mev.enumerator.keyCount())
        return QVariant::fromValue(MetaEnumVariable(mev.enumerator, index < 0 ? -1 : mev.enumerator.value(index)));
    return QVariant();
}

QVariantList enumToList(const QVariant &object)
{
    const MetaEnumVariable mev = object.value<MetaEnumVariable>();
    QVariantList list;
    if (mev.value != -1)
        return list;
    for (int i = 0; i < mev.enumerator.keyCount(); ++i)
        list.append(QVariant::fromValue(MetaEnumVariable(mev.enumerator, mev.enumerator.value(i))));
    return list;
}

template <typename List> QVariant listLookUp(const List &list, const QString &property)
{
    if (property == QLatin1String("size") || property == QLatin1String("count"))
        return list.size();
    bool ok = false;
    const int index = property.toInt(&ok, 10);
    if (!ok || index < 0 || index >= list.size())
        return QVariant();
    return QVariant(list.at(index));
}

template <typename Map> QVariant mapLookUp(const Map &map, const QString &property)
{
    const auto it = map.constFind(property);
    if (it != map.constEnd())
        return it.value();
    if (property == QLatin1String("size") || property == QLatin1String("count"))
        return map.size();
    if (property == QLatin1String("items")) {
        QVariantList items;
        for (auto i = map.constBegin(); i != map.constEnd(); ++i)
            items.append(QVariant(QVariantList{i.key(), i.value()}));
        return items;
    }
    if (property == QLatin1String("keys")) {
        QVariantList keys;
        for (auto i = map.constBegin(); i != map.constEnd(); ++i)
            keys.append(i.key());
        return keys;
    }
    if (property == QLatin1String("values")) {
        QVariantList values;
        for (auto i = map.constBegin(); i != map.constEnd(); ++i)
            values.append(i.value());
        return values;
    }
    return QVariant();
}

template <typename Map> QVariantList mapKeys(const Map &map)
{
    QVariantList keys;
    for (auto i = map.constBegin(); i != map.constEnd(); ++i)
        keys.append(i.key());
    return keys;
}

QVariant variantListLookUp(const QVariant &object, const QString &property)
{
    return listLookUp(object.value<QVariantList>(), property);
}

QVariantList variantListToList(const QVariant &object)
{
    return object.value<QVariantList>();
}

QVariant stringListLookUp(const QVariant &object, const QString &property)
{
    return listLookUp(object.value<QStringList>(), property);
}

QVariantList stringListToList(const QVariant &object)
{
    QVariantList list;
    const QStringList strings = object.value<QStringList>();
    for (const QString &s : strings)
        list.append(s);
    return list;
}

QVariant variantHashLookUp(const QVariant &object, const QString &property)
{
    return mapLookUp(object.value<QVariantHash>(), property);
}

QVariantList variantHashToList(const QVariant &object)
{
    return mapKeys(object.value<QVariantHash>());
}

QVariant variantMapLookUp(const QVariant &object, const QString &property)
{
    return mapLookUp(object.value<QVariantMap>(), property);
}

QVariantList variantMapToList(const QVariant &object)
{
    return mapKeys(object.value<QVariantMap>());
}

// Lookups of a type come from its own entry, and for pointers to QObject
// subclasses without one, from the QObject entry.
int dispatchId(CustomTypeRegistry *registry, int id)
{
    if (!registry->types.contains(id) && (QMetaType::typeFlags(id) & QMetaType::PointerToQObject))
        return QMetaType::QObjectStar;
    return id;
}

QString typeName(int id)
{
    return QString::fromLatin1(QMetaType::typeName(id));
}

}

CustomTypeRegistry::CustomTypeRegistry()
{
    types[QMetaType::QObjectStar].lookupFunction = objectLookUp;
    types[qMetaTypeId<SafeString>()].lookupFunction = stringLookUp;
    const int enumId = qMetaTypeId<MetaEnumVariable>();
    types[enumId].lookupFunction = enumLookUp;
    types[enumId].toVariantListFunction = enumToList;
}

CustomTypeRegistry *CustomTypeRegistry::instance()
{
    static CustomTypeRegistry registry;
    return &registry;
}

CustomTypeInfo CustomTypeRegistry::entry(int id, bool *found)
{
    std::lock_guard<std::recursive_mutex> locker(mutex);
    const int effective = dispatchId(this, id);
    const auto it = types.constFind(effective);
    *found = it != types.constEnd();
    return *found ? it.value() : CustomTypeInfo();
}

int MetaTypeInitializer::initialize()
{
    CustomTypeRegistry *registry = CustomTypeRegistry::instance();
    std::lock_guard<std::recursive_mutex> locker(registry->mutex);
    registry->registerContainer(QMetaType::QVariantList, variantListLookUp, variantListToList);
    registry->registerContainer(QMetaType::QVariantHash, variantHashLookUp, variantHashToList);
    registry->registerContainer(QMetaType::QVariantMap, variantMapLookUp, variantMapToList);
    registry->registerContainer(QMetaType::QStringList, stringListLookUp, stringListToList);
    return 0;
}

void CustomTypeRegistry::registerContainer(int id, MetaType::LookupFunction lookup,
                                           MetaType::ToVariantListFunction toList)
{
    // An operator that an application registered first stays.
    CustomTypeInfo &info = types[id];
    if (!info.lookupFunction)
        info.lookupFunction = lookup;
    if (!info.toVariantListFunction)
        info.toVariantListFunction = toList;
}

static void ensureInitialized()
{
    static const int initialized = MetaTypeInitializer::initialize();
    Q_UNUSED(initialized)
}

void MetaType::registerLookUpOperator(int id, LookupFunction f)
{
    CustomTypeRegistry *registry = CustomTypeRegistry::instance();
    std::lock_guard<std::recursive_mutex> locker(registry->mutex);
    registry->types[id].lookupFunction = f;
}

void MetaType::registerToVariantListOperator(int id, ToVariantListFunction f)
{
    CustomTypeRegistry *registry = CustomTypeRegistry::instance();
    std::lock_guard<std::recursive_mutex> locker(registry->mutex);
    registry->types[id].toVariantListFunction = f;
}

bool MetaType::lookupAlreadyRegistered(int id)
{
    CustomTypeRegistry *registry = CustomTypeRegistry::instance();
    std::lock_guard<std::recursive_mutex> locker(registry->mutex);
    const auto it = registry->types.constFind(id);
    return it != registry->types.constEnd() && it.value().lookupFunction;
}

bool MetaType::toListAlreadyRegistered(int id)
{
    CustomTypeRegistry *registry = CustomTypeRegistry::instance();
    std::lock_guard<std::recursive_mutex> locker(registry->mutex);
    const auto it = registry->types.constFind(id);
    return it != registry->types.constEnd() && it.value().toVariantListFunction;
}

QVariant MetaType::lookup(const QVariant &object, const QString &property)
{
    if (!object.isValid())
        return QVariant();
    ensureInitialized();

    // The entry is copied under the lock and called after it is released,
    // so that an operator may look up again and registrations may run on
    // other threads.
    bool found = false;
    const int id = object.userType();
    const CustomTypeInfo info = CustomTypeRegistry::instance()->entry(id, &found);
    if (!found) {
        qWarning("%s %s", "Don't know how to handle metatype", qPrintable(typeName(id)));
        return QVariant();
    }
    if (!info.lookupFunction) {
        qWarning("%s %s", "No lookup function for metatype", qPrintable(typeName(id)));
        return QVariant();
    }
    return info.lookupFunction(object, property);
}

QVariantList MetaType::toVariantList(const QVariant &object)
{
    if (!object.isValid())
        return QVariantList();
    ensureInitialized();

    bool found = false;
    const int id = object.userType();
    const CustomTypeInfo info = CustomTypeRegistry::instance()->entry(id, &found);
    if (!found) {
        qWarning("%s %s", "Don't know how to handle metatype for list", qPrintable(typeName(id)));
        return QVariantList();
    }
    if (!info.toVariantListFunction) {
        qWarning("%s %s", "No toList function for metatype", qPrintable(typeName(id)));
        return QVariantList();
    }
    return info.toVariantListFunction(object);
}

void MetaType::internalLock()
{
    CustomTypeRegistry::instance()->mutex.lock();
}

void MetaType::internalUnlock()
{
    CustomTypeRegistry::instance()->mutex.unlock();
}

QVariant Vorlage::doQobjectLookUp(const QObject *object, const QString &property)
{
    if (!object)
        return QVariant();

    if (property == QLatin1String("children")) {
        const QObjectList children = object->children();
        if (children.isEmpty())
            return QVariant();
        QVariantList list;
        for (QObject *child : children)
            list.append(QVariant::fromValue(child));
        return list;
    }

    if (property == QLatin1String("objectName"))
        return object->objectName();

    const QMetaObject *metaObject = object->metaObject();
    const QByteArray utf8Name = property.toUtf8();
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty mp = metaObject->property(i);
        if (utf8Name != mp.name())
            continue;
        if (mp.isEnumType())
            return QVariant::fromValue(MetaEnumVariable(mp.enumerator(), mp.read(object).toInt()));
        return mp.read(object);
    }

    const QByteArray key = property.toLatin1();
    for (int i = 0; i < metaObject->enumeratorCount(); ++i) {
        const QMetaEnum me = metaObject->enumerator(i);
        if (QLatin1String(me.name()) == property)
            return QVariant::fromValue(MetaEnumVariable(me));
        for (int k = 0; k < me.keyCount(); ++k) {
            if (key == me.key(k))
                return QVariant::fromValue(MetaEnumVariable(me, me.value(k)));
        }
    }

    return object->property(utf8Name.constData());
}
