#ifndef PENNA_TEXTHINTINTERFACE_H
#define PENNA_TEXTHINTINTERFACE_H

// Tool-tip hints over the text, asked of the host through a signal.

#include <penna/cursor.h>

#include <QString>
#include <QObject>

namespace Penna
{
class TextHintInterface
{
public:
    TextHintInterface();
    virtual ~TextHintInterface();

    // Hints are asked for after the mouse rested for timeout milliseconds.
    virtual void enableTextHints(int timeout) = 0;
    virtual void disableTextHints() = 0;

    // Signal: the implementing object declares it as its signal; a receiver
    // fills text with the hint for the position.
    virtual void needTextHint(const Penna::Cursor &position, QString &text) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::TextHintInterface, "org.vexa.Penna.TextHintInterface")

#endif
