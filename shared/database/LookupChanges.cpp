#include "LookupChanges.h"

LookupChanges &LookupChanges::instance() {
    // One for the program, kept to its end: listeners disconnect themselves as they go.
    static LookupChanges changes;
    return changes;
}
