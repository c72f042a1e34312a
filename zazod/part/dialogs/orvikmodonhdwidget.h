/*
 * Builds a two-row grid of Qt widgets inside a host widget that the caller supplies. setupUi()
 * creates and places the parts and ends with retranslateUi(), which sets the fixed texts. The
 * public pointers are the caller's way to the parts and stay null until setupUi() has run.
 */
#ifndef ORVIK_MODONHDWIDGET_H
#define ORVIK_MODONHDWIDGET_H

// The form of the question about a file changed on disk: a warning icon, the
// reason, the ignore-white-space switch and the difference button. Filled
// into its widget by ZazodModOnHdPrompt, which owns it.

#include <viconloader.h>
#include <vlocalizedstring.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>
#include <QWidget>

class Ui_ModOnHdWidget
{
public:
    QGridLayout *gridLayout = nullptr;
    QLabel *lblIcon = nullptr;
    QLabel *lblText = nullptr;
    QCheckBox *chkIgnoreWhiteSpaces = nullptr;
    QPushButton *btnDiff = nullptr;

    // Expects a host without a layout, since the grid is installed on it directly. The host is the
    // parent of the child widgets and deletes them; deleting this object leaves them alone.
    void setupUi(QWidget *ModOnHdWidget)
    {
        if (ModOnHdWidget->objectName().isEmpty())
            ModOnHdWidget->setObjectName(QStringLiteral("ModOnHdWidget"));

        gridLayout = new QGridLayout(ModOnHdWidget);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(0, 0, 0, 0);

        lblIcon = new QLabel(ModOnHdWidget);
        lblIcon->setObjectName(QStringLiteral("lblIcon"));
        lblIcon->setPixmap(VIconLoader::global()->loadIcon(QStringLiteral("dialog-warning"), VIconLoader::Desktop));
        lblIcon->setAlignment(Qt::AlignTop);
        // Spans both rows of column 0, so the icon stands beside the text and the controls below
        // it.
        gridLayout->addWidget(lblIcon, 0, 0, 2, 1);

        lblText = new QLabel(ModOnHdWidget);
        lblText->setObjectName(QStringLiteral("lblText"));
        // The text is not set here or in retranslateUi(), so the caller supplies it.
        lblText->setWordWrap(true);
        gridLayout->addWidget(lblText, 0, 1, 1, 2);

        chkIgnoreWhiteSpaces = new QCheckBox(ModOnHdWidget);
        chkIgnoreWhiteSpaces->setObjectName(QStringLiteral("chkIgnoreWhiteSpaces"));
        // The switch takes the spare width of its row, which leaves the button at its own size on
        // the right.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        chkIgnoreWhiteSpaces->setSizePolicy(policy);
        gridLayout->addWidget(chkIgnoreWhiteSpaces, 1, 1, 1, 1);

        btnDiff = new QPushButton(ModOnHdWidget);
        btnDiff->setObjectName(QStringLiteral("btnDiff"));
        gridLayout->addWidget(btnDiff, 1, 2, 1, 1);

        retranslateUi(ModOnHdWidget);
    }

    void retranslateUi(QWidget *ModOnHdWidget)
    {
        Q_UNUSED(ModOnHdWidget);
        chkIgnoreWhiteSpaces->setText(i18n("Ignore white space changes"));
        btnDiff->setText(i18n("&View Difference"));
        btnDiff->setWhatsThis(
            i18n("Calculates the difference between the editor contents and the disk file using diff(1)."));
    }
};

namespace Ui
{
class ModOnHdWidget : public Ui_ModOnHdWidget
{
};
}

#endif
