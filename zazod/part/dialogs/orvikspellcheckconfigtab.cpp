#include "orvikspellcheckconfigtab.h"

#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikeditingconfigwidgets.h"

#include <QVBoxLayout>

ZazodSpellCheckConfigTab::ZazodSpellCheckConfigTab(QWidget *parent)
    : ZazodConfigPage(parent)
    , m_ui(new Ui_SpellCheckConfigWidget)
{
    QVBoxLayout *layout = new QVBoxLayout;
    QWidget *inner = new QWidget(this);
    m_ui->setupUi(inner);
    // The speller's own settings widget joins above the form with the
    // spell-checking framework.
    layout->addWidget(inner);
    setLayout(layout);
}

ZazodSpellCheckConfigTab::~ZazodSpellCheckConfigTab()
{
    delete m_ui;
}

void ZazodSpellCheckConfigTab::apply()
{
    if (!takeChanged())
        return;
    // Closing the batch lets every document take the speller settings.
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    document->configStart();
    document->configEnd();
    // Every document checks its whole text again, also those whose on-the-fly
    // checking is off.
    const QList<ZazodDocument *> documents = ZazodGlobal::self()->zazodDocuments();
    for (ZazodDocument *doc : documents)
        doc->refreshOnTheFlyCheck(Penna::Range::invalid());
}

void ZazodSpellCheckConfigTab::reload()
{
}
