/*
 * Fills a combo box with the languages Speller lists, storing the code as item data and a readable
 * name as text, and finds entries by either. User picks arrive through activated and go out as two
 * signals, code first; selections made from code emit neither.
 */
#include "dictionarycombobox.h"

#include "speller.h"

#include <QLocale>

namespace Rimeo
{

DictionaryComboBox::DictionaryComboBox(QWidget *parent)
    : QComboBox(parent)
{
    reloadCombo();
    connect(this, qOverload<int>(&QComboBox::activated), this, &DictionaryComboBox::slotActivated);
}

DictionaryComboBox::~DictionaryComboBox() = default;

QString DictionaryComboBox::dictionaryName(const QString &dictionary)
{
    const QLocale locale(dictionary);
    // An unknown code gives the C locale: show the code itself.
    if (locale.language() == QLocale::C || dictionary.isEmpty())
        return dictionary;
    QString name = QLocale::languageToString(locale.language());
    // QLocale supplies a country even for a bare language code, so it is shown only when the code
    // names one: "de" gives "German", "en_US" gives "English (United States)".
    if (dictionary.contains(QLatin1Char('_')) || dictionary.contains(QLatin1Char('-')))
        name += QStringLiteral(" (%1)").arg(QLocale::countryToString(locale.country()));
    return name;
}

// The earlier choice is not kept: after clear() the first entry added becomes current.
void DictionaryComboBox::reloadCombo()
{
    clear();
    for (const QString &dictionary : Speller::availableLanguages())
        addItem(dictionaryName(dictionary), dictionary);
}

QString DictionaryComboBox::currentDictionary() const
{
    return currentIndex() < 0 ? QString() : itemData(currentIndex()).toString();
}

QString DictionaryComboBox::currentDictionaryName() const
{
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

bool DictionaryComboBox::setCurrentByDictionary(const QString &dictionary)
{
    const int index = findData(dictionary);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

// Different codes can share a shown name; the first match wins.
bool DictionaryComboBox::setCurrentByDictionaryName(const QString &name)
{
    const int index = findText(name);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

// activated also fires when the user picks the entry that is already current, so receivers can get
// the same code again.
void DictionaryComboBox::slotActivated(int index)
{
    if (index < 0)
        return;
    emit dictionaryChanged(itemData(index).toString());
    emit dictionaryNameChanged(itemText(index));
}

}
