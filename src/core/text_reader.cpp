#include "core/text_reader.h"
