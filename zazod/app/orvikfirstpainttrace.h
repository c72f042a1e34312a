#ifndef ORVIKFIRSTPAINTTRACE_H
#define ORVIKFIRSTPAINTTRACE_H

#include <QObject>

/**
 * One line on standard error, "zazod: first paint", once the first view that
 * shows a file has finished its first paint: the end of a start-up, for the
 * start-up benchmarks that run the program. Installed on the application
 * object only when the environment variable ZAZOD_TRACE_FIRST_PAINT is set;
 * it removes itself after the line.
 */
class ZazodFirstPaintTrace : public QObject
{
    Q_OBJECT
public:
    // Installs the trace when the environment asks for it; otherwise nothing.
    static void installIfAsked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ZazodFirstPaintTrace(QObject *parent);
    void report();

    bool m_seen = false;
};

#endif
