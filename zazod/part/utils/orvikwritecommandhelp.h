#ifndef ORVIK_WRITECOMMANDHELP_H
#define ORVIK_WRITECOMMANDHELP_H

// The help of the write commands: the component's own "w" and the
// application's "wa" are one family to the user, so both show this text. A
// header of text only, so that the application, which gets the component at
// run time, takes it without linking to it.

namespace ZazodCommands
{
inline constexpr char writeCommandHelp[] = "<p><b>w/wa &mdash; write document(s) to disk</b></p>"
                                           "<p>Usage: <tt><b>w[a]</b></tt></p>"
                                           "<p>Writes the current document(s) to disk. "
                                           "It can be called in two ways:<br />"
                                           " <tt>w</tt> &mdash; writes the current document to disk<br />"
                                           " <tt>wa</tt> &mdash; writes all documents to disk.</p>"
                                           "<p>If no file name is associated with the document, "
                                           "a file dialog will be shown.</p>";
}

#endif
