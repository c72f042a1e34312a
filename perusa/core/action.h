#ifndef PERUSA_ACTION_H
#define PERUSA_ACTION_H

#include <QString>
#include <QVariant>

namespace Perusa {

class ActionPrivate;

// Something a link, form field, annotation or outline entry carries out when
// it is activated. Back-ends create actions; whoever holds one owns it.
class Action
{
public:
    enum ActionKind {
        KindGoto = 0,
        KindExecute = 1,
        KindBrowse = 2,
        KindDocument = 3,
        KindSound = 4,
        KindMovie = 5,
        KindScript = 6,
        KindRendition = 7
    };

    virtual ~Action();

    virtual ActionKind actionType() const = 0;
    virtual QString actionTip() const;

    void setNativeId(const QVariant &id);
    QVariant nativeId() const;

protected:
    explicit Action(ActionPrivate &dd);

    ActionPrivate *const d_ptr;

private:
    Q_DECLARE_PRIVATE(Action)
    Q_DISABLE_COPY(Action)
};

class ActionPrivate
{
public:
    ActionPrivate();
    virtual ~ActionPrivate();

    QVariant m_nativeId;
};

}

#endif
