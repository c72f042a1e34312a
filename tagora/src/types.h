#ifndef TAGORA_TYPES_H
#define TAGORA_TYPES_H

namespace Tagora
{
namespace Type
{

// The broad kinds of files an extractor can report.
enum Type { Archive = 0, Audio = 1, Video = 2, Image = 3, Document = 4, Spreadsheet = 5, Presentation = 6, Text = 7 };

}
}

#endif
