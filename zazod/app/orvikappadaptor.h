#ifndef ORVIK_APPADAPTOR_H
#define ORVIK_APPADAPTOR_H

// The editor application's instance service on the session bus (interface
// "org.vexa.Zazod.Application" on "/MainApplication"): how other processes
// hand a running instance URLs, text, a cursor position and a session. A
// child of ZazodApp, forwarding to it.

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

Q_SIGNALS:
    void exiting();
    // token: what tokenOpenUrl returned for the document.
    void documentClosed(const QString &token);

public Q_SLOTS:
    // True when a document was opened.
    bool openUrl(const QString &url, const QString &encoding);
    // The opened document's identity in decimal, the token its documentClosed
    // signal carries later; "ERROR" when nothing was opened.
    QString tokenOpenUrl(const QString &url, const QString &encoding);
    bool openUrl(const QString &url, const QString &encoding, bool isTempFile);
    QString tokenOpenUrl(const QString &url, const QString &encoding, bool isTempFile);
    // Zero-based; false only without a main window.
    bool setCursor(int line, int column);
    bool openInput(const QString &text);
    // Switches to the session of that name (a new one when none has it);
    // false when the switch did not happen.
    bool activateSession(const QString &session);
    void activate();

private:
    ZazodApp *m_app;
};

#endif
