#ifndef ORVIK_SPELLCHECKDIALOG_H
#define ORVIK_SPELLCHECKDIALOG_H

// The interactive spell check of one view through the spelling dialog: the
// whole document, from the cursor on, or the selection, one stretch of one
// dictionary at a time. A child object of the view; it owns the view's
// three spell-check actions.

#include <penna/cursor.h>
#include <penna/range.h>

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QAction;
class VActionCollection;
class ZazodView;

namespace Penna
{
class MovingRange;
}

namespace Rimeo
{
class BackgroundChecker;
class Dialog;
class Speller;
}

class ZazodSpellCheckDialog : public QObject
{
    Q_OBJECT

public:
    explicit ZazodSpellCheckDialog(ZazodView *view);
    ~ZazodSpellCheckDialog() override;

    void createActions(VActionCollection *collection);
    // Enables the selection action while the view has a selection.
    void updateActions();

    QAction *selectionAction() const { return m_selectionAction; }
    // The dialog, null before the first check (and after it was destroyed).
    Rimeo::Dialog *dialog() const { return m_spellDialog; }
    // The range whose text is in the dialog; invalid when none.
    Penna::Range currentRange() const { return m_currentSpellCheckRange; }

public Q_SLOTS:
    void spellcheck();
    void spellcheckFromCursor();
    void spellcheckSelection();
    // A to of (0, 0) stands for the end of the document.
    void spellcheck(const Penna::Cursor &from, const Penna::Cursor &to = Penna::Cursor());

private Q_SLOTS:
    void misspelling(const QString &word, int pos);
    void corrected(const QString &word, int pos, const QString &newWord);
    void performSpellCheck(const Penna::Range &range);
    void installNextSpellCheckRange();
    void cancelClicked();
    void objectDestroyed(QObject *object);
    void languageChanged(const QString &language);

private:
    Penna::Cursor locatePosition(int pos);
    void spellCheckDone();

    ZazodView *m_view;
    QAction *m_selectionAction = nullptr;
    Rimeo::Speller *m_speller = nullptr;
    Rimeo::BackgroundChecker *m_backgroundChecker = nullptr;
    Rimeo::Dialog *m_spellDialog = nullptr;
    Penna::Range m_currentSpellCheckRange = Penna::Range::invalid();
    Penna::MovingRange *m_globalSpellCheckRange = nullptr;
    QList<QPair<int, int>> m_currentDecToEncOffsetList;
    QList<QPair<Penna::Range, QString>> m_languagesInSpellCheckRange;
    int m_currentLanguageRangeIndex = 0;
    Penna::Cursor m_spellPosCursor;
    bool m_spellCheckCancelledByUser = false;
    uint m_spellLastPos = 0;
    QString m_userSpellCheckLanguage;
    QString m_previousGivenSpellCheckLanguage;
};

#endif
