// The launcher's title banner: a 400x111 RGBA PNG compiled into the program,
// and the same picture drawn at 800x222 for a scale factor of 2.
#pragma once

#include <cstddef>

extern const unsigned char splash_png[];
extern const size_t splash_png_size;

extern const unsigned char splash2x_png[];
extern const size_t splash2x_png_size;
