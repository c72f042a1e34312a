#ifndef FORMWIDGETS_H
#define FORMWIDGETS_H

#include <QObject>

class QWidget;
class FormWidgetIface;

namespace Perusa {
class Action;
class Document;
class FormField;
}

// Ties the form widgets of one page view to the document: their edits go
// to the document's undo stack and their actions through the document.
class FormWidgetsController : public QObject
{
    Q_OBJECT
public:
    FormWidgetsController(Perusa::Document *document, QObject *parent = nullptr);
    ~FormWidgetsController() override;

    // Forgets the radio-button groups of the pages laid out before.
    void dropRadioButtons();

Q_SIGNALS:
    void changed(int pageNumber);
    void action(Perusa::Action *action);

private:
    Perusa::Document *m_document;
};

namespace FormWidgetFactory {
// The widget for a form field over the parent, or null for a field that
// has none.
FormWidgetIface *createWidget(Perusa::FormField *field, QWidget *parent);
}

#endif
