#ifndef VCONFIGSKELETON_H
#define VCONFIGSKELETON_H

// Typed settings bound to variables: each item ties one key of a group of a
// configuration file to a member of its owner, with a default and, for
// numbers, limits. The skeleton reads all items from the file, writes the
// changed ones back (a value equal to its default is removed from the file)
// and then tells its listeners with configChanged(). A key locked with
// "[$i]" reads as the file gives it and is never written.

#include "vconfiggroup.h"
#include "vsharedconfig.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class VConfigSkeletonItem
{
public:
    typedef QList<VConfigSkeletonItem *> List;

    VConfigSkeletonItem(const QString &group, const QString &key);
    virtual ~VConfigSkeletonItem();

    void setGroup(const QString &group);
    QString group() const;
    void setKey(const QString &key);
    QString key() const;
    // The name the skeleton finds the item by; the key unless set.
    void setName(const QString &name);
    QString name() const;
    void setLabel(const QString &label);
    QString label() const;

    virtual void readConfig(VConfig *config) = 0;
    virtual void writeConfig(VConfig *config) = 0;
    // Sets the variable to the default (nothing when the key is locked).
    virtual void setDefault() = 0;
    virtual bool isDefault() const = 0;
    virtual QVariant property() const = 0;
    virtual void setProperty(const QVariant &value) = 0;
    virtual bool isEqual(const QVariant &value) const = 0;
    virtual QVariant minValue() const;
    virtual QVariant maxValue() const;
    // Exchanges the value and the default: useDefaults() shows the defaults
    // this way and brings the values back with a second call.
    virtual void swapDefault();

    // The key was locked in the file when it was last read.
    bool isImmutable() const;

protected:
    void readImmutability(const VConfigGroup &group);
    VConfigGroup configGroup(VConfig *config) const;

    QString mGroup;
    QString mKey;
    QString mName;
    QString mLabel;
    bool mIsImmutable = false;
};

// An item over a variable of type T.
template <typename T> class VConfigSkeletonGenericItem : public VConfigSkeletonItem
{
public:
    VConfigSkeletonGenericItem(const QString &group, const QString &key, T &reference, T defaultValue)
        : VConfigSkeletonItem(group, key)
        , mReference(reference)
        , mDefault(defaultValue)
        , mLoadedValue(defaultValue)
    {
    }

    void setValue(const T &value) { mReference = value; }
    T &value() { return mReference; }
    const T &value() const { return mReference; }
    void setDefaultValue(const T &value) { mDefault = value; }
    T defaultValue() const { return mDefault; }

    void setDefault() override
    {
        if (!mIsImmutable)
            mReference = mDefault;
    }
    bool isDefault() const override { return mReference == mDefault; }
    void swapDefault() override
    {
        const T value = mReference;
        mReference = mDefault;
        mDefault = value;
    }

    void writeConfig(VConfig *config) override
    {
        if (mReference == mLoadedValue || mIsImmutable)
            return;
        VConfigGroup group = configGroup(config);
        if (mReference == mDefault)
            group.deleteEntry(mKey);
        else
            writeValue(group);
        mLoadedValue = mReference;
    }

protected:
    // The text form stored in the file.
    virtual void writeValue(VConfigGroup &group) const = 0;

    T &mReference;
    T mDefault;
    T mLoadedValue;
};

// An item stored in the file as VConfigGroup writes a value of type T.
template <typename T> class VConfigSkeletonValueItem : public VConfigSkeletonGenericItem<T>
{
public:
    using VConfigSkeletonGenericItem<T>::VConfigSkeletonGenericItem;

    void readConfig(VConfig *config) override
    {
        const VConfigGroup group = this->configGroup(config);
        this->mReference = accepted(readValue(group));
        this->mLoadedValue = this->mReference;
        this->readImmutability(group);
    }
    QVariant property() const override { return QVariant::fromValue(this->mReference); }
    void setProperty(const QVariant &value) override { this->mReference = value.value<T>(); }
    bool isEqual(const QVariant &value) const override { return this->mReference == value.value<T>(); }

protected:
    virtual T readValue(const VConfigGroup &group) const { return group.readEntry(this->mKey, this->mDefault); }
    // What becomes of a value read from the file.
    virtual T accepted(T value) const { return value; }
    void writeValue(VConfigGroup &group) const override { group.writeEntry(this->mKey, this->mReference); }
};

// A number with optional limits, which every value read is clamped to.
template <typename T> class VConfigSkeletonNumberItem : public VConfigSkeletonValueItem<T>
{
public:
    using VConfigSkeletonValueItem<T>::VConfigSkeletonValueItem;

    QVariant minValue() const override { return mHasMin ? QVariant::fromValue(mMin) : QVariant(); }
    QVariant maxValue() const override { return mHasMax ? QVariant::fromValue(mMax) : QVariant(); }
    void setMinValue(T value)
    {
        mHasMin = true;
        mMin = value;
        reclamp();
    }
    void setMaxValue(T value)
    {
        mHasMax = true;
        mMax = value;
        reclamp();
    }

protected:
    T accepted(T value) const override
    {
        if (mHasMin && value < mMin)
            return mMin;
        if (mHasMax && value > mMax)
            return mMax;
        return value;
    }

    bool mHasMin = false;
    bool mHasMax = false;
    T mMin = T();
    T mMax = T();

private:
    // The item was read before it had its limits.
    void reclamp()
    {
        this->mReference = accepted(this->mReference);
        this->mLoadedValue = accepted(this->mLoadedValue);
    }
};

class VConfigSkeleton : public QObject
{
    Q_OBJECT
public:
    class ItemString : public VConfigSkeletonValueItem<QString>
    {
    public:
        ItemString(const QString &group, const QString &key, QString &reference,
                   const QString &defaultValue = QString());
    };

    class ItemBool : public VConfigSkeletonValueItem<bool>
    {
    public:
        ItemBool(const QString &group, const QString &key, bool &reference, bool defaultValue = true);
    };

    class ItemInt : public VConfigSkeletonNumberItem<qint32>
    {
    public:
        ItemInt(const QString &group, const QString &key, qint32 &reference, qint32 defaultValue = 0);
    };

    class ItemUInt : public VConfigSkeletonNumberItem<quint32>
    {
    public:
        ItemUInt(const QString &group, const QString &key, quint32 &reference, quint32 defaultValue = 0);

    protected:
        quint32 readValue(const VConfigGroup &group) const override;
    };

    class ItemDouble : public VConfigSkeletonNumberItem<double>
    {
    public:
        ItemDouble(const QString &group, const QString &key, double &reference, double defaultValue = 0);
    };

    class ItemColor : public VConfigSkeletonValueItem<QColor>
    {
    public:
        ItemColor(const QString &group, const QString &key, QColor &reference,
                  const QColor &defaultValue = QColor(128, 128, 128));
    };

    class ItemStringList : public VConfigSkeletonValueItem<QStringList>
    {
    public:
        ItemStringList(const QString &group, const QString &key, QStringList &reference,
                       const QStringList &defaultValue = QStringList());
    };

    class ItemIntList : public VConfigSkeletonValueItem<QList<int>>
    {
    public:
        ItemIntList(const QString &group, const QString &key, QList<int> &reference,
                    const QList<int> &defaultValue = QList<int>());
    };

    class ItemFont : public VConfigSkeletonValueItem<QFont>
    {
    public:
        ItemFont(const QString &group, const QString &key, QFont &reference, const QFont &defaultValue = QFont());
    };

    // An integer stored by the name of its choice: the file holds the
    // choice's name, the variable its index. A number in the file is read
    // too; an unknown name or a number outside the choices gives the default.
    class ItemEnum : public ItemInt
    {
    public:
        struct Choice {
            QString name;
            QString label;
            QString whatsThis;
        };

        ItemEnum(const QString &group, const QString &key, qint32 &reference, const QList<Choice> &choices,
                 qint32 defaultValue = 0);
        QList<Choice> choices() const;
        void readConfig(VConfig *config) override;

    protected:
        void writeValue(VConfigGroup &group) const override;

    private:
        QList<Choice> mChoices;
    };

    // An empty name stands for the main component's configuration file.
    explicit VConfigSkeleton(const QString &configName = QString(), QObject *parent = nullptr);
    explicit VConfigSkeleton(const VSharedConfig::Ptr &config, QObject *parent = nullptr);
    ~VConfigSkeleton() override;

    VConfig *config() const;
    VSharedConfig::Ptr sharedConfig() const;

    // The group of the items added from now on.
    void setCurrentGroup(const QString &group);
    QString currentGroup() const;

    // Takes the item over; it is found by the name given, else its key.
    void addItem(VConfigSkeletonItem *item, const QString &name = QString());
    ItemString *addItemString(const QString &name, QString &reference, const QString &defaultValue = QString(),
                              const QString &key = QString());
    ItemBool *addItemBool(const QString &name, bool &reference, bool defaultValue = false,
                          const QString &key = QString());
    ItemInt *addItemInt(const QString &name, qint32 &reference, qint32 defaultValue = 0,
                        const QString &key = QString());
    ItemUInt *addItemUInt(const QString &name, quint32 &reference, quint32 defaultValue = 0,
                          const QString &key = QString());
    ItemDouble *addItemDouble(const QString &name, double &reference, double defaultValue = 0,
                              const QString &key = QString());
    ItemColor *addItemColor(const QString &name, QColor &reference, const QColor &defaultValue = QColor(128, 128, 128),
                            const QString &key = QString());
    ItemFont *addItemFont(const QString &name, QFont &reference, const QFont &defaultValue = QFont(),
                          const QString &key = QString());

    ItemStringList *addItemStringList(const QString &name, QStringList &reference,
                                      const QStringList &defaultValue = QStringList(), const QString &key = QString());
    ItemIntList *addItemIntList(const QString &name, QList<int> &reference,
                                const QList<int> &defaultValue = QList<int>(), const QString &key = QString());

    VConfigSkeletonItem::List items() const;
    VConfigSkeletonItem *findItem(const QString &name) const;
    // False for a name without item.
    bool isImmutable(const QString &name) const;

    // Reads the file again and every item from it.
    void readConfig();
    // Writes the changed items and the file, reads it back and emits
    // configChanged(). False when the file could not be written: the changes
    // stay pending in the configuration object, the values in memory stay
    // as they are (the file is not read back), and configChanged() is still
    // emitted since those values are the current ones.
    bool writeConfig();
    // Every item that is not locked takes its default.
    void setDefaults();
    // With true, every item shows its default until a call with false brings
    // the values back; returns whether the defaults were shown before.
    bool useDefaults(bool b);

Q_SIGNALS:
    void configChanged();

protected:
    // Hooks for what a derived class keeps beside its items.
    virtual void usrReadConfig();
    virtual void usrWriteConfig();
    virtual void usrSetDefaults();
    virtual void usrUseDefaults(bool b);

private:
    class Private;
    Private *const d;
};

#endif
