#ifndef ORVIK_VIEMULATEDCOMMANDBAR_H
#define ORVIK_VIEMULATEDCOMMANDBAR_H

// The vi-style bar for searches and commands of one view; a bar widget the
// view creates on first use.

#include "orvikviewbar.h"

class QKeyEvent;

class ZazodView;

class ZazodViEmulatedCommandBar : public ZazodViewBarWidget
{
    Q_OBJECT

public:
    ZazodViEmulatedCommandBar(ZazodView *view, QWidget *parent = nullptr);

    enum Mode { NoMode, SearchForward, SearchBackward, Command };

    ZazodView *view() const { return m_view; }

    // Prepares the bar for a search or a command with an initial text.
    void init(Mode mode, const QString &initialText = QString());
    Mode mode() const { return m_mode; }

    // The bar takes the keys of its view while it is active.
    bool isActive() const { return m_isActive; }
    bool isSendingSyntheticSearchCompletedKeypress() const { return m_isSendingSyntheticSearchCompletedKeypress; }
    // True when the key was consumed.
    bool handleKeyPress(const QKeyEvent *keyEvent);

private:
    ZazodView *m_view;
    Mode m_mode = NoMode;
    bool m_isActive = false;
    bool m_isSendingSyntheticSearchCompletedKeypress = false;
};

#endif
