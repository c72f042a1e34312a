#ifndef URLUTILS_H
#define URLUTILS_H

// Finding a web address in a piece of selected text, so that the page view
// can offer to open it.

#include <QString>

namespace UrlUtils
{

// The first address in text (lines joined), with "http://" put before one
// that starts with "www"; empty when there is none, when it is not a valid
// URL, or when an address is glued to the word before it.
QString getUrl(QString text);

}

#endif
