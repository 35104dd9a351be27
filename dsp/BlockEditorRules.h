// Decisions the EQ and crossover editors share, as plain functions: which list item shows a
// device code, which fields a band type shows, and the order of a channel's high-pass and
// low-pass.
#pragma once

// The list item of a code whose items are the codes 0..count - 1; -1 (nothing selected) for
// a device byte outside the list.
int ListItemForCode(int code, int count);

// What a band of type `type` shows in its column: a peaking band its bandwidth and Q fields,
// a shelf its slope list; another type leaves the column as it is.
enum class EqBandFields { Peak, Shelf, Unchanged };
EqBandFields FieldsForBandType(int type);

// The order rule of a channel's crossover, applied to a typed or stepped index: the high-pass
// never above the low-pass, the low-pass never below the high-pass; equal is allowed.
int OrderHighPass(int index, int lowPassIndex);
int OrderLowPass(int index, int highPassIndex);
