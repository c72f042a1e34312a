#ifndef PERUSA_TEXTPAGE_H
#define PERUSA_TEXTPAGE_H

#include <QtGlobal>

class QString;

namespace Perusa {

class NormalizedRect;
class TextPagePrivate;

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

    // Adds a fragment; the text page takes the area. Empty text is dropped.
    void append(const QString &text, NormalizedRect *area);

private:
    TextPagePrivate *const d;
    Q_DISABLE_COPY(TextPage)
};

}

#endif
