#ifndef VORLAGE_TAGLIBRARYINTERFACE_H
#define VORLAGE_TAGLIBRARYINTERFACE_H

#include <QHash>
#include <QString>
#include <QtPlugin>

namespace Vorlage
{

class AbstractNodeFactory;
class Filter;

// What a library of tags and filters offers the engine. Every call hands
// out new objects, which the caller owns.
class TagLibraryInterface
{
public:
    virtual ~TagLibraryInterface() = default;

    virtual QHash<QString, AbstractNodeFactory *> nodeFactories(const QString &name = QString())
    {
        Q_UNUSED(name)
        return QHash<QString, AbstractNodeFactory *>();
    }

    virtual QHash<QString, Filter *> filters(const QString &name = QString())
    {
        Q_UNUSED(name)
        return QHash<QString, Filter *>();
    }
};

}

#define VORLAGE_TAGLIBRARYINTERFACE_IID "org.vexa.vorlage.TagLibraryInterface/1.0"
Q_DECLARE_INTERFACE(Vorlage::TagLibraryInterface, VORLAGE_TAGLIBRARYINTERFACE_IID)

#endif
