// The fatal exit: one message on standard output, flushed, then abort.
#include "KROFatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void KROFatal::abortWith(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vprintf(format, arguments);
    va_end(arguments);
    fflush(stdout);
    abort();
}
