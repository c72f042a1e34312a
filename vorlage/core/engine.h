#ifndef VORLAGE_ENGINE_H
#define VORLAGE_ENGINE_H

#include "template.h"

#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QStringList>

namespace Vorlage
{

class AbstractTemplateLoader;
class EnginePrivate;
class TagLibraryInterface;

// What an application creates to use templates: loads them by name through
// its loaders or makes them from strings, and finds and keeps the tag and
// filter libraries that their parsers open.
class Engine : public QObject
{
    Q_OBJECT

public:
    explicit Engine(QObject *parent = nullptr);
    ~Engine() override;

    QList<QSharedPointer<AbstractTemplateLoader>> templateLoaders();
    void addTemplateLoader(QSharedPointer<AbstractTemplateLoader> loader);

    QStringList pluginPaths() const;
    void setPluginPaths(const QStringList &dirs);
    void addPluginPath(const QString &dir);
    void removePluginPath(const QString &dir);

    QStringList defaultLibraries() const;
    void addDefaultLibrary(const QString &libName);
    void removeDefaultLibrary(const QString &libName);

    void loadDefaultLibraries();
    TagLibraryInterface *loadLibrary(const QString &name);

    Template loadByName(const QString &name) const;
    Template newTemplate(const QString &content, const QString &name) const;

    QPair<QString, QString> mediaUri(const QString &fileName) const;

    void setSmartTrimEnabled(bool enabled);
    bool smartTrimEnabled() const;

private:
    Q_DECLARE_PRIVATE(Engine)
    EnginePrivate *const d_ptr;
    friend class ParserPrivate;
};

}

#endif
