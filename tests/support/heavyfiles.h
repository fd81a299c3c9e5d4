// prefs.xml files that are slow or dangerous to load, for the tests of what
// the reader does with them and for the benchmark's timing of it.
#pragma once

#include <cstddef>
#include <string>

// A prefs.xml document around body.
std::string Document(const std::string& body);
std::string Repeat(const std::string& piece, size_t times);

// Billion laughs: ten levels of ten entity references each.
std::string BillionLaughs();
// Quadratic blow-up: one large entity, referenced very often (20 million
// characters if expanded).
std::string QuadraticBlowUp();
// 50 MB of arguments, far above the size limit.
std::string FiftyMegabytes();
// The slowest file the size limit lets through, of exactly that size: one
// text made only of line breaks, each a piece of its own for the parser. Its
// arguments are "x" and then LineBreaksAtTheLimitCount() line breaks.
std::string LineBreaksAtTheLimit();
size_t LineBreaksAtTheLimitCount();
