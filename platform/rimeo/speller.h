#ifndef RIMEO_SPELLER_H
#define RIMEO_SPELLER_H

// A spelling dictionary of one language: checks words, offers suggestions and
// keeps the words the user accepted, for the session or in the personal word
// list. A value owned by whoever made it; the dictionaries behind it are
// shared by the whole process.

#include <QString>
#include <QStringList>

class VConfig;

namespace Rimeo
{

class Speller
{
public:
    // An empty name stands for the configured default language ("en_US"
    // when none is configured).
    explicit Speller(const QString &language = QString());
    Speller(const Speller &other);
    Speller &operator=(const Speller &other);
    ~Speller();

    QString language() const;
    // Whether a dictionary for the language exists; without one every word
    // counts as correct and nothing is suggested. The empty name stands for
    // the configured default language, followed when the settings change.
    bool setLanguage(const QString &language);
    bool isValid() const;

    // Whether the word is spelled correctly (an empty word is).
    bool isCorrect(const QString &word) const;
    bool isMisspelled(const QString &word) const { return !isCorrect(word); }
    // Replacement candidates, in the dictionary's order.
    QStringList suggest(const QString &word) const;
    // Accepts the word while this process runs.
    bool addToSession(const QString &word);
    // Accepts the word for good: it goes to the user's personal word list.
    bool addToPersonal(const QString &word);

    // The languages with an installed dictionary, sorted.
    static QStringList availableLanguages();
    // The configured default language: key "defaultLanguage" of the group
    // "Spelling" of the global configuration (or of `config`), "en_US"
    // without one.
    static QString defaultLanguage();
    static QString defaultLanguage(VConfig *config);

    // Reads the settings again from the global configuration: the default
    // language, applied when this speller was made for it.
    void restore();

private:
    QString m_language;
    bool m_followsDefault = false;
    bool m_valid = false;
};

}

#endif
