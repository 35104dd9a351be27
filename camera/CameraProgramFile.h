// Camera program files: a ".diaVM" file holds MicConfigTable, the 96 records of twelve 32-bit
// little-endian integers (4608 bytes, nothing before or after), position 1..12 outermost, then
// unit 1..8, then the record's fields in column order. It starts with MIC 101, 201 .. 801,
// then 102, and ends with 812. ".datVM" names the file of all programs; nothing is kept in it.
#pragma once

#include <array>

#include "model/MicTables.h"
#include "platform/sys/Archive.h"
#include "platform/sys/CString.h"

constexpr int kCameraProgramFileSize = kMicCount * MC_COLUMN_COUNT * 4;  // 4608
constexpr const char* kCameraProgramExtension = ".diaVM";
constexpr const char* kCameraLibraryExtension = ".datVM";

// The path a file dialog's choice names: the choice itself when it contains `extension`
// anywhere (case-sensitive), else the choice with `extension` appended ("prog" ->
// "prog.diaVM", "x.DIAVM" -> "x.DIAVM.diaVM").
CString CameraProgramPath(const CString& chosen, const char* extension);

// One integer per field, in the file's order, into or out of `table`. Loading throws the
// archive's endOfFile when the data runs out (table then partly overwritten: load a scratch
// table).
void SerializeMicTable(CArchive& ar, std::array<MicConfigRecord, kMicCount>& table);

// Storing: writes MicConfigTable. Loading: reads into a scratch table and copies it into
// MicConfigTable only when the archive held exactly the 4608 bytes of a program and every
// record carries its own MIC id; otherwise MicConfigTable is left as it was. False when
// nothing was committed (loading) or the data could not be written (storing); nothing throws.
bool SerializeCameraProgram(CArchive& ar);
