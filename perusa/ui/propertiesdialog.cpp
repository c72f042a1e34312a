/*
 * Builds a tabbed dialog from the document's information tree, with a second tab for fonts when
 * the document can provide them. The constructor fills the properties at once, but font reading
 * waits until the fonts tab is first opened. From then on the document's signals feed the font
 * model and the progress bar until the end report hides the progress display. A font picked from
 * the list's context menu is wrapped as an embedded file, so that the ordinary saving code can
 * write it.
 */
#include "propertiesdialog.h"

#include "document.h"
#include "documentinfo.h"
#include "embeddedfile.h"
#include "fontslistmodel.h"
#include "guiutils.h"
#include "vglobalsettings.h"
#include "viconloader.h"
#include "vlocalizedstring.h"
#include "vmenu.h"
#include "vmimetype.h"
#include "vpagewidgetitem.h"
#include "vsqueezedtextlabel.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{

// A font of the document handed to the embedded-file saver, which asks for
// the target and reports failed writes.
class FontFile : public Perusa::EmbeddedFile
{
public:
    // Copies the font description but only borrows the document, which must therefore outlive this
    // object. The font's bytes are fetched from it when data() is called.
    FontFile(const Perusa::Document *document, const Perusa::FontInfo &font)
        : m_document(document)
        , m_font(font)
    {
    }

    QString name() const override { return m_font.name(); }
    QString description() const override { return QString(); }
    QByteArray data() const override { return m_document->fontData(m_font); }
    int size() const override { return -1; }
    QDateTime modificationDate() const override { return QDateTime(); }
    QDateTime creationDate() const override { return QDateTime(); }

private:
    const Perusa::Document *m_document;
    Perusa::FontInfo m_font;
};

VSqueezedTextLabel *valueLabel(const QString &text, QWidget *parent)
{
    auto *label = new VSqueezedTextLabel(text, parent);
    // Metadata comes from the document: shown as it is, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}

PropertiesDialog::PropertiesDialog(QWidget *parent, Perusa::Document *doc)
    : VPageDialog(parent)
    , m_document(doc)
{
    setFaceType(Tabbed);
    setCaption(i18n("Unknown File"));
    setButtons(Ok);

    auto *page = new QFrame();
    VPageWidgetItem *item = addPage(page, i18n("&Properties"));
    item->setIcon(VIcon(QStringLiteral("document-properties")));

    // Having no document and having a document without information end the same way: a single page
    // with a message, no fonts tab and no connection to pageChanged().
    const Perusa::DocumentInfo *info = doc ? doc->documentInfo() : nullptr;
    if (!info) {
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(i18n("No document opened."), page));
        return;
    }

    auto *layout = new QFormLayout(page);
    const QDomElement root = info->documentElement();
    const QString mimeName = info->get(QStringLiteral("mimeType"));
    // Takes the part after the last slash, so "application/pdf" gives "PDF Properties".
    setCaption(i18n("%1 Properties", mimeName.section(QLatin1Char('/'), -1).toUpper()));

    // The order of this list is the order of the rows: path, page size and document size first,
    // then the standard keys from Title to Keywords, then whatever else the document supplies, in
    // its own order. The key loop relies on the enum values from Title to Keywords being
    // consecutive.
    QStringList keys;
    keys << Perusa::DocumentInfo::getKeyString(Perusa::DocumentInfo::FilePath)
         << Perusa::DocumentInfo::getKeyString(Perusa::DocumentInfo::PagesSize)
         << Perusa::DocumentInfo::getKeyString(Perusa::DocumentInfo::DocumentSize);
    for (int key = Perusa::DocumentInfo::Title; key <= Perusa::DocumentInfo::Keywords; ++key)
        keys << Perusa::DocumentInfo::getKeyString(Perusa::DocumentInfo::Key(key));
    for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        if (element.attribute(QStringLiteral("title")).isEmpty()
            || element.attribute(QStringLiteral("value")).isEmpty())
            continue;
        // Keeps a standard key, or a tag that occurs twice, from getting a second row.
        if (!keys.contains(element.tagName()))
            keys << element.tagName();
    }

    const QFontMetrics metrics(font());
    int valueMaxWidth = 100;
    for (const QString &key : qAsConst(keys)) {
        const QDomNodeList elements = root.elementsByTagName(key);
        // A standard key is listed whether or not the document has it, so a count of 0 is normal
        // and gives no row. A tag found more than once gives none either.
        if (elements.count() != 1)
            continue;
        const QDomElement element = elements.item(0).toElement();
        const QString title = element.attribute(QStringLiteral("title"));
        const QString value = element.attribute(QStringLiteral("value"));
        // Standard keys entered the list without the check made in the loop above, so empty ones
        // are dropped here.
        if (title.isEmpty() || value.isEmpty())
            continue;

        auto *titleLabel = new QLabel(i18n("%1:", title), page);
        titleLabel->setTextFormat(Qt::PlainText);
        QWidget *valueWidget;
        if (key == QLatin1String("mimeType")) {
            valueWidget = new QWidget(page);
            auto *row = new QHBoxLayout(valueWidget);
            row->setContentsMargins(0, 0, 0, 0);
            QString text = value;
            // An unknown type yields null, and the row then shows the bare type name without icon
            // or description.
            const VMimeType::Ptr type = VMimeType::mimeType(value, VMimeType::ResolveAliases);
            if (type) {
                auto *icon = new QLabel(valueWidget);
                icon->setPixmap(VIconLoader::global()->loadIcon(type->iconName(), VIconLoader::Small));
                row->addWidget(icon);
                text = i18nc("mimetype information, example: \"PDF Document (application/pdf)\"", "%1 (%2)",
                             type->comment(), value);
            }
            row->addWidget(valueLabel(text, valueWidget), 1);
            valueMaxWidth = qMax(valueMaxWidth, metrics.horizontalAdvance(text));
        } else {
            valueWidget = valueLabel(value, page);
            valueMaxWidth = qMax(valueMaxWidth, metrics.horizontalAdvance(value));
        }
        layout->addRow(titleLabel, valueWidget);
    }

    // Starts from the widest value text, at least 100 pixels, and adds the layout's minimum width
    // and the margins.
    int width = layout->minimumSize().width() + valueMaxWidth + 2 * marginHint() + spacingHint() + 30;
    if (doc->canProvideFontInformation())
        width = qMax(width, addFontsPage() + marginHint() + spacingHint() + 31);
    // One very long value, such as a path, must not stretch the dialog across the desktop: on a
    // width of 1920 the limit is 1280.
    width = qMin(width, VGlobalSettings::desktopGeometry(this).width() * 2 / 3);
    resize(width, 1);

    // Connected last, so page changes signalled while the tabs are being added do not reach
    // pageChanged().
    connect(this, &VPageDialog::currentPageChanged, this, &PropertiesDialog::pageChanged);
}

// Closing the dialog may interrupt a scan, so the document is told to stop. The check covers a
// dialog built without a document.
PropertiesDialog::~PropertiesDialog()
{
    if (m_document)
        m_document->stopFontReading();
}

// Returns the width the tab would like, which the constructor uses to widen the dialog. The list
// stays empty and the progress widgets hidden until the scan starts.
int PropertiesDialog::addFontsPage()
{
    auto *page = new QFrame();
    m_fontPage = addPage(page, i18n("&Fonts"));
    m_fontPage->setIcon(VIcon(QStringLiteral("preferences-desktop-font")));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(marginHint(), marginHint(), marginHint(), marginHint());
    layout->setSpacing(spacingHint());

    auto *view = new QTreeView(page);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &PropertiesDialog::showFontsMenu);
    view->setRootIsDecorated(false);
    view->setAlternatingRowColors(true);
    view->setSortingEnabled(true);
    auto *proxy = new QSortFilterProxyModel(view);
    // Fonts arrive one by one during the scan; dynamic sorting puts each in its place as it is
    // added.
    proxy->setDynamicSortFilter(true);
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_fontModel = new FontsListModel(view);
    proxy->setSourceModel(m_fontModel);
    view->setModel(proxy);
    view->sortByColumn(0, Qt::AscendingOrder);
    layout->addWidget(view);

    m_fontInfo = new QLabel(i18n("Reading font information..."), page);
    m_fontInfo->hide();
    layout->addWidget(m_fontInfo);
    m_fontProgressBar = new QProgressBar(page);
    m_fontProgressBar->setRange(0, 100);
    m_fontProgressBar->setValue(0);
    m_fontProgressBar->hide();
    layout->addWidget(m_fontProgressBar);
    return layout->sizeHint().width();
}

void PropertiesDialog::pageChanged(VPageWidgetItem *current, VPageWidgetItem *)
{
    // Lets the scan start once only. Coming back to the tab would otherwise repeat the connections
    // and add each font several times.
    if (!m_fontPage || current != m_fontPage || m_fontScanStarted)
        return;
    connect(m_document, &Perusa::Document::gotFont, m_fontModel, &FontsListModel::addFont);
    connect(m_document, &Perusa::Document::fontReadingProgress, this, &PropertiesDialog::slotFontReadingProgress);
    connect(m_document, &Perusa::Document::fontReadingEnded, this, &PropertiesDialog::slotFontReadingEnded);
    // The zero timer fires from the event loop, after this tab change has been handled. By then
    // the connections above are in place, so no report is missed.
    QTimer::singleShot(0, this, &PropertiesDialog::reallyStartFontReading);
    m_fontScanStarted = true;
}

void PropertiesDialog::slotFontReadingProgress(int page)
{
    // A reload while the dialog is open can leave the document without
    // pages before the last report arrives.
    const int pages = int(m_document->pages());
    if (pages <= 0)
        return;
    // Integer arithmetic on a range of 0 to 100: with 8 pages, page 0 gives 12 and page 7 gives
    // 100.
    m_fontProgressBar->setValue(m_fontProgressBar->maximum() * (page + 1) / pages);
}

void PropertiesDialog::slotFontReadingEnded()
{
    m_fontInfo->hide();
    m_fontProgressBar->hide();
}

void PropertiesDialog::reallyStartFontReading()
{
    // The widgets are shown before the scan starts, so that an end reported from within
    // startFontReading() still leaves them hidden.
    m_fontInfo->show();
    m_fontProgressBar->show();
    m_document->startFontReading();
}

void PropertiesDialog::showFontsMenu(const QPoint &pos)
{
    auto *view = qobject_cast<QTreeView *>(sender());
    if (!view)
        return;
    const QModelIndex index = view->indexAt(pos);
    // A click below the last row gives an invalid index, whose data converts to false, so no menu
    // appears there. The index belongs to the sorting proxy, which passes the role on to the font
    // model.
    if (!index.data(FontsListModel::CanBeExtractedRole).toBool())
        return;

    VMenu menu(this);
    QAction *extract = menu.addAction(i18nc("@action:inmenu", "&Extract Font"));
    if (VMenu::execPopup(&menu, view->viewport()->mapToGlobal(pos)) != extract)
        return;
    const Perusa::FontInfo fi = index.data(FontsListModel::FontInfoRole).value<Perusa::FontInfo>();
    // Lives on the stack, so it is valid only for the duration of the save call.
    FontFile file(m_document, fi);
    GuiUtils::saveEmbeddedFile(&file, this);
}
