/*
 * Builds the list of scripts that try to outrun, block or crash the interpreter, and supplies the
 * means to run such a script without endangering the test process. Many of them hide a costly
 * recursion in text that a simple reader of the source would take for a comment or a string, while
 * others make one built-in do an enormous amount of work. inChild() forks, collects the child's
 * answer through a pipe and reduces a death or a timeout to a single word, so callers only compare
 * texts.
 */
#ifndef JOSS_TESTS_HOSTILESCRIPTS_H
#define JOSS_TESTS_HOSTILESCRIPTS_H

#include <QByteArray>
#include <QChar>
#include <QElapsedTimer>
#include <QString>
#include <QVector>

#include <functional>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Scripts written to outlast the time limit, to hold the viewer inside one
// call of a built-in, or to crash it; with the start of the outcome each
// must end in ("exception: " and its message, or "no exception" for one
// that now ends in time). Shared by the interpreter's tests and the
// viewer's.
struct HostileScript {
    // A bare pointer that is not copied here, so it has to outlive the list; the string literals
    // used below do.
    const char *name;
    QString code;
    QString outcome;
};

inline QVector<HostileScript> hostileScriptList()
{
    const QString stopped = QStringLiteral("exception: Script stopped: it ran longer than");
    const QString tooLong = QStringLiteral("exception: RangeError: Text above 16777216 characters for a built-in");
    const QString unreadable = QStringLiteral("exception: SyntaxError");
    const QString ends = QStringLiteral("no exception");
    const QString tooDeep = QStringLiteral("Regular expression nested deeper than 4096 groups");
    // A recursion with a branch, and one that catches its own overflow and
    // has neither branch nor loop.
    const QString branching = QStringLiteral("function f(n){ if(n>0){f(n-1);f(n-1);} } f(60);");
    // Each overflow is caught one level up, which starts a new descent, so the work doubles with
    // every level of the stack.
    const QString catching = QStringLiteral("function r(){ try { r() } catch(e) { r() } } r();");
    const QString lineSeparator(QChar(0x2028));
    const QString paragraphSeparator(QChar(0x2029));
    const QString byteOrderMark(QChar(0xfeff));
    // A script expression, not the text itself: the script builds 32768 nested groups when it
    // runs, eight times the bound of 4096.
    const QString nested = QStringLiteral("'('.repeat(32768) + 'a' + ')'.repeat(32768)");
    QVector<HostileScript> scripts;
    // Each disguise is tried with both recursions. f(60) would make 2^61 - 1 calls while never
    // going deeper than 61, so the stack limit cannot end it.
    for (const QString &hidden : {branching, catching}) {
        const bool branches = hidden == branching;
        auto add = [&](const char *name, const QString &code, const QString &outcome) {
            scripts.append({name, code, outcome});
        };
        // U+2028 ends a line in a script, so the recursion after it runs. A reader that knows only
        // the line feed sees one long comment.
        add(branches ? "comment ended by U+2028" : "catch after a comment ended by U+2028",
            QStringLiteral("// x") + lineSeparator + hidden, stopped);
        add(branches ? "comment ended by U+2029" : "catch after a comment ended by U+2029",
            QStringLiteral("// x") + paragraphSeparator + hidden, stopped);
        // After a prefix ++ the slash starts a pattern. Read as a division, its quote would open a
        // string that lasts until the quote in the final comment and covers the recursion.
        add(branches ? "pattern after a prefix increment" : "catch after a pattern after a prefix increment",
            QStringLiteral("++/\"/.lastIndex;") + hidden + QStringLiteral("//\""), stopped);
        // A lone carriage return ends the line, and with it the debugger statement, so the slash
        // starts a pattern here too.
        add(branches ? "pattern after debugger" : "catch after a pattern after debugger",
            QStringLiteral("debugger\r/\"/;") + hidden + QStringLiteral("//\""), stopped);
        // A line end after break completes the statement, so the loop is left at once and the
        // pattern behind it is only parsed.
        add(branches ? "pattern after break" : "catch after a pattern after break",
            QStringLiteral("for (;;) { break\r/\"/; }") + hidden + QStringLiteral("//\""), stopped);
        // The branching recursion contains no catch, so the replacement changes only the other
        // one.
        add(branches ? "byte-order mark before function" : "catch after a byte-order mark",
            byteOrderMark + QString(hidden).replace(QStringLiteral("catch"), byteOrderMark + QStringLiteral("catch")),
            unreadable);
        // Inside backquotes the single quote is plain text. Taken for the start of a string it
        // would cover everything up to the last quote.
        add(branches ? "quote in a template literal" : "catch after a quote in a template literal",
            QStringLiteral("`'`;") + hidden + QStringLiteral("//'"), stopped);
    }
    scripts.append({"HTML comments", QStringLiteral("<!-- /*\n") + branching + QStringLiteral("\n<!-- */"),
                    unreadable});
    scripts.append({"byte-order mark inside a function",
                    QStringLiteral("function f(n){") + byteOrderMark + QStringLiteral(" if(n>0){f(n-1);f(n-1);} } f(60);"),
                    unreadable});
    scripts.append({"catch inside a template substitution",
                    QStringLiteral("`${(function r(){ try { r() } catch(e) { r() } })()}`"), stopped});
    scripts.append({"finally recursion", QStringLiteral("function g(){ try { g() } finally { g() } } g();"), stopped});
    // One call of a built-in that would run for minutes.
    scripts.append({"replace with backtracking",
                    QStringLiteral("var s = ('a'.repeat(17) + 'c').repeat(17400); s.replace(/(a+)+b|c/g, '')"),
                    stopped});
    scripts.append({"split with backtracking",
                    QStringLiteral("var s = ('a'.repeat(17) + 'c').repeat(17400); s.split(/(a+)+b|c/)"), stopped});
    // Equal texts have to be compared to their ends: one pass over the array would touch 65536 *
    // 2^20 = 2^36 characters.
    scripts.append({"sort of long texts",
                    QStringLiteral("var a = []; a.length = 65536; a.fill('x'.repeat(1 << 20)); a.sort()"), ends});
    // The text looked for is as long as the elements and differs in its last character only, the
    // worst case for a comparison.
    scripts.append({"indexOf among long texts",
                    QStringLiteral("var a = []; a.length = 65536; a.fill('x'.repeat(1 << 22));"
                                   " a.indexOf('x'.repeat((1 << 22) - 1) + 'y')"),
                    ends});
    scripts.append({"indexOf in a long text",
                    QStringLiteral("var s = 'a'.repeat(1 << 24); s += s; s += s; s.indexOf('a'.repeat(4096) + 'b')"),
                    ends});
    // 65536 references to one row of 65536 numbers take little memory but stand for 2^32 numbers
    // as JSON.
    scripts.append({"JSON of shared rows",
                    QStringLiteral("var row = []; row.length = 65536; row.fill(1); var t = []; t.length = 65536;"
                                   " t.fill(row); JSON.stringify(t)"),
                    QStringLiteral("exception: ")});
    // Scripts that crashed the viewer.
    scripts.append({"pattern nested too deep", QStringLiteral("new RegExp(%1)").arg(nested),
                    QStringLiteral("exception: SyntaxError: ") + tooDeep});
    scripts.append({"groups without captures nested too deep",
                    QStringLiteral("new RegExp('(?:'.repeat(32768) + 'a' + ')'.repeat(32768))"),
                    QStringLiteral("exception: SyntaxError: ") + tooDeep});
    // Here the groups are in the source itself, so the script is refused before it starts instead
    // of failing inside RegExp.
    scripts.append({"pattern literal nested too deep",
                    QStringLiteral("/") + QString(32768, QLatin1Char('(')) + QStringLiteral("a")
                        + QString(32768, QLatin1Char(')')) + QStringLiteral("/.test('a')"),
                    QStringLiteral("exception: Script refused: ") + tooDeep});
    scripts.append({"pattern literal in eval", QStringLiteral("eval('/' + %1 + '/')").arg(nested),
                    QStringLiteral("exception: SyntaxError: ") + tooDeep});
    // One row gives over 2^22 characters, and 65536 of them over 2^38, far above the bound of
    // 2^24.
    scripts.append({"join of shared rows",
                    QStringLiteral("var row = []; row.length = 65536; row.fill('x'.repeat(64)); var t = [];"
                                   " t.length = 65536; t.fill(row); t.join()"),
                    tooLong});
    // The doubling ends at 2^25 characters, 32 times what eval accepts.
    scripts.append({"eval of 16M statements",
                    QStringLiteral("var s = 'x;'; while (s.length < (1 << 25)) s += s; eval(s)"),
                    QStringLiteral("exception: SyntaxError: Script text longer than 1048576 characters")});
    scripts.append({"spread of a long array", QStringLiteral("Math.max(...new Array(1e6))"),
                    QStringLiteral("exception: RangeError: More than 65536 steps of one iterator")});
    scripts.append({"spread of a generator", QStringLiteral("function* g() { for (;;) yield 0 } Math.max(...g())"),
                    QStringLiteral("exception: RangeError: More than 65536 steps of one iterator")});
    scripts.append({"nested arrays as JSON",
                    QStringLiteral("var o = []; for (var i = 0; i < 1e6; i++) o = [o]; JSON.stringify(o)"),
                    QStringLiteral("exception: RangeError")});
    scripts.append({"nested arrays as text",
                    QStringLiteral("var o = []; for (var i = 0; i < 1e6; i++) o = [o]; String(o)"),
                    QStringLiteral("exception: RangeError")});
    // Only the common start is compared, since the stop for time and the stop for growth both
    // begin this way.
    scripts.append({"text doubled", QStringLiteral("var s = 'x'; for (;;) s += s;"),
                    QStringLiteral("exception: Script stopped")});
    // Texts of 2^26 characters joined past the engine's own length limit of
    // 2^30 in one call.
    const QString longText = QStringLiteral("var s = 'x'.repeat(1 << 24); s += s; s += s; var t = Array(17).fill(s); ");
    // 17 * 2^26 is 1140850688, just above 2^30 = 1073741824.
    scripts.append({"text joined to itself by concat", longText + QStringLiteral("s.concat(...t)"), tooLong});
    scripts.append({"array of one text joined", longText + QStringLiteral("t.join('')"), tooLong});
    return scripts;
}

// Runs run in a forked child, so that a crash ends only the child, and
// hands back the text it returned; "crashed" when the child died, "hung"
// after 60 s. took: how long the child ran.
inline QString inChild(const std::function<QString()> &run, qint64 *took)
{
    int channel[2];
    if (pipe(channel) != 0)
        return QStringLiteral("no pipe");
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const QByteArray text = run().toUtf8();
        qint64 written = 0;
        // write() may take fewer bytes than offered, so the rest is sent in further rounds.
        while (written < text.size()) {
            const ssize_t n = write(channel[1], text.constData() + written, size_t(text.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        // Leaves without running exit handlers or flushing output buffers inherited from the
        // parent.
        _exit(0);
    }
    // As long as the parent held the writing end, read() would not report the end of the text and
    // each run would last the full 60 s.
    close(channel[1]);
    QByteArray received;
    bool hung = false;
    for (;;) {
        pollfd ready{channel[0], POLLIN, 0};
        // Computed anew in each round, so the 60 s cover the whole run and not each piece of text.
        const int left = int(60000 - clock.elapsed());
        if (left <= 0 || poll(&ready, 1, left) <= 0) {
            hung = true;
            break;
        }
        char buffer[4096];
        const ssize_t n = read(channel[0], buffer, sizeof buffer);
        // Zero means the child closed its end by finishing or dying; waitpid() tells which.
        // Reading comes first because a child with a long text blocks until the pipe is emptied.
        if (n <= 0)
            break;
        received.append(buffer, int(n));
    }
    close(channel[0]);
    // Has to precede waitpid(), which would otherwise wait for a child that does not end.
    if (hung)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    *took = clock.elapsed();
    // Checked before the status, because a child killed above would also count as crashed.
    if (hung)
        return QStringLiteral("hung");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("crashed");
    return QString::fromUtf8(received);
}

#endif
