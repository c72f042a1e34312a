#include "editor.h"

namespace Penna
{
class EditorPrivate
{
public:
    bool simpleMode = false;
    QString defaultEncoding;
};

Editor::Editor(QObject *parent)
    : QObject(parent)
    , d(new EditorPrivate)
{
}

Editor::~Editor() = default;

bool Editor::simpleMode() const
{
    return d->simpleMode;
}

void Editor::setSimpleMode(bool on)
{
    d->simpleMode = on;
}

QString Editor::defaultEncoding() const
{
    return d->defaultEncoding;
}

void Editor::setDefaultEncoding(const QString &encoding)
{
    d->defaultEncoding = encoding;
}
}
