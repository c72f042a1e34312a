#include "textpage.h"

namespace Perusa {

TextPage::TextPage() = default;

TextPage::~TextPage() = default;

}
