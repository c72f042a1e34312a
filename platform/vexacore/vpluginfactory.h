#ifndef VPLUGINFACTORY_H
#define VPLUGINFACTORY_H

// The object a plug-in library hands out: it knows the classes the library
// registered and makes them on request, by interface and keyword. A library
// defines its own factory class and exports it the Qt way:
//
//     class MyFactory : public VPluginFactory
//     {
//         Q_OBJECT
//         Q_PLUGIN_METADATA(IID "org.vexa.VPluginFactory/4")
//     public:
//         MyFactory() { registerPlugin<MyPlugin>(); }
//     };
//
// A registered class has a constructor (QObject *parent, const QVariantList
// &args), or (QWidget *parentWidget, QObject *parent, const QVariantList&),
// or, for widgets, (QWidget *parent, const QVariantList &args).

#include "vcomponentdata.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <type_traits>

class QWidget;
class VAboutData;
class VPluginFactoryPrivate;

#define VEXA_PLUGIN_FACTORY_IID "org.vexa.VPluginFactory/4"

class VPluginFactory : public QObject
{
    Q_OBJECT
public:
    explicit VPluginFactory(const char *componentName = nullptr, const char *catalogName = nullptr,
                            QObject *parent = nullptr);
    explicit VPluginFactory(const VAboutData &aboutData, QObject *parent = nullptr);
    ~VPluginFactory() override;

    VComponentData componentData() const;

    template <typename T> T *create(QObject *parent = nullptr, const QVariantList &args = QVariantList())
    {
        return create<T>(nullptr, parent, QString(), args);
    }

    template <typename T>
    T *create(const QString &keyword, QObject *parent = nullptr, const QVariantList &args = QVariantList())
    {
        return create<T>(nullptr, parent, keyword, args);
    }

    // An object of a registered class that is (or derives from) T, made for
    // the keyword; null when there is none. Anything made that is not a T
    // is deleted.
    template <typename T>
    T *create(QWidget *parentWidget, QObject *parent, const QString &keyword = QString(),
              const QVariantList &args = QVariantList())
    {
        QObject *object = createObject(T::staticMetaObject.className(), parentWidget, parent, args, keyword);
        T *result = qobject_cast<T *>(object);
        if (object && !result)
            delete object;
        return result;
    }

    // The interface names and keywords of the registered classes.
    QStringList registeredClassNames() const;

Q_SIGNALS:
    void objectCreated(QObject *object);

protected:
    typedef QObject *(*CreateInstanceFunction)(QWidget *parentWidget, QObject *parent, const QVariantList &args);

    template <class T> void registerPlugin(const QString &keyword = QString())
    {
        registerPlugin(keyword, &T::staticMetaObject, &createInstance<T>);
    }
    void registerPlugin(const QString &keyword, const QMetaObject *metaObject, CreateInstanceFunction instanceFunction);

    virtual QObject *create(const char *iface, QWidget *parentWidget, QObject *parent, const QVariantList &args,
                            const QString &keyword);

private:
    QObject *createObject(const char *iface, QWidget *parentWidget, QObject *parent, const QVariantList &args,
                          const QString &keyword);

    template <class T> static QObject *createInstance(QWidget *parentWidget, QObject *parent, const QVariantList &args)
    {
        if constexpr (std::is_constructible<T, QWidget *, QObject *, const QVariantList &>::value)
            return new T(parentWidget, parent, args);
        else if constexpr (std::is_constructible<T, QObject *, const QVariantList &>::value)
            return new T(parent, args);
        else
            return new T(parentWidget, args);
    }

    VPluginFactoryPrivate *const d;
};

#endif
