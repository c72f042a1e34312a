#ifndef ORVIK_COMMANDLINEBAR_H
#define ORVIK_COMMANDLINEBAR_H

// The classic command line of a view: a bar widget with the command line
// edit and a help button, made on first use and kept in the view's bottom
// bar.

#include "orvikviewbar.h"

class ZazodCmdLineEdit;
class ZazodView;

class ZazodCommandLineBar : public ZazodViewBarWidget
{
    Q_OBJECT

public:
    ZazodCommandLineBar(ZazodView *view, QWidget *parent = nullptr);

    ZazodView *view() const { return m_view; }
    ZazodCmdLineEdit *lineEdit() const { return m_lineEdit; }

    // Puts text into the line, all of it selected when selected is true.
    void setText(const QString &text, bool selected = true);
    // Runs text as if the user had typed it and pressed Return.
    void execute(const QString &text);

public Q_SLOTS:
    // The handbook's page of the command line.
    void showHelpPage();

private:
    ZazodView *m_view;
    ZazodCmdLineEdit *m_lineEdit;
};

#endif
