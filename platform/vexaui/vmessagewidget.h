#ifndef VMESSAGEWIDGET_H
#define VMESSAGEWIDGET_H

// A coloured bar with an icon, a text, action buttons and a close button,
// shown and hidden with a short slide when the desktop allows animations.

#include <QFrame>
#include <QScopedPointer>

class QAction;
class VMessageWidgetPrivate;

class VMessageWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool closeButtonVisible READ isCloseButtonVisible WRITE setCloseButtonVisible)
    Q_PROPERTY(MessageType messageType READ messageType WRITE setMessageType)
public:
    enum MessageType { Positive = 0, Information = 1, Warning = 2, Error = 3 };
    Q_ENUM(MessageType)

    explicit VMessageWidget(QWidget *parent = nullptr);
    explicit VMessageWidget(const QString &text, QWidget *parent = nullptr);
    ~VMessageWidget() override;

    QString text() const;
    bool wordWrap() const;
    bool isCloseButtonVisible() const;
    MessageType messageType() const;
    QIcon icon() const;

    void addAction(QAction *action);
    void removeAction(QAction *action);
    QList<QAction *> buttonActions() const;

    bool isHideAnimationRunning() const;
    bool isShowAnimationRunning() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void setText(const QString &text);
    void setWordWrap(bool wordWrap);
    void setCloseButtonVisible(bool visible);
    void setMessageType(MessageType type);
    void setIcon(const QIcon &icon);
    // Shows (hides) the bar, sliding when animations are on; the finished
    // signal comes once the bar is fully shown (hidden).
    void animatedShow();
    void animatedHide();

Q_SIGNALS:
    void linkActivated(const QString &contents);
    void linkHovered(const QString &contents);
    void hideAnimationFinished();
    void showAnimationFinished();

private:
    QScopedPointer<VMessageWidgetPrivate> d;
};

#endif
