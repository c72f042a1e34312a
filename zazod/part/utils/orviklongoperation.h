#ifndef ORVIK_LONGOPERATION_H
#define ORVIK_LONGOPERATION_H

// A long piece of work on a document that the user can cancel: find all and
// replace all of the search bar, the s command, a vi macro replay. Made on
// the stack by the code that runs the work, which asks proceed() between its
// steps. Once the work has run for a moment, proceed() turns the event loop
// now and then behind an input gate, so that the window paints and answers
// while nothing else can change the document: keys are held and handed on
// when the work ends, Escape and Control+C cancel it, pointer input,
// shortcuts and close requests are dropped, a modal dialog opened elsewhere
// gets its input, and the timers of the document, its views and the vi key
// mappers wait. One made while another runs joins it: they share the clock,
// the held keys and the cancel, so that Escape ends the outer work too.

#include <QVector>
#include <QtGlobal>

#include <memory>

class QObject;
class ZazodDocument;

class ZazodLongOperation
{
public:
    explicit ZazodLongOperation(ZazodDocument *document);
    ~ZazodLongOperation();

    // Whether the work may go on: false from the cancel on. Looks at the
    // clock and turns the event loop when a turn is due; for steps that each
    // cost a search or more.
    bool proceed();
    // The same for small steps (a line, a match on one line): the clock is
    // looked at only every few calls.
    bool proceedSmallStep();
    bool isCancelled() const;

    // For work that turns the event loop by itself rather than through
    // proceed() (a script engine does, from inside the script's loops): the
    // input gate stands from now until this operation ends, so that those
    // turns see the work as proceed()'s do. Escape and Control+C then make
    // isCancelled() true.
    void gateEveryTurn();

    // Whether a piece of work runs, also while one of its turns lets other
    // code run: a D-Bus call or a timer of the application must not close
    // or replace the documents under it.
    static bool isRunning() { return !s_live.isEmpty(); }
    // Whether a piece of work running now has that document.
    static bool isWorkingOn(const ZazodDocument *document);

    // proceedSmallStep() of the work running now, for the search engines'
    // line loops, which are not handed the operation; true when none runs.
    // Nothing that runs during a turn of the event loop sees the work.
    static bool proceedCurrentSmallStep() { return !s_current || smallStep(*s_current); }

    // How long the work runs before the first turn and between two turns.
    // Tests set both to 0, so that every look at the clock turns the loop and
    // a key they post is seen at once; a negative value restores the default.
    static void setPacing(int firstTurnMs, int intervalMs);
    static constexpr int DefaultFirstTurnMs = 100;
    static constexpr int DefaultIntervalMs = 50;

private:
    Q_DISABLE_COPY(ZazodLongOperation)

    struct Run;
    static bool smallStep(Run &run);
    static bool step(Run &run);
    static void turn(Run &run);

    static Run *s_current;
    // Every outermost run, the one whose turn is running included.
    static QVector<Run *> s_live;
    Run *m_run;
    const bool m_outermost;
    // The document this one added to a run it joined; null when the run had
    // it already.
    ZazodDocument *m_addedDocument = nullptr;
    // The gate of gateEveryTurn(), while this operation lives.
    std::unique_ptr<QObject> m_gate;
};

#endif
