/*
 * Shows a PostScript file in a dialog through an embedded viewer component. When the program shows
 * the dialog, the private object's doPreview() checks that the file exists, gets a part through
 * getPart() and opens the file in it, or puts up a label through fail() if there is no part. The
 * dialog owns the private object, which also holds the shared configuration for the dialog size.
 */
#include "fileprinterpreview.h"

#include <plexa/readonlypart.h>

#include <vconfiggroup.h>
#include <vdebug.h>
#include <vglobal.h>
#include <vlocalizedstring.h>
#include <vmimetypetrader.h>
#include <vpluginfactory.h>
#include <vpluginloader.h>
#include <vsharedconfig.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

// The print preview writes to the platform's printing debug area.
static const int printingArea = 500;

namespace Perusa
{

class FilePrinterPreviewPrivate
{
public:
    FilePrinterPreviewPrivate(FilePrinterPreview *host, const QString &_filename)
        : q(host)
        , filename(_filename)
        , config(VSharedConfig::openConfig(QStringLiteral("perusarc")))
    {
    }

    void getPart();
    bool doPreview();
    void fail();

    FilePrinterPreview *q;
    QString filename;
    Plexa::ReadOnlyPart *previewPart = nullptr;
    QLabel *failMessage = nullptr;
    VSharedConfig::Ptr config;
};

void FilePrinterPreviewPrivate::getPart()
{
    // The part is kept, so showing the dialog again reuses it instead of loading a second viewer.
    if (previewPart) {
        vDebug(printingArea) << "already got a part";
        return;
    }
    vDebug(printingArea) << "querying trader for application/ps service";

    // Our own component, registered for its PostScript back-end.
    const VService::List offers = VMimeTypeTrader::self()->query(
        QStringLiteral("application/postscript"), QStringLiteral("Plexa/ReadOnlyPart"),
        QStringLiteral("[DesktopEntryName] == 'perusaghostview'"));

    VPluginFactory *factory = nullptr;
    // The first service whose library yields a factory wins; a failed load is logged and the next
    // one tried.
    for (const VService::Ptr &service : offers) {
        VPluginLoader loader(*service, VGlobal::mainComponent());
        factory = loader.factory();
        if (factory)
            break;
        vDebug(printingArea) << "Loading failed:" << loader.errorString();
    }
    if (!factory)
        return;

    vDebug(printingArea) << "Trying to create a part";
    // The argument is the one that Part::detectEmbedMode() turns into print-preview mode.
    previewPart = factory->create<Plexa::ReadOnlyPart>(q, q, QString(),
                                                       QVariantList() << QStringLiteral("Print/Preview"));
    if (!previewPart)
        vDebug(printingArea) << "Part creation failed";
}

bool FilePrinterPreviewPrivate::doPreview()
{
    if (!QFile::exists(filename)) {
        vWarning(printingArea) << "Nothing was produced to be previewed";
        return false;
    }

    getPart();
    if (!previewPart) {
        vWarning(printingArea) << "Could not find a PS viewer for the preview dialog";
        fail();
        return false;
    }
    q->setMainWidget(previewPart->widget());
    return previewPart->openUrl(VUrl::fromPath(filename));
}

void FilePrinterPreviewPrivate::fail()
{
    // The label is made once, so repeated failures do not stack up labels.
    if (!failMessage) {
        failMessage = new QLabel(i18n("Could not load print preview part"), q);
        q->setMainWidget(failMessage);
    }
}

FilePrinterPreview::FilePrinterPreview(const QString &filename, QWidget *parent)
    : VDialog(parent)
    , d(new FilePrinterPreviewPrivate(this, filename))
{
    vDebug(printingArea) << "vexaprint: creating preview dialog";

    setCaption(i18n("Print Preview"));
    setButtons(VDialog::Close);
    button(VDialog::Close)->setAutoDefault(false);

    restoreDialogSize(d->config->group("Print Preview"));
}

FilePrinterPreview::~FilePrinterPreview()
{
    // The size must be written before d goes, as the configuration belongs to it.
    VConfigGroup group(d->config->group("Print Preview"));
    saveDialogSize(group);
    d->config->sync();
    delete d;
}

QSize FilePrinterPreview::sizeHint() const
{
    return QSize(600, 500);
}

void FilePrinterPreview::showEvent(QShowEvent *event)
{
    // A spontaneous event, such as the window being restored after it was minimised, needs no new
    // load. On failure the base class handler is skipped.
    if (!event->spontaneous()) {
        // Being shown by the program, not by the window system.
        if (!d->doPreview()) {
            event->accept();
            return;
        }
    }
    VDialog::showEvent(event);
}

}
