#ifndef ORVIK_APPADAPTOR_H
#define ORVIK_APPADAPTOR_H

// The editor application's instance service on the session bus (interface
// "org.vexa.Zazod.Application" on "/MainApplication"). A child of ZazodApp.

#include <QDBusAbstractAdaptor>

class ZazodApp;

class ZazodAppAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vexa.Zazod.Application")
public:
    explicit ZazodAppAdaptor(ZazodApp *app);

    void emitExiting();
    void emitDocumentClosed(const QString &token);

Q_SIGNALS:
    void exiting();
    void documentClosed(const QString &token);

private:
    ZazodApp *m_app;
};

#endif
