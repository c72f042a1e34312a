/*
 * Shows the file and name to be shared in a single label. Both setters store their value and then
 * rebuild the whole text through updateText().
 */
#include "uploaddialog.h"

#include <vlocalizedstring.h>

#include <QLabel>
#include <QVBoxLayout>

namespace Gleaner3
{
UploadDialog::UploadDialog(const QString &configFile, QWidget *parent)
    : VDialog(parent)
    , m_configFile(configFile)
{
    setCaption(i18n("Share Hot New Stuff"));
    setButtons(VDialog::Close);
    QWidget *main = mainWidget();
    auto *layout = new QVBoxLayout(main);
    m_label = new QLabel(main);
    // The name is free text: as plain text, "<b>" in it is shown literally and not read as
    // formatting.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    // Must follow the creation of m_label, which updateText() writes to.
    updateText();
}

UploadDialog::~UploadDialog() = default;

void UploadDialog::setUploadFile(const VUrl &file)
{
    m_file = file;
    updateText();
}

void UploadDialog::setUploadName(const QString &name)
{
    m_name = name;
    updateText();
}

void UploadDialog::updateText()
{
    m_label->setText(
        i18n("No content server is configured. The file to share, \"%1\", lies at %2.", m_name, m_file.toLocalFile()));
}
}
