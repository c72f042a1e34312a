#ifndef ORVIK_COMMANDLINEBAR_H
#define ORVIK_COMMANDLINEBAR_H

// The classic command line of a view: a bar widget made on first use and
// kept in the view's bottom bar.

#include "orvikviewbar.h"

class ZazodView;

class ZazodCommandLineBar : public ZazodViewBarWidget
{
    Q_OBJECT

public:
    ZazodCommandLineBar(ZazodView *view, QWidget *parent = nullptr);

    ZazodView *view() const { return m_view; }

private:
    ZazodView *m_view;
};

#endif
