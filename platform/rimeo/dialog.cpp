/*
 * Drives a BackgroundChecker and turns its reports into questions to the user. setBuffer() hands
 * the text to the checker; a misspelling fills the form and the check rests until a button handler
 * answers, and the end of the text leads to done(). A position of -1 means that no word is open,
 * and the handlers that answer for a word then return at once. Receivers may call setBuffer() from
 * within a signal, so replaceWith(), slotDone() and cancelCheck() compare generation numbers
 * around an emit.
 */
#include "dialog.h"

#include "backgroundchecker.h"
#include "speller.h"

#include <vmessagebox.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace Rimeo
{

class DialogPrivate
{
public:
    BackgroundChecker *checker = nullptr;
    QString buffer;
    QString word;
    int position = -1;
    QStringList suggestions;
    bool completionMessage = true;
    bool continueAfterReplacement = true;
    bool cancelled = false;
    // Milliseconds before the progress note appears; while negative, setBuffer() does not start
    // the timer.
    int progressDelay = -1;
    // Set whenever a new text arrives, so that a done() handler that hands
    // over the next piece keeps the dialog open.
    int generation = 0;
    QTimer progressTimer;

    QLabel *wordLabel = nullptr;
    QLabel *progressLabel = nullptr;
    QLineEdit *replacement = nullptr;
    QListWidget *suggestionList = nullptr;
    QComboBox *languages = nullptr;
};

Dialog::Dialog(BackgroundChecker *checker, QWidget *parent)
    : QDialog(parent)
    , d(new DialogPrivate)
{
    d->checker = checker;
    setModal(false);
    setWindowTitle(tr("Spell Check"));

    d->wordLabel = new QLabel(this);
    d->progressLabel = new QLabel(tr("Checking..."), this);
    d->progressLabel->hide();
    d->replacement = new QLineEdit(this);
    d->suggestionList = new QListWidget(this);
    d->languages = new QComboBox(this);
    d->languages->addItems(Speller::availableLanguages());
    d->languages->setCurrentText(checker->speller().language());

    auto *form = new QFormLayout;
    form->addRow(tr("Unknown word:"), d->wordLabel);
    form->addRow(tr("Replace with:"), d->replacement);
    form->addRow(tr("Suggestions:"), d->suggestionList);
    form->addRow(tr("Language:"), d->languages);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *replaceButton = buttons->addButton(tr("&Replace"), QDialogButtonBox::ActionRole);
    QPushButton *ignoreButton = buttons->addButton(tr("&Ignore"), QDialogButtonBox::ActionRole);
    QPushButton *addButton = buttons->addButton(tr("&Add to Dictionary"), QDialogButtonBox::ActionRole);
    QPushButton *cancelButton = buttons->addButton(QDialogButtonBox::Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(d->progressLabel);
    layout->addWidget(buttons);

    connect(replaceButton, &QPushButton::clicked, this, [this] { replaceWith(d->replacement->text()); });
    connect(ignoreButton, &QPushButton::clicked, this, &Dialog::ignore);
    connect(addButton, &QPushButton::clicked, this, &Dialog::addToDictionary);
    connect(cancelButton, &QPushButton::clicked, this, &Dialog::cancelCheck);
    connect(d->suggestionList, &QListWidget::currentTextChanged, d->replacement, &QLineEdit::setText);
    // activated fires for user choices only, so setting the combo box from code does not restart
    // the check.
    connect(d->languages, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { changeLanguage(d->languages->itemText(index)); });

    d->progressTimer.setSingleShot(true);
    connect(&d->progressTimer, &QTimer::timeout, this, &Dialog::showProgress);
    connect(checker, &BackgroundChecker::misspelling, this, &Dialog::slotMisspelling);
    connect(checker, &BackgroundChecker::done, this, &Dialog::slotDone);
}

Dialog::~Dialog() = default;

void Dialog::showProgressDialog(int ms)
{
    d->progressDelay = ms;
}

void Dialog::showSpellCheckCompletionMessage(bool show)
{
    d->completionMessage = show;
}

void Dialog::setSpellCheckContinuedAfterReplacement(bool continueAfter)
{
    d->continueAfterReplacement = continueAfter;
}

// Only schedules the check: the checker works from its timer, so no report or done() arrives
// before this returns, even for an empty text. The dialog is not shown here; that is left to the
// caller.
void Dialog::setBuffer(const QString &text)
{
    ++d->generation;
    d->buffer = text;
    d->word.clear();
    d->position = -1;
    d->suggestions.clear();
    d->cancelled = false;
    if (d->progressDelay >= 0)
        d->progressTimer.start(d->progressDelay);
    d->checker->setText(text);
}

QString Dialog::buffer() const
{
    return d->buffer;
}

QString Dialog::currentWord() const
{
    return d->word;
}

int Dialog::currentPosition() const
{
    return d->position;
}

QStringList Dialog::suggestions() const
{
    return d->suggestions;
}

QString Dialog::language() const
{
    return d->checker->speller().language();
}

void Dialog::replaceWith(const QString &newWord)
{
    if (d->position < 0)
        return;
    const QString oldWord = d->word;
    const int position = d->position;
    d->buffer.replace(position, oldWord.length(), newWord);
    // The word is closed before the signal, so a second call from a receiver finds no open word
    // and returns.
    d->word.clear();
    d->position = -1;
    // If a receiver calls setBuffer(), the number goes from, say, 3 to 4, and the checker, already
    // started on the new text, is left alone.
    const int generation = d->generation;
    emit replace(oldWord, position, newWord);
    // The receiver may have handed over a new text already.
    if (generation == d->generation && d->continueAfterReplacement)
        d->checker->continueChecking();
}

void Dialog::ignore()
{
    if (d->position < 0)
        return;
    // The speller is a copy, but the word goes into the dictionary object shared by the whole
    // process, so the checker's own speller accepts it from here on.
    Speller speller = d->checker->speller();
    speller.addToSession(d->word);
    d->word.clear();
    d->position = -1;
    d->checker->continueChecking();
}

// Works like ignore(), except that the word goes to Enchant's personal word list, which outlasts
// the process.
void Dialog::addToDictionary()
{
    if (d->position < 0)
        return;
    Speller speller = d->checker->speller();
    speller.addToPersonal(d->word);
    d->word.clear();
    d->position = -1;
    d->checker->continueChecking();
}

// The language is tried out on a copy: if it has no dictionary, the checker keeps its present
// speller and the check is not disturbed.
void Dialog::changeLanguage(const QString &language)
{
    Speller speller = d->checker->speller();
    if (!speller.setLanguage(language))
        return;
    d->checker->setSpeller(speller);
    emit languageChanged(language);
    // The words found so far may be right in the new language.
    setBuffer(d->buffer);
}

void Dialog::cancelCheck()
{
    d->cancelled = true;
    // A stopped checker emits no done(), so this method sends the dialog's own done() below, with
    // the buffer as changed so far.
    d->checker->stop();
    d->progressTimer.stop();
    emit cancel();
    const int generation = d->generation;
    emit done(d->buffer);
    if (generation == d->generation)
        hide();
}

void Dialog::slotMisspelling(const QString &word, int start)
{
    // The note covers only the wait for the first report; going on after an answer does not start
    // the timer again, only setBuffer() does.
    d->progressTimer.stop();
    d->progressLabel->hide();
    d->word = word;
    d->position = start;
    d->suggestions = d->checker->speller().suggest(word);
    d->wordLabel->setText(word);
    d->suggestionList->clear();
    d->suggestionList->addItems(d->suggestions);
    // Must come after clear(), which can empty the field through the currentTextChanged
    // connection. Without suggestions the field offers the word itself.
    d->replacement->setText(d->suggestions.value(0, word));
    emit misspelling(word, start);
}

void Dialog::slotDone()
{
    d->progressTimer.stop();
    d->progressLabel->hide();
    const int generation = d->generation;
    emit done(d->buffer);
    if (generation != d->generation)
        return; // the next piece is being checked
    // Hidden before the message box opens, which therefore gets the dialog's parent as its own.
    hide();
    if (d->completionMessage && !d->cancelled)
        VMessageBox::information(parentWidget(), tr("Spell check complete."), tr("Spell Check"));
}

void Dialog::showProgress()
{
    d->progressLabel->show();
}

}
