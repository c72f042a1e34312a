#include "orviksnippetglobal.h"

#include "snippetstore.h"
#include "snippetview.h"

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
