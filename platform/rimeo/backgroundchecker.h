#ifndef RIMEO_BACKGROUNDCHECKER_H
#define RIMEO_BACKGROUNDCHECKER_H

// Walks a text word by word on the GUI thread, a chunk of words per event
// loop pass, and reports each misspelled word; after a report it waits to be
// told to continue. Owned by its parent object.

#include <rimeo/speller.h>

#include <QObject>
#include <QString>

#include <memory>

namespace Rimeo
{

class BackgroundCheckerPrivate;

class BackgroundChecker : public QObject
{
    Q_OBJECT

public:
    explicit BackgroundChecker(const Speller &speller, QObject *parent = nullptr);
    ~BackgroundChecker() override;

    void setSpeller(const Speller &speller);
    Speller speller() const;

    // Starts checking the text from its beginning.
    void setText(const QString &text);
    QString text() const;
    // Whether a check is under way (also while it waits after a report).
    bool isChecking() const;

    // Reads the speller's settings again from the global configuration.
    void restore();

public Q_SLOTS:
    // Goes on after a reported misspelling; does nothing otherwise.
    void continueChecking();
    // Ends the check; no signal follows.
    void stop();

Q_SIGNALS:
    // start is the word's index (UTF-16) in the text.
    void misspelling(const QString &word, int start);
    void done();

private:
    void checkChunk();

    std::unique_ptr<BackgroundCheckerPrivate> d;
};

}

#endif
