/*
 * Ties program variables to configuration entries: an item holds a reference to a variable
 * together with its group, key and default, and moves the value between the two. The skeleton owns
 * the items and shares one configuration among them. An item reads its variable as soon as it is
 * added; later readConfig() refreshes the variables and writeConfig() stores them, syncs and reads
 * them back. The usr hooks run after the item loop in these passes, so a subclass can extend them.
 * The referenced variables must live as long as the skeleton uses its items.
 */
#include "vconfigskeleton.h"

#include "vglobal.h"
#include "vcomponentdata.h"

#include <limits>

// ---- VConfigSkeletonItem --------------------------------------------------

VConfigSkeletonItem::VConfigSkeletonItem(const QString &group, const QString &key)
    : mGroup(group)
    , mKey(key)
    , mName(key)
{
}

VConfigSkeletonItem::~VConfigSkeletonItem() = default;

// Changes only where later reads and writes go; the variable keeps its value until the next
// readConfig().
void VConfigSkeletonItem::setGroup(const QString &group)
{
    mGroup = group;
}

QString VConfigSkeletonItem::group() const
{
    return mGroup;
}

void VConfigSkeletonItem::setKey(const QString &key)
{
    mKey = key;
}

QString VConfigSkeletonItem::key() const
{
    return mKey;
}

// The name is what findItem() looks up, while the key is what stands in the configuration. The
// constructor makes them equal, and addItem() replaces the name if it is given one.
void VConfigSkeletonItem::setName(const QString &name)
{
    mName = name;
}

QString VConfigSkeletonItem::name() const
{
    return mName;
}

void VConfigSkeletonItem::setLabel(const QString &label)
{
    mLabel = label;
}

QString VConfigSkeletonItem::label() const
{
    return mLabel;
}

// An invalid QVariant means that the item has no lower limit; maxValue() follows the same
// convention.
QVariant VConfigSkeletonItem::minValue() const
{
    return QVariant();
}

QVariant VConfigSkeletonItem::maxValue() const
{
    return QVariant();
}

// Does nothing by default, so an item that does not override it keeps its value when useDefaults()
// is switched.
void VConfigSkeletonItem::swapDefault() { }

bool VConfigSkeletonItem::isImmutable() const
{
    return mIsImmutable;
}

// Caches the lock state for mKey, so isImmutable() answers without the configuration and is only
// as fresh as the last call here. The group passed must be the item's own, since only the key is
// looked up in it.
void VConfigSkeletonItem::readImmutability(const VConfigGroup &group)
{
    mIsImmutable = group.isEntryImmutable(mKey);
}

// The handle is made from a plain pointer and does not keep the configuration alive, so it should
// be used briefly and not stored.
VConfigGroup VConfigSkeletonItem::configGroup(VConfig *config) const
{
    return VConfigGroup(config, mGroup);
}

// ---- the item types ---------------------------------------------------------

VConfigSkeleton::ItemString::ItemString(const QString &group, const QString &key, QString &reference,
                                        const QString &defaultValue)
    : VConfigSkeletonValueItem<QString>(group, key, reference, defaultValue)
{
}

VConfigSkeleton::ItemBool::ItemBool(const QString &group, const QString &key, bool &reference, bool defaultValue)
    : VConfigSkeletonValueItem<bool>(group, key, reference, defaultValue)
{
}

VConfigSkeleton::ItemInt::ItemInt(const QString &group, const QString &key, qint32 &reference, qint32 defaultValue)
    : VConfigSkeletonNumberItem<qint32>(group, key, reference, defaultValue)
{
}

VConfigSkeleton::ItemUInt::ItemUInt(const QString &group, const QString &key, quint32 &reference, quint32 defaultValue)
    : VConfigSkeletonNumberItem<quint32>(group, key, reference, defaultValue)
{
}

quint32 VConfigSkeleton::ItemUInt::readValue(const VConfigGroup &group) const
{
    // Read wide, so that a negative number or one past the type's range is
    // clamped to the limits rather than wrapped.
    const qlonglong raw = group.readEntry(mKey, qlonglong(mDefault));
    // A negative number gives the minimum if one is set, otherwise the default: -5 becomes 10 with
    // a minimum of 10, and the default with none.
    if (raw < 0)
        return mHasMin ? mMin : mDefault;
    // The comparison is made in 64 bits, before narrowing: 5000000000 gives 4294967295, where a
    // plain cast would give 705032704.
    if (raw > qlonglong(std::numeric_limits<quint32>::max()))
        return std::numeric_limits<quint32>::max();
    return quint32(raw);
}

VConfigSkeleton::ItemDouble::ItemDouble(const QString &group, const QString &key, double &reference,
                                        double defaultValue)
    : VConfigSkeletonNumberItem<double>(group, key, reference, defaultValue)
{
}

VConfigSkeleton::ItemColor::ItemColor(const QString &group, const QString &key, QColor &reference,
                                      const QColor &defaultValue)
    : VConfigSkeletonValueItem<QColor>(group, key, reference, defaultValue)
{
}

VConfigSkeleton::ItemStringList::ItemStringList(const QString &group, const QString &key, QStringList &reference,
                                                const QStringList &defaultValue)
    : VConfigSkeletonValueItem<QStringList>(group, key, reference, defaultValue)
{
}

VConfigSkeleton::ItemIntList::ItemIntList(const QString &group, const QString &key, QList<int> &reference,
                                          const QList<int> &defaultValue)
    : VConfigSkeletonValueItem<QList<int>>(group, key, reference, defaultValue)
{
}

VConfigSkeleton::ItemFont::ItemFont(const QString &group, const QString &key, QFont &reference,
                                    const QFont &defaultValue)
    : VConfigSkeletonValueItem<QFont>(group, key, reference, defaultValue)
{
}

// The order of the choices matters: the variable holds a position in this list, so reordering them
// changes what a stored number means, while stored names still find their choice.
VConfigSkeleton::ItemEnum::ItemEnum(const QString &group, const QString &key, qint32 &reference,
                                    const QList<Choice> &choices, qint32 defaultValue)
    : ItemInt(group, key, reference, defaultValue)
    , mChoices(choices)
{
}

QList<VConfigSkeleton::ItemEnum::Choice> VConfigSkeleton::ItemEnum::choices() const
{
    return mChoices;
}

// Accepts a choice's name or its index as text. Names are tried first, so a choice whose name is
// itself a number wins over the index of that number.
void VConfigSkeleton::ItemEnum::readConfig(VConfig *config)
{
    const VConfigGroup group = configGroup(config);
    // Set first, so that a missing key or text that matches nothing leaves the default in place.
    mReference = mDefault;
    if (group.hasKey(mKey)) {
        const QString text = group.readEntry(mKey, QString()).trimmed();
        bool found = false;
        for (int i = 0; i < mChoices.size(); ++i) {
            // Case is ignored and the first match wins, so of two names that differ only in case
            // the later one can't be reached by name.
            if (mChoices.at(i).name.compare(text, Qt::CaseInsensitive) == 0) {
                mReference = i;
                found = true;
                break;
            }
        }
        if (!found) {
            bool isNumber = false;
            const int number = text.toInt(&isNumber);
            // With three choices "2" selects the last one, while "3", "-1" and "abc" leave the
            // default.
            if (isNumber && number >= 0 && number < mChoices.size())
                mReference = number;
        }
    }
    // Taken after all the fallbacks, so it records the value the variable really ended up with.
    mLoadedValue = mReference;
    readImmutability(group);
}

// Stores the name rather than the index, which keeps the entry valid if choices are reordered. The
// range check must come first because at() needs a valid index; a value outside the list is
// written as a plain number.
void VConfigSkeleton::ItemEnum::writeValue(VConfigGroup &group) const
{
    if (mReference >= 0 && mReference < mChoices.size())
        group.writeEntry(mKey, mChoices.at(mReference).name);
    else
        group.writeEntry(mKey, mReference);
}

// ---- VConfigSkeleton ------------------------------------------------------

class VConfigSkeleton::Private
{
public:
    // Held as a shared pointer, so the configuration lives at least as long as the skeleton.
    VSharedConfig::Ptr config;
    QString currentGroup = QStringLiteral("No Group");
    // Owned by the skeleton and kept in the order of adding, which is also the order of reading
    // and writing.
    VConfigSkeletonItem::List items;
    bool useDefaults = false;
};

// An empty name selects the program's global configuration instead of opening one by name.
VConfigSkeleton::VConfigSkeleton(const QString &configName, QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    d->config = configName.isEmpty() ? VGlobal::config() : VSharedConfig::openConfig(configName);
}

// The pointer must not be null, since reading and writing dereference it without a check.
VConfigSkeleton::VConfigSkeleton(const VSharedConfig::Ptr &config, QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    d->config = config;
}

// Deletes the items but writes nothing, so changes not passed through writeConfig() are lost.
VConfigSkeleton::~VConfigSkeleton()
{
    qDeleteAll(d->items);
    delete d;
}

// The pointer is borrowed; a caller that may outlive the skeleton should hold sharedConfig()
// instead.
VConfig *VConfigSkeleton::config() const
{
    return d->config.data();
}

VSharedConfig::Ptr VConfigSkeleton::sharedConfig() const
{
    return d->config;
}

// Affects only items added by the addItem helpers from now on; those already added keep the group
// they were built with.
void VConfigSkeleton::setCurrentGroup(const QString &group)
{
    d->currentGroup = group;
}

QString VConfigSkeleton::currentGroup() const
{
    return d->currentGroup;
}

// Takes ownership and reads the item at once, so the variable holds its configured value or
// default on return. Add an item only once, because the destructor deletes each list entry. A null
// item is ignored.
void VConfigSkeleton::addItem(VConfigSkeletonItem *item, const QString &name)
{
    if (!item)
        return;
    if (!name.isEmpty())
        item->setName(name);
    d->items.append(item);
    item->readConfig(config());
}

VConfigSkeleton::ItemString *VConfigSkeleton::addItemString(const QString &name, QString &reference,
                                                            const QString &defaultValue, const QString &key)
{
    // An empty key falls back to the name: with the current group "View", the name "Title" and no
    // key, the entry is "Title" in "View". The other helpers do the same.
    auto *item = new ItemString(d->currentGroup, key.isEmpty() ? name : key, reference, defaultValue);
    addItem(item, name);
    return item;
}

VConfigSkeleton::ItemBool *VConfigSkeleton::addItemBool(const QString &name, bool &reference, bool defaultValue,
                                                        const QString &key)
{
    auto *item = new ItemBool(d->currentGroup, key.isEmpty() ? name : key, reference, defaultValue);
    addItem(item, name);
    return item;
}

VConfigSkeleton::ItemInt *VConfigSkeleton::addItemInt(const QString &name, qint32 &reference, qint32 defaultValue,
                                                      const QString &key)
{
    auto *item = new ItemInt(d->currentGroup, key.isEmpty() ? name : key, reference, defaultValue);
    addItem(item, name);
    return item;
}

VConfigSkeleton::ItemUInt *VConfigSkeleton::addItemUInt(const QString &name, quint32 &reference, quint32 defaultValue,
                                                        const QString &key)
{
    auto *item = new ItemUInt(d->currentGroup, key.isEmpty() ? name : key, reference, defaultValue);
    addItem(item, name);
    return item;
}

VConfigSkeleton::ItemDouble *VConfigSkeleton::addItemDouble(const QString &name, double &reference, double defaultValue,
                                                            const QString &key)
{
    auto *item = new ItemDouble(d->currentGroup, key.isEmpty() ? name : key, reference, defaultValue);
    addItem(item, name);
    return item;
}

VConfigSkeleton::ItemColor *VConfigSkeleton::addItemColor(const QString &name, QColor &reference,
                                                          const QColor &defaultValue, const QString &key)
{
    auto *item = new ItemColor(d->currentGroup, key.isEmpty() ? name : key, reference, defaultValue);
    addItem(item, name);
    return item;
}

VConfigSkeleton::ItemStringList *VConfigSkeleton::addItemStringList(const QString &name, QStringList &reference,
                                                                    const QStringList &defaultValue, const QString &key)
{
    auto *item = new ItemStringList(d->currentGroup, key.isEmpty() ? name : key, reference, defaultValue);
    addItem(item, name);
    return item;
}

VConfigSkeleton::ItemIntList *VConfigSkeleton::addItemIntList(const QString &name, QList<int> &reference,
                                                              const QList<int> &defaultValue, const QString &key)
{
    auto *item = new ItemIntList(d->currentGroup, key.isEmpty() ? name : key, reference, defaultValue);
    addItem(item, name);
    return item;
}

VConfigSkeleton::ItemFont *VConfigSkeleton::addItemFont(const QString &name, QFont &reference,
                                                        const QFont &defaultValue, const QString &key)
{
    auto *item = new ItemFont(d->currentGroup, key.isEmpty() ? name : key, reference, defaultValue);
    addItem(item, name);
    return item;
}

VConfigSkeletonItem::List VConfigSkeleton::items() const
{
    return d->items;
}

// Names are not checked for duplicates on adding; the first item added under a name is the one
// found. The result stays owned by the skeleton.
VConfigSkeletonItem *VConfigSkeleton::findItem(const QString &name) const
{
    for (VConfigSkeletonItem *item : qAsConst(d->items)) {
        if (item->name() == name)
            return item;
    }
    return nullptr;
}

// An unknown name counts as not locked.
bool VConfigSkeleton::isImmutable(const QString &name) const
{
    const VConfigSkeletonItem *item = findItem(name);
    return item && item->isImmutable();
}

void VConfigSkeleton::readConfig()
{
    // Must come before the loop, as the items read from the configuration object and would
    // otherwise see its earlier contents.
    config()->reparseConfiguration();
    for (VConfigSkeletonItem *item : qAsConst(d->items))
        item->readConfig(config());
    usrReadConfig();
}

// Returns whether the sync succeeded. configChanged() is emitted in both cases, so a listener
// can't take it as proof that the values were saved.
bool VConfigSkeleton::writeConfig()
{
    for (VConfigSkeletonItem *item : qAsConst(d->items))
        item->writeConfig(config());
    usrWriteConfig();
    const bool written = config()->sync();
    // Reading back a file that was not written would put its old values
    // over the ones just set.
    if (written)
        readConfig();
    emit configChanged();
    return written;
}

// Changes the variables only; writeConfig() is needed to store the result.
void VConfigSkeleton::setDefaults()
{
    for (VConfigSkeletonItem *item : qAsConst(d->items))
        item->setDefault();
    usrSetDefaults();
}

// Switches the items between their current values and their defaults, and returns the state before
// the call: from false, useDefaults(true) returns false, and a following useDefaults(false)
// returns true.
bool VConfigSkeleton::useDefaults(bool b)
{
    // Swapping is its own reverse, so a repeated call with the same state must stop here or it
    // would undo the first.
    if (b == d->useDefaults)
        return d->useDefaults;
    d->useDefaults = b;
    for (VConfigSkeletonItem *item : qAsConst(d->items))
        item->swapDefault();
    usrUseDefaults(b);
    return !d->useDefaults;
}

void VConfigSkeleton::usrUseDefaults(bool) { }

// Runs after the items are read, also at the end of a successful writeConfig(), since that reads
// back.
void VConfigSkeleton::usrReadConfig() { }

// Runs before the sync, so entries a subclass writes here are saved together with those of the
// items.
void VConfigSkeleton::usrWriteConfig() { }

void VConfigSkeleton::usrSetDefaults() { }
