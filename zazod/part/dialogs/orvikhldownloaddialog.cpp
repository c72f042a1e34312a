/*
 * Requests an update list as soon as the dialog is constructed, shows it as rows and installs the
 * rows left selected. Data arrives in pieces through listDataReceived, which collects them until
 * an empty piece marks the end; addRows then parses the whole and compares it with the
 * highlighting registry. The timer, the data and the job's result can each end the wait, so they
 * share listDone and listFailed, and m_failed keeps the error to one message. Installing downloads
 * the files, rescans the definitions and writes the versions found back into the rows.
 */
#include "orvikhldownloaddialog.h"

#include "orvikdebugareas.h"
#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "orviksyntaxdocument.h"
#include "vxmlreader.h"

#include <conduit/netaccess.h>
#include <conduit/transferjob.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vglobal.h>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vstandarddirs.h>

#include <QDir>
#include <QDomDocument>
#include <QHash>
#include <QItemSelection>
#include <QSet>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

// The definition server's list names a few hundred definitions.
constexpr qint64 listMaximumSize = qint64(16) * 1024 * 1024;

}

namespace
{
// Used when the configuration names no server. The list's file name is appended directly, so the
// trailing slash is needed.
const char s_defaultServer[] = "https://files.vexa.org/zazod/syntax/";

// Only a plain ".xml" file name at an http or https address may be written
// into the syntax folder: the list comes from the network.
QString definitionFileName(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    // The last segment as it stands in the address, decoded on its own: an
    // encoded "/" stays part of the name and so refuses it.
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    // For the path "/syntax/a%2Fb.xml" the last segment is "a%2Fb.xml", which decodes to "a/b.xml"
    // and is refused below. Decoding the whole path first would leave "b.xml" and let it pass.
    const QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf('/') + 1));
    // An address ending in "/" gives an empty name. The suffix test is case-sensitive, so
    // "ada.XML" is refused too. The null string returned makes slotUser1 skip the row.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)) || !name.endsWith(QLatin1String(".xml")))
        return QString();
    return name;
}
}

ZazodHlDownloadDialog::ZazodHlDownloadDialog(QWidget *parent, const char *name, bool modal)
    : VDialog(parent)
{
    setObjectName(QLatin1String(name));
    setModal(modal);
    setCaption(i18n("Highlight Download"));
    setButtons(ButtonCodes(User1 | Close));
    setButtonText(User1, i18n("&Install"));
    setButtonIcon(User1, VIcon(QStringLiteral("dialog-ok")));
    setDefaultButton(User1);

    QWidget *main = new QWidget(this);
    QVBoxLayout *layout = new QVBoxLayout(main);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(i18n("Select the syntax highlighting files you want to update:"), main));
    m_list = new QTreeWidget(main);
    // Rows also carry the download address as column 4. With four columns shown, numbered 0 to 3,
    // it stays out of sight.
    m_list->setColumnCount(4);
    m_list->setHeaderLabels(QStringList{QString(), i18n("Name"), i18n("Installed"), i18n("Latest")});
    // In this mode a click toggles one row and leaves the others as they are, so the preselection
    // survives changes by hand.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setAllColumnsShowFocus(true);
    m_list->setRootIsDecorated(false);
    m_list->header()->setMinimumSectionSize(22);
    m_list->setColumnWidth(0, 22);
    layout->addWidget(m_list);
    // Busy until the list is in or given up.
    m_busy = new QProgressBar(main);
    m_busy->setObjectName(QStringLiteral("busy"));
    m_busy->setRange(0, 0);
    m_busy->setFormat(i18n("Loading the list from the server..."));
    m_busy->setTextVisible(true);
    layout->addWidget(m_busy);
    layout->addWidget(new QLabel(i18n("<b>Note:</b> New versions are selected automatically."), main));
    setMainWidget(main);

    const VUrl address(serverAddress() + QStringLiteral("update-") + ZazodGlobal::zazodPartVersion()
                       + QStringLiteral(".xml"));
    Conduit::TransferJob *job = Conduit::get(address, Conduit::NoReload, Conduit::DefaultFlags);
    // Kept in a QPointer, which becomes null when the job object is deleted, so listTimedOut
    // cannot reach a job that is gone.
    m_listJob = job;
    // A server that accepts and never answers would leave the dialog empty
    // and busy for good.
    m_listTimer = new QTimer(this);
    m_listTimer->setSingleShot(true);
    connect(m_listTimer, &QTimer::timeout, this, &ZazodHlDownloadDialog::listTimedOut);
    m_listTimer->start(listTimeoutMs);
    connect(job, QOverload<Conduit::Job *, const QByteArray &>::of(&Conduit::TransferJob::data), this,
            &ZazodHlDownloadDialog::listDataReceived);
    connect(job, &VJob::result, this, &ZazodHlDownloadDialog::listResult);
    resize(450, 400);
    connect(this, &VDialog::user1Clicked, this, &ZazodHlDownloadDialog::slotUser1);
}

ZazodHlDownloadDialog::~ZazodHlDownloadDialog() { }

QString ZazodHlDownloadDialog::serverAddress()
{
    const VConfigGroup group(ZazodHlManager::self()->config(), QStringLiteral("Endpoints"));
    return group.readEntry("Syntax Definitions", QString::fromLatin1(s_defaultServer));
}

QTreeWidget *ZazodHlDownloadDialog::listView() const
{
    return m_list;
}

unsigned ZazodHlDownloadDialog::parseVersion(const QString &version)
{
    // "1.10" gives 65536 + 2560 = 68096 and "1.9" gives 65536 + 2304 = 67840, so 1.10 counts as
    // newer, which a comparison of the strings would get wrong. The order holds while the second
    // and third parts stay below 256.
    const QStringList parts = version.split(QLatin1Char('.'));
    unsigned numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        numbers[i] = parts.at(i).toUInt();
    return (numbers[0] << 16) | (numbers[1] << 8) | numbers[2];
}

void ZazodHlDownloadDialog::listDone()
{
    m_listTimer->stop();
    m_busy->hide();
}

void ZazodHlDownloadDialog::listFailed(const QString &message)
{
    // The wait ends and installing is disabled on every call; only the message is limited to the
    // first one. A timeout followed by a job error thus shows just the timeout text.
    listDone();
    enableButton(User1, false);
    if (m_failed)
        return;
    m_failed = true;
    VMessageBox::error(this, message.isEmpty()
                                 ? i18n("The list of highlightings could not be found on / retrieved from the server")
                                 : message);
}

void ZazodHlDownloadDialog::listTimedOut()
{
    if (m_listJob)
        m_listJob->kill(VJob::Quietly);
    listFailed(i18n("The server %1 did not send the list of highlightings within %2 seconds.", serverAddress(),
                    listTimeoutMs / 1000));
}

void ZazodHlDownloadDialog::listDataReceived(Conduit::Job *job, const QByteArray &data)
{
    Conduit::TransferJob *transfer = qobject_cast<Conduit::TransferJob *>(job);
    // The body of an error page is not a list and must not get into m_listData. Installing is
    // disabled at its first piece, and the empty piece reports the failure.
    if (!transfer || transfer->isErrorPage()) {
        enableButton(User1, false);
        if (data.isEmpty())
            listFailed();
        return;
    }
    // The raw bytes: the XML reader decodes them by the list's own encoding.
    m_listData += data;
    vDebug(ZazodDebugArea::General).noquote() << QString::fromUtf8(m_listData);
    vDebug(ZazodDebugArea::General).noquote() << QStringLiteral("Data length: %1").arg(data.size());
    vDebug(ZazodDebugArea::General).noquote() << QStringLiteral("listData length: %1").arg(m_listData.size());
    // A non-empty piece may be followed by more, and a list cut short is not well-formed, so
    // parsing waits for the empty piece.
    if (!data.isEmpty())
        return;
    // The end came without any content, which is reported as a list not found rather than as one
    // that is malformed.
    if (m_listData.isEmpty()) {
        listFailed();
        return;
    }
    if (!addRows(m_listData)) {
        listFailed(i18n("The list of highlightings from the server could not be read: it is not well-formed."));
        return;
    }
    listDone();
}

// Success needs no work here, because the empty data piece ends the wait. An error may already
// have been reported by then; m_failed keeps the second call silent.
void ZazodHlDownloadDialog::listResult(VJob *job)
{
    // A refused connection or an error status ends the job without any data.
    if (job->error())
        listFailed();
}

// Parsing comes before any change to the tree, so a failure leaves the rows as they were. The
// caller passes the complete list, as every call appends its rows.
bool ZazodHlDownloadDialog::addRows(const QByteArray &list)
{
    QDomDocument doc;
    if (!VXmlReader(listMaximumSize).read(&doc, list))
        return false;
    QDomNode node = doc.documentElement().firstChild();
    if (node.isNull())
        vDebug(ZazodDebugArea::General) << "There is no usable childnode";

    // The installed version of each name, the first highlighting of a name
    // counting.
    ZazodHlManager *hlManager = ZazodHlManager::self();
    QHash<QString, QString> installed;
    for (int i = 0; i < hlManager->highlights(); ++i) {
        const ZazodHighlighting *hl = hlManager->getHl(i);
        if (!installed.contains(hl->name()))
            installed.insert(hl->name(), hl->version());
    }

    const VIcon download(QStringLiteral("download"));
    QList<QTreeWidgetItem *> rows;
    QSet<QTreeWidgetItem *> preselected;
    for (; !node.isNull(); node = node.nextSibling()) {
        // Comments and text between the definitions are nodes as well; toElement() turns them into
        // null elements, which are skipped.
        const QDomElement element = node.toElement();
        if (element.isNull())
            continue;
        const QString name = element.attribute(QStringLiteral("name"));
        const QString version = element.attribute(QStringLiteral("version"));
        const auto found = installed.constFind(name);
        // The row has no owner until addTopLevelItems hands it to the tree.
        QTreeWidgetItem *row = new QTreeWidgetItem;
        row->setText(0, QString());
        row->setText(1, name);
        row->setText(2,
                     QStringLiteral("    ") + (found != installed.constEnd() ? found.value() : QStringLiteral("--")));
        row->setText(3, version);
        row->setText(4, element.attribute(QStringLiteral("url")));
        // A definition is offered when its name is not installed or its installed version is
        // lower: 1.9 against 1.10 is preselected, equal versions are not.
        if (found == installed.constEnd() || parseVersion(found.value()) < parseVersion(version)) {
            row->setIcon(0, download);
            // Remembered by pointer, because sorting changes the row numbers but not the items.
            preselected.insert(row);
        }
        rows << row;
    }
    // All rows at once and one selection of runs of rows: row by row, the
    // view and its selection grow with every row.
    m_list->addTopLevelItems(rows);
    m_list->resizeColumnToContents(1);
    // Sorting has to come before the ranges are built, as these consist of row numbers.
    m_list->sortItems(1, Qt::AscendingOrder);
    QItemSelection selection;
    const int count = m_list->topLevelItemCount();
    for (int i = 0; i < count;) {
        if (!preselected.contains(m_list->topLevelItem(i))) {
            ++i;
            continue;
        }
        // Extends the run as far as preselected rows follow one another. With rows 0, 1 and 3
        // preselected, the first range is 0 to 1, row 2 is passed over and the second range is 3
        // to 3.
        int last = i;
        while (last + 1 < count && preselected.contains(m_list->topLevelItem(last + 1)))
            ++last;
        selection.select(m_list->model()->index(i, 0), m_list->model()->index(last, m_list->columnCount() - 1));
        i = last + 1;
    }
    m_list->selectionModel()->select(selection, QItemSelectionModel::Select);
    return true;
}

void ZazodHlDownloadDialog::slotUser1()
{
    const QString destination = VGlobal::dirs()->saveLocation("data", QStringLiteral("revuvidur/syntax/"), true);
    // This is a copy of the selection, covering both preselected rows and those picked by hand.
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    // Maps the cleaned path of each downloaded file to its row, for the lookup after the rescan.
    // If two rows lead to the same file name, the later one takes the entry.
    QHash<QString, QTreeWidgetItem *> installedRows;
    // Failures are collected and shown together at the end, so one bad address or download does
    // not stop the remaining rows.
    QStringList failures;
    for (QTreeWidgetItem *row : selected) {
        const QUrl address(row->text(4));
        const QString fileName = definitionFileName(address);
        if (fileName.isEmpty()) {
            vDebug(ZazodDebugArea::General) << "Skipping a syntax definition at an unusable address:" << row->text(4);
            failures << i18n("%1: the address %2 is no .xml file on a web server", row->text(1), row->text(4));
            continue;
        }
        QString target = destination + fileName;
        if (Conduit::NetAccess::download(VUrl(address), target, this))
            installedRows.insert(QDir::cleanPath(target), row);
        else
            failures << i18n("%1: %2", row->text(1), Conduit::NetAccess::lastErrorString());
    }
    // Rescans every syntax folder and rewrites the cached list of definitions.
    ZazodSyntaxDocument rescan(ZazodHlManager::self()->config(), true);

    // The version each file really holds now, as the rescan read it.
    for (const ZazodSyntaxModeListItem *item : rescan.definitionList()) {
        // Both sides go through cleanPath so that different spellings of one path match.
        // Definitions that were not downloaded just now yield null and are passed over.
        QTreeWidgetItem *row = installedRows.value(QDir::cleanPath(item->identifier));
        if (row)
            row->setText(2, QStringLiteral("    ") + item->version);
    }
    if (!failures.isEmpty())
        VMessageBox::error(this, i18n("These syntax definitions could not be installed:") + QLatin1Char('\n')
                                     + failures.join(QLatin1Char('\n')));
}
