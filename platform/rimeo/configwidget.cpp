/*
 * Builds a form from the stored spelling settings, lets callers read or change the shown values,
 * and writes them back on request. Edits live only in the two input widgets until save(), so the
 * configuration keeps its old values until then. The default language is read through Speller,
 * which applies its own fallback, while the checker flag is read from the group directly. Without
 * a configuration the form still works, starting with en_US and an unchecked box, and save() does
 * nothing.
 */
#include "configwidget.h"

#include "speller.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Rimeo
{

namespace
{
// Speller::defaultLanguage() spells out the same group and language key itself, so a change here
// must be made there too.
const QString kGroup = QStringLiteral("Spelling");
const QString kLanguageKey = QStringLiteral("defaultLanguage");
const QString kCheckerKey = QStringLiteral("checkerEnabledByDefault");
const QString kFallbackLanguage = QStringLiteral("en_US");
}

class ConfigWidgetPrivate
{
public:
    VConfig *config = nullptr;
    QComboBox *language = nullptr;
    QCheckBox *checker = nullptr;
};

ConfigWidget::ConfigWidget(VConfig *config, QWidget *parent)
    : QWidget(parent)
    , d(new ConfigWidgetPrivate)
{
    d->config = config;

    QVBoxLayout *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    d->checker = new QCheckBox(tr("Enable &automatic spell checking by default"), this);
    d->checker->setObjectName(QStringLiteral("m_bgSpellCheck"));
    top->addWidget(d->checker);

    QFormLayout *form = new QFormLayout;
    d->language = new QComboBox(this);
    d->language->setObjectName(QStringLiteral("m_langCombo"));
    d->language->addItems(Speller::availableLanguages());
    QLabel *label = new QLabel(tr("Default &language:"), this);
    label->setBuddy(d->language);
    form->addRow(label, d->language);
    top->addLayout(form);

    QString language = kFallbackLanguage;
    bool checker = false;
    if (config) {
        language = Speller::defaultLanguage(config);
        checker = VConfigGroup(config, kGroup).readEntry(kCheckerKey, false);
    }
    // Filled in before the connections below, so that showing the stored values does not count as
    // an edit and emit configChanged().
    setLanguage(language);
    setBackgroundCheckingEnabled(checker);

    connect(d->checker, &QCheckBox::toggled, this, &ConfigWidget::configChanged);
    connect(d->language, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ConfigWidget::configChanged);
}

ConfigWidget::~ConfigWidget() = default;

QString ConfigWidget::language() const
{
    return d->language->currentText();
}

// The match covers the whole text, case included. For an empty language that the list lacks, the
// index stays -1, which clears the selection and makes language() return an empty string.
void ConfigWidget::setLanguage(const QString &language)
{
    int index = d->language->findText(language);
    // A language without an installed dictionary is still kept, so that
    // saving does not quietly replace the user's choice.
    if (index < 0 && !language.isEmpty()) {
        d->language->addItem(language);
        index = d->language->count() - 1;
    }
    d->language->setCurrentIndex(index);
}

bool ConfigWidget::backgroundCheckingEnabled() const
{
    return d->checker->isChecked();
}

void ConfigWidget::setBackgroundCheckingEnabled(bool enabled)
{
    d->checker->setChecked(enabled);
}

void ConfigWidget::save()
{
    if (!d->config)
        return;
    VConfigGroup group(d->config, kGroup);
    group.writeEntry(kLanguageKey, language());
    group.writeEntry(kCheckerKey, backgroundCheckingEnabled());
    d->config->sync();
}

}
