/*
 * Answers spelling questions through Enchant, using one process-wide table of dictionaries that is
 * filled on demand. Each query looks its dictionary up by the speller's language, so spellers of
 * one language share their session words. Without a dictionary, words count as correct,
 * suggestions are empty and additions return false. An empty language means the configured
 * default, which restore() reads again.
 */
#include "speller.h"

#include <vconfiggroup.h>
#include <vdebug.h>
#include <vglobal.h>

#include <QHash>
#include <QMutex>

#include <enchant.h>

namespace
{
// One broker and one dictionary object per language for the whole process:
// words accepted for the session live in the dictionary object, so it must
// outlast the speller that added them. Never freed, so that nothing runs
// against a freed broker while the process ends.
struct Dictionaries {
    QMutex mutex;
    EnchantBroker *broker = nullptr;
    QHash<QString, EnchantDict *> dicts; // null: no such dictionary
};

Dictionaries &dictionaries()
{
    static Dictionaries *d = new Dictionaries;
    return *d;
}

EnchantDict *dictionaryFor(const QString &language)
{
    if (language.isEmpty())
        return nullptr;
    Dictionaries &d = dictionaries();
    QMutexLocker lock(&d.mutex);
    if (!d.broker)
        d.broker = enchant_broker_init();
    if (!d.broker)
        return nullptr;
    // A stored null is an answer too: a language once found missing is not looked for again while
    // the process runs. A failed broker start, by contrast, is retried at the next call.
    auto it = d.dicts.constFind(language);
    if (it != d.dicts.constEnd())
        return it.value();
    const QByteArray tag = language.toUtf8();
    EnchantDict *dict = nullptr;
    if (enchant_broker_dict_exists(d.broker, tag.constData()))
        dict = enchant_broker_request_dict(d.broker, tag.constData());
    d.dicts.insert(language, dict);
    return dict;
}
}

namespace Rimeo
{

Speller::Speller(const QString &language)
{
    setLanguage(language);
}

Speller::Speller(const Speller &other) = default;
Speller &Speller::operator=(const Speller &other) = default;
Speller::~Speller() = default;

QString Speller::language() const
{
    return m_language;
}

// The language is stored even when it has no dictionary, so language() then returns the requested
// code while isValid() is false. A caller that wants to keep a working speller tries the change on
// a copy, as Dialog::changeLanguage() does.
bool Speller::setLanguage(const QString &language)
{
    m_followsDefault = language.isEmpty();
    m_language = m_followsDefault ? defaultLanguage() : language;
    m_valid = dictionaryFor(m_language) != nullptr;
    if (!m_valid)
        vWarning() << "no spelling dictionary for the language" << m_language;
    return m_valid;
}

bool Speller::isValid() const
{
    return m_valid;
}

bool Speller::isCorrect(const QString &word) const
{
    EnchantDict *dict = dictionaryFor(m_language);
    if (!dict || word.isEmpty())
        return true;
    // Enchant takes the length in UTF-8 bytes, not in characters: "für" has 3 characters but 4
    // bytes. It returns 0 for a known word; other results count as misspelled.
    const QByteArray utf8 = word.toUtf8();
    return enchant_dict_check(dict, utf8.constData(), utf8.size()) == 0;
}

QStringList Speller::suggest(const QString &word) const
{
    QStringList result;
    EnchantDict *dict = dictionaryFor(m_language);
    if (!dict || word.isEmpty())
        return result;
    const QByteArray utf8 = word.toUtf8();
    size_t count = 0;
    char **list = enchant_dict_suggest(dict, utf8.constData(), utf8.size(), &count);
    for (size_t i = 0; i < count; ++i)
        result.append(QString::fromUtf8(list[i]));
    // fromUtf8() has copied the strings, so the list can go back to Enchant, which allocated it.
    if (list)
        enchant_dict_free_string_list(dict, list);
    return result;
}

bool Speller::addToSession(const QString &word)
{
    EnchantDict *dict = dictionaryFor(m_language);
    if (!dict || word.isEmpty())
        return false;
    const QByteArray utf8 = word.toUtf8();
    enchant_dict_add_to_session(dict, utf8.constData(), utf8.size());
    return true;
}

bool Speller::addToPersonal(const QString &word)
{
    EnchantDict *dict = dictionaryFor(m_language);
    if (!dict || word.isEmpty())
        return false;
    const QByteArray utf8 = word.toUtf8();
    enchant_dict_add(dict, utf8.constData(), utf8.size());
    return true;
}

QStringList Speller::availableLanguages()
{
    QStringList languages;
    Dictionaries &d = dictionaries();
    {
        QMutexLocker lock(&d.mutex);
        if (!d.broker)
            d.broker = enchant_broker_init();
        if (!d.broker)
            return languages;
        // Enchant makes its callbacks before it returns, so the local list can be passed by
        // address. The lambda must capture nothing, or it would not convert to a C function
        // pointer.
        enchant_broker_list_dicts(
            d.broker,
            [](const char *tag, const char *, const char *, const char *, void *data) {
                static_cast<QStringList *>(data)->append(QString::fromUtf8(tag));
            },
            &languages);
    }
    // Several Enchant providers may offer the same tag.
    languages.removeDuplicates();
    languages.sort();
    return languages;
}

QString Speller::defaultLanguage()
{
    return defaultLanguage(VGlobal::config().data());
}

QString Speller::defaultLanguage(VConfig *config)
{
    const VConfigGroup group(config, QStringLiteral("Spelling"));
    const QString language = group.readEntry(QStringLiteral("defaultLanguage"), QString());
    return language.isEmpty() ? QStringLiteral("en_US") : language;
}

// A speller given an explicit language is left as it is; passing an empty string keeps the others
// following the default.
void Speller::restore()
{
    if (m_followsDefault)
        setLanguage(QString());
}

}
