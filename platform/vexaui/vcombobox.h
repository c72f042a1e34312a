#ifndef VCOMBOBOX_H
#define VCOMBOBOX_H

// A combo box that, when editable, keeps a history of entered texts (most
// recent first, no duplicates, at most maxCount entries).

#include <QComboBox>
#include <QPointer>

class VCompletion;

class VComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool trapReturnKey READ trapReturnKey WRITE setTrapReturnKey)
public:
    explicit VComboBox(QWidget *parent = nullptr);
    explicit VComboBox(bool editable, QWidget *parent = nullptr);
    ~VComboBox() override;

    void setHistoryItems(const QStringList &items);
    QStringList historyItems() const;
    // Puts text at the top of the history (moving it there when present).
    void addToHistory(const QString &text);
    void clearHistory();

    void setTrapReturnKey(bool trap);
    bool trapReturnKey() const;
    void setUrlDropsEnabled(bool enable);
    bool urlDropsEnabled() const;

    VCompletion *completionObject();
    void setCompletionObject(VCompletion *completion, bool autoDelete = true);

Q_SIGNALS:
    void returnPressed(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<VCompletion> m_completion;
    bool m_ownsCompletion = false;
    bool m_trapReturn = false;
    bool m_urlDrops = false;
};

#endif
