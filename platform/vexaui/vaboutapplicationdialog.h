#ifndef VABOUTAPPLICATIONDIALOG_H
#define VABOUTAPPLICATIONDIALOG_H

// The about box of a program or component: its name and version, what it
// is, its copyright, licence and home page, from its about data.

#include "vdialog.h"

class VAboutData;

class VAboutApplicationDialog : public VDialog
{
    Q_OBJECT
public:
    // Without about data the box says that none is known.
    explicit VAboutApplicationDialog(const VAboutData *aboutData, QWidget *parent = nullptr);
    ~VAboutApplicationDialog() override;

    // The text the box shows.
    QString text() const;

private:
    QString m_text;
};

#endif
