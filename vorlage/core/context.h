#ifndef VORLAGE_CONTEXT_H
#define VORLAGE_CONTEXT_H

#include <QHash>
#include <QPair>
#include <QSharedPointer>
#include <QVariant>

class QObject;

namespace Vorlage
{

class AbstractLocalizer;
class ContextPrivate;
class RenderContext;

// What a template is rendered against: a stack of variable scopes and the
// settings of the rendering. The host owns it; tags push and pop scopes
// for the variables they introduce.
class Context
{
public:
    enum UrlType { AbsoluteUrls = 0, RelativeUrls = 1 };

    Context();
    explicit Context(const QHash<QString, QVariant> &variables);
    Context(const Context &other);
    Context &operator=(const Context &other);
    ~Context();

    bool autoEscape() const;
    void setAutoEscape(bool autoescape);

    QVariant lookup(const QString &str) const;
    void insert(const QString &name, QObject *object);
    void insert(const QString &name, const QVariant &variant);
    void push();
    void pop();
    QHash<QString, QVariant> stackHash(int depth) const;

    bool isMutating() const;
    void setMutating(bool mutating);

    void addExternalMedia(const QString &absolutePart, const QString &relativePart);
    void clearExternalMedia();
    QList<QPair<QString, QString>> externalMedia() const;

    void setUrlType(UrlType type);
    UrlType urlType() const;

    void setRelativeMediaPath(const QString &relativePath);
    QString relativeMediaPath() const;

    void setLocalizer(QSharedPointer<AbstractLocalizer> localizer);
    QSharedPointer<AbstractLocalizer> localizer() const;

    RenderContext *renderContext() const;

private:
    Q_DECLARE_PRIVATE(Context)
    ContextPrivate *const d_ptr;
};

}

#endif
