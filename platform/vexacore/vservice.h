#ifndef VSERVICE_H
#define VSERVICE_H

// One installed service: the "[Desktop Entry]" of a small desktop-entry file
// that sits in a plug-in folder beside its library. It names the service
// types it offers, the library to load and free properties ("X-VEXA-...").
// Shared by reference count (VService::Ptr).

#include "vpluginfactory.h"
#include "vpluginloader.h"
#include "vsharedptr.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;
class VServicePrivate;

class VService : public VShared
{
public:
    typedef VSharedPtr<VService> Ptr;
    typedef QList<Ptr> List;

    // Reads a desktop-entry file; an unreadable or foreign file gives an
    // invalid service.
    explicit VService(const QString &entryPath);
    VService(const QString &name, const QString &library, const QStringList &serviceTypes);
    ~VService();

    static Ptr serviceByDesktopPath(const QString &path);
    // An application service that is no file: a program line the user typed.
    static Ptr application(const QString &name, const QString &exec);
    // A service by the base name of its file ("vexacoretestplugin").
    static Ptr serviceByDesktopName(const QString &name);

    bool isValid() const;
    QString entryPath() const;
    QString desktopEntryName() const;
    QString type() const;
    QString name() const;
    QString comment() const;
    QString genericName() const;
    QString icon() const;
    QString library() const;
    // The "Exec" line of an application: the program and its arguments, with
    // field codes ("%f", "%U", ...) where the files go.
    QString exec() const;
    QString pluginKeyword() const;
    QStringList serviceTypes() const;
    bool hasServiceType(const QString &serviceType) const;
    QStringList mimeTypes() const;
    bool hasMimeType(const QString &mimeType) const;
    bool noDisplay() const;
    int initialPreference() const;

    // A property by key: the standard ones by their desktop-entry names, the
    // rest as written; lists come as QStringList. Invalid when absent.
    QVariant property(const QString &name) const;
    QVariant property(const QString &name, QVariant::Type type) const;
    QStringList propertyNames() const;

    // The library of this service made into an object of interface T.
    template <class T>
    T *createInstance(QWidget *parentWidget = nullptr, QObject *parent = nullptr,
                      const QVariantList &args = QVariantList(), QString *error = nullptr) const
    {
        VPluginLoader loader(*this);
        VPluginFactory *factory = loader.factory();
        if (!factory) {
            if (error)
                *error = loader.errorString();
            loader.unload();
            return nullptr;
        }
        T *object = factory->template create<T>(parentWidget, parent, pluginKeyword(), args);
        if (!object && error)
            *error = noInterfaceError(T::staticMetaObject.className());
        return object;
    }

    template <class T>
    T *createInstance(QObject *parent, const QVariantList &args = QVariantList(), QString *error = nullptr) const
    {
        return createInstance<T>(nullptr, parent, args, error);
    }

    // The first of the offers that gives an object of interface T; on
    // failure the error is that of the last offer tried (empty when none).
    template <class T>
    static T *createFirstInstance(const List &offers, QWidget *parentWidget, QObject *parent, const QVariantList &args,
                                  QString *error)
    {
        if (error)
            error->clear();
        for (const Ptr &service : offers) {
            T *object = service->template createInstance<T>(parentWidget, parent, args, error);
            if (object) {
                if (error)
                    error->clear();
                return object;
            }
        }
        return nullptr;
    }

private:
    VService(const VService &) = delete;
    VService &operator=(const VService &) = delete;
    QString noInterfaceError(const char *interfaceName) const;

    VServicePrivate *const d;
};

Q_DECLARE_METATYPE(VService::Ptr)

#endif
