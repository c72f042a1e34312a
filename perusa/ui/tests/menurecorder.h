#ifndef MENURECORDER_H
#define MENURECORDER_H

// A responder for the annotation menu tests: notes every entry of a popup
// menu as its text, "text (disabled)" or "-" for a separator (titles are
// disabled entries), then chooses the entry named in choice (none when
// empty). Installed while it lives.

#include <vdialogresponder.h>

#include <QAction>
#include <QStringList>
#include <QWidget>

class MenuRecorder : public VDialogResponder
{
public:
    MenuRecorder()
        : m_previous(VDialogResponder::current())
    {
        install(this);
    }
    ~MenuRecorder() override { install(m_previous); }

    Answer respond(const Request &request) override
    {
        ++menus;
        Answer answer;
        if (request.kind != PopupMenu) {
            qWarning("unexpected request: %s", qPrintable(describe(request)));
            return answer;
        }
        entries.clear();
        for (QAction *action : request.dialog->actions()) {
            if (action->isSeparator() && action->text().isEmpty())
                entries << QStringLiteral("-");
            else if (action->isEnabled())
                entries << action->text();
            else
                entries << action->text() + QStringLiteral(" (disabled)");
        }
        answer.value = choice;
        return answer;
    }

    QString choice;
    QStringList entries;
    int menus = 0;

private:
    VDialogResponder *m_previous;
};

#endif
