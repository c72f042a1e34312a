/*
 * Lists the back-ends in the order given and returns the position of the chosen one, so the caller
 * can use it as an index into its own list.
 */
#include "chooseenginedialog_p.h"

#include "ui_chooseenginewidget.h"
#include "vlocalizedstring.h"

#include <QComboBox>
#include <QLabel>

ChooseEngineDialog::ChooseEngineDialog(const QStringList &generators, const VMimeType::Ptr &mime, QWidget *parent)
    : VDialog(parent)
    , m_widget(new Ui_ChooseEngineWidget)
{
    setCaption(i18n("Backend Selection"));
    setButtons(Ok | Cancel);
    setDefaultButton(Ok);
    QWidget *main = new QWidget(this);
    setMainWidget(main);
    m_widget->setupUi(main);

    m_widget->engineList->addItems(generators);

    m_widget->description->setText(i18n("<qt>More than one backend found for the MIME type:<br />"
                                        "<b>%1</b> (%2).<br /><br />"
                                        "Please select which one to use:</qt>",
                                        mime->comment(), mime->name()));
}

ChooseEngineDialog::~ChooseEngineDialog()
{
    // The form object is deleted by hand; the widgets it set up belong to the dialog.
    delete m_widget;
}

int ChooseEngineDialog::selectedGenerator() const
{
    // QComboBox answers -1 when it has no entries.
    return m_widget->engineList->currentIndex();
}
