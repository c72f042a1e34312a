#ifndef ORVIK_SPELLCHECKDIALOG_H
#define ORVIK_SPELLCHECKDIALOG_H

// The interactive spell check of one view (a child object of it).

#include <QObject>

class ZazodView;

class ZazodSpellCheckDialog : public QObject
{
    Q_OBJECT

public:
    explicit ZazodSpellCheckDialog(ZazodView *view);

private:
    ZazodView *m_view;
};

#endif
