#include "orviksnippetglobal.h"

#include "snippetstore.h"
#include "snippetview.h"

#include "orvikview.h"

#include <vdialog.h>

#include <QVBoxLayout>

ZazodSnippetGlobal::ZazodSnippetGlobal(QObject *parent, const QVariantList &args)
    : QObject(parent)
{
    Q_UNUSED(args);
    SnippetStore::init(this);
}

ZazodSnippetGlobal::~ZazodSnippetGlobal()
{
    delete SnippetStore::self();
}

SnippetView *ZazodSnippetGlobal::snippetWidget()
{
    return new SnippetView(this);
}

void ZazodSnippetGlobal::createSnippet(ZazodView *view)
{
    // The snippet editor is still to come: nothing can take the new
    // snippet yet.
    Q_UNUSED(view);
}

void ZazodSnippetGlobal::showDialog(ZazodView *view)
{
    VDialog dialog(view);
    dialog.setCaption(tr("Snippets"));
    dialog.setButtons(VDialog::Ok);
    auto *panel = new SnippetView(this, &dialog);
    dialog.setMainWidget(panel);
    dialog.exec();
}
