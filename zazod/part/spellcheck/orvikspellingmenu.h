#ifndef ORVIK_SPELLINGMENU_H
#define ORVIK_SPELLINGMENU_H

// The "Spelling" submenu of one view's context menu: suggestions for the
// misspelled word at the caret or under the pointer, "Ignore Word" and "Add
// to Dictionary". A child object of the view; the misspelling ranges belong
// to the document's on-the-fly checker, which reports their deletion.

#include <QList>
#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class VAction;
class VActionCollection;
class VActionMenu;
class ZazodView;

namespace Penna
{
class MovingRange;
}

class ZazodSpellingMenu : public QObject
{
    Q_OBJECT

public:
    explicit ZazodSpellingMenu(ZazodView *view);
    ~ZazodSpellingMenu() override;

    void createActions(VActionCollection *collection);
    VActionMenu *spellingAction() const { return m_spellingAction; }
    VAction *ignoreAction() const { return m_ignoreAction; }
    VAction *addWordAction() const { return m_addWordAction; }

    bool isEnabled() const;
    bool isVisible() const;
    // Whether the next menu offers the misspelling under the pointer (true)
    // or the one at the caret.
    void setUseMouseForMisspelledRange(bool useMouse);
    bool useMouseForMisspelledRange() const { return m_useMouseForMisspelledRange; }

    void caretEnteredMisspelledRange(Penna::MovingRange *range);
    void caretExitedMisspelledRange(Penna::MovingRange *range);
    void mouseEnteredMisspelledRange(Penna::MovingRange *range);
    void mouseExitedMisspelledRange(Penna::MovingRange *range);
    // The checker is about to delete the range.
    void rangeDeleted(Penna::MovingRange *range);

    // The suggestions of the last filling of the submenu.
    QStringList lastSuggestions() const { return m_currentSuggestions; }

public Q_SLOTS:
    void setEnabled(bool enabled);
    void setVisible(bool visible);

    void populateSuggestionsMenu();
    void replaceWordBySuggestion(const QString &suggestion);
    void ignoreCurrentWord();
    void addCurrentWordToDictionary();

private:
    QList<QAction *> actions() const;
    void acceptCurrentWord(bool personal);

    ZazodView *m_view;
    VActionMenu *m_spellingAction = nullptr;
    VAction *m_ignoreAction = nullptr;
    VAction *m_addWordAction = nullptr;
    QMenu *m_spellingMenu = nullptr;
    Penna::MovingRange *m_currentMisspelledRange = nullptr;
    Penna::MovingRange *m_currentMouseMisspelledRange = nullptr;
    Penna::MovingRange *m_currentCaretMisspelledRange = nullptr;
    bool m_useMouseForMisspelledRange = false;
    // What the actions show, kept also before they are made: the view makes
    // them when it first needs them.
    bool m_enabled = false;
    bool m_visible = false;
    QStringList m_currentSuggestions;
};

#endif
