#pragma once

#include <seccomp.h>

// What SCMP_A0() and its siblings make, without their C compound literals (which clang's
// pedantic C++ refuses): the call's argument `index` compared with `value`, or for
// SCMP_CMP_MASKED_EQ its bits of `mask`. The reader's and the lister's sandboxes build their
// conditions with these.
inline scmp_arg_cmp argument(unsigned index, scmp_compare compare, scmp_datum_t value)
{
    scmp_arg_cmp condition{};
    condition.arg = index;
    condition.op = compare;
    condition.datum_a = value;
    return condition;
}

inline scmp_arg_cmp maskedArgument(unsigned index, scmp_datum_t mask, scmp_datum_t value)
{
    scmp_arg_cmp condition = argument(index, SCMP_CMP_MASKED_EQ, mask);
    condition.datum_b = value;
    return condition;
}
