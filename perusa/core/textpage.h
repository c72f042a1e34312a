#ifndef PERUSA_TEXTPAGE_H
#define PERUSA_TEXTPAGE_H

#include <QtGlobal>

namespace Perusa {

class PagePrivate;

// The positioned text of one page; the page owns it once installed.
class TextPage
{
public:
    enum TextAreaInclusionBehaviour {
        AnyPixelTextAreaInclusionBehaviour = 0,
        CentralPixelTextAreaInclusionBehaviour = 1
    };

    TextPage();
    ~TextPage();

private:
    Q_DISABLE_COPY(TextPage)
};

}

#endif
