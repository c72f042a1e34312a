#ifndef ORVIK_CMDLINEEDIT_H
#define ORVIK_CMDLINEEDIT_H

// The line edit of the classic command line: runs command lines through
// the command registry (with a leading line range, the shared history and
// completion of names and arguments), shows their outcome in the line and
// gives its help page. Owned by its command line bar.

#include <vlineedit.h>

#include <QString>

class QTimer;
class ZazodCommandLineBar;
class ZazodView;

namespace Penna
{
class Command;
}

class ZazodCmdLineEdit : public VLineEdit
{
    Q_OBJECT

public:
    ZazodCmdLineEdit(ZazodCommandLineBar *bar, ZazodView *view);

    // The help page for the line's current text (the point is not used).
    QString helptext(const QPoint &) const;
    // Whether the line shows the outcome of the last command line.
    bool messageMode() const { return m_msgMode; }
    // The last command line that ran without success; empty after a success.
    const QString &oldText() const { return m_oldText; }
    // The text of the last What's This popup the line showed.
    const QString &popupText() const { return m_popupText; }
    QTimer *hideTimer() const { return m_hideTimer; }

Q_SIGNALS:
    void hideRequested();

public Q_SLOTS:
    void slotReturnPressed(const QString &text);
    // Asks the bar to hide unless the line has the focus.
    void hideLineEdit();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QString helpTextFor(const QString &line) const;
    void fromHistory(bool up);
    // Back to the registry's completion of command names.
    void restoreCommandCompletion();
    void showPopup(const QString &text);

    ZazodView *m_view;
    ZazodCommandLineBar *m_bar;
    bool m_msgMode = false;
    QString m_oldText;
    int m_histpos = 0;
    int m_cmdend = 0;
    Penna::Command *m_command = nullptr;
    QTimer *m_hideTimer;
    QString m_popupText;
};

#endif
