/*
 * Offers the applications registered for a file type in a list, with a command line below it as
 * the alternative. The constructor finds the type and fills the list once; service() works out the
 * choice from the widgets whenever it is called, and a typed command wins over the selected row.
 */
#include "vopenwithdialog.h"

#include "vicon.h"
#include "vlineedit.h"
#include "vmimetypetrader.h"

#include <QLabel>
#include <QListWidget>
#include <QMimeDatabase>
#include <QVBoxLayout>

VOpenWithDialog::VOpenWithDialog(const QList<VUrl> &urls, QWidget *parent)
    : VDialog(parent)
    , m_urls(urls)
{
    setCaption(tr("Open With"));
    setButtons(Ok | Cancel);

    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString what = urls.size() == 1 ? urls.first().fileName() : tr("%n files", nullptr, urls.size());
    layout->addWidget(new QLabel(tr("Choose the application to open %1 with:").arg(what), page));

    m_list = new QListWidget(page);
    layout->addWidget(m_list, 1);
    if (!urls.isEmpty()) {
        // Only the first URL decides the type, even when several files are to be opened.
        const QMimeDatabase database;
        const QString type = urls.first().isLocalFile() ? database.mimeTypeForFile(urls.first().toLocalFile()).name()
                                                        : database.mimeTypeForUrl(urls.first()).name();
        m_offers = VMimeTypeTrader::self()->query(type);
    }
    // Rows are added in the order of the offers, so a row number is also an index into m_offers.
    for (const VService::Ptr &offer : qAsConst(m_offers)) {
        new QListWidgetItem(VIcon(offer->icon()), offer->name(), m_list);
    }

    m_command = new VLineEdit(page);
    m_command->setClickMessage(tr("Or type a command"));
    layout->addWidget(m_command);
    setMainWidget(page);

    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

VOpenWithDialog::~VOpenWithDialog() = default;

VService::Ptr VOpenWithDialog::service() const
{
    const QString command = m_command->text().trimmed();
    if (!command.isEmpty()) {
        // For "/usr/bin/foo -x" the program is "/usr/bin/foo" and the name passed on is "foo",
        // along with the whole command.
        const QString program = command.section(QLatin1Char(' '), 0, 0);
        return VService::application(program.section(QLatin1Char('/'), -1), command);
    }
    const int row = m_list->currentRow();
    // With nothing selected the row is -1, which gives a null pointer.
    return row >= 0 && row < m_offers.size() ? m_offers.at(row) : VService::Ptr();
}
