#ifndef PERUSA_GOTOPAGEDIALOG_H
#define PERUSA_GOTOPAGEDIALOG_H

// The small "Go to Page" dialog of the viewer component: one number input
// from 1 to the page count, with a slider. The caller runs it modally and
// reads the chosen page (one-based).

#include <vdialog.h>

class VIntNumInput;

namespace Perusa
{

class GotoPageDialog : public VDialog
{
    Q_OBJECT
public:
    GotoPageDialog(QWidget *parent, int current, int max);

    int getPage() const;
    VIntNumInput *numberInput() const { return m_input; }

private:
    VIntNumInput *m_input;
};

}

#endif
