/*
 * Stateless range checks and clamps, where each result depends on the arguments alone.
 */
#include "dsp/BlockEditorRules.h"

int ListItemForCode(int code, int count) {
    return code >= 0 && code < count ? code : -1;
}

EqBandFields FieldsForBandType(int type) {
    if (type == 0) return EqBandFields::Peak;
    if (type == 1 || type == 2) return EqBandFields::Shelf;
    return EqBandFields::Unchanged;
}

// With the low-pass at 40, an index of 55 comes back as 40.
int OrderHighPass(int index, int lowPassIndex) {
    return index > lowPassIndex ? lowPassIndex : index;
}

int OrderLowPass(int index, int highPassIndex) {
    return index < highPassIndex ? highPassIndex : index;
}
