// The launcher's title banner: a 400x111 RGBA PNG compiled into the program.
#pragma once

#include <cstddef>

extern const unsigned char splash_png[];
extern const size_t splash_png_size;
