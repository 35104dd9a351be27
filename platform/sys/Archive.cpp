/*
 * Buffers typed values and strings between a program and a CFile, in one direction chosen at
 * construction. One buffer serves both: when storing, m_end counts the bytes waiting to be
 * written; when loading, the bytes from m_pos to m_end are read but not yet handed out. Strings
 * travel as GBK bytes behind a variable-length prefix. Call Close before destruction to learn of a
 * failed last write, since the destructor swallows the exception.
 */
#include "platform/sys/Archive.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/sys/Gbk.h"

namespace {

// A corrupt length must not make us allocate gigabytes before the end of file is found.
constexpr UINT kStringChunk = 64 * 1024;

}  // namespace

const char* CArchiveException::what() const noexcept {
    switch (m_cause) {
        case none:
            return "no error";
        case readOnly:
            return "archive opened for loading was written to";
        case writeOnly:
            return "archive opened for storing was read from";
        case endOfFile:
            return "unexpected end of file";
        default:
            return "archive error";
    }
}

// A mode other than load means store. Clamping happens before the cast, so a size of 0 or -1 gives
// 64 bytes rather than a huge unsigned number. The file is not owned: it must outlive the archive
// or its Close.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_file(file),
      m_mode(mode == load ? load : store),
      m_buffer(static_cast<size_t>(std::max(bufferSize, 64))) {}

CArchive::~CArchive() {
    try {
        Close();
    } catch (const std::exception&) {
        // A destructor cannot report; callers who care call Close themselves.
    }
}

// Fails with the generic cause once Close has detached the file, and otherwise names the direction
// the archive was opened for.
void CArchive::check(UINT wantMode) {
    if (!m_file) throw CArchiveException(CArchiveException::genericException);
    if (m_mode != wantMode)
        throw CArchiveException(
            m_mode == load ? CArchiveException::readOnly : CArchiveException::writeOnly,
            m_file->GetFilePath());
}

void CArchive::writeOut(const BYTE* data, UINT count) {
    if (count > 0) m_file->Write(data, count);
}

void CArchive::Flush() {
    if (!m_file) throw CArchiveException(CArchiveException::genericException);
    if (m_mode == store) {
        // The count is reset before writing, so a failed write is not repeated with the same bytes
        // by a later Flush.
        const UINT pending = std::exchange(m_end, 0);
        writeOut(m_buffer.data(), pending);
    } else if (m_pos < m_end) {
        // Moves the file back to where the caller has really read to: with 4096 bytes buffered and
        // 100 consumed, it seeks by -3996. The signed type matters, as negating a UINT would wrap.
        const LONGLONG unread = m_end - m_pos;
        m_pos = m_end = 0;
        m_file->Seek(-unread, CFile::current);
    } else {
        m_pos = m_end = 0;
    }
}

void CArchive::Close() {
    if (!m_file) return;
    // Detached even when the last write fails, so the destructor does not try it again.
    struct Detach {
        CFile*& file;
        ~Detach() { file = nullptr; }
    } detach{m_file};
    Flush();
}

// Returns fewer bytes than asked for only when the file delivers no more; readExact turns that
// into an exception.
UINT CArchive::Read(void* buffer, UINT count) {
    check(load);
    auto* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        if (m_pos == m_end) {
            // The buffer is empty here, so reading straight into the caller's memory keeps the
            // order. With a 4096-byte buffer holding 100 bytes, a request for 10000 copies 100 and
            // reads 9900 directly.
            const UINT left = count - done;
            // Large requests bypass the buffer; small ones refill it.
            if (left >= m_buffer.size()) return done + m_file->Read(out + done, left);
            m_pos = 0;
            m_end = m_file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
            if (m_end == 0) break;
        }
        const UINT n = std::min(count - done, m_end - m_pos);
        std::memcpy(out + done, m_buffer.data() + m_pos, n);
        m_pos += n;
        done += n;
    }
    return done;
}

void CArchive::readExact(void* buffer, UINT count) {
    if (Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile, m_file->GetFilePath());
}

void CArchive::Write(const void* buffer, UINT count) {
    check(store);
    const auto* in = static_cast<const BYTE*>(buffer);
    const auto capacity = static_cast<UINT>(m_buffer.size());
    // Summed in 64 bits so that a huge count cannot wrap and seem to fit.
    if (static_cast<ULONGLONG>(m_end) + count <= capacity) {
        std::memcpy(m_buffer.data() + m_end, in, count);
        m_end += count;
        return;
    }
    // Pending bytes must go out first to keep the stream in order. With capacity 4096 and 4000
    // pending, writing 200 flushes the 4000 and buffers the 200.
    Flush();
    if (count >= capacity) {
        writeOut(in, count);
    } else {
        std::memcpy(m_buffer.data(), in, count);
        m_end = count;
    }
}

CArchive& CArchive::operator<<(float v) {
    // Carried as an integer of the same width, so the exact bit pattern is stored; memcpy avoids
    // an aliasing violation.
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return put(bits);
}

CArchive& CArchive::operator<<(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return put(bits);
}

CArchive& CArchive::operator>>(float& v) {
    std::uint32_t bits;
    get(bits);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

CArchive& CArchive::operator>>(double& v) {
    std::uint64_t bits;
    get(bits);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

// Length prefix: one byte below 0xFF; else 0xFF and a WORD below 0xFFFE; else 0xFF, 0xFFFF
// and a DWORD. (A WORD of 0xFFFE marks a UTF-16 string, which we never write.)
CArchive& CArchive::operator<<(const CString& s) {
    check(store);
    const std::string gbk = Utf8ToGbk(s.str());
    // Counted in GBK bytes, not in the UTF-8 bytes the CString holds.
    const size_t length = gbk.size();
    if (length >= 0xFFFFFFFF) throw CArchiveException(CArchiveException::genericException);
    // A length of 254 takes one byte; 255 takes 0xFF and a WORD; 65534 already needs the DWORD
    // form, because 0xFFFE as a WORD is reserved.
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(length);
    }
    Write(gbk.data(), static_cast<UINT>(length));
    return *this;
}

CArchive& CArchive::operator>>(CString& s) {
    // Assigned only after the whole string has been read, so a truncated file leaves s as it was.
    s = GbkToUtf8(ReadStringBytes());
    return *this;
}

std::string CArchive::ReadStringBytes() {
    check(load);
    BYTE b = 0;
    *this >> b;
    DWORD length = b;
    if (b == 0xFF) {
        WORD w = 0;
        *this >> w;
        length = w;
        if (w == 0xFFFE)
            throw CArchiveException(CArchiveException::genericException, m_file->GetFilePath());
        if (w == 0xFFFF) {
            *this >> length;
            // 0xFFFFFFFF announces a 64-bit length: no string of ours is that long.
            if (length == 0xFFFFFFFF)
                throw CArchiveException(CArchiveException::genericException, m_file->GetFilePath());
        }
    }
    std::string gbk;
    // Grows with the data actually found: a length of 150000 is read as 65536, 65536 and 18928
    // bytes. A false length thus fails at the end of file, at most one chunk beyond the real data.
    while (gbk.size() < length) {
        const UINT n = std::min<UINT>(kStringChunk, length - static_cast<UINT>(gbk.size()));
        const size_t at = gbk.size();
        gbk.resize(at + n);
        readExact(gbk.data() + at, n);
    }
    return gbk;
}
