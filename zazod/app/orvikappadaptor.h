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
    Q_PROPERTY(QString activeSession READ activeSession)
public:
    explicit ZazodAppAdaptor(ZazodApp *app);

    void emitExiting();
    void emitDocumentClosed(const QString &token);

    // The active session's name; empty for an anonymous session.
    QString activeSession() const;

public Q_SLOTS:
    // The calls a second start of the application hands its request over with.
    bool activateSession(const QString &session);
    // The opened document's identity in decimal, the token its documentClosed
    // signal carries later; "ERROR" when nothing was opened.
    QString tokenOpenUrl(const QString &url, const QString &encoding, bool isTempFile);
    bool openInput(const QString &text);
    bool setCursor(int line, int column);
    void activate();

Q_SIGNALS:
    void exiting();
    void documentClosed(const QString &token);

private:
    ZazodApp *m_app;
};

#endif
