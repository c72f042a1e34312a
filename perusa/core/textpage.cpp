#include "textpage.h"

#include "area.h"

#include <QList>
#include <QString>

namespace Perusa {

class TextPagePrivate
{
public:
    struct Fragment
    {
        QString text;
        NormalizedRect *area;
    };

    ~TextPagePrivate()
    {
        for (const Fragment &fragment : qAsConst(fragments))
            delete fragment.area;
    }

    QList<Fragment> fragments;
};

TextPage::TextPage()
    : d(new TextPagePrivate)
{
}

TextPage::~TextPage()
{
    delete d;
}

void TextPage::append(const QString &text, NormalizedRect *area)
{
    if (text.isEmpty()) {
        delete area;
        return;
    }
    d->fragments.append(TextPagePrivate::Fragment{text, area});
}

}
