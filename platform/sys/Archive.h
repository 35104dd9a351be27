// The framework's binary archive over a CFile, byte for byte: integers and floating-point
// values little-endian at their natural width, nothing added between them, strings with the
// framework's length prefix followed by their GBK bytes.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/sys/CString.h"
#include "platform/sys/File.h"
#include "platform/sys/Types.h"

class CArchiveException : public CException {
public:
    enum Cause {
        none,
        genericException,  // a string form we do not read, or use after Close
        readOnly,          // writing to an archive opened for loading
        writeOnly,         // reading from an archive opened for storing
        endOfFile,         // an extraction ran past the end of the file
    };

    explicit CArchiveException(int cause = none, const CString& fileName = CString())
        : m_cause(cause), m_strFileName(fileName) {}
    const char* what() const noexcept override;

    int m_cause = none;
    CString m_strFileName;
};

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    // The file must be open in a matching mode and outlive the archive; the archive never
    // closes it. bufferSize counts bytes and only affects how often the file is touched.
    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    // Closes the archive but swallows errors; call Close to learn that a store failed.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_mode == load; }
    BOOL IsStoring() const { return m_mode == store; }
    CFile* GetFile() const { return m_file; }

    // Storing: writes the buffer to the file. Loading: drops the read-ahead and puts the file
    // position back where the archive's reading stands.
    void Flush();
    // Flush, then detach from the file; later calls throw genericException.
    void Close();

    // Raw bytes. Read returns how many it got, fewer only at the end of the file; it does not
    // throw for that (the extraction operators below do).
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);

    // Every failure throws: CArchiveException (see its causes) or the file's CFileException.
    // int also serves LONG, and UINT serves DWORD (the same types here).
    CArchive& operator<<(BYTE v) { return put(v); }
    CArchive& operator<<(char v) { return put(static_cast<BYTE>(v)); }
    CArchive& operator<<(WORD v) { return put(v); }
    CArchive& operator<<(short v) { return put(static_cast<WORD>(v)); }
    CArchive& operator<<(int v) { return put(static_cast<std::uint32_t>(v)); }
    CArchive& operator<<(UINT v) { return put(static_cast<std::uint32_t>(v)); }
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    // The text is stored as GBK (characters without a GBK form become '?').
    CArchive& operator<<(const CString& s);

    CArchive& operator>>(BYTE& v) { return get(v); }
    CArchive& operator>>(char& v) { return getAs<BYTE>(v); }
    CArchive& operator>>(WORD& v) { return get(v); }
    CArchive& operator>>(short& v) { return getAs<WORD>(v); }
    CArchive& operator>>(int& v) { return getAs<std::uint32_t>(v); }
    CArchive& operator>>(UINT& v) { return getAs<std::uint32_t>(v); }
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    // GBK bytes become UTF-8. Strings stored in the framework's UTF-16 form are refused
    // (genericException); a length running past the end throws endOfFile.
    CArchive& operator>>(CString& s);
    // The same string's stored bytes, unconverted. A text that is compared rather than shown
    // (a version tag) is compared as these: the conversion may drop or replace bytes.
    std::string ReadStringBytes();

private:
    static_assert(std::is_same_v<LONG, int> && std::is_same_v<DWORD, UINT>);

    template <typename U>
    CArchive& put(U v) {
        BYTE bytes[sizeof(U)];
        for (size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<BYTE>(v >> (8 * i));
        Write(bytes, sizeof(U));
        return *this;
    }
    template <typename U>
    CArchive& get(U& v) {
        BYTE bytes[sizeof(U)];
        readExact(bytes, sizeof(U));
        std::uint64_t x = 0;
        for (size_t i = 0; i < sizeof(U); ++i) x |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
        v = static_cast<U>(x);
        return *this;
    }
    template <typename U, typename T>
    CArchive& getAs(T& v) {
        U u;
        get(u);
        v = static_cast<T>(u);
        return *this;
    }
    void readExact(void* buffer, UINT count);
    void check(UINT wantMode);
    void writeOut(const BYTE* data, UINT count);

    CFile* m_file;
    UINT m_mode;
    std::vector<BYTE> m_buffer;
    UINT m_pos = 0;  // loading: next byte to hand out
    UINT m_end = 0;  // loading: bytes read ahead; storing: bytes waiting to be written
};
