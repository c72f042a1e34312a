#ifndef VCOLORDIALOG_H
#define VCOLORDIALOG_H

// The platform's colour chooser, through the dialog responder.

#include <QColor>

class QWidget;

class VColorDialog
{
public:
    // Returns QDialog::Accepted with the chosen colour in theColor, or
    // QDialog::Rejected leaving theColor unchanged.
    static int getColor(QColor &theColor, QWidget *parent = nullptr);
    // As above, offering defaultColor as the "default" choice.
    static int getColor(QColor &theColor, const QColor &defaultColor, QWidget *parent = nullptr);
    // As above, but an accepted default choice answers an invalid colour in
    // theColor, so that the caller can tell "use the default" from picking
    // the very colour the default has.
    static int getColorOrDefault(QColor &theColor, const QColor &defaultColor, QWidget *parent = nullptr);

private:
    static int run(QColor &theColor, const QColor &defaultColor, QWidget *parent, bool answerDefault);
};

#endif
