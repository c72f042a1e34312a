#ifndef RIMEO_DIALOG_H
#define RIMEO_DIALOG_H

// The non-modal spelling dialog: shows each misspelled word that its
// background checker finds in a text, with suggestions, and lets the user
// replace, ignore or add it, change the language or cancel. Owned by its
// parent widget; the checker is not owned.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Rimeo
{

class BackgroundChecker;
class DialogPrivate;

class Dialog : public QDialog
{
    Q_OBJECT

public:
    Dialog(BackgroundChecker *checker, QWidget *parent = nullptr);
    ~Dialog() override;

    // A progress note appears when a check takes longer than ms.
    void showProgressDialog(int ms = 500);
    // Whether a message says so when the whole text has been checked.
    void showSpellCheckCompletionMessage(bool show = true);
    // Whether checking goes on by itself after a replacement; without it the
    // caller hands over a fresh text.
    void setSpellCheckContinuedAfterReplacement(bool continueAfter);

    // Checks this text from its beginning.
    void setBuffer(const QString &text);
    QString buffer() const;

    // The misspelled word shown, its position in the text and the
    // suggestions offered for it.
    QString currentWord() const;
    int currentPosition() const;
    QStringList suggestions() const;
    QString language() const;

public Q_SLOTS:
    // What the buttons do.
    void replaceWith(const QString &newWord);
    void ignore();
    void addToDictionary();
    void changeLanguage(const QString &language);
    void cancelCheck();

Q_SIGNALS:
    // The checker got to the end of the text (or the check was cancelled).
    void done(const QString &buffer);
    void replace(const QString &oldWord, int position, const QString &newWord);
    void misspelling(const QString &word, int position);
    void cancel();
    void languageChanged(const QString &language);

private:
    void slotMisspelling(const QString &word, int start);
    void slotDone();
    void showProgress();

    std::unique_ptr<DialogPrivate> d;
};

}

#endif
