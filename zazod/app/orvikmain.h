#ifndef ORVIK_MAIN_H
#define ORVIK_MAIN_H

// The editor application's entry (module vexainit4_zazod): the choice
// between a new instance and a running one, and the hand-off of a request
// to a running instance over the session bus.

#include <QMap>
#include <QString>

class VCmdLineArgs;
class VCmdLineOptions;

struct ZazodStartChoice {
    bool forceNew = false;
    // The value of "start" (empty unless given and not overridden by "startanon").
    QString startSession;
    // A running instance already has startSession as its active session.
    bool sessionAlreadyOpen = false;
    // The instance to hand the request to; empty for a new instance.
    QString service;
};

// The application's option table, in the order of its help text.
VCmdLineOptions zazodCmdLineOptions();

// Decides from the parsed command line, the running instances (session name
// to service name, in session-name order) and the value of "ZAZOD_PID".
ZazodStartChoice chooseZazodInstance(const VCmdLineArgs &args, const QMap<QString, QString> &running,
                                     const QByteArray &zazodPid);

// Sends the request to the chosen running instance and, with "block", waits;
// the exit status.
int handOffToZazodInstance(VCmdLineArgs *args, const QString &service, const QString &startSession,
                           bool sessionAlreadyOpen);

extern "C" Q_DECL_EXPORT int vexamain(int argc, char **argv);

#endif
