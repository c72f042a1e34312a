#ifndef PAGELABELEDIT_H
#define PAGELABELEDIT_H

// The page bar's entry for documents that label their pages otherwise than
// by number: Return looks the label up, completion offers the labels that
// are not numbers.

#include "pagesedit.h"

#include <QMap>
#include <QVector>

namespace Perusa
{
class Page;
}

class PageLabelEdit : public PagesEdit
{
    Q_OBJECT
public:
    explicit PageLabelEdit(MiniBar *parent);

    void setText(const QString &newText) override;
    void setPageLabels(const QVector<Perusa::Page *> &pageVector);

    QString lastLabel() const { return m_lastLabel; }

Q_SIGNALS:
    void pageNumberChosen(int page);

private Q_SLOTS:
    void pageChosen();

private:
    QString m_lastLabel;
    QMap<QString, int> m_labelPageMap;
};

#endif
