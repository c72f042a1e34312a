#ifndef PERUSA_SAVEINTERFACE_H
#define PERUSA_SAVEINTERFACE_H

#include <QFlags>
#include <QObject>
#include <QString>

namespace Perusa
{

class AnnotationProxy;

// The extension of a back-end that saves the document, with its changes,
// under a name.
class SaveInterface
{
public:
    enum SaveOption {
        NoOption = 0,
        SaveChanges = 1,
    };
    Q_DECLARE_FLAGS(SaveOptions, SaveOption)

    virtual ~SaveInterface() = default;

    virtual bool supportsOption(SaveOption option) const = 0;
    virtual bool save(const QString &fileName, SaveOptions options, QString *errorText) = 0;
    // The back-end's own store of annotations, none when it keeps none.
    virtual AnnotationProxy *annotationProxy() const = 0;
};

}

Q_DECLARE_OPERATORS_FOR_FLAGS(Perusa::SaveInterface::SaveOptions)
Q_DECLARE_INTERFACE(Perusa::SaveInterface, "org.vexa.perusa.SaveInterface/0.3")

#endif
