#ifndef VSQUEEZEDTEXTLABEL_H
#define VSQUEEZEDTEXTLABEL_H

// A label that shows its text shortened with "..." when the text does not fit
// its width; the full text stays available and is shown as the tool tip.

#include <QLabel>
#include <QScopedPointer>

class VSqueezedTextLabelPrivate;

class VSqueezedTextLabel : public QLabel
{
    Q_OBJECT
public:
    explicit VSqueezedTextLabel(QWidget *parent = nullptr);
    explicit VSqueezedTextLabel(const QString &text, QWidget *parent = nullptr);
    ~VSqueezedTextLabel() override;

    QString fullText() const;
    // Where the text is shortened; in the middle unless set.
    void setTextElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode textElideMode() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

public Q_SLOTS:
    void setText(const QString &text);
    void clear();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void squeezeTextToLabel();
    QScopedPointer<VSqueezedTextLabelPrivate> d;
};

#endif
