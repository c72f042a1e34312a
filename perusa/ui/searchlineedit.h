#ifndef SEARCHLINEEDIT_H
#define SEARCHLINEEDIT_H

// The one search field of the viewer component: it drives one numbered
// search of the document (typing starts it after a pause, Return continues
// it) and tints itself negative while its text is too short or nothing was
// found. Its owner (find bar, thumbnail filter, presentation search bar)
// configures it and owns it; it never reads settings itself.

#include "document.h"

#include "vlineedit.h"

#include <QColor>

class QTimer;

class SearchLineEdit : public VLineEdit
{
    Q_OBJECT
public:
    SearchLineEdit(QWidget *parent, Perusa::Document *document);

    void clearText();

    void setSearchCaseSensitivity(Qt::CaseSensitivity cs);
    void setSearchMinimumLength(int length);
    void setSearchType(Perusa::Document::SearchType type);
    void setSearchId(int id);
    void setSearchColor(const QColor &color);
    void setSearchMoveViewport(bool move);
    void setSearchFromStart(bool fromStart);

    Qt::CaseSensitivity searchCaseSensitivity() const { return m_caseSensitivity; }
    int searchMinimumLength() const { return m_minLength; }
    Perusa::Document::SearchType searchType() const { return m_searchType; }
    int searchId() const { return m_id; }
    QColor searchColor() const { return m_color; }
    bool searchMoveViewport() const { return m_moveViewport; }
    bool searchFromStart() const { return m_fromStart; }
    bool isSearchRunning() const { return m_searchRunning; }

Q_SIGNALS:
    void searchStarted();
    void searchStopped();

public Q_SLOTS:
    void restartSearch();
    void stopSearch();
    void resetSearch();
    void findNext();
    void findPrev();
    void startSearch();

private Q_SLOTS:
    void slotTextChanged(const QString &text);
    void slotReturnPressed(const QString &text);
    void searchFinished(int id, Perusa::Document::SearchStatus endStatus);

private:
    void prepareLineEditForSearch();
    void setNegativeColors();
    void setNormalColors();
    void continueRunningSearch();

    Perusa::Document *m_document;
    QTimer *m_inputDelayTimer;
    int m_minLength = 0;
    Qt::CaseSensitivity m_caseSensitivity = Qt::CaseInsensitive;
    Perusa::Document::SearchType m_searchType = Perusa::Document::FindAll;
    int m_id = -1;
    QColor m_color;
    bool m_moveViewport = false;
    bool m_changed = false;
    bool m_fromStart = true;
    bool m_searchRunning = false;
    bool m_endReported = false;
};

#endif
