#ifndef ORVIK_DEBUGAREAS_H
#define ORVIK_DEBUGAREAS_H

// The debug areas of the editor component and its application. Diagnostics
// go to the platform's debug streams under these numbers, never to the user;
// a logging rule "vexa.area.<number>.debug=true" switches one on. The numbers
// are the platform's registered areas, so they never change.
namespace ZazodDebugArea
{
// The component in general: plug-ins, spelling, templates, snippets, script
// loading, completion metadata and the configuration pages.
constexpr int General = 13000;
// The editor application: windows, documents, sessions, plug-ins.
constexpr int Application = 13001;
// Syntax definitions and the highlighting engine.
constexpr int Highlighting = 13010;
// Text storage: the buffer, loading and saving, undo, the crash journal,
// file types and printing.
constexpr int Storage = 13020;
// The view's bars and border, folding ranges and the s command.
constexpr int Views = 13025;
// The text area and the colour schema pages.
constexpr int TextArea = 13030;
// Line layouts and the layout cache.
constexpr int Layouts = 13033;
// Code completion.
constexpr int Completion = 13035;
// The word completion view.
constexpr int WordCompletion = 13040;
// The command line and command-line scripts.
constexpr int Commands = 13050;
// Indenters and the documents scripts see.
constexpr int Indentation = 13060;
}

#endif
