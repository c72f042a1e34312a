#ifndef PENNA_PLUGIN_H
#define PENNA_PLUGIN_H

// A plug-in of the editor component (service type "Penna/Plugin"): it is told
// of every document and view while enabled.

#include <QObject>

class VConfig;

namespace Penna
{
class Document;
class View;

class Plugin : public QObject
{
    Q_OBJECT
public:
    explicit Plugin(QObject *parent = nullptr);
    ~Plugin() override;

    virtual void readConfig(VConfig *config = nullptr);
    virtual void writeConfig(VConfig *config = nullptr);

    virtual void addDocument(Document *document);
    virtual void removeDocument(Document *document);
    virtual void addView(View *view);
    virtual void removeView(View *view);
};
}

#endif
