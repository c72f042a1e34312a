#ifndef RENDERFIXTURE_H
#define RENDERFIXTURE_H

// What the render tests share: a document of given lines with a folding of
// its own, optionally a view, and a renderer painting in the machine's fixed
// font, so that every character is one space wide.

#include "documentfixture.h"
#include "orvikdocument.h"
#include "orviklinelayout.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orviktextfolding.h"
#include "orvikview.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <memory>

namespace RenderFixture
{
inline QFont fixedFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Headless platforms may answer with a proportional face.
    if (!QFontInfo(font).fixedPitch()) {
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    font.setPointSize(10);
    return font;
}

class Setup
{
public:
    explicit Setup(const QStringList &lines, bool withView = false)
        : folding(doc.buffer())
    {
        DocumentFixture::fill(doc, lines);
        if (withView)
            view.reset(new ZazodView(&doc));
        renderer.reset(new ZazodRenderer(&doc, folding, view.get()));
        renderer->config()->setFont(fixedFont());
    }

    // The width in pixels of n characters, with a little to spare.
    int columns(int n) const { return int(n * renderer->spaceWidth() + 0.5); }

    VSharedPtr<ZazodLineLayout> laidOut(int line, int width = -1)
    {
        VSharedPtr<ZazodLineLayout> layout(new ZazodLineLayout(*renderer));
        layout->setLine(line);
        renderer->layoutLine(layout, width);
        return layout;
    }

    ZazodDocument doc;
    Zazod::TextFolding folding;
    std::unique_ptr<ZazodView> view;
    std::unique_ptr<ZazodRenderer> renderer;
};
}

#endif
