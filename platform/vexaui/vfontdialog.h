#ifndef VFONTDIALOG_H
#define VFONTDIALOG_H

// The platform's font chooser, through the dialog responder.

#include <QFlags>
#include <QFont>

class QWidget;

class VFontDialog
{
public:
    enum DisplayFlag { NoDisplayFlags = 0, FixedFontsOnly = 1, DisplayFrame = 2, ShowDifferences = 4 };
    Q_DECLARE_FLAGS(DisplayFlags, DisplayFlag)

    // Returns QDialog::Accepted with the chosen font in theFont, or
    // QDialog::Rejected leaving it unchanged.
    static int getFont(QFont &theFont, const DisplayFlags &flags = NoDisplayFlags, QWidget *parent = nullptr,
                       Qt::CheckState *sizeIsRelativeState = nullptr);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VFontDialog::DisplayFlags)

#endif
