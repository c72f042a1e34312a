#include "orvikscriptheader.h"

ZazodScriptHeader::~ZazodScriptHeader() = default;
