#ifndef SPELLVIEWFIXTURE_H
#define SPELLVIEWFIXTURE_H

// A document checked with en_US and one shown view, for the tests of the
// on-the-fly checker, the spelling menu and the dialog driver; and waiting
// until the checker has nothing left to do.

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikonthefly.h"
#include "orvikview.h"

#include <QTest>

#include <memory>

namespace SpellTest
{
// The view is owned by the document; null when its window is not exposed.
inline ZazodView *openDocument(std::unique_ptr<ZazodDocument> &doc, const QStringList &lines,
                               ZazodHighlighting *highlighting = nullptr)
{
    doc.reset(new ZazodDocument);
    if (highlighting)
        doc->buffer().setHighlighting(highlighting);
    doc->setText(lines.join(QLatin1Char('\n')));
    doc->setDefaultDictionary(QStringLiteral("en_US"));
    ZazodView *view = static_cast<ZazodView *>(doc->createView(nullptr));
    view->resize(500, 300);
    view->show();
    return QTest::qWaitForWindowExposed(view) ? view : nullptr;
}

// Waits until nothing is queued or under way and no deferred step is left,
// longer than the 100 ms that scroll notifications wait.
inline bool settle(ZazodOnTheFlyChecker *checker)
{
    for (int round = 0; round < 3; ++round) {
        QTest::qWait(round == 0 ? 150 : 30);
        for (int i = 0; i < 500 && (checker->isChecking() || !checker->queuedRanges().isEmpty()); ++i)
            QTest::qWait(10);
    }
    return !checker->isChecking() && checker->queuedRanges().isEmpty();
}
}

#endif
