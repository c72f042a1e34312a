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

void ZazodBookmarks::createActions(VActionCollection *collection)
{
    m_bookmarkToggle = new VToggleAction(i18n("Set &Bookmark"), this);
    collection->addAction(QStringLiteral("bookmarks_toggle"), m_bookmarkToggle);
    m_bookmarkToggle->setIcon(VIcon(QStringLiteral("bookmark-new")));
    m_bookmarkToggle->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_B));
    m_bookmarkToggle->setWhatsThis(i18n("If a line has no bookmark then add one, otherwise remove it."));
    connect(m_bookmarkToggle, &QAction::triggered, this, &ZazodBookmarks::toggleBookmark);

    m_bookmarkClear = new VAction(i18n("Clear &All Bookmarks"), this);
    collection->addAction(QStringLiteral("bookmarks_clear"), m_bookmarkClear);
    m_bookmarkClear->setWhatsThis(i18n("Remove all bookmarks of the current document."));
    connect(m_bookmarkClear, &QAction::triggered, this, &ZazodBookmarks::clearBookmarks);

    m_goNext = new VAction(i18n("Next Bookmark"), this);
    collection->addAction(QStringLiteral("bookmarks_next"), m_goNext);
    m_goNext->setIcon(VIcon(QStringLiteral("go-down-search")));
    m_goNext->setShortcut(QKeySequence(Qt::ALT + Qt::Key_PageDown));
    m_goNext->setWhatsThis(i18n("Go to the next bookmark."));
    connect(m_goNext, &QAction::triggered, this, &ZazodBookmarks::goNext);

    m_goPrevious = new VAction(i18n("Previous Bookmark"), this);
    collection->addAction(QStringLiteral("bookmarks_previous"), m_goPrevious);
    m_goPrevious->setIcon(VIcon(QStringLiteral("go-up-search")));
    m_goPrevious->setShortcut(QKeySequence(Qt::ALT + Qt::Key_PageUp));
    m_goPrevious->setWhatsThis(i18n("Go to the previous bookmark."));
    connect(m_goPrevious, &QAction::triggered, this, &ZazodBookmarks::goPrevious);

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
        QAction *entry = menu.addAction(QStringLiteral("%1  %3  - \"%2\"")
                                            .arg(QString::number(line + 1), lineText, viMarks));
        entry->setData(line);
        connect(entry, &QAction::triggered, this, qOverload<>(&ZazodBookmarks::gotoLine));

        if (line > cursorLine && (nextLine < 0 || line < nextLine))
            nextLine = line;
        if (line < cursorLine && (previousLine < 0 || line > previousLine))
            previousLine = line;
    }

    QAction *firstInserted = nullptr;
    if (nextLine >= 0) {
        m_goNext->setText(i18n("&Next: %1 - \"%2\"", nextLine + 1,
                               VStringHandler::rsqueeze(doc->line(nextLine), 24)));
        menu.insertAction(firstNew, m_goNext);
        firstInserted = m_goNext;
    }
    if (previousLine >= 0) {
        m_goPrevious->setText(i18n("&Previous: %1 - \"%2\"", previousLine + 1,
                                   VStringHandler::rsqueeze(doc->line(previousLine), 24)));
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

void ZazodBookmarks::goNext()
{
    const QHash<int, Penna::Mark *> &marks = m_view->doc()->marks();
    if (marks.isEmpty())
        return;
    const int cursorLine = m_view->cursorPosition().line();
    int found = -1;
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        const int line = it.value()->line;
        if (line > cursorLine && (found < 0 || line < found))
            found = line;
    }
    if (found >= 0)
        m_view->setCursorPosition(Penna::Cursor(found, 0));
}

void ZazodBookmarks::goPrevious()
{
    const QHash<int, Penna::Mark *> &marks = m_view->doc()->marks();
    if (marks.isEmpty())
        return;
    const int cursorLine = m_view->cursorPosition().line();
    int found = -1;
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        const int line = it.value()->line;
        if (line < cursorLine && (found < 0 || line > found))
            found = line;
    }
    if (found >= 0)
        m_view->setCursorPosition(Penna::Cursor(found, 0));
}

void ZazodBookmarks::marksChanged()
{
    if (m_bookmarkClear)
        m_bookmarkClear->setEnabled(!m_view->doc()->marks().isEmpty());
}
