#include "snippet.h"

#include "orvikglobal.h"
#include "orviksnippetglobal.h"

#include <vaction.h>
#include <vcolorscheme.h>
#include <vicon.h>
#include <vlocalizedstring.h>

Snippet::Snippet()
{
    setText(i18n("<empty snippet>"));
    setIcon(VIcon(QStringLiteral("text-plain")));
}

Snippet::~Snippet()
{
    delete m_action;
}

VAction *Snippet::action()
{
    if (!m_action) {
        ZazodSnippetGlobal *root = ZazodGlobal::self()->snippetGlobal();
        m_action = new VAction(root);
        m_action->setData(QVariant::fromValue<Snippet *>(this));
        QObject::connect(m_action, &QAction::triggered, root, &ZazodSnippetGlobal::insertSnippetFromActionData);
    }
    m_action->setText(i18n("insert snippet %1", text()));
    return m_action;
}

QVariant Snippet::data(int role) const
{
    if (role == Qt::ToolTipRole)
        return m_snippet;
    if ((role == Qt::ForegroundRole || role == Qt::BackgroundRole) && parent()
        && parent()->checkState() != Qt::Checked) {
        const VColorScheme scheme(QPalette::Disabled, VColorScheme::View);
        if (role == Qt::ForegroundRole)
            return scheme.foreground(VColorScheme::ActiveText);
        return scheme.background(VColorScheme::ActiveBackground);
    }
    return QStandardItem::data(role);
}
