#ifndef ORVIK_VICOMMAND_H
#define ORVIK_VICOMMAND_H

// One entry of a vi mode's command table: a key pattern, kept encoded so
// that typed keys compare as plain strings, bound to a member function of
// the normal-mode handler that runs it.

#include <QString>

class ZazodViNormalMode;

enum CommandFlags {
    // The pattern is a regular expression; "." stands for any one key.
    PatternIsRegExp = 0x1,
    // An operator: it waits for a motion or text object as its operand.
    AwaitsMotion = 0x2,
    // The handler is neither reset nor its block selection dropped after
    // the command ran.
    NoResetAfterRun = 0x4,
    // The command's keys become the last change for the repeat command.
    RepeatableChange = 0x8,
    // A motion that completes an operator does not make it line-wise.
    NotLineWise = 0x10,
    // A motion run in visual mode may move the selection's start.
    MayMoveSelectionStart = 0x20
};

class ZazodViCommand
{
public:
    typedef bool (ZazodViNormalMode::*Handler)();

    // pattern in key notation ("dd", "<c-w>h").
    ZazodViCommand(ZazodViNormalMode *owner, const QString &pattern, Handler handler, unsigned int flags = 0);

    bool execute() const;
    // Whether the typed (encoded) keys may still become this pattern.
    bool matches(const QString &keys) const;
    // Whether the typed (encoded) keys are this pattern.
    bool matchesExact(const QString &keys) const;

    const QString &pattern() const { return m_pattern; }
    unsigned int flags() const { return m_flags; }
    bool isRegExp() const { return m_flags & PatternIsRegExp; }
    bool needsMotion() const { return m_flags & AwaitsMotion; }
    bool shouldReset() const { return !(m_flags & NoResetAfterRun); }
    bool isChange() const { return m_flags & RepeatableChange; }
    bool isLineWise() const { return !(m_flags & NotLineWise); }
    bool canMoveSelectionStart() const { return m_flags & MayMoveSelectionStart; }

protected:
    ZazodViNormalMode *m_owner;

private:
    QString m_pattern;
    unsigned int m_flags;
    Handler m_handler;
};

#endif
