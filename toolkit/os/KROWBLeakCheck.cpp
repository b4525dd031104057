// What the leak checker of a sanitizer build should not report.
#include "KROWBLeakCheck.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

void KROWBLeakCheck::keepForever(const void* block) {
    if (block) {
        __lsan_ignore_object(block);
    }
}
#else
void KROWBLeakCheck::keepForever(const void*) {}
#endif
