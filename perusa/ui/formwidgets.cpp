#include "formwidgets.h"

FormWidgetsController::FormWidgetsController(Perusa::Document *document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
}

FormWidgetsController::~FormWidgetsController() = default;

void FormWidgetsController::dropRadioButtons()
{
}

FormWidgetIface *FormWidgetFactory::createWidget(Perusa::FormField *field, QWidget *parent)
{
    Q_UNUSED(field);
    Q_UNUSED(parent);
    return nullptr;
}
