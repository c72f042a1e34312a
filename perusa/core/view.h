#ifndef PERUSA_VIEW_H
#define PERUSA_VIEW_H

#include <QString>
#include <QVariant>

namespace Perusa
{

class Document;
class DocumentPrivate;
class ViewPrivate;

// A named view whose settings (zoom factor and mode) the document can read
// back and restore from its per-document data. Registered with
// Document::registerView; a view destroyed while registered leaves the
// document's set of views.
class View
{
public:
    enum ViewCapability {
        ZoomFactor = 0, // positive real number
        ZoomMode = 1, // integer 0..2
    };

    enum CapabilityFlag {
        NoFlag = 0,
        CapabilityReadable = 1,
        CapabilityWritable = 2,
        CapabilityStorable = 4,
    };
    Q_DECLARE_FLAGS(CapabilityFlags, CapabilityFlag)

    explicit View(const QString &name);
    virtual ~View();

    Document *viewDocument() const;
    QString name() const;

    virtual bool supportsCapability(ViewCapability capability) const;
    virtual CapabilityFlags capabilityFlags(ViewCapability capability) const;
    virtual QVariant capability(ViewCapability capability) const;
    virtual void setCapability(ViewCapability capability, const QVariant &option);

private:
    View(const View &) = delete;
    View &operator=(const View &) = delete;

    friend class Document;
    friend class DocumentPrivate;
    ViewPrivate *const d_ptr;
};

}

Q_DECLARE_OPERATORS_FOR_FLAGS(Perusa::View::CapabilityFlags)

#endif
