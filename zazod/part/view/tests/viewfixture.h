#ifndef VIEWFIXTURE_H
#define VIEWFIXTURE_H

// A document made from a list of lines with one view of fixed size, shown
// on the test's platform (offscreen, or a virtual X server), for the view and
// text-area tests.

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikrenderer.h"
#include "orvikscrollbar.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <memory>

namespace ViewFixture
{
// n lines "line 0", "line 1", ...
inline QStringList numberedLines(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    return lines;
}

class Fixture
{
public:
    explicit Fixture(const QStringList &lines, int width = 400)
        : doc(new ZazodDocument)
    {
        doc->setText(lines.join(QLatin1Char('\n')));
        view = new ZazodView(doc.get(), nullptr);
        view->resize(width, 300);
        view->show();
        // A view that is never exposed paints and lays out nothing: every
        // check after this would test the wrong thing.
        QVERIFY2(QTest::qWaitForWindowExposed(view), "the view's window was not exposed");
        doc->setActiveView(view);
    }

    ZazodViewInternal *area() const { return view->viewInternal(); }
    int lineHeight() const { return view->renderer()->lineHeight(); }

    // Resizes the view so that the text area is exactly rows view lines
    // high (0 gives an area of height 0). The vertical bar's own minimum
    // height would keep the area from getting very low, so it is waived.
    void setRows(int rows)
    {
        area()->verticalScrollBar()->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        for (int i = 0; i < 3; ++i) {
            const int extra = view->height() - area()->height();
            view->resize(view->width(), rows * lineHeight() + extra);
            QCoreApplication::processEvents();
            if (area()->height() == rows * lineHeight())
                break;
        }
        if (area()->height() != rows * lineHeight())
            area()->resize(area()->width(), rows * lineHeight());
    }

    std::unique_ptr<ZazodDocument> doc;
    // Owned by the document.
    ZazodView *view = nullptr;
};
}

#endif
