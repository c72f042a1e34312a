/*
 * Exports the marked symbols while TAGORA_BUILDING is defined, imports them otherwise.
 */
#ifndef TAGORA_EXPORT_H
#define TAGORA_EXPORT_H

#include <QtGlobal>

#if defined(TAGORA_BUILDING)
#define TAGORA_EXPORT Q_DECL_EXPORT
#else
#define TAGORA_EXPORT Q_DECL_IMPORT
#endif

#endif
