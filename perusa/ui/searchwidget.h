#ifndef SEARCHWIDGET_H
#define SEARCHWIDGET_H

// The filter bar above the thumbnails: a whole-document search (search 3)
// whose highlighted pages the thumbnails panel shows, with a menu of match
// modes. The component creates it with the document and places it.

#include <QWidget>

class QAction;
class QActionGroup;
class QMenu;
class QToolButton;
class SearchLineEdit;

namespace Perusa
{
class Document;
}

class SearchWidget : public QWidget
{
    Q_OBJECT
public:
    SearchWidget(QWidget *parent, Perusa::Document *document);

    void clearText();

    SearchLineEdit *lineEdit() const { return m_lineEdit; }
    QToolButton *optionsButton() const { return m_optionsButton; }
    QMenu *menu() const { return m_menu; }

private Q_SLOTS:
    void slotMenuChaged(QAction *action);

private:
    QMenu *m_menu;
    QAction *m_matchPhraseAction;
    QAction *m_caseSensitiveAction;
    QAction *m_matchAllWordsAction;
    QAction *m_matchAnyWordAction;
    SearchLineEdit *m_lineEdit;
    QToolButton *m_optionsButton;
};

#endif
