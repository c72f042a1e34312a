#ifndef ORVIK_VIEMULATEDCOMMANDBAR_H
#define ORVIK_VIEMULATEDCOMMANDBAR_H

// The vi-style bar for searches and commands of one view; a bar widget the
// view creates on first use.

#include "orvikviewbar.h"

class ZazodView;

class ZazodViEmulatedCommandBar : public ZazodViewBarWidget
{
    Q_OBJECT

public:
    ZazodViEmulatedCommandBar(ZazodView *view, QWidget *parent = nullptr);

    ZazodView *view() const { return m_view; }

private:
    ZazodView *m_view;
};

#endif
