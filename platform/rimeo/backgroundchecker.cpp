/*
 * Splits a text at Unicode word boundaries and checks the pieces in batches, each batch run by a
 * zero-interval single-shot timer. The boundary finder's position is the only bookmark between
 * batches, so each one picks up where the last ended. The checking flag covers the whole run,
 * while waiting marks the pause between a reported word and continueChecking(); setText() resets
 * both and starts over.
 */
#include "backgroundchecker.h"

#include <QTextBoundaryFinder>
#include <QTimer>

namespace
{
// Words checked per event loop pass: enough to be quick, few enough that
// typing stays smooth.
const int WordsPerChunk = 200;

// Boundaries also enclose spaces, digits and punctuation; without this test those pieces would go
// to the speller as words.
bool hasLetter(const QStringRef &word)
{
    for (const QChar c : word) {
        if (c.isLetter())
            return true;
    }
    return false;
}
}

namespace Rimeo
{

class BackgroundCheckerPrivate
{
public:
    Speller speller;
    QString text;
    QTextBoundaryFinder finder;
    QTimer timer;
    bool checking = false;
    bool waiting = false; // a misspelling was reported, continueChecking() is due
};

BackgroundChecker::BackgroundChecker(const Speller &speller, QObject *parent)
    : QObject(parent)
    , d(new BackgroundCheckerPrivate)
{
    d->speller = speller;
    d->timer.setSingleShot(true);
    d->timer.setInterval(0);
    connect(&d->timer, &QTimer::timeout, this, &BackgroundChecker::checkChunk);
}

BackgroundChecker::~BackgroundChecker() = default;

// Takes effect from the next word checked; words already passed are not looked at again unless
// setText() restarts the run.
void BackgroundChecker::setSpeller(const Speller &speller)
{
    d->speller = speller;
}

Speller BackgroundChecker::speller() const
{
    return d->speller;
}

void BackgroundChecker::setText(const QString &text)
{
    d->text = text;
    d->finder = QTextBoundaryFinder(QTextBoundaryFinder::Word, d->text);
    d->checking = true;
    d->waiting = false;
    d->timer.start();
}

QString BackgroundChecker::text() const
{
    return d->text;
}

bool BackgroundChecker::isChecking() const
{
    return d->checking;
}

void BackgroundChecker::restore()
{
    d->speller.restore();
}

void BackgroundChecker::continueChecking()
{
    if (!d->checking || !d->waiting)
        return;
    d->waiting = false;
    d->timer.start();
}

void BackgroundChecker::stop()
{
    d->timer.stop();
    d->checking = false;
    d->waiting = false;
}

void BackgroundChecker::checkChunk()
{
    if (!d->checking || d->waiting)
        return;
    int words = 0;
    int start = d->finder.position();
    while (start >= 0 && start < d->text.length()) {
        // In "teh cat" the pieces are 0-3, 3-4 and 4-7; a report at 0 leaves the finder at 3,
        // where the next pass starts.
        const int end = d->finder.toNextBoundary();
        if (end < 0)
            break;
        const QStringRef word = d->text.midRef(start, end - start);
        const int wordStart = start;
        start = end;
        if (!hasLetter(word))
            continue;
        if (!d->speller.isCorrect(word.toString())) {
            // Set before the signal, so that a receiver may call continueChecking() or setText()
            // straight from its handler.
            d->waiting = true;
            emit misspelling(word.toString(), wordStart);
            return;
        }
        if (++words >= WordsPerChunk) {
            d->timer.start();
            return;
        }
    }
    // Cleared first: a done() receiver that calls setText() sets it again for the new text.
    d->checking = false;
    emit done();
}

}
