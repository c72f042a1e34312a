#ifndef PAGEVIEWMESSAGE_H
#define PAGEVIEWMESSAGE_H

#include <QPixmap>
#include <QString>
#include <QWidget>

class QTimer;

// The small message box the page view shows over its pages, in the top-left
// corner (top-right in right-to-left layouts): an optional icon, a text and
// optional details, hidden after a while or when clicked. The page view, a
// scroll area, is its parent and owns it.
class PageViewMessage : public QWidget
{
    Q_OBJECT
public:
    enum Icon { None, Info, Warning, Error, Find, Annotation };

    explicit PageViewMessage(QWidget *parent);
    ~PageViewMessage() override;

    // Long enough to read a line, short enough not to cover the page for
    // long: what a message stays unless it says otherwise.
    static const int defaultDurationMs = 4000;
    // A greeting that needs no reading.
    static const int briefDurationMs = 2000;

    // A duration of 0 or less keeps the message until it is clicked or
    // replaced. Does nothing but hide while on-screen messages are off.
    void display(const QString &message, const QString &details = QString(), Icon icon = Info,
                 int durationMs = defaultDurationMs);
    // The text of the message last shown, kept after it hides.
    QString message() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The rectangle, at the origin, that a text needs wrapped to the width
    // the parent's viewport leaves.
    QRect computeTextRect(const QString &text, int iconWidth) const;
    void computeSizeAndResize();
    QWidget *viewport() const;

    QString m_message;
    QString m_details;
    QPixmap m_symbol;
    QTimer *m_timer;
    int m_lineSpacing;
};

#endif
