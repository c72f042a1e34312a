#include "orvikrenderer.h"

#include "orvikrendererconfig.h"

ZazodRenderer::ZazodRenderer(ZazodDocument *document, ZazodView *view)
    : m_doc(document)
    , m_view(view)
    , m_config(new ZazodRendererConfig(this))
{
}

ZazodRenderer::~ZazodRenderer()
{
    delete m_config;
}
