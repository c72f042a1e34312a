#include "orvikbookmarks.h"

#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikviinputmodemanager.h"

#include <penna/mark.h>

#include <vactioncollection.h>
#include <vactionmenu.h>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vmenu.h>
#include <vstringhandler.h>
#include <vtoggleaction.h>

#include <QFontMetrics>
#include <QMenu>

#include <algorithm>

namespace
{
// The mark type of a bookmark: the first bit of a line's marks.
constexpr uint BookmarkMark = 1;
}

ZazodBookmarks::ZazodBookmarks(ZazodView *view, Sorting sort)
    : QObject(view)
    , m_view(view)
    , m_sorting(sort)
{
    setObjectName(QStringLiteral("zazod bookmarks"));
    connect(view->doc(), &ZazodDocument::marksChanged, this, &ZazodBookmarks::marksChanged);
}

ZazodBookmarks::~ZazodBookmarks() = default;

// Registers the action under its name with its look, the slot behind it.
template <typename Slot>
static void setUpAction(VActionCollection *collection, const QString &name, VAction *action, const QString &icon,
                        const QKeySequence &shortcut, const QString &whatsThis, ZazodBookmarks *receiver, Slot slot)
{
    collection->addAction(name, action);
    if (!icon.isEmpty())
        action->setIcon(VIcon(icon));
    // Before the shortcut, so that the view's pass over its collection finds
    // the context given and the shortcut is registered once.
    ZazodView::limitToTextArea(action);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setWhatsThis(whatsThis);
    QObject::connect(action, &QAction::triggered, receiver, slot);
}

void ZazodBookmarks::createActions(VActionCollection *collection)
{
    m_bookmarkToggle = new VToggleAction(i18n("Set &Bookmark"), this);
    setUpAction(collection, QStringLiteral("bookmarks_toggle"), m_bookmarkToggle, QStringLiteral("bookmark-new"),
                QKeySequence(Qt::CTRL + Qt::Key_B),
                i18n("If a line has no bookmark then add one, otherwise remove it."), this,
                &ZazodBookmarks::toggleBookmark);
    m_bookmarkClear = new VAction(i18n("Clear &All Bookmarks"), this);
    setUpAction(collection, QStringLiteral("bookmarks_clear"), m_bookmarkClear, QString(), QKeySequence(),
                i18n("Remove all bookmarks of the current document."), this, &ZazodBookmarks::clearBookmarks);
    m_goNext = new VAction(i18n("Next Bookmark"), this);
    setUpAction(collection, QStringLiteral("bookmarks_next"), m_goNext, QStringLiteral("go-down-search"),
                QKeySequence(Qt::ALT + Qt::Key_PageDown), i18n("Go to the next bookmark."), this,
                &ZazodBookmarks::goNext);
    m_goPrevious = new VAction(i18n("Previous Bookmark"), this);
    setUpAction(collection, QStringLiteral("bookmarks_previous"), m_goPrevious, QStringLiteral("go-up-search"),
                QKeySequence(Qt::ALT + Qt::Key_PageUp), i18n("Go to the previous bookmark."), this,
                &ZazodBookmarks::goPrevious);

    auto *actionMenu = new VActionMenu(i18n("&Bookmarks"), this);
    collection->addAction(QStringLiteral("bookmarks"), actionMenu);
    m_bookmarksMenu = actionMenu->menu();
    connect(m_bookmarksMenu, &QMenu::aboutToShow, this, &ZazodBookmarks::bookmarkMenuAboutToShow);

    marksChanged();

    // The shortcuts work while the view has the focus.
    m_view->addAction(m_bookmarkToggle);
    m_view->addAction(m_bookmarkClear);
    m_view->addAction(m_goNext);
    m_view->addAction(m_goPrevious);
}

void ZazodBookmarks::toggleBookmark()
{
    const int line = m_view->cursorPosition().line();
    if (m_view->doc()->mark(line) & BookmarkMark)
        m_view->doc()->removeMark(line, BookmarkMark);
    else
        m_view->doc()->addMark(line, BookmarkMark);
}

void ZazodBookmarks::clearBookmarks()
{
    // Removing marks changes the table: walk the lines of a copy.
    const QList<int> lines = m_view->doc()->marks().keys();
    for (int line : lines)
        m_view->doc()->removeMark(line, BookmarkMark);
    marksChanged();
}

// A line's text in a "Next:" or "Previous:" entry: squeezed, with every "&"
// doubled so that the line's own "&" shows as it is.
static QString menuText(const QString &line)
{
    QString text = VStringHandler::rsqueeze(line, 24);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

void ZazodBookmarks::insertBookmarks(QMenu &menu)
{
    const int cursorLine = m_view->cursorPosition().line();
    ZazodDocument *doc = m_view->doc();
    const QHash<int, Penna::Mark *> &marks = doc->marks();

    QVector<int> bookmarkLines;
    bookmarkLines.reserve(marks.size());
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        if (it.value()->type & BookmarkMark)
            bookmarkLines.append(it.value()->line);
    }
    if (m_sorting == Position)
        std::sort(bookmarkLines.begin(), bookmarkLines.end());

    QAction *firstNew = menu.addSeparator();

    const QFontMetrics metrics(menu.font());
    const int textWidth = 32 * metrics.maxWidth();
    ZazodViInputModeManager *vi = m_view->viInputMode() ? m_view->getViInputModeManager() : nullptr;

    int nextLine = -1;
    int previousLine = -1;
    for (int line : bookmarkLines) {
        QString lineText = metrics.elidedText(doc->line(line), Qt::ElideRight, textWidth);
        // Every "&" is doubled, so none of them becomes a mnemonic.
        lineText.replace(QLatin1Char('&'), QStringLiteral("&&"));
        lineText.replace(QLatin1Char('\t'), QLatin1Char(' '));
        const QString viMarks = vi ? vi->getMarksOnTheLine(line) : QString();
        QAction *entry = menu.addAction(
            QStringLiteral("%1  %3  - \"%2\"").arg(QString::number(line + 1), lineText, viMarks));
        entry->setData(line);
        connect(entry, &QAction::triggered, this, qOverload<>(&ZazodBookmarks::gotoLine));

        if (line > cursorLine && (nextLine < 0 || line < nextLine))
            nextLine = line;
        if (line < cursorLine && (previousLine < 0 || line > previousLine))
            previousLine = line;
    }

    QAction *firstInserted = nullptr;
    if (nextLine >= 0) {
        m_goNext->setText(i18n("&Next: %1 - \"%2\"", nextLine + 1, menuText(doc->line(nextLine))));
        menu.insertAction(firstNew, m_goNext);
        firstInserted = m_goNext;
    }
    if (previousLine >= 0) {
        m_goPrevious->setText(i18n("&Previous: %1 - \"%2\"", previousLine + 1, menuText(doc->line(previousLine))));
        menu.insertAction(firstInserted ? firstInserted : firstNew, m_goPrevious);
        firstInserted = m_goPrevious;
    }
    if (firstInserted)
        menu.insertSeparator(firstInserted);
}

void ZazodBookmarks::gotoLine()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    gotoLine(action->data().toInt());
}

void ZazodBookmarks::gotoLine(int line)
{
    m_view->setCursorPosition(Penna::Cursor(line, 0));
}

void ZazodBookmarks::bookmarkMenuAboutToShow()
{
    if (!m_bookmarksMenu)
        return;
    m_bookmarksMenu->clear();
    m_bookmarkToggle->setChecked(m_view->doc()->mark(m_view->cursorPosition().line()) & BookmarkMark);
    m_bookmarksMenu->addAction(m_bookmarkToggle);
    m_bookmarksMenu->addAction(m_bookmarkClear);

    m_goNext->setText(i18n("Next Bookmark"));
    m_goPrevious->setText(i18n("Previous Bookmark"));

    insertBookmarks(*m_bookmarksMenu);
}

// The nearest marked line (any mark type) below the cursor's line, or
// with below false above it; -1 when there is none.
static int nearestMarkedLine(ZazodView *view, bool below)
{
    const int cursorLine = view->cursorPosition().line();
    int found = -1;
    const QHash<int, Penna::Mark *> &marks = view->doc()->marks();
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        const int line = it.value()->line;
        if (below ? line > cursorLine && (found < 0 || line < found) : line < cursorLine && (found < 0 || line > found))
            found = line;
    }
    return found;
}

void ZazodBookmarks::goNext()
{
    const int line = nearestMarkedLine(m_view, true);
    if (line >= 0)
        gotoLine(line);
}

void ZazodBookmarks::goPrevious()
{
    const int line = nearestMarkedLine(m_view, false);
    if (line >= 0)
        gotoLine(line);
}

void ZazodBookmarks::marksChanged()
{
    if (m_bookmarkClear)
        m_bookmarkClear->setEnabled(!m_view->doc()->marks().isEmpty());
}
