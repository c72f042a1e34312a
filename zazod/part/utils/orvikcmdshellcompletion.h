#ifndef ORVIK_CMDSHELLCOMPLETION_H
#define ORVIK_CMDSHELLCOMPLETION_H

// The completion object a command hands to the command line for its
// arguments: it completes the last word of the line, shell-like (quotes and
// backslash escapes keep spaces inside a word), and gives back whole lines.
// Owned by the command line that takes it over.

#include <vcompletion.h>

class ZazodCmdShellCompletion : public VCompletion
{
    Q_OBJECT
public:
    ZazodCmdShellCompletion();
    ~ZazodCmdShellCompletion() override;

    QString makeCompletion(const QString &text) override;

    // Splits text after its last unquoted, unescaped run of spaces that is
    // not at its end: textStart keeps that run, textToComplete the rest.
    static void splitText(const QString &text, QString &textStart, QString &textToComplete);

protected:
    void postProcessMatch(QString *match) const override;
    void postProcessMatches(QStringList *matches) const override;
    void postProcessMatches(VCompletionMatches *matches) const override;

private:
    QString m_textStart;
    QString m_textToComplete;
};

#endif
