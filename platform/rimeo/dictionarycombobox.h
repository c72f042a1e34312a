#ifndef RIMEO_DICTIONARYCOMBOBOX_H
#define RIMEO_DICTIONARYCOMBOBOX_H

// A combo box of the installed spelling dictionaries: each entry shows the
// dictionary's language by name and carries its code ("en_US").

#include <QComboBox>

namespace Rimeo
{

class DictionaryComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DictionaryComboBox(QWidget *parent = nullptr);
    ~DictionaryComboBox() override;

    // The code and the shown name of the current entry; empty without one.
    QString currentDictionary() const;
    QString currentDictionaryName() const;

    // Makes the entry of the dictionary current, without signals; false when
    // no entry has that code.
    bool setCurrentByDictionary(const QString &dictionary);
    bool setCurrentByDictionaryName(const QString &name);

    // Lists the installed dictionaries again.
    void reloadCombo();

    // The shown name of a dictionary code: its language and country.
    static QString dictionaryName(const QString &dictionary);

Q_SIGNALS:
    // The user chose another entry.
    void dictionaryChanged(const QString &dictionary);
    void dictionaryNameChanged(const QString &name);

private:
    void slotActivated(int index);
};

}

#endif
