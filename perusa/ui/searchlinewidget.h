#ifndef SEARCHLINEWIDGET_H
#define SEARCHLINEWIDGET_H

// A search field with a busy indicator beside it that shows only when a
// search takes longer than a moment. Used by the find bar, which owns it.

#include <QWidget>

class QTimer;
class SearchLineEdit;
class VPixmapSequenceWidget;

namespace Perusa
{
class Document;
}

class SearchLineWidget : public QWidget
{
    Q_OBJECT
public:
    SearchLineWidget(QWidget *parent, Perusa::Document *document);

    SearchLineEdit *lineEdit() const;
    VPixmapSequenceWidget *busyIndicator() const;

private Q_SLOTS:
    void slotSearchStarted();
    void slotSearchStopped();
    void slotTimedout();

private:
    SearchLineEdit *m_edit;
    VPixmapSequenceWidget *m_anim;
    QTimer *m_timer;
};

#endif
