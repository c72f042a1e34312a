/*
 * Turns typed values into the text stored under a key of one configuration group, and back again.
 * The typed readers get the text through readRaw, directly or by way of another reader, and give
 * the caller's default when the key is absent or, for the parsed types, when the text does not
 * fit. The typed writers build the text and end in writeRaw, which refuses an invalid handle or an
 * empty key. A handle holds only the config and a group path, no entries, so handles on the same
 * config and path work on the same data. A change to the text form of a type must be made in its
 * reader and its writer together.
 */
#include "vconfiggroup.h"

#include "vconfig_p.h"
#include "vdebug.h"

#include <QDir>
#include <QLocale>
#include <QRegExp>

#include <cmath>
#include <limits>

// The data behind a group handle. It derives from QSharedData so that copies of a handle can share
// it by reference count.
class VConfigGroupPrivate : public QSharedData
{
public:
    // Null marks an invalid handle, and the methods test it before they reach into the config. It
    // is not owned: a handle made from a plain pointer must not be used once that config is
    // destroyed.
    VConfig *config = nullptr;
    // Set only when the handle comes from a shared config, and passed on to child groups. Access
    // to the data still goes through the plain pointer above.
    VSharedConfig::Ptr shared;
    QString path; // nested names joined by VConfigPrivate::separator
};

namespace
{
// The area number that writeRaw gives to vWarning for the writes it refuses.
const int configArea = 181;

// Builds the path that serves as the key into the maps of VConfigPrivate. Top-level groups are
// stored without the root group as a prefix: "View" under "<default>" gives "View", while "Icons"
// under "View" gives the two names joined by the separator. An empty name at the top gives the
// root group itself.
QString childPath(const QString &parent, const QString &name)
{
    if (parent.isEmpty() || parent == VConfigPrivate::rootGroup())
        return name.isEmpty() ? VConfigPrivate::rootGroup() : name;
    // A nested group needs a name; without one it is the parent itself.
    if (name.isEmpty())
        return parent;
    return parent + VConfigPrivate::separator + name;
}

QString boolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// Accepts the spellings of other writers besides the "true" and "false" that boolText gives, in
// any letter case. For other text, the empty one included, ok becomes false, so that readNumber
// returns the caller's default and not the false returned here.
bool parseBool(const QString &text, bool *ok)
{
    const QString t = text.trimmed().toLower();
    *ok = true;
    if (t == QLatin1String("true") || t == QLatin1String("on") || t == QLatin1String("yes") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("off") || t == QLatin1String("no") || t == QLatin1String("0"))
        return false;
    *ok = false;
    return false;
}

// An empty text is a valid empty list, which intListText also writes. One bad part spoils the
// whole list: "1, 2" gives 1 and 2, but "1,,2" fails at the empty middle part and gives no numbers
// at all, so a caller never sees a shortened list.
QList<int> parseIntList(const QString &text, bool *ok)
{
    QList<int> result;
    *ok = true;
    if (text.trimmed().isEmpty())
        return result;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool partOk = false;
        const int v = part.trimmed().toInt(&partOk);
        if (!partOk) {
            *ok = false;
            return QList<int>();
        }
        result.append(v);
    }
    return result;
}

QString intListText(const QList<int> &list)
{
    QStringList parts;
    for (int v : list)
        parts.append(QString::number(v));
    return parts.join(QLatin1Char(','));
}

// Uses the shortest digits that still read back as the same double, so 0.1 is stored as "0.1"
// without loss. Not-a-number and the infinities get fixed words, which parseDouble recognises.
QString doubleText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("nan");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

double parseDouble(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("nan")) {
        *ok = true;
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (t == QLatin1String("inf") || t == QLatin1String("-inf")) {
        *ok = true;
        return t.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                              : std::numeric_limits<double>::infinity();
    }
    return t.toDouble(ok);
}

// Tries the forms in turn: the word "invalid", "#" notation, three or four numbers, then a colour
// name. "invalid" succeeds with an invalid colour, so a colour stored that way by colorText comes
// back as it was and is not replaced by the default.
QColor parseColor(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t == QLatin1String("invalid"))
        return QColor();
    if (t.startsWith(QLatin1Char('#'))) {
        const QColor c(t);
        *ok = c.isValid();
        return c;
    }
    // A failure here is not final: "red" is no list of numbers, so ok becomes false and the text
    // goes on to the lookup by name, which sets ok anew. A list of another length, such as "1,2",
    // takes the same way and fails there.
    const QList<int> parts = parseIntList(t, ok);
    if (*ok && (parts.size() == 3 || parts.size() == 4)) {
        for (int v : parts) {
            // Numbers out of range end the parse at once: "300,0,0" is a failed colour and is not
            // clamped to 255.
            if (v < 0 || v > 255) {
                *ok = false;
                return QColor();
            }
        }
        return QColor(parts.at(0), parts.at(1), parts.at(2), parts.size() == 4 ? parts.at(3) : 255);
    }
    // A colour name ("red") as other writers may leave it.
    const QColor named(t);
    *ok = named.isValid();
    return named;
}

// Leaves out the alpha when it is 255, which parseColor fills in again: opaque red is "255,0,0",
// half transparent red "255,0,0,128". Components are stored with 8 bits each and as RGB, whatever
// colour model the value was made in.
QString colorText(const QColor &c)
{
    if (!c.isValid())
        return QStringLiteral("invalid");
    QString text = QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
    if (c.alpha() != 255)
        text += QLatin1Char(',') + QString::number(c.alpha());
    return text;
}

// Replaces a leading "~" or "$HOME" only when it is the whole path or a slash follows. "$HOME/doc"
// keeps "/doc" after the five characters are cut off, while "~other/doc" and "$HOMEPAGE" stay as
// they are.
QString expandPath(const QString &path)
{
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    if (path == QLatin1String("$HOME") || path.startsWith(QLatin1String("$HOME/")))
        return QDir::homePath() + path.mid(5);
    return path;
}

// The reverse of expandPath, so that a stored path still fits when the home folder moves. With the
// home "/home/u", "/home/u/doc" becomes "$HOME/doc"; the slash in the comparison keeps
// "/home/user2" from matching.
QString collapsePath(const QString &path)
{
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QLatin1String("/") && (path == home || path.startsWith(home + QLatin1Char('/'))))
        return QStringLiteral("$HOME") + path.mid(home.size());
    return path;
}
}

// ---- lists ----------------------------------------------------------------

QString VConfigGroup::joinList(const QStringList &list)
{
    // An empty list becomes an empty text, which splitList turns back into an empty list.
    if (list.isEmpty())
        return QString();
    // A list of one empty item must not read back as an empty list.
    if (list.size() == 1 && list.first().isEmpty())
        return QStringLiteral("\\0");
    QStringList escaped;
    for (QString item : list) {
        // The backslashes must be doubled before the commas are escaped, or the backslash put
        // before a comma would be doubled too and the comma would split the item. The items "a,b"
        // and "c" give "a\,b,c".
        item.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        item.replace(QLatin1Char(','), QLatin1String("\\,"));
        escaped.append(item);
    }
    return escaped.join(QLatin1Char(','));
}

// Undoes joinList: a backslash makes the next character literal, and an unescaped comma ends an
// item. A lone backslash at the very end has nothing to escape and is kept.
QStringList VConfigGroup::splitList(const QString &text)
{
    QStringList result;
    if (text.isEmpty())
        return result;
    // Only the marker for one empty item has this text: a real item made of a backslash and a zero
    // is written with its backslash doubled.
    if (text == QLatin1String("\\0"))
        return QStringList(QString());
    QString item;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            item += text.at(++i);
        } else if (c == QLatin1Char(',')) {
            result.append(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // The last item is added even when empty, so "a," gives "a" and an empty item.
    // readXdgListEntry differs here, since there the separator ends an item.
    result.append(item);
    return result;
}

// ---- the handle -----------------------------------------------------------

VConfigGroup::VConfigGroup()
    : d(new VConfigGroupPrivate)
{
}

VConfigGroup::VConfigGroup(VConfig *config, const QString &group)
    : d(new VConfigGroupPrivate)
{
    d->config = config;
    d->path = childPath(QString(), group);
}

// One pointer member serves both kinds of config, hence the cast. The const overload of
// VConfig::group() returns a const handle, on which the writing methods cannot be called.
VConfigGroup::VConfigGroup(const VConfig *config, const QString &group)
    : VConfigGroup(const_cast<VConfig *>(config), group)
{
}

VConfigGroup::VConfigGroup(const VSharedConfig::Ptr &config, const QString &group)
    : d(new VConfigGroupPrivate)
{
    d->config = config.data();
    d->shared = config;
    d->path = childPath(QString(), group);
}

// A child of a null or invalid parent is itself an invalid handle: reads on it give defaults and
// writes are refused, so callers can chain groups without a test at each step.
VConfigGroup::VConfigGroup(const VConfigGroup *parent, const QString &group)
    : d(new VConfigGroupPrivate)
{
    if (!parent || !parent->isValid())
        return;
    d->config = parent->d->config;
    d->shared = parent->d->shared;
    d->path = childPath(parent->d->path, group);
}

// Defaulted here, not in the class, because copying and destroying the shared data needs the full
// VConfigGroupPrivate, which is defined only in this file.
VConfigGroup::VConfigGroup(const VConfigGroup &other) = default;
VConfigGroup &VConfigGroup::operator=(const VConfigGroup &other) = default;
VConfigGroup::~VConfigGroup() = default;

// Tells only that the handle has a config. Whether the group is there is answered by exists().
bool VConfigGroup::isValid() const
{
    return d->config != nullptr;
}

// The last name of the path. A top-level group has no separator in its path and gives the whole
// path, and the root group gives "<default>".
QString VConfigGroup::name() const
{
    const int sep = d->path.lastIndexOf(VConfigPrivate::separator);
    return sep < 0 ? d->path : d->path.mid(sep + 1);
}

// The complete path with its separators. Given as the group name to a constructor that takes a
// config, it leads to the same group again, because childPath takes a top-level name unchanged.
QString VConfigGroup::fullName() const
{
    return d->path;
}

bool VConfigGroup::exists() const
{
    if (!d->config)
        return false;
    return d->config->d->groupExists(d->path);
}

VConfig *VConfigGroup::config() const
{
    return d->config;
}

VConfig::AccessMode VConfigGroup::accessMode() const
{
    return d->config ? d->config->accessMode() : VConfig::NoAccess;
}

bool VConfigGroup::sync()
{
    return d->config ? d->config->sync() : false;
}

VConfigGroup VConfigGroup::group(const QString &group)
{
    return VConfigGroup(this, group);
}

const VConfigGroup VConfigGroup::group(const QString &group) const
{
    return VConfigGroup(this, group);
}

bool VConfigGroup::hasGroup(const QString &group) const
{
    // An empty name is turned away because childPath would answer with this group's own path, and
    // the question would be about the wrong group.
    if (!d->config || group.isEmpty())
        return false;
    return d->config->d->groupExists(childPath(d->path, group));
}

QStringList VConfigGroup::groupList() const
{
    if (!d->config)
        return QStringList();
    // The lock covers the whole walk over the config's maps. The mutex is recursive, so taking it
    // again in the same thread does not block.
    QMutexLocker lock(&d->config->d->mutex);
    // The root group is passed as an empty parent, since top-level paths do not start with
    // "<default>".
    return d->config->d->childGroups(d->path == VConfigPrivate::rootGroup() ? QString() : d->path);
}

void VConfigGroup::deleteGroup(const QString &group, WriteConfigFlags flags)
{
    // The test for an empty name matters most here: childPath would return this group's own path,
    // and the whole group would be deleted in place of a child.
    if (d->config && !group.isEmpty())
        d->config->d->removeGroup(childPath(d->path, group), flags);
}

// Deletes the group this handle stands for. The handle keeps its config and path and can be
// written to again.
void VConfigGroup::deleteGroup(WriteConfigFlags flags)
{
    if (d->config)
        d->config->d->removeGroup(d->path, flags);
}

// The keys come in sorted order, that of the map, not in the order of the file.
QStringList VConfigGroup::keyList() const
{
    return entryMap().keys();
}

QMap<QString, QString> VConfigGroup::entryMap() const
{
    return d->config ? d->config->d->entries(d->path) : QMap<QString, QString>();
}

// True also for a key whose value is empty, as only the lookup's result counts.
bool VConfigGroup::hasKey(const QString &key) const
{
    QString ignored;
    return readRaw(key, &ignored);
}

bool VConfigGroup::isImmutable() const
{
    if (!d->config)
        return false;
    QMutexLocker lock(&d->config->d->mutex);
    return d->config->d->isGroupImmutable(d->path);
}

bool VConfigGroup::isEntryImmutable(const QString &key) const
{
    if (!d->config)
        return false;
    QMutexLocker lock(&d->config->d->mutex);
    return d->config->d->isEntryImmutable(d->path, key);
}

void VConfigGroup::deleteEntry(const QString &key, WriteConfigFlags flags)
{
    if (d->config && !key.isEmpty())
        d->config->d->remove(d->path, key, flags);
}

// The common way in for the typed readers. The result tells an absent key from one with an empty
// value, which the callers treat differently; for an invalid handle or an empty key, value is left
// untouched.
bool VConfigGroup::readRaw(const QString &key, QString *value) const
{
    if (!d->config || key.isEmpty())
        return false;
    return d->config->d->lookup(d->path, key, value);
}

// The common end of the typed writers. A write that cannot be placed is logged and dropped, and
// the caller gets no sign of it. An accepted one goes to VConfigPrivate::write, which receives the
// flags unchanged.
void VConfigGroup::writeRaw(const QString &key, const QString &value, WriteConfigFlags flags)
{
    if (!d->config) {
        vWarning(configArea) << "configuration: write to an invalid group, key" << key;
        return;
    }
    if (key.isEmpty()) {
        vWarning(configArea) << "configuration: a key must not be empty, in group" << name();
        return;
    }
    d->config->d->write(d->path, key, value, flags);
}

// ---- reading --------------------------------------------------------------

QString VConfigGroup::readEntry(const QString &key, const QString &aDefault) const
{
    QString value;
    return readRaw(key, &value) ? value : aDefault;
}

// A null default is allowed and gives a null string.
QString VConfigGroup::readEntry(const QString &key, const char *aDefault) const
{
    return readEntry(key, aDefault ? QString::fromUtf8(aDefault) : QString());
}

QByteArray VConfigGroup::readEntry(const QString &key, const QByteArray &aDefault) const
{
    QString value;
    return readRaw(key, &value) ? value.toUtf8() : aDefault;
}

namespace
{
// Shared by the readers whose parser reports success through a bool. The default is returned for
// an absent key and for text that fails to parse. An empty value does reach the parser: the number
// parsers reject it, whereas parseIntList accepts it as an empty list.
template <typename T, typename Parse> T readNumber(const VConfigGroup &g, const QString &key, T aDefault, Parse parse)
{
    // Stands in for an absent key. It begins with a control character so that it does not collide
    // with ordinary text, an empty value included.
    const QString none = QStringLiteral("\x01none");
    const QString text = g.readEntry(key, none);
    if (text == none)
        return aDefault;
    bool ok = false;
    const T v = parse(text.trimmed(), &ok);
    return ok ? v : aDefault;
}
}

// A number that does not fit the type counts as unreadable: "3000000000" gives the default here,
// but is read in full by the qlonglong overload.
int VConfigGroup::readEntry(const QString &key, int aDefault) const
{
    return readNumber<int>(*this, key, aDefault, [](const QString &t, bool *ok) { return t.toInt(ok); });
}

uint VConfigGroup::readEntry(const QString &key, uint aDefault) const
{
    return readNumber<uint>(*this, key, aDefault, [](const QString &t, bool *ok) { return t.toUInt(ok); });
}

long VConfigGroup::readEntry(const QString &key, long aDefault) const
{
    return readNumber<long>(*this, key, aDefault, [](const QString &t, bool *ok) { return t.toLong(ok); });
}

ulong VConfigGroup::readEntry(const QString &key, ulong aDefault) const
{
    return readNumber<ulong>(*this, key, aDefault, [](const QString &t, bool *ok) { return t.toULong(ok); });
}

qlonglong VConfigGroup::readEntry(const QString &key, qlonglong aDefault) const
{
    return readNumber<qlonglong>(*this, key, aDefault, [](const QString &t, bool *ok) { return t.toLongLong(ok); });
}

qulonglong VConfigGroup::readEntry(const QString &key, qulonglong aDefault) const
{
    return readNumber<qulonglong>(*this, key, aDefault, [](const QString &t, bool *ok) { return t.toULongLong(ok); });
}

bool VConfigGroup::readEntry(const QString &key, bool aDefault) const
{
    return readNumber<bool>(*this, key, aDefault, parseBool);
}

double VConfigGroup::readEntry(const QString &key, double aDefault) const
{
    return readNumber<double>(*this, key, aDefault, parseDouble);
}

// Goes through double, which holds every float exactly, so the default survives the detour
// unchanged.
float VConfigGroup::readEntry(const QString &key, float aDefault) const
{
    return float(readEntry(key, double(aDefault)));
}

QStringList VConfigGroup::readEntry(const QString &key, const QStringList &aDefault) const
{
    QString value;
    return readRaw(key, &value) ? splitList(value) : aDefault;
}

QList<int> VConfigGroup::readEntry(const QString &key, const QList<int> &aDefault) const
{
    return readNumber<QList<int>>(*this, key, aDefault, parseIntList);
}

QColor VConfigGroup::readEntry(const QString &key, const QColor &aDefault) const
{
    QString value;
    // An empty value counts as not set for a colour, as it does for a font, while the string, list
    // and URL readers return it as an empty value.
    if (!readRaw(key, &value) || value.trimmed().isEmpty())
        return aDefault;
    bool ok = false;
    const QColor c = parseColor(value, &ok);
    return ok ? c : aDefault;
}

QColor VConfigGroup::readEntry(const QString &key, Qt::GlobalColor aDefault) const
{
    return readEntry(key, QColor(aDefault));
}

QFont VConfigGroup::readEntry(const QString &key, const QFont &aDefault) const
{
    QString value;
    if (!readRaw(key, &value) || value.trimmed().isEmpty())
        return aDefault;
    QFont font;
    return font.fromString(value) ? font : aDefault;
}

QSize VConfigGroup::readEntry(const QString &key, const QSize &aDefault) const
{
    // The empty list given as default stands for an absent key and for unreadable text alike;
    // neither has two numbers, so the one test of the size covers these cases too. The point and
    // rectangle readers work the same way.
    const QList<int> v = readEntry(key, QList<int>());
    return v.size() == 2 ? QSize(v.at(0), v.at(1)) : aDefault;
}

QPoint VConfigGroup::readEntry(const QString &key, const QPoint &aDefault) const
{
    const QList<int> v = readEntry(key, QList<int>());
    return v.size() == 2 ? QPoint(v.at(0), v.at(1)) : aDefault;
}

QRect VConfigGroup::readEntry(const QString &key, const QRect &aDefault) const
{
    const QList<int> v = readEntry(key, QList<int>());
    return v.size() == 4 ? QRect(v.at(0), v.at(1), v.at(2), v.at(3)) : aDefault;
}

QDateTime VConfigGroup::readEntry(const QString &key, const QDateTime &aDefault) const
{
    QString value;
    if (!readRaw(key, &value))
        return aDefault;
    QDateTime dt = QDateTime::fromString(value.trimmed(), Qt::ISODateWithMs);
    if (!dt.isValid()) {
        // "year,month,day,hour,minute,second" as older files hold it.
        const QList<int> v = readEntry(key, QList<int>());
        // Exactly six numbers are needed. Numbers out of range, such as 13 for the month, give an
        // invalid date and with it the default.
        if (v.size() == 6)
            dt = QDateTime(QDate(v.at(0), v.at(1), v.at(2)), QTime(v.at(3), v.at(4), v.at(5)));
    }
    return dt.isValid() ? dt : aDefault;
}

QUrl VConfigGroup::readEntry(const QString &key, const QUrl &aDefault) const
{
    QString value;
    if (!readRaw(key, &value))
        return aDefault;
    return QUrl(value);
}

// The type of the default chooses the typed reader, so the caller gets a value of the type it
// passed in. An invalid default gives the plain text.
QVariant VConfigGroup::readEntry(const QString &key, const QVariant &aDefault) const
{
    if (!hasKey(key))
        return aDefault;
    // The switch is on int because QMetaType::Float is not a member of the QVariant::Type
    // enumeration.
    switch (int(aDefault.type())) {
    case QVariant::Invalid:
    case QVariant::String:
        return readEntry(key, aDefault.toString());
    case QVariant::ByteArray:
        return readEntry(key, aDefault.toByteArray());
    case QVariant::Int:
        return readEntry(key, aDefault.toInt());
    case QVariant::UInt:
        return readEntry(key, aDefault.toUInt());
    case QVariant::LongLong:
        return readEntry(key, aDefault.toLongLong());
    case QVariant::ULongLong:
        return readEntry(key, aDefault.toULongLong());
    case QVariant::Bool:
        return readEntry(key, aDefault.toBool());
    case QVariant::Double:
        return readEntry(key, aDefault.toDouble());
    case QMetaType::Float:
        return readEntry(key, aDefault.toFloat());
    case QVariant::StringList:
        return readEntry(key, aDefault.toStringList());
    case QVariant::Color:
        return readEntry(key, aDefault.value<QColor>());
    case QVariant::Font:
        return readEntry(key, aDefault.value<QFont>());
    case QVariant::Size:
        return readEntry(key, aDefault.toSize());
    case QVariant::Point:
        return readEntry(key, aDefault.toPoint());
    case QVariant::Rect:
        return readEntry(key, aDefault.toRect());
    case QVariant::DateTime:
        return readEntry(key, aDefault.toDateTime());
    case QVariant::Url:
        return readEntry(key, aDefault.toUrl());
    default:
        break;
    }
    QVariant text(readEntry(key, QString()));
    // Types without a reader of their own are left to QVariant's conversion from text; when that
    // fails, the default is returned.
    if (text.convert(aDefault.userType()))
        return text;
    return aDefault;
}

// Reads a list whose items each end in ";", with a backslash making the next character literal:
// "a;b\;c;" gives "a" and "b;c". An empty item between two separators is kept.
QStringList VConfigGroup::readXdgListEntry(const QString &key, const QStringList &aDefault) const
{
    QString value;
    if (!readRaw(key, &value))
        return aDefault;
    QStringList result;
    if (value.isEmpty())
        return result;
    QString item;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            item += value.at(++i);
        } else if (c == QLatin1Char(';')) {
            result.append(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // The last item needs no terminating ";".
    if (!item.isEmpty())
        result.append(item);
    return result;
}

QString VConfigGroup::readPathEntry(const QString &key, const QString &aDefault) const
{
    QString value;
    return readRaw(key, &value) ? expandPath(value) : aDefault;
}

QStringList VConfigGroup::readPathEntry(const QString &key, const QStringList &aDefault) const
{
    QString value;
    if (!readRaw(key, &value))
        return aDefault;
    QStringList result;
    // The list is split first and each item expanded by itself, as expandPath looks only at the
    // start of its text.
    for (const QString &path : splitList(value))
        result.append(expandPath(path));
    return result;
}

// ---- writing --------------------------------------------------------------

void VConfigGroup::writeEntry(const QString &key, const QString &value, WriteConfigFlags flags)
{
    writeRaw(key, value, flags);
}

void VConfigGroup::writeEntry(const QString &key, const char *value, WriteConfigFlags flags)
{
    writeRaw(key, QString::fromUtf8(value), flags);
}

// The bytes must be UTF-8 text to come back unchanged, because the value is held as a QString.
void VConfigGroup::writeEntry(const QString &key, const QByteArray &value, WriteConfigFlags flags)
{
    writeRaw(key, QString::fromUtf8(value), flags);
}

void VConfigGroup::writeEntry(const QString &key, int value, WriteConfigFlags flags)
{
    writeRaw(key, QString::number(value), flags);
}

void VConfigGroup::writeEntry(const QString &key, uint value, WriteConfigFlags flags)
{
    writeRaw(key, QString::number(value), flags);
}

void VConfigGroup::writeEntry(const QString &key, long value, WriteConfigFlags flags)
{
    writeRaw(key, QString::number(value), flags);
}

void VConfigGroup::writeEntry(const QString &key, ulong value, WriteConfigFlags flags)
{
    writeRaw(key, QString::number(value), flags);
}

void VConfigGroup::writeEntry(const QString &key, qlonglong value, WriteConfigFlags flags)
{
    writeRaw(key, QString::number(value), flags);
}

void VConfigGroup::writeEntry(const QString &key, qulonglong value, WriteConfigFlags flags)
{
    writeRaw(key, QString::number(value), flags);
}

void VConfigGroup::writeEntry(const QString &key, bool value, WriteConfigFlags flags)
{
    writeRaw(key, boolText(value), flags);
}

void VConfigGroup::writeEntry(const QString &key, double value, WriteConfigFlags flags)
{
    writeRaw(key, doubleText(value), flags);
}

// The value is widened to double first, so 0.1f is stored as "0.10000000149011612". That is longer
// than needed, but narrows to the same float when read.
void VConfigGroup::writeEntry(const QString &key, float value, WriteConfigFlags flags)
{
    writeRaw(key, QString::number(value, 'g', QLocale::FloatingPointShortest), flags);
}

void VConfigGroup::writeEntry(const QString &key, const QStringList &value, WriteConfigFlags flags)
{
    writeRaw(key, joinList(value), flags);
}

void VConfigGroup::writeEntry(const QString &key, const QList<int> &value, WriteConfigFlags flags)
{
    writeRaw(key, intListText(value), flags);
}

void VConfigGroup::writeEntry(const QString &key, const QColor &value, WriteConfigFlags flags)
{
    writeRaw(key, colorText(value), flags);
}

void VConfigGroup::writeEntry(const QString &key, Qt::GlobalColor value, WriteConfigFlags flags)
{
    writeEntry(key, QColor(value), flags);
}

void VConfigGroup::writeEntry(const QString &key, const QFont &value, WriteConfigFlags flags)
{
    writeRaw(key, value.toString(), flags);
}

void VConfigGroup::writeEntry(const QString &key, const QSize &value, WriteConfigFlags flags)
{
    writeEntry(key, QList<int>{value.width(), value.height()}, flags);
}

void VConfigGroup::writeEntry(const QString &key, const QPoint &value, WriteConfigFlags flags)
{
    writeEntry(key, QList<int>{value.x(), value.y()}, flags);
}

void VConfigGroup::writeEntry(const QString &key, const QRect &value, WriteConfigFlags flags)
{
    writeEntry(key, QList<int>{value.x(), value.y(), value.width(), value.height()}, flags);
}

// An invalid time is stored as an empty value, which the reader in turn answers with its default.
void VConfigGroup::writeEntry(const QString &key, const QDateTime &value, WriteConfigFlags flags)
{
    writeRaw(key, value.isValid() ? value.toString(Qt::ISODateWithMs) : QString(), flags);
}

void VConfigGroup::writeEntry(const QString &key, const QUrl &value, WriteConfigFlags flags)
{
    writeRaw(key, value.toString(), flags);
}

// The types listed here need the text form of their own writer, so that the matching typed reader
// understands it. The others, integers and strings among them, are stored as QVariant's own text.
void VConfigGroup::writeEntry(const QString &key, const QVariant &value, WriteConfigFlags flags)
{
    switch (int(value.type())) {
    case QVariant::Bool:
        writeEntry(key, value.toBool(), flags);
        return;
    case QVariant::Double:
        writeEntry(key, value.toDouble(), flags);
        return;
    case QMetaType::Float:
        writeEntry(key, value.toFloat(), flags);
        return;
    case QVariant::StringList:
        writeEntry(key, value.toStringList(), flags);
        return;
    case QVariant::Color:
        writeEntry(key, value.value<QColor>(), flags);
        return;
    case QVariant::Font:
        writeEntry(key, value.value<QFont>(), flags);
        return;
    case QVariant::Size:
        writeEntry(key, value.toSize(), flags);
        return;
    case QVariant::Point:
        writeEntry(key, value.toPoint(), flags);
        return;
    case QVariant::Rect:
        writeEntry(key, value.toRect(), flags);
        return;
    case QVariant::DateTime:
        writeEntry(key, value.toDateTime(), flags);
        return;
    case QVariant::Url:
        writeEntry(key, value.toUrl(), flags);
        return;
    // Each item is reduced to its text and the list stored as a string list, so it is read back
    // with a QStringList default.
    case QVariant::List: {
        QStringList items;
        for (const QVariant &item : value.toList())
            items.append(item.toString());
        writeEntry(key, items, flags);
        return;
    }
    default:
        break;
    }
    writeRaw(key, value.toString(), flags);
}

// Every item gets a closing ";", also the last: "a" and "b;c" give "a;b\;c;". One empty item is
// therefore ";" and differs from an empty list, with no marker as in joinList. Backslashes are
// again doubled before the separators are escaped.
void VConfigGroup::writeXdgListEntry(const QString &key, const QStringList &value, WriteConfigFlags flags)
{
    QString text;
    for (QString item : value) {
        item.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        item.replace(QLatin1Char(';'), QLatin1String("\\;"));
        text += item + QLatin1Char(';');
    }
    writeRaw(key, text, flags);
}

void VConfigGroup::writePathEntry(const QString &key, const QString &path, WriteConfigFlags flags)
{
    writeRaw(key, collapsePath(path), flags);
}

void VConfigGroup::writePathEntry(const QString &key, const QStringList &value, WriteConfigFlags flags)
{
    QStringList paths;
    // Each path is shortened before the join, since the home folder is recognised only at the
    // start of a text; in the joined list just the first path would match.
    for (const QString &path : value)
        paths.append(collapsePath(path));
    writeRaw(key, joinList(paths), flags);
}
