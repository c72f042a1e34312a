/*
 * Builds one check box per debugging switch, stacked above a spacer that takes the spare height.
 */
#include "dlgdebug.h"

#include <QCheckBox>
#include <QVBoxLayout>

DlgDebug::DlgDebug(QWidget *parent)
    : QWidget(parent)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    // The key names themselves: nobody translates debugging switches.
    for (const char *key : {"DebugDrawBoundaries", "DebugDrawAnnotationRect", "TocPageColumn"}) {
        auto *box = new QCheckBox(QLatin1String(key), this);
        // Prefix and key together name the box, for example vcfg_TocPageColumn.
        box->setObjectName(QLatin1String("vcfg_") + QLatin1String(key));
        lay->addWidget(box);
    }
    lay->addItem(new QSpacerItem(5, 5, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding));
}

DlgDebug::~DlgDebug() = default;
