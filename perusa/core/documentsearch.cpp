// Text search in a document: one page per turn of the event loop, for the
// next or previous match or for all of them, with the matches shown as
// highlights on the pages.

#include "document.h"
#include "debugarea_p.h"
#include "document_p.h"

#include "generator.h"
#include "observer.h"
#include "page.h"
#include "page_p.h"
#include "textpage.h"

#include <QApplication>

namespace Perusa
{

// The area exists from the start, so searches can assign to *resumeArea without a null test.
RunningSearch::RunningSearch()
    : resumeArea(new RegularAreaRect)
{
}

RunningSearch::~RunningSearch()
{
    delete resumeArea;
}

// Frees the matches the step still holds when its last reference goes, as after an abort or a
// dropped call. A match handed on is taken out of the step first, so none is deleted twice.
SearchStep::~SearchStep()
{
    delete match;
    for (const auto &matches : qAsConst(pageMatches)) {
        for (const auto &entry : matches)
            delete entry.first;
    }
}

// ---- text search ------------------------------------------------------------

namespace
{

bool isForward(Document::SearchType type)
{
    return type != Document::FindPrevious;
}

}

// The lambda holds its own reference to the step, which keeps it alive between turns. A step
// function that returns without queuing another call thus lets the step go.
void DocumentPrivate::queueSearchStep(void (DocumentPrivate::*stepFunction)(const QSharedPointer<SearchStep> &),
                                      const QSharedPointer<SearchStep> &step)
{
    // One page per turn of the event loop; a document destroyed meanwhile
    // drops the call and with it the step.
    QMetaObject::invokeMethod(owner, [this, stepFunction, step] { (this->*stepFunction)(step); }, Qt::QueuedConnection);
}

void DocumentPrivate::ensureTextPage(Page *page)
{
    if (!page->hasTextPage())
        owner->requestTextPage(page->number());
}

// Spreads the words over up to 60 degrees of hue, going down from the base colour; its alpha is
// not carried over. Three words from hue 20 are 30 apart and get 20, 350 and 320.
QList<QColor> DocumentPrivate::wordColors(const QColor &color, int wordCount)
{
    // The test also avoids a division by zero for one word. From 62 words on, the integer division
    // gives 0 and all words share one hue.
    const int hueStep = wordCount >= 2 ? 60 / (wordCount - 1) : 60;
    int baseHue, baseSaturation, baseValue;
    color.getHsv(&baseHue, &baseSaturation, &baseValue);
    QList<QColor> colors;
    for (int i = 0; i < wordCount; ++i) {
        int hue = baseHue - i * hueStep;
        // Adding 360 once is enough, since the offset is at most 60. An achromatic colour has hue
        // -1 in Qt and starts at 359 here, which its zero saturation hides.
        if (hue < 0)
            hue += 360;
        colors.append(QColor::fromHsv(hue, baseSaturation, baseValue, 255));
    }
    return colors;
}

// Qt stacks override cursors, so each one set needs its own restore. The counter keeps
// restoreSearchCursor from popping a cursor that other code has set.
void DocumentPrivate::showSearchCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++searchCursors;
}

void DocumentPrivate::restoreSearchCursor()
{
    if (searchCursors <= 0)
        return;
    QApplication::restoreOverrideCursor();
    --searchCursors;
}

// search is null when resetSearch removed the record while a step was queued; the signal then
// still carries the ID kept in the step.
void DocumentPrivate::abortSearch(RunningSearch *search, const QSharedPointer<SearchStep> &step)
{
    restoreSearchCursor();
    if (search)
        search->inProgress = false;
    emit owner->searchFinished(step->searchID, Document::SearchAborted);
}

// A hit is not shown in the turn that finds it: the step is queued once more with match set, and
// the next turn falls through to doProcessSearchMatch. A search that has counted every page falls
// through too, with a null match.
void DocumentPrivate::doContinueDirectionMatchSearch(const QSharedPointer<SearchStep> &step)
{
    RunningSearch *search = runningSearches.value(step->searchID, nullptr);

    if (searchCancelRequested || !search) {
        // A match already found is still shown.
        if (!(search && step->match)) {
            abortSearch(search, step);
            return;
        }
    } else if (!step->match && search->pagesSearched < pages.count()) {
        const bool forward = isForward(search->type);
        // Reached when the search began midway. In a document of 10 pages, resuming at index 4
        // without a hit counts 6 pages, arrives at index 10 and reports the document end; starting
        // at index 0 counts all 10 and reports no match instead.
        if (step->currentPage < 0 || step->currentPage >= pages.count()) {
            search->inProgress = false;
            // Makes the next search without fromStart go on from the opposite end of the document.
            search->resumePage = forward ? 0 : pages.count() - 1;
            *search->resumeArea = RegularAreaRect();
            emit owner->searchFinished(step->searchID, Document::SearchAtDocumentEnd);
        } else {
            Page *page = pages[step->currentPage];
            ensureTextPage(page);
            step->match = page->findText(step->searchID, search->pattern, forward ? SearchFromTop : SearchFromBottom,
                                         search->caseSensitivity);
            if (!step->match) {
                step->currentPage += forward ? 1 : -1;
                ++search->pagesSearched;
            } else {
                search->pagesSearched = 1;
            }
            queueSearchStep(&DocumentPrivate::doContinueDirectionMatchSearch, step);
            return;
        }
    }

    // The step gives up the match before the call, as doProcessSearchMatch deletes it and
    // ~SearchStep would otherwise delete it again.
    RegularAreaRect *match = step->match;
    step->match = nullptr;
    doProcessSearchMatch(match, search, step);
}

void DocumentPrivate::doProcessSearchMatch(RegularAreaRect *match, RunningSearch *search,
                                           const QSharedPointer<SearchStep> &step)
{
    restoreSearchCursor();
    search->inProgress = false;

    const int currentPage = step->currentPage;
    if (match) {
        search->resumePage = currentPage;
        *search->resumeArea = *match;
        search->pagesWithHighlights.insert(currentPage);
        step->pagesToNotify.insert(currentPage);
        PagePrivate::get(pages[currentPage])->setHighlight(step->searchID, match, search->color);

        // Moved only when the match is not already in sight, with a margin.
        const NormalizedRect first = match->first();
        // Only the first rectangle of the match counts. One from 0.40 to 0.60 across and 0.10 to
        // 0.12 down is tested as 0.35 to 0.65 and 0.05 to 0.17; if that is not in sight, the
        // viewport is centred on 0.50, 0.11.
        const NormalizedRect grown(first.left - 0.05, first.top - 0.05, first.right + 0.05, first.bottom + 0.05);
        if (search->moveViewport && !isNormalizedRectangleFullyVisible(grown, currentPage)) {
            DocumentViewport searchViewport(currentPage);
            searchViewport.position.enabled = true;
            searchViewport.position.x = (first.left + first.right) * 0.5;
            searchViewport.position.y = (first.top + first.bottom) * 0.5;
            searchViewport.position.anchor = DocumentViewport::AnchorCentre;
            owner->setViewport(searchViewport, nullptr, true);
        }
        delete match;
    }

    for (int pageNumber : qAsConst(step->pagesToNotify)) {
        for (DocumentObserver *observer : qAsConst(observers))
            observer->notifyPageChanged(pageNumber, DocumentObserver::HighlightsChanged);
    }

    emit owner->searchFinished(step->searchID, match ? Document::SearchMatched : Document::SearchNoMatch);
}

// Gathers matches in the step and sets no highlight before finishAllDocumentSearch, so an aborted
// search shows none of what it found.
void DocumentPrivate::doContinueAllDocumentSearch(const QSharedPointer<SearchStep> &step)
{
    RunningSearch *search = runningSearches.value(step->searchID, nullptr);
    if (searchCancelRequested || !search) {
        abortSearch(search, step);
        return;
    }

    if (step->currentPage < pages.count()) {
        Page *page = pages[step->currentPage];
        ensureTextPage(page);
        RegularAreaRect *lastMatch = nullptr;
        while (true) {
            // The previous match is the starting point of the next call, so it must stay alive
            // through the loop; the step owns it meanwhile.
            lastMatch = page->findText(step->searchID, search->pattern, lastMatch ? SearchNextMatch : SearchFromTop,
                                       search->caseSensitivity, lastMatch);
            if (!lastMatch)
                break;
            // The entry for a page is created by its first match, so an empty map at the end means
            // that nothing was found.
            step->pageMatches[step->currentPage].append(qMakePair(lastMatch, search->color));
        }
        ++step->currentPage;
        queueSearchStep(&DocumentPrivate::doContinueAllDocumentSearch, step);
        return;
    }
    finishAllDocumentSearch(search, step);
}

void DocumentPrivate::doContinueGooglesDocumentSearch(const QSharedPointer<SearchStep> &step)
{
    RunningSearch *search = runningSearches.value(step->searchID, nullptr);
    if (searchCancelRequested || !search) {
        abortSearch(search, step);
        return;
    }

    if (step->currentPage < pages.count()) {
        const int wordCount = step->words.count();
        const QList<QColor> colors = wordColors(search->color, wordCount);

        Page *page = pages[step->currentPage];
        ensureTextPage(page);
        bool allMatched = wordCount > 0;
        bool anyMatched = false;
        for (int i = 0; i < wordCount; ++i) {
            const QColor &wordColor = colors.at(i);
            bool wordMatched = false;
            RegularAreaRect *lastMatch = nullptr;
            while (true) {
                lastMatch = page->findText(step->searchID, step->words.at(i),
                                           lastMatch ? SearchNextMatch : SearchFromTop, search->caseSensitivity,
                                           lastMatch);
                if (!lastMatch)
                    break;
                step->pageMatches[step->currentPage].append(qMakePair(lastMatch, wordColor));
                wordMatched = true;
            }
            allMatched = allMatched && wordMatched;
            anyMatched = anyMatched || wordMatched;
        }
        // FindAllWords needs every word on the same page, in any order. For "red fox", a page with
        // two hits for red and none for fox has both areas freed and its entry removed; an entry
        // left behind would count as found.
        if (search->type == Document::FindAllWords && !allMatched) {
            for (const auto &entry : step->pageMatches.value(step->currentPage))
                delete entry.first;
            step->pageMatches.remove(step->currentPage);
        }
        ++step->currentPage;
        queueSearchStep(&DocumentPrivate::doContinueGooglesDocumentSearch, step);
        return;
    }
    finishAllDocumentSearch(search, step);
}

void DocumentPrivate::finishAllDocumentSearch(RunningSearch *search, const QSharedPointer<SearchStep> &step)
{
    restoreSearchCursor();
    search->inProgress = false;

    const bool found = !step->pageMatches.isEmpty();
    for (auto it = step->pageMatches.begin(); it != step->pageMatches.end(); ++it) {
        for (auto &entry : it.value()) {
            PagePrivate::get(pages[it.key()])->setHighlight(step->searchID, entry.first, entry.second);
            delete entry.first;
            entry.first = nullptr;
        }
        search->pagesWithHighlights.insert(it.key());
        step->pagesToNotify.insert(it.key());
    }
    step->pageMatches.clear();

    for (DocumentObserver *observer : qAsConst(observers))
        observer->notifySetup(pages, 0);
    // The set also holds the pages whose old highlights searchText removed, so observers hear of
    // those even when nothing new was found there.
    for (int pageNumber : qAsConst(step->pagesToNotify)) {
        for (DocumentObserver *observer : qAsConst(observers))
            observer->notifyPageChanged(pageNumber, DocumentObserver::HighlightsChanged);
    }

    emit owner->searchFinished(step->searchID, found ? Document::SearchMatched : Document::SearchNoMatch);
}

bool Document::supportsSearching() const
{
    return d->generator && d->generator->hasFeature(Generator::ExtractsText);
}

// Where searching is possible, returns before the outcome is known, which comes later through
// searchFinished. The resume page of a next or previous search is searched here at once, because
// the queued steps take each page from its top or bottom and cannot start in the middle of one.
void Document::searchText(int searchID, const QString &text, bool fromStart, Qt::CaseSensitivity caseSensitivity,
                          SearchType type, bool moveViewport, const QColor &color)
{
    // The flag is shared by all searches of the document; left set by an earlier cancel, it would
    // abort this one at its first step.
    d->searchCancelRequested = false;

    if (!supportsSearching() || d->pages.isEmpty()) {
        emit searchFinished(searchID, SearchNoMatch);
        return;
    }

    RunningSearch *search = d->runningSearches.value(searchID, nullptr);
    if (!search) {
        search = new RunningSearch;
        d->runningSearches.insert(searchID, search);
    }

    // Must be compared before the stored pattern is overwritten.
    const bool newText = text != search->pattern;
    search->pattern = text;
    search->type = type;
    search->caseSensitivity = caseSensitivity;
    search->moveViewport = moveViewport;
    search->color = color;
    search->inProgress = true;

    QSharedPointer<SearchStep> step(new SearchStep);
    step->searchID = searchID;
    // Copied before the set is cleared, since these pages lose their highlights now but are only
    // notified when the search ends.
    step->pagesToNotify = search->pagesWithHighlights;
    for (int pageNumber : qAsConst(search->pagesWithHighlights))
        PagePrivate::get(d->pages[pageNumber])->deleteHighlights(searchID);
    search->pagesWithHighlights.clear();

    d->showSearchCursor();

    switch (type) {
    case FindAll:
        d->queueSearchStep(&DocumentPrivate::doContinueAllDocumentSearch, step);
        return;
    case FindAllWords:
    case FindAnyWord:
        step->words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        d->queueSearchStep(&DocumentPrivate::doContinueGooglesDocumentSearch, step);
        return;
    case FindNext:
    case FindPrevious:
        break;
    }

    const bool forward = type == FindNext;
    int startPage;
    if (fromStart) {
        startPage = forward ? 0 : d->pages.count() - 1;
        search->pagesSearched = 0;
    } else {
        // A resumePage of -1 means no stored place. The current page is then left to the first
        // queued step.
        startPage = search->resumePage != -1 ? search->resumePage : currentPage();
        search->pagesSearched = 0;
        if (startPage >= 0 && startPage < d->pages.count() && startPage == search->resumePage) {
            Page *page = d->pages[startPage];
            d->ensureTextPage(page);
            // A new text is looked for on the whole resume page, so hits before the old match
            // count too; the same text goes on from resumeArea.
            if (newText)
                step->match = page->findText(searchID, text, forward ? SearchFromTop : SearchFromBottom,
                                             caseSensitivity);
            else
                step->match = page->findText(searchID, text, forward ? SearchNextMatch : SearchPreviousMatch,
                                             caseSensitivity, search->resumeArea);
            // The resume page is done and counts as searched: from page 4 the steps go on at 5 or,
            // backwards, at 3.
            if (!step->match) {
                startPage += forward ? 1 : -1;
                search->pagesSearched = 1;
            }
        }
    }
    step->currentPage = startPage;
    d->queueSearchStep(&DocumentPrivate::doContinueDirectionMatchSearch, step);
}

void Document::continueSearch(int searchID)
{
    RunningSearch *search = d->runningSearches.value(searchID, nullptr);
    if (!search) {
        emit searchFinished(searchID, SearchNoMatch);
        return;
    }
    continueSearch(searchID, search->type);
}

void Document::continueSearch(int searchID, SearchType type)
{
    RunningSearch *search = d->runningSearches.value(searchID, nullptr);
    if (!search) {
        emit searchFinished(searchID, SearchNoMatch);
        return;
    }
    if (search->inProgress)
        return;
    // Copies: searchText stores them into the same record.
    const QString pattern = search->pattern;
    const Qt::CaseSensitivity caseSensitivity = search->caseSensitivity;
    const bool moveViewport = search->moveViewport;
    const QColor color = search->color;
    searchText(searchID, pattern, false, caseSensitivity, type, moveViewport, color);
}

// Sends no searchFinished itself. A step still queued under this ID finds no record at its next
// turn and aborts.
void Document::resetSearch(int searchID)
{
    if (!d->generator)
        return;
    RunningSearch *search = d->runningSearches.value(searchID, nullptr);
    if (!search)
        return;

    for (int pageNumber : qAsConst(search->pagesWithHighlights)) {
        PagePrivate::get(d->pages[pageNumber])->deleteHighlights(searchID);
        for (DocumentObserver *observer : qAsConst(d->observers))
            observer->notifyPageChanged(pageNumber, DocumentObserver::HighlightsChanged);
    }
    for (DocumentObserver *observer : qAsConst(d->observers))
        observer->notifySetup(d->pages, 0);

    d->runningSearches.remove(searchID);
    delete search;
}

// Only raises the flag, which a queued step reads at its next turn. It concerns every running
// search and stays set until the next searchText.
void Document::cancelSearch()
{
    d->searchCancelRequested = true;
}

}
