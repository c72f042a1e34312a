#ifndef ORVIK_HLDOWNLOADDIALOG_H
#define ORVIK_HLDOWNLOADDIALOG_H

// The dialog that lists newer syntax definitions from the definition server
// for download into the user's data folder.

#include <vdialog.h>

class ZazodHlDownloadDialog : public VDialog
{
    Q_OBJECT

public:
    ZazodHlDownloadDialog(QWidget *parent, const char *name, bool modal);
    ~ZazodHlDownloadDialog() override;
};

#endif
