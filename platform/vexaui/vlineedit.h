#ifndef VLINEEDIT_H
#define VLINEEDIT_H

// A line edit with a grey click message, an optional clear button and a
// completion object.

#include <QLineEdit>
#include <QPointer>

class VCompletion;

class VLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString clickMessage READ clickMessage WRITE setClickMessage)
    Q_PROPERTY(bool showClearButton READ isClearButtonShown WRITE setClearButtonShown)
    Q_PROPERTY(bool trapEnterKeyEvent READ trapReturnKey WRITE setTrapReturnKey)
public:
    explicit VLineEdit(QWidget *parent = nullptr);
    VLineEdit(const QString &text, QWidget *parent = nullptr);
    ~VLineEdit() override;

    void setClickMessage(const QString &message);
    QString clickMessage() const;
    void setClearButtonShown(bool show);
    bool isClearButtonShown() const;
    // With the trap on, Return is consumed after returnPressed is emitted.
    void setTrapReturnKey(bool trap);
    bool trapReturnKey() const;

    // The completion object; created on first use (owned) unless one was set.
    VCompletion *completionObject();
    // Sets a completion object; owned by the line edit when autoDelete.
    void setCompletionObject(VCompletion *completion, bool autoDelete = true);

Q_SIGNALS:
    void returnPressed(const QString &text);
    void completion(const QString &text);
    // The clear button was pressed (the text is emptied as well).
    void clearButtonClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<VCompletion> m_completion;
    bool m_ownsCompletion = false;
    bool m_trapReturn = false;
};

#endif
