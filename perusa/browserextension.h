#ifndef PERUSA_BROWSEREXTENSION_H
#define PERUSA_BROWSEREXTENSION_H

// What the viewer offers a browser that embeds it: the browser's print
// command, and URLs dropped on the viewer. A child object of its component.

#include <plexa/browserextension.h>

namespace Perusa
{

class Part;

class BrowserExtension : public Plexa::BrowserExtension
{
    Q_OBJECT
public:
    explicit BrowserExtension(Part *part);

public Q_SLOTS:
    // The browser's print command.
    void print();

private:
    Part *m_part;
};

}

#endif
