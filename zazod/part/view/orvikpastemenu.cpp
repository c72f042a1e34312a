/*
 * Fills the menu from the first ten clipboard history texts as it opens, storing each one's index
 * in its entry, from which paste() fetches the full text again, since the label may be cut.
 */
#include "orvikpastemenu.h"

#include "orvikglobal.h"
#include "orvikview.h"

#include <vmenu.h>

namespace
{

// A label short enough for a menu: 48 characters at most, on one line, with
// "&" kept as text instead of becoming an accelerator.
QString entryLabel(const QString &text)
{
    const int maximum = 48;
    // Cutting first means that no "&&" pair is split; 60 characters become the first 48 plus three
    // dots.
    QString label = text.length() > maximum ? text.left(maximum) + QLatin1String("...") : text;
    label.replace(QLatin1Char('\n'), QLatin1Char(' '));
    label.replace(QLatin1Char('&'), QLatin1String("&&"));
    return label;
}

} // namespace

ZazodPasteMenu::ZazodPasteMenu(const QString &text, ZazodView *view)
    : VActionMenu(text, view)
    , m_view(view)
{
    connect(menu(), &QMenu::aboutToShow, this, &ZazodPasteMenu::slotAboutToShow);
}

void ZazodPasteMenu::slotAboutToShow()
{
    menu()->clear();

    const QStringList &history = ZazodGlobal::self()->clipboardHistory();
    const int count = qMin(history.size(), 10);
    for (int i = 0; i < count; ++i) {
        QAction *entry = menu()->addAction(entryLabel(history.at(i)));
        entry->setData(i);
        connect(entry, &QAction::triggered, this, &ZazodPasteMenu::paste);
    }
}

void ZazodPasteMenu::paste()
{
    auto *entry = qobject_cast<QAction *>(sender());
    if (!entry)
        return;

    const QStringList &history = ZazodGlobal::self()->clipboardHistory();
    const int index = entry->data().toInt();
    // The history may have become shorter since the menu was filled.
    if (index < 0 || index >= history.size())
        return;
    const QString text = history.at(index);
    m_view->paste(&text);
}
