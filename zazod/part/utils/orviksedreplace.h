#ifndef ORVIK_SEDREPLACE_H
#define ORVIK_SEDREPLACE_H

// The command "s", the sed-style substitution s/find/replace/flags over the
// current line or a line range; with the flag "c" the vi command bar asks
// for each match through an InteractiveSedReplacer.

#include "orvikmatchwalk.h"
#include "orvikregexpsearch.h"

#include <penna/command.h>
#include <penna/cursor.h>
#include <penna/range.h>
#include <penna/rangecommand.h>

#include <QVector>

class ZazodDocument;
class ZazodLongOperation;

namespace ZazodCommands
{
class SedReplace : public Penna::Command, public Penna::RangeCommand
{
public:
    SedReplace();
    ~SedReplace() override;

    const QStringList &cmds() override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg) override;
    bool help(Penna::View *view, const QString &cmd, QString &msg) override;
    bool exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range) override;
    bool supportsRange(const QString &cmd) override;

    // Splits an s command (without its range) into its delimiter and the
    // positions of the find and replace parts in sedReplaceString; an empty
    // part has begin -1 and end -2. False, leaving the outputs alone, when
    // the text is no well-formed s command.
    static bool parse(const QString &sedReplaceString, QString &destDelim, int &destFindBeginPos, int &destFindEndPos,
                      int &destReplaceBeginPos, int &destReplaceEndPos);

    // One run of a substitution over a line range of a document: finds the
    // matches one after the other and replaces or skips each. Shared by the
    // command and, in an interactive run, the vi command bar.
    class InteractiveSedReplacer
    {
    public:
        InteractiveSedReplacer(ZazodDocument *doc, const QString &findPattern, const QString &replacePattern,
                               bool caseSensitive, bool onlyOnePerLine, int startLine, int endLine);

        // The next match, invalid when there is none up to the end line.
        Penna::Range currentMatch();
        // The next match and its captures; empty when there is none.
        QVector<Penna::Range> fullCurrentMatch();
        QString replacementTextForCurrentMatch();
        void skipCurrentMatch();
        void replaceCurrentMatch();
        // Every remaining match, in one edit transaction. A long run can be
        // cancelled with Escape (a ZazodLongOperation): the replacements made
        // so far stay, and the report says it was cancelled.
        void replaceAllRemaining();
        bool wasCancelled() const { return m_cancelled; }
        QString currentMatchReplacementConfirmationMessage();
        QString finalStatusReportMessage();
        // The line the last replacement ended on; -1 before the first one.
        int lastChangedLine() const { return m_lastChangedLineNum; }

    private:
        // replaceAllRemaining for a pattern that cannot match a line break.
        void replaceLineByLine(ZazodLongOperation &operation);
        QVector<Penna::Range> searchFromCurrentPosition();
        QVector<Penna::Range> searchFrom(const Penna::Cursor &position);
        // The match of the pattern at an empty search range, which the
        // search engine does not look into.
        QVector<Penna::Range> matchAtPosition(const Penna::Cursor &position) const;

        const QString m_findPattern;
        const QString m_replacePattern;
        // Without a backslash the replacement refers to nothing of the
        // match: it is the same for every match.
        const bool m_replaceIsLiteral;
        const bool m_onlyOnePerLine;
        const int m_startLine;
        int m_endLine;
        ZazodDocument *m_doc;
        ZazodRegExpSearch m_regExpSearch;
        const Qt::CaseSensitivity m_caseSensitivity;
        // A pattern that cannot match a line break never needs the lines
        // after the end line.
        const bool m_multiLine;
        int m_numReplacementsDone = 0;
        int m_numLinesTouched = 0;
        int m_lastChangedLineNum = -1;
        bool m_cancelled = false;
        Penna::Cursor m_currentSearchPos;
        // Where the last match that was replaced or skipped ends in the text
        // as it is now, for the empty match that may follow it.
        ZazodMatchWalk m_walk;
        // The last search, asked for again by every step of a replacement;
        // valid while position, previous match end, end line and document
        // revision stay.
        struct CachedMatch {
            Penna::Cursor position = Penna::Cursor::invalid();
            Penna::Cursor previousMatchEnd = Penna::Cursor::invalid();
            int endLine = -1;
            qint64 revision = -1;
            QVector<Penna::Range> match;
        } m_cachedMatch;
    };

    static SedReplace *self() { return m_instance; }
    static SedReplace *m_instance;
};
}

#endif
