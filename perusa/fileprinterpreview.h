#ifndef PERUSA_FILEPRINTERPREVIEW_H
#define PERUSA_FILEPRINTERPREVIEW_H

// The print preview of a PostScript file a back-end has printed: a second
// viewer component, embedded in print-preview mode, shows the file. Its size
// is kept in "perusarc", group "Print Preview". Made and run modally by the
// component for one preview.

#include <vdialog.h>

namespace Perusa
{

class FilePrinterPreviewPrivate;

class FilePrinterPreview : public VDialog
{
    Q_OBJECT
public:
    explicit FilePrinterPreview(const QString &filename, QWidget *parent = nullptr);
    ~FilePrinterPreview() override;

    QSize sizeHint() const override;

protected:
    // Loads the preview on the first show the program asks for.
    void showEvent(QShowEvent *event) override;

private:
    FilePrinterPreviewPrivate *const d;
};

}

#endif
