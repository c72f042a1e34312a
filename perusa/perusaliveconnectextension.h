#ifndef PERUSA_PERUSALIVECONNECTEXTENSION_H
#define PERUSA_PERUSALIVECONNECTEXTENSION_H

// The viewer's live-connect bridge, for a viewer embedded in a web page: the
// page's scripts call "postMessage" on it, and the viewer hands messages to
// the page's messageHandler.onMessage by asking the browser to run a script.
// A child object of its component.

#include <plexa/liveconnectextension.h>

namespace Perusa
{

class Part;

class PerusaLiveConnectExtension : public Plexa::LiveConnectExtension
{
    Q_OBJECT
public:
    explicit PerusaLiveConnectExtension(Part *part);
    ~PerusaLiveConnectExtension() override;

    bool get(const unsigned long objid, const QString &field, Type &type, unsigned long &retobjid,
             QString &value) override;
    // Only the result of a running evaluation ("__perusa_object") is taken.
    bool put(const unsigned long objid, const QString &field, const QString &value) override;
    bool call(const unsigned long objid, const QString &func, const QStringList &args, Type &type,
              unsigned long &retobjid, QString &value) override;

    // Hands the arguments, as one array of strings, to the page's
    // messageHandler.onMessage; nothing when the page has no such handler.
    void postMessage(const QStringList &args);

private:
    // Has the browser run the script; what it put back meanwhile.
    QString eval(const QString &script);

    bool m_inEval = false;
    QString m_evalRes;
};

}

#endif
